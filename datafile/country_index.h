// The country index: names and signed record positions read once from world92.ndx into fixed
// tables. A position above 0 is an offset in worlda-k.txt, below 0 the negated offset in
// worldl-z.txt.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "datafile/format.h"

namespace gazette::datafile {

struct CountryIndex {
  std::array<std::string, format::kMaxCountries>
      CountryName;  // in file order; empty above CountryLast
  std::array<std::int32_t, format::kMaxCountries> CountryOffset{};
  std::int16_t CountryLast = -1;  // -1: an empty index
  std::int16_t NameWidth = 23;    // the country list's name column
};

// The most of an index the tables can take: every entry with the longest name, then the closing
// length byte. Nothing past it is ever looked at.
inline constexpr std::size_t kMostIndexBytes =
    format::kMaxCountries * (1 + format::kMaxIndexNameBytes + 4) + 1;

// The index in `bytes`, the first kMostIndexBytes of world92.ndx (or all of a shorter one). Stops
// at a length byte of 0, at the end of the bytes, or after 301 entries.
CountryIndex ParseCountryIndex(std::string_view bytes);

}  // namespace gazette::datafile
