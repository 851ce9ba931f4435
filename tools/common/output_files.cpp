// Temporary output files: created with mkstemp, filled and flushed, then renamed in place of the
// old files or removed.
#include "tools/common/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "tools/common/tool_error.h"

namespace gazette::tools {
namespace {

std::string Why(int errnoValue) { return std::strerror(errnoValue); }

// The old file moved aside under the temporary file's name with ".old", as unique in the
// folder as the temporary file itself.
std::filesystem::path AsideOf(const std::filesystem::path& temporary) {
  return temporary.string() + ".old";
}

// Makes the renames in `dir` last through a crash; 0 or the errno of the failure.
int SyncFolder(const std::filesystem::path& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = fsync(fd) == 0 ? 0 : errno;
  close(fd);
  return error;
}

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
  auto fail = [&](int error) {
    close(fd);
    throw ToolError((dir_ / name).string() + ": cannot be written: " + Why(error));
  };
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail(n < 0 ? errno : EIO);
    written += static_cast<std::size_t>(n);
  }
  // on the disk before any old file is replaced, so that a crash cannot leave an empty file in
  // place of the old one
  if (fsync(fd) != 0) fail(errno);
  if (close(fd) != 0)
    throw ToolError((dir_ / name).string() + ": cannot be written: " + Why(errno));
  return pattern;
}

void PendingFiles::Commit() {
  std::vector<std::size_t> movedAside;  // the files whose old one is at AsideOf(temporary)
  std::size_t placed = 0;               // pending_[0, placed) are in place
  auto fail = [&](const std::filesystem::path& what, int error) {
    PutBack(movedAside, placed);
    throw ToolError(what.string() + ": cannot be put in place: " + Why(error));
  };
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const Pending& file = pending_[i];
    struct stat info {};
    if (lstat(file.final.c_str(), &info) != 0) {
      if (errno == ENOENT) continue;  // nothing to keep
      fail(file.final, errno);
    }
    if (S_ISDIR(info.st_mode)) fail(file.final, EISDIR);
    if (rename_(file.final.c_str(), AsideOf(file.temporary).c_str()) != 0) fail(file.final, errno);
    movedAside.push_back(i);
  }
  for (; placed < pending_.size(); ++placed) {
    const Pending& file = pending_[placed];
    if (rename_(file.temporary.c_str(), file.final.c_str()) != 0) fail(file.final, errno);
  }
  if (const int error = SyncFolder(dir_); error != 0) fail(dir_, error);
  for (const std::size_t i : movedAside) {
    std::error_code ignored;
    std::filesystem::remove(AsideOf(pending_[i].temporary), ignored);
  }
  pending_.clear();
}

void PendingFiles::PutBack(const std::vector<std::size_t>& movedAside, std::size_t placed) {
  // a new file whose name held no old one goes; every old one comes back over the new one
  for (std::size_t i = 0; i < placed; ++i) {
    const Pending& file = pending_[i];
    bool hadOld = false;
    for (const std::size_t aside : movedAside) hadOld = hadOld || aside == i;
    if (!hadOld) unlink(file.final.c_str());
  }
  for (const std::size_t i : movedAside) {
    const Pending& file = pending_[i];
    rename_(AsideOf(file.temporary).c_str(), file.final.c_str());
  }
  SyncFolder(dir_);
}

}  // namespace gazette::tools
