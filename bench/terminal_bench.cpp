// Benchmarks of the real binary on a pseudo-terminal of 80 x 25, xterm-256color, UTF-8: bytes
// sent per key beside the floor for the same change of screen, key latency beside the pty's own,
// processor time while waiting at each level, start-up, peak resident memory, "/" from Enter to
// the hits on screen, and "=" on a page to the comparison on screen.
//
// Each benchmark runs once and reports counters: value, floor and target (0: none). The label is
// the unit. GAZETTE_BENCH_BIN names the binary, GAZETTE_BENCH_DATA the database's folder,
// GAZETTE_BENCH_SCRATCH a folder for a copy of it, GAZETTE_BENCH_TRACE (optional) a file that
// receives the bytes of every measured key.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_env.h"
#include "bench/database_tour.h"
#include "bench/gazette_session.h"
#include "bench/key_latency.h"
#include "bench/process_stats.h"

namespace {

using namespace gazette::bench;

struct Config : BenchPaths {
  std::string trace;
};

Config& TheConfig() {
  static Config config;
  return config;
}

const DatabaseTour& Tour() {
  static const DatabaseTour tour = TourDatabase(TheConfig().data);
  return tour;
}

// The figure's counters; the label is "unit|what the figure is", read by the report.
void Report(benchmark::State& state, double value, double floor, double target,
            const std::string& unit, const std::string& figure) {
  state.counters["value"] = value;
  state.counters["floor"] = floor;
  state.counters["target"] = target;
  state.SetLabel(unit + "|" + figure);
}

// A figure that cannot be measured here: its row says why.
void Skip(benchmark::State& state, const std::string& unit, const std::string& figure,
          const std::string& why) {
  state.SetLabel(unit + "|" + figure);
  state.SkipWithError(why.c_str());
}

void Trace(const std::string& what, const KeyCost& cost) {
  if (TheConfig().trace.empty()) return;
  std::ofstream out(TheConfig().trace, std::ios::app);
  out << "== " << what << ": " << cost.bytes << " bytes, floor " << cost.floor << "\n"
      << Printable(cost.trace) << "\n";
}

double Mean(const std::vector<KeyCost>& costs, bool floor) {
  double sum = 0;
  for (const KeyCost& c : costs) sum += static_cast<double>(floor ? c.floor : c.bytes);
  return costs.empty() ? 0 : sum / static_cast<double>(costs.size());
}

void ReportKeys(benchmark::State& state, const std::string& what, const std::vector<KeyCost>& costs,
                double target) {
  for (const KeyCost& c : costs) Trace(what, c);
  Report(state, Mean(costs, false), Mean(costs, true), target, "bytes", "bytes per key: " + what);
}

// The list, menus and letter jump share one session, in the order they are registered.
GazetteSession& ListSession() {
  static std::unique_ptr<GazetteSession> session;
  if (!session) {
    session = std::make_unique<GazetteSession>(TheConfig().binary, TheConfig().data);
    session->ToList(Tour());
  }
  return *session;
}

constexpr int kRepeats = 5;

void HighlightDown(benchmark::State& state) {
  for (auto _ : state) {
    GazetteSession& s = ListSession();
    std::vector<KeyCost> costs;
    for (int i = 0; i < kRepeats; ++i) costs.push_back(s.Measure(VTERM_KEY_DOWN));
    ReportKeys(state, "highlight one row down", costs, 88);
  }
}

void ListScroll(benchmark::State& state) {
  for (auto _ : state) {
    if (Tour().names.size() < 23 + kRepeats) {
      Skip(state, "bytes", "bytes per key: the list scrolls one line (23 rows of 24 columns)",
           "the database has too few countries for the list to scroll");
      continue;
    }
    GazetteSession& s = ListSession();
    s.PressMany(VTERM_KEY_DOWN, 24 - s.HighlightRow(2));  // to the last row
    std::vector<KeyCost> costs;
    for (int i = 0; i < kRepeats; ++i) costs.push_back(s.Measure(VTERM_KEY_DOWN));
    ReportKeys(state, "the list scrolls one line (23 rows of 24 columns)", costs, 760);
  }
}

void LetterJump(benchmark::State& state) {
  for (auto _ : state) {
    GazetteSession& s = ListSession();
    std::vector<KeyCost> costs;
    for (const char letter : {'M', 'C', 'S', 'B', 'N', 'G'}) costs.push_back(s.MeasureChar(letter));
    ReportKeys(state, "letter jump", costs, 0);
  }
}

// Enter on a country and Esc back, for a few countries; measured once for both figures.
struct MenuCosts {
  std::vector<KeyCost> opened, closed;
};

const MenuCosts& TopicMenuCosts() {
  static MenuCosts costs;
  static bool measured = false;
  if (!measured) {
    GazetteSession& s = ListSession();
    s.MeasureChar('A');
    for (int i = 0; i < kRepeats; ++i) {
      costs.opened.push_back(s.Measure(VTERM_KEY_ENTER));
      costs.closed.push_back(s.Measure(VTERM_KEY_ESCAPE));
      s.PressMany(VTERM_KEY_DOWN, 1);
    }
    measured = true;
  }
  return costs;
}

void TopicMenu(benchmark::State& state, bool open) {
  for (auto _ : state) {
    const MenuCosts& costs = TopicMenuCosts();
    ReportKeys(state, open ? "topic menu opens" : "topic menu closes",
               open ? costs.opened : costs.closed, 0);
  }
}

void PageScroll(benchmark::State& state, bool wide) {
  for (auto _ : state) {
    const PagePath& path = wide ? Tour().widePage : Tour().narrowPage;
    if (!path.found) {
      Skip(state, "bytes",
           wide ? "bytes per key: a long page of full width scrolls one line"
                : "bytes per key: a long narrower page scrolls one line",
           wide ? "no long page of full width in the database"
                : "no long narrow page in the database");
      continue;
    }
    GazetteSession s(TheConfig().binary, TheConfig().data);
    s.ToList(Tour());
    if (!s.OpenPage(path)) {
      Skip(state, "bytes", "bytes per key: a long page scrolls one line", "the page did not open");
      continue;
    }
    std::vector<KeyCost> costs;
    for (int i = 0; i < kRepeats; ++i) costs.push_back(s.Measure(VTERM_KEY_DOWN));
    const double floor = Mean(costs, true);
    // within 30 bytes of the new line's own, as a scroll region allows; 1.5 x for a narrow page
    ReportKeys(
        state,
        wide ? "a long page of full width scrolls one line"
             : "a long page " + std::to_string(path.width + 2) + " columns wide scrolls one line",
        costs, wide ? floor + 17 : 1.5 * floor);
  }
}

// Latency ------------------------------------------------------------------------------------

struct KeyLatency {
  Percentiles ms;
  double cpuPerKeyMs = 0;  // the program's own time on a processor per key
};

constexpr int kLatencyKeys = 300;

Percentiles& PtyOwnLatency() {
  static Percentiles own;
  static bool measured = false;
  if (!measured) {
    own = Of(EchoLatencies(TheConfig().self, kLatencyKeys));
    measured = true;
  }
  return own;
}

KeyLatency& GazetteLatency() {
  static KeyLatency gazette;
  static bool measured = false;
  if (!measured) {
    GazetteSession s(TheConfig().binary, TheConfig().data);
    s.ToList(Tour());
    // down through the list, past its edge so that it scrolls, and back up
    const int half = kLatencyKeys / 2;
    const double before = RunNanoseconds(s.Pty().Pid());
    gazette.ms = Of(Latencies(s.Pty(), kLatencyKeys, [&s, half](int i) {
      return s.Pty().Press(i < half ? VTERM_KEY_DOWN : VTERM_KEY_UP);
    }));
    gazette.cpuPerKeyMs = (RunNanoseconds(s.Pty().Pid()) - before) / 1e6 / kLatencyKeys;
    measured = true;
  }
  return gazette;
}

void Latency(benchmark::State& state, bool p99) {
  for (auto _ : state) {
    const Percentiles& own = PtyOwnLatency();
    const KeyLatency& gz = GazetteLatency();
    const double floor = p99 ? own.p99 : own.median;
    state.counters["cpu_per_key_ms"] = gz.cpuPerKeyMs;
    Report(state, p99 ? gz.ms.p99 : gz.ms.median, floor, floor + 0.05, "ms",
           std::string("latency: key to complete output, ") + (p99 ? "99th percentile" : "median"));
  }
}

// The database copied twice onto a shelf in the scratch folder, and Left and Right between the
// two editions of the long page of full width, in turn: the other edition's page read, laid out
// and on the screen, from the key to its last byte.
void EditionStep(benchmark::State& state) {
  namespace fs = std::filesystem;
  const char* figure = "latency: Left/Right to the other edition's page, median";
  for (auto _ : state) {
    const PagePath& path = Tour().widePage.found ? Tour().widePage : Tour().narrowPage;
    if (!path.found) {
      Skip(state, "ms", figure, "no long page in the database");
      continue;
    }
    const fs::path shelf = fs::path(TheConfig().scratch) / "gazette-bench-shelf";
    fs::remove_all(shelf);
    for (const char* date : {"2024-01-01", "2025-01-01"}) {
      fs::create_directories(shelf / date);
      for (const char* name : {"world92.ndx", "worlda-k.txt", "worldl-z.txt"})
        fs::copy_file(fs::path(TheConfig().data) / name, shelf / date / name);
    }
    GazetteSession s(TheConfig().binary, (shelf / "2025-01-01").string());
    s.ToList(Tour());
    if (!s.OpenPage(path)) {
      Skip(state, "ms", figure, "the page did not open");
      continue;
    }
    constexpr int kSteps = 100;
    const Percentiles ms = Of(Latencies(s.Pty(), kSteps, [&s](int i) {
      return s.Pty().Press(i % 2 == 0 ? VTERM_KEY_LEFT : VTERM_KEY_RIGHT);
    }));
    fs::remove_all(shelf);
    state.counters["p99"] = ms.p99;
    Report(state, ms.median, PtyOwnLatency().median, 5, "ms", figure);
  }
}

// Idle ---------------------------------------------------------------------------------------

constexpr double kIdleSeconds = 3;

void MeasureIdle(benchmark::State& state, GazetteSession& s, const std::string& what) {
  s.Settle();
  const pid_t pid = s.Pty().Pid();
  const double cpu = CpuSeconds(pid), run = RunNanoseconds(pid), woke = WakeUps(pid);
  s.Pty().ReadUntilQuiet(milliseconds(static_cast<int>(kIdleSeconds * 1000)),
                         milliseconds(static_cast<int>(kIdleSeconds * 1000)));
  const double scale = 10 / kIdleSeconds;
  Report(state, (CpuSeconds(pid) - cpu) * scale, 0, 0, "s per 10 s", what);
  // the same from the scheduler's nanoseconds, which see the short wakes the ticks miss
  state.counters["scheduler"] = (RunNanoseconds(pid) - run) / 1e9 * scale;
  state.counters["wakeups"] = (WakeUps(pid) - woke) * scale;
}

enum class Level { kList, kMenu, kPage, kDiskPrompt };

void Idle(benchmark::State& state, Level level) {
  for (auto _ : state) {
    std::string dir = TheConfig().data;
    if (level == Level::kDiskPrompt) {
      if (Tour().firstLz < 0) {
        Skip(state, "s per 10 s", "idle: processor time waiting at the disk prompt",
             "no country in worldl-z.txt");
        continue;
      }
      // only the first disk at hand: opening a country of the second asks for it
      dir = TheConfig().scratch + "/gazette-bench-disk1";
      std::filesystem::remove_all(dir);
      std::filesystem::create_directories(dir);
      std::filesystem::copy_file(TheConfig().data + "/world92.ndx", dir + "/world92.ndx");
      std::filesystem::create_symlink(TheConfig().data + "/worlda-k.txt", dir + "/worlda-k.txt");
    }
    GazetteSession s(TheConfig().binary, dir);
    s.ToList(Tour());
    if (level == Level::kMenu) s.PressMany(VTERM_KEY_ENTER, 1);
    if (level == Level::kPage && !s.OpenPage(Tour().longestPage)) {
      Skip(state, "s per 10 s", "idle: processor time waiting at a long page",
           "the page did not open");
      continue;
    }
    if (level == Level::kDiskPrompt) {
      s.PressMany(VTERM_KEY_DOWN, Tour().firstLz);
      s.PressMany(VTERM_KEY_ENTER, 1);
      if (s.Pty().Text({12, 25}, 33) != "Place DISK #2 in the drive please") {
        Skip(state, "s per 10 s", "idle: processor time waiting at the disk prompt",
             "the disk prompt did not show");
        continue;
      }
    }
    static const char* const kWhat[] = {"the list", "the topic menu", "a long page",
                                        "the disk prompt"};
    MeasureIdle(state, s,
                std::string("idle: processor time waiting at ") + kWhat[static_cast<int>(level)]);
    if (level == Level::kDiskPrompt) std::filesystem::remove_all(dir);
  }
}

// Start-up and memory ------------------------------------------------------------------------

constexpr int kStarts = 20;
constexpr int kTitleStarts = 5;  // each waits for the title window to grow: about a second

bool ShowsFrame(const PtySession& p) {
  for (const TermCell& cell : p.Cells().cells) {
    if (cell.ch == U'╔') return true;
  }
  return false;
}

void FirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<double> gazette, anything;
    for (int i = 0; i < kStarts; ++i) {
      PtySession echo({.program = "/bin/echo", .args = {"x"}});
      if (echo.WaitFor([&echo] { return echo.Glyph({1, 1}) == "x"; }, milliseconds(5000))) {
        anything.push_back(Ms(echo.LastOutputTime() - echo.StartTime()));
      }
      GazetteSession s(TheConfig().binary, TheConfig().data);
      PtySession& pty = s.Pty();
      if (pty.WaitFor([&pty] { return ShowsFrame(pty); }, milliseconds(5000))) {
        gazette.push_back(Ms(pty.LastOutputTime() - pty.StartTime()));
      }
    }
    Report(state, Median(gazette), Median(anything), 2.2, "ms",
           "start-up: exec to the title window's first frame");
  }
}

