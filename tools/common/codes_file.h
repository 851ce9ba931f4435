// The bytes of world92.cod, which the importer writes beside the index so that a tool can follow
// a country across databases made from different editions: one line per index entry, in the
// index's order, "<code>\t<name>\n", the code being the profile file's name without ".json"
// ("au") and the name the entry's, byte for byte. The browser does not read it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gazette::tools {

inline constexpr const char* kCodesFileName = "world92.cod";

struct CodedName {
  std::string code;
  std::string name;
  bool operator==(const CodedName&) const = default;
};

// The file for `entries` in the order given. Throws ToolError for a code that is empty or holds
// a tab or a line break, or a name that holds a line break, which the lines could not keep apart.
std::string EncodeCodes(const std::vector<CodedName>& entries);

// The entries of the file's `bytes`, in its order; lines without a tab are passed over, and a
// carriage return before a line feed is dropped.
std::vector<CodedName> ReadCodes(std::string_view bytes);

}  // namespace gazette::tools
