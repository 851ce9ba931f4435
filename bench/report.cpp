// The benchmarks' one table: reads the JSON files the benchmark programs wrote, prints every
// figure beside its floor, the ratio and the target, and writes the same as one JSON file.
//
//   gazette_bench_report OUT.json NOTE... -- IN.json...
// Each NOTE ("name=text") goes into the output's "run" object and heads the table.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The order here is the order of the peer columns in the table. Each name also forms the counter
// looked up in the input, such as "peer_less", so a new peer needs both an entry here and that
// counter.
constexpr const char* kPeers[] = {"dialog", "whiptail", "less"};

// One row of a table. The Add functions fill it from benchmark entries and main prints it. NAN
// stands for a missing number throughout: it shows as "-" in the table and as null in the JSON.
struct Figure {
  std::string name;
  std::string unit;
  double value = NAN;
  double floor = NAN;                   // NAN: none
  double target = NAN;                  // NAN: none
  std::string note;                     // what the value column adds, or why the figure is missing
  std::map<std::string, double> extra;  // further numbers for the JSON file
  // Keyed by the names in kPeers; a peer that has no figure has no key.
  std::map<std::string, double> peers;  // the same work done by other programs
};

// A missing key and a value that is not a number both give NAN. The contains test must come first,
// since reading an absent key of a const json object is undefined.
double Number(const json& entry, const char* key) {
  return entry.contains(key) && entry[key].is_number() ? entry[key].get<double>() : NAN;
}

// Benchmark times in milliseconds, whatever unit the run used.
double Milliseconds(const json& entry) {
  // Any unit other than s, ms or us counts as nanoseconds, so 2000000 with no unit given becomes 2
  // ms.
  const std::string unit = entry.value("time_unit", "ns");
  const double scale = unit == "s" ? 1e3 : unit == "ms" ? 1 : unit == "us" ? 1e-3 : 1e-6;
  return Number(entry, "real_time") * scale;
}

// Fewer decimals as the number grows: 1234.6 gives "1235", 12.34 gives "12.3", 0.5 gives "0.500"
// and 0.00123 gives "0.0012".
std::string Format(double value) {
  if (std::isnan(value)) return "-";
  char text[32];
  const double size = std::fabs(value);
  if (size == 0) return "0";
  if (size >= 1000) {
    std::snprintf(text, sizeof text, "%.0f", value);
  } else if (size >= 10) {
    std::snprintf(text, sizeof text, "%.1f", value);
  } else if (size >= 0.01) {
    std::snprintf(text, sizeof text, "%.3f", value);
  } else {
    std::snprintf(text, sizeof text, "%.2g", value);
  }
  return text;
}

// Decimal gigabytes: 2.5e9 bytes per second gives "2.50 GB/s".
std::string Rate(double bytesPerSecond) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f GB/s", bytesPerSecond / 1e9);
  return text;
}

