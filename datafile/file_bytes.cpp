// A small file read with read(2) until its end or the limit.
#include "datafile/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace gazette::datafile {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::size_t limit,
                                         FileBytesFailure* failure) {
  using Step = FileBytesFailure::Step;
  const auto fail = [&](Step step, int error) {
    if (failure) *failure = {step, error};
  };
  // non-blocking, so that a FIFO under the name cannot hold the open; it is refused below
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    fail(Step::kOpen, errno);
    return std::nullopt;
  }
  struct stat info {};
  std::optional<std::string> bytes;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    bytes.emplace();
    // one allocation of the file's size, not a doubling string's growth past it
    if (info.st_size > 0) bytes->reserve(std::min(limit, static_cast<std::size_t>(info.st_size)));
    char buffer[65536];
    while (bytes->size() < limit) {
      const ssize_t got = read(fd, buffer, std::min(sizeof buffer, limit - bytes->size()));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        fail(Step::kRead, errno);
        bytes.reset();
      }
      if (got <= 0) break;
      bytes->append(buffer, static_cast<std::size_t>(got));
    }
  } else {
    fail(Step::kNotRegular, 0);
  }
  close(fd);
  return bytes;
}

}  // namespace gazette::datafile
