// One pass over a country's record that gives every section its menus offer, with the page the
// text page shows for it, as soon as the pass has read to the page's end: the topic scan, the
// sub-topic scan of each topic and the page scan of each sub-heading, run side by side a line at
// a time (scans.h). Each section gets what its own scans, run alone from the record position,
// give it (ScanTopics, ScanSubHeads, ReadPage), in time linear in what the scans read.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "datafile/line_reader.h"
#include "datafile/menu_tables.h"
#include "datafile/scans.h"

namespace gazette::datafile {

// A section as the menus offer it, and its page as the text page shows it.
struct WalkedSection {
  std::int16_t topicEntry = 0;  // its first places in the topic menu and its sub-topic menu
  std::int16_t subHeadEntry = 0;
  std::string_view topic;
  std::string_view subHead;
  bool found = false;  // the page scan found the section; else the page is its sub-heading line
  const PageTable* page = nullptr;
};

// Called once for each topic and sub-heading the menus offer (a name a menu lists twice opens
// its first place, and comes once); false stops the walk.
using SectionVisit = std::function<bool(const WalkedSection&)>;
// Called now and then during long work, every few thousand lines; false stops the walk.
using KeepGoing = std::function<bool()>;
// Called at each line while only pages still to begin keep a walk reading (their sub-heading
// lines have a second ":"), with the offset of the next line; false ends the walk there, and
// those sections have their sub-heading line alone, as at the end of the data.
using AwaitPages = std::function<bool(std::int64_t nextLine)>;

class RecordWalk {
 public:
  // `country` as the index names it. The sections come to `visit` as their pages end: in the
  // order of the menus for data as the format has it.
  RecordWalk(std::string_view country, SectionVisit visit, KeepGoing keepGoing = {});
  // A walk told the country at each run.
  explicit RecordWalk(SectionVisit visit, KeepGoing keepGoing = {});
  ~RecordWalk();
  RecordWalk(const RecordWalk&) = delete;
  RecordWalk& operator=(const RecordWalk&) = delete;

  // Reads the record at `position` (RecordPosition; below 1 names no record) through `reader`
  // until every scan has ended or the data ends; false when the visit or `keepGoing` stopped it.
  // A walk may run again, on the same record or, naming its country, on another: its tables
  // and pages serve one record after another.
  bool Run(LineReader& reader, std::int32_t position);
  bool Run(LineReader& reader, std::string_view country, std::int32_t position);

  // The topic menu as ScanTopics gives it, once the walk has run.
  const TopicTable& Topics() const { return topics_; }
  // The sub-topic menu of a topic the topic menu lists, as ScanSubHeads gives it; nullptr for
  // any other topic.
  const SubHeadTable* SubHeadsOf(std::string_view topic) const;
  // The lines the last run read.
  std::uint32_t LinesRead() const { return linesRead_; }
  // From the next run on, `awaitPages` says whether the walk reads on for pages still to begin.
  void SetAwaitPages(AwaitPages awaitPages) { awaitPages_ = std::move(awaitPages); }

 private:
  struct Topic;
  struct Section {
    Topic* topic = nullptr;
    std::int16_t subHeadEntry = 0;
  };
  struct Page;
  struct Deferred;
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  template <typename Value>
  using ByText = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

  // Sets the tables aside for the next run.
  void Reset();
  // Takes one line; false once no scan is left to take the next.
  bool Take(std::string_view line);
  void Finish();
  void TopicLine(std::string_view line);
  void SubHeadListed(Topic& topic, std::string_view line);
  Page& PageBeginningAt(const Section& first, std::string_view line);
  void EndPage(std::size_t open);
  void Give(const Section& section, bool found, const PageTable& page);

  std::string country_;
  SectionVisit visit_;
  KeepGoing keepGoing_;
  AwaitPages awaitPages_;
  bool stopped_ = false;
  std::uint32_t linesRead_ = 0;

  TopicTable topics_;
  std::optional<TopicScan> topicScan_;  // empty once it has ended
  ByText<std::unique_ptr<Topic>> byTopic_;
  std::vector<std::unique_ptr<Topic>> spareTopics_;  // tables of an earlier run's topics
  std::vector<Topic*> listing_;                      // the topics whose sub-topic scans still run
  // the sections whose pages begin at the next line equal to the key, their section line
  ByText<std::vector<Section>> waiting_;
  std::vector<std::unique_ptr<Page>> open_;   // pages whose scans still run
  std::vector<std::unique_ptr<Page>> spare_;  // their tables, kept for the next pages
  Page* beganHere_ = nullptr;                 // the page that begins at the current line
  std::vector<Deferred> deferred_;            // pages of a topic not listed yet
};

// How far the walk of a record may read, told from the record's lines without walking it. The
// record ends at the first header line of another country, which ends the topic scan and every
// sub-topic scan; the first line from there on that ends with ":" ends every page still open.
// A walk reads no line after that one, unless a sub-heading line before the record's end has a
// second ":", whose page may begin at any line still to come. Only a line that holds a ":" is
// a header line or ends with one: the lines without one may be left out.
class WalkReach {
 public:
  // `country` as the index names it, outliving the reach.
  explicit WalkReach(std::string_view country) : country_(country) {}
  // Takes the record's next line; false once no walk of the record reads a line after it.
  bool Take(std::string_view line);

 private:
  std::string_view country_;
  bool pastRecord_ = false;  // the record's end has been taken
  bool mayWait_ = false;     // a page may begin anywhere later
};

}  // namespace gazette::datafile
