// Left and Right on a text page: the same section in the next older or newer edition of the
// shelf the database sits on, and which of its lines differ from the page shown before.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/edition_set.h"
#include "datafile/menu_tables.h"

namespace gazette::browser {

class EditionSteps {
 public:
  // The page `opened` of index entry `entry`'s section, in edition `edition` of `editions`.
  EditionSteps(datafile::EditionSet& editions, std::size_t edition, int entry,
               std::string_view topic, std::string_view subHead, const datafile::PageTable& opened);

  // Shows the next older (-1) or newer (+1) edition's page; false, changing nothing, at an end
  // of the shelf.
  bool Step(int direction);

  bool Stepped() const { return stepped_; }
  bool InOpenedEdition() const { return shown_ == opened_; }
  const std::string& Date() const { return editions_.Date(shown_); }
  const datafile::PageTable& Page() const { return InOpenedEdition() ? openedPage_ : page_; }
  // One flag per line of Page(): true where it differs from the page shown before the step.
  const std::vector<bool>& Changed() const { return changed_; }

 private:
  datafile::EditionSet& editions_;
  std::size_t opened_, shown_;
  datafile::SectionKey key_;
  const datafile::PageTable& openedPage_;
  datafile::PageTable page_;  // the page of another edition
  std::vector<bool> changed_;
  bool stepped_ = false;
};

}  // namespace gazette::browser
