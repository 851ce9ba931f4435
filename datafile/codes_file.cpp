// Reading the lines of the codes file.
#include "datafile/codes_file.h"

namespace gazette::datafile {

std::vector<CodedName> ReadCodes(std::string_view bytes) {
  std::vector<CodedName> entries;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    // A last line without a newline runs to the end of the bytes.
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    // Moves on before the tab test, since a skipped line would otherwise be found again forever.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    // Only the first tab splits: "A\tB\tC" gives "A" and "B\tC".
    entries.push_back({std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))});
  }
  return entries;
}

}  // namespace gazette::datafile
