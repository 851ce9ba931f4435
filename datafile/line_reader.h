// Block-buffered reader of one country's record, a line at a time, from one data file of a
// database. Owns the block and the read position; knows nothing about topics, sub-headings or
// pages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "datafile/database.h"
#include "datafile/format.h"
#include "datafile/line_source.h"

namespace gazette::datafile {

class LineReader {
 public:
  // The file read at each block read from now on; the database outlives the reads.
  void SetFile(const Database& database, format::Half half) {
    database_ = &database;
    half_ = half;
  }

  // The next line without its line feed and one carriage return before it. A ReadPos above 0
  // starts a new block at that 0-based offset and is set to 0; 0 (or below) continues after the
  // last line returned. nullopt is the end of the data: no line feed follows in the block (the
  // zero bytes past the end of the file, a position at or past the end, a line too long for the
  // room left). The reader stays at the end until the next positive ReadPos; before the first
  // positive ReadPos it is at the end too. The line is a view into the block, good until the
  // next call: no line is copied. Inline, as every scan calls it once a line.
  std::optional<std::string_view> ReadDataLine(std::int32_t& ReadPos) {
    if (ReadPos > 0 || refill_) MoveBlock(ReadPos);
    if (atEnd_) return std::nullopt;
    const std::optional<CutLine> line =
        CutLineAt(std::string_view(read_.data() + blockOffset_ + lineEndPos_,
                                   static_cast<std::size_t>(format::kDataBlockSize - lineEndPos_)));
    if (!line) {
      atEnd_ = true;
      return std::nullopt;
    }
    lineEndPos_ = static_cast<std::int16_t>(lineEndPos_ + static_cast<std::int16_t>(line->next));
    refill_ = lineEndPos_ > format::kRefillAfter;
    return line->text;
  }

  // The 0-based offset where the line after the last one returned begins.
  std::int64_t NextLineOffset() const {
    return static_cast<std::int64_t>(blockStart_) + lineEndPos_;
  }

 private:
  // A new record at a positive ReadPos, or the block moved on past the last line.
  void MoveBlock(std::int32_t& ReadPos);
  void ReadBlock(std::int64_t offset, bool fresh);

  // The block is a window of kDataBlockSize bytes into a larger stretch of the file read at
  // once: a record is read in a few reads rather than one per 3900 bytes, and the lines are the
  // same, since the window holds the same bytes (zero past the end of the file) as a block
  // read on its own.
  static constexpr std::size_t kReadSize = 4 * format::kDataBlockSize;
  std::string read_ = std::string(kReadSize, '\0');
  std::int64_t readStart_ = -1;         // 0-based offset of read_'s first byte; -1: nothing read
  std::size_t blockOffset_ = 0;         // where in read_ the block begins
  std::int32_t blockStart_ = 0;         // 0-based offset of the block's first byte in the file
  std::int16_t lineEndPos_ = 0;         // 1-based index of the line feed that ended the last line
  bool atEnd_ = true;                   // no line until the next record is started
  bool refill_ = false;                 // the last line ended past the refill point
  const Database* database_ = nullptr;  // none: every block reads as zero bytes
  format::Half half_ = format::Half::First;
};

}  // namespace gazette::datafile
