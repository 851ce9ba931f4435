// Reading a data file's lines through one block buffer.
#include "datafile/line_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace gazette::datafile {
namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;

}  // namespace

LineSource::LineSource(std::string_view bytes, std::size_t offset, std::size_t index)
    : memory_(bytes), inMemory_(true), offset_(offset), index_(index) {}

LineSource::LineSource(const std::filesystem::path& path, std::size_t offset, std::size_t index)
    : offset_(offset), index_(index) {
  fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0 || lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
    failed_ = true;
    return;
  }
  block_.reserve(kBlockBytes);
}

LineSource::~LineSource() {
  if (fd_ >= 0) close(fd_);
}

bool LineSource::Refill() {
  const std::size_t kept = block_.size() - at_;
  std::memmove(block_.data(), block_.data() + at_, kept);
  at_ = 0;
  block_.resize(kBlockBytes);
  while (true) {
    const ssize_t n = read(fd_, block_.data() + kept, kBlockBytes - kept);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed_ = true;
    block_.resize(kept + (n > 0 ? static_cast<std::size_t>(n) : 0));
    return n > 0;
  }
}

bool LineSource::Fill() {
  at_ = block_.size();
  return Refill();
}

// The line whole in the block: the block is moved on and read further until a line feed is in
// it, the file ends, or the line fills it.
bool LineSource::FromBlock(std::string_view& text, std::size_t& length, bool& lineFeed,
                           bool& crLf) {
  std::size_t searched = 0;  // unread bytes known to hold no line feed
  while (true) {
    const std::string_view rest(block_.data() + at_, block_.size() - at_);
    if (std::memchr(rest.data() + searched, '\n', rest.size() - searched) != nullptr) {
      const CutLine cut = *CutLineAt(rest);
      at_ += cut.next;
      text = cut.text;
      length = cut.text.size();
      lineFeed = true;
      crLf = cut.crLf;
      return true;
    }
    searched = rest.size();
    if (rest.size() >= kBlockBytes) {
      if (!LongLine(length, lineFeed, crLf)) return false;
      text = held_;
      return true;
    }
    if (!Refill()) {
      if (failed_ || block_.empty()) return false;
      // the bytes after the last line feed
      text = std::string_view(block_);
      length = block_.size();
      lineFeed = false;
      at_ = block_.size();
      return true;
    }
  }
}

// A line longer than the block: its first bytes held, the rest counted to its end.
bool LineSource::LongLine(std::size_t& length, bool& lineFeed, bool& crLf) {
  held_.assign(block_.data() + at_, kHeldLineBytes);
  length = 0;
  char last = '\0';
  lineFeed = false;
  while (true) {
    const char* begin = block_.data() + at_;
    const std::size_t left = block_.size() - at_;
    const void* found = std::memchr(begin, '\n', left);
    const std::size_t take =
        found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - begin) : left;
    if (take > 0) last = begin[take - 1];
    length += take;
    at_ += take;
    if (found != nullptr) {
      ++at_;
      lineFeed = true;
      break;
    }
    if (!Fill()) break;
  }
  if (failed_) return false;
  crLf = lineFeed && last == '\r';
  if (crLf) --length;
  return true;
}

bool LineSource::Next(SourceLine& line) {
  if (failed_) return false;
  std::string_view text;
  std::size_t length = 0;  // without the line end
  bool lineFeed = false;
  bool crLf = false;
  if (inMemory_) {
    if (offset_ >= memory_.size()) return false;
    const std::string_view rest = memory_.substr(offset_);
    if (const std::optional<CutLine> cut = CutLineAt(rest)) {
      text = cut->text;
      lineFeed = true;
      crLf = cut->crLf;
    } else {
      text = rest;
    }
    length = text.size();
  } else if (fd_ < 0 || !FromBlock(text, length, lineFeed, crLf)) {
    return false;
  }
  line = SourceLine{};
  line.index = index_;
  line.offset = offset_;
  line.length = length;
  line.text = text.substr(0, kHeldLineBytes);
  line.crLf = crLf;
  line.ended = lineFeed;
  line.next = offset_ + length + (crLf ? 1 : 0) + (lineFeed ? 1 : 0);
  offset_ = line.next;
  ++index_;
  return true;
}

}  // namespace gazette::datafile
