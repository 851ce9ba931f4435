// Output written under temporary names beside the final ones and put in place together at the
// end, so that a failed run leaves no half-written file behind and the folder holds either all
// of the old files or all of the new ones.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gazette::tools {

class PendingFiles {
 public:
  // How a file is renamed: rename(2), or in a test one that fails when told to. 0 on success,
  // else -1 with errno set.
  using Rename = std::function<int(const char* from, const char* to)>;

  explicit PendingFiles(std::filesystem::path dir, Rename rename = ::rename)
      : dir_(std::move(dir)), rename_(std::move(rename)) {}
  ~PendingFiles();  // removes every file not yet put in place
  PendingFiles(const PendingFiles&) = delete;
  PendingFiles& operator=(const PendingFiles&) = delete;

  // Writes `bytes` to a new temporary file in the folder for the final `name`, flushed to the
  // disk, and returns the temporary file's path. Throws ToolError when it cannot be written whole.
  std::filesystem::path Write(const std::string& name, std::string_view bytes);
  // Puts every temporary file in place of its final name: the old files are moved aside first,
  // then the new ones renamed in, then the folder flushed and the old ones removed. A failure at
  // any step puts the old files back and removes the new ones before it throws ToolError.
  void Commit();

 private:
  struct Pending {
    std::filesystem::path temporary;
    std::filesystem::path final;
  };
  // After a failure: the new files of pending_[0, placed) out of the folder, the old files
  // moved aside back in.
  void PutBack(const std::vector<std::size_t>& movedAside, std::size_t placed);

  std::filesystem::path dir_;
  Rename rename_;
  std::vector<Pending> pending_;
};

}  // namespace gazette::tools
