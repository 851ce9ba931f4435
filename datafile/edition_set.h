// The editions of a shelf read side by side: each edition's database opened when first asked for
// and kept, and one section followed from edition to edition, the country by its profile code
// (so that a renamed country still matches), the topic and sub-heading by their names.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/database.h"
#include "datafile/edition_shelf.h"
#include "datafile/menu_tables.h"

namespace gazette::datafile {

// A section as it is followed into other editions.
struct SectionKey {
  std::string code;     // the profile code of its country; empty when unknown
  std::string country;  // the country's name in the edition it was chosen in
  std::string topic;
  std::string subHead;
};

class EditionSet {
 public:
  EditionSet() = default;  // no shelf: no editions
  explicit EditionSet(std::vector<ShelfEdition> editions);

  std::size_t Count() const { return editions_.size(); }
  const std::string& Date(std::size_t edition) const { return editions_[edition].date; }
  // The edition whose folder is `folder`; Count() when none is.
  std::size_t Find(const std::filesystem::path& folder) const;

  // Edition `edition`'s database; nullptr when it cannot be opened.
  const Database* Open(std::size_t edition);

  // The key of index entry `entry`'s section in edition `edition`.
  SectionKey KeyOf(std::size_t edition, int entry, std::string_view topic,
                   std::string_view subHead);
  // The index entry of the key's country in edition `edition`: the entry with its code, else
  // (where either edition has no codes) the one with its name; -1 when there is none.
  int EntryOf(std::size_t edition, const SectionKey& key);
  // The key's section in edition `edition` into `out`, its names as that edition writes them;
  // false, with `out` untouched, when the edition lacks it or its data file is not at hand.
  // Never asks for a disk and never ends the program: a file that cannot be read lacks it.
  bool ReadSection(std::size_t edition, const SectionKey& key, PageTable& out);

 private:
  struct Opened {
    bool tried = false;
    std::optional<Database> database;
    std::vector<std::string> codes;  // per index entry; empty when the edition has none
  };
  Opened& Edition(std::size_t edition);

  std::vector<ShelfEdition> editions_;
  std::vector<Opened> opened_;
};

// The page shown for a section an edition lacks: its sub-heading line, then
// "not in the DATE edition".
void MissingSectionPage(std::string_view subHeadLine, std::string_view date, PageTable& out);

}  // namespace gazette::datafile
