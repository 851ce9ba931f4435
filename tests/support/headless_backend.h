// A backend without a terminal, for tests: keys come from a script, the clock is virtual, and
// the screen can be read back as cells or as text.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/backend.h"

namespace gazette::platform {

// Thrown when the program waits for a key the script does not have: a test that forgot its Esc
// fails instead of hanging.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script ran out") {}
};

class HeadlessBackend : public Backend {
 public:
  // The virtual clock starts at noon local time on a fixed day, unless given another time.
  HeadlessBackend();
  explicit HeadlessBackend(TimePoint start);

  // Script: keys become available in order; Idle makes the next key wait that long.
  void Type(std::string_view characters);  // one key per character
  void Press(const KeyText& key);
  void PressExtended(std::uint8_t scanCode);
  void Idle(std::chrono::milliseconds duration);
  bool ScriptEmpty() const { return events_.empty(); }

  void SetMonochrome(bool monochrome) { monochrome_ = monochrome; }
  void AdvanceClock(std::chrono::milliseconds duration) { now_ += duration; }

  void Present(const Screen& screen, CursorState cursor) override;
  std::optional<KeyText> WaitKey(TimePoint until) override;
  void Sleep(TimePoint until) override;
  TimePoint Now() const override { return now_; }
  bool IsMonochrome() const override { return monochrome_; }
  void Restore() override { ++restores_; }

  int PresentCount() const { return presents_; }
  int SleepCount() const { return sleeps_; }
  int RestoreCount() const { return restores_; }
  const Screen& Presented() const { return presented_; }
  CursorState PresentedCursor() const { return cursor_; }
  // Runs at every Present with the screen as shown, so a test can look at each frame of an
  // animation; an empty function removes it.
  void OnPresent(std::function<void(const Screen&)> hook) { onPresent_ = std::move(hook); }

 private:
  struct Event {
    KeyText key;  // empty: an idle stretch
    std::chrono::milliseconds idle{0};
  };
  std::deque<Event> events_;
  TimePoint now_;
  bool monochrome_ = false;
  int presents_ = 0;
  int sleeps_ = 0;
  int restores_ = 0;
  long emptyWaits_ = 0;
  Screen presented_;
  CursorState cursor_;
  std::function<void(const Screen&)> onPresent_;
};

// A rectangle of the screen as UTF-8 text, rows joined by line feeds (1-based, inclusive).
struct Region {
  int top = 1, left = 1, bottom = kScreenRows, right = kScreenCols;
};
std::string ScreenText(const Screen& screen, Region region);
// The attributes of a rectangle as two hex digits per cell, rows joined by line feeds.
std::string ScreenAttrs(const Screen& screen, Region region);

}  // namespace gazette::platform
