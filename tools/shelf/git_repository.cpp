// libgit2's handles held by objects, its error codes turned into ToolError at this edge.
#include "tools/shelf/git_repository.h"

#include <git2.h>

#include <chrono>
#include <cstdio>

#include "tools/common/tool_error.h"

namespace gazette::tools {
namespace {

// libgit2's words for its last failure, or `fallback` when it left none.
std::string GitError(const std::string& fallback) {
  // The message is copied into the returned string, since libgit2 owns it and a later failure may
  // replace it.
  const git_error* error = git_error_last();
  return error != nullptr && error->message != nullptr ? error->message : fallback;
}

// A libgit2 object freed by its own function when the holder goes.
template <typename T, void (*Free)(T*)>
struct Owned {
  // Stays null until a libgit2 call fills it through `&ptr`; the destructor frees only what was
  // filled.
  T* ptr = nullptr;
  Owned() = default;
  // A copy would free the same handle a second time.
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() {
    if (ptr != nullptr) Free(ptr);
  }
};
using OwnedCommit = Owned<git_commit, git_commit_free>;
using OwnedWalk = Owned<git_revwalk, git_revwalk_free>;
using OwnedEntry = Owned<git_tree_entry, git_tree_entry_free>;
using OwnedTree = Owned<git_tree, git_tree_free>;
using OwnedBlob = Owned<git_blob, git_blob_free>;

// The calendar date of a moment given as seconds since 1970 in some time zone.
std::string CalendarDate(std::int64_t localSeconds) {
  using namespace std::chrono;
  // `floor` rounds towards the past, so moments before 1970 keep their day: -1 second gives
  // 1969-12-31, where plain truncation would give 1970-01-01.
  const sys_days day = floor<days>(sys_seconds(seconds(localSeconds)));
  const year_month_day date(day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

// Symbolic links and submodules fall to kOther, so ReadFile gives nothing for them.
TreeEntry::Kind KindOf(git_filemode_t mode) {
  switch (mode) {
    case GIT_FILEMODE_BLOB:
    case GIT_FILEMODE_BLOB_EXECUTABLE: return TreeEntry::Kind::kFile;
    case GIT_FILEMODE_TREE: return TreeEntry::Kind::kFolder;
    default: return TreeEntry::Kind::kOther;
  }
}

}  // namespace

// libgit2 counts its initialisations, so each one is paired with a shutdown. A GitLibrary must
// outlive the repositories and trees, whose destructors still call libgit2.
GitLibrary::GitLibrary() { git_libgit2_init(); }
GitLibrary::~GitLibrary() { git_libgit2_shutdown(); }

Tree::~Tree() { git_tree_free(tree_); }

Repository::Repository(const std::filesystem::path& path) {
  // no search upwards: a folder inside some other repository is not a clone of the editions
  const int status =
      git_repository_open_ext(&repo_, path.c_str(), GIT_REPOSITORY_OPEN_NO_SEARCH, nullptr);
  // After a throw from here the destructor does not run.
  if (status < 0) {
    repo_ = nullptr;
    throw ToolError(path.string() + ": " +
                    (status == GIT_ENOTFOUND ? std::string("not a git repository")
                                             : GitError("cannot be read")));
  }
}

Repository::~Repository() { git_repository_free(repo_); }

// Lists the commits reachable from HEAD, newest first by commit time.
std::vector<CommitInfo> Repository::History() const {
  OwnedWalk walk;
  if (git_revwalk_new(&walk.ptr, repo_) < 0 || git_revwalk_sorting(walk.ptr, GIT_SORT_TIME) < 0) {
    throw ToolError(GitError("its history cannot be read"));
  }
  // A repository without commits ends here, as its HEAD names a branch that does not exist yet.
  if (git_revwalk_push_head(walk.ptr) < 0) {
    throw ToolError("no commit to read: " + GitError("HEAD names none"));
  }
  std::vector<CommitInfo> commits;
  git_oid oid;
  int status = 0;
  while ((status = git_revwalk_next(&oid, walk.ptr)) == 0) {
    OwnedCommit commit;
    if (git_commit_lookup(&commit.ptr, repo_, &oid) < 0) {
      throw ToolError(GitError("a commit cannot be read"));
    }
    CommitInfo info;
    char hex[GIT_OID_HEXSZ + 1];
    git_oid_tostr(hex, sizeof hex, &oid);
    info.id = hex;
    info.time = git_commit_time(commit.ptr);
    info.offsetMinutes = git_commit_time_offset(commit.ptr);
    // The date is the one the committer's own clock showed: 23:30 UTC with an offset of 120
    // minutes is moved on by 7200 seconds and falls on the next day. `info.time` itself stays
    // unshifted.
    info.date = CalendarDate(info.time + std::int64_t{info.offsetMinutes} * 60);
    commits.push_back(std::move(info));
  }
  // GIT_ITEROVER is the normal end of the walk; any other status is a failure, and throwing keeps
  // a partial history from passing for a whole one.
  if (status != GIT_ITEROVER) throw ToolError(GitError("its history cannot be read"));
  return commits;
}

std::shared_ptr<const Tree> Repository::CommitTree(const std::string& commitId) const {
  git_oid oid;
  OwnedCommit commit;
  git_tree* tree = nullptr;
  // Each step needs the result of the one before, and `||` stops at the first failure.
  if (git_oid_fromstr(&oid, commitId.c_str()) < 0 ||
      git_commit_lookup(&commit.ptr, repo_, &oid) < 0 || git_commit_tree(&tree, commit.ptr) < 0) {
    throw ToolError(commitId + ": " + GitError("its tree cannot be read"));
  }
  // The Tree takes over the handle and frees it when the last pointer to it goes.
  return std::shared_ptr<const Tree>(new Tree(tree));
}

std::optional<std::vector<TreeEntry>> Repository::ListTree(const Tree& tree,
                                                           const std::string& folder) const {
  // Holds a subfolder's tree until the listing is done; for the root it stays empty, because
  // `listed` then borrows the caller's tree.
  OwnedTree sub;
  const git_tree* listed = tree.get();
  if (!folder.empty()) {
    OwnedEntry entry;
    // A path that is not found or is no folder gives nullopt; a folder that is there but cannot be
    // loaded throws.
    if (git_tree_entry_bypath(&entry.ptr, tree.get(), folder.c_str()) < 0 ||
        git_tree_entry_type(entry.ptr) != GIT_OBJECT_TREE) {
      return std::nullopt;
    }
    if (git_tree_lookup(&sub.ptr, repo_, git_tree_entry_id(entry.ptr)) < 0) {
      throw ToolError(folder + ": " + GitError("cannot be read"));
    }
    listed = sub.ptr;
  }
  std::vector<TreeEntry> entries;
  const std::size_t count = git_tree_entrycount(listed);
  entries.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    // This entry belongs to the tree and must not be freed, unlike the one git_tree_entry_bypath
    // hands out.
    const git_tree_entry* entry = git_tree_entry_byindex(listed, i);
    entries.push_back({git_tree_entry_name(entry), KindOf(git_tree_entry_filemode(entry))});
  }
  return entries;
}

std::optional<std::string> Repository::ReadFile(const Tree& tree, const std::string& path) const {
  OwnedEntry entry;
  if (git_tree_entry_bypath(&entry.ptr, tree.get(), path.c_str()) < 0 ||
      KindOf(git_tree_entry_filemode(entry.ptr)) != TreeEntry::Kind::kFile) {
    return std::nullopt;
  }
  OwnedBlob blob;
  if (git_blob_lookup(&blob.ptr, repo_, git_tree_entry_id(entry.ptr)) < 0) {
    throw ToolError(path + ": " + GitError("cannot be read"));
  }
  const auto* bytes = static_cast<const char*>(git_blob_rawcontent(blob.ptr));
  // The explicit size keeps zero bytes in the content, and the copy is made before `blob` frees
  // its buffer.
  return std::string(bytes, static_cast<std::size_t>(git_blob_rawsize(blob.ptr)));
}

}  // namespace gazette::tools
