// The three files of a database as the checker sees them: the index entries, and the two data
// files, each in memory or on disk, read a line at a time (datafile/line_source.h).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/format.h"
#include "datafile/header_owners.h"
#include "datafile/index_file.h"
#include "datafile/line_source.h"

namespace gazette::tools {

struct DataFile {
  const char* name = "";  // worlda-k.txt or worldl-z.txt, also when read from another path
  int fileNo = 0;         // the file services' number the browser reads it as: 1 or 3
  bool present = false;
  std::uint64_t size = 0;            // in bytes
  std::optional<std::string> bytes;  // a file given in memory; else it is read from `path`
  std::filesystem::path path;        // where the browser's scans open it; empty: not on disk
};

struct DataSet {
  bool indexPresent = false;
  datafile::IndexReading index;
  std::array<DataFile, 2> files;  // [0] worlda-k.txt, [1] worldl-z.txt

  // the index's names, to tell whose header line a header line is
  datafile::HeaderOwners owners;

  // the file a signed record position names: [0] the first, [1] the second
  const DataFile& FileOf(std::int32_t position) const {
    return files[format::InSecondDataFile(position) ? 1 : 0];
  }
  // For a header line ":Name ...": the entry of the longest index name it begins with followed
  // by a space (the first entry of a name given twice); -1 for other lines and header lines of
  // no country.
  int OwnerOf(std::string_view text) const { return owners.OwnerOf(text); }
};

// The lines of `file` from the line numbered `index` that starts at `offset`: its bytes when it
// was given in memory, else its path; none when it is missing.
datafile::LineSource LinesOf(const DataFile& file, std::size_t offset = 0, std::size_t index = 0);

// A data set from bytes in memory; nullopt stands for a missing file. `akPath` and `lzPath`,
// when given, are where the same bytes lie on disk for the scans.
DataSet MakeDataSet(std::optional<std::string> index, std::optional<std::string> ak,
                    std::optional<std::string> lz, std::filesystem::path akPath = {},
                    std::filesystem::path lzPath = {});

// The same data files with `index` for their index.
DataSet WithIndex(DataSet data, std::string_view index);

// The three files of `dir`; a missing or unreadable one counts as missing. The data files stay
// on disk, to be read a line at a time.
DataSet ReadDataSet(const std::filesystem::path& dir);

}  // namespace gazette::tools
