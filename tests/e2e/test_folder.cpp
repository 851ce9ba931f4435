// A fresh temporary folder for one test run of the browser, and the files in it.
#include "tests/e2e/test_folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace gazette::e2e {

namespace fs = std::filesystem;

TestFolder::TestFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = (tmp != nullptr && *tmp != '\0') ? tmp : "/tmp";
  pattern += "/gazette-e2e-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("mkdtemp " + pattern + ": " + std::strerror(errno));
  }
  dir_ = pattern;
}

TestFolder::~TestFolder() {
  std::error_code error;
  // a test may have taken the write or search bit away; give them back so everything goes
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, error);
  for (const auto& entry : fs::recursive_directory_iterator(dir_, error)) {
    if (entry.is_directory(error))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
  }
  fs::remove_all(dir_, error);
}

std::string TestFolder::Path(std::string_view name) const { return dir_ + "/" + std::string(name); }

void TestFolder::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + Path(name));
}

void TestFolder::WriteIndex(const std::vector<IndexEntry>& entries) const {
  Write(kIndexFile, IndexBytes(entries));
}

void TestFolder::WriteDatabase(const std::vector<CountryRecord>& countries) const {
  const Database db = MakeDatabase(countries);
  Write(kDiskAFile, db.diskA);
  Write(kDiskBFile, db.diskB);
  Write(kIndexFile, db.index);
}

void TestFolder::Remove(std::string_view name) const {
  std::error_code error;
  fs::remove(Path(name), error);
}

bool TestFolder::Exists(std::string_view name) const {
  std::error_code error;
  return fs::exists(fs::symlink_status(Path(name), error));
}

std::optional<std::uintmax_t> TestFolder::Size(std::string_view name) const {
  std::error_code error;
  const auto size = fs::file_size(Path(name), error);
  if (error) return std::nullopt;
  return size;
}

std::string TestFolder::Read(std::string_view name) const {
  std::ifstream in(Path(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> TestFolder::Names() const {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dir_, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void TestFolder::SetMode(mode_t mode) const {
  if (chmod(dir_.c_str(), mode) != 0) {
    throw std::runtime_error("chmod " + dir_ + ": " + std::strerror(errno));
  }
}

}  // namespace gazette::e2e
