// The three files of a database as the checker sees them: the index entries, and each data
// file's lines with, for every header line, the country of the index it belongs to.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/datafile/format.h"
#include "tools/common/index_file.h"
#include "tools/common/text_lines.h"

namespace gazette::tools {

struct DataFile {
  const char* name = "";  // worlda-k.txt or worldl-z.txt, also when read from another path
  int fileNo = 0;         // the file services' number the browser reads it as: 1 or 3
  bool present = false;
  std::string bytes;
  std::vector<TextLine> lines;
  // per line: for a header line ":Name ..." the entry of the longest index name it begins
  // with followed by a space; -1 for other lines and header lines of no country
  std::vector<int> owner;
  std::filesystem::path path;  // where the browser's scans open it; empty: not on disk
};

struct DataSet {
  bool indexPresent = false;
  IndexReading index;
  std::array<DataFile, 2> files;  // [0] worlda-k.txt, [1] worldl-z.txt

  // the file a signed record position names: [0] the first, [1] the second
  const DataFile& FileOf(std::int32_t position) const {
    return files[format::InSecondDataFile(position) ? 1 : 0];
  }
};

// A data set from bytes in memory; nullopt stands for a missing file. `akPath` and `lzPath`,
// when given, are where the same bytes lie on disk for the scans.
DataSet MakeDataSet(std::optional<std::string> index, std::optional<std::string> ak,
                    std::optional<std::string> lz, std::filesystem::path akPath = {},
                    std::filesystem::path lzPath = {});

// The three files of `dir`; a missing or unreadable one counts as missing.
DataSet ReadDataSet(const std::filesystem::path& dir);

// Reads a whole file; nullopt when it does not exist or cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

}  // namespace gazette::tools
