// The levels of one country's record as the menus and the page show them, read from a database
// by index entry: its topics, one topic's sub-headings, and one section's page. Every reader of a
// level (the browser, the search, gazette-print, the checker) reads it here.
#pragma once

#include <string_view>

#include "datafile/database.h"
#include "datafile/menu_tables.h"

namespace gazette::datafile {

// Each level of the record at `place`, or of index entry `entry` (RecordOf).

// The topic menu's entries (ScanTopics over the record).
void ReadTopics(const Database& database, const RecordPlace& place, TopicTable& out);
void ReadTopics(const Database& database, int entry, TopicTable& out);

// The sub-topic menu's entries of `topic` (ScanSubHeads).
void ReadSubHeads(const Database& database, const RecordPlace& place, std::string_view topic,
                  SubHeadTable& out);
void ReadSubHeads(const Database& database, int entry, std::string_view topic, SubHeadTable& out);

// The page of section `subHead` of `topic` (ScanPage); a section that is not where the sub-topic
// menu found its name (a sub-heading line with a second ":", for one) still gives a page: its
// sub-heading line alone. Returns whether the page scan found the section.
bool ReadPage(const Database& database, const RecordPlace& place, std::string_view topic,
              std::string_view subHead, PageTable& out);
bool ReadPage(const Database& database, int entry, std::string_view topic, std::string_view subHead,
              PageTable& out);

}  // namespace gazette::datafile
