// Benchmarks of the database tools on the real data: the full import of the country profiles and
// the full check of the three files it writes, the import of the largest weekly edition with
// its peak memory, the shelf of every edition beside one import, wall time per run with the
// processor time beside it; the import of a text ICU once took quadratic time on, per MiB at
// two sizes; the peak memory of a check of a data file far larger than any database, and of an
// import of a profile far larger than any record can show, and per MiB of a profile in the
// shapes that cost the most.
//
// GAZETTE_BENCH_IMPORT, GAZETTE_BENCH_CHECK and GAZETTE_BENCH_SHELF name the tools,
// GAZETTE_BENCH_PACKAGE the unpacked profile package, GAZETTE_BENCH_EDITIONS a folder of editions
// (profiles-DATE.tar.xz, each unpacking to package/), GAZETTE_BENCH_SCRATCH a folder for the
// imported files.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/git_history.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string FromEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

struct Run {
  bool ok = false;
  int status = -1;
  double seconds = 0;
  double cpuSeconds = 0;
  double peakMebibytes = 0;  // the largest resident set the program reached
};

// Runs the program with its output thrown away; its wall and processor time.
Run Time(const std::vector<std::string>& args) {
  std::vector<std::string> text = args;
  std::vector<char*> argv;
  for (std::string& a : text) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  Run run;
  if (spawned != 0) return run;
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  run.peakMebibytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.ok = run.status == 0;
  return run;
}

constexpr const char* kImport = "tools: full import of the country profiles (gazette-import)";
constexpr const char* kCheck = "tools: full check of the imported database (gazette-check)";

std::string Output() { return FromEnv("GAZETTE_BENCH_SCRATCH") + "/gazette-bench-import"; }

void Report(benchmark::State& state, const Run& run, const std::string& figure) {
  state.counters["value"] = run.seconds;
  state.counters["floor"] = 0;
  state.counters["target"] = 0;
  state.counters["cpu_seconds"] = run.cpuSeconds;
  state.SetLabel("s|" + figure);
}

bool HavePackage(benchmark::State& state, const std::string& figure) {
  state.SetLabel("s|" + figure);
  const std::string package = FromEnv("GAZETTE_BENCH_PACKAGE");
  if (package.empty() || !fs::is_directory(package)) {
    state.SkipWithError("the country profile package is absent (npm could not fetch it)");
    return false;
  }
  return true;
}

void Import(benchmark::State& state) {
  for (auto _ : state) {
    if (!HavePackage(state, kImport)) continue;
    fs::remove_all(Output());
    fs::create_directories(Output());
    const Run run =
        Time({FromEnv("GAZETTE_BENCH_IMPORT"), FromEnv("GAZETTE_BENCH_PACKAGE"), Output()});
    if (!run.ok) {
      state.SkipWithError("gazette-import failed");
      continue;
    }
    Report(state, run, kImport);
  }
}

void Check(benchmark::State& state) {
  for (auto _ : state) {
    if (!HavePackage(state, kCheck)) continue;
    if (!fs::exists(Output() + "/world92.ndx")) {
      state.SkipWithError("no imported database to check");
      continue;
    }
    // the check reports problems through its status; the time counts either way
    const Run run = Time({FromEnv("GAZETTE_BENCH_CHECK"), Output()});
    if (run.status < 0) {
      state.SkipWithError("gazette-check could not be run");
      continue;
    }
    Report(state, run,
           std::string(kCheck) +
               (run.ok ? " (no problems)" : " (status " + std::to_string(run.status) + ")"));
  }
}

constexpr const char* kEditionTime = "tools: import of the largest weekly edition";
constexpr const char* kEditionMemory = "tools: peak memory of that import";

