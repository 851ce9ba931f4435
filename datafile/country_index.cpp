// Taking world92.ndx apart: length byte, name, 32-bit position, until a length byte of 0.
#include "datafile/country_index.h"

#include <algorithm>
#include <string_view>

namespace gazette::datafile {
namespace {

// The bytes of the index one after the other; past the end of what was read, zero bytes, as a
// read past the end of the file gives them.
class IndexBytes {
 public:
  explicit IndexBytes(std::string_view bytes) : bytes_(bytes) {}
  std::uint8_t Byte() { return at_ < bytes_.size() ? static_cast<std::uint8_t>(bytes_[at_++]) : 0; }
  void Text(std::string& out, std::size_t length) {
    out.assign(length, '\0');
    const std::size_t have = at_ < bytes_.size() ? std::min(length, bytes_.size() - at_) : 0;
    if (have > 0) out.replace(0, have, bytes_.substr(at_, have));
    at_ += length;
  }
  std::int32_t Position() {  // least significant byte first
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) value |= std::uint32_t{Byte()} << shift;
    return static_cast<std::int32_t>(value);
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace

CountryIndex ParseCountryIndex(std::string_view bytes) {
  CountryIndex index;
  // a file cut short ends in zero bytes, so it ends the loop too; an index longer than the
  // tables is not read beyond their last entry
  IndexBytes in(bytes.substr(0, kMostIndexBytes));
  while (index.CountryLast < format::kMaxCountries - 1) {
    const std::uint8_t nameLength = in.Byte();
    if (nameLength == 0) break;
    ++index.CountryLast;
    const auto entry = static_cast<std::size_t>(index.CountryLast);
    in.Text(index.CountryName[entry], nameLength);
    index.CountryOffset[entry] = in.Position();
  }
  return index;
}

}  // namespace gazette::datafile
