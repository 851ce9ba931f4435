// Places in a database that the terminal benchmarks visit, found with the browser's own index
// loader and scans: the list's entries, a long page of full width, a long narrower page, and a
// country of the second data file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gazette::bench {

// The keys that lead from the first entry of the country list to a page: Down this many times
// in the list, Enter, in the topic menu, Enter, in the sub-topic menu, Enter.
struct PagePath {
  bool found = false;
  int country = 0;
  int topic = 0;
  int subHead = 0;
  int lines = 0;                  // PageLast + 1
  int width = 0;                  // PageWidth
  std::vector<std::string> text;  // the page's lines as the terminal shows them (UTF-8)
};

struct DatabaseTour {
  std::vector<std::string> names;  // the list's entries, as the terminal shows them (UTF-8)
  int firstLz = -1;                // the first country of worldl-z.txt
  PagePath widePage;               // a long page whose window spans the full width
  PagePath narrowPage;             // a long page narrower than the screen
  PagePath longestPage;
};

// Reads the database in `folder`; leaves the working folder as it found it.
DatabaseTour TourDatabase(const std::string& folder);

}  // namespace gazette::bench
