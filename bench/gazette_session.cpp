// Driving the real binary on its pseudo-terminal, reading the screen back through the emulator.
#include "bench/gazette_session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "bench/repaint_floor.h"
#include "platform/cp437.h"
#include "platform/utf8.h"

namespace gazette::bench {
namespace {

// Longer than one clock tick (about 55 ms), so a quiet spell this long means the program waits.
constexpr milliseconds kQuiet(80);
constexpr milliseconds kLimit(10000);
constexpr int kListRows = 23;
constexpr int kLightGrey = 7;  // the highlight's background

// Tells whether the list is drawn: its title, the last visible name and the highlight on the first
// row. With 23 names or more the last one is index 22, on screen row 24; with 5 it is index 4, on
// row 6. The width to compare is counted in code points, because a UTF-8 name can have more bytes
// than columns. With no names the title alone decides.
bool ListComplete(const PtySession& pty, const DatabaseTour& tour) {
  if (pty.Text({1, 6}, 17) != "[World Countries]") return false;
  if (tour.names.empty()) return true;
  const std::size_t last = std::min<std::size_t>(kListRows, tour.names.size()) - 1;
  const std::string& name = tour.names[last];
  return pty.Text({static_cast<int>(last) + 2, 3},
                  static_cast<int>(platform::CodePointCount(name))) == name &&
         pty.Cells().At(2, 2).bg == kLightGrey;
}

[[noreturn]] void Fail(const PtySession& pty, const char* what) {
  std::fprintf(stderr, "gazette benchmark: %s; the screen:\n%s", what, pty.Dump().c_str());
  std::exit(1);
}

}  // namespace

GazetteSession::GazetteSession(const std::string& binary, const std::string& dataDir)
    : pty_({.term = "xterm-256color", .dir = dataDir, .locale = "C.UTF-8", .program = binary}) {}

void GazetteSession::WaitForTitle() {
  const bool grown = pty_.WaitFor(
      [this] {
        // Opposite corners of the frame: a window still smaller than 80 x 25 can't have both in
        // place.
        return pty_.Glyph({1, 1}) == "╔" && pty_.Glyph({25, 80}) == "╝";
      },
      kLimit);
  if (!grown) Fail(pty_, "the title window did not grow to the full screen");
  Settle();
}

SteadyClock::duration GazetteSession::EndTitlePause(const DatabaseTour& tour) {
  const SteadyTime pressed = pty_.Press(VTERM_KEY_HOME);
  if (!pty_.WaitFor([&] { return ListComplete(pty_, tour); }, kLimit)) {
    Fail(pty_, "the country list did not appear");
  }
  // Read before Settle, which takes in further output and could move this time on.
  const SteadyTime shown = pty_.LastOutputTime();  // the chunk that completed it
  Settle();
  return shown - pressed;
}

void GazetteSession::ToList(const DatabaseTour& tour) {
  WaitForTitle();
  EndTitlePause(tour);
}

// Looks at one column of a single snapshot, from the top down. Screen rows count from 1, so 0
// can't be mistaken for a row.
int GazetteSession::HighlightRow(int col) const {
  const TermScreen screen = pty_.Cells();
  for (int row = 2; row <= 24; ++row) {
    if (screen.At(row, col).bg == kLightGrey) return row;
  }
  return 0;
}

void GazetteSession::Settle(milliseconds quiet) { pty_.ReadUntilQuiet(quiet, kLimit); }

namespace {

KeyCost MeasureAfter(PtySession& pty, const std::function<void()>& press) {
  // Output still on its way is taken in first, so that it is neither charged to this key nor
  // missing from the screen the floor starts from.
  pty.ReadUntilQuiet(kQuiet, kLimit);
  const TermScreen before = pty.Cells();
  press();
  const Burst burst = pty.ReadUntilQuiet(kQuiet, kLimit);
  const TermScreen after = pty.Cells();
  return {.bytes = burst.bytes.size(), .floor = UpdateFloor(before, after), .trace = burst.bytes};
}

}  // namespace

KeyCost MeasureKey(PtySession& pty, VTermKey key) {
  return MeasureAfter(pty, [&] { pty.Press(key); });
}

KeyCost GazetteSession::Measure(VTermKey key) { return MeasureKey(pty_, key); }

KeyCost GazetteSession::MeasureChar(char ch) {
  return MeasureAfter(pty_, [&] { pty_.Type(std::string(1, ch)); });
}

// A count of 0 sends nothing and only settles, which is what OpenPage needs when the place wanted
// is the first in its list.
void GazetteSession::PressMany(VTermKey key, int count) {
  for (int i = 0; i < count; ++i) pty_.Press(key);
  Settle();
}

// The Down counts are relative, so the highlight must be on the first entry at the call. Each step
// settles before the next, so that keys go to the menu they are meant for. Up to 23 lines there is
// no mark to look for, and true means only that the keys were sent.
bool GazetteSession::OpenPage(const PagePath& path) {
  if (!path.found) return false;
  PressMany(VTERM_KEY_DOWN, path.country);
  PressMany(VTERM_KEY_ENTER, 1);
  PressMany(VTERM_KEY_DOWN, path.topic);
  PressMany(VTERM_KEY_ENTER, 1);
  PressMany(VTERM_KEY_DOWN, path.subHead);
  PressMany(VTERM_KEY_ENTER, 1);
  if (path.lines <= kListRows) return true;
  // a page longer than its window shows the up-and-down mark on its bottom edge
  const char32_t mark = platform::Cp437Glyph(23);
  return pty_.Cells().At(25, 40).ch == mark;
}

std::string Printable(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the comparisons below.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0x1b) {
      out += "\\e";
    } else if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      out += c;
    } else if (byte >= 0x80) {
      out += c;  // UTF-8 glyphs stay readable
    } else {
      // Control bytes, 0x7f and the backslash itself come here. A backslash becomes \x5c, so it
      // can't be read as the start of an escape; a line feed becomes \x0a.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    }
  }
  return out;
}

}  // namespace gazette::bench
