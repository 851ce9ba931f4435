// Output written under temporary names beside the final ones and put in place together at the
// end, so that a failed run leaves no half-written file behind.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gazette::tools {

class PendingFiles {
 public:
  explicit PendingFiles(std::filesystem::path dir) : dir_(std::move(dir)) {}
  ~PendingFiles();  // removes every file not yet put in place
  PendingFiles(const PendingFiles&) = delete;
  PendingFiles& operator=(const PendingFiles&) = delete;

  // Writes `bytes` to a new temporary file in the folder for the final `name`, and returns the
  // temporary file's path. Throws ToolError when it cannot be written whole.
  std::filesystem::path Write(const std::string& name, std::string_view bytes);
  // Renames each temporary file to its final name. Throws ToolError when one cannot be.
  void Commit();

 private:
  struct Pending {
    std::filesystem::path temporary;
    std::filesystem::path final;
  };
  std::filesystem::path dir_;
  std::vector<Pending> pending_;
};

}  // namespace gazette::tools