// Scans: "scan/KIND/TAG" beside "floor/memchr/TAG", in the order they ran.
void AddScans(const std::vector<json>& entries, std::vector<Figure>& out) {
  // Collected in a pass of its own, so a floor is found even when it stands after its scan or came
  // from a later input file. Where a tag occurs twice, the last entry wins.
  std::map<std::string, json> floors;
  for (const json& e : entries) {
    const std::string name = e.value("name", "");
    if (name.rfind("floor/memchr/", 0) == 0) {
      const std::string tag = name.substr(13);
      floors[tag.substr(0, tag.find('/'))] = e;  // "max/iterations:3"
    }
  }
  for (const json& e : entries) {
    const std::string name = e.value("name", "");
    if (name.rfind("scan/", 0) != 0) continue;
    // "scan/topic/max/iterations:3" gives kind "topic" and tag "max". With no second slash, npos +
    // 1 wraps to 0 and the whole rest serves as both kind and tag.
    std::string rest = name.substr(5);
    const std::string kind = rest.substr(0, rest.find('/'));
    std::string tag = rest.substr(rest.find('/') + 1);
    tag = tag.substr(0, tag.find('/'));  // "max/iterations:3"
    // An empty object marks a scan without a floor; the empty() tests below rely on it.
    const json floor = floors.count(tag) != 0 ? floors[tag] : json::object();
    const std::string what = e.value("label", tag);
    // Any kind other than topic and subtopic is reported as a page scan.
    const char* scan = kind == "topic"      ? "scan: topics"
                       : kind == "subtopic" ? "scan: sub-headings"
                                            : "scan: page";
    Figure time;
    time.name = std::string(scan) + ", " + what + ", time";
    time.unit = "ms";
    time.value = Milliseconds(e);
    time.floor = floor.empty() ? NAN : Milliseconds(floor);
    // Half the rate is twice the time: a floor of 5 ms sets a target of 10 ms. Without a floor the
    // NAN carries through, and the target is missing too.
    time.target = 2 * time.floor;  // at least half the rate of memchr over the same bytes
    time.note =
        Rate(Number(e, "bytes_per_second")) + " of " + Format(Number(e, "bytes") / 1e6) + " MB";
    time.extra["bytes"] = Number(e, "bytes");
    time.extra["bytes_per_second"] = Number(e, "bytes_per_second");
    if (!floor.empty()) {
      time.note += "; memchr " + Rate(Number(floor, "bytes_per_second"));
      time.extra["floor_bytes_per_second"] = Number(floor, "bytes_per_second");
    }
    out.push_back(time);
    // The same entry gives a second row, counting reads instead of time. It has no target.
    Figure reads;
    reads.name = std::string(scan) + ", " + what + ", positioned reads";
    reads.unit = "reads";
    reads.value = Number(e, "reads");
    reads.floor = Number(e, "floor_reads");
    out.push_back(reads);
  }
}

// An entry with value, floor and target counters, named by its "unit|figure" label or else by
// `plainName`; false where the benchmark failed, with the note saying so.
bool ReadCounted(const json& e, const std::string& plainName, Figure& f) {
  // "ms|first frame" gives unit "ms" and name "first frame"; a label without a bar is ignored and
  // the unit stays empty.
  const std::string label = e.value("label", "");
  const auto bar = label.find('|');
  f.name = bar == std::string::npos ? plainName : label.substr(bar + 1);
  f.unit = bar == std::string::npos ? "" : label.substr(0, bar);
  // Name and unit are already set here, so the callers can still push the figure and a failed
  // benchmark shows as a row with its reason, its numbers left at NAN.
  if (e.value("error_occurred", false)) {
    f.note = "not measured: " + e.value("error_message", "");
    return false;
  }
  f.value = Number(e, "value");
  f.floor = Number(e, "floor");
  f.target = Number(e, "target");
  return true;
}

// Figures that carry value, floor and target counters and a "unit|figure" label.
void AddCounted(const std::vector<json>& entries, std::vector<Figure>& out) {
  for (const json& e : entries) {
    const std::string name = e.value("name", "");
    // Scans and their floors belong to AddScans and the peers to AddPeers. Whatever else is in the
    // files lands here, so a new prefix with its own handling must be added to this test.
    if (name.rfind("scan/", 0) == 0 || name.rfind("floor/", 0) == 0 ||
        name.rfind("peers/", 0) == 0) {
      continue;
    }
    Figure f;
    // Cuts the "/iterations:N" suffix off the fallback name; where there is none, find gives npos
    // and the name stays whole.
    if (!ReadCounted(e, name.substr(0, name.find("/iterations:")), f)) {
      out.push_back(f);
      continue;
    }
    if (std::isnan(f.value)) f.value = Milliseconds(e);  // a plain timed benchmark
    // A zero floor or target means that none was set, except for the idle figures, where 0 is a
    // real goal and has to stay visible.
    if (f.unit != "s per 10 s" && f.floor == 0) f.floor = NAN;
    if (f.target == 0 && f.unit != "s per 10 s") f.target = NAN;
    // Copied only where present, so the JSON row has no null entries for counters that a benchmark
    // does not report.
    for (const char* key : {"scheduler", "wakeups", "vmhwm_before_exit", "cpu_per_key_ms",
                            "cpu_seconds", "reads", "megabytes_per_second"}) {
      if (!std::isnan(Number(e, key))) f.extra[key] = Number(e, key);
    }
    // Each of the following tests replaces the note rather than adding to it, so the last counter
    // present decides: an entry with both "reads" and "cpu_seconds" ends with the processor note.
    // The wake-ups are the exception, being appended to the scheduler's text.
    if (!std::isnan(Number(e, "scheduler"))) {
      f.note = "scheduler: " + Format(Number(e, "scheduler")) + " s";
      if (!std::isnan(Number(e, "wakeups"))) {
        f.note += ", " + Format(Number(e, "wakeups")) + " wake-ups";
      }
    }
    if (!std::isnan(Number(e, "vmhwm_before_exit"))) {
      f.note = "VmHWM before the last key: " + Format(Number(e, "vmhwm_before_exit")) + " MiB";
    }
    if (!std::isnan(Number(e, "cpu_per_key_ms"))) {
      f.note = "gazette's processor time per key: " + Format(Number(e, "cpu_per_key_ms")) + " ms";
    }
    if (!std::isnan(Number(e, "reads"))) f.note = Format(Number(e, "reads")) + " reads";
    if (!std::isnan(Number(e, "megabytes_per_second"))) {
      f.note = Format(Number(e, "megabytes_per_second")) + " MB/s";
    }
    if (!std::isnan(Number(e, "cpu_seconds"))) {
      f.note = "processor " + Format(Number(e, "cpu_seconds")) + " s";
    }
    out.push_back(f);
  }
}

