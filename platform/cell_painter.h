// The bytes that turn what the terminal shows into the next screen. Owns a model of the
// terminal's 80 x 25 cells, its pen and its cursor, and for each update picks, cell run by cell
// run, the cheapest of the terminal's own strings: cursor moves by cost, rows moved by a line
// scrolled in a region, runs of blanks erased and of one character repeated, colour changes
// joined into one sequence, and no reset at the end, since the next update sets what it needs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/screen.h"
#include "platform/terminal_caps.h"

namespace gazette::platform {

// Colours are the terminal's numbers (ANSI order), -1 its default.
struct Pen {
  std::int8_t fg = -1;
  std::int8_t bg = -1;
  bool bold = false;
  bool reverse = false;
  bool operator==(const Pen&) const = default;
};

// How a cell shows: a Unicode character (or, in the line-drawing set, the set's character).
struct Look {
  std::uint32_t ch = ' ';
  Pen pen;
  bool lineDrawing = false;
  bool operator==(const Look&) const = default;
};

class CellPainter {
 public:
  CellPainter(const TerminalCaps& caps, bool utf8, bool monochrome);

  bool Monochrome() const { return monochrome_; }
  Look LookOf(Cell cell) const;

  // The terminal's size; the next update draws everything.
  void SetTerminalSize(int rows, int cols);
  // What the terminal shows is no longer known (after a stop, a notice): the next update clears
  // it and draws everything. Only the first update draws over what the terminal showed before,
  // leaving the cells the program has not written as they are.
  void Forget() { known_ = false; }

  // Appends the bytes that make the terminal show `screen`. The cursor ends at `cursor` unless
  // the terminal hides it.
  void Update(const Screen& screen, CursorState cursor, bool cursorHidden, std::string& out);
  // Appends the terminal cleared with `text` at its top left; the next update draws everything.
  void Notice(std::string_view text, std::string& out);
  // Appends what gives the terminal its default pen and character set back.
  void ResetPen(std::string& out);

 private:
  // a look packed into one 32-bit word, so that comparing cells is comparing integers: the
  // character in the low 16 bits (every glyph of the code page lies below U+10000), then the
  // pen and the line-drawing flag
  using Packed = std::uint32_t;
  static constexpr int kPenShift = 16;
  using Looks = std::array<Packed, kScreenCells>;
  static Packed Pack(const Look& look);
  static Look Unpack(Packed packed);
  Look WorkOutLook(Cell cell) const;
  Packed PackedOf(Cell cell) const {
    const std::uint8_t attr = CellAttr(cell);
    return charOf_[blankOf_[attr] ? std::uint8_t{' '} : CellChar(cell)] | penOf_[attr];
  }

  void DefaultPen(std::string& out);
  void Clear(std::string& out);
  // The first update: the terminal shows what it showed before the program (a shell's output),
  // and the cells the program has not written yet are left so.
  void TakeOverShellText(std::string& out);
  // next_ from the screen; `reuse`: the looks of cells and rows that did not change are taken
  // from shown_.
  void WorkOutNext(const Screen& screen, bool reuse);
  void ScrollIfMoved(std::string& out);
  bool ScrollBand(int top, int bottom, bool up, std::string& out);
  // The row's changed cells, run by run: each run erased, repeated or written.
  void PaintRow(int row, std::string& out);
  // Each paints the run of like cells from `col` (a changed cell) to the last of them that
  // changed; `end` is the last cell of the run, changed or not, and `lastCellScrolls` says the
  // row holds the terminal's last cell, which a write there would scroll. PaintRun returns the
  // column after what it painted; EraseRun that column, or `col` when an erase does not pay;
  // RepeatRun whether a repeat did.
  int PaintRun(int row, int col, bool lastCellScrolls, std::string& out);
  int EraseRun(int row, int col, int end, int lastChanged, const Look& look, std::string& out);
  bool RepeatRun(int row, int col, int lastChanged, const Look& look, std::string& out);
  // The terminal's last cell on a terminal that wraps as soon as it is written.
  void PaintLastCell(int row, std::string& out);
  void MoveTo(int row, int col, std::string& out);
  void SetPen(const Look& look, std::string& out);
  void PutChar(const Look& look, std::string& out);
  std::size_t RewriteCost(int row, int from, int to) const;

  const TerminalCaps& caps_;
  bool utf8_;
  bool monochrome_;
  bool bright_ = false;
  bool wideColours_ = false;  // the colour index of the 64th pair is missing (eight colours)
  bool sgr0EndsLineDrawing_ = false;
  std::array<char, 256> lineChar_{};  // the line-drawing character of each code, or 0
  // each cell's look from two tables: the character part by code, the pen by attribute (and
  // the attributes that show any character as a blank)
  std::array<Packed, 256> charOf_{};
  std::array<Packed, 256> penOf_{};
  std::array<bool, 256> blankOf_{};

  // the scroll strings, worked out once: the region over the whole terminal, the last band's
  std::string scrollUp_, scrollDown_, wholeRegion_, bandRegion_;
  int bandTop_ = -1, bandBottom_ = -1;

  int termRows_ = kScreenRows;
  int termCols_ = kScreenCols;
  bool known_ = false;  // shown_, pen_ and lineDrawing_ hold what the terminal has
  bool drawn_ = false;  // an update or notice was sent: from then on an unknown terminal is cleared
  bool keepsShellText_ = true;  // nothing cleared yet: cells never written are left as they show
  Screen cells_;                // the screen the model was made from
  Looks shown_;
  Looks next_;
  Pen pen_;
  bool inLineDrawing_ = false;
  bool cursorKnown_ = false;
  int cursorRow_ = 0;  // 0-based
  int cursorCol_ = 0;
};

}  // namespace gazette::platform
