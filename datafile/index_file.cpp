// Writing and reading the index bytes.
#include "datafile/index_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace gazette::datafile {

// Turns index entries into bytes and bytes back into entries. Encoding appends each entry's
// length, name and position, then the closing 0. Decoding goes through one parser, Parse, which
// pulls single bytes from an IndexBytes, so bytes in memory and bytes in a file follow the same
// rules. Parse does not look at read errors; ReadIndexFile asks the byte source for them
// afterwards, before it hands the result over.
std::string EncodeIndex(const std::vector<IndexEntry>& entries) {
  std::string bytes;
  for (const IndexEntry& entry : entries) {
    const std::string_view name =
        std::string_view(entry.name).substr(0, format::kMaxIndexNameBytes);
    if (name.empty()) continue;  // a length of 0 would end the index here
    bytes += static_cast<char>(name.size());
    bytes += name;
    const auto value = static_cast<std::uint32_t>(entry.position);
    for (int shift = 0; shift < 32; shift += 8)
      bytes += static_cast<char>((value >> shift) & 0xFFu);
  }
  bytes += '\0';
  return bytes;
}

namespace {

// The index's bytes one after the other, from memory or from a file a block at a time; past the
// end every byte reads as 0, as the file services give it.
class IndexBytes {
 public:
  explicit IndexBytes(std::string_view bytes) : block_(bytes), size_(bytes.size()) {}
  IndexBytes(int fd, std::uint64_t size) : fd_(fd), size_(size) {}

  // Counts the byte whether or not it exists, which lets Parse tell a cut entry by comparing Taken
  // with Size.
  std::uint8_t Next() {
    if (at_ >= block_.size() && !Fill()) {
      ++offset_;
      return 0;
    }
    ++offset_;
    return static_cast<std::uint8_t>(block_[at_++]);
  }
  // Bytes taken so far, the zero bytes past the end counted.
  std::uint64_t Taken() const { return offset_; }
  std::uint64_t Size() const { return size_; }
  bool Failed() const { return failed_; }

 private:
  bool Fill() {
    if (fd_ < 0) return false;
    buffer_.resize(65536);
    ssize_t n;
    do {
      n = read(fd_, buffer_.data(), buffer_.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0) failed_ = true;
    if (n <= 0) return false;
    block_ = std::string_view(buffer_.data(), static_cast<std::size_t>(n));
    at_ = 0;
    return true;
  }

  int fd_ = -1;
  std::string buffer_;
  std::string_view block_;
  std::size_t at_ = 0;
  std::uint64_t offset_ = 0;
  std::uint64_t size_ = 0;
  bool failed_ = false;
};

IndexReading Parse(IndexBytes& bytes, std::size_t kept) {
  IndexReading reading;
  while (bytes.Taken() < bytes.Size()) {
    const std::size_t length = bytes.Next();
    if (length == 0) {
      reading.ended = true;
      break;
    }
    // Entries past `kept` are still taken byte by byte, so that the next length byte is found and
    // the count stays whole.
    const bool keep = reading.entries.size() < kept;
    IndexEntry entry;
    for (std::size_t i = 0; i < length; ++i) {
      const char c = static_cast<char>(bytes.Next());
      if (keep) entry.name += c;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
      value |= static_cast<std::uint32_t>(bytes.Next()) << (8 * i);
    entry.position = static_cast<std::int32_t>(value);
    // For the three bytes 5, 'A', 'B', one length, five name and four position bytes make 10 taken
    // against a size of 3.
    if (bytes.Taken() > bytes.Size()) reading.cutShort = true;
    ++reading.count;
    if (keep) reading.entries.push_back(std::move(entry));
  }
  return reading;
}

}  // namespace

IndexReading ReadIndex(std::string_view bytes, std::size_t kept) {
  IndexBytes source(bytes);
  return Parse(source, kept);
}

bool ReadIndexFile(const std::filesystem::path& path, IndexReading& reading) {
  // Without O_NONBLOCK, opening a named pipe that has no writer would wait here, before the file
  // type is checked.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return false;
  }
  IndexBytes source(fd, static_cast<std::uint64_t>(info.st_size));
  IndexReading read = Parse(source, kKeptIndexEntries);
  close(fd);
  if (source.Failed()) return false;
  // Assigned only once the whole read has succeeded, so `reading` is unchanged on every false
  // return.
  reading = std::move(read);
  return true;
}

}  // namespace gazette::datafile
