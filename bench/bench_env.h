// The settings the benchmarks take from the environment (GAZETTE_BENCH_BIN and the like).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace gazette::bench {

// The variable's value, or `otherwise` where it is unset or empty.
inline std::string FromEnv(const char* name, const std::string& otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::string(value) : otherwise;
}

// Where a pty benchmark finds the browser (GAZETTE_BENCH_BIN), the database (GAZETTE_BENCH_DATA)
// and room for scratch files (GAZETTE_BENCH_SCRATCH), each made absolute, and itself.
struct BenchPaths {
  std::string binary;
  std::string data;
  std::string scratch;
  std::string self;  // this program, for the pty's own echo
};

inline void ReadPaths(BenchPaths& paths) {
  namespace fs = std::filesystem;
  paths.binary = fs::absolute(FromEnv("GAZETTE_BENCH_BIN", "gazette"));
  paths.data = fs::absolute(FromEnv("GAZETTE_BENCH_DATA", "data"));
  paths.scratch = fs::absolute(FromEnv("GAZETTE_BENCH_SCRATCH", fs::temp_directory_path()));
  paths.self = fs::read_symlink("/proc/self/exe");
}

}  // namespace gazette::bench
