// The database files of a test run written into its folder.
#include "tests/e2e/test_folder.h"

namespace gazette::e2e {

void TestFolder::WriteIndex(const std::vector<IndexEntry>& entries) const {
  Write(kIndexFile, IndexBytes(entries));
}

void TestFolder::WriteDatabase(const std::vector<CountryRecord>& countries) const {
  const Database db = MakeDatabase(countries);
  Write(kDiskAFile, db.diskA);
  Write(kDiskBFile, db.diskB);
  Write(kIndexFile, db.index);
}

}  // namespace gazette::e2e
