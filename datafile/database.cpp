// The files of a database opened once and read with pread.
#include "datafile/database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string_view>
#include <utility>

#include "platform/files.h"

namespace gazette::datafile {
namespace {

// Opens `path` for reading, creating nothing: -1 when nothing stands under the name (or there is
// no name). O_NONBLOCK
// so that a FIFO under the name cannot hold the open; anything but a regular file is refused.
int OpenExisting(const std::filesystem::path& path, const char* name,
                 platform::SourceLocation where) {
  if (path.empty()) return -1;
  // O_CLOEXEC keeps the descriptor out of any program this process later executes.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // A missing file is an ordinary result, which the callers keep as -1; every other failure,
    // such as a refused permission, is thrown with the file's name.
    if (errno == ENOENT) return -1;
    throw ReadError(errno, name, where);
  }
  struct stat info {};
  // The type is checked on the open descriptor rather than on the path, so the file examined is
  // the very one that will be read.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const int error = errno;
    close(fd);
    throw ReadError(S_ISDIR(info.st_mode) || error == 0 ? EISDIR : error, name, where);
  }
  return fd;
}

}  // namespace

// The base class is initialised before the members, so the message is built from `file` while it
// still holds the name; only then is the name moved into file_.
ReadError::ReadError(int errnoValue, std::string file, platform::SourceLocation where)
    : std::runtime_error(file + ": " + std::string(platform::FileErrorText(errnoValue))),
      errno_(errnoValue),
      file_(std::move(file)),
      where_(where) {}

std::string_view ReadError::Words() const { return platform::FileErrorText(errno_); }

Database::~Database() { CloseOwned(); }

// The exchange leaves `other` with descriptors of -1 that it does not own, so each file is closed
// by one object and the destructor of `other` closes nothing.
Database::Database(Database&& other) noexcept
    : index_(std::move(other.index_)), files_(std::exchange(other.files_, {})) {}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    // The files held so far must be closed before files_ is overwritten, or their descriptors
    // would be lost. The self-assignment test above keeps this from closing the files about to be
    // kept.
    CloseOwned();
    index_ = std::move(other.index_);
    files_ = std::exchange(other.files_, {});
  }
  return *this;
}

void Database::CloseOwned() {
  for (FileHandle& file : files_) {
    // Borrowed descriptors are left open for whoever opened them. Resetting the handle afterwards
    // makes a second call harmless.
    if (file.owned && file.fd >= 0) close(file.fd);
    file = FileHandle{};
  }
}

Database Database::Open(const std::filesystem::path& folder) {
  return Open(folder / format::kIndexFileName, folder / format::kFirstDataFileName,
              folder / format::kSecondDataFileName);
}

Database Database::Open(const std::filesystem::path& index, const std::filesystem::path& first,
                        const std::filesystem::path& second) {
  // Taken once here, so that a failure in any of the three files reports this function as its
  // place.
  const platform::SourceLocation where = platform::SourceLocation::current();
  Database db;
  const int indexFd = OpenExisting(index, format::kIndexFileName, where);
  if (indexFd >= 0) {
    std::string bytes(kMostIndexBytes, '\0');
    int error = 0;
    const std::int64_t got =
        platform::ReadDescriptor(indexFd, 0, bytes.data(), bytes.size(), error);
    // Closed before the result is tested, so the descriptor is released on the failing path too;
    // the index is not needed again once parsed.
    close(indexFd);
    if (got < 0) throw ReadError(error, format::kIndexFileName, where);
    bytes.resize(static_cast<std::size_t>(got));
    db.index_ = ParseCountryIndex(bytes);
  }
  // Both this table and files_ are indexed by the number of the half, so the order here must match
  // that of format::Half.
  const std::filesystem::path* paths[] = {&first, &second};
  for (const format::Half half : format::kHalves) {
    const auto i = static_cast<std::size_t>(half);
    // A missing file is stored as an owned -1, which CloseOwned passes over. If opening the second
    // file throws, the destructor of `db` closes the first.
    db.files_[i] = {OpenExisting(*paths[i], format::FileNameOf(half), where), true};
  }
  return db;
}

Database Database::Over(CountryIndex index, int firstFd, int secondFd) {
  Database db;
  db.index_ = std::move(index);
  db.files_ = {FileHandle{firstFd, false}, FileHandle{secondFd, false}};
  return db;
}

void Database::UseDescriptor(format::Half half, int fd) {
  FileHandle& file = files_[static_cast<std::size_t>(half)];
  if (file.owned && file.fd >= 0) close(file.fd);
  file = {fd, false};
}

RecordPlace Database::RecordOf(int entry) const {
  // The last test guards the fixed tables themselves, since CountryLast can be changed through the
  // non-const Index().
  if (entry < 0 || entry > index_.CountryLast || entry >= format::kMaxCountries) return {};
  const std::int32_t offset = index_.CountryOffset[static_cast<std::size_t>(entry)];
  // The country is a view into index_, so the place must not outlive this database or a change to
  // that name.
  return {index_.CountryName[static_cast<std::size_t>(entry)], format::HalfOf(offset),
          format::RecordPosition(offset)};
}

std::int64_t Database::Length(format::Half half, platform::SourceLocation where) const {
  const FileHandle& file = File(half);
  if (file.fd < 0) return 0;
  struct stat info {};
  if (fstat(file.fd, &info) != 0) throw ReadError(errno, format::FileNameOf(half), where);
  return static_cast<std::int64_t>(info.st_size);
}

std::size_t Database::Read(format::Half half, std::int64_t offset, char* data, std::size_t size,
                           platform::SourceLocation where) const {
  const FileHandle& file = File(half);
  // A negative offset is treated like a file that is not open: the whole buffer becomes zero bytes
  // and the count is 0, with no error.
  if (file.fd < 0 || offset < 0) {
    std::fill(data, data + size, '\0');
    return 0;
  }
  int error = 0;
  const std::int64_t got = platform::ReadDescriptor(file.fd, offset, data, size, error);
  if (got < 0) throw ReadError(error, format::FileNameOf(half), where);
  return static_cast<std::size_t>(got);
}

}  // namespace gazette::datafile
