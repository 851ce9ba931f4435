// Block-buffered reader of one country's record, a line at a time, from the data file named by
// DataFileNo. Owns the block and the read position; knows nothing about topics, sub-headings or
// pages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "browser/datafile/format.h"

namespace gazette::browser {

// The file the reader reads at each block read: 1 worlda-k.txt, 3 worldl-z.txt.
std::int16_t& DataFileNo();

// The next line without its line feed and one carriage return before it. A ReadPos above 0
// starts a new block at that 0-based offset and is set to 0; 0 (or below) continues after the
// last line returned. nullopt is the end of the data: no line feed follows in the block (the
// zero bytes past the end of the file, a position at or past the end, a line too long for the
// room left). The reader stays at the end until the next positive ReadPos; before the first
// positive ReadPos it is at the end too.
std::optional<std::string> ReadDataLine(std::int32_t& ReadPos);

}  // namespace gazette::browser
