// The profiles laid out as the three files: the two data texts (a record per country, CR LF
// lines, closing line) and the index of signed record positions.
#pragma once

#include <string>
#include <vector>

#include "datafile/index_file.h"
#include "tools/import/profile.h"
#include "tools/import/rewrites.h"

namespace gazette::tools {

// Which profile, topic and section a line of the data text was written for (-1: none, as for
// the empty first line and the closing line), so that a rejected line can be named.
struct LineOrigin {
  int profile = -1;
  int topic = -1;
  int section = -1;
};

struct DataText {
  std::string bytes;
  std::vector<LineOrigin> lines;  // entry i describes line i + 1
};

struct Database {
  DataText ak;  // worlda-k.txt
  DataText lz;  // worldl-z.txt
  std::vector<datafile::IndexEntry> entries;
  std::string index;  // world92.ndx
  std::string codes;  // world92.cod: each entry's profile code
  int topics = 0;
  int subHeads = 0;
  std::vector<Rewrite> rewrites;  // lines the wrapping kept from reading as another kind
};

// The closing line after the last record: a header line of no country that also ends with
// ":", so that it ends the topic, sub-topic and page scans of the file's last record.
constexpr const char* kClosingLine = ":END:";

// The first line of a data file that holds no record, in place of the empty one, so that the
// file is long enough to count as present.
constexpr const char* kNoRecordsLine = "(no countries in this file)";

// Each file opens with an empty line, so that its first record starts past byte 0. Per
// country, in the order given (sorted by name), per topic the header line ":Name Topic", then
// per section the sub-heading line "Field:", the wrapped paragraphs and one blank line. Names
// A to K go to the first file, the others to the second; each entry's position is the offset
// of the ":" of its country's first header line, negated in the second file. A file
// without records opens with kNoRecordsLine instead. Each section's paragraphs are given up
// once they are written, so that the text is not held twice; the names stay, for
// DescribeOrigin. Throws ToolError when a file would outgrow 32-bit positions.
Database LayOut(std::vector<Profile>& profiles);

// "Country / Topic / Field" for a line's origin; shorter when the line has less of one.
std::string DescribeOrigin(const std::vector<Profile>& profiles, const LineOrigin& origin);

}  // namespace gazette::tools