void TitleToList(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<double> ms;
    for (int i = 0; i < kTitleStarts; ++i) {
      GazetteSession s(TheConfig().binary, TheConfig().data);
      s.WaitForTitle();
      ms.push_back(Ms(s.EndTitlePause(Tour())));
    }
    Report(state, Median(ms), PtyOwnLatency().median, 0, "ms",
           "start-up: key ending the title pause to the complete list");
  }
}

void PeakMemory(benchmark::State& state) {
  for (auto _ : state) {
    PtySession cat({.program = "/bin/cat"});
    cat.SendRaw("x\n\x04");
    cat.WaitForExit(milliseconds(5000));
    const struct rusage catUsage = cat.Usage();

    // a whole session: the list, both menus and the longest page, back out and end
    GazetteSession s(TheConfig().binary, TheConfig().data);
    s.ToList(Tour());
    s.PressMany(VTERM_KEY_DOWN, 30);
    s.PressMany(VTERM_KEY_UP, 30);
    if (Tour().longestPage.found && s.OpenPage(Tour().longestPage)) {
      s.PressMany(VTERM_KEY_DOWN, Tour().longestPage.lines);
      for (int level = 0; level < 3; ++level) s.PressMany(VTERM_KEY_ESCAPE, 1);
    }
    const double hwm = VmHwmMiB(s.Pty().Pid());
    s.PressMany(VTERM_KEY_ESCAPE, 1);
    if (s.Pty().WaitForExit(milliseconds(5000)) != 0) {
      Skip(state, "MiB", "memory: peak resident over a whole session",
           "gazette did not end with status 0 after Esc in the list");
      continue;
    }
    state.counters["vmhwm_before_exit"] = hwm;
    Report(state, PeakMiB(s.Pty().Usage()), PeakMiB(catUsage), 2.5, "MiB",
           "memory: peak resident over a whole session");
  }
}