// Figures of gazette beside its peers: "peers/..." with peer_NAME counters.
void AddPeers(const std::vector<json>& entries, std::vector<Figure>& out) {
  for (const json& e : entries) {
    const std::string name = e.value("name", "");
    if (name.rfind("peers/", 0) != 0) continue;
    Figure f;
    if (!ReadCounted(e, name, f)) {
      out.push_back(f);
      continue;
    }
    // Matches any unit containing "per 10 s", unlike the exact unit compared in AddCounted, so
    // idle figures in other units, such as counts per 10 s, keep their zeros as well.
    const bool idle = f.unit.find("per 10 s") != std::string::npos;
    if (!idle && f.floor == 0) f.floor = NAN;
    if (!idle && f.target == 0) f.target = NAN;
    for (const char* peer : kPeers) {
      const double v = Number(e, (std::string("peer_") + peer).c_str());
      if (!std::isnan(v)) f.peers[peer] = v;
    }
    out.push_back(f);
  }
}

// The best (smallest) of the peers' figures; NAN when none did the work.
double BestPeer(const Figure& f) {
  // Starting at NAN, the isnan test takes the first peer, since a comparison with NAN is false and
  // would never replace it.
  double best = NAN;
  for (const auto& [peer, v] : f.peers) {
    if (std::isnan(best) || v < best) best = v;
  }
  return best;
}

// gazette / best peer: "0/0" where both are nothing, "inf" where only the peers are.
std::string PeerRatio(const Figure& f) {
  const double best = BestPeer(f);
  if (std::isnan(f.value) || std::isnan(best)) return "-";
  // Tested before the division so that a zero peer gives words instead of a floating-point
  // infinity or NAN. Otherwise 3 against a best of 4 gives "0.75": below 1, gazette needed less
  // than its best peer.
  if (best == 0) return f.value == 0 ? "0/0" : "inf";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", f.value / best);
  return text;
}

// What each floor is.
constexpr const char* kFloors =
    "floors: scans, memchr for line feeds over the same bytes in memory (target: half its rate),\n"
    "and one positioned read per 16 KiB, the stretch the line reader reads at once; search and\n"
    "check on the largest record, the plain scan of that record per MB (target: 4 times it);\n"
    "bytes per key, the fewest bytes that turn the screen before the key into the one after it on\n"
    "xterm-256color (cursor addressing, colour changes and characters of the changed cells,\n"
    "ECH/EL and REP where shorter, a scroll region where rows mostly moved by a line: whole\n"
    "rows, as xterm-256color has no left and right margins);\n"
    "latency, the same pty with a program that echoes each byte; first frame, exec of /bin/echo\n"
    "to its output; title key to list, the pty's echo; memory, /bin/cat. Idle: 0; the scheduler's\n"
    "figure and the wake-ups show what the 10 ms resolution of utime+stime misses.\n";

