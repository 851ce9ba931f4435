// The shelf on disk: a folder of editions, each SHELF/YYYY-MM-DD/ a database with an EDITION
// file saying which commit it was made from. An edition appears whole or not at all.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gazette::tools {

// The file in each edition's folder.
constexpr const char* kEditionFileName = "EDITION";

struct EditionRecord {
  std::string date;                 // YYYY-MM-DD, the commit's date and the folder's name
  std::string commit;               // 40 hex digits
  std::string every;                // the period it was picked for: "year", ...
  std::vector<std::string> passed;  // newer commits of its period that did not import
  bool operator==(const EditionRecord&) const = default;
};

// "commit ID\ndate DATE\nevery EVERY\n" and a "passed ID" line for each passed commit.
std::string FormatEdition(const EditionRecord& record);
// nullopt for a text that is not such a file (a date that is no date, a line it does not know,
// a commit or a date missing).
std::optional<EditionRecord> ParseEdition(std::string_view text);

class ShelfFolder {
 public:
  // Makes the folder when missing. Throws ToolError when `dir` is a file, or cannot be made.
  explicit ShelfFolder(std::filesystem::path dir);

  const std::filesystem::path& Dir() const { return dir_; }
  // Every edition on the shelf whose folder holds a readable EDITION file, by date.
  std::vector<EditionRecord> Editions() const;
  // Removes what a run that was stopped left half-made.
  void RemoveLeftovers() const;
  // Makes the edition `record` describes: `write` fills a new folder (throwing ToolError when
  // it cannot), the EDITION file is added, and the folder takes the place of SHELF/DATE, whose
  // old edition (if any) goes. On a throw nothing of the new edition is left.
  void AddEdition(const EditionRecord& record,
                  const std::function<void(const std::filesystem::path&)>& write) const;
  // Removes an edition's folder; false when it could not be.
  bool RemoveEdition(const std::string& date) const;

 private:
  std::filesystem::path dir_;
};

}  // namespace gazette::tools
