// What the file-reading fuzz targets share: a private folder made current once per process, files
// written into it byte for byte, and a failed check or a fatal error turned into a crash that
// libFuzzer keeps.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/program_exit.h"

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

// The file services open names in the current folder, so each target works in a folder of its
// own, removed again when the process ends normally. A fatal error ends the program through
// ExitProgram; under the fuzzer that is a finding, not an exit, so it aborts with a stack.
inline void EnterPrivateFolder(const char* targetName) {
  static std::filesystem::path folder;
  std::string pattern =
      (std::filesystem::temp_directory_path() / (std::string(targetName) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) Fail("cannot create the working folder");
  folder = pattern;
  std::filesystem::current_path(folder);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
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
