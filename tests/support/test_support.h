// Test helpers: a fresh temporary folder to work in, and the end of the program turned into an
// exception so that routines which end the process can run inside a test.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/program_exit.h"

namespace gazette::testing_support {

// A new empty folder that is the current folder for the test's lifetime, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gazette-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TempDir() {
    platform::CloseAll();
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  void Write(const std::string& name, std::string_view bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }
  std::uintmax_t Size(const std::string& name) const {
    return std::filesystem::file_size(path_ / name);
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// What ended the program: its status.
struct ProgramEnded {
  int status;
};

// While alive, the end of the program throws ProgramEnded instead of exiting.
class CatchProgramEnd {
 public:
  CatchProgramEnd() {
    platform::SetExitHandler([](int status) { throw ProgramEnded{status}; });
  }
  ~CatchProgramEnd() { platform::SetExitHandler(nullptr); }
};

}  // namespace gazette::testing_support
