// A data file read a block at a time and cut into lines as the line reader cuts them: at each
// line feed, one carriage return before it not part of the line. Only one block and one line are
// held, whatever the file's size, so that the tools read any file in bounded memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gazette::tools {

struct DataFile;

// Lines are held up to this many bytes; a longer line is held cut, its length kept whole. Every
// line the format allows is far shorter, so only a line already too long is seen in part.
inline constexpr std::size_t kHeldLineBytes = 1024;

struct SourceLine {
  std::size_t index = 0;   // 0-based line number
  std::size_t offset = 0;  // of the line's first byte
  std::size_t length = 0;  // bytes without the line end, however many
  std::string_view text;   // the line without its line end, cut to kHeldLineBytes; valid until
                           // the next call of Next
  bool crLf = false;       // ended by carriage return and line feed
  bool ended = true;       // false only for bytes after the last line feed
  std::size_t next = 0;    // offset of the byte after the line and its line end
};

class LineSource {
 public:
  // From the line numbered `index` that starts at `offset`; the file as the data set holds it,
  // its bytes when it was given in memory, else its path.
  LineSource(const DataFile& file, std::size_t offset = 0, std::size_t index = 0);
  ~LineSource();
  LineSource(const LineSource&) = delete;
  LineSource& operator=(const LineSource&) = delete;

  // The next line; false at the end of the file, or where it cannot be read on (Failed()).
  bool Next(SourceLine& line);
  bool Failed() const { return failed_; }

 private:
  bool Fill();  // more bytes in the block; false at the end or on an error

  std::string_view memory_;  // the whole file, when it is in memory
  bool inMemory_ = false;
  int fd_ = -1;
  std::string block_;
  std::size_t blockOffset_ = 0;  // file offset of block_[0]
  std::size_t at_ = 0;           // next unread byte in block_
  std::size_t offset_ = 0;       // file offset of the next line
  std::size_t index_ = 0;
  std::string held_;
  bool failed_ = false;
};

}  // namespace gazette::tools
