// Search and check on the largest record the data format allows, a database of that one country
// made afresh for the run (bench/max_record.h): the time per megabyte of the search that "/" and
// gazette-print --find run, for words on the last line of every page and for words found
// nowhere, and of gazette-check's whole check, each beside the plain scan of the same record
// (the topic scan: every line read, none kept), its floor. Both are one pass over the record,
// so their time per megabyte stays near the plain scan's however large the record grows.
//
// GAZETTE_BENCH_SCRATCH names a folder for the database (default: the system's temporary folder).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "bench/bench_env.h"
#include "bench/max_record.h"
#include "datafile/database.h"
#include "datafile/finder.h"
#include "datafile/line_reader.h"
#include "datafile/menu_tables.h"
#include "datafile/scans.h"
#include "datafile/text_match.h"
#include "tools/check/data_check.h"
#include "tools/common/data_set.h"

namespace {

using namespace gazette;
using Clock = std::chrono::steady_clock;

struct Largest {
  std::string folder;
  bench::MaxRecord record;
  datafile::Database database;
  double megabytes = 0;
  double scanMsPerMb = 0;  // the floor
};

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// The plain scan's best of three runs over the record, in milliseconds per megabyte.
double PlainScanMsPerMb(const Largest& db) {
  datafile::LineReader reader;
  reader.SetFile(db.database, format::Half::First);
  datafile::TopicTable topics;
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    const auto start = Clock::now();
    datafile::ScanTopics(reader, db.record.country, db.record.position, topics);
    benchmark::DoNotOptimize(topics);
    best = std::min(best, Seconds(start));
  }
  return best * 1e3 / db.megabytes;
}

bool made = false;  // the database was written, and is removed at the end

Largest& TheDatabase() {
  static Largest db = [] {
    Largest d;
    d.folder = std::filesystem::absolute(
                   bench::FromEnv("GAZETTE_BENCH_SCRATCH", std::filesystem::temp_directory_path()))
                   .string() +
               "/gazette-bench-largest";
    std::filesystem::remove_all(d.folder);
    std::filesystem::create_directories(d.folder);
    d.record = bench::WriteMaxDatabase(d.folder);
    made = true;
    d.megabytes = static_cast<double>(d.record.bytes) / 1e6;
    d.database = datafile::Database::Open(d.folder);
    d.scanMsPerMb = PlainScanMsPerMb(d);
    return d;
  }();
  return db;
}

// The figure of one run: its time per megabyte beside the plain scan's, and its rate.
void Report(benchmark::State& state, const Largest& db, double seconds, const std::string& what) {
  const double msPerMb = seconds * 1e3 / db.megabytes;
  state.counters["value"] = msPerMb;
  state.counters["floor"] = db.scanMsPerMb;
  state.counters["target"] = 4 * db.scanMsPerMb;  // a small multiple of the plain scan
  state.counters["megabytes_per_second"] = db.megabytes / seconds;
  state.SetLabel("ms per MB|" + what + ", on the largest record (" +
                 std::to_string(static_cast<int>(db.megabytes)) + " MB)");
}

void Search(benchmark::State& state, const char* words, const char* what) {
  Largest& db = TheDatabase();
  const std::string query = datafile::FoldQuery(words);
  std::size_t hits = 0;
  double best = 1e30;
  for (auto _ : state) {
    const auto start = Clock::now();
    const datafile::FindResult found =
        datafile::FindInDatabase(db.database, query, {}, static_cast<std::size_t>(-1));
    best = std::min(best, Seconds(start));
    hits = found.hits.size();
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = static_cast<double>(hits);
  Report(state, db, best,
         std::string("search: ") + what + ", \"" + words + "\", " + std::to_string(hits) + " hits");
}

void Check(benchmark::State& state) {
  Largest& db = TheDatabase();
  double best = 1e30;
  for (auto _ : state) {
    const auto start = Clock::now();
    // what gazette-check runs: the check, and the look for text written in UTF-8
    const tools::DataSet data = tools::ReadDataSet(db.folder);
    const tools::CheckResult result = tools::CheckDataSet(data);
    best = std::min(best, Seconds(start));
    benchmark::DoNotOptimize(result.problems.size() + result.warnings.size());
  }
  Report(state, db, best, "check: gazette-check's whole check of the database");
}

void PlainScan(benchmark::State& state) {
  Largest& db = TheDatabase();
  for (auto _ : state) benchmark::DoNotOptimize(db.scanMsPerMb);
  Report(state, db, db.scanMsPerMb * db.megabytes / 1e3,
         "scan: the plain scan (the topic scan, every line read)");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const auto tune = [](benchmark::internal::Benchmark* b) {
    b->Iterations(2)->Unit(benchmark::kMillisecond);
  };
  tune(benchmark::RegisterBenchmark("largest/scan", PlainScan));
  tune(benchmark::RegisterBenchmark("largest/search_every_page", Search, "body line 500",
                                    "a hit on every page"));
  tune(benchmark::RegisterBenchmark("largest/search_nowhere", Search, "no such words",
                                    "words found nowhere"));
  tune(benchmark::RegisterBenchmark("largest/check", Check));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (made) std::filesystem::remove_all(TheDatabase().folder);
  return 0;
}
