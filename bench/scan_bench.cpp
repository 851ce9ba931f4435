// Benchmarks of the three scans as the browser runs them: the largest record of each data file of
// a database, and a generated record of the largest size the format allows. Beside each record, a
// pass of memchr over the same bytes in memory, the floor of any line-by-line scan.
//
// GAZETTE_BENCH_DATA names the database's folder (no database: only the generated record runs);
// GAZETTE_BENCH_SCRATCH a folder for the generated file (default: the system's temporary folder).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/max_record.h"
#include "browser/start_files.h"
#include "datafile/datafile.h"
#include "platform/files.h"

namespace {

using namespace gazette;

struct Record {
  std::string tag;  // names the benchmarks: "a-k", "l-z", "max"
  std::string label;
  std::string country;
  std::shared_ptr<const datafile::Database> database;  // where the record lies
  format::Half half = format::Half::First;
  std::string path;  // the data file, for the memchr floor
  std::int32_t position = 0;
  std::int64_t bytes = 0;
  std::string topic;  // the last topic and its last sub-heading: scans that read the whole record
  std::string subHead;
};

// The country list's state and tables, as the menus keep them.
struct Tables {
  datafile::LineReader reader;
  datafile::TopicTable topics;
  datafile::SubHeadTable subHeads;
  datafile::PageTable page;
};

Tables& TheTables() {
  static Tables tables;
  return tables;
}

// Fills in the topic and sub-heading that make the scans read the whole record.
void ChooseDeepestSection(Record& record) {
  Tables& t = TheTables();
  t.reader.SetFile(*record.database, record.half);
  datafile::ScanTopics(t.reader, record.country, record.position, t.topics);
  if (t.topics.TopicLast < 0) return;
  record.topic = t.topics.TopicName[static_cast<std::size_t>(t.topics.TopicLast)];
  datafile::ScanSubHeads(t.reader, record.country, record.position, record.topic, t.subHeads);
  if (t.subHeads.SubHeadLast < 0) return;
  record.subHead = t.subHeads.SubHeadName[static_cast<std::size_t>(t.subHeads.SubHeadLast)];
}

// The largest record of each data file of the database in `folder`: its length reaches from its
// position to the next record's position in the same file, or to the end of the file.
std::vector<Record> LargestRecords(const std::string& folder) {
  std::vector<Record> found;
  if (folder.empty() || !std::filesystem::exists(folder + "/" + format::kIndexFileName)) {
    return found;
  }
  if (chdir(folder.c_str()) != 0) return found;
  const auto database = std::make_shared<const datafile::Database>(datafile::Database::Open("."));
  const datafile::CountryIndex& index = database->Index();
  for (const format::Half half : format::kHalves) {
    std::vector<std::pair<std::int32_t, int>> starts;  // position, entry
    for (int i = 0; i <= index.CountryLast; ++i) {
      const std::int32_t offset = index.CountryOffset[static_cast<std::size_t>(i)];
      if (format::HalfOf(offset) == half && offset != 0) {
        starts.emplace_back(format::RecordPosition(offset), i);
      }
    }
    std::sort(starts.begin(), starts.end());
    const std::int64_t length = database->Length(half);
    Record best;
    for (std::size_t k = 0; k < starts.size(); ++k) {
      const std::int64_t end = k + 1 < starts.size() ? starts[k + 1].first : length;
      const std::int64_t bytes = end - starts[k].first;
      if (bytes > best.bytes) {
        best.bytes = bytes;
        best.position = starts[k].first;
        best.country = index.CountryName[static_cast<std::size_t>(starts[k].second)];
        best.label =
            std::string(format::FileNameOf(half)) + "'s largest record (" + best.country + ")";
      }
    }
    if (best.bytes <= 0) continue;
    best.database = database;
    best.half = half;
    best.tag = half == format::Half::First ? "a-k" : "l-z";
    best.path = std::filesystem::absolute(format::FileNameOf(half));
    ChooseDeepestSection(best);
    found.push_back(best);
  }
  return found;
}

Record GeneratedRecord(const std::string& scratch) {
  const std::string folder = scratch + "/gazette-bench-max";
  std::filesystem::create_directories(folder);
  const bench::MaxRecord max = bench::WriteMaxRecord(folder + "/" + format::kFirstDataFileName);
  Record record{.tag = "max",
                .label = "the largest record the format allows",
                .country = max.country,
                .database = std::make_shared<const datafile::Database>(
                    datafile::Database::Open({}, folder + "/" + format::kFirstDataFileName, {})),
                .half = format::Half::First,
                .path = folder + "/" + format::kFirstDataFileName,
                .position = max.position,
                .bytes = max.bytes,
                .topic = max.lastTopic,
                .subHead = max.lastSubHead};
  return record;
}

std::string ReadBytes(const Record& record) {
  std::string bytes(static_cast<std::size_t>(record.bytes), '\0');
  const int fd = open(record.path.c_str(), O_RDONLY);
  std::size_t got = 0;
  while (fd >= 0 && got < bytes.size()) {
    const ssize_t n = pread(fd, bytes.data() + got, bytes.size() - got,
                            static_cast<off_t>(record.position) + static_cast<off_t>(got));
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (fd >= 0) close(fd);
  bytes.resize(got);
  return bytes;
}

void SetCounters(benchmark::State& state, const Record& record, std::uint64_t reads) {
  const double iterations = static_cast<double>(state.iterations());
  state.SetBytesProcessed(state.iterations() * record.bytes);
  state.counters["bytes"] = static_cast<double>(record.bytes);
  state.counters["reads"] = static_cast<double>(reads) / iterations;
  // one read per stretch of four blocks, what the line reader reads at once
  state.counters["floor_reads"] = static_cast<double>(
      (record.bytes + 4 * format::kDataBlockSize - 1) / (4 * format::kDataBlockSize));
  state.SetLabel(record.label);
}

// One scan as its menu runs it; `scan` fills the tables.
void RunScan(benchmark::State& state, const Record& record,
             const std::function<void(const Record&, Tables&)>& scan) {
  Tables& tables = TheTables();
  tables.reader.SetFile(*record.database, record.half);
  const std::uint64_t readsBefore = platform::ReadAtCount();
  for (auto _ : state) {
    scan(record, tables);
    benchmark::DoNotOptimize(tables);
  }
  SetCounters(state, record, platform::ReadAtCount() - readsBefore);
}

void RegisterRecord(const Record& record) {
  const auto iterations = record.bytes > (64 << 20) ? 3 : 0;  // the generated record is large
  const auto tune = [iterations](benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond);
    if (iterations > 0) b->Iterations(iterations);
  };
  tune(benchmark::RegisterBenchmark(
      ("scan/topic/" + record.tag).c_str(), [record](benchmark::State& state) {
        RunScan(state, record, [](const Record& r, Tables& t) {
          datafile::ScanTopics(t.reader, r.country, r.position, t.topics);
        });
      }));
  tune(benchmark::RegisterBenchmark(
      ("scan/subtopic/" + record.tag).c_str(), [record](benchmark::State& state) {
        RunScan(state, record, [](const Record& r, Tables& t) {
          datafile::ScanSubHeads(t.reader, r.country, r.position, r.topic, t.subHeads);
        });
      }));
  tune(benchmark::RegisterBenchmark(
      ("scan/page/" + record.tag).c_str(), [record](benchmark::State& state) {
        RunScan(state, record, [](const Record& r, Tables& t) {
          datafile::ScanPage(t.reader, r.country, r.position, r.topic, r.subHead, t.page);
        });
      }));
  tune(benchmark::RegisterBenchmark(
      ("floor/memchr/" + record.tag).c_str(), [record](benchmark::State& state) {
        const std::string bytes = ReadBytes(record);
        for (auto _ : state) {
          std::size_t lines = 0;
          const char* p = bytes.data();
          const char* end = p + bytes.size();
          while ((p = static_cast<const char*>(
                      std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr) {
            ++p;
            ++lines;
          }
          benchmark::DoNotOptimize(lines);
        }
        SetCounters(state, record, 0);
      }));
}

// The index load of start-up, as the browser runs it, on the database's index (the working folder
// is the database's by now).
void LoadIndex(benchmark::State& state) {
  static datafile::CountryIndex index;
  const std::uint64_t readsBefore = platform::ReadAtCount();
  for (auto _ : state) {
    browser::LoadCountryIndex(index);
    benchmark::DoNotOptimize(index);
  }
  state.counters["reads"] = static_cast<double>(platform::ReadAtCount() - readsBefore) /
                            static_cast<double>(state.iterations());
  state.counters["target"] = 0.1;  // ms, for the 261 entries of the country profiles
  state.SetLabel("ms|start-up: loading the index (" + std::to_string(index.CountryLast + 1) +
                 " countries), time");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const char* data = std::getenv("GAZETTE_BENCH_DATA");
  const char* scratchEnv = std::getenv("GAZETTE_BENCH_SCRATCH");
  const std::string scratch = scratchEnv != nullptr && *scratchEnv != '\0'
                                  ? std::filesystem::absolute(scratchEnv).string()
                                  : std::filesystem::temp_directory_path().string();
  const std::vector<Record> records = LargestRecords(data != nullptr ? data : "");
  if (!records.empty()) {
    benchmark::RegisterBenchmark("index/load", LoadIndex)->Unit(benchmark::kMillisecond);
  }
  for (const Record& record : records) RegisterRecord(record);
  RegisterRecord(GeneratedRecord(scratch));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(scratch + "/gazette-bench-max");
  return 0;
}
