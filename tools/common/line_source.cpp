// Reading a data file's lines through one block buffer.
#include "tools/common/line_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/common/data_set.h"

namespace gazette::tools {
namespace {

// Cuts a data file into lines, either from bytes in memory or from a descriptor that Fill reads
// block by block. Next finds the line's end in its own way for each source, then one shared ending
// drops the carriage return and moves offset_ and index_ on. A failed open, seek or read sets
// failed_, after which Next gives no more lines.
constexpr std::size_t kBlockBytes = 64 * 1024;

}  // namespace

LineSource::LineSource(const DataFile& file, std::size_t offset, std::size_t index)
    : offset_(offset), index_(index) {
  held_.reserve(kHeldLineBytes);
  if (file.bytes) {
    inMemory_ = true;
    // A view, not a copy: the DataFile's bytes must outlive this source.
    memory_ = *file.bytes;
    return;
  }
  // A missing file is not a failure: fd_ stays -1, so Next returns false as for an empty file.
  if (!file.present) return;
  fd_ = open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0 || lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
    failed_ = true;
    return;
  }
  blockOffset_ = offset;
  block_.reserve(kBlockBytes);
}

LineSource::~LineSource() {
  if (fd_ >= 0) close(fd_);
}

bool LineSource::Fill() {
  if (fd_ < 0) return false;
  blockOffset_ += block_.size();
  block_.resize(kBlockBytes);
  at_ = 0;
  while (true) {
    const ssize_t n = read(fd_, block_.data(), block_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed_ = true;
    block_.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return n > 0;
  }
}

bool LineSource::Next(SourceLine& line) {
  if (failed_) return false;
  held_.clear();
  line = SourceLine{};
  line.index = index_;
  line.offset = offset_;
  std::size_t length = 0;  // bytes of the line so far, its line feed not counted
  char last = '\0';
  bool lineFeed = false;
  if (inMemory_) {
    if (offset_ >= memory_.size()) return false;
    const std::size_t end = memory_.find('\n', offset_);
    const std::size_t stop = end == std::string_view::npos ? memory_.size() : end;
    length = stop - offset_;
    held_.assign(memory_.substr(offset_, std::min(length, kHeldLineBytes)));
    last = length > 0 ? memory_[stop - 1] : '\0';
    lineFeed = end != std::string_view::npos;
  } else {
    bool any = false;
    while (true) {
      if (at_ >= block_.size() && !Fill()) break;
      any = true;
      const char* begin = block_.data() + at_;
      const std::size_t left = block_.size() - at_;
      const void* found = std::memchr(begin, '\n', left);
      const std::size_t take =
          found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - begin)
                           : left;
      if (held_.size() < kHeldLineBytes)
        held_.append(begin, std::min(take, kHeldLineBytes - held_.size()));
      // Kept across blocks, so a carriage return that ends one block is still known when the line
      // feed opens the next.
      if (take > 0) last = begin[take - 1];
      length += take;
      at_ += take;
      if (found != nullptr) {
        ++at_;
        lineFeed = true;
        break;
      }
    }
    // A read error in mid-line drops the part already gathered.
    if (!any || failed_) return false;
  }
  line.ended = lineFeed;
  line.next = offset_ + length + (lineFeed ? 1 : 0);
  if (lineFeed && length > 0 && last == '\r') {
    line.crLf = true;
    --length;
    // With the carriage return as byte 1024, length falls to 1023 and held_ is trimmed; as byte
    // 1025 it was never held, so nothing is cut.
    if (held_.size() > length) held_.resize(length);
  }
  line.length = length;
  line.text = held_;
  offset_ = line.next;
  ++index_;
  return true;
}

}  // namespace gazette::tools
