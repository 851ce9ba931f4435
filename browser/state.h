// The browser's state: what start-up sets once, and what each level of the menus keeps while the
// levels below it run. The run makes one and hands it to every level it opens.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "cursor/cursor.h"
#include "datafile/database.h"
#include "datafile/edition_set.h"
#include "datafile/menu_tables.h"
#include "winkit/newscrn.h"

namespace gazette::browser {

struct BrowserState {
  // colour scheme, chosen once by the adapter test
  std::int16_t ForeColor = 7;
  std::int16_t BackColor = 1;
  std::int16_t AccentBack = 4;
  // which data files may be read without asking for a disk (-1 true, 0 false)
  std::int16_t Disk1Present = 0;
  std::int16_t Disk2Present = 0;
  // the index and both data files, read by every level through the files start-up opened
  datafile::Database Data;
  // the editions of the shelf the database sits on (none when it sits on no shelf), and which
  // of them it is: the text page's Left and Right step through them
  datafile::EditionSet Editions;
  std::size_t Edition = 0;
  std::int16_t CountryChoice = 0;  // the highlighted country
  std::int16_t ListTop = 0;        // the country on the list's first row

  datafile::TopicTable Topics;
  std::int16_t TopicLeft = 28;
  std::int16_t TopicChoice = 0;

  datafile::SubHeadTable SubHeads;
  std::int16_t SubHeadLeft = 0;
  std::int16_t SubHeadChoice = 0;
  std::int16_t SubHeadFirst = 0;

  datafile::PageTable Page;
  std::int16_t PageFirst = 0;

  // one per nesting depth, handed out by SavedScreen: the title screen; the country list (under
  // the topic menu or the search); the disk prompt, the topic menu or the hits menu; the
  // sub-topic menu; and two more for a comparison opened on the deepest page (the page under
  // it, and the comparison under the page it opens)
  std::array<winkit::ScreenBuffer, 6> ScreenBuffers{};
  std::int16_t SavedScreens = 0;  // how many of them hold a screen to put back

  // the selection driver the list and the menus share: a level that regains control sends its
  // bounds again, since the level it opened sent its own
  cursor::Selector Selection;
};

}  // namespace gazette::browser
