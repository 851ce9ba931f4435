// The database GAZETTE_BENCH_DATA names (an imported edition, as bench/run.sh makes it), opened
// once for the benchmarks that search or compare it, with both data files in memory for the
// floor.
#pragma once

#include <string>
#include <vector>

#include "datafile/database.h"

namespace gazette::bench {

struct ImportedDatabase {
  bool ready = false;  // false where the variable names no folder with an index
  datafile::Database data;
  std::vector<std::string> bytes;  // both data files in memory, for the floor
  double floorMs = 0;              // one memchr pass for line feeds over them
};

// Opened on the first call, which also makes the folder the current one.
const ImportedDatabase& TheImportedDatabase();

}  // namespace gazette::bench
