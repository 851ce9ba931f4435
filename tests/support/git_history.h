// A git repository made by a test or a benchmark through libgit2: each commit a whole tree of
// files given in memory, dated as asked, on top of the one before. Throws std::runtime_error
// with libgit2's words when a step fails.
#pragma once

#include <git2.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

namespace gazette::testing_support {

// path inside the tree ("europe/gm.json") -> bytes
using FileTree = std::map<std::string, std::string>;

// Every file under `dir`, by its path relative to it.
inline FileTree ReadTree(const std::filesystem::path& dir) {
  FileTree files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[std::filesystem::relative(entry.path(), dir).generic_string()] = {
        std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return files;
}

class GitHistory {
 public:
  explicit GitHistory(const std::filesystem::path& dir) {
    git_libgit2_init();
    Check(git_repository_init(&repo_, dir.c_str(), 0), "git_repository_init");
  }
  ~GitHistory() {
    git_repository_free(repo_);
    git_libgit2_shutdown();
  }
  GitHistory(const GitHistory&) = delete;
  GitHistory& operator=(const GitHistory&) = delete;

  // Commits `files` as the whole tree, at noon UTC on `date` (YYYY-MM-DD); returns its id.
  std::string Commit(const FileTree& files, const std::string& date) {
    git_index* index = nullptr;
    // the repository's index, emptied and filled in memory only: it is never written back
    Check(git_repository_index(&index, repo_), "git_repository_index");
    Check(git_index_clear(index), "git_index_clear");
    for (const auto& [path, bytes] : files) {
      git_index_entry entry{};
      entry.mode = GIT_FILEMODE_BLOB;
      entry.path = path.c_str();
      Check(git_index_add_from_buffer(index, &entry, bytes.data(), bytes.size()), path);
    }
    git_oid treeId, commitId;
    Check(git_index_write_tree_to(&treeId, index, repo_), "git_index_write_tree_to");
    git_index_free(index);
    git_tree* tree = nullptr;
    Check(git_tree_lookup(&tree, repo_, &treeId), "git_tree_lookup");
    git_signature* who = nullptr;
    Check(git_signature_new(&who, "Editor", "editor@example.org", NoonOf(date), 0),
          "git_signature_new");
    git_commit* parent = nullptr;
    git_oid head;
    const bool first = git_reference_name_to_id(&head, repo_, "HEAD") != 0;
    if (!first) {
      Check(git_commit_lookup(&parent, repo_, &head), "git_commit_lookup");
    }
    const git_commit* parents[] = {parent};
    Check(git_commit_create(&commitId, repo_, "HEAD", who, who, nullptr, date.c_str(), tree,
                            first ? 0 : 1, parents),
          "git_commit_create");
    git_commit_free(parent);
    git_signature_free(who);
    git_tree_free(tree);
    char hex[GIT_OID_HEXSZ + 1];
    git_oid_tostr(hex, sizeof hex, &commitId);
    return hex;
  }

 private:
  static git_time_t NoonOf(const std::string& date) {
    using namespace std::chrono;
    const year_month_day day{year(std::stoi(date.substr(0, 4))),
                             month(static_cast<unsigned>(std::stoi(date.substr(5, 2)))),
                             std::chrono::day(static_cast<unsigned>(std::stoi(date.substr(8, 2))))};
    return duration_cast<seconds>(sys_days(day).time_since_epoch()).count() + 12 * 3600;
  }
  static void Check(int status, const std::string& what) {
    if (status == 0) return;
    const git_error* error = git_error_last();
    throw std::runtime_error(
        what + ": " + (error != nullptr && error->message != nullptr ? error->message : "failed"));
  }
  git_repository* repo_ = nullptr;
};

}  // namespace gazette::testing_support
