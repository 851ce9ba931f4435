// Benchmarks of gazette beside programs that do the same work on a terminal: dialog's and
// whiptail's menus of the database's country names beside the country list, and less on the
// text of a long page beside the text page. All run on the same pty (80 x 25, xterm-256color,
// UTF-8) in rounds that take each program in turn, so that the machine's load falls on all of
// them alike; each figure is the median over the rounds.
//
// Each benchmark runs once and reports counters: value (gazette), floor and target (0: none),
// and peer_NAME for each peer that did the work. The label is "unit|what the figure is".
// GAZETTE_BENCH_BIN, GAZETTE_BENCH_DATA and GAZETTE_BENCH_SCRATCH as for the terminal
// benchmarks; GAZETTE_BENCH_ROUNDS the number of rounds (default 5).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_env.h"
#include "bench/database_tour.h"
#include "bench/gazette_session.h"
#include "bench/key_latency.h"
#include "bench/peer_programs.h"
#include "bench/process_stats.h"

namespace {

using namespace gazette::bench;

struct Config : BenchPaths {
  int rounds = 5;
};

Config& TheConfig() {
  static Config config;
  return config;
}

constexpr const char* kGazette = "gazette";
constexpr int kRepeats = 5;         // measured keys of each kind per round
constexpr int kLatencyKeys = 200;   // per program and round
constexpr double kIdleSeconds = 2;  // per program and round
constexpr int kPastTheWindow = 30;  // Down presses that take any of the menus past its window
constexpr milliseconds kLimit(10000);

// Every sample of the rounds: figure -> program -> values; the floors beside them.
struct Samples {
  std::map<std::string, std::map<std::string, std::vector<double>>> values;
  std::map<std::string, std::vector<double>> floors;

