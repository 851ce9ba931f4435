// Writing and reading the lines of the codes file.
#include "tools/common/codes_file.h"

#include "tools/common/tool_error.h"

namespace gazette::tools {

std::string EncodeCodes(const std::vector<CodedName>& entries) {
  std::string bytes;
  for (const CodedName& entry : entries) {
    if (entry.code.empty() || entry.code.find_first_of("\t\r\n") != std::string::npos ||
        entry.name.find_first_of("\r\n") != std::string::npos) {
      throw ToolError(std::string(kCodesFileName) + " cannot list the code '" + entry.code +
                      "': a code is not empty and holds no tab or line break");
    }
    bytes += entry.code;
    bytes += '\t';
    bytes += entry.name;
    bytes += '\n';
  }
  return bytes;
}

std::vector<CodedName> ReadCodes(std::string_view bytes) {
  std::vector<CodedName> entries;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    entries.push_back({std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))});
  }
  return entries;
}

}  // namespace gazette::tools
