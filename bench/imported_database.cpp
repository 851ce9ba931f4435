// The database GAZETTE_BENCH_DATA names, opened once for the benchmarks.
#include "bench/imported_database.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "bench/line_floor.h"
#include "datafile/format.h"

namespace gazette::bench {

// Opens the database inside a static's initializer, so every caller shares one object. The folder
// is made current before the files are read through it, and ready is set last: without the
// variable, folder or index it stays false.
const ImportedDatabase& TheImportedDatabase() {
  static const ImportedDatabase db = [] {
    ImportedDatabase d;
    const char* folder = std::getenv("GAZETTE_BENCH_DATA");
    if (folder == nullptr || chdir(folder) != 0 ||
        !std::filesystem::exists(format::kIndexFileName)) {
      return d;
    }
    d.data = datafile::Database::Open(".");
    d.bytes = ReadDataFiles();
    d.floorMs = MemchrFloorMs(d.bytes);
    d.ready = true;
    return d;
  }();
  return db;
}

}  // namespace gazette::bench
