// A package read from a commit's tree in the repository, file by file, in memory: the import's
// source for an edition of the history.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/import/package.h"
#include "tools/shelf/git_repository.h"

namespace gazette::tools {

// The package layout at a tree's top: SUMMARY.md, and a region folder (any but meta/) with at
// least one <code>.json file. The history's early drafts, laid out otherwise, have none.
bool HasPackageLayout(const Repository& repo, const Tree& tree);

class TreePackage : public PackageSource {
 public:
  // `name` is how messages name the package (the commit and its date).
  TreePackage(const Repository& repo, std::shared_ptr<const Tree> tree, std::string name)
      : repo_(repo), tree_(std::move(tree)), name_(std::move(name)) {}
  std::vector<ProfileFile> ListProfiles() const override;
  std::string ReadProfile(const ProfileFile& file) const override;
  std::string ReadSummary() const override;
  std::string Name() const override { return name_; }

 private:
  const Repository& repo_;
  std::shared_ptr<const Tree> tree_;
  std::string name_;
};

}  // namespace gazette::tools
