// Each level read by a line reader of its own over the entry's record.
#include "datafile/levels.h"

#include <string>

#include "datafile/line_kinds.h"
#include "datafile/line_reader.h"
#include "datafile/scans.h"

namespace gazette::datafile {
namespace {

// A line reader over the record's data file.
LineReader ReaderOf(const Database& database, const RecordPlace& place) {
  LineReader reader;
  // The reader keeps the database's address, not a copy, so the database has to outlive the reader
  // returned.
  reader.SetFile(database, place.half);
  return reader;
}

}  // namespace

// The scan gets a reader made for this call and starts it at the record's position. No reader
// state is carried over from a level read earlier.
void ReadTopics(const Database& database, const RecordPlace& place, TopicTable& out) {
  LineReader reader = ReaderOf(database, place);
  ScanTopics(reader, place.country, place.position, out);
}

void ReadTopics(const Database& database, int entry, TopicTable& out) {
  ReadTopics(database, database.RecordOf(entry), out);
}

void ReadSubHeads(const Database& database, const RecordPlace& place, std::string_view topic,
                  SubHeadTable& out) {
  LineReader reader = ReaderOf(database, place);
  ScanSubHeads(reader, place.country, place.position, topic, out);
}

void ReadSubHeads(const Database& database, int entry, std::string_view topic, SubHeadTable& out) {
  ReadSubHeads(database, database.RecordOf(entry), topic, out);
}

bool ReadPage(const Database& database, const RecordPlace& place, std::string_view topic,
              std::string_view subHead, PageTable& out) {
  LineReader reader = ReaderOf(database, place);
  ScanPage(reader, place.country, place.position, topic, subHead, out);
  // PageLast is the index of the last line stored, so 0 already means a page: the sub-heading line
  // without a body.
  if (out.PageLast >= 0) return true;
  ShowSubHeadingAlone(subHead, out);
  // `out` has been given its page here too; false tells only that the scan did not find the
  // section.
  return false;
}

bool ReadPage(const Database& database, int entry, std::string_view topic, std::string_view subHead,
              PageTable& out) {
  return ReadPage(database, database.RecordOf(entry), topic, subHead, out);
}

}  // namespace gazette::datafile
