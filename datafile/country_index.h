// The country index: names and signed record positions read once from world92.ndx into fixed
// tables. A position above 0 is an offset in worlda-k.txt, below 0 the negated offset in
// worldl-z.txt.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "datafile/format.h"

namespace gazette::datafile {

struct CountryIndex {
  std::array<std::string, format::kMaxCountries>
      CountryName;  // in file order; empty above CountryLast
  std::array<std::int32_t, format::kMaxCountries> CountryOffset{};
  std::int16_t CountryLast = -1;  // -1: an empty index
  std::int16_t NameWidth = 23;    // the country list's name column
};

// Reads world92.ndx (file 2) from the current folder; a missing one is created empty and gives
// an empty index. Stops at a length byte of 0, at the end of the file, or after 301 entries.
void LoadCountryIndex(CountryIndex& index);

}  // namespace gazette::datafile
