// Finding a query in the whole database: every section, as the text page shows it, whose text
// matches the find rule, with the country, topic and sub-heading under which the menus offer it.
// Reads the database's data files with a line reader of its own: one walk over each country's
// record (record_walk.h), in time linear in the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/database.h"
#include "datafile/format.h"
#include "datafile/record_walk.h"
#include "datafile/text_match.h"

namespace gazette::datafile {

// Which data files a search may read: a file that is not at hand is searched as absent.
struct SearchedFiles {
  bool first = true;   // worlda-k.txt
  bool second = true;  // worldl-z.txt
  bool Has(format::Half half) const { return half == format::Half::Second ? second : first; }
};

// One section that matches: the index entry of its country, its topic and sub-heading as the
// menus list them (and their first places in the menus), and where the first match lies on the
// section's page.
struct Hit {
  std::int16_t entry = 0;
  std::int16_t topicEntry = 0;
  std::int16_t subHeadEntry = 0;
  std::string topic;
  std::string subHead;
  std::vector<MatchSpan> match;  // in the lines of the page
  std::string line;              // the page's line where the match begins
};

// "Country / Topic / Sub-heading": where a hit lies, as the hits menu and gazette-print name it.
std::string HitPath(std::string_view country, const Hit& hit);

struct FindResult {
  std::vector<Hit> hits;  // in index order, then in the order of the menus
  bool cut = false;       // more sections matched than the limit let through
  bool stopped = false;   // `keepGoing` stopped the search: the hits are those found till then
};

// The sections of the countries of the database's index whose page matches `foldedQuery`
// (FoldQuery), at most `limit` of them: the first ones in index order. An empty query finds
// nothing. `keepGoing` is asked now and then while the search reads, and may stop it.
FindResult FindInDatabase(const Database& database, std::string_view foldedQuery,
                          SearchedFiles files, std::size_t limit, const KeepGoing& keepGoing = {});

}  // namespace gazette::datafile
