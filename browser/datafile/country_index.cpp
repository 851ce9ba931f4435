// Loading world92.ndx: length byte, name, 32-bit position, until a length byte of 0.
#include "browser/datafile/country_index.h"

#include "platform/files.h"

namespace gazette::browser {

void LoadCountryIndex(CountryIndex& index) {
  using namespace platform;
  index = CountryIndex{};
  OpenBinary(format::kIndexFileName, format::kIndexFileNo);
  std::string lengthText(1, ' ');
  // a read past the end of the file yields a zero byte, so a file cut short ends the loop too;
  // an index longer than the tables is not read beyond their last entry
  while (index.CountryLast < format::kMaxCountries - 1) {
    ReadNext(format::kIndexFileNo, lengthText);
    const auto length = static_cast<unsigned char>(lengthText[0]);
    if (length == 0) break;
    ++index.CountryLast;
    const auto entry = static_cast<std::size_t>(index.CountryLast);
    index.CountryName[entry].assign(length, ' ');
    ReadNext(format::kIndexFileNo, index.CountryName[entry]);
    ReadNext(format::kIndexFileNo, index.CountryOffset[entry]);
  }
  CloseFile(format::kIndexFileNo);
}

}  // namespace gazette::browser
