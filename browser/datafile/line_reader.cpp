// The data text line reader: a 4096-byte window of the data file, read again past byte 3900.
#include "browser/datafile/line_reader.h"

#include <climits>
#include <string_view>

#include "platform/files.h"

namespace gazette::browser {
namespace {

struct ReaderState {
  std::string DataBlock = std::string(format::kDataBlockSize, '\0');
  std::int32_t BlockStart = 0;  // 0-based offset of the block's first byte in the file
  std::int16_t LineEndPos = 0;  // 1-based index of the line feed that ended the last line
  bool atEnd = true;            // no line until the next record is started
};

ReaderState& Reader() {
  static ReaderState state;
  return state;
}

// Fills the block from 0-based `offset`; zero bytes past the end of the file. An offset whose
// 1-based position does not fit 32 bits lies past any file: the block stays empty and the
// reader is at the end.
void ReadBlock(ReaderState& reader, std::int64_t offset) {
  reader.LineEndPos = 0;
  if (offset + 1 > INT32_MAX) {
    reader.atEnd = true;
    return;
  }
  reader.BlockStart = static_cast<std::int32_t>(offset);
  reader.DataBlock.assign(format::kDataBlockSize, '\0');
  platform::ReadAt(DataFileNo(), reader.BlockStart + 1, reader.DataBlock);
}

}  // namespace

std::int16_t& DataFileNo() {
  static std::int16_t fileNo = format::kFirstDataFileNo;
  return fileNo;
}

std::optional<std::string> ReadDataLine(std::int32_t& ReadPos) {
  ReaderState& reader = Reader();
  if (ReadPos > 0) {
    reader.atEnd = false;
    ReadBlock(reader, ReadPos);
    ReadPos = 0;
  }
  if (reader.atEnd) return std::nullopt;

  const std::string_view block(reader.DataBlock);
  const auto lineStart = static_cast<std::size_t>(reader.LineEndPos);
  const std::size_t lineFeed = block.find('\n', lineStart);
  if (lineFeed == std::string_view::npos) {
    reader.atEnd = true;
    return std::nullopt;
  }
  reader.LineEndPos = static_cast<std::int16_t>(lineFeed + 1);
  std::string line(block.substr(lineStart, lineFeed - lineStart));
  if (!line.empty() && line.back() == '\r') line.pop_back();

  if (reader.LineEndPos > format::kRefillAfter) {
    ReadBlock(reader, static_cast<std::int64_t>(reader.BlockStart) + reader.LineEndPos);
  }
  return line;
}

}  // namespace gazette::browser
