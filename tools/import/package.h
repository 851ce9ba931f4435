// The unpacked package on disk: its profile files and its summary, read into profiles sorted
// as the index lists them.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/import/profile.h"

namespace gazette::tools {

struct ProfileFile {
  std::string code;  // "gm" for europe/gm.json
  std::filesystem::path path;
};

// PACKAGE_DIR/<region>/<code>.json for every region folder but meta/, in path order.
std::vector<ProfileFile> ListProfiles(const std::filesystem::path& packageDir);

// The whole of a file; throws ToolError naming it when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

// Called after each profile is read: how many are done, of how many, and the last one's name.
using ProgressFn =
    std::function<void(std::size_t done, std::size_t total, const std::string& name)>;

// Every profile of the package with its name (SUMMARY.md) and topics, sorted by name in
// ascending byte order. Throws ToolError naming the file for anything it cannot use, and for
// two profiles that come out under one name.
std::vector<Profile> LoadPackage(const std::filesystem::path& packageDir,
                                 const ProgressFn& progress = nullptr);

}  // namespace gazette::tools