// "/" with a word, then Enter: the time from Enter to the chunk of output that completes the
// hits menu's title, on the real pty; Esc takes the list back before the next round.
void FindToHits(benchmark::State& state, const char* word) {
  const std::string figure = std::string("find: Enter to the hits on screen, \"") + word + "\"";
  for (auto _ : state) {
    GazetteSession s(TheConfig().binary, TheConfig().data);
    s.ToList(Tour());
    std::vector<double> ms;
    for (int round = 0; round < 20; ++round) {
      PtySession& pty = s.Pty();
      pty.SendRaw(std::string("/") + word);
      s.Settle();
      const SteadyTime pressed = pty.Press(VTERM_KEY_ENTER);
      const auto titled = [&pty, word] {
        return pty.Text({1, 1}, 80).find(std::string("found: ") + word) != std::string::npos;
      };
      if (!pty.WaitFor(titled, milliseconds(5000))) break;
      ms.push_back(Ms(pty.LastOutputTime() - pressed));
      s.Settle();
      s.PressMany(VTERM_KEY_ESCAPE, 1);
    }
    if (ms.size() < 20) {
      Skip(state, "ms", figure, "the hits menu did not come");
      continue;
    }
    Report(state, Median(ms), PtyOwnLatency().median, 10, "ms", figure);
  }
}

