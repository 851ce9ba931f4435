// A shelf of editions: a folder whose YYYY-MM-DD folders each hold a database made from the
// edition of that date. Which editions a shelf holds, and where a folder sits on one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gazette::datafile {

struct ShelfEdition {
  std::string date;  // YYYY-MM-DD, the folder's name
  std::filesystem::path folder;
};

// A name written YYYY-MM-DD with a month of 1 to 12 and a day of 1 to 31: an edition's folder.
bool IsEditionName(std::string_view name);

// The editions on the shelf `dir`: its folders named by a date that hold an index file, oldest
// first. Empty when `dir` is no such folder.
std::vector<ShelfEdition> EditionsOnShelf(const std::filesystem::path& dir);

struct ShelfPlace {
  std::vector<ShelfEdition> editions;  // oldest first
  std::size_t current = 0;             // the edition `folder` is
};

// Where the database folder `folder` sits: an edition among the others on its shelf (its parent
// folder). nullopt when it is on no shelf.
std::optional<ShelfPlace> PlaceOnShelf(const std::filesystem::path& folder);

}  // namespace gazette::datafile
