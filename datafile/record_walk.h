// One pass over a country's record that gives every section its menus offer, with the page the
// text page shows for it, as soon as the pass has read to the page's end: the topic scan, the
// sub-topic scan of each topic and the page scan of each sub-heading, run side by side a line at
// a time (scans.h). Each section gets what its own scans, run alone from the record position,
// give it (ScanTopics, ScanSubHeads, ReadPage), in time linear in what the scans read.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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

class RecordWalk {
 public:
  // `country` as the index names it. The sections come to `visit` as their pages end: in the
  // order of the menus for data as the format has it.
  RecordWalk(std::string_view country, SectionVisit visit, KeepGoing keepGoing = {});
  ~RecordWalk();
  RecordWalk(const RecordWalk&) = delete;
  RecordWalk& operator=(const RecordWalk&) = delete;

  // Reads the record at `position` (RecordPosition; below 1 names no record) through `reader`
  // until every scan has ended or the data ends; false when the visit or `keepGoing` stopped it.
  // Once only.
  bool Run(LineReader& reader, std::int32_t position);

  // The topic menu as ScanTopics gives it, once the walk has run.
  const TopicTable& Topics() const { return topics_; }
  // The sub-topic menu of a topic the topic menu lists, as ScanSubHeads gives it; nullptr for
  // any other topic.
  const SubHeadTable* SubHeadsOf(std::string_view topic) const;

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
  bool stopped_ = false;

  TopicTable topics_;
  std::unique_ptr<TopicScan> topicScan_;  // null once it has ended
  ByText<std::unique_ptr<Topic>> byTopic_;
  std::vector<Topic*> listing_;  // the topics whose sub-topic scans still run
  // the sections whose pages begin at the next line equal to the key, their section line
  ByText<std::vector<Section>> waiting_;
  std::vector<std::unique_ptr<Page>> open_;   // pages whose scans still run
  std::vector<std::unique_ptr<Page>> spare_;  // their tables, kept for the next pages
  Page* beganHere_ = nullptr;                 // the page that begins at the current line
  std::vector<Deferred> deferred_;            // pages of a topic not listed yet
};

}  // namespace gazette::datafile
