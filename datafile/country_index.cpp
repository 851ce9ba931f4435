// Taking world92.ndx apart through the one index reader, as far as the tables go.
#include "datafile/country_index.h"

#include <utility>

#include "datafile/index_file.h"

namespace gazette::datafile {

CountryIndex ParseCountryIndex(std::string_view bytes) {
  CountryIndex index;
  // a file cut short reads as zero bytes past its end, so a cut entry is kept and the next
  // length byte ends the index; an index longer than the tables is not read beyond their last
  // entry
  IndexReading reading = ReadIndex(bytes.substr(0, kMostIndexBytes), format::kMaxCountries);
  for (IndexEntry& entry : reading.entries) {
    ++index.CountryLast;
    const auto at = static_cast<std::size_t>(index.CountryLast);
    index.CountryName[at] = std::move(entry.name);
    index.CountryOffset[at] = entry.position;
  }
  return index;
}

}  // namespace gazette::datafile
