// Temporary output files: created with mkstemp, filled, renamed or removed.
#include "tools/common/output_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "tools/common/tool_error.h"

namespace gazette::tools {
namespace {

std::string Why(int errnoValue) { return std::strerror(errnoValue); }

}  // namespace

PendingFiles::~PendingFiles() {
  for (const Pending& file : pending_) {
    std::error_code ignored;
    std::filesystem::remove(file.temporary, ignored);
  }
}

std::filesystem::path PendingFiles::Write(const std::string& name, std::string_view bytes) {
  std::string pattern = (dir_ / ("." + name + ".XXXXXX")).string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) throw ToolError((dir_ / name).string() + ": cannot be written: " + Why(errno));
  pending_.push_back({pattern, dir_ / name});
  // mkstemp makes the file private; data files are for every reader, like any other output
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : EIO;
      close(fd);
      throw ToolError((dir_ / name).string() + ": cannot be written: " + Why(error));
    }
    written += static_cast<std::size_t>(n);
  }
  if (close(fd) != 0)
    throw ToolError((dir_ / name).string() + ": cannot be written: " + Why(errno));
  return pattern;
}

void PendingFiles::Commit() {
  while (!pending_.empty()) {
    const Pending& file = pending_.front();
    std::error_code error;
    std::filesystem::rename(file.temporary, file.final, error);
    if (error)
      throw ToolError(file.final.string() + ": cannot be put in place: " + error.message());
    pending_.erase(pending_.begin());
  }
}

}  // namespace gazette::tools
