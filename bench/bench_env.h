// The settings the benchmarks take from the environment (GAZETTE_BENCH_BIN and the like).
#pragma once

#include <cstdlib>
#include <string>

namespace gazette::bench {

// The variable's value, or `otherwise` where it is unset or empty.
inline std::string FromEnv(const char* name, const std::string& otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::string(value) : otherwise;
}

}  // namespace gazette::bench
