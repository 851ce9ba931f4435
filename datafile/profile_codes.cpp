// The codes file read whole (it is small) and matched to the index by name.
#include "datafile/profile_codes.h"

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <string_view>

#include "datafile/codes_file.h"

namespace gazette::datafile {
namespace {

// Each line is a code of a few letters, a tab and a name the index holds.
constexpr std::size_t kMostCodesBytes = format::kMaxCountries * (16 + format::kMaxIndexNameBytes);

std::string ReadSome(const std::filesystem::path& path) {
  std::string bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return bytes;
  bytes.resize(kMostCodesBytes);
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  bytes.resize(got);
  return bytes;
}

}  // namespace

std::vector<std::string> ReadProfileCodes(const std::filesystem::path& folder,
                                          const CountryIndex& index) {
  const std::vector<CodedName> lines = ReadCodes(ReadSome(folder / kCodesFileName));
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