// The largest edition of GAZETTE_BENCH_EDITIONS unpacked into the scratch folder, once; its
// package folder, or empty when there is none.
std::string LargestEdition(std::string& name) {
  const std::string folder = FromEnv("GAZETTE_BENCH_EDITIONS");
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) return {};
  fs::path largest;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string file = entry.path().filename().string();
    if (file.size() < 7 || file.compare(file.size() - 7, 7, ".tar.xz") != 0) continue;
    if (largest.empty() || entry.file_size(error) > fs::file_size(largest, error)) {
      largest = entry.path();
    }
  }
  if (largest.empty()) return {};
  name = largest.filename().string();
  const std::string into = FromEnv("GAZETTE_BENCH_SCRATCH") + "/edition";
  if (!fs::exists(into + "/package/SUMMARY.md")) {
    fs::create_directories(into);
    if (!Time({"/usr/bin/tar", "-xJf", largest.string(), "-C", into}).ok) return {};
  }
  return into + "/package";
}

// One import of the largest edition, reported as its time or its peak memory.
void Edition(benchmark::State& state, bool memory) {
  const char* figure = memory ? kEditionMemory : kEditionTime;
  for (auto _ : state) {
    state.SetLabel(std::string(memory ? "MiB|" : "s|") + figure);
    std::string name;
    const std::string package = LargestEdition(name);
    if (package.empty()) {
      state.SkipWithError("no editions: GAZETTE_EDITIONS names no folder of profiles-DATE.tar.xz");
      continue;
    }
    fs::remove_all(Output());
    fs::create_directories(Output());
    const Run run = Time({FromEnv("GAZETTE_BENCH_IMPORT"), package, Output()});
    if (!run.ok) {
      state.SkipWithError("gazette-import failed on the edition");
      continue;
    }
    state.counters["value"] = memory ? run.peakMebibytes : run.seconds;
    state.counters["floor"] = 0;
    state.counters["target"] = 0;
    state.counters["cpu_seconds"] = run.cpuSeconds;
    if (memory) {
      // beside it, per MiB of the edition's largest profile
      std::uintmax_t largest = 0;
      std::error_code error;
      for (const auto& entry : fs::recursive_directory_iterator(package, error)) {
        if (entry.path().extension() == ".json")
          largest = std::max(largest, entry.file_size(error));
      }
      if (largest > 0)
        state.counters["per_mib_of_largest_profile"] =
            run.peakMebibytes / (static_cast<double>(largest) / (1 << 20));
    }
    state.SetLabel(std::string(memory ? "MiB|" : "s|") + figure + " (" + name + ")");
  }
}

constexpr const char* kShelf =
    "tools: yearly shelf of the weekly editions (gazette-shelf), floor: one import";

// Every edition unpacked and committed on its date into a repository made once in the scratch
// folder; the clone's path, or empty when there are no editions. `count` is how many.
std::string EditionHistory(std::size_t& count) {
  const std::string folder = FromEnv("GAZETTE_BENCH_EDITIONS");
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) return {};
  std::vector<fs::path> editions;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string file = entry.path().filename().string();
    if (file.starts_with("profiles-") && file.ends_with(".tar.xz")) editions.push_back(entry);
  }
  std::sort(editions.begin(), editions.end());
  count = editions.size();
  if (editions.empty()) return {};
  const fs::path clone = FromEnv("GAZETTE_BENCH_SCRATCH") + "/clone";
  if (fs::exists(clone / ".git")) return clone;
  gazette::testing_support::GitHistory history(clone);
  for (const fs::path& edition : editions) {
    const fs::path into = FromEnv("GAZETTE_BENCH_SCRATCH") + "/unpacked";
    fs::remove_all(into);
    fs::create_directories(into);
    if (!Time({"/usr/bin/tar", "-xJf", edition.string(), "-C", into.string()}).ok) return {};
    // profiles-YYYY-MM-DD.tar.xz
    history.Commit(gazette::testing_support::ReadTree(into / "package"),
                   edition.filename().string().substr(9, 10));
    fs::remove_all(into);
  }
  return clone;
}

