// The console: a cursor and colours over the display memory, the keyboard queue, the pause and
// the clock. Control codes move the cursor inside the cell model and never reach the terminal.
#include "platform/console.h"

#include <algorithm>
#include <deque>

#include "platform/clock.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/program_exit.h"

namespace gazette::platform {
namespace {

struct ConsoleState {
  int row = 1;
  int col = 1;  // 81 after a write that filled the last column: the next character wraps
  std::uint8_t attr = 0x07;
  std::deque<KeyText> keys;  // keys read from the terminal but not yet taken
};

// One console per process, as there is one display memory and one terminal: its cursor and
// colours are the screen's, and keys read ahead wait here for whichever level reads next.
ConsoleState& State() {
  static ConsoleState state;
  return state;
}

TimePoint Now() {
  Backend* backend = CurrentBackend();
  return backend != nullptr ? backend->Now() : std::chrono::system_clock::now();
}

// The cursor went below the last row: the whole screen moves up one line, as a console does.
void ScrollScreenUp() {
  auto& cells = TheScreen().WritableCells();
  std::copy(cells.begin() + kScreenCols, cells.end(), cells.begin());
  std::fill(cells.end() - kScreenCols, cells.end(), MakeCell(' ', State().attr));
}

void NewLine() {
  ConsoleState& s = State();
  s.col = 1;
  if (++s.row > kScreenRows) {
    ScrollScreenUp();
    s.row = kScreenRows;
  }
}

void PutGlyph(std::uint8_t ch) {
  ConsoleState& s = State();
  if (s.col > kScreenCols) NewLine();
  TheScreen().Put(s.row, s.col, MakeCell(ch, s.attr));
  ++s.col;
}

void ControlCode(std::uint8_t ch) {
  ConsoleState& s = State();
  switch (ch) {
    case 9:  // tab: to the next multiple of eight
      s.col = std::min(kScreenCols + 1, ((s.col - 1) / 8 + 1) * 8 + 1);
      break;
    case 10:
    case 13: NewLine(); break;
    case 11:  // home; a form feed also only homes, so that no data byte can wipe the screen
    case 12:
      s.row = 1;
      s.col = 1;
      break;
    case 28: s.col = std::min(kScreenCols, s.col + 1); break;
    case 29: s.col = std::max(1, std::min(kScreenCols, s.col) - 1); break;
    case 30: s.row = std::max(1, s.row - 1); break;
    case 31: s.row = std::min(kScreenRows, s.row + 1); break;
    default:  // 7, the bell: silent
      break;
  }
}

bool IsControlCode(std::uint8_t ch) {
  return ch == 7 || (ch >= 9 && ch <= 13) || (ch >= 28 && ch <= 31);
}

// Moves every key the terminal already holds into the queue. A key still being decoded (an Esc
// typed a moment ago) is waited for: it was typed before, not after.
void DrainTerminal(Backend& backend) {
  while (true) {
    while (auto key = backend.WaitKey(backend.Now())) State().keys.push_back(*key);
    if (!backend.HoldsPartialKey()) return;
    if (auto key = backend.WaitKey(backend.Now() + std::chrono::seconds(1))) {
      State().keys.push_back(*key);
    }
  }
}

}  // namespace

void SetCursor(std::int16_t row, std::int16_t col, SourceLocation where) {
  if (row < 1 || row > kScreenRows || col < 1 || col > kScreenCols) {
    FatalError("Illegal function call", where);
  }
  State().row = row;
  State().col = col;
}

void SetColors(std::int16_t fore, std::int16_t back) {
  State().attr = static_cast<std::uint8_t>(((back & 0x0F) << 4) | (fore & 0x0F));
}

void WriteText(std::string_view text) {
  for (const char c : text) {
    const auto ch = static_cast<std::uint8_t>(c);
    if (IsControlCode(ch)) {
      ControlCode(ch);
    } else {
      PutGlyph(ch);
    }
  }
}

void WriteGlyphs(std::string_view text) {
  for (const char c : text) PutGlyph(static_cast<std::uint8_t>(c));
}

void WriteLine(std::string_view text) {
  WriteText(text);
  NewLine();
}

KeyText PollKey() {
  ConsoleState& s = State();
  if (!s.keys.empty()) {
    KeyText key = std::move(s.keys.front());
    s.keys.pop_front();
    return key;
  }
  Backend* backend = CurrentBackend();
  if (backend == nullptr) return {};
  // The screen goes out first, so that the answer to the last key reaches the terminal before
  // anything else is asked of it; then a key typed ahead is taken at once.
  PresentScreen();
  if (auto key = backend->WaitKey(backend->Now())) return *key;
  // Nothing waiting: this poll is empty. Sleep until a key comes, with no time limit: nothing
  // that polls the keyboard is timed, so a wake-up before the key would only cost the processor.
  // The key is kept for the next poll, which so tells a key typed ahead (found at once) from one
  // typed while the program waited (found after an empty poll).
  if (auto key = backend->WaitKey(TimePoint::max())) s.keys.push_back(*key);
  return {};
}

void PauseForKey(std::int16_t seconds) {
  Backend* backend = CurrentBackend();
  if (backend == nullptr) return;
  DrainTerminal(*backend);  // keys typed before the pause do not end it
  PresentScreen();
  const TimePoint deadline =
      seconds > 0 ? backend->Now() + std::chrono::seconds(seconds) : TimePoint::max();
  while (true) {
    if (auto key = backend->WaitKey(deadline)) {
      State().keys.push_back(*key);
      return;
    }
    if (backend->Now() >= deadline) return;
  }
}

void DiscardKeys() {
  State().keys.clear();
  if (Backend* backend = CurrentBackend()) {
    DrainTerminal(*backend);
    State().keys.clear();
  }
}

bool TakeEscDuringWork() {
  Backend* backend = CurrentBackend();
  if (backend == nullptr) return false;
  PresentScreen();
  ConsoleState& s = State();
  while (auto key = backend->WaitKey(backend->Now())) s.keys.push_back(*key);
  const auto esc = std::find(s.keys.begin(), s.keys.end(), CharacterKey(keychar::kEsc));
  if (esc == s.keys.end()) return false;
  s.keys.erase(s.keys.begin(), esc + 1);
  return true;
}

float ClockSeconds() { return TickClockSeconds(Now()); }

void WaitForClockTick() {
  Backend* backend = CurrentBackend();
  if (backend == nullptr) return;
  PresentScreen();
  backend->Sleep(NextTick(backend->Now()));
}

void EndProgram() {
  CloseAll();
  PresentScreen();
  ExitProgram(0);
}

CursorState ConsoleCursor() { return {State().row, State().col}; }

std::uint8_t ConsoleAttr() { return State().attr; }

void PresentScreen() {
  if (Backend* backend = CurrentBackend()) {
    const ConsoleState& s = State();
    backend->Present(TheScreen(), {s.row, std::min(s.col, kScreenCols)});
  }
}

void ResetConsole() { State() = ConsoleState{}; }

}  // namespace gazette::platform