// "=" on the longest page: the time from the key to the chunk of output that completes the
// comparison's title, on the real pty; Esc takes the page back before the next round.
void CompareToRows(benchmark::State& state) {
  const std::string figure = "compare: \"=\" to the rows on screen, the longest page's section";
  for (auto _ : state) {
    GazetteSession s(TheConfig().binary, TheConfig().data);
    s.ToList(Tour());
    if (!Tour().longestPage.found || !s.OpenPage(Tour().longestPage)) {
      Skip(state, "ms", figure, "the longest page did not open");
      continue;
    }
    std::vector<double> ms;
    for (int round = 0; round < 20; ++round) {
      PtySession& pty = s.Pty();
      s.Settle();
      const SteadyTime pressed = pty.SendRaw("=");
      const auto titled = [&pty] {
        const std::string top = pty.Text({1, 1}, 80);
        return top.find(" ranked") != std::string::npos || top.find(" listed") != std::string::npos;
      };
      if (!pty.WaitFor(titled, milliseconds(5000))) break;
      ms.push_back(Ms(pty.LastOutputTime() - pressed));
      s.Settle();
      s.PressMany(VTERM_KEY_ESCAPE, 1);
      pty.WaitFor(
          [&pty] {
            return pty.Text({1, 1}, 80).find(" ranked") == std::string::npos &&
                   pty.Text({1, 1}, 80).find(" listed") == std::string::npos;
          },
          milliseconds(5000));
    }
    if (ms.size() < 20) {
      Skip(state, "ms", figure, "the comparison did not come");
      continue;
    }
    Report(state, Median(ms), PtyOwnLatency().median, 20, "ms", figure);
  }
}

