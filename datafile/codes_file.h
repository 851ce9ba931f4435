// The lines of world92.cod, which the importer writes beside the index so that a country can be
// followed across databases made from different editions: one line per index entry, in the
// index's order, "<code>\t<name>\n", the code being the profile file's name without ".json"
// ("au") and the name the entry's, byte for byte. The importer writes them; the browser and the
// tools read them back here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gazette::datafile {

inline constexpr const char* kCodesFileName = "world92.cod";

struct CodedName {
  std::string code;
  std::string name;
  bool operator==(const CodedName&) const = default;
};

// The entries of the file's `bytes`, in its order; lines without a tab are passed over, and a
// carriage return before a line feed is dropped.
std::vector<CodedName> ReadCodes(std::string_view bytes);

}  // namespace gazette::datafile
