// Reading the three files and telling whose header line each header line is.
#include "tools/common/data_set.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <unordered_map>

#include "browser/datafile/line_kinds.h"
#include "browser/datafile/line_reader.h"
#include "tools/common/problems.h"

namespace gazette::tools {
namespace {

void FillFile(DataFile& file, std::optional<std::string> bytes, std::filesystem::path path,
              const std::unordered_map<std::string_view, int>& names) {
  file.present = bytes.has_value();
  file.bytes = bytes ? std::move(*bytes) : std::string();
  file.path = file.present ? std::move(path) : std::filesystem::path();
  file.lines = SplitLines(file.bytes);
  file.owner.assign(file.lines.size(), -1);
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    const std::string_view text = file.lines[i].text;
    if (!browser::IsHeaderLine(text)) continue;
    // ":Congo DR Economy" begins with ":Congo " too; the longer name is the country meant
    for (std::size_t space = text.find(' ', 1); space != std::string_view::npos;
         space = text.find(' ', space + 1)) {
      const auto found = names.find(text.substr(1, space - 1));
      if (found != names.end()) file.owner[i] = found->second;
    }
  }
}

}  // namespace

DataSet MakeDataSet(std::optional<std::string> index, std::optional<std::string> ak,
                    std::optional<std::string> lz, std::filesystem::path akPath,
                    std::filesystem::path lzPath) {
  DataSet data;
  data.indexPresent = index.has_value();
  if (index) data.index = ReadIndex(*index);
  std::unordered_map<std::string_view, int> names;
  for (std::size_t i = 0; i < data.index.entries.size(); ++i) {
    names.emplace(data.index.entries[i].name, static_cast<int>(i));  // the first of equal names
  }
  data.files[0].name = format::kFirstDataFileName;
  data.files[0].fileNo = format::kFirstDataFileNo;
  data.files[1].name = format::kSecondDataFileName;
  data.files[1].fileNo = format::kSecondDataFileNo;
  FillFile(data.files[0], std::move(ak), std::move(akPath), names);
  FillFile(data.files[1], std::move(lz), std::move(lzPath), names);
  return data;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

DataSet ReadDataSet(const std::filesystem::path& dir) {
  return MakeDataSet(ReadFileBytes(dir / format::kIndexFileName),
                     ReadFileBytes(dir / format::kFirstDataFileName),
                     ReadFileBytes(dir / format::kSecondDataFileName),
                     dir / format::kFirstDataFileName, dir / format::kSecondDataFileName);
}

}  // namespace gazette::tools
