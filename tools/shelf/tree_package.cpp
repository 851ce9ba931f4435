// The region folders of a tree and their profiles, as the folder source finds them on disk.
#include "tools/shelf/tree_package.h"

#include <algorithm>
#include <string_view>

#include "tools/common/tool_error.h"

namespace gazette::tools {
namespace {

// Finds and reads a package inside a repository tree, using paths relative to the top of that
// tree. HasPackageLayout tells whether a tree has the expected shape, and TreePackage lists the
// profiles and reads them and the summary on demand. Both rely on the same two name tests below,
// so they agree on what counts as a region folder and a profile name.
constexpr std::string_view kSummary = "SUMMARY.md";
constexpr std::string_view kProfileExtension = ".json";

bool IsRegion(const TreeEntry& entry) {
  return entry.kind == TreeEntry::Kind::kFolder && entry.name != "meta";
}

bool IsProfileName(std::string_view name) {
  // The strict comparison refuses a bare ".json", which would leave an empty name once
  // ListProfiles cuts the extension off.
  return name.size() > kProfileExtension.size() && name.ends_with(kProfileExtension);
}

}  // namespace

bool HasPackageLayout(const Repository& repo, const Tree& tree) {
  const auto top = repo.ListTree(tree);
  if (!top) return false;
  const bool summary = std::any_of(top->begin(), top->end(), [](const TreeEntry& entry) {
    return entry.kind == TreeEntry::Kind::kFile && entry.name == kSummary;
  });
  if (!summary) return false;
  for (const TreeEntry& region : *top) {
    if (!IsRegion(region)) continue;
    const auto files = repo.ListTree(tree, region.name);
    if (files && std::any_of(files->begin(), files->end(),
                             [](const TreeEntry& file) { return IsProfileName(file.name); })) {
      return true;
    }
  }
  return false;
}

std::vector<ProfileFile> TreePackage::ListProfiles() const {
  std::vector<ProfileFile> files;
  const auto top = repo_.ListTree(*tree_);
  // A tree that cannot be listed yields an empty list here, whereas the read methods throw.
  if (!top) return files;
  for (const TreeEntry& region : *top) {
    if (!IsRegion(region)) continue;
    const auto entries = repo_.ListTree(*tree_, region.name);
    if (!entries) continue;
    for (const TreeEntry& entry : *entries) {
      if (!IsProfileName(entry.name)) continue;
      const std::string path = region.name + "/" + entry.name;
      // a link or a submodule is no profile text, as a link or a device is none on disk
      if (entry.kind != TreeEntry::Kind::kFile) throw ToolError(path + ": not a regular file");
      // An entry ab.json in folder north is stored as "ab" with the path north/ab.json, which
      // ReadProfile later hands back to the repository.
      files.push_back({entry.name.substr(0, entry.name.size() - kProfileExtension.size()), path});
    }
  }
  // Sorting by path makes the result independent of the order in which the repository lists
  // entries.
  std::sort(files.begin(), files.end(),
            [](const ProfileFile& a, const ProfileFile& b) { return a.path < b.path; });
  return files;
}

std::string TreePackage::ReadProfile(const ProfileFile& file) const {
  auto bytes = repo_.ReadFile(*tree_, file.path.string());
  if (!bytes) throw ToolError(file.path.string() + ": cannot be read");
  // The move is needed because *bytes is not a plain local name, so returning it alone would copy
  // the text.
  return std::move(*bytes);
}

std::string TreePackage::ReadSummary() const {
  auto bytes = repo_.ReadFile(*tree_, std::string(kSummary));
  if (!bytes) throw ToolError(std::string(kSummary) + ": cannot be read");
  return std::move(*bytes);
}

}  // namespace gazette::tools
