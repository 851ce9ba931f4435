// The bytes of world92.ndx: entries of a length byte, the name and a signed 32-bit position
// (least significant byte first), ended by a length byte of 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "browser/datafile/format.h"

namespace gazette::tools {

struct IndexEntry {
  std::string name;
  std::int32_t position = 0;  // > 0: offset in worlda-k.txt; < 0: negated offset in worldl-z.txt
};

// The index for `entries` in the order given, ended by a 0 byte. A name longer than 255 bytes
// is cut to its first 255, the most a length byte holds.
std::string EncodeIndex(const std::vector<IndexEntry>& entries);

struct IndexReading {
  std::vector<IndexEntry> entries;  // every entry up to the end, however many
  bool cutShort = false;  // the last entry's name or position runs past the end of the bytes
  bool ended = false;     // a length byte of 0 ends the entries
};

// Reads `bytes` as the browser does, a missing byte counting as 0, but without the browser's
// limit of 301 entries, so that a checker can see what lies beyond it.
IndexReading ReadIndex(std::string_view bytes);

}  // namespace gazette::tools
