// Walking the unpacked package: region folders, profile files, the summary of names.
#include "tools/import/package.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "tools/common/tool_error.h"
#include "tools/import/country_names.h"

namespace gazette::tools {

std::vector<ProfileFile> ListProfiles(const std::filesystem::path& packageDir) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_directory(packageDir, error)) {
    throw ToolError(packageDir.string() + ": not a folder");
  }
  std::vector<ProfileFile> files;
  for (const auto& region : fs::directory_iterator(packageDir, error)) {
    // meta/ describes the categories; it is no country
    if (!region.is_directory() || region.path().filename() == "meta") continue;
    for (const auto& entry : fs::directory_iterator(region.path(), error)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      files.push_back({entry.path().stem().string(), entry.path()});
    }
  }
  if (error) throw ToolError(packageDir.string() + ": " + error.message());
  std::sort(files.begin(), files.end(),
            [](const ProfileFile& a, const ProfileFile& b) { return a.path < b.path; });
  return files;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError(path.string() + ": cannot be read");
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw ToolError(path.string() + ": cannot be read");
  return bytes;
}

std::vector<Profile> LoadPackage(const std::filesystem::path& packageDir,
                                 const ProgressFn& progress) {
  const auto summary = ReadSummaryNames(ReadWholeFile(packageDir / "SUMMARY.md"));
  const std::vector<ProfileFile> files = ListProfiles(packageDir);
  if (files.empty()) throw ToolError(packageDir.string() + ": no profiles in its region folders");
  std::vector<Profile> profiles;
  profiles.reserve(files.size());
  for (const ProfileFile& file : files) {
    Profile profile;
    profile.code = file.code;
    try {
      profile.name = CountryNameFor(file.code, summary);
      profile.topics = TopicsFromJson(ReadWholeFile(file.path));
    } catch (const ToolError& error) {
      throw ToolError(file.path.string() + ": " + error.what());
    }
    profiles.push_back(std::move(profile));
    if (progress) progress(profiles.size(), files.size(), profiles.back().name);
  }
  // ascending byte order, so that the country list's letter jump finds each letter's first
  std::sort(profiles.begin(), profiles.end(),
            [](const Profile& a, const Profile& b) { return a.name < b.name; });
  for (std::size_t i = 1; i < profiles.size(); ++i) {
    if (profiles[i].name == profiles[i - 1].name) {
      throw ToolError("profiles '" + profiles[i - 1].code + "' and '" + profiles[i].code +
                      "' are both named " + profiles[i].name);
    }
  }
  return profiles;
}

}  // namespace gazette::tools
