// Test helpers: a fresh temporary folder to work in, and the end of the program turned into an
// exception so that routines which end the process can run inside a test.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/program_exit.h"
#include "support/temp_folder.h"

namespace gazette::testing_support {

// A new empty folder that is the current folder for the test's lifetime; the files the test
// left open are closed before it goes.
class TempDir {
 public:
  TempDir() : enter_(folder_.Dir()), path_(folder_.Dir()) {}
  ~TempDir() { platform::CloseAll(); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  void Write(const std::string& name, std::string_view bytes) const { folder_.Write(name, bytes); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }
  std::uintmax_t Size(const std::string& name) const {
    return std::filesystem::file_size(path_ / name);
  }

 private:
  TempFolder folder_;
  EnterFolder enter_;
  std::filesystem::path path_;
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
