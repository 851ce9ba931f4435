// Finding the three files of a folder, and reading a data file's lines.
#include "tools/common/data_set.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gazette::tools {
namespace {

// Builds a DataSet from bytes in memory, from a folder, or from an existing set given a new index.
// Each route reads the index before it calls SetUpFiles, which builds the owners from the entries
// found there, so a later change of index needs that call again. Presence, size, bytes and path
// are set apart from it, and LinesOf then picks the source to read.
void SetUpFiles(DataSet& data) {
  data.files[0].name = format::kFirstDataFileName;
  data.files[0].fileNo = format::kFirstDataFileNo;
  data.files[1].name = format::kSecondDataFileName;
  data.files[1].fileNo = format::kSecondDataFileNo;
  data.owners = {};
  for (const datafile::IndexEntry& entry : data.index.entries) data.owners.Add(entry.name);
}

// A regular file that can be opened for reading: present, with its size.
void FindOnDisk(DataFile& file, const std::filesystem::path& path) {
  // O_NONBLOCK keeps the open from waiting on a named pipe that has no writer; the S_ISREG test
  // below then turns the pipe away.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return;
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    file.present = true;
    file.size = static_cast<std::uint64_t>(info.st_size);
    file.path = path;
  }
  close(fd);
}

}  // namespace

datafile::LineSource LinesOf(const DataFile& file, std::size_t offset, std::size_t index) {
  // Bytes come first because a file given in memory may have a path as well.
  if (file.bytes) return datafile::LineSource(std::string_view(*file.bytes), offset, index);
  if (!file.present) return datafile::LineSource();
  return datafile::LineSource(file.path, offset, index);
}

DataSet MakeDataSet(std::optional<std::string> index, std::optional<std::string> ak,
                    std::optional<std::string> lz, std::filesystem::path akPath,
                    std::filesystem::path lzPath) {
  DataSet data;
  data.indexPresent = index.has_value();
  if (index) data.index = datafile::ReadIndex(*index);
  SetUpFiles(data);
  std::optional<std::string>* bytes[2] = {&ak, &lz};
  std::filesystem::path* paths[2] = {&akPath, &lzPath};
  for (std::size_t f = 0; f < 2; ++f) {
    DataFile& file = data.files[f];
    file.present = bytes[f]->has_value();
    if (!file.present) continue;
    // The size is taken before the next line moves the bytes out.
    file.size = (*bytes[f])->size();
    file.bytes = std::move(*bytes[f]);
    file.path = std::move(*paths[f]);
  }
  return data;
}

DataSet WithIndex(DataSet data, std::string_view index) {
  data.indexPresent = true;
  data.index = datafile::ReadIndex(index);
  SetUpFiles(data);
  return data;
}

DataSet ReadDataSet(const std::filesystem::path& dir) {
  DataSet data;
  data.indexPresent = datafile::ReadIndexFile(dir / format::kIndexFileName, data.index);
  SetUpFiles(data);
  FindOnDisk(data.files[0], dir / format::kFirstDataFileName);
  FindOnDisk(data.files[1], dir / format::kSecondDataFileName);
  return data;
}

}  // namespace gazette::tools
