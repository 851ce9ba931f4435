// A package's profile files and its summary, read from a source (the unpacked folder on disk,
// or a tree held elsewhere) into profiles sorted as the index lists them.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/import/profile.h"

namespace gazette::tools {

struct ProfileFile {
  std::string code;            // "gm" for europe/gm.json
  std::filesystem::path path;  // as the source names it in messages and reads it back
};

// Where a package's files come from: what LoadPackage needs and nothing more.
class PackageSource {
 public:
  virtual ~PackageSource() = default;
  // <region>/<code>.json for every region folder but meta/, in path order.
  virtual std::vector<ProfileFile> ListProfiles() const = 0;
  // The whole of a file ListProfiles named; throws ToolError naming it when it cannot be read.
  virtual std::string ReadProfile(const ProfileFile& file) const = 0;
  // SUMMARY.md at the package's top; throws ToolError when it cannot be read.
  virtual std::string ReadSummary() const = 0;
  // The package as messages name it: its folder.
  virtual std::string Name() const = 0;
};

// The unpacked package in a folder on disk.
class FolderSource : public PackageSource {
 public:
  explicit FolderSource(std::filesystem::path dir) : dir_(std::move(dir)) {}
  std::vector<ProfileFile> ListProfiles() const override;
  std::string ReadProfile(const ProfileFile& file) const override;
  std::string ReadSummary() const override;
  std::string Name() const override { return dir_.string(); }

 private:
  std::filesystem::path dir_;
};

// PACKAGE_DIR/<region>/<code>.json for every region folder but meta/, in path order. Throws
// ToolError for a region or profile that leads out of the package folder, or a profile that is
// no regular file (a FIFO would never end, a device is no text).
std::vector<ProfileFile> ListProfiles(const std::filesystem::path& packageDir);

// The whole of a regular file (datafile::ReadFileBytes); throws ToolError naming it when it
// cannot be read or is no regular file.
std::string ReadWholeFile(const std::filesystem::path& path);

// Called after each profile is read: how many are done, of how many, and the last one's name.
using ProgressFn =
    std::function<void(std::size_t done, std::size_t total, const std::string& name)>;

struct Package {
  std::vector<Profile> profiles;  // sorted by name in ascending byte order
  std::vector<Rewrite> rewrites;  // every profile's, "where" beginning with its country
};

// Every profile of the package with its name (SUMMARY.md) and topics fitted to the format,
// sorted by name in ascending byte order. A code present twice with the same bytes is read
// once (a rewrite says so); a profile with no text is left out. Throws ToolError naming the
// file for anything it cannot use, naming both files for one code with two different texts,
// and for two profiles that come out under one name.
Package LoadPackage(const PackageSource& source, const ProgressFn& progress = nullptr);
inline Package LoadPackage(const std::filesystem::path& packageDir,
                           const ProgressFn& progress = nullptr) {
  return LoadPackage(FolderSource(packageDir), progress);
}

}  // namespace gazette::tools
