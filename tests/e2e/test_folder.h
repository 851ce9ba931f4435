// A fresh temporary folder for one test run of the browser, and the files in it. The folder and
// everything in it are removed when the object goes, whatever modes a test gave them.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/database_files.h"

namespace gazette::e2e {

class TestFolder {
 public:
  TestFolder();  // under $TMPDIR, else /tmp
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::string& Dir() const { return dir_; }
  std::string Path(std::string_view name) const;

  void Write(std::string_view name, std::string_view bytes) const;
  void WriteIndex(const std::vector<IndexEntry>& entries) const;  // world92.ndx
  // The three files of a database holding these countries (see WriteDatabase).
  void WriteDatabase(const std::vector<CountryRecord>& countries) const;
  void Remove(std::string_view name) const;

  bool Exists(std::string_view name) const;
  std::optional<std::uintmax_t> Size(std::string_view name) const;  // nullopt when missing
  std::string Read(std::string_view name) const;
  std::vector<std::string> Names() const;  // the folder's entries, sorted

  // Modes of the folder itself, for the runs that may not create files there.
  void SetMode(mode_t mode) const;

 private:
  std::string dir_;
};

}  // namespace gazette::e2e
