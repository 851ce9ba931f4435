// File services on POSIX descriptors: numbered files read with pread at a kept position.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>

#include "platform/fatal.h"

namespace gazette::platform {
namespace {

struct OpenFile {
  int fd = -1;
  std::string name;
  std::int64_t position = 0;  // 0-based
  bool atEnd = false;
};

// The numbered files live for the whole run, as their numbers do; the fatal path closes them
// all (CloseAll) from wherever it is reached.
std::array<OpenFile, kMaxFileNo + 1>& Table() {
  static std::array<OpenFile, kMaxFileNo + 1> table;
  return table;
}

std::atomic<std::uint64_t> readAtCount{0};

// Positioned reads may come from several threads at once; the kept position and end flag they
// leave behind are written under this lock.
std::mutex& KeptPositionLock() {
  static std::mutex lock;
  return lock;
}

[[noreturn]] void Fail(int errnoValue, std::string_view name, const SourceLocation& where) {
  FatalError(FileErrorText(errnoValue), where, name);
}

OpenFile& Opened(int fileNo, const SourceLocation& where) {
  if (fileNo < 1 || fileNo > kMaxFileNo || Table()[static_cast<std::size_t>(fileNo)].fd < 0) {
    FatalError("Bad file name or number", where);
  }
  return Table()[static_cast<std::size_t>(fileNo)];
}

// Reads up to size bytes at offset; returns how many came before the end of the file.
std::size_t ReadFully(const OpenFile& file, char* data, std::size_t size, std::int64_t offset,
                      const SourceLocation& where) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = pread(file.fd, data + got, size - got,
                            static_cast<off_t>(offset) + static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno, file.name, where);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

void ReadInto(OpenFile& file, char* data, std::size_t size, const SourceLocation& where) {
  ++readAtCount;
  const std::size_t got = ReadFully(file, data, size, file.position, where);
  std::memset(data + got, 0, size - got);
  file.position += static_cast<std::int64_t>(got);
  file.atEnd = got < size;
}

}  // namespace

std::string_view FileErrorText(int errnoValue) {
  switch (errnoValue) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return "Permission denied";
    case EIO: return "Device I/O error";
    case EMFILE:
    case ENFILE:
    case ENOSPC:
    case EDQUOT: return "Too many files";
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return "Disk not ready";
    case EMEDIUMTYPE: return "Disk-media error";
    default: return "Path/File access error";
  }
}

void OpenBinary(std::string_view name, int fileNo, SourceLocation where) {
  if (fileNo < 1 || fileNo > kMaxFileNo) FatalError("Bad file name or number", where, name);
  OpenFile& file = Table()[static_cast<std::size_t>(fileNo)];
  if (file.fd >= 0) FatalError("File already open", where, name);
  const std::string path(name);
  // O_NONBLOCK so that a FIFO under a data file's name cannot hold the open; it is refused below
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0 && errno == ENOENT) {
    // created only where nothing stands under the name: a dangling symbolic link is not followed
    // (an empty file would appear wherever it points), and the descriptor read from is the one
    // of the file just made. A name that appeared meanwhile is opened as it is.
    fd = open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  }
  if (fd < 0) Fail(errno, name, where);
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const int error = errno;
    close(fd);
    Fail(S_ISDIR(info.st_mode) || error == 0 ? EISDIR : error, name, where);
  }
  file = OpenFile{fd, path, 0, false};
}

void ReadNext(int fileNo, std::string& var, SourceLocation where) {
  OpenFile& file = Opened(fileNo, where);
  ReadInto(file, var.data(), var.size(), where);
}

void ReadNext(int fileNo, std::int32_t& var, SourceLocation where) {
  OpenFile& file = Opened(fileNo, where);
  unsigned char bytes[4];
  ReadInto(file, reinterpret_cast<char*>(bytes), sizeof bytes, where);
  const std::uint32_t value =
      static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
      static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  var = static_cast<std::int32_t>(value);
}

void ReadAt(int fileNo, std::int32_t position, std::string& var, SourceLocation where) {
  OpenFile& file = Opened(fileNo, where);
  if (position < 1) FatalError("Bad record number", where, file.name);
  const std::int64_t offset = static_cast<std::int64_t>(position) - 1;
  ++readAtCount;
  const std::size_t got = ReadFully(file, var.data(), var.size(), offset, where);
  std::memset(var.data() + got, 0, var.size() - got);
  const std::lock_guard<std::mutex> lock(KeptPositionLock());
  file.position = offset + static_cast<std::int64_t>(got);
  file.atEnd = got < var.size();
}

std::int32_t FileLength(int fileNo, SourceLocation where) {
  OpenFile& file = Opened(fileNo, where);
  struct stat info {};
  if (fstat(file.fd, &info) != 0) Fail(errno, file.name, where);
  return info.st_size > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(info.st_size);
}

bool AtEnd(int fileNo, SourceLocation where) { return Opened(fileNo, where).atEnd; }

void CloseFile(int fileNo) {
  if (fileNo < 1 || fileNo > kMaxFileNo) return;
  OpenFile& file = Table()[static_cast<std::size_t>(fileNo)];
  if (file.fd >= 0) close(file.fd);
  file = OpenFile{};
}

void CloseAll() {
  for (int fileNo = 1; fileNo <= kMaxFileNo; ++fileNo) CloseFile(fileNo);
}

int DescriptorOf(int fileNo) {
  if (fileNo < 1 || fileNo > kMaxFileNo) return -1;
  return Table()[static_cast<std::size_t>(fileNo)].fd;
}

std::int64_t ReadDescriptor(int fd, std::int64_t offset, char* data, std::size_t size, int& error) {
  ++readAtCount;
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n =
        pread(fd, data + got, size - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return -1;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  std::memset(data + got, 0, size - got);
  return static_cast<std::int64_t>(got);
}

std::uint64_t ReadAtCount() { return readAtCount; }

}  // namespace gazette::platform
