// Writing the lines of the codes file.
#include "tools/common/codes_file.h"

#include "tools/common/tool_error.h"

namespace gazette::tools {

// Joins coded names into lines of code, tab, name and line feed. A bad entry throws, so no partial
// text is returned; a tab in a name passes, as the line's first tab still ends the code.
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

}  // namespace gazette::tools
