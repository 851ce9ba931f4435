// Block-buffered reader of one country's record, a line at a time, from one data file. Owns the
// block, the read position and the number of the file it reads; knows nothing about topics,
// sub-headings or pages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "browser/datafile/format.h"

namespace gazette::browser {

class LineReader {
 public:
  // The file read at each block read: 1 worlda-k.txt, 3 worldl-z.txt, opened by the caller.
  void SetFile(int fileNo) { fileNo_ = fileNo; }
  int File() const { return fileNo_; }

  // The next line without its line feed and one carriage return before it. A ReadPos above 0
  // starts a new block at that 0-based offset and is set to 0; 0 (or below) continues after the
  // last line returned. nullopt is the end of the data: no line feed follows in the block (the
  // zero bytes past the end of the file, a position at or past the end, a line too long for the
  // room left). The reader stays at the end until the next positive ReadPos; before the first
  // positive ReadPos it is at the end too.
  std::optional<std::string> ReadDataLine(std::int32_t& ReadPos);

 private:
  void ReadBlock(std::int64_t offset);

  std::string dataBlock_ = std::string(format::kDataBlockSize, '\0');
  std::int32_t blockStart_ = 0;  // 0-based offset of the block's first byte in the file
  std::int16_t lineEndPos_ = 0;  // 1-based index of the line feed that ended the last line
  bool atEnd_ = true;            // no line until the next record is started
  int fileNo_ = format::kFirstDataFileNo;
};

}  // namespace gazette::browser
