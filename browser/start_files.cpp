// Opening the browser's files by number and handing them to its database.
#include "browser/start_files.h"

#include <algorithm>
#include <string>

#include "datafile/format.h"
#include "platform/files.h"

namespace gazette::browser {

void OpenDataFiles(BrowserState& state) {
  using namespace platform;
  OpenBinary(format::kFirstDataFileName, format::kFirstDataFileNo);
  OpenBinary(format::kSecondDataFileName, format::kSecondDataFileNo);
  // The length is asked for only after the open, so a file just created empty counts 0 bytes and
  // its flag becomes 0.
  state.Disk1Present = format::IsAtHand(FileLength(format::kFirstDataFileNo)) ? -1 : 0;
  state.Disk2Present = format::IsAtHand(FileLength(format::kSecondDataFileNo)) ? -1 : 0;
  // Comes after both opens, because the descriptors are looked up by file number.
  UseReopenedDataFiles(state.Data);
}

void UseReopenedDataFiles(datafile::Database& data) {
  data.UseDescriptor(format::Half::First, platform::DescriptorOf(format::kFirstDataFileNo));
  data.UseDescriptor(format::Half::Second, platform::DescriptorOf(format::kSecondDataFileNo));
}

void LoadCountryIndex(datafile::CountryIndex& index) {
  using namespace platform;
  OpenBinary(format::kIndexFileName, format::kIndexFileNo);
  // A negative length becomes 0 before the cast; -1 cast directly would turn into a huge size and
  // pass the cap below as a full buffer.
  const auto length =
      static_cast<std::size_t>(std::max<std::int32_t>(0, FileLength(format::kIndexFileNo)));
  std::string bytes(std::min(length, datafile::kMostIndexBytes), '\0');
  // An empty file skips the read, and the parser gets an empty string.
  if (!bytes.empty()) ReadAt(format::kIndexFileNo, 1, bytes);
  CloseFile(format::kIndexFileNo);
  index = datafile::ParseCountryIndex(bytes);
}

}  // namespace gazette::browser
