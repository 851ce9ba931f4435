// "=" on a database: from the key to the comparison's rows (the page of the section read in
// every record of both data files, each read by the figure rule, the entries ranked and every row
// written as the menu shows it), and Left or Right to the rows of the next label, beside one
// memchr pass for line feeds over both files in memory, the floor of any work that reads every
// line. The memory a comparison holds at its peak, against the 1 MiB it may add to browsing.
// Targets: 20 ms to the rows, 5 ms for a label.
//
// GAZETTE_BENCH_DATA names the database's folder; without one the figures say so.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "bench/imported_database.h"
#include "bench/line_floor.h"
#include "browser/compare_rows.h"
#include "datafile/comparison.h"
#include "datafile/database.h"
#include "datafile/levels.h"
#include "datafile/menu_tables.h"

// Every allocation of the program counted, so that the peak a comparison holds is known.
namespace {
std::atomic<std::size_t> liveBytes{0}, peakBytes{0};
void Count(std::size_t bytes) {
  const std::size_t now = liveBytes += bytes;
  std::size_t peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
}
}  // namespace

void* operator new(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  Count(malloc_usable_size(p));
  return p;
}
// The blocks come from malloc above, so free is their match.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  liveBytes -= malloc_usable_size(p);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using namespace gazette;
using Clock = std::chrono::steady_clock;

constexpr double kOpenTargetMs = 20;
constexpr double kLabelTargetMs = 5;
constexpr double kMemoryTargetMiB = 1;
constexpr int kRounds = 15;

using Database = bench::ImportedDatabase;

const Database& TheDatabase() { return bench::TheImportedDatabase(); }

// The rows the menu shows, every one of them, as "=" and Left or Right write them.
std::size_t WriteRows(const datafile::Comparison& comparison, const datafile::CountryIndex& index,
                      int label) {
  const std::vector<datafile::ComparisonRow> rows =
      datafile::RankComparison(comparison, index, label, false);
  const browser::BarScale scale = browser::ScaleOf(rows);
  std::size_t bytes = 0;
  for (const datafile::ComparisonRow& row : rows) {
    bytes += browser::CompareRowText(
                 row, index.CountryName[static_cast<std::size_t>(row.entry->entry)], scale)
                 .size();
  }
  return bytes;
}

double Median(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return ms.empty() ? 0 : ms[ms.size() / 2];
}

// The section: named, or, with an empty topic, the last sub-heading of the last topic of the
// first entry, whose page lies at the end of each record: the comparison that reads the most.
struct Section {
  std::string topic, subHead;
};
Section Resolve(const datafile::Database& data, const char* topic, const char* subHead) {
  if (*topic != '\0') return {topic, subHead};
  datafile::TopicTable topics;
  datafile::ReadTopics(data, 0, topics);
  if (topics.TopicLast < 0) return {};
  const std::string last = topics.TopicName[static_cast<std::size_t>(topics.TopicLast)];
  datafile::SubHeadTable subHeads;
  datafile::ReadSubHeads(data, 0, last, subHeads);
  if (subHeads.SubHeadLast < 0) return {};
  return {last, subHeads.SubHeadName[static_cast<std::size_t>(subHeads.SubHeadLast)]};
}

void Skip(benchmark::State& state, const std::string& label, const char* why) {
  state.SetLabel(label);
  state.SkipWithError(why);
}

