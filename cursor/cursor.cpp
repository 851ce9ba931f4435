// The selection driver's key loop over its set of bounds and modes: which key moves the
// selection how far, which key yields which code. Draws nothing; reads keys only through PollKey.
#include "cursor/cursor.h"

#include <optional>

#include "platform/console.h"
#include "platform/keys.h"

namespace gazette::cursor {
namespace {

// Empty polls are counted up to here and no further, so the count never wraps.
constexpr std::int16_t kIdleLimit = 32000;
// Length of a fast step and of a digit move.
constexpr int kFar = 10;

// Whether `value` may go `room` units in direction `dir` (-1 down, +1 up, 0 stays) and keep
// within [min, max]. The bounds are 16-bit but the sums are made in int: with a bound within 10
// of either end of the 16-bit range, "y <= MaxY - 10" is decided as the numbers say (MaxY =
// -32765 leaves no y with room), where a 16-bit sum would wrap to 32761 and throw the selection
// past its bound. A move that passes never goes beyond the bound it was tested against, so x and
// y stay within 16 bits.
bool HasRoom(std::int16_t value, int dir, int room, std::int16_t min, std::int16_t max) {
  if (dir < 0) return int{value} >= int{min} + room;
  if (dir > 0) return int{value} <= int{max} - room;
  return true;
}

// Moves the selection `length` units along (dx, dy) when both axes have `room` units to spare;
// otherwise leaves it where it is. "More than 10 of room" is asked for as a room of 11.
bool TryMove(const SelectorState& s, std::int16_t& x, std::int16_t& y, int dx, int dy, int length,
             int room) {
  if (!HasRoom(x, dx, room, s.MinX, s.MaxX) || !HasRoom(y, dy, room, s.MinY, s.MaxY)) return false;
  x = static_cast<std::int16_t>(x + dx * length);
  y = static_cast<std::int16_t>(y + dy * length);
  return true;
}

// An arrow or diagonal key: ten units when fast moves are on and the key was already waiting
// (no empty poll since the last handled key), else one; ten without room falls back to one.
bool Step(const SelectorState& s, std::int16_t& x, std::int16_t& y, int dx, int dy) {
  if (s.FastMoves && s.IdleCount == 0 && TryMove(s, x, y, dx, dy, kFar, kFar)) return true;
  return TryMove(s, x, y, dx, dy, 1, 1);
}

std::optional<std::int16_t> Moved(bool moved) {
  return moved ? std::optional<std::int16_t>(kMoved) : std::nullopt;
}

// The result of an extended key, or nothing when the key is ignored or cannot move.
std::optional<std::int16_t> ExtendedResult(const SelectorState& s, std::uint8_t scanCode,
                                           std::int16_t& x, std::int16_t& y) {
  namespace scan = platform::scan;
  const bool diagonal = s.DiagonalMoves;
  switch (scanCode) {
    case scan::kUp: return Moved(Step(s, x, y, 0, -1));
    case scan::kDown: return Moved(Step(s, x, y, 0, +1));
    case scan::kLeft: return Moved(Step(s, x, y, -1, 0));
    case scan::kRight: return Moved(Step(s, x, y, +1, 0));
    case scan::kHome: return diagonal ? Moved(Step(s, x, y, -1, -1)) : kHomeCode;
    case scan::kPgUp: return diagonal ? Moved(Step(s, x, y, +1, -1)) : kPgUpCode;
    case scan::kEnd: return diagonal ? Moved(Step(s, x, y, -1, +1)) : kEnterCode;
    case scan::kPgDn: return diagonal ? Moved(Step(s, x, y, +1, +1)) : kPgDnCode;
    case scan::kIns: return kInsCode;
    case scan::kDel: return kDelCode;
    default: return std::nullopt;  // function keys and the rest
  }
}

// The result of a one-character key, or nothing when it is ignored or cannot move. Digit moves
// are always ten units and never fall back to one; the diagonal ones need more than ten units of
// room on both axes, so they never land on a bound.
std::optional<std::int16_t> CharacterResult(const SelectorState& s, char ch, std::int16_t& x,
                                            std::int16_t& y) {
  const bool diagonal = s.DiagonalMoves;
  switch (ch) {
    case platform::keychar::kEsc: return kEscCode;
    case platform::keychar::kEnter: return kEnterCode;
    case '8': return Moved(TryMove(s, x, y, 0, -1, kFar, kFar));
    case '2': return Moved(TryMove(s, x, y, 0, +1, kFar, kFar));
    case '4': return Moved(TryMove(s, x, y, -1, 0, kFar, kFar));
    case '6': return Moved(TryMove(s, x, y, +1, 0, kFar, kFar));
    case '7': return Moved(diagonal && TryMove(s, x, y, -1, -1, kFar, kFar + 1));
    case '9': return Moved(diagonal && TryMove(s, x, y, +1, -1, kFar, kFar + 1));
    case '1': return Moved(diagonal && TryMove(s, x, y, -1, +1, kFar, kFar + 1));
    case '3': return Moved(diagonal && TryMove(s, x, y, +1, +1, kFar, kFar + 1));
    case '0': return kZeroCode;
    case '.': return kPointCode;
    case '/': return kFindCode;
    case '=': return kCompareCode;
    default: break;
  }
  if (ch >= 'A' && ch <= 'Z') return ch;
  if (ch >= 'a' && ch <= 'z') return static_cast<std::int16_t>(ch - 'a' + 'A');
  return std::nullopt;
}

}  // namespace

void Selector::SelectKey(std::int16_t& x, std::int16_t& y, std::int16_t& code) {
  SelectorState& s = state_;
  switch (code) {
    case kSetLowerBounds:
      s.MinX = x;
      s.MinY = y;
      s.IdleCount = 0;
      return;
    case kSetUpperBounds:
      s.MaxX = x;
      s.MaxY = y;
      s.IdleCount = 0;
      return;
    case kDiagonalOn: s.DiagonalMoves = true; return;
    case kDiagonalOff: s.DiagonalMoves = false; return;
    case kFastOn: s.FastMoves = true; return;
    case kFastOff: s.FastMoves = false; return;
    default: break;
  }

  code = kMoved;
  while (true) {
    // An empty poll sleeps until a key arrives, so this loop counts the waits that found no key
    // waiting, without spinning and without waking in between; no waiting of its own is needed.
    const platform::KeyText key = platform::PollKey();
    if (key.empty()) {
      if (s.IdleCount < kIdleLimit) ++s.IdleCount;
      continue;
    }
    std::optional<std::int16_t> result;
    if (key.size() == 2) {
      result = ExtendedResult(s, static_cast<std::uint8_t>(key[1]), x, y);
    } else if (key.size() == 1) {
      result = CharacterResult(s, key[0], x, y);
    }  // a longer text is no key a keyboard sends: swallowed like any unknown key
    if (!result) continue;  // swallowed: nothing changes, not even IdleCount
    code = *result;
    // a letter leaves the count as it was: an arrow typed ahead after a letter that followed a
    // pause is still a single step
    if (!IsLetterCode(code)) s.IdleCount = 0;
    return;
  }
}

}  // namespace gazette::cursor
