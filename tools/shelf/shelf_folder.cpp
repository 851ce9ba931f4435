// Editions made in a folder of their own beside the shelf's and renamed into place.
#include "tools/shelf/shelf_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "tools/common/output_files.h"
#include "tools/common/tool_error.h"
#include "tools/import/package.h"
#include "tools/shelf/shelf_plan.h"

namespace gazette::tools {
namespace {

namespace fs = std::filesystem;

// Folders being made, and old editions on their way out, begin with this: never a date, and
// hidden from a listing.
constexpr std::string_view kWorkPrefix = ".making-";

// Upper-case digits are refused. The builder compares ids as plain text, so each commit must have
// a single spelling.
bool IsCommitId(std::string_view text) {
  return text.size() == 40 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// Flushes a folder's entries to the disk, so that a rename in it survives a crash.
void SyncFolder(const fs::path& dir) {
  // Best effort: by now the rename has taken effect, so a folder that cannot be opened or flushed
  // costs only the certainty of surviving a crash.
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);
  close(fd);
}

}  // namespace

// The order of `passed` is kept, because the builder compares whole lists to decide whether a kept
// edition's file needs rewriting. An empty `every` writes no line, and ParseEdition accepts a text
// without one.
std::string FormatEdition(const EditionRecord& record) {
  std::string text = "commit " + record.commit + "\ndate " + record.date + "\n";
  if (!record.every.empty()) text += "every " + record.every + "\n";
  for (const std::string& id : record.passed) text += "passed " + id + "\n";
  return text;
}

// Lines may come in any order. A repeated commit, date or every replaces the earlier value, while
// passed lines add up. A single bad line rejects the whole text.
std::optional<EditionRecord> ParseEdition(std::string_view text) {
  EditionRecord record;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without a newline must empty `text` here: npos + 1 wraps to 0, so the plain
    // substr would return the same text and the loop would not end.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty()) continue;
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    // The split is at the first space only, so "commit" followed by two spaces and an id gives a
    // value of 41 characters, which IsCommitId refuses.
    const std::string_view key = line.substr(0, space), value = line.substr(space + 1);
    if (key == "commit" && IsCommitId(value)) {
      record.commit = value;
    } else if (key == "date" && IsDate(value)) {
      record.date = value;
    } else if (key == "every" && ParseEvery(value)) {
      record.every = value;
    } else if (key == "passed" && IsCommitId(value)) {
      record.passed.emplace_back(value);
    } else {
      return std::nullopt;
    }
  }
  if (record.commit.empty() || record.date.empty()) return std::nullopt;
  return record;
}

ShelfFolder::ShelfFolder(fs::path dir) : dir_(std::move(dir)) {
  std::error_code error;
  const fs::file_status status = fs::status(dir_, error);
  if (fs::exists(status) && !fs::is_directory(status)) {
    throw ToolError(dir_.string() + ": not a folder");
  }
  fs::create_directories(dir_, error);
  if (error) throw ToolError(dir_.string() + ": cannot be made: " + error.message());
}

std::vector<EditionRecord> ShelfFolder::Editions() const {
  std::vector<EditionRecord> editions;
  std::error_code error;
  // `error` reports a failure to open the folder. The iterator then equals the end, the loop does
  // not run, and the check below it throws.
  for (const auto& entry : fs::directory_iterator(dir_, error)) {
    const std::string name = entry.path().filename().string();
    if (!IsDate(name) || !entry.is_directory()) continue;
    std::optional<EditionRecord> record;
    try {
      record = ParseEdition(ReadWholeFile(entry.path() / kEditionFileName));
    } catch (const ToolError&) {
      continue;  // an edition without its file is no edition of ours; it is made again
    }
    // A folder copied or renamed to another date still holds its old record; the mismatch keeps it
    // from being listed under a date it was not made for.
    if (record && record->date == name) editions.push_back(std::move(*record));
  }
  if (error) throw ToolError(dir_.string() + ": " + error.message());
  // With years first and fixed widths, text order is date order.
  std::sort(editions.begin(), editions.end(),
            [](const EditionRecord& a, const EditionRecord& b) { return a.date < b.date; });
  return editions;
}

void ShelfFolder::RemoveLeftovers() const {
  std::error_code error;
  // Paths are gathered first because removing entries during the walk leaves it unspecified what
  // the iterator still returns. Call this only while no import is running: a folder in the making
  // bears the same prefix and would be removed too.
  std::vector<fs::path> leftovers;
  for (const auto& entry : fs::directory_iterator(dir_, error)) {
    if (entry.path().filename().string().starts_with(kWorkPrefix)) leftovers.push_back(entry);
  }
  for (const fs::path& path : leftovers) fs::remove_all(path, error);
}

void ShelfFolder::AddEdition(const EditionRecord& record,
                             const std::function<void(const fs::path&)>& write) const {
  // Date and commit together keep side-by-side imports out of each other's folders. The work
  // folder lies inside the shelf because rename cannot move a folder to another filesystem.
  const std::string work = std::string(kWorkPrefix) + record.date + "-" + record.commit;
  const fs::path making = dir_ / work, final = dir_ / record.date, old = dir_ / (work + "-old");
  std::error_code error;
  fs::remove_all(making, error);
  // removes the new folder on every way out but the one that puts it in place
  struct Cleanup {
    // Runs for whatever `write` throws, including the builder's own stop exception, which is no
    // ToolError.
    fs::path path;
    ~Cleanup() {
      std::error_code ignored;
      if (!path.empty()) fs::remove_all(path, ignored);
    }
  } cleanup{making};
  if (!fs::create_directory(making, error)) {
    throw ToolError(making.string() + ": cannot be made: " + error.message());
  }
  write(making);
  // EDITION is written only after `write` has returned, so its presence means that the database
  // was finished.
  PendingFiles edition(making);
  edition.Write(kEditionFileName, FormatEdition(record));
  edition.Commit();

  // symlink_status looks at the name itself, so even a dangling link counts as something to move
  // aside. Moving is needed because rename will not replace a folder that has files in it.
  const bool replacing = fs::exists(fs::symlink_status(final, error));
  if (replacing && rename(final.c_str(), old.c_str()) != 0) {
    throw ToolError(final.string() + ": cannot be replaced: " + std::strerror(errno));
  }
  if (rename(making.c_str(), final.c_str()) != 0) {
    // Saved first, since the rename that puts the old edition back may overwrite errno.
    const int cause = errno;
    if (replacing) (void)rename(old.c_str(), final.c_str());
    throw ToolError(final.string() + ": cannot be put in place: " + std::strerror(cause));
  }
  cleanup.path.clear();
  // Flushed before the old edition is deleted, so that its files do not go while the renames are
  // still only in memory.
  SyncFolder(dir_);
  if (replacing) fs::remove_all(old, error);
}

bool ShelfFolder::RemoveEdition(const std::string& date) const {
  // The work prefix lets a later RemoveLeftovers finish a removal that was cut short. That is why
  // the result is true once the rename succeeds, whatever remove_all manages.
  const std::string aside = std::string(kWorkPrefix) + date + "-gone";
  std::error_code error;
  // out of the shelf's view in one step, then removed at leisure
  if (rename((dir_ / date).c_str(), (dir_ / aside).c_str()) != 0) return false;
  fs::remove_all(dir_ / aside, error);
  return true;
}

}  // namespace gazette::tools
