// Counting the bytes of the cheapest update: greedy over the changed cells in screen order, each
// time taking the shortest of the cursor moves xterm-256color offers (CUP, HPA, VPA, CUF, CR LF)
// or simply rewriting the unchanged cells in between, then the shortest SGR to the cell's
// colours, then the characters, where shorter a run of blanks erased (ECH, EL) or an ASCII
// character repeated (REP).
#include "bench/repaint_floor.h"

#include <algorithm>
#include <limits>

#include "platform/utf8.h"

namespace gazette::bench {
namespace {

struct Pen {
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool reverse = false;
  bool operator==(const Pen&) const = default;
};

Pen PenOf(const TermCell& cell) { return {cell.fg, cell.bg, cell.bold, cell.reverse}; }

std::size_t Digits(int n) {
  std::size_t digits = 1;
  while (n >= 10) {
    n /= 10;
    ++digits;
  }
  return digits;
}

// Two cells that look the same: a blank shows no foreground.
bool LooksSame(const TermCell& a, const TermCell& b) {
  if (a.ch != b.ch || a.reverse != b.reverse) return false;
  if (a.ch == ' ' && !a.reverse) return a.bg == b.bg;
  if (a.ch == ' ' && a.reverse) return a.fg == b.fg;
  return a == b;
}

int SameCells(const TermScreen& a, int rowA, const TermScreen& b, int rowB) {
  int same = 0;
  for (int c = 1; c <= a.cols; ++c) same += LooksSame(a.At(rowA, c), b.At(rowB, c));
  return same;
}

// Row rowA of `a` shows mostly what row rowB of `b` showed, and more of it than of its own row:
// moving b's row there and mending the rest may beat repainting it.
bool RowMovedFrom(const TermScreen& a, int rowA, const TermScreen& b, int rowB) {
  const int moved = SameCells(a, rowA, b, rowB);
  return 2 * moved > a.cols && moved > SameCells(a, rowA, b, rowA);
}

// The length of one SGR parameter for a colour: 3x/4x, 9x/10x, 38;5;n, 38;2;r;g;b.
std::size_t ColourParam(int colour, bool foreground) {
  if (colour < 0 || colour < 8) return 2;
  if (colour < 16) return foreground ? 2 : 3;
  if (colour < 256) return 5 + Digits(colour);
  return 16;
}

std::size_t SgrCost(const Pen& from, const Pen& to) {
  if (from == to) return 0;
  // changing what differs
  std::size_t params = 0, length = 0;
  const auto add = [&](std::size_t n) {
    ++params;
    length += n;
  };
  if (from.fg != to.fg) add(ColourParam(to.fg, true));
  if (from.bg != to.bg) add(ColourParam(to.bg, false));
  if (from.bold != to.bold) add(to.bold ? 1 : 2);
  if (from.reverse != to.reverse) add(to.reverse ? 1 : 2);
  const std::size_t change = 3 + length + (params - 1);
  // or a reset ("0") followed by whatever is not the default
  std::size_t resetLength = 1, resetParams = 1;
  if (to.fg != -1) resetLength += ColourParam(to.fg, true), ++resetParams;
  if (to.bg != -1) resetLength += ColourParam(to.bg, false), ++resetParams;
  if (to.bold) resetLength += 1, ++resetParams;
  if (to.reverse) resetLength += 1, ++resetParams;
  const std::size_t reset = resetParams == 1 ? 3 : 3 + resetLength + (resetParams - 1);
  return std::min(change, reset);
}

std::size_t CupCost(int row, int col) {
  if (row == 1 && col == 1) return 3;    // ESC [ H
  if (col == 1) return 3 + Digits(row);  // ESC [ r H
  return 4 + Digits(row) + Digits(col);
}

// The shortest way to bring the cursor from the known place (row, col) to (row, target) on the
// same row by a move alone: HPA, or CUF when it goes right.
std::size_t MoveRight(int col, int target) {
  if (col == target) return 0;
  std::size_t move = 3 + Digits(target);  // HPA
  if (target > col)
    move = std::min(move, target - col == 1 ? std::size_t{3} : 3 + Digits(target - col));
  return move;
}

bool IsBlank(const TermCell& cell) { return cell.ch == ' ' && !cell.reverse; }

std::size_t Repaint(const TermScreen& from, const TermScreen& to) {
  constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();
  bool known = false;  // where the cursor is
  int curRow = 0, curCol = 0;
  Pen pen;  // the default colours, as an update leaves them
  std::size_t total = 0;
  for (int r = 1; r <= to.rows; ++r) {
    const auto changed = [&](int c) { return !LooksSame(from.At(r, c), to.At(r, c)); };
    // the next changed cell at or after c on this row, or 0
    const auto nextChanged = [&](int c) {
      for (; c <= to.cols; ++c) {
        if (changed(c)) return c;
      }
      return 0;
    };
    int c = nextChanged(1);
    while (c != 0) {
      const TermCell& cell = to.At(r, c);
      if (!known || curRow != r || curCol != c) {
        std::size_t move = CupCost(r, c);
        std::size_t rewrite = kNever;
        Pen penAfterRewrite = pen;
        if (known && curRow == r) {
          move = std::min(move, MoveRight(curCol, c));
          if (c > curCol) {
            rewrite = 0;
            for (int k = curCol; k < c; ++k) {
              const Pen next = PenOf(to.At(r, k));
              rewrite +=
                  SgrCost(penAfterRewrite, next) + platform::Utf8EncodedLength(to.At(r, k).ch);
              penAfterRewrite = next;
            }
          }
        }
        if (known && curCol == c) move = std::min(move, 3 + Digits(r));                 // VPA
        if (known && c == 1 && r == curRow + 1) move = std::min<std::size_t>(move, 2);  // CR LF
        if (rewrite < move) {
          total += rewrite;
          pen = penAfterRewrite;
        } else {
          total += move;
        }
        known = true;
        curRow = r;
      }
      // a run of cells that look alike: blanks of one background, or one ASCII character
      int runEnd = c;  // the last changed cell of the run
      for (int k = c + 1; k <= to.cols; ++k) {
        const TermCell& next = to.At(r, k);
        const bool alike = IsBlank(cell) ? IsBlank(next) && next.bg == cell.bg : next == cell;
        if (!alike) break;
        if (changed(k)) runEnd = k;
      }
      const int length = runEnd - c + 1;
      const int after = nextChanged(runEnd + 1);
      const std::size_t write =
          SgrCost(pen, PenOf(cell)) +
          platform::Utf8EncodedLength(cell.ch) * static_cast<std::size_t>(length) +
          (after != 0 ? MoveRight(runEnd + 1, after) : 0);
      std::size_t erase = kNever, repeat = kNever;
      Pen erasePen = pen;
      if (IsBlank(cell)) {
        // ECH, or EL to the end of the row, in the current background; the cursor stays
        erasePen.bg = cell.bg;
        erasePen.reverse = false;
        bool restBlank = true;
        for (int k = runEnd + 1; k <= to.cols && restBlank; ++k) {
          restBlank = IsBlank(to.At(r, k)) && to.At(r, k).bg == cell.bg;
        }
        const std::size_t command = restBlank ? 3 : 3 + Digits(length);
        erase = SgrCost(pen, erasePen) + command + (after != 0 ? MoveRight(c, after) : 0);
      } else if (cell.ch < 0x80 && length > 1) {
        // REP of the character just written
        repeat = SgrCost(pen, PenOf(cell)) + 1 + 3 + Digits(length - 1) +
                 (after != 0 ? MoveRight(runEnd + 1, after) : 0);
      }
      if (erase < write && erase <= repeat) {
        total += erase - (after != 0 ? MoveRight(c, after) : 0);
        pen = erasePen;
        curCol = c;
      } else {
        const std::size_t cost = std::min(write, repeat);
        total += cost - (after != 0 ? MoveRight(runEnd + 1, after) : 0);
        pen = PenOf(cell);
        curCol = runEnd + 1;
      }
      known = curCol <= to.cols;  // past the last column the terminal waits to wrap
      c = after;
    }
  }
  return total;
}

// The screen after rows top..bottom (full width) scrolled by one line; the new row blank in the
// default colours.
TermScreen Scrolled(const TermScreen& from, int top, int bottom, bool up) {
  TermScreen out = from;
  const auto row = [&out](int r) {
    return out.cells.begin() + static_cast<std::ptrdiff_t>((r - 1) * out.cols);
  };
  if (up) {
    std::copy(row(top + 1), row(bottom + 1), row(top));
    std::fill(row(bottom), row(bottom + 1), TermCell{});
  } else {
    std::copy_backward(row(top), row(bottom), row(bottom + 1));
    std::fill(row(top), row(top + 1), TermCell{});
  }
  return out;
}

}  // namespace

std::size_t RepaintFloor(const TermScreen& before, const TermScreen& after) {
  return Repaint(before, after);
}

std::size_t UpdateFloor(const TermScreen& before, const TermScreen& after) {
  std::size_t best = Repaint(before, after);
  for (const bool up : {true, false}) {
    // bands of rows where the new row r shows the old row r + 1 (up) or r - 1 (down)
    int r = 1;
    while (r < after.rows) {
      const auto moved = [&](int row) {
        return up ? RowMovedFrom(after, row, before, row + 1)
                  : RowMovedFrom(after, row + 1, before, row);
      };
      if (!moved(r)) {
        ++r;
        continue;
      }
      int last = r;
      while (last + 1 < after.rows && moved(last + 1)) ++last;
      const int top = r, bottom = last + 1;
      // ESC [ t ; b r, then ESC [ S or ESC [ T, then ESC [ r to give the region back
      const std::size_t scroll = 4 + Digits(top) + Digits(bottom) + 3 + 3;
      best = std::min(best, scroll + Repaint(Scrolled(before, top, bottom, up), after));
      r = last + 1;
    }
  }
  return best;
}

}  // namespace gazette::bench
