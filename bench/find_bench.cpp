// The search of "/" on a database: from Enter to the list of hits (the pass over both data files
// and the scans of every section it picks), beside a pass of memchr for line feeds over the same
// bytes in memory, the floor of any search that reads every line. Target: 10 ms.
//
// GAZETTE_BENCH_DATA names the database's folder; without one the figures say so.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/imported_database.h"
#include "bench/line_floor.h"
#include "datafile/country_index.h"
#include "datafile/finder.h"
#include "datafile/line_reader.h"
#include "datafile/text_match.h"
#include "platform/files.h"

namespace {

using namespace gazette;
constexpr double kTargetMs = 10;

using Database = bench::ImportedDatabase;

const Database& TheDatabase() { return bench::TheImportedDatabase(); }

void Find(benchmark::State& state, const char* words) {
  const std::string figure = std::string("find: Enter to hits, \"") + words + "\"";
  const Database& db = TheDatabase();
  if (!db.ready) {
    state.SetLabel("ms|" + figure);
    state.SkipWithError("no database in GAZETTE_BENCH_DATA");
    return;
  }
  const std::string query = datafile::FoldQuery(words);
  std::size_t hits = 0;
  for (auto _ : state) {
    const datafile::FindResult found =
        datafile::FindInDatabase(db.data, query, {}, static_cast<std::size_t>(INT16_MAX));
    hits = found.hits.size();
    benchmark::DoNotOptimize(hits);
  }
  // the figure is the time of one search; the report reads it from the timing
  state.counters["hits"] = static_cast<double>(hits);
  state.counters["floor"] = bench::MemchrFloorMs(db.bytes);
  state.counters["target"] = kTargetMs;
  state.SetLabel("ms|" + figure + ", " + std::to_string(hits) + " hits");
}

}  // namespace

BENCHMARK_CAPTURE(Find, danube, "danube")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Find, lithium, "lithium")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Find, phrase, "main-danube canal")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Find, common_word, "the")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