// The shelf made from nothing, as editions per second, beside the rate of one import of the
// largest edition: with an edition a core, the shelf takes about one import's time.
void Shelf(benchmark::State& state) {
  for (auto _ : state) {
    state.SetLabel(std::string("editions/s|") + kShelf);
    std::size_t count = 0;
    std::string name;
    const std::string clone = EditionHistory(count);
    const std::string package = LargestEdition(name);
    if (clone.empty() || package.empty()) {
      state.SkipWithError("no editions: GAZETTE_EDITIONS names no folder of profiles-DATE.tar.xz");
      continue;
    }
    fs::remove_all(Output());
    fs::create_directories(Output());
    const Run one = Time({FromEnv("GAZETTE_BENCH_IMPORT"), package, Output()});
    const std::string shelf = FromEnv("GAZETTE_BENCH_SCRATCH") + "/shelf";
    fs::remove_all(shelf);
    const Run run = Time({FromEnv("GAZETTE_BENCH_SHELF"), clone, shelf});
    fs::remove_all(shelf);
    if (!one.ok || !run.ok) {
      state.SkipWithError("gazette-import or gazette-shelf failed on the editions");
      continue;
    }
    state.counters["value"] = static_cast<double>(count) / run.seconds;
    state.counters["floor"] = 1 / one.seconds;
    state.counters["target"] = 0;
    state.counters["seconds"] = run.seconds;
    state.counters["import_seconds"] = one.seconds;
    state.SetLabel(std::string("editions/s|") + kShelf + " (" + std::to_string(count) +
                   " editions)");
  }
}

constexpr const char* kLargeCheck =
    "tools: peak memory of gazette-check on the sample database with 256 MiB of lines after it";

// The tools read a data file a block at a time, so their memory does not grow with its size:
// the sample database with a quarter of a gigabyte of body lines after its closing line.
void CheckLargeFile(benchmark::State& state) {
  for (auto _ : state) {
    state.SetLabel("MiB|" + std::string(kLargeCheck));
    const fs::path dir = FromEnv("GAZETTE_BENCH_SCRATCH") + "/gazette-bench-large";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path sample = fs::path(GAZETTE_SOURCE_DIR) / "data/sample";
    for (const char* name : {"world92.ndx", "worlda-k.txt", "worldl-z.txt"})
      fs::copy_file(sample / name, dir / name);
    {
      std::FILE* out = std::fopen((dir / "worldl-z.txt").c_str(), "ab");
      const std::string line = "Padding of the kind a hostile file carries, line after line.\r\n";
      std::string chunk;
      while (chunk.size() < (1u << 20)) chunk += line;
      for (std::size_t written = 0; out != nullptr && written < (256u << 20);
           written += chunk.size())
        std::fwrite(chunk.data(), 1, chunk.size(), out);
      if (out != nullptr) std::fclose(out);
    }
    const Run run = Time({FromEnv("GAZETTE_BENCH_CHECK"), dir.string()});
    fs::remove_all(dir);
    if (run.status < 0) {
      state.SkipWithError("gazette-check could not be run");
      continue;
    }
    state.counters["value"] = run.peakMebibytes;
    state.counters["floor"] = 0;
    state.counters["target"] = 0;
    state.counters["seconds"] = run.seconds;
  }
}

constexpr const char* kArrayImport =
    "tools: peak memory of an import of one profile that is a 16 MiB JSON array of short words, "
    "floor: the profile's size";

