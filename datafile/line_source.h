// The data text cut into lines, by the one rule of the format: a line ends at a line feed, and a
// carriage return right before it belongs to the line's end. The line reader cuts its block by
// it; a LineSource cuts a whole file by it, read a block at a time, so that the tools read any
// file in bounded memory.
#pragma once

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gazette::datafile {

// A line cut off the front of some bytes.
struct CutLine {
  std::string_view text;  // without its line end
  std::size_t next = 0;   // bytes of the line and its line end
  bool crLf = false;      // ended by carriage return and line feed
};

// The line that `bytes` begin with; nullopt when no line feed follows within them. Inline, as
// the scans cut every line by it.
inline std::optional<CutLine> CutLineAt(std::string_view bytes) {
  const auto* lineFeed = static_cast<const char*>(std::memchr(bytes.data(), '\n', bytes.size()));
  if (lineFeed == nullptr) return std::nullopt;
  const auto length = static_cast<std::size_t>(lineFeed - bytes.data());
  const bool crLf = length > 0 && bytes[length - 1] == '\r';
  return CutLine{bytes.substr(0, crLf ? length - 1 : length), length + 1, crLf};
}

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

// A data file's lines one after the other, from the line numbered `index` that starts at byte
// `offset`. Only one block and one cut line are held, whatever the file's size.
class LineSource {
 public:
  // No file: no lines.
  LineSource() = default;
  // The file's bytes in memory, which outlive the source.
  LineSource(std::string_view bytes, std::size_t offset, std::size_t index);
  // The file at `path`, read a block at a time.
  LineSource(const std::filesystem::path& path, std::size_t offset, std::size_t index);
  ~LineSource();
  LineSource(const LineSource&) = delete;
  LineSource& operator=(const LineSource&) = delete;

  // The next line; false at the end of the file, or where it cannot be read on (Failed()).
  bool Next(SourceLine& line);
  bool Failed() const { return failed_; }

 private:
  bool FromBlock(std::string_view& text, std::size_t& length, bool& lineFeed, bool& crLf);
  bool LongLine(std::size_t& length, bool& lineFeed, bool& crLf);
  bool Refill();  // the unread bytes moved to the block's front, more read after them
  bool Fill();    // a fresh block

  std::string_view memory_;  // the whole file, when it is in memory
  bool inMemory_ = false;
  int fd_ = -1;
  std::string block_;
  std::size_t at_ = 0;      // next unread byte in block_
  std::size_t offset_ = 0;  // file offset of the next line
  std::size_t index_ = 0;
  std::string held_;  // a line longer than the block, cut
  bool failed_ = false;
};

}  // namespace gazette::datafile