// Printed under the peer table and stored in the JSON. It only describes the targets: the numbers
// compared come from each entry's "target" counter, so changing one means changing both places.
constexpr const char* kPeersNote =
    "gazette beside its peers, in interleaved rounds on one pty (medians): in a menu, the country\n"
    "list beside dialog's and whiptail's menus of the same names; in a text, the page beside less\n"
    "on the same page's text. Floors: bytes, the floor model for gazette's change; latency, the\n"
    "pty's echo; memory, /bin/cat. Targets: idle 0; latency no slower than less and within\n"
    "0.05 ms of the echo; bytes 1.1 x the floor; start-up and memory no more than less.\n";

// 1.00 means the floor was reached, and 6 over a floor of 4 gives "1.50". A zero floor gives "-",
// so idle figures have no ratio.
std::string Ratio(const Figure& f) {
  if (std::isnan(f.value) || std::isnan(f.floor) || f.floor == 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", f.value / f.floor);
  return text;
}

// Pads with spaces to width but never cuts: longer text pushes the rest of its row to the right.
// UTF-8 continuation bytes, 10xxxxxx, are not counted, so a two-byte letter takes one column.
std::string Cell(const std::string& text, std::size_t width) {
  std::size_t shown = 0;  // characters, not bytes
  for (const char c : text) shown += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return text + std::string(shown < width ? width - shown : 0, ' ');
}

}  // namespace