// "=" to every row of the comparison; the time is the median of a few rounds.
void Open(benchmark::State& state, const char* topic, const char* subHead) {
  const Database& db = TheDatabase();
  const std::string name =
      *topic != '\0' ? std::string(topic) + " / " + subHead : "the last section";
  const std::string label = "ms|compare: \"=\" to the rows, " + name;
  if (!db.ready) return Skip(state, label, "no database in GAZETTE_BENCH_DATA");
  const Section section = Resolve(db.data, topic, subHead);
  for (auto _ : state) {
    std::vector<double> ms;
    std::size_t entries = 0;
    for (int round = 0; round < kRounds; ++round) {
      const auto start = Clock::now();
      const datafile::Comparison comparison =
          datafile::CompareSection(db.data, {}, section.topic, section.subHead);
      benchmark::DoNotOptimize(WriteRows(comparison, db.data.Index(), comparison.label));
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      entries = comparison.entries.size();
    }
    if (entries == 0) return Skip(state, label, "no record has the section");
    state.counters["value"] = Median(ms);
    state.counters["floor"] = db.floorMs;
    state.counters["target"] = kOpenTargetMs;
    state.SetLabel(label + " (" + section.subHead + ", " + std::to_string(entries) + " entries)");
  }
}

// Left or Right: the order and the rows of the next label, from the comparison in memory.
void Relabel(benchmark::State& state, const char* topic, const char* subHead) {
  const Database& db = TheDatabase();
  const std::string label =
      std::string("ms|compare: Left or Right to the rows, ") + topic + " / " + subHead;
  if (!db.ready) return Skip(state, label, "no database in GAZETTE_BENCH_DATA");
  const datafile::Comparison comparison = datafile::CompareSection(db.data, {}, topic, subHead);
  if (comparison.labels.size() < 2) return Skip(state, label, "the section has one label or none");
  for (auto _ : state) {
    std::vector<double> ms;
    for (int round = 0; round < kRounds; ++round) {
      const auto start = Clock::now();
      const int next = (comparison.label + 1 + round) % static_cast<int>(comparison.labels.size());
      benchmark::DoNotOptimize(WriteRows(comparison, db.data.Index(), next));
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["value"] = Median(ms);
    state.counters["floor"] = db.floorMs;
    state.counters["target"] = kLabelTargetMs;
    state.SetLabel(label);
  }
}

// The most a comparison holds at once while it is read and shown, above what was held before.
void Memory(benchmark::State& state, const char* topic, const char* subHead) {
  const Database& db = TheDatabase();
  const std::string name =
      *topic != '\0' ? std::string(topic) + " / " + subHead : "the last section";
  const std::string label = "MiB|compare: peak memory of a comparison, " + name;
  if (!db.ready) return Skip(state, label, "no database in GAZETTE_BENCH_DATA");
  const Section section = Resolve(db.data, topic, subHead);
  for (auto _ : state) {
    const std::size_t before = liveBytes.load();
    peakBytes = before;
    {
      const datafile::Comparison comparison =
          datafile::CompareSection(db.data, {}, section.topic, section.subHead);
      benchmark::DoNotOptimize(WriteRows(comparison, db.data.Index(), comparison.label));
    }
    state.counters["value"] = static_cast<double>(peakBytes.load() - before) / (1024.0 * 1024.0);
    state.counters["target"] = kMemoryTargetMiB;
    state.SetLabel(label);
  }
}

template <typename Fn>
void Register(const char* name, Fn fn, const char* topic, const char* subHead) {
  benchmark::RegisterBenchmark(name, fn, topic, subHead)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // the sections the questions are asked of first, by the names of the older editions and of the
  // newer ones, and the one whose pages lie farthest into each record
  const struct {
    const char* tag;
    const char* topic;
    const char* subHead;
  } sections[] = {
      {"population", "People and Society", "Population"},
      {"area", "Geography", "Area"},
      {"gdp", "Economy", "GDP (purchasing power parity)"},
      {"real_gdp", "Economy", "Real GDP (purchasing power parity)"},
      {"last_section", "", ""},
  };
  for (const auto& s : sections) {
    Register((std::string("compare/open/") + s.tag).c_str(), Open, s.topic, s.subHead);
  }
  Register("compare/label/area", Relabel, "Geography", "Area");
  Register("compare/label/population", Relabel, "People and Society", "Population");
  Register("compare/memory/last_section", Memory, "", "");
  Register("compare/memory/area", Memory, "Geography", "Area");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
