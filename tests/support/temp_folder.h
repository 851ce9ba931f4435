// A fresh temporary folder for a test, a fuzz run or a benchmark, and the files in it. The folder
// and everything in it are removed when the object goes, whatever modes a test gave them.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gazette::testing_support {

class TempFolder {
 public:
  // Under $TMPDIR, else /tmp; the folder's name begins with `prefix`.
  explicit TempFolder(std::string_view prefix = "gazette") {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("mkdtemp " + pattern + ": " + std::strerror(errno));
    }
    dir_ = pattern;
  }
  ~TempFolder() {
    namespace fs = std::filesystem;
    std::error_code error;
    // a test may have taken the write or search bit away; give them back so everything goes
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, error);
    for (const auto& entry : fs::recursive_directory_iterator(dir_, error)) {
      if (entry.is_directory(error))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::remove_all(dir_, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Dir() const { return dir_; }
  std::string Path(std::string_view name) const { return dir_ + "/" + std::string(name); }

  // Replaces `name` with exactly `bytes`.
  void Write(std::string_view name, std::string_view bytes) const {
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + Path(name));
  }
  void Remove(std::string_view name) const {
    std::error_code error;
    std::filesystem::remove(Path(name), error);
  }

  // True for anything under the name, a dangling symbolic link too.
  bool Exists(std::string_view name) const {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(Path(name), error));
  }
  std::optional<std::uintmax_t> Size(std::string_view name) const {  // nullopt when missing
    std::error_code error;
    const auto size = std::filesystem::file_size(Path(name), error);
    if (error) return std::nullopt;
    return size;
  }
  std::string Read(std::string_view name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> Names() const {  // the folder's entries, sorted
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, error)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Modes of the folder itself, for the runs that may not create files there.
  void SetMode(mode_t mode) const {
    if (chmod(dir_.c_str(), mode) != 0) {
      throw std::runtime_error("chmod " + dir_ + ": " + std::strerror(errno));
    }
  }

 private:
  std::string dir_;
};

// While alive, `dir` is the current folder; the one before is current again afterwards.
class EnterFolder {
 public:
  explicit EnterFolder(const std::filesystem::path& dir)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~EnterFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  EnterFolder(const EnterFolder&) = delete;
  EnterFolder& operator=(const EnterFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace gazette::testing_support
