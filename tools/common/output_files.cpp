// Temporary output files: created with mkstemp under a name that marks them as ours, filled and
// flushed, then renamed in place of the old files under a journal, or removed; and what a killed
// writer left set right from that journal and those names.
#include "tools/common/output_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "tools/common/tool_error.h"

namespace gazette::tools {
namespace {

namespace fs = std::filesystem;

std::string Why(int errnoValue) { return std::strerror(errnoValue); }

// Every temporary file is ".NAME" + kMark + six characters of mkstemp's, so that a later run can
// tell what a killed one left from anything else in the folder.
constexpr std::string_view kMark = ".gazette-";
constexpr std::size_t kUniqueLength = 6;
constexpr std::string_view kAside = ".old";

// The list of a commit's files, there from before its first rename until after its last: one
// line "HAD_OLD\tTEMPORARY\tFINAL" a file, HAD_OLD 1 when an old file was to be moved aside;
// then "undo" when the commit failed and could not put every old file back itself.
constexpr const char* kJournal = ".gazette-commit";
constexpr std::string_view kUndo = "undo";

std::string TemporaryPattern(const std::string& name) {
  return "." + name + std::string(kMark) + std::string(kUniqueLength, 'X');
}

// The old file moved aside under the temporary file's name with ".old", as unique in the
// folder as the temporary file itself.
fs::path AsideOf(const fs::path& temporary) { return temporary.string() + std::string(kAside); }

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A temporary file's name, ".NAME.gazette-XXXXXX": the final name it was for, or "" when
// `name` is none.
std::string FinalNameOf(std::string_view name) {
  if (name.size() < 2 || name[0] != '.') return "";
  const std::size_t mark = name.rfind(kMark);
  if (mark == std::string_view::npos || mark < 2) return "";
  const std::string_view unique = name.substr(mark + kMark.size());
  if (unique.size() != kUniqueLength) return "";
  for (const char c : unique) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!alnum) return "";
  }
  return std::string(name.substr(1, mark - 1));
}

bool Exists(const fs::path& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

// Makes the renames in `dir` last through a crash; 0 or the errno of the failure.
int SyncFolder(const fs::path& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = fsync(fd) == 0 ? 0 : errno;
  close(fd);
  return error;
}

// Fills the new file `fd` with `bytes` and flushes it to the disk; 0 or the errno of the failure.
// The descriptor is closed either way.
int FillFile(int fd, std::string_view bytes) {
  // mkstemp makes the file private; data files are for every reader, like any other output
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  std::size_t written = 0;
  int error = 0;
  while (error == 0 && written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) error = n < 0 ? errno : EIO;
    if (n > 0) written += static_cast<std::size_t>(n);
  }
  // on the disk before any old file is replaced, so that a crash cannot leave an empty file in
  // place of the old one
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

struct JournalEntry {
  bool hadOld = false;
  std::string temporary;  // names in the folder
  std::string final;
};

bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

struct Journal {
  std::vector<JournalEntry> entries;
  bool undo = false;
};

Journal ReadJournal(const fs::path& path) {
  const auto unreadable = [&] {
    return ToolError(path.string() +
                     ": the journal of a commit cut off, but not one this program can read; "
                     "move it away to go on");
  };
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) throw unreadable();
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || text.size() > 65536) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  Journal journal;
  std::vector<JournalEntry>& entries = journal.entries;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find('\n', from);
    if (end == std::string::npos || journal.undo) throw unreadable();
    const std::string line = text.substr(from, end - from);
    from = end + 1;
    if (line == kUndo) {
      journal.undo = true;
      continue;
    }
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string::npos || tab1 != 1 || (line[0] != '0' && line[0] != '1'))
      throw unreadable();
    JournalEntry entry{line[0] == '1', line.substr(2, tab2 - 2), line.substr(tab2 + 1)};
    if (FinalNameOf(entry.temporary) != entry.final || !PlainName(entry.final)) throw unreadable();
    entries.push_back(std::move(entry));
  }
  if (entries.empty()) throw unreadable();
  return journal;
}

void MarkUndo(const fs::path& journal) {
  const int fd = open(journal.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  const std::string line = std::string(kUndo) + "\n";
  if (::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size())) fsync(fd);
  close(fd);
}

void RenameOrThrow(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0 && errno != ENOENT)
    throw ToolError(to.string() + ": cannot be put back: " + Why(errno));
}