// Gathers the notes and entries, turns the entries into figures, prints the tables while building
// the same rows as JSON, and writes the file last. Returns 2 for missing arguments and 1 when the
// output file fails; unusable inputs do not change the result.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gazette_bench_report OUT.json NAME=TEXT... -- IN.json...\n");
    return 2;
  }
  json run = json::object();
  std::vector<json> entries;
  // Until "--" every argument is a note, so without it no input is read and the table comes out
  // empty.
  bool inputs = false;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      inputs = true;
      continue;
    }
    if (!inputs) {
      const auto eq = arg.find('=');
      // Split at the first "=", so the text may contain more of them. A note without any is
      // dropped.
      if (eq != std::string::npos) run[arg.substr(0, eq)] = arg.substr(eq + 1);
      continue;
    }
    std::ifstream in(arg);
    if (!in) continue;  // a benchmark that did not run leaves no file; its rows are missing
    // With exceptions turned off, malformed JSON, such as a file cut short, gives a discarded
    // value and is skipped like an absent file.
    const json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("benchmarks")) continue;
    for (const json& e : doc["benchmarks"]) entries.push_back(e);
    // The first usable file with a context describes the host for the whole report.
    if (!run.contains("host") && doc.contains("context")) run["host"] = doc["context"];
  }

  std::vector<Figure> figures;
  // The order of these calls is the order of the rows. Peer figures are kept apart because their
  // table has other columns.
  AddScans(entries, figures);
  AddCounted(entries, figures);
  std::vector<Figure> peerFigures;
  AddPeers(entries, peerFigures);

  json out = {{"run", run}, {"figures", json::array()}};
  std::size_t nameWidth = 6;
  for (const Figure& f : figures) nameWidth = std::max(nameWidth, f.name.size());
  // One very long name would widen every row; past 96 only its own row goes out of line.
  nameWidth = std::min<std::size_t>(nameWidth, 96);
  for (auto it = run.begin(); it != run.end(); ++it) {
    // The host is normally an object, on which get<std::string> would throw. It goes to the JSON
    // only.
    if (it.key() != "host") std::cout << it.key() << ": " << it.value().get<std::string>() << "\n";
  }
  std::cout << Cell("figure", nameWidth) << "  " << Cell("value", 18) << "  " << Cell("floor", 14)
            << "  " << Cell("ratio", 6) << "  " << Cell("target", 10) << "  note\n";
  for (const Figure& f : figures) {
    const std::string value = Format(f.value) + (std::isnan(f.value) ? "" : " " + f.unit);
    std::cout << Cell(f.name, nameWidth) << "  " << Cell(value, 18) << "  "
              << Cell(Format(f.floor), 14) << "  " << Cell(Ratio(f), 6) << "  "
              << Cell(Format(f.target), 10) << "  " << f.note << "\n";
    json row = {{"figure", f.name}, {"unit", f.unit}};
    const auto put = [&row](const char* key, double v) {
      // JSON has no NaN, so a missing number is written as an explicit null.
      row[key] = std::isnan(v) ? json(nullptr) : json(v);
    };
    put("value", f.value);
    put("floor", f.floor);
    // The same conditions as in Ratio, but the quotient is kept unrounded.
    put("ratio",
        std::isnan(f.value) || std::isnan(f.floor) || f.floor == 0 ? NAN : f.value / f.floor);
    put("target", f.target);
    if (!f.note.empty()) row["note"] = f.note;
    for (const auto& [key, number] : f.extra) put(key.c_str(), number);
    out["figures"].push_back(row);
  }
  std::cout << "\n" << kFloors;
  out["floors"] = kFloors;

  if (!peerFigures.empty()) {
    out["peer_figures"] = json::array();
    std::size_t width = 6;
    for (const Figure& f : peerFigures) width = std::max(width, f.name.size());
    std::cout << "\n" << Cell("figure", width) << "  " << Cell("gazette", 16);
    for (const char* peer : kPeers) std::cout << "  " << Cell(peer, 9);
    std::cout << "  " << Cell("floor", 9) << "  " << Cell("gz/best", 7) << "  " << Cell("target", 9)
              << "  met\n";
    for (const Figure& f : peerFigures) {
      // Meeting the target exactly counts, so an idle figure of 0 with a target of 0 is met. False
      // also covers a missing number, which is why the output below tests for that separately.
      const bool met = !std::isnan(f.value) && !std::isnan(f.target) && f.value <= f.target;
      std::cout << Cell(f.name, width) << "  "
                << Cell(Format(f.value) + (std::isnan(f.value) ? "" : " " + f.unit), 16);
      json peers = json::object();
      // Walks kPeers rather than the figure's own map, which keeps the cells under their headings
      // when a peer is absent. In the JSON such a peer is simply left out.
      for (const char* peer : kPeers) {
        const auto it = f.peers.find(peer);
        std::cout << "  " << Cell(it == f.peers.end() ? "-" : Format(it->second), 9);
        if (it != f.peers.end()) peers[peer] = it->second;
      }
      std::cout << "  " << Cell(Format(f.floor), 9) << "  " << Cell(PeerRatio(f), 7) << "  "
                << Cell(Format(f.target), 9) << "  "
                << (std::isnan(f.target) || std::isnan(f.value) ? "-"
                    : met                                       ? "yes"
                                                                : "no")
                << (f.note.empty() ? "" : "  " + f.note) << "\n";
      json row = {{"figure", f.name}, {"unit", f.unit}, {"peers", peers}};
      const auto put = [&row](const char* key, double v) {
        row[key] = std::isnan(v) ? json(nullptr) : json(v);
      };
      put("gazette", f.value);
      put("best_peer", BestPeer(f));
      const double best = BestPeer(f);
      // Null where the table says "0/0" or "inf", so that readers of the JSON find either a number
      // or nothing.
      put("ratio_to_best_peer", std::isnan(best) || best == 0 ? NAN : f.value / best);
      put("floor", f.floor);
      put("target", f.target);
      // Left out, rather than set to false, when there was nothing to compare.
      if (!std::isnan(f.target) && !std::isnan(f.value)) row["met"] = met;
      if (!f.note.empty()) row["note"] = f.note;
      out["peer_figures"].push_back(row);
    }
    std::cout << "\n" << kPeersNote;
    out["peers_note"] = kPeersNote;
  }
  // Opened only after the tables are printed, so they reach the terminal even if the path cannot
  // be written. A failed open makes the write fail as well, and the one check below catches both.
  std::ofstream file(argv[1]);
  file << out.dump(2) << "\n";
  if (!file) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
