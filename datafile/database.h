// One database: the country index and the two data files of one folder, each file opened once
// and read with positioned reads, so that any number of databases may be open side by side and
// any number of threads may read one. A failed read is a ReadError for the caller to handle.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "datafile/country_index.h"
#include "datafile/format.h"
#include "platform/fatal.h"

namespace gazette::datafile {

// A file of a database that could not be opened or read: the file services' words for the
// failure ("Permission denied", "Device I/O error", ...), the file's name, and the call that
// failed. what() is "worlda-k.txt: Permission denied".
class ReadError : public std::runtime_error {
 public:
  ReadError(int errnoValue, std::string file, platform::SourceLocation where);
  std::string_view Words() const;  // the failure without the file's name
  const std::string& File() const { return file_; }
  const platform::SourceLocation& Where() const { return where_; }

 private:
  int errno_;
  std::string file_;
  platform::SourceLocation where_;
};

// Where one index entry's record lies: its country's name (as the index holds it, so that the
// record's header lines are matched against it), its data file, and the line reader's start.
struct RecordPlace {
  std::string_view country;
  format::Half half = format::Half::First;
  std::int32_t position = 0;  // RecordPosition of the entry's signed position; 0: no record
};

class Database {
 public:
  Database() = default;  // an empty index and no data file
  ~Database();
  Database(Database&& other) noexcept;
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // The database in `folder`, nothing created there: the index read whole (a missing one gives
  // an empty index) and each data file that is there kept open. Throws ReadError for a file that
  // is there but cannot be opened or read (a folder or a pipe under its name included).
  static Database Open(const std::filesystem::path& folder);
  // The same from three paths, any of them under another name; an empty path is a file that is
  // not there.
  static Database Open(const std::filesystem::path& index, const std::filesystem::path& first,
                       const std::filesystem::path& second);

  // Over descriptors that someone else opened and closes (the browser's numbered files); -1 for
  // a data file that is not open.
  static Database Over(CountryIndex index, int firstFd, int secondFd);
  // The same data file opened again under a new descriptor (the disk prompt does so).
  void UseDescriptor(format::Half half, int fd);

  const CountryIndex& Index() const { return index_; }
  CountryIndex& Index() { return index_; }

  // Entry `entry` of the index; a record position of 0 (no record) for an entry it lacks.
  RecordPlace RecordOf(int entry) const;

  bool IsOpen(format::Half half) const { return File(half).fd >= 0; }
  // The data file's length now (0 when it is not open), and whether it is at hand by that.
  std::int64_t Length(format::Half half,
                      platform::SourceLocation where = platform::SourceLocation::current()) const;
  bool AtHand(format::Half half) const { return IsOpen(half) && format::IsAtHand(Length(half)); }
  // Fills `size` bytes from 0-based `offset` of the data file, zero bytes past its end (all of
  // them when it is not open): the bytes read before the end.
  std::size_t Read(format::Half half, std::int64_t offset, char* data, std::size_t size,
                   platform::SourceLocation where = platform::SourceLocation::current()) const;

 private:
  struct FileHandle {
    int fd = -1;
    bool owned = false;  // closed by this object
  };
  const FileHandle& File(format::Half half) const { return files_[static_cast<std::size_t>(half)]; }
  void CloseOwned();

  CountryIndex index_;
  std::array<FileHandle, 2> files_{};
};

}  // namespace gazette::datafile