// A profile far past what a record can show, in the shape that costs the most memory a byte: one
// field whose value is an array of millions of short texts. The import holds no more of it than
// the record can show, so its peak stays a small multiple of the profile.
void ImportArray(benchmark::State& state) {
  for (auto _ : state) {
    state.SetLabel("MiB|" + std::string(kArrayImport));
    const fs::path package = FromEnv("GAZETTE_BENCH_SCRATCH") + "/gazette-bench-array";
    fs::remove_all(package);
    fs::create_directories(package / "r");
    std::FILE* summary = std::fopen((package / "SUMMARY.md").c_str(), "wb");
    std::FILE* profile = std::fopen((package / "r/at.json").c_str(), "wb");
    std::size_t bytes = 0;
    if (summary != nullptr && profile != nullptr) {
      std::fputs("`at` Atlantis\n", summary);
      std::string json = "{\"Geography\": {\"Features\": [\"word000\"";
      for (int i = 1; json.size() < (16u << 20); ++i) {
        char word[16];
        std::snprintf(word, sizeof word, ",\"word%03d\"", i % 1000);
        json += word;
      }
      json += "]}}";
      bytes = json.size();
      std::fwrite(json.data(), 1, json.size(), profile);
    }
    if (summary != nullptr) std::fclose(summary);
    if (profile != nullptr) std::fclose(profile);
    fs::remove_all(Output());
    fs::create_directories(Output());
    const Run run = Time({FromEnv("GAZETTE_BENCH_IMPORT"), package.string(), Output()});
    fs::remove_all(package);
    if (!run.ok) {
      state.SkipWithError("gazette-import failed on the array");
      continue;
    }
    state.counters["value"] = run.peakMebibytes;
    state.counters["floor"] = static_cast<double>(bytes) / (1 << 20);
    state.counters["target"] = 0;
    state.counters["seconds"] = run.seconds;
  }
}

constexpr const char* kPerProfile =
    "tools: peak memory of an import per MiB of its one 16 MiB profile, the worst of five shapes "
    "(floor: the profile itself)";

// A one-profile package in the scratch folder: `head`, then items as `item(i)` gives them
// (separator and all) until the profile holds `bytes`, then `tail`, written as they come, so that
// the bench holds none of it: a child's peak resident memory counts the bench's own peak at the
// moment the child was started. Its folder and the profile's size.
fs::path OneProfilePackage(const std::string& name, const std::string& head,
                           const std::function<std::string(std::size_t i)>& item,
                           const std::string& tail, std::size_t bytes, std::size_t& size) {
  const fs::path package = FromEnv("GAZETTE_BENCH_SCRATCH") + "/gazette-bench-" + name;
  fs::remove_all(package);
  fs::create_directories(package / "r");
  if (std::FILE* summary = std::fopen((package / "SUMMARY.md").c_str(), "wb")) {
    std::fputs("`at` Atlantis\n", summary);
    std::fclose(summary);
  }
  size = 0;
  std::FILE* out = std::fopen((package / "r/at.json").c_str(), "wb");
  if (out == nullptr) return package;
  const auto put = [&](const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), out);
    size += text.size();
  };
  put(head);
  for (std::size_t i = 0; size < bytes; ++i) put(item(i));
  put(tail);
  std::fclose(out);
  return package;
}