void UnlinkOrThrow(const fs::path& path) {
  if (unlink(path.c_str()) != 0 && errno != ENOENT)
    throw ToolError(path.string() + ": cannot be removed: " + Why(errno));
}

}  // namespace

FolderLock::FolderLock(const fs::path& dir, const Notify& notify)
    : fd_(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (fd_ < 0) throw ToolError(dir.string() + ": cannot be opened: " + Why(errno));
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
  if (errno == EWOULDBLOCK && notify) {
    notify(dir.string() + ": another program is writing into it; waiting until it is done");
  }
  while (flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    close(fd_);
    throw ToolError(dir.string() + ": cannot be locked: " + Why(error));
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);  // the lock goes with the descriptor
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

std::vector<std::string> RecoverLeftovers(const fs::path& dir) {
  std::vector<std::string> notes;
  const fs::path journal = dir / kJournal;
  if (Exists(journal)) {
    const Journal read = ReadJournal(journal);
    const std::vector<JournalEntry>& entries = read.entries;
    bool allPlaced = !read.undo;
    for (const JournalEntry& entry : entries)
      allPlaced = allPlaced && !Exists(dir / entry.temporary);
    if (allPlaced) {
      for (const JournalEntry& entry : entries) UnlinkOrThrow(dir / AsideOf(entry.temporary));
      notes.push_back(dir.string() +
                      ": a commit was cut off after it had put every new file in place; "
                      "finished it: the new database stands");
    } else {
      // every old file back first: only then may the temporary files, which tell that the
      // commit was not done, go
      for (const JournalEntry& entry : entries) {
        if (Exists(dir / AsideOf(entry.temporary)))
          RenameOrThrow(dir / AsideOf(entry.temporary), dir / entry.final);
      }
      for (const JournalEntry& entry : entries) {
        if (!entry.hadOld && !Exists(dir / entry.temporary)) UnlinkOrThrow(dir / entry.final);
      }
      if (const int error = SyncFolder(dir); error != 0)
        throw ToolError(dir.string() + ": cannot be flushed: " + Why(error));
      for (const JournalEntry& entry : entries) UnlinkOrThrow(dir / entry.temporary);
      notes.push_back(dir.string() +
                      ": a commit was cut off before it had put every new file in place; "
                      "undid it: the old database stands");
    }
    SyncFolder(dir);
    UnlinkOrThrow(journal);
    SyncFolder(dir);
  }
  std::size_t removed = 0;
  std::error_code error;
  std::vector<fs::path> leftovers;
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    std::string name = entry.path().filename().string();
    if (EndsWith(name, kAside)) name.resize(name.size() - kAside.size());
    if (!FinalNameOf(name).empty()) leftovers.push_back(entry.path());
  }
  for (const fs::path& path : leftovers) {
    const std::string name = path.filename().string();
    if (EndsWith(name, kAside)) {
      // an old file moved aside with no journal to say what became of the commit: it comes
      // back only where nothing took its place
      const fs::path final =
          dir / FinalNameOf(std::string_view(name).substr(0, name.size() - kAside.size()));
      if (!Exists(final)) {
        RenameOrThrow(path, final);
        ++removed;
        continue;
      }
    }
    UnlinkOrThrow(path);
    ++removed;
  }
  if (removed > 0) {
    notes.push_back(dir.string() + ": removed " + std::to_string(removed) + " temporary file" +
                    (removed == 1 ? "" : "s") +
                    " of a run that was cut off before its commit; the database was not touched");
  }
  return notes;
}

FolderLock LockAndRecover(const fs::path& dir, const Notify& notify) {
  FolderLock lock(dir, notify);
  for (const std::string& note : RecoverLeftovers(dir)) {
    if (notify) notify(note);
  }
  return lock;
}

PendingFiles::PendingFiles(fs::path dir, Rename rename, const Notify& notify)
    : dir_(std::move(dir)), rename_(std::move(rename)), lock_(LockAndRecover(dir_, notify)) {}

PendingFiles::~PendingFiles() {
  for (const Pending& file : pending_) unlink(file.temporary.c_str());
  cleanup_.Clear();
}

