// Test helpers for the tools: a small database described by its lines and index entries and
// written into a folder, and a way to run the tool programs and read what they print.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "datafile/index_file.h"
#include "support/database_builder.h"

namespace gazette::tools::testing_support {

using Texts = std::vector<std::string>;

inline const std::filesystem::path kFixtures =
    std::filesystem::path(GAZETTE_SOURCE_DIR) / "tests/fixtures/import";

using gazette::testing_support::DataText;  // lines joined, each ended (CR LF unless given)

// A database for the checker: the lines of both data files and the index entries, each entry
// pointing at a line of one of the files (or holding a raw position).
struct Db {
  struct Entry {
    std::string name;
    int file = 0;                          // 0 worlda-k.txt, 1 worldl-z.txt
    int line = 0;                          // 1-based line whose first byte the position names
    std::optional<std::int32_t> raw = {};  // a position given as it is instead
  };
  std::vector<Entry> entries;
  Texts ak;
  Texts lz;
  std::string lineEnd = "\r\n";
  std::optional<std::string> rawIndex;  // index bytes given as they are
  bool noIndex = false, noAk = false, noLz = false;

  std::string Text(int file) const { return DataText(file == 0 ? ak : lz, lineEnd); }
  // The signed position of an entry.
  std::int32_t Position(const Entry& entry) const {
    if (entry.raw) return *entry.raw;
    const Texts& lines = entry.file == 0 ? ak : lz;
    std::int32_t offset = 0;
    for (int i = 0; i + 1 < entry.line; ++i) {
      offset +=
          static_cast<std::int32_t>(lines[static_cast<std::size_t>(i)].size() + lineEnd.size());
    }
    return entry.file == 0 ? offset : -offset;
  }
  std::string Index() const {
    if (rawIndex) return *rawIndex;
    std::vector<datafile::IndexEntry> index;
    for (const Entry& entry : entries) index.push_back({entry.name, Position(entry)});
    return datafile::EncodeIndex(index);
  }
  void WriteTo(const std::filesystem::path& dir) const {
    const auto write = [&](const char* name, const std::string& bytes) {
      std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
      out << bytes;
    };
    if (!noIndex) write("world92.ndx", Index());
    if (!noAk) write("worlda-k.txt", Text(0));
    if (!noLz) write("worldl-z.txt", Text(1));
  }
};

// Three countries over both files: Atlantis and Kestrel Isles in the first, Lemuria in the
// second; each file opens with an empty line and closes with ":END:".
inline Db SmallDb() {
  Db db;
  db.ak = {"",
           ":Atlantis Geography",  // 2
           "Location:",
           "First line of text.",
           "",
           "Climate:",  // 6
           "Mild.",
           "",
           ":Atlantis People",  // 9
           "Population:",
           "12,000",
           "",
           ":Kestrel Isles Geography",  // 13
           "Location:",
           "An archipelago.",
           "",
           ":END:"};  // 17
  db.lz = {"",
           ":Lemuria Geography",  // 2
           "Location:",
           "Southern Ocean.",
           "",
           ":END:"};  // 6
  db.entries = {{"Atlantis", 0, 2}, {"Kestrel Isles", 0, 13}, {"Lemuria", 1, 2}};
  return db;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the program at `binary` with `args` in the locale `locale` (LC_ALL), so that what it
// prints does not hang on the locale the tests were started in; its output goes through files
// in `scratch`. Its standard output goes to `outTo` instead when that is given (`out` then stays
// empty).
inline ToolRun RunProgramTo(const std::filesystem::path& binary,
                            const std::vector<std::string>& args,
                            const std::filesystem::path& scratch, const std::string& outTo,
                            const std::string& locale = "C") {
  ToolRun run;
  if (!std::filesystem::exists(binary)) {
    ADD_FAILURE() << binary << " is not built";
    return run;
  }
  const std::filesystem::path outPath =
      outTo.empty() ? scratch / ".tool-out" : std::filesystem::path(outTo);
  const auto errPath = scratch / ".tool-err";
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = outTo.empty() ? open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)
                                  : open(outPath.c_str(), O_WRONLY);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0) _exit(126);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    setenv("LC_ALL", locale.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) {
    ADD_FAILURE() << "cannot run " << binary;
    return run;
  }
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (outTo.empty()) {
    run.out = ReadBytes(outPath);
    std::filesystem::remove(outPath);
  }
  run.err = ReadBytes(errPath);
  std::filesystem::remove(errPath);
  return run;
}

inline ToolRun RunProgram(const std::filesystem::path& binary, const std::vector<std::string>& args,
                          const std::filesystem::path& scratch, const std::string& locale = "C") {
  return RunProgramTo(binary, args, scratch, "", locale);
}

// Runs build/<program>, one of the tools.
// The tar that unpacks the weekly editions: RunProgram takes a path, not a name to look up.
inline std::filesystem::path Tar() {
  for (const char* path : {"/usr/bin/tar", "/bin/tar"}) {
    if (std::filesystem::exists(path)) return path;
  }
  return "tar";
}

inline ToolRun RunTool(const std::string& program, const std::vector<std::string>& args,
                       const std::filesystem::path& scratch, const std::string& locale = "C") {
  return RunProgram(std::filesystem::path(GAZETTE_BINARY_DIR) / program, args, scratch, locale);
}

// The names of the files in `dir`, sorted.
inline Texts FilesIn(const std::filesystem::path& dir) {
  Texts names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace gazette::tools::testing_support
