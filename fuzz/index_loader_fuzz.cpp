// Fuzz target for the country index loader: the input is world92.ndx, byte for byte. The loaded
// tables must be exactly what a plain reading of the entries gives, within their 301 entries.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "browser/start_files.h"
#include "datafile/country_index.h"
#include "fuzz/fuzz_support.h"
#include "platform/files.h"

namespace gazette::fuzz {
namespace {

using datafile::CountryIndex;
using format::kMaxCountries;

// The index as the file format reads, over bytes that are zero past the end of the file: a length
// byte (0 ends it), the name, a 32-bit position, least significant byte first; no more than the
// tables hold.
struct ModelIndex {
  explicit ModelIndex(std::string_view file) : file_(file) {}

  unsigned char Byte() {
    return pos_ < file_.size() ? static_cast<unsigned char>(file_[pos_++]) : 0;
  }

  void CheckAgainst(const CountryIndex& index) {
    int last = -1;
    while (last < format::kMaxCountries - 1) {
      const unsigned length = Byte();
      if (length == 0) break;
      ++last;
      const auto entry = static_cast<std::size_t>(last);
      std::string name;
      for (unsigned i = 0; i < length; ++i) name += static_cast<char>(Byte());
      std::uint32_t value = 0;
      for (int shift = 0; shift < 32; shift += 8)
        value |= static_cast<std::uint32_t>(Byte()) << shift;
      Check(last <= index.CountryLast, "an entry of the file is missing from the index");
      Check(index.CountryName[entry] == name, "a name differs from the file's bytes");
      Check(index.CountryOffset[entry] == static_cast<std::int32_t>(value),
            "a record position differs from the file's bytes");
    }
    Check(index.CountryLast == last, "the index holds entries the file does not give");
  }

  std::string_view file_;
  std::size_t pos_ = 0;
};

}  // namespace
}  // namespace gazette::fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  gazette::fuzz::AbsolutePaths(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gazette;
  using fuzz::Check;
  fuzz::EnterPrivateFolder("gazette-index-fuzz");
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  fuzz::WriteFile(format::kIndexFileName, file);

  // the loader is handed a table that holds an earlier index, as a second load would be
  static datafile::CountryIndex index;
  browser::LoadCountryIndex(index);

  Check(index.CountryLast >= -1 && index.CountryLast <= format::kMaxCountries - 1,
        "CountryLast out of range");
  Check(index.NameWidth == 23, "NameWidth is not 23");
  for (int i = 0; i < format::kMaxCountries; ++i) {
    const auto entry = static_cast<std::size_t>(i);
    if (i <= index.CountryLast) {
      Check(!index.CountryName[entry].empty() && index.CountryName[entry].size() <= 255,
            "a name of 0 or more than 255 bytes");
    } else {
      Check(index.CountryName[entry].empty() && index.CountryOffset[entry] == 0,
            "an entry above CountryLast is not empty");
    }
  }
  fuzz::ModelIndex(file).CheckAgainst(index);
  // the loader leaves no file open behind it: file 2 is free for the next load
  platform::OpenBinary(format::kIndexFileName, format::kIndexFileNo);
  platform::CloseFile(format::kIndexFileNo);
  return 0;
}
