// A fresh temporary folder for one test run of the browser, and the database files in it. The
// folder and everything in it are removed when the object goes, whatever modes a test gave them.
#pragma once

#include <vector>

#include "tests/e2e/database_files.h"
#include "tests/support/temp_folder.h"

namespace gazette::e2e {

class TestFolder : public testing_support::TempFolder {
 public:
  TestFolder() : TempFolder("gazette-e2e") {}

  void WriteIndex(const std::vector<IndexEntry>& entries) const;  // world92.ndx
  // The three files of a database holding these countries (see MakeDatabase).
  void WriteDatabase(const std::vector<CountryRecord>& countries) const;
};

}  // namespace gazette::e2e
