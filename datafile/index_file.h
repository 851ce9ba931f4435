// The bytes of world92.ndx: entries of a length byte, the name and a signed 32-bit position
// (least significant byte first), ended by a length byte of 0. The one reader and writer of them:
// the browser's index (country_index.h) and every tool read it here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/format.h"

namespace gazette::datafile {

struct IndexEntry {
  std::string name;
  std::int32_t position = 0;  // > 0: offset in worlda-k.txt; < 0: negated offset in worldl-z.txt
};

// The index for `entries` in the order given, ended by a 0 byte. A name longer than 255 bytes
// is cut to its first 255, the most a length byte holds.
std::string EncodeIndex(const std::vector<IndexEntry>& entries);

// Entries kept of an index; further ones are only counted. Far more than the browser reads, and
// few enough that an index file of any size is read in bounded memory.
inline constexpr std::size_t kKeptIndexEntries = 4096;

struct IndexReading {
  std::vector<IndexEntry> entries;  // every entry up to the end, up to kKeptIndexEntries
  std::size_t count = 0;            // every entry up to the end, however many
  bool cutShort = false;  // the last entry's name or position runs past the end of the bytes
  bool ended = false;     // a length byte of 0 ends the entries
};

// Reads `bytes`, a missing byte counting as 0, keeping the first `kept` entries: the browser keeps
// 301, the tools kKeptIndexEntries, so that a checker can see what lies beyond the browser's.
IndexReading ReadIndex(std::string_view bytes, std::size_t kept = kKeptIndexEntries);
// The same from the file at `path`, read a block at a time; false (and nothing read) when it is
// not a regular file that can be read.
bool ReadIndexFile(const std::filesystem::path& path, IndexReading& reading);

}  // namespace gazette::datafile
