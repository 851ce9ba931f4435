// What the fuzz targets share: checks whose failure is a crash that libFuzzer keeps, and for the
// targets that read files, a private folder made current, files written into it byte for byte,
// and a fatal error turned into a crash as well.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_exit.h"
#include "tests/support/temp_folder.h"

namespace gazette::fuzz {

// Stops the run with the check's words; libFuzzer saves the input that got here.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::fflush(stderr);
  std::abort();
}

inline void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

// The file services open names in the current folder, so a target that reads files works in a
// folder of its own. Paths on the command line are meant from the folder the fuzzer was started
// in, and so are the crash files it writes: LLVMFuzzerInitialize hands them to this first, to be
// made absolute, and crash files go to the starting folder unless a prefix is given. The program
// name must stay as it is, and -fork and -jobs run it again from the current folder, so the
// folder changes only with the first input, in the process that runs it.
inline void AbsolutePaths(int* argc, char*** argv) {
  namespace fs = std::filesystem;
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  bool artifactsPlaced = false;
  for (int i = 0; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    const auto equals = arg.find('=');
    const std::string flag = arg.substr(0, equals == std::string::npos ? 0 : equals + 1);
    const bool pathFlag =
        flag == "-artifact_prefix=" || flag == "-exact_artifact_path=" || flag == "-dict=";
    if (flag == "-artifact_prefix=" || flag == "-exact_artifact_path=") artifactsPlaced = true;
    if (i > 0 && !arg.empty() && arg[0] != '-') {
      arg = fs::absolute(arg).string();
    } else if (i > 0 && pathFlag && arg.size() > flag.size() && arg[flag.size()] != '/') {
      arg = flag + (fs::current_path() / arg.substr(flag.size())).string();
    }
    args.push_back(arg);
  }
  if (!artifactsPlaced) args.push_back("-artifact_prefix=" + fs::current_path().string() + "/");
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();
}

// Makes a fresh temporary folder current, once per process; it is removed when the process ends
// normally. A fatal error ends the program through ExitProgram; under the fuzzer that is a
// finding, not an exit, so it aborts with a stack.
inline void EnterPrivateFolder(const char* targetName) {
  static std::optional<testing_support::TempFolder> folder;
  if (folder) return;
  try {
    folder.emplace(targetName);
  } catch (const std::exception&) {
    Fail("cannot create the working folder");
  }
  std::filesystem::current_path(folder->Dir());
  platform::SetExitHandler([](int status) {
    std::fprintf(stderr, "the program ended with status %d (a fatal error)\n", status);
    Fail("fatal error on outside input");
  });
}

// Replaces `name` in the current folder with exactly `bytes`.
inline void WriteFile(const char* name, std::string_view bytes) {
  const int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot create a file in the working folder");
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) Fail("cannot write a file in the working folder");
    done += static_cast<std::size_t>(n);
  }
  close(fd);
}

}  // namespace gazette::fuzz