  void Add(const std::string& figure, const std::string& program, double value) {
    values[figure][program].push_back(value);
  }
  void AddKeys(const std::string& figure, const std::string& program,
               const std::vector<KeyCost>& costs, bool floor) {
    for (const KeyCost& c : costs) {
      Add(figure, program, static_cast<double>(c.bytes));
      if (floor) floors[figure].push_back(static_cast<double>(c.floor));
    }
  }
};

// A screen that shows anything at all: the first frame.
bool ShowsAnything(const PtySession& pty) {
  for (const TermCell& cell : pty.Cells().cells) {
    if (!(cell == TermCell{})) return true;
  }
  return false;
}

void FirstFrame(Samples& out, const std::string& program, PtySession& pty) {
  if (pty.WaitFor([&pty] { return ShowsAnything(pty); }, kLimit)) {
    out.Add("first_frame", program, Ms(pty.LastOutputTime() - pty.StartTime()));
  }
}

std::vector<KeyCost> MeasureMany(PtySession& pty, VTermKey key) {
  std::vector<KeyCost> costs;
  for (int i = 0; i < kRepeats; ++i) costs.push_back(MeasureKey(pty, key));
  return costs;
}

void PressMany(PtySession& pty, VTermKey key, int count) {
  for (int i = 0; i < count; ++i) pty.Press(key);
  pty.ReadUntilQuiet(milliseconds(80), kLimit);
}

// Down through a menu for half the keys and back up for the rest.
void MenuLatency(Samples& out, const std::string& program, PtySession& pty) {
  for (const double ms : Latencies(pty, kLatencyKeys, [&pty](int i) {
         return pty.Press(i < kLatencyKeys / 2 ? VTERM_KEY_DOWN : VTERM_KEY_UP);
       })) {
    out.Add("latency_menu", program, ms);
  }
}

// Down and up again over the `range` lines a text can scroll, from its top.
void TextLatency(Samples& out, const std::string& program, PtySession& pty, int range) {
  if (range <= 0) return;
  for (const double ms : Latencies(pty, kLatencyKeys, [&pty, range](int i) {
         return pty.Press(i % (2 * range) < range ? VTERM_KEY_DOWN : VTERM_KEY_UP);
       })) {
    out.Add("latency_text", program, ms);
  }
}

// A spell of waiting for a key with nothing typed: the wake-ups and the time on a processor.
void Idle(Samples& out, const std::string& where, const std::string& program, PtySession& pty) {
  pty.ReadUntilQuiet(milliseconds(80), kLimit);
  const pid_t pid = pty.Pid();
  const double woke = WakeUps(pid), run = RunNanoseconds(pid);
  const auto window = milliseconds(static_cast<int>(kIdleSeconds * 1000));
  pty.ReadUntilQuiet(window, window);
  const double scale = 10 / kIdleSeconds;
  out.Add("idle_wakeups_" + where, program, (WakeUps(pid) - woke) * scale);
  out.Add("idle_run_" + where, program, (RunNanoseconds(pid) - run) / 1e6 * scale);
}

void Memory(Samples& out, const std::string& program, PtySession& pty) {
  if (pty.WaitForExit(kLimit) >= 0) out.Add("memory", program, PeakMiB(pty.Usage()));
}

const DatabaseTour& Tour() {
  static const DatabaseTour tour = TourDatabase(TheConfig().data);
  return tour;
}

const PeerWork& Work() {
  static const PeerWork work = [] {
    const std::string folder = TheConfig().scratch + "/gazette-bench-peers";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return MakePeerWork(Tour().names, Tour().widePage.text, folder);
  }();
  return work;
}

// gazette's list: the first frame, a row's highlight, the keys' latency, the list's scroll, the
// wait.
void GazetteList(Samples& out) {
  GazetteSession s(TheConfig().binary, TheConfig().data);
  FirstFrame(out, kGazette, s.Pty());
  s.ToList(Tour());
  out.AddKeys("highlight", kGazette, MeasureMany(s.Pty(), VTERM_KEY_DOWN), true);
  MenuLatency(out, kGazette, s.Pty());
  s.PressMany(VTERM_KEY_DOWN, 24 - s.HighlightRow(2));  // to the last row
  out.AddKeys("list_scroll", kGazette, MeasureMany(s.Pty(), VTERM_KEY_DOWN), true);
  Idle(out, "menu", kGazette, s.Pty());
}

// gazette's page: its scroll, the keys' latency and the wait; then back out through the menus
// and the list to the end, for the peak memory of the whole session.
void GazettePage(Samples& out) {
  const PagePath& path = Tour().widePage;
  GazetteSession s(TheConfig().binary, TheConfig().data);
  s.ToList(Tour());
  if (!s.OpenPage(path)) return;
  out.AddKeys("page_scroll", kGazette, MeasureMany(s.Pty(), VTERM_KEY_DOWN), true);
  s.PressMany(VTERM_KEY_UP, kRepeats);
  TextLatency(out, kGazette, s.Pty(), path.lines - 23);
  Idle(out, "text", kGazette, s.Pty());
  for (int level = 0; level < 4; ++level) s.PressMany(VTERM_KEY_ESCAPE, 1);
  Memory(out, kGazette, s.Pty());
}

// Said once for each peer: its figures are missing from the table.
void Missing(const std::string& name, const std::string& why) {
  static std::map<std::string, bool> said;
  if (said[name]) return;
  said[name] = true;
  std::fprintf(stderr, "peer benchmarks: %s %s\n", name.c_str(), why.c_str());
}

void PeerRound(Samples& out, Peer peer) {
  const std::string name = PeerName(peer);
  const std::string path = PeerPath(peer);
  if (path.empty()) {
    Missing(name, "is not installed (bench/run.sh installs it as root)");
    return;
  }
  PtySession pty(PeerOptions(peer, path, Work()));
  FirstFrame(out, name, pty);
  if (!WaitPeerReady(pty, peer, Work())) {
    Missing(name, "did not show its menu or text; the screen:\n" + pty.Dump());
    return;
  }
  if (IsMenu(peer)) {
    out.AddKeys("highlight", name, MeasureMany(pty, VTERM_KEY_DOWN), false);
    MenuLatency(out, name, pty);
    PressMany(pty, VTERM_KEY_DOWN, kPastTheWindow);
    out.AddKeys("list_scroll", name, MeasureMany(pty, VTERM_KEY_DOWN), false);
    Idle(out, "menu", name, pty);
  } else {
    out.AddKeys("page_scroll", name, MeasureMany(pty, VTERM_KEY_DOWN), false);
    PressMany(pty, VTERM_KEY_UP, kRepeats);
    const int shownLines = pty.Size().rows - 1;  // the last row is the prompt
    TextLatency(out, name, pty, Work().textLines - shownLines);
    Idle(out, "text", name, pty);
  }
  QuitPeer(pty, peer);
  Memory(out, name, pty);
}

// The floors of the round: the pty's echo, and /bin/cat's memory.
void FloorRound(Samples& out) {
  for (const double ms : EchoLatencies(TheConfig().self, kLatencyKeys)) {
    out.floors["latency_menu"].push_back(ms);
    out.floors["latency_text"].push_back(ms);
  }
  PtySession cat({.program = "/bin/cat"});
  cat.SendRaw("x\n\x04");
  if (cat.WaitForExit(kLimit) == 0) out.floors["memory"].push_back(PeakMiB(cat.Usage()));
}

const Samples& TheSamples() {
  static const Samples samples = [] {
    Samples out;
    for (int round = 0; round < TheConfig().rounds; ++round) {
      FloorRound(out);
      GazetteList(out);
      for (const Peer peer : kPeers) PeerRound(out, peer);
      if (Tour().widePage.found) GazettePage(out);
    }
    return out;
  }();
  return samples;
}

double MedianOr(const std::vector<double>* values) {
  return values == nullptr || values->empty() ? NAN : Median(*values);
}

// How a figure's target follows from the medians: 0 for none.
using TargetRule = std::function<double(double floor, const std::map<std::string, double>& peers)>;

double PeerOr(const std::map<std::string, double>& peers, const char* name) {
  const auto it = peers.find(name);
  return it == peers.end() ? NAN : it->second;
}

void Figure(benchmark::State& state, const std::string& key, const std::string& unit,
            const std::string& what, const TargetRule& target) {
  for (auto _ : state) {
    const Samples& s = TheSamples();
    const auto figure = s.values.find(key);
    const std::vector<double>* gazette = nullptr;
    std::map<std::string, double> peers;
    if (figure != s.values.end()) {
      for (const auto& [program, values] : figure->second) {
        if (program == kGazette) {
          gazette = &values;
        } else {
          peers[program] = Median(values);
        }
      }
    }
    state.SetLabel(unit + "|" + what);
    if (gazette == nullptr || gazette->empty()) {
      state.SkipWithError("gazette could not do this work here (no long page of full width?)");
      continue;
    }
    const auto floors = s.floors.find(key);
    const double floor = MedianOr(floors == s.floors.end() ? nullptr : &floors->second);
    state.counters["value"] = Median(*gazette);
    state.counters["floor"] = std::isnan(floor) ? 0 : floor;
    const double goal = target(floor, peers);
    state.counters["target"] = std::isnan(goal) ? 0 : goal;
    for (const auto& [program, value] : peers) state.counters["peer_" + program] = value;
  }
}

double Fraction(double floor, double share) { return std::isnan(floor) ? NAN : share * floor; }

void Register(const std::string& key, const std::string& unit, const std::string& what,
              const TargetRule& target) {
  benchmark::RegisterBenchmark(
      ("peers/" + key).c_str(),
      [=](benchmark::State& state) { Figure(state, key, unit, what, target); })
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == kPtyEchoFlag) return PtyEcho();
  benchmark::Initialize(&argc, argv);
  Config& config = TheConfig();
  ReadPaths(config);
  config.rounds = std::max(1, std::atoi(FromEnv("GAZETTE_BENCH_ROUNDS", "5").c_str()));

