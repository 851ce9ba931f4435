// Walking the unpacked package: region folders, profile files, the summary of names.
#include "tools/import/package.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <system_error>

#include "datafile/file_bytes.h"
#include "tools/common/tool_error.h"
#include "tools/import/country_names.h"
#include "tools/import/record_fit.h"

namespace gazette::tools {
namespace {

namespace fs = std::filesystem;

// `path` with every link followed lies inside `root` (itself resolved).
bool Inside(const fs::path& path, const fs::path& root) {
  std::error_code error;
  const fs::path real = fs::canonical(path, error);
  // canonical also fails for a path that does not exist, such as a link to nothing, so that counts
  // as outside.
  if (error) return false;
  // The paths are compared component by component, not as text: with the root /a/pkg,
  // /a/pkg/europe is inside, while /a/pkg2 differs at its second name and is not. Running through
  // the whole root without a difference means inside; the root itself passes too.
  const auto [end, at] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  return end == root.end();
}

}  // namespace

std::vector<ProfileFile> ListProfiles(const fs::path& packageDir) {
  std::error_code error;
  if (!fs::is_directory(packageDir, error)) {
    throw ToolError(packageDir.string() + ": not a folder");
  }
  // Inside needs a root with its links already followed, or a package folder reached through a
  // link would seem to hold nothing of its own.
  const fs::path root = fs::canonical(packageDir, error);
  if (error) throw ToolError(packageDir.string() + ": " + error.message());
  std::vector<ProfileFile> files;
  for (const auto& region : fs::directory_iterator(packageDir, error)) {
    // meta/ describes the categories; it is no country
    if (!region.is_directory() || region.path().filename() == "meta") continue;
    // is_directory follows links, so a linked region folder gets this far and is judged by where
    // it really lies.
    if (!Inside(region.path(), root)) {
      throw ToolError(region.path().string() + ": leads out of the package folder");
    }
    for (const auto& entry : fs::directory_iterator(region.path(), error)) {
      if (entry.path().extension() != ".json") continue;
      if (!Inside(entry.path(), root)) {
        throw ToolError(entry.path().string() + ": leads out of the package folder");
      }
      if (!entry.is_regular_file()) throw ToolError(entry.path().string() + ": not a regular file");
      files.push_back({entry.path().stem().string(), entry.path()});
    }
  }
  if (error) throw ToolError(packageDir.string() + ": " + error.message());
  // Directory iteration has no set order. Sorting by path makes it the same on each run which of
  // two files with one code counts as the earlier one.
  std::sort(files.begin(), files.end(),
            [](const ProfileFile& a, const ProfileFile& b) { return a.path < b.path; });
  return files;
}

std::string ReadWholeFile(const fs::path& path) {
  // The limit passed is the largest size_t, so no size is refused here. On failure the step
  // reached decides the message, and only a failed open adds the system's reason.
  datafile::FileBytesFailure failure;
  std::optional<std::string> bytes =
      datafile::ReadFileBytes(path, std::numeric_limits<std::size_t>::max(), &failure);
  if (bytes) return std::move(*bytes);
  switch (failure.step) {
    case datafile::FileBytesFailure::Step::kOpen:
      throw ToolError(path.string() + ": cannot be read: " + std::strerror(failure.error));
    case datafile::FileBytesFailure::Step::kNotRegular:
      throw ToolError(path.string() + ": not a regular file");
    case datafile::FileBytesFailure::Step::kRead: break;
  }
  throw ToolError(path.string() + ": cannot be read");
}

// The qualifier is needed: inside the class the plain name finds this member, which takes no
// argument, and not the free function.
std::vector<ProfileFile> FolderSource::ListProfiles() const { return tools::ListProfiles(dir_); }

std::string FolderSource::ReadProfile(const ProfileFile& file) const {
  return ReadWholeFile(file.path);
}

std::string FolderSource::ReadSummary() const {
  const fs::path summaryPath = dir_ / "SUMMARY.md";
  std::error_code error;
  // symlink_status looks at the link itself, so a SUMMARY.md that links to nothing still counts as
  // present and is refused by Inside. One that is missing altogether skips this check and fails in
  // ReadWholeFile, with the message for a file that cannot be opened.
  if (fs::exists(fs::symlink_status(summaryPath, error)) &&
      !Inside(summaryPath, fs::canonical(dir_, error))) {
    throw ToolError(summaryPath.string() + ": leads out of the package folder");
  }
  return ReadWholeFile(summaryPath);
}

Package LoadPackage(const PackageSource& source, const ProgressFn& progress) {
  const std::vector<ProfileFile> files = source.ListProfiles();
  // The summary is read before the empty list is reported, so a package lacking both fails on its
  // summary.
  const auto summary = ReadSummaryNames(source.ReadSummary());
  if (files.empty()) throw ToolError(source.Name() + ": no profiles in its region folders");
  Package package;
  // the first file of each code, and a hash of its bytes; another file of the code is compared
  // with it byte for byte only when the hashes agree
  std::map<std::string, std::pair<const ProfileFile*, std::size_t>> byCode;
  std::size_t done = 0;
  for (const ProfileFile& file : files) {
    ++done;
    std::string bytes = source.ReadProfile(file);
    const std::size_t hash = std::hash<std::string>{}(bytes);
    // try_emplace leaves an existing entry alone, so a third file of a code is also compared with
    // the first. The stored pointers stay valid because the list of files does not change during
    // the loop.
    const auto [first, isNew] = byCode.try_emplace(file.code, &file, hash);
    if (!isNew) {
      const ProfileFile& earlier = *first->second.first;
      // Only the hash of the earlier file was kept, not its bytes, so it is read again from the
      // source when the hashes agree. Equal hashes alone do not prove equal text.
      if (first->second.second != hash || source.ReadProfile(earlier) != bytes) {
        throw ToolError(earlier.path.string() + " and " + file.path.string() +
                        ": two different profiles for the code '" + file.code + "'");
      }
      package.rewrites.push_back({RewriteKind::kDuplicateProfile, file.path.string(),
                                  "the same as " + earlier.path.string() + "; read once"});
      // A duplicate is counted in `done` but not reported to `progress`: with three files of which
      // the second is a duplicate, the calls say 1 of 3, then 3 of 3.
      continue;
    }
    Profile profile;
    profile.code = file.code;
    CountryName name;
    // Errors from the naming, parsing and fitting steps are caught together so that the file's
    // path can be put in front of them.
    try {
      const std::string given = SummaryName(file.code, summary);
      profile.topics = TopicsFromJson(bytes, &profile.rewrites);
      std::string().swap(bytes);  // read: its room is the fitting's
      // The topics must be parsed first, since the name is settled from the summary's name and the
      // forms found in them.
      name = CountryNameFor(given, NameFormsOf(profile.topics));
      profile.name = name.name;
      FitProfile(profile);
    } catch (const ToolError& error) {
      throw ToolError(file.path.string() + ": " + error.what());
    }
    const std::string country = profile.name + " (" + profile.code + ")";
    if (!name.change.empty()) {
      package.rewrites.push_back({RewriteKind::kCountryNamed, country, std::move(name.change)});
    }
    // The rewrites move to the package before the profile is kept or left out, so those of a
    // profile without text are still listed. Each place gets its country in front, as in "Name
    // (code) / place".
    for (Rewrite& rewrite : profile.rewrites) {
      rewrite.where = country + " / " + rewrite.where;
      package.rewrites.push_back(std::move(rewrite));
    }
    profile.rewrites.clear();
    if (profile.topics.empty()) {
      package.rewrites.push_back(
          {RewriteKind::kEmptyProfile, file.path.string(), "no text in any category"});
    } else {
      package.profiles.push_back(std::move(profile));
    }
    if (progress) progress(done, files.size(), country);
  }
  std::vector<Profile>& profiles = package.profiles;
  // This differs from the earlier check for no files: here files were found and read, but each was
  // left out as empty.
  if (profiles.empty()) throw ToolError(source.Name() + ": no profile holds any text");
  // ascending byte order, so that the country list's letter jump finds each letter's first
  std::sort(profiles.begin(), profiles.end(),
            [](const Profile& a, const Profile& b) { return a.name < b.name; });
  // After the sort equal names stand side by side, so comparing each profile with the one before
  // it finds any pair. Starting at 1 keeps i - 1 in range.
  for (std::size_t i = 1; i < profiles.size(); ++i) {
    if (profiles[i].name == profiles[i - 1].name) {
      throw ToolError("profiles '" + profiles[i - 1].code + "' and '" + profiles[i].code +
                      "' are both named " + profiles[i].name);
    }
  }
  return package;
}

}  // namespace gazette::tools
