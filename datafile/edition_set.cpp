// Editions opened lazily, codes read beside each, a section looked up by the section lookup.
#include "datafile/edition_set.h"

#include <algorithm>
#include <system_error>

#include "datafile/levels.h"
#include "datafile/line_kinds.h"
#include "datafile/profile_codes.h"
#include "datafile/section_lookup.h"

namespace gazette::datafile {

namespace fs = std::filesystem;

// The size is taken from editions_ because the parameter has been moved from by then. This relies
// on editions_ being declared before opened_, as members are initialised in that order.
EditionSet::EditionSet(std::vector<ShelfEdition> editions)
    : editions_(std::move(editions)), opened_(editions_.size()) {}

std::size_t EditionSet::Find(const fs::path& folder) const {
  std::error_code error;
  for (std::size_t i = 0; i < editions_.size(); ++i) {
    // Compares the folders themselves, not their spelling, so a relative path or a symbolic link
    // matches too. A folder that cannot be examined sets `error` and counts as no match.
    if (fs::equivalent(editions_[i].folder, folder, error)) return i;
  }
  return editions_.size();
}

EditionSet::Opened& EditionSet::Edition(std::size_t edition) {
  Opened& opened = opened_.at(edition);
  if (opened.tried) return opened;
  // Set before the attempt, so an edition that failed is not opened again on each call.
  opened.tried = true;
  try {
    opened.database = Database::Open(editions_[edition].folder);
    opened.codes = ReadProfileCodes(editions_[edition].folder, opened.database->Index());
  } catch (const ReadError&) {
    // Also reached when the database opened but reading the codes threw; the database is then
    // dropped as well.
    opened.database.reset();  // an edition that cannot be read holds no section
  }
  return opened;
}

const Database* EditionSet::Open(std::size_t edition) {
  Opened& opened = Edition(edition);
  return opened.database ? &*opened.database : nullptr;
}

SectionKey EditionSet::KeyOf(std::size_t edition, int entry, std::string_view topic,
                             std::string_view subHead) {
  SectionKey key{"", "", std::string(topic), std::string(subHead)};
  const Opened& opened = Edition(edition);
  // The topic and sub-heading are kept even here; only the country and code stay empty.
  if (!opened.database || entry < 0 || entry > opened.database->Index().CountryLast) return key;
  key.country = opened.database->Index().CountryName[static_cast<std::size_t>(entry)];
  if (static_cast<std::size_t>(entry) < opened.codes.size()) {
    key.code = opened.codes[static_cast<std::size_t>(entry)];
  }
  return key;
}

int EditionSet::EntryOf(std::size_t edition, const SectionKey& key) {
  const Opened& opened = Edition(edition);
  if (!opened.database) return -1;
  const CountryIndex& index = opened.database->Index();
  if (!key.code.empty() && !opened.codes.empty()) {
    const auto at = std::find(opened.codes.begin(), opened.codes.end(), key.code);
    // A position in `codes` is also the index entry. When both sides have codes, a code not found
    // means -1 at once, without trying the name, which might belong to another country.
    return at == opened.codes.end() ? -1 : static_cast<int>(at - opened.codes.begin());
  }
  for (int entry = 0; entry <= index.CountryLast; ++entry) {
    if (index.CountryName[static_cast<std::size_t>(entry)] == key.country) return entry;
  }
  return -1;
}

bool EditionSet::ReadSection(std::size_t edition, const SectionKey& key, PageTable& out) {
  const int entry = EntryOf(edition, key);
  if (entry < 0) return false;
  // EntryOf gives 0 or more only when the database is open, so the optional holds a value here.
  const Database& database = *Edition(edition).database;
  try {
    if (!database.AtHand(database.RecordOf(entry).half)) return false;
    const auto place = FindSection(database, entry, key.topic, key.subHead);
    if (!place) return false;
    // Read into a local page and moved out only on success, so a failure halfway leaves `out` as
    // it was.
    PageTable page;
    if (!ReadPage(database, entry, place->topic, place->subHead, page)) return false;
    out = std::move(page);
    return true;
  } catch (const ReadError&) {
    return false;
  }
}

void MissingSectionPage(std::string_view subHeadLine, std::string_view date, PageTable& out) {
  out.PageLine[0] = std::string(subHeadLine);
  out.PageLine[1] = "not in the " + std::string(date) + " edition";
  out.PageLast = 1;
  // The longer line sets the width, up to the cap: "Climate:" has 8 characters and "not in the
  // 1992-01-01 edition" has 29, so 29 is taken before the cap.
  out.PageWidth = static_cast<std::int16_t>(std::min<std::size_t>(
      std::max(out.PageLine[0].size(), out.PageLine[1].size()), format::kMaxPageWidth));
  out.PageLine[0] = out.PageLine[0].substr(0, format::kMaxPageWidth);
}

}  // namespace gazette::datafile