void Register(const char* name, void (*fn)(benchmark::State&)) {
  benchmark::RegisterBenchmark(name, fn)->Iterations(1)->Unit(benchmark::kMillisecond);
}

template <typename Arg>
void Register(const char* name, void (*fn)(benchmark::State&, Arg), Arg arg) {
  benchmark::RegisterBenchmark(name, fn, arg)->Iterations(1)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == kPtyEchoFlag) return PtyEcho();
  benchmark::Initialize(&argc, argv);
  Config& config = TheConfig();
  ReadPaths(config);
  config.trace = FromEnv("GAZETTE_BENCH_TRACE", "");
  if (!config.trace.empty()) std::ofstream(config.trace, std::ios::trunc);

  Register("keys/highlight_down", HighlightDown);
  Register("keys/list_scroll", ListScroll);
  Register("keys/letter_jump", LetterJump);
  Register("keys/topic_menu_open", TopicMenu, true);
  Register("keys/topic_menu_close", TopicMenu, false);
  Register("keys/page_scroll_wide", PageScroll, true);
  Register("keys/page_scroll_narrow", PageScroll, false);
  Register("latency/median", Latency, false);
  Register("latency/p99", Latency, true);
  Register("latency/edition_step", EditionStep);
  Register("idle/list", Idle, Level::kList);
  Register("idle/topic_menu", Idle, Level::kMenu);
  Register("idle/page", Idle, Level::kPage);
  Register("idle/disk_prompt", Idle, Level::kDiskPrompt);
  Register("startup/first_frame", FirstFrame);
  Register("startup/title_to_list", TitleToList);
  Register("memory/peak", PeakMemory);
  Register("find/danube", FindToHits, "danube");
  Register("find/lithium", FindToHits, "lithium");
  Register("compare/longest_page", CompareToRows);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
