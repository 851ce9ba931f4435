// Output written under temporary names beside the final ones and put in place together at the
// end, one writer at a time, so that a failed, interrupted or killed run leaves no half-written
// file behind and the folder holds either all of the old files or all of the new ones.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/common/output_files_signals.h"

namespace gazette::tools {

// What the user is told while files are put in place: that the tool waits for another, and what
// it found left over from one that was cut off. Plain sentences, naming the folder.
using Notify = std::function<void(const std::string& text)>;

// Holds the folder for one tool that writes into it: a second one waits until the first is done
// (flock(2) on the folder itself, so that no lock file is left in it, and a lock that ends with
// its process, however it ends).
class FolderLock {
 public:
  // Waits for the folder, telling `notify` (when given) once that it must. Throws ToolError when
  // the folder cannot be opened.
  FolderLock(const std::filesystem::path& dir, const Notify& notify);
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  FolderLock& operator=(FolderLock&&) = delete;

 private:
  int fd_;  // -1 once moved from
};

// What a writer that was killed (kill -9, a power cut) left in `dir`, set right; to be called
// with the folder's lock held, when no writer is at work in it. A commit that had put every new
// file in place is finished; one that had not is undone, the old files back; temporary files
// are removed. Returns a sentence for each of these it did, naming the folder. Throws ToolError
// when it cannot set the folder right.
std::vector<std::string> RecoverLeftovers(const std::filesystem::path& dir);

// The folder's lock taken (waiting for another writer) and what a killed writer left set right
// under it, `notify` (when given) told of both: how every tool that writes into the folder or
// reads it whole begins. Throws ToolError when the folder cannot be locked or set right.
FolderLock LockAndRecover(const std::filesystem::path& dir, const Notify& notify);

class PendingFiles {
 public:
  // How a file is renamed: rename(2), or in a test one that fails or stops when told to. 0 on
  // success, else -1 with errno set.
  using Rename = std::function<int(const char* from, const char* to)>;

  // Takes the folder's lock (waiting for another writer) and sets right what a killed one left;
  // `notify` hears of both. From here until the files are put in place or removed, SIGINT,
  // SIGTERM, SIGHUP and SIGQUIT remove the temporary files before they end the program.
  explicit PendingFiles(std::filesystem::path dir, Rename rename = ::rename,
                        const Notify& notify = {});
  ~PendingFiles();  // removes every file not yet put in place
  PendingFiles(const PendingFiles&) = delete;
  PendingFiles& operator=(const PendingFiles&) = delete;

  // Writes `bytes` to a new temporary file in the folder for the final `name`, flushed to the
  // disk, and returns the temporary file's path. Throws ToolError when it cannot be written whole.
  std::filesystem::path Write(const std::string& name, std::string_view bytes);
  // Puts every temporary file in place of its final name, with the ending signals held back until
  // it is done: a journal of the commit is written first, then the old files are moved aside,
  // the new ones renamed in, the folder flushed, the old ones and the journal removed. A failure
  // at any step puts the old files back and removes the new ones before it throws ToolError; a
  // kill at any step leaves what RecoverLeftovers sets right.
  void Commit();

 private:
  struct Pending {
    std::filesystem::path temporary;
    std::filesystem::path final;
  };
  // After a failure: the new files of pending_[0, placed) out of the folder, the old files
  // moved aside back in. False when a rename failed, and the journal must stay for a recovery.
  bool PutBack(const std::vector<std::size_t>& movedAside, std::size_t placed);
  void WriteJournal(const std::vector<bool>& hadOld);

  std::filesystem::path dir_;
  Rename rename_;
  SignalCleanup cleanup_;  // before the lock: a signal while waiting for it ends the tool cleanly
  FolderLock lock_;
  std::vector<Pending> pending_;
};

}  // namespace gazette::tools
