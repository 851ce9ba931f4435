// A git repository read through libgit2, straight from its object database: the commits of
// its history and the trees and files of each. Never looks at a work tree or an index.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct git_repository;
struct git_tree;

namespace gazette::tools {

// libgit2 set up for as long as the object lives; one for the program, made before any
// Repository and outliving them all.
class GitLibrary {
 public:
  GitLibrary();
  ~GitLibrary();
  GitLibrary(const GitLibrary&) = delete;
  GitLibrary& operator=(const GitLibrary&) = delete;
};

struct CommitInfo {
  std::string id;         // 40 hex digits
  std::int64_t time = 0;  // committer's time, seconds since 1970 UTC
  int offsetMinutes = 0;  // the committer's time zone, east of UTC
  std::string date;       // YYYY-MM-DD in that time zone
};

// An entry of a tree, as ListTree gives it.
struct TreeEntry {
  enum class Kind { kFile, kFolder, kOther };  // other: a link or a submodule
  std::string name;
  Kind kind = Kind::kOther;
};

// One tree of the repository (a commit's, or a folder within it), shared by whoever reads it.
class Tree {
 public:
  ~Tree();
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;
  git_tree* get() const { return tree_; }

 private:
  friend class Repository;
  explicit Tree(git_tree* tree) : tree_(tree) {}
  git_tree* tree_;
};

class Repository {
 public:
  // Opens the repository at `path`: a clone's top folder, its .git, or a bare repository.
  // Throws ToolError "PATH: not a git repository" (or libgit2's own words for a broken one).
  explicit Repository(const std::filesystem::path& path);
  ~Repository();
  Repository(const Repository&) = delete;
  Repository& operator=(const Repository&) = delete;

  // Every commit reachable from HEAD, newest first by committer's time. Throws ToolError for a
  // repository without commits or one whose history cannot be read.
  std::vector<CommitInfo> History() const;
  // The tree of a commit given by its id.
  std::shared_ptr<const Tree> CommitTree(const std::string& commitId) const;
  // The entries of `tree`, or of its sub-folder `folder` ("" for the tree itself); nullopt when
  // there is no such folder.
  std::optional<std::vector<TreeEntry>> ListTree(const Tree& tree,
                                                 const std::string& folder = "") const;
  // The bytes of the file at `path` ("europe/gm.json") in `tree`; nullopt when no file is
  // there. Throws ToolError when its object cannot be read.
  std::optional<std::string> ReadFile(const Tree& tree, const std::string& path) const;

 private:
  git_repository* repo_ = nullptr;
};

}  // namespace gazette::tools