  const auto none = [](double, const std::map<std::string, double>&) { return 0.0; };
  const auto tenPercentOverFloor = [](double floor, const std::map<std::string, double>&) {
    return Fraction(floor, 1.1);
  };
  const auto asLess = [](double, const std::map<std::string, double>& peers) {
    return PeerOr(peers, "less");
  };
  // no slower than the pager, and within 0.05 ms of the pty's own echo
  const auto latency = [](double floor, const std::map<std::string, double>& peers) {
    const double less = PeerOr(peers, "less");
    const double echo = std::isnan(floor) ? NAN : floor + 0.05;
    if (std::isnan(less)) return echo;
    return std::isnan(echo) ? less : std::min(less, echo);
  };
  Register("idle_wakeups_menu", "per 10 s", "idle: wake-ups waiting in a menu", none);
  Register("idle_run_menu", "ms per 10 s", "idle: time on a processor waiting in a menu", none);
  Register("idle_wakeups_text", "per 10 s", "idle: wake-ups waiting in a text", none);
  Register("idle_run_text", "ms per 10 s", "idle: time on a processor waiting in a text", none);
  Register("latency_menu", "ms", "latency: key to complete output in a menu, median", latency);
  Register("latency_text", "ms", "latency: key to complete output in a text, median", latency);
  Register("highlight", "bytes", "bytes: the highlight moves one row", tenPercentOverFloor);
  Register("list_scroll", "bytes", "bytes: the menu scrolls one line", tenPercentOverFloor);
  Register("page_scroll", "bytes", "bytes: the text scrolls one line", tenPercentOverFloor);
  Register("first_frame", "ms", "start-up: exec to the first frame", asLess);
  Register("memory", "MiB", "memory: peak resident over a whole session", asLess);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
