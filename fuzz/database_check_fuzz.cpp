// Fuzz target for gazette-check's rules over a whole database. The input holds the three files:
//   2 bytes      N, the length of world92.ndx, least significant byte first (cut to what is left)
//   N bytes      world92.ndx
//   1 byte       where the rest splits: that many 256ths of it are worlda-k.txt, the rest
//                worldl-z.txt
// The files are read from disk as gazette-check reads them, and every rule and scan runs over
// them. Each problem must name one of the three files, a line within its file or an entry within
// the index, and the problems must come sorted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "datafile/format.h"
#include "fuzz/fuzz_support.h"
#include "tools/check/data_check.h"
#include "tools/common/data_set.h"

namespace gazette::fuzz {
namespace {

std::size_t LinesOf(std::string_view bytes) {
  std::size_t lines = 0;
  for (const char c : bytes) lines += c == '\n';
  return lines + 1;  // bytes after the last line feed are a line too
}

// The place of a problem in the order of the report: the index, then each data file by line.
std::pair<int, std::int64_t> PlaceOf(const tools::Problem& p) {
  const int file = p.file == format::kIndexFileName       ? 0
                   : p.file == format::kFirstDataFileName ? 1
                                                          : 2;
  return {file, file == 0 ? p.entry : p.line};
}

}  // namespace
}  // namespace gazette::fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  gazette::fuzz::AbsolutePaths(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gazette;
  using fuzz::Check;
  fuzz::EnterPrivateFolder("database_check_fuzz");
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t at = 0;
  const auto byte = [&]() -> std::size_t {
    return at < input.size() ? static_cast<unsigned char>(input[at++]) : 0u;
  };
  const std::size_t indexLength = byte() | byte() << 8;
  const std::string_view index = input.substr(at, std::min(indexLength, input.size() - at));
  at += index.size();
  const std::size_t split = byte();
  const std::string_view rest = input.substr(std::min(at, input.size()));
  const std::string_view ak = rest.substr(0, rest.size() * split / 256);
  const std::string_view lz = rest.substr(ak.size());
  fuzz::WriteFile(format::kIndexFileName, index);
  fuzz::WriteFile(format::kFirstDataFileName, ak);
  fuzz::WriteFile(format::kSecondDataFileName, lz);

  const tools::CheckResult result = tools::CheckDataSet(tools::ReadDataSet("."));
  Check(result.scansRun, "the scans did not run over files that are on disk");
  std::pair<int, std::int64_t> previous{0, 0};
  for (const tools::Problem& p : result.problems) {
    Check(p.file == format::kIndexFileName || p.file == format::kFirstDataFileName ||
              p.file == format::kSecondDataFileName,
          "a problem names no file of the database");
    Check(p.line >= 0 && p.entry >= 0, "a negative line or entry");
    if (p.file == format::kIndexFileName) {
      Check(p.line == 0, "an index problem with a line");
      Check(static_cast<std::size_t>(p.entry) <= index.size(), "an entry past the index's end");
    } else {
      Check(p.entry == 0, "a data file problem with an entry");
      const std::string_view file = p.file == format::kFirstDataFileName ? ak : lz;
      Check(static_cast<std::size_t>(p.line) <= fuzz::LinesOf(file), "a line past the file's end");
    }
    Check(!p.what.empty(), "a problem that says nothing");
    const auto place = fuzz::PlaceOf(p);
    Check(!(place < previous), "the problems are out of order");
    previous = place;
  }
  return 0;
}
