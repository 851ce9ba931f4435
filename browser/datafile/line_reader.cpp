// The data text line reader: a 4096-byte window of the data file, read again past byte 3900.
#include "browser/datafile/line_reader.h"

#include <climits>
#include <string_view>

#include "platform/files.h"

namespace gazette::browser {

// Fills the block from 0-based `offset`; zero bytes past the end of the file. An offset whose
// 1-based position does not fit 32 bits lies past any file: the block stays empty and the
// reader is at the end.
void LineReader::ReadBlock(std::int64_t offset) {
  lineEndPos_ = 0;
  if (offset + 1 > INT32_MAX) {
    atEnd_ = true;
    return;
  }
  blockStart_ = static_cast<std::int32_t>(offset);
  dataBlock_.assign(format::kDataBlockSize, '\0');
  platform::ReadAt(fileNo_, blockStart_ + 1, dataBlock_);
}

std::optional<std::string> LineReader::ReadDataLine(std::int32_t& ReadPos) {
  if (ReadPos > 0) {
    atEnd_ = false;
    ReadBlock(ReadPos);
    ReadPos = 0;
  }
  if (atEnd_) return std::nullopt;

  const std::string_view block(dataBlock_);
  const auto lineStart = static_cast<std::size_t>(lineEndPos_);
  const std::size_t lineFeed = block.find('\n', lineStart);
  if (lineFeed == std::string_view::npos) {
    atEnd_ = true;
    return std::nullopt;
  }
  lineEndPos_ = static_cast<std::int16_t>(lineFeed + 1);
  std::string line(block.substr(lineStart, lineFeed - lineStart));
  if (!line.empty() && line.back() == '\r') line.pop_back();

  if (lineEndPos_ > format::kRefillAfter) {
    ReadBlock(static_cast<std::int64_t>(blockStart_) + lineEndPos_);
  }
  return line;
}

}  // namespace gazette::browser
