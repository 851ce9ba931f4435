// The codes file read whole (it is small) and matched to the index by name.
#include "datafile/profile_codes.h"

#include <map>
#include <string_view>

#include "datafile/codes_file.h"
#include "datafile/file_bytes.h"

namespace gazette::datafile {
namespace {

// Each line is a code of a few letters, a tab and a name the index holds.
constexpr std::size_t kMostCodesBytes = format::kMaxCountries * (16 + format::kMaxIndexNameBytes);

}  // namespace

std::vector<std::string> ReadProfileCodes(const std::filesystem::path& folder,
                                          const CountryIndex& index) {
  const std::vector<CodedName> lines =
      ReadCodes(ReadFileBytes(folder / kCodesFileName, kMostCodesBytes).value_or(""));
  if (lines.empty()) return {};
  std::map<std::string_view, std::string_view> byName;
  for (const CodedName& line : lines) byName.emplace(line.name, line.code);
  std::vector<std::string> codes;
  for (int entry = 0; entry <= index.CountryLast; ++entry) {
    const auto at = byName.find(index.CountryName[static_cast<std::size_t>(entry)]);
    codes.emplace_back(at == byName.end() ? std::string_view() : at->second);
  }
  return codes;
}

}  // namespace gazette::datafile