fs::path PendingFiles::Write(const std::string& name, std::string_view bytes) {
  std::string pattern = (dir_ / TemporaryPattern(name)).string();
  const auto fail = [&](int error) {
    return ToolError((dir_ / name).string() + ": cannot be written: " + Why(error));
  };
  int fd = -1;
  {
    // the name goes into the signals' table before the file exists, as far as a signal can tell
    const SignalsHeld held;
    fd = mkstemp(pattern.data());
    if (fd < 0) throw fail(errno);
    if (!cleanup_.Add(pattern)) {
      close(fd);
      unlink(pattern.c_str());
      throw fail(ENAMETOOLONG);
    }
    pending_.push_back({pattern, dir_ / name});
  }
  if (const int error = FillFile(fd, bytes); error != 0) throw fail(error);
  return pattern;
}

void PendingFiles::WriteJournal(const std::vector<bool>& hadOld) {
  std::string text;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    text += std::string(hadOld[i] ? "1" : "0") + "\t" + pending_[i].temporary.filename().string() +
            "\t" + pending_[i].final.filename().string() + "\n";
  }
  const fs::path journal = dir_ / kJournal;
  std::string pattern = (dir_ / TemporaryPattern(kJournal)).string();
  const int fd = mkstemp(pattern.data());
  int error = fd < 0 ? errno : FillFile(fd, text);
  if (error == 0 && rename_(pattern.c_str(), journal.c_str()) != 0) error = errno;
  if (error == 0) error = SyncFolder(dir_);
  if (error != 0) {
    if (fd >= 0) unlink(pattern.c_str());
    unlink(journal.c_str());
    throw ToolError(journal.string() + ": cannot be written: " + Why(error));
  }
}

void PendingFiles::Commit() {
  // from the journal on, no signal cuts the commit: one that comes acts when it is done, on a
  // folder that holds the new database whole
  const SignalsHeld held;
  std::vector<bool> hadOld(pending_.size(), false);
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const Pending& file = pending_[i];
    struct stat info {};
    if (lstat(file.final.c_str(), &info) != 0) {
      if (errno == ENOENT) continue;  // nothing to keep
      throw ToolError(file.final.string() + ": cannot be put in place: " + Why(errno));
    }
    if (S_ISDIR(info.st_mode))
      throw ToolError(file.final.string() + ": cannot be put in place: " + Why(EISDIR));
    hadOld[i] = true;
  }
  WriteJournal(hadOld);
  std::vector<std::size_t> movedAside;  // the files whose old one is at AsideOf(temporary)
  std::size_t placed = 0;               // pending_[0, placed) are in place
  auto fail = [&](const fs::path& what, int error) {
    // with an old file left aside the journal stays, marked to be undone, for the next run to
    // put it back
    if (PutBack(movedAside, placed)) {
      unlink((dir_ / kJournal).c_str());
    } else {
      MarkUndo(dir_ / kJournal);
    }
    throw ToolError(what.string() + ": cannot be put in place: " + Why(error));
  };
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    if (!hadOld[i]) continue;
    const Pending& file = pending_[i];
    if (rename_(file.final.c_str(), AsideOf(file.temporary).c_str()) != 0) fail(file.final, errno);
    movedAside.push_back(i);
  }
  for (; placed < pending_.size(); ++placed) {
    const Pending& file = pending_[placed];
    if (rename_(file.temporary.c_str(), file.final.c_str()) != 0) fail(file.final, errno);
  }
  if (const int error = SyncFolder(dir_); error != 0) fail(dir_, error);
  for (const std::size_t i : movedAside) unlink(AsideOf(pending_[i].temporary).c_str());
  unlink((dir_ / kJournal).c_str());
  SyncFolder(dir_);
  pending_.clear();
  cleanup_.Clear();
}

bool PendingFiles::PutBack(const std::vector<std::size_t>& movedAside, std::size_t placed) {
  // a new file whose name held no old one goes; every old one comes back over the new one
  for (std::size_t i = 0; i < placed; ++i) {
    const Pending& file = pending_[i];
    bool hadOld = false;
    for (const std::size_t aside : movedAside) hadOld = hadOld || aside == i;
    if (!hadOld) unlink(file.final.c_str());
  }
  bool whole = true;
  for (const std::size_t i : movedAside) {
    const Pending& file = pending_[i];
    whole = rename_(AsideOf(file.temporary).c_str(), file.final.c_str()) == 0 && whole;
  }
  SyncFolder(dir_);
  return whole;
}

}  // namespace gazette::tools
