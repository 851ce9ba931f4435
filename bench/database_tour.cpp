// Finding the benchmark's places through the database object and the levels of each record, as
// the menus read them.
#include "bench/database_tour.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

#include "datafile/datafile.h"
#include "platform/cp437.h"
#include "platform/files.h"

namespace gazette::bench {
namespace {

// Walks a database entry by entry, down through topics and sub-headings to pages, keeping the
// first long page of each width wanted, the longest page read, the list's names and the first
// entry of the second data file. The same static tables are refilled at every level, so a page's
// text is copied into its PagePath before the next read. The page search is bounded, while the
// walk over the entries runs to its end.
constexpr int kLongPage = 30;  // lines: enough for several one-line scrolls
constexpr int kFullWidth =
    format::kMaxPageWidth;  // a page this wide has its frame on columns 1 and 80
constexpr int kNarrowWidth = 60;
constexpr int kMaxPageScans = 40000;  // the search stops here, found or not

}  // namespace

DatabaseTour TourDatabase(const std::string& folder) {
  DatabaseTour tour;
  // Saved before chdir, since every read below goes through "." and the caller's folder is
  // restored from it. A folder that can't be entered gives an empty tour, with firstLz at -1.
  const auto back = std::filesystem::current_path();
  if (chdir(folder.c_str()) != 0) return tour;
  const datafile::Database db = datafile::Database::Open(".");
  const datafile::CountryIndex& index = db.Index();
  static datafile::TopicTable topics;
  static datafile::SubHeadTable subHeads;
  static datafile::PageTable page;
  int pageScans = 0;
  for (int i = 0; i <= index.CountryLast; ++i) {
    const auto entry = static_cast<std::size_t>(i);
    const std::string& name = index.CountryName[entry];
    tour.names.push_back(
        platform::Cp437ToUtf8(name.substr(0, static_cast<std::size_t>(index.NameWidth))));
    const std::int32_t offset = index.CountryOffset[entry];
    if (format::InSecondDataFile(offset) && tour.firstLz < 0) tour.firstLz = i;
    // Skips only the page scans, so names and firstLz, set above, still cover every entry. Both
    // pages being found is tested between entries, so the current entry is still scanned to its
    // end, and longestPage is the longest of the pages read until then.
    if (pageScans >= kMaxPageScans || (tour.widePage.found && tour.narrowPage.found)) continue;
    datafile::ReadTopics(db, i, topics);
    for (int t = 0; t <= topics.TopicLast && pageScans < kMaxPageScans; ++t) {
      const std::string& topic = topics.TopicName[static_cast<std::size_t>(t)];
      datafile::ReadSubHeads(db, i, topic, subHeads);
      for (int s = 0; s <= subHeads.SubHeadLast && pageScans < kMaxPageScans; ++s) {
        datafile::ReadPage(db, i, topic, subHeads.SubHeadName[static_cast<std::size_t>(s)], page);
        ++pageScans;
        PagePath path{.found = true,
                      .country = i,
                      .topic = t,
                      .subHead = s,
                      .lines = page.PageLast + 1,
                      .width = page.PageWidth,
                      .text = {}};
        // Strictly longer, so the first of several equally long pages is kept.
        const bool longest = path.lines > tour.longestPage.lines;
        const bool wide =
            !tour.widePage.found && path.lines >= kLongPage && path.width == kFullWidth;
        const bool narrow =
            !tour.narrowPage.found && path.lines >= kLongPage && path.width < kFullWidth;
        if (!longest && !wide && !narrow) continue;
        for (int l = 0; l <= page.PageLast; ++l) {
          path.text.push_back(platform::Cp437ToUtf8(page.PageLine[static_cast<std::size_t>(l)]));
        }
        if (longest) tour.longestPage = path;
        if (wide) tour.widePage = path;
        if (narrow) tour.narrowPage = path;
      }
    }
  }
  std::filesystem::current_path(back);
  return tour;
}

}  // namespace gazette::bench
