// The data text line reader: a 4096-byte window of the data file, moved on past byte 3900.
#include "datafile/line_reader.h"

#include <algorithm>
#include <climits>
#include <string_view>

namespace gazette::datafile {

// Moves the block to 0-based `offset`; zero bytes past the end of the file. A new record
// (`fresh`) is always read from the file again, which may have changed since the last one; a
// block that moves on within the stretch read for the record is read no more. An offset whose
// 1-based position does not fit 32 bits lies past any file: the reader is at the end.
void LineReader::ReadBlock(std::int64_t offset, bool fresh) {
  lineEndPos_ = 0;
  if (offset + 1 > INT32_MAX) {
    atEnd_ = true;
    return;
  }
  blockStart_ = static_cast<std::int32_t>(offset);
  const bool inside = !fresh && readStart_ >= 0 && offset >= readStart_ &&
                      offset + static_cast<std::int64_t>(format::kDataBlockSize) <=
                          readStart_ + static_cast<std::int64_t>(kReadSize);
  if (!inside) {
    readStart_ = offset;
    if (database_ != nullptr) {
      database_->Read(half_, offset, read_.data(), read_.size());
    } else {
      std::fill(read_.begin(), read_.end(), '\0');
    }
  }
  blockOffset_ = static_cast<std::size_t>(offset - readStart_);
}

void LineReader::MoveBlock(std::int32_t& ReadPos) {
  if (ReadPos > 0) {
    atEnd_ = false;
    refill_ = false;
    ReadBlock(ReadPos, true);
    ReadPos = 0;
    return;
  }
  // the block moves on past the last line only now: the line handed out before looked into it
  refill_ = false;
  ReadBlock(static_cast<std::int64_t>(blockStart_) + lineEndPos_, false);
}

}  // namespace gazette::datafile
