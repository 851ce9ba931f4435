// The shelf read from its folder listing; nothing in it is opened but to see the index is there.
#include "datafile/edition_shelf.h"

#include <algorithm>
#include <system_error>

#include "datafile/format.h"

namespace gazette::datafile {

namespace fs = std::filesystem;

bool IsEditionName(std::string_view name) {
  // The length is tested first, so the fixed positions read below all exist.
  if (name.size() != 10 || name[4] != '-' || name[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (name[i] < '0' || name[i] > '9') return false;
  }
  const int month = (name[5] - '0') * 10 + (name[6] - '0');
  const int day = (name[8] - '0') * 10 + (name[9] - '0');
  // The day is not checked against the month: "1992-02-31" passes, while "1992-13-01" gives month
  // 13 and is refused.
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::vector<ShelfEdition> EditionsOnShelf(const fs::path& dir) {
  std::vector<ShelfEdition> editions;
  std::error_code error;
  // The checks in the body share `error`, but increment sets it afresh before the loop tests it,
  // so one unreadable entry is skipped without ending the listing.
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!IsEditionName(name) || !it->is_directory(error)) continue;
    if (fs::is_regular_file(it->path() / format::kIndexFileName, error)) {
      editions.push_back({name, it->path()});
    }
  }
  // With fixed width and leading zeros, text order is date order.
  std::sort(editions.begin(), editions.end(),
            [](const ShelfEdition& a, const ShelfEdition& b) { return a.date < b.date; });
  return editions;
}

std::optional<ShelfPlace> PlaceOnShelf(const fs::path& folder) {
  std::error_code error;
  // Resolves links and dots, so that the last part is the folder's real name and its parent the
  // real shelf.
  const fs::path real = fs::weakly_canonical(fs::absolute(folder, error), error);
  if (error || !IsEditionName(real.filename().string())) return std::nullopt;
  ShelfPlace place{EditionsOnShelf(real.parent_path()), 0};
  for (std::size_t i = 0; i < place.editions.size(); ++i) {
    if (place.editions[i].date == real.filename().string()) {
      place.current = i;
      return place;
    }
  }
  // Reached when the folder has a date for a name but holds no index file, and so is not among the
  // editions.
  return std::nullopt;
}

}  // namespace gazette::datafile