// The shapes that cost an import the most a byte of profile: arrays of millions of short values
// (under a field, and under a "text" key, which goes first and is read whatever follows it),
// one text as long as the profile, in paragraphs, and with markup. Peak memory per MiB of the
// profile, which stays a small multiple however large the profile grows.
void ImportPerProfile(benchmark::State& state) {
  for (auto _ : state) {
    state.SetLabel("MiB per MiB|" + std::string(kPerProfile));
    constexpr std::size_t kBytes = 16u << 20;
    const auto word = [](std::size_t i) {
      char text[16];
      std::snprintf(text, sizeof text, "word%03zu", i % 1000);
      return std::string(text);
    };
    // word000 word001 ..., with `gap` in place of every 50th space
    const auto words = [&](const char* gap) {
      return [&word, gap](std::size_t i) {
        return std::string(i == 0 ? "" : i % 50 == 0 ? gap : " ") + word(i);
      };
    };
    const auto quoted = [&](std::size_t i) {
      return std::string(i == 0 ? "" : ",") + "\"" + word(i) + "\"";
    };
    const struct {
      const char* name;
      std::string head;
      std::function<std::string(std::size_t)> item;
      std::string tail;
    } shapes[] = {
        {"array", "{\"Geography\": {\"Features\": [", quoted, "]}}"},
        {"text_array", "{\"Geography\": {\"Features\": {\"text\": [", quoted, "]}}}"},
        {"one_text", "{\"Geography\": {\"Features\": {\"text\": \"", words(" "), "\"}}}"},
        {"paragraphs", "{\"Geography\": {\"Features\": {\"text\": \"", words("\\n"), "\"}}}"},
        {"markup", "{\"Geography\": {\"Features\": {\"text\": \"", words("<p>"), "\"}}}"},
    };
    double worst = 0;
    bool ok = true;
    for (const auto& shape : shapes) {
      std::size_t size = 0;
      const fs::path package =
          OneProfilePackage(shape.name, shape.head, shape.item, shape.tail, kBytes, size);
      fs::remove_all(Output());
      fs::create_directories(Output());
      const Run run = Time({FromEnv("GAZETTE_BENCH_IMPORT"), package.string(), Output()});
      fs::remove_all(package);
      ok = ok && run.ok;
      const double perMiB = run.peakMebibytes / (static_cast<double>(size) / (1 << 20));
      state.counters[shape.name] = perMiB;
      worst = std::max(worst, perMiB);
    }
    if (!ok) {
      state.SkipWithError("gazette-import failed on a profile");
      continue;
    }
    state.counters["value"] = worst;
    state.counters["floor"] = 1;
    state.counters["target"] = 0;
  }
}

constexpr const char* kMarks =
    "tools: import of one letter and 400,000 combining marks, per MiB of JSON (floor: 40,000)";

// A one-profile package whose one field is a Han letter followed by `marks` combining acute
// accents: a run that never breaks, which ICU would take in time growing with its square.
// Seconds per MiB of the profile, so that a linear import gives the same figure for both sizes.
double MarksSecondsPerMiB(std::size_t marks, bool& ok) {
  const fs::path dir = FromEnv("GAZETTE_BENCH_SCRATCH") + "/gazette-bench-marks";
  fs::remove_all(dir);
  fs::create_directories(dir / "package/r");
  std::string json = "{\"T\": {\"F\": \"\u4E2D";
  for (std::size_t i = 0; i < marks; ++i) json += "\u0301";
  json += "\"}}";
  const auto write = [&](const char* name, const std::string& bytes) {
    std::FILE* out = std::fopen((dir / "package" / name).c_str(), "wb");
    if (out == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  };
  write("r/mu.json", json);
  write("SUMMARY.md", "`mu` Mu\n");
  const Run run =
      Time({FromEnv("GAZETTE_BENCH_IMPORT"), (dir / "package").string(), (dir / "data").string()});
  fs::remove_all(dir);
  ok = ok && run.ok;
  return run.seconds / (static_cast<double>(json.size()) / (1 << 20));
}

void ImportMarks(benchmark::State& state) {
  for (auto _ : state) {
    state.SetLabel("s per MiB|" + std::string(kMarks));
    bool ok = true;
    const double small = MarksSecondsPerMiB(40000, ok);
    const double large = MarksSecondsPerMiB(400000, ok);
    if (!ok) {
      state.SkipWithError("gazette-import failed on the marks");
      continue;
    }
    state.counters["value"] = large;
    state.counters["floor"] = small;
    state.counters["target"] = 2 * small;  // linear: the same rate, give or take start-up
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("tools/import", Import)->Iterations(1)->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("tools/check", Check)->Iterations(1)->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("tools/edition", Edition, false)
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("tools/edition_memory", Edition, true)
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  // before the shelf, whose history the bench builds in its own memory
  benchmark::RegisterBenchmark("tools/import_memory_per_profile", ImportPerProfile)
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("tools/shelf", Shelf)->Iterations(1)->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("tools/import_array_memory", ImportArray)
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("tools/import_marks", ImportMarks)
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("tools/check_large_file", CheckLargeFile)
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(Output());
  return 0;
}
