// The bytes of a small database made up in a test: world92.ndx entries and the two data text
// files, laid out as the browser reads them.
#include "tests/e2e/database_files.h"

#include <algorithm>

namespace gazette::e2e {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kClosingLine = ":~ end of data ~:";

// Only the first letter decides, in either case: "kenya" goes to disk A, "Lemuria" to disk B. An
// empty name counts as A, and so does one starting with a digit, which sorts below 'K'.
bool OnDiskA(const std::string& name) {
  const char first = name.empty() ? 'A' : name[0];
  const char upper = (first >= 'a' && first <= 'z') ? static_cast<char>(first - 'a' + 'A') : first;
  return upper <= 'K';
}

}  // namespace

std::string IndexBytes(const std::vector<IndexEntry>& entries, bool endMark) {
  std::string out;
  for (const IndexEntry& entry : entries) {
    // The length must fit the single byte before the name, so a longer name is cut to 255.
    const std::size_t length = std::min<std::size_t>(entry.name.size(), 255);
    out += static_cast<char>(length);
    out.append(entry.name, 0, length);
    // Unsigned, so a negative position shifts out as its two's complement, low byte first: -2
    // becomes FE FF FF FF.
    const auto position = static_cast<std::uint32_t>(entry.position);
    for (int shift = 0; shift < 32; shift += 8)
      out += static_cast<char>((position >> shift) & 0xFF);
  }
  if (endMark) out += '\0';
  return out;
}

std::string DataText(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    out += line;
    out += kCrLf;
  }
  return out;
}

Database MakeDatabase(const std::vector<CountryRecord>& countries) {
  Database db;
  // Both texts start with a line end, so no record sits at offset 0, where the sign could not tell
  // the disks apart.
  db.diskA = kCrLf;
  db.diskB = kCrLf;
  std::vector<IndexEntry> entries;
  for (const CountryRecord& country : countries) {
    const bool diskA = OnDiskA(country.name);
    std::string& file = diskA ? db.diskA : db.diskB;
    // Taken before the record is appended, so it points at its first line: 2 for the first country
    // on disk A, -2 on disk B.
    const auto offset = static_cast<std::int32_t>(file.size());
    entries.push_back({country.name, diskA ? offset : -offset});
    file += DataText(country.lines);
  }
  db.diskA += DataText({std::string(kClosingLine)});
  db.diskB += DataText({std::string(kClosingLine)});
  db.index = IndexBytes(entries);
  return db;
}

CountryRecord SimpleCountry(const std::string& name) {
  return {name, {":" + name + " Geography", "Location:", "Somewhere in the sea of " + name + "."}};
}

}  // namespace gazette::e2e
