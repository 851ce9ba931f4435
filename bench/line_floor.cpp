// The memchr pass, timed the best of twenty times so that one slow run does not set the floor.
#include "bench/line_floor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>

#include "datafile/format.h"

namespace gazette::bench {

// The strings loaded here are the input of the timed scan below, so reading from disk stays
// outside the measured passes. The first data file always comes before the second.
std::vector<std::string> ReadDataFiles() {
  std::vector<std::string> files;
  for (const char* name : {format::kFirstDataFileName, format::kSecondDataFileName}) {
    std::ifstream in(name, std::ios::binary);
    files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

double MemchrFloorMs(const std::vector<std::string>& files) {
  using Clock = std::chrono::steady_clock;
  double best = 1e9;
  for (int run = 0; run < 20; ++run) {
    const auto start = Clock::now();
    std::size_t lines = 0;
    for (const std::string& file : files) {
      const char* at = file.data();
      const char* end = at + file.size();
      // The text "a\nb\n" gives hits at offsets 1 and 3, then a search over zero bytes returns
      // null and ends the loop.
      while ((at = static_cast<const char*>(std::memchr(at, '\n', end - at))) != nullptr) {
        ++lines;
        ++at;
      }
    }
    // Without a use of the count the compiler could drop the scan.
    benchmark::DoNotOptimize(lines);
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return best;
}

}  // namespace gazette::bench
