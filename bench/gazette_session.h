// The browser driven on a pseudo-terminal of 80 x 25 (xterm-256color, UTF-8) for the benchmarks:
// through the title to the list, down to a page, and one key at a time with the bytes it cost.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "bench/database_tour.h"
#include "tests/support/pty_session.h"

namespace gazette::bench {

using e2e::Burst;
using e2e::PtySession;
using e2e::SteadyClock;
using e2e::SteadyTime;
using e2e::TermCell;
using e2e::TermScreen;
using std::chrono::milliseconds;

// What one key cost: the bytes the program wrote for it, and the floor for the same change.
struct KeyCost {
  std::size_t bytes = 0;
  std::size_t floor = 0;
  std::string trace;  // the bytes themselves
};

// Any program on the pty: waits until it is quiet, presses the key, and counts what came back
// until it was quiet again, beside the floor for the same change of screen.
KeyCost MeasureKey(PtySession& pty, VTermKey key);

class GazetteSession {
 public:
  GazetteSession(const std::string& binary, const std::string& dataDir);

  PtySession& Pty() { return pty_; }

  // Waits for the finished title screen (grown window, banner, the pause begun).
  void WaitForTitle();
  // Ends the title pause with a key that the list ignores (Home) and waits for the full list;
  // the time from the key to the chunk of output that completed it.
  SteadyClock::duration EndTitlePause(const DatabaseTour& tour);
  void ToList(const DatabaseTour& tour);

  // The screen row (2..24) of the list's or a menu's highlight in the given columns, or 0.
  int HighlightRow(int col) const;

  // Presses the key (and, for a bare Esc, waits out the Esc delay) and measures it.
  KeyCost Measure(VTermKey key);
  KeyCost MeasureChar(char ch);

  // Sends `count` presses at once and waits until the output has settled.
  void PressMany(VTermKey key, int count);
  // From the list's first entry, through both menus into the page; true when the page shows.
  bool OpenPage(const PagePath& path);
  // Waits until nothing comes for `quiet`.
  void Settle(milliseconds quiet = milliseconds(80));

 private:
  PtySession pty_;
};

// The bytes as text: printable ASCII as it is, escape sequences and other bytes in \e / \xNN form.
std::string Printable(std::string_view bytes);

}  // namespace gazette::bench
