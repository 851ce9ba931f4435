// The scripted backend of the unit tests.
#include "support/headless_backend.h"

#include <ctime>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace gazette::platform {
namespace {

// The calendar fields are local time, with years counted from 1900 and months from 0, so 5 is
// June. A tm_isdst of -1 leaves it to mktime to find out whether daylight saving applies, which
// keeps the hour at noon.
TimePoint NoonOfAFixedDay() {
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 5;
  local.tm_mday = 15;
  local.tm_hour = 12;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// Waits of a program that polls with nothing left to read; past this the script is exhausted.
constexpr long kMaxEmptyWaits = 200000;

}  // namespace

HeadlessBackend::HeadlessBackend() : HeadlessBackend(NoonOfAFixedDay()) {}
HeadlessBackend::HeadlessBackend(TimePoint start) : now_(start) {}

void HeadlessBackend::Type(std::string_view characters) {
  for (const char c : characters) events_.push_back({KeyText(1, c), {}});
}
void HeadlessBackend::Press(const KeyText& key) { events_.push_back({key, {}}); }
void HeadlessBackend::PressExtended(std::uint8_t scanCode) {
  events_.push_back({ExtendedKey(scanCode), {}});
}
void HeadlessBackend::Idle(std::chrono::milliseconds duration) {
  events_.push_back({KeyText{}, duration});
}

void HeadlessBackend::Present(const Screen& screen, CursorState cursor) {
  ++presents_;
  presented_ = screen;
  cursor_ = cursor;
  if (onPresent_) onPresent_(screen);
}

// One call either delivers a key or lets time pass. With 30 ms of idle ahead of a key and a limit
// 50 ms away, the clock moves 30 ms and the result is nullopt; the next call returns the key.
std::optional<KeyText> HeadlessBackend::WaitKey(TimePoint until) {
  // Idle stretches with nothing left are dropped first, so the front is then a key or time still
  // to pass.
  while (!events_.empty() && events_.front().key.empty() && events_.front().idle.count() <= 0) {
    events_.pop_front();
  }
  if (events_.empty()) {
    // A wait without limit on an empty script could not end, so it throws at once. Limited waits
    // are counted instead, and a delivered key resets the count.
    if (until == TimePoint::max() || ++emptyWaits_ > kMaxEmptyWaits) throw ScriptExhausted();
    if (until > now_) now_ = until;
    return std::nullopt;
  }
  Event& next = events_.front();
  if (!next.key.empty()) {
    KeyText key = std::move(next.key);
    events_.pop_front();
    emptyWaits_ = 0;
    return key;
  }
  if (until <= now_) return std::nullopt;
  // Rounding up lets the clock reach a limit that is only a fraction of a millisecond away.
  const auto step = std::min<std::chrono::milliseconds>(
      next.idle, std::chrono::ceil<std::chrono::milliseconds>(until - now_));
  now_ += step;
  next.idle -= step;
  return std::nullopt;
}

void HeadlessBackend::Sleep(TimePoint until) {
  ++sleeps_;
  if (until <= now_) return;
  auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now_);
  // time spent asleep is time the next key was waiting for
  while (!events_.empty() && events_.front().key.empty() && left.count() > 0) {
    // A sleep can use up several idle stretches but stops at a key, which stays queued. Sleeping
    // 50 ms over a stretch of 30 leaves 20 for the next one.
    const auto step = std::min(left, events_.front().idle);
    events_.front().idle -= step;
    left -= step;
    if (events_.front().idle.count() <= 0) events_.pop_front();
  }
  now_ = until;
}

std::string ScreenText(const Screen& screen, Region region) {
  std::string out;
  for (int row = region.top; row <= region.bottom; ++row) {
    if (row != region.top) out += '\n';
    for (int col = region.left; col <= region.right; ++col) {
      AppendUtf8(out, Cp437Glyph(CellChar(screen.At(row, col))));
    }
  }
  return out;
}

std::string ScreenAttrs(const Screen& screen, Region region) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (int row = region.top; row <= region.bottom; ++row) {
    if (row != region.top) out += '\n';
    for (int col = region.left; col <= region.right; ++col) {
      const std::uint8_t attr = CellAttr(screen.At(row, col));
      // The high half comes first, so an attribute of 0x1F reads "1F".
      out += kHex[attr >> 4];
      out += kHex[attr & 0x0F];
    }
  }
  return out;
}

}  // namespace gazette::platform
