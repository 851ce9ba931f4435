// Working out an update: which cells changed, which rows moved by a line, and the cheapest
// strings for the rest. All the terminal's strings come from its terminfo entry.
#include "platform/cell_painter.h"

#include <algorithm>
#include <limits>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace gazette::platform {
namespace {

// PC colour numbers in the terminal's (ANSI) order: PC 1 is blue, 4 red, 6 brown, 7 light grey.
constexpr std::int8_t kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// A cell whose look the terminal's copy does not know, such as the row a scroll brought in (no
// look packs to it: the top bits of a packed look are clear).
constexpr std::uint32_t kUnknown = std::numeric_limits<std::uint32_t>::max();

// Where the parts of a look sit above its character: the colours one more than their number
// (the default is -1), then the attributes.
constexpr int kFgShift = 16, kBgShift = 21, kBoldBit = 25, kReverseBit = 26, kLineDrawingBit = 27;

constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

constexpr int Index(int row, int col) { return row * kScreenCols + col; }

// The VT100 alternate-set character for each line-drawing form.
char VtLineChar(LineGlyph glyph) {
  switch (glyph) {
    case LineGlyph::kHLine: return 'q';
    case LineGlyph::kVLine: return 'x';
    case LineGlyph::kUpperLeft: return 'l';
    case LineGlyph::kUpperRight: return 'k';
    case LineGlyph::kLowerLeft: return 'm';
    case LineGlyph::kLowerRight: return 'j';
    case LineGlyph::kLeftTee: return 't';
    case LineGlyph::kRightTee: return 'u';
    case LineGlyph::kTopTee: return 'w';
    case LineGlyph::kBottomTee: return 'v';
    case LineGlyph::kPlus: return 'n';
    case LineGlyph::kCheckerboard: return 'a';
    case LineGlyph::kBlock: return '0';
    case LineGlyph::kBullet: return '~';
    case LineGlyph::kDegree: return 'f';
    case LineGlyph::kPlusMinus: return 'g';
    case LineGlyph::kLessEqual: return 'y';
    case LineGlyph::kGreaterEqual: return 'z';
    case LineGlyph::kPi: return '{';
    case LineGlyph::kSterling: return '}';
    case LineGlyph::kDiamond: return '`';
    case LineGlyph::kUpArrow: return '-';
    case LineGlyph::kDownArrow: return '.';
    case LineGlyph::kLeftArrow: return ',';
    case LineGlyph::kRightArrow: return '+';
    case LineGlyph::kNone: break;
  }
  return '\0';
}

// Consecutive "ESC [ params m" sequences joined into one: a colour change costs one introducer.
void AppendJoinedSgr(std::string_view text, std::string& out) {
  std::string params;
  bool pending = false;
  const auto flush = [&] {
    if (!pending) return;
    out += "\x1b[";
    if (params != "0") out += params;
    out += 'm';
    params.clear();
    pending = false;
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      std::size_t j = i + 2;
      while (j < text.size() && ((text[j] >= '0' && text[j] <= '9') || text[j] == ';')) ++j;
      if (j < text.size() && text[j] == 'm') {
        std::string_view these = text.substr(i + 2, j - i - 2);
        if (these.empty()) these = "0";
        if (pending) params += ';';
        params += these;
        pending = true;
        i = j + 1;
        continue;
      }
    }
    flush();
    out += text[i++];
  }
  flush();
}

}  // namespace

CellPainter::CellPainter(const TerminalCaps& caps, bool utf8, bool monochrome)
    : caps_(caps), utf8_(utf8), monochrome_(monochrome || caps.colors < 8) {
  bright_ = caps_.colors >= 16 && caps_.pairs > 128;
  scrollUp_ = caps_.ScrollUp();
  scrollDown_ = caps_.ScrollDown();
  wholeRegion_ = caps_.ScrollRegion(0, termRows_ - 1);
  wideColours_ = caps_.pairs > 64;
  sgr0EndsLineDrawing_ = caps_.rmacs.empty() || caps_.sgr0.find(caps_.rmacs) != std::string::npos;
  // Only the VT100 set proper (0x5F..0x7E: frames, shades, a few symbols) is used: the arrows
  // and the block some terminal descriptions add come out as digits and punctuation on many
  // emulators that claim those types, so they get their ASCII stand-ins like every other glyph,
  // as do glyphs the terminal has no line-drawing form for at all.
  if (!utf8_ && !caps_.smacs.empty()) {
    for (int code = 0; code < 256; ++code) {
      const char vt = VtLineChar(Cp437LineGlyph(static_cast<std::uint8_t>(code)));
      const char mapped = vt != '\0' ? caps_.acs[static_cast<unsigned char>(vt)] : '\0';
      if (mapped >= 0x5F && mapped <= 0x7E) lineChar_[static_cast<std::size_t>(code)] = mapped;
    }
  }
  constexpr Packed kPenBits = (Packed{1} << kLineDrawingBit) - (Packed{1} << kPenShift);
  for (int value = 0; value < 256; ++value) {
    const auto byte = static_cast<std::uint8_t>(value);
    // the character part with a pen that never hides it, the pen part with a plain character
    charOf_[byte] = Pack(WorkOutLook(MakeCell(byte, 0x17))) & ~kPenBits;
    const Look plain = WorkOutLook(MakeCell('x', byte));
    penOf_[byte] = Pack(plain) & kPenBits;
    blankOf_[byte] = plain.ch == ' ';
  }
}

Look CellPainter::LookOf(Cell cell) const { return Unpack(PackedOf(cell)); }

CellPainter::Packed CellPainter::Pack(const Look& look) {
  static_assert(kFgShift == kPenShift);
  return (look.ch & 0xFFFF) | static_cast<Packed>(look.pen.fg + 1) << kFgShift |
         static_cast<Packed>(look.pen.bg + 1) << kBgShift | Packed{look.pen.bold} << kBoldBit |
         Packed{look.pen.reverse} << kReverseBit | Packed{look.lineDrawing} << kLineDrawingBit;
}

Look CellPainter::Unpack(Packed packed) {
  return {.ch = packed & 0xFFFF,
          .pen = {.fg = static_cast<std::int8_t>(static_cast<int>(packed >> kFgShift & 0x1F) - 1),
                  .bg = static_cast<std::int8_t>(static_cast<int>(packed >> kBgShift & 0xF) - 1),
                  .bold = (packed >> kBoldBit & 1) != 0,
                  .reverse = (packed >> kReverseBit & 1) != 0},
          .lineDrawing = (packed >> kLineDrawingBit & 1) != 0};
}

Look CellPainter::WorkOutLook(Cell cell) const {
  std::uint8_t code = CellChar(cell);
  const std::uint8_t attr = CellAttr(cell);
  const int fore = attr & 0x0F;
  const int back = (attr >> 4) & 0x07;
  Look look;
  if (monochrome_) {
    look.pen.reverse = back != 0;
    look.pen.bold = fore >= 8;
    if (fore == 0 && back == 0) code = ' ';  // black on black shows nothing
  } else {
    int shownFore = bright_ ? fore : fore & 7;
    int shownBack = back;
    look.pen.bold = !bright_ && fore >= 8;
    // an eight-colour terminal has 63 colour pairs besides its default, so light grey on light
    // grey, the 64th, shows as a blank in light grey on black
    if (!wideColours_ && back == 7 && (fore & 7) == 7) {
      shownFore = 7;
      shownBack = 0;
      code = ' ';
    }
    look.pen.fg = static_cast<std::int8_t>(kAnsiColour[shownFore & 7] + (shownFore >= 8 ? 8 : 0));
    look.pen.bg = kAnsiColour[shownBack];
  }
  if (utf8_) {
    look.ch = Cp437Glyph(code);
  } else if (const char line = lineChar_[code]; line != '\0') {
    look.ch = static_cast<unsigned char>(line);
    look.lineDrawing = true;
  } else {
    look.ch = static_cast<unsigned char>(Cp437Ascii(code));
  }
  return look;
}

void CellPainter::SetTerminalSize(int rows, int cols) {
  termRows_ = rows;
  termCols_ = cols;
  wholeRegion_ = caps_.ScrollRegion(0, termRows_ - 1);
  known_ = false;
}

void CellPainter::ResetPen(std::string& out) {
  if (known_ && pen_ == Pen{} && !inLineDrawing_) return;
  out += caps_.sgr0;
  if (inLineDrawing_ && !sgr0EndsLineDrawing_) out += caps_.rmacs;
  pen_ = {};
  inLineDrawing_ = false;
}

void CellPainter::DefaultPen(std::string& out) {
  out += caps_.sgr0;
  if (!sgr0EndsLineDrawing_) out += caps_.rmacs;
  pen_ = {};
  inLineDrawing_ = false;
}

void CellPainter::Clear(std::string& out) {
  // the default pen first: a terminal that erases in the current colour would paint the whole
  // screen, the part outside the 80 x 25 too, in the last cell's background
  DefaultPen(out);
  out += caps_.clear;
  shown_.fill(Pack(Look{}));
  cursorKnown_ = true;
  cursorRow_ = 0;
  cursorCol_ = 0;
  known_ = true;
  drawn_ = true;
  keepsShellText_ = false;
}

void CellPainter::TakeOverShellText(std::string& out) {
  DefaultPen(out);
  shown_.fill(kUnknown);
  cursorKnown_ = false;
  known_ = true;
  drawn_ = true;
}

void CellPainter::Notice(std::string_view text, std::string& out) {
  Clear(out);
  out += text;
  known_ = false;
}

void CellPainter::Update(const Screen& screen, CursorState cursor, bool cursorHidden,
                         std::string& out) {
  // while cells the program has not written show what was there before, the cells are worked
  // out afresh (one written with the value it started with is new all the same) and nothing is
  // scrolled (that would move the rest too)
  const bool reuse =
      known_ && !(keepsShellText_ && (screen.AnyUntouched() || cells_.AnyUntouched()));
  if (!known_) {
    if (drawn_) {
      Clear(out);
    } else {
      TakeOverShellText(out);
    }
  }
  WorkOutNext(screen, reuse);
  if (reuse) ScrollIfMoved(out);
  for (int row = 0; row < kScreenRows; ++row) PaintRow(row, out);
  cells_ = screen;
  if (!cursorHidden) {
    MoveTo(std::clamp(cursor.row, 1, kScreenRows) - 1, std::clamp(cursor.col, 1, kScreenCols) - 1,
           out);
  }
}

void CellPainter::WorkOutNext(const Screen& screen, bool reuse) {
  const auto& cells = screen.Cells();
  if (!reuse) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      next_[i] = keepsShellText_ && screen.Untouched(i) ? kUnknown : PackedOf(cells[i]);
    }
    return;
  }
  const auto& before = cells_.Cells();
  for (int row = 0; row < kScreenRows; ++row) {
    const auto from = static_cast<std::size_t>(Index(row, 0)), to = from + kScreenCols;
    // a row as it was, or as the row above or below it was (the screen scrolled): its looks are
    // the ones already worked out for that row
    const auto sameAs = [&](int other) {
      return other >= 0 && other < kScreenRows &&
             std::equal(cells.begin() + from, cells.begin() + to,
                        before.begin() + static_cast<std::size_t>(Index(other, 0)));
    };
    int source = -1;
    for (const int other : {row, row + 1, row - 1}) {
      if (sameAs(other)) {
        source = other;
        break;
      }
    }
    if (source >= 0) {
      const auto at = shown_.begin() + Index(source, 0);
      std::copy(at, at + kScreenCols, next_.begin() + from);
      continue;
    }
    for (std::size_t i = from; i < to; ++i) {
      next_[i] = cells[i] == before[i] ? shown_[i] : PackedOf(cells[i]);
    }
  }
}

// Rows that show, one line up or down, what the terminal already has: when enough of them move
// together, one scroll of a region moves them all and only the row brought in is drawn.
void CellPainter::ScrollIfMoved(std::string& out) {
  if (!caps_.canScroll) return;
  // only a change of many rows can be a scroll: the usual key changes one or two
  int changedRows = 0;
  for (int row = 0; row < kScreenRows; ++row) {
    changedRows += !std::equal(next_.begin() + Index(row, 0), next_.begin() + Index(row + 1, 0),
                               shown_.begin() + Index(row, 0));
  }
  if (changedRows < 3) return;
  const auto same = [this](int nextRow, int shownRow) {
    int count = 0;
    for (int c = 0; c < kScreenCols; ++c) {
      count += next_[Index(nextRow, c)] == shown_[Index(shownRow, c)];
    }
    return count;
  };
  // the cells of a row that stay as they are, counted when first asked for
  std::array<int, kScreenRows> inPlaceCount;
  inPlaceCount.fill(-1);
  const auto inPlace = [&](int row) {
    int& count = inPlaceCount[static_cast<std::size_t>(row)];
    if (count < 0) count = same(row, row);
    return count;
  };
  struct Band {
    int top = 0, bottom = -1;
    bool up = true;
    int gain = 0;
  } best;
  for (const bool up : {true, false}) {
    const auto moved = [&](int row) {  // next row `row` shows what shown row row + 1 showed (up)
      const int from = up ? row + 1 : row;
      const int to = up ? row : row + 1;
      // most rows did not move: eight cells across the row tell so before all eighty are counted
      int sampled = 0;
      for (int c = 0; c < kScreenCols; c += kScreenCols / 8) {
        sampled += next_[Index(to, c)] == shown_[Index(from, c)];
      }
      if (sampled < 3) return false;
      const int kept = same(to, from);
      return 2 * kept > kScreenCols && kept > inPlace(to);
    };
    int row = 0;
    while (row + 1 < kScreenRows) {
      if (!moved(row)) {
        ++row;
        continue;
      }
      int last = row;
      while (last + 2 < kScreenRows && moved(last + 1)) ++last;
      const int top = row, bottom = last + 1;
      // cells to draw without the scroll, less those with it (the row brought in is drawn whole)
      int gain = -kScreenCols;
      for (int r = top; r <= bottom; ++r) {
        gain += kScreenCols - inPlace(r);
        const bool movedRow = up ? r < bottom : r > top;
        if (movedRow) gain -= kScreenCols - same(r, up ? r + 1 : r - 1);
      }
      if (gain > best.gain) best = {top, bottom, up, gain};
      row = last + 1;
    }
  }
  // a scroll costs about two dozen bytes; a row or two of changed cells is cheaper drawn
  constexpr int kWorthScrolling = 24;
  if (best.gain > kWorthScrolling) ScrollBand(best.top, best.bottom, best.up, out);
}

bool CellPainter::ScrollBand(int top, int bottom, bool up, std::string& out) {
  // on a terminal wider than the screen the row brought in spans its full width: with the
  // default pen, the part outside the screen stays a default blank (also on terminals whose
  // description says they do not erase in the current colour, and do)
  if (termCols_ > kScreenCols) ResetPen(out);
  if (top != bandTop_ || bottom != bandBottom_) {
    bandRegion_ = caps_.ScrollRegion(top, bottom);
    bandTop_ = top;
    bandBottom_ = bottom;
  }
  out += bandRegion_;
  const std::string& by = up ? scrollUp_ : scrollDown_;
  if (!by.empty()) {
    out += by;
  } else {
    out += caps_.Cup(up ? bottom : top, 0);
    out += up ? caps_.ind : caps_.ri;
  }
  out += wholeRegion_;
  cursorKnown_ = false;  // a scroll region sends the cursor home on some terminals, not others
  if (up) {
    std::copy(shown_.begin() + Index(top + 1, 0), shown_.begin() + Index(bottom + 1, 0),
              shown_.begin() + Index(top, 0));
  } else {
    std::copy_backward(shown_.begin() + Index(top, 0), shown_.begin() + Index(bottom, 0),
                       shown_.begin() + Index(bottom + 1, 0));
  }
  const int brought = up ? bottom : top;
  std::fill(shown_.begin() + Index(brought, 0), shown_.begin() + Index(brought + 1, 0), kUnknown);
  return true;
}

void CellPainter::PaintRow(int row, std::string& out) {
  if (std::equal(next_.begin() + Index(row, 0), next_.begin() + Index(row + 1, 0),
                 shown_.begin() + Index(row, 0))) {
    return;
  }
  // writing the terminal's last cell would scroll it on one that wraps at once
  const bool lastCellScrolls =
      caps_.am && !caps_.xenl && row == termRows_ - 1 && termCols_ == kScreenCols;
  int col = 0;
  while (col < kScreenCols) {
    const int at = Index(row, col);
    if (next_[at] == shown_[at]) {
      ++col;
    } else if (lastCellScrolls && col == kScreenCols - 1) {
      break;
    } else {
      col = PaintRun(row, col, lastCellScrolls, out);
    }
  }
  const int last = Index(row, kScreenCols - 1);
  if (lastCellScrolls && next_[last] != shown_[last]) PaintLastCell(row, out);
}

int CellPainter::PaintRun(int row, int col, bool lastCellScrolls, std::string& out) {
  const int at = Index(row, col);
  const Packed packed = next_[at];
  // the run of cells that look alike, and the last of them that changed
  int end = col, lastChanged = col;
  while (end + 1 < kScreenCols && next_[at + end + 1 - col] == packed) {
    ++end;
    if (next_[at + end - col] != shown_[at + end - col]) lastChanged = end;
  }
  if (lastCellScrolls && lastChanged == kScreenCols - 1) --lastChanged;  // PaintLastCell's
  MoveTo(row, col, out);
  const Look look = Unpack(packed);
  if (const int after = EraseRun(row, col, end, lastChanged, look, out); after > col) return after;
  if (RepeatRun(row, col, lastChanged, look, out)) return lastChanged + 1;
  for (int c = col; c <= lastChanged; ++c) {
    PutChar(look, out);
    shown_[static_cast<std::size_t>(Index(row, c))] = packed;
  }
  return lastChanged + 1;
}

int CellPainter::EraseRun(int row, int col, int end, int lastChanged, const Look& look,
                          std::string& out) {
  const int length = lastChanged - col + 1;
  // the erase fills with the current background (on a terminal that does so; the default
  // background on any other), so only a blank run whose attributes would not be lost
  const bool erasable = look.ch == ' ' && !look.lineDrawing && !look.pen.reverse &&
                        !look.pen.bold && (caps_.bce || look.pen.bg < 0);
  if (!erasable || length <= 3) return col;
  const bool toRowEnd = end == kScreenCols - 1 && !caps_.el.empty() &&
                        (termCols_ == kScreenCols || look.pen.bg < 0);  // nothing coloured past
  const std::string_view erase =
      toRowEnd ? std::string_view(caps_.el) : caps_.ech.At(static_cast<std::size_t>(length - 1));
  if (erase.empty() || erase.size() >= static_cast<std::size_t>(length)) return col;
  SetPen(look, out);
  out += erase;
  const int last = toRowEnd ? end : lastChanged;
  const auto at = shown_.begin() + Index(row, col);
  std::fill(at, at + (last - col + 1), Pack(look));
  return last + 1;
}

bool CellPainter::RepeatRun(int row, int col, int lastChanged, const Look& look, std::string& out) {
  const int length = lastChanged - col + 1;
  if (!caps_.hasRep || look.ch >= 0x80 || look.lineDrawing || length <= 4) return false;
  const std::string repeat = caps_.Repeat(static_cast<char>(look.ch), length);
  if (repeat.empty() || repeat.size() >= static_cast<std::size_t>(length)) return false;
  SetPen(look, out);
  out += repeat;
  const auto at = shown_.begin() + Index(row, col);
  std::fill(at, at + length, Pack(look));
  cursorCol_ += length;
  if (cursorCol_ >= termCols_) cursorKnown_ = false;
  return true;
}

// The last cell of a terminal that wraps as soon as it is written: its character goes one cell
// to the left, and the cell before it is inserted in front, pushing it into place, so nothing
// is written in the last column. A terminal that cannot insert keeps what it shows there.
void CellPainter::PaintLastCell(int row, std::string& out) {
  const auto before = static_cast<std::size_t>(Index(row, kScreenCols - 2)), last = before + 1;
  const bool insertMode = !caps_.smir.empty() && !caps_.rmir.empty();
  if (next_[before] == kUnknown || (caps_.ich1.empty() && !insertMode)) return;
  MoveTo(row, kScreenCols - 2, out);
  PutChar(Unpack(next_[last]), out);
  MoveTo(row, kScreenCols - 2, out);
  const Look look = Unpack(next_[before]);
  SetPen(look, out);
  if (!caps_.ich1.empty()) {
    out += caps_.ich1;
    PutChar(look, out);
  } else {
    out += caps_.smir;
    PutChar(look, out);
    out += caps_.rmir;
  }
  shown_[before] = next_[before];
  shown_[last] = next_[last];
}

// What rewriting the cells from `from` up to `to` (exclusive) costs, which the cursor then
// passes on its way: they show what they should, in the current pen.
std::size_t CellPainter::RewriteCost(int row, int from, int to) const {
  std::size_t cost = 0;
  const Packed style = Pack({.ch = 0, .pen = pen_, .lineDrawing = inLineDrawing_});
  for (int c = from; c < to; ++c) {
    const Packed packed = shown_[static_cast<std::size_t>(Index(row, c))];
    if (packed == kUnknown || (packed >> kPenShift) != (style >> kPenShift)) return kNever;
    const Look look = Unpack(packed);
    cost += look.lineDrawing || !utf8_ ? 1 : Utf8EncodedLength(look.ch);
  }
  return cost;
}

void CellPainter::MoveTo(int row, int col, std::string& out) {
  if (cursorKnown_ && cursorRow_ == row && cursorCol_ == col) return;
  const std::string cup = caps_.Cup(row, col);
  std::string_view best = cup;
  const auto consider = [&best](std::string_view move) {
    if (!move.empty() && move.size() < best.size()) best = move;
  };
  bool rewrite = false;
  std::string pair;
  if (row == 0 && col == 0) consider(caps_.home);
  if (cursorKnown_) {
    if (row == cursorRow_) {
      consider(caps_.hpa.At(static_cast<std::size_t>(col)));
      if (col > cursorCol_) {
        if (col - cursorCol_ == 1) consider(caps_.cuf1);
        consider(caps_.cuf.At(static_cast<std::size_t>(col - cursorCol_ - 1)));
        rewrite = RewriteCost(row, cursorCol_, col) < best.size();
      } else {
        if (cursorCol_ - col == 1) consider(caps_.cub1);
        if (col == 0) consider(caps_.cr);
      }
    } else {
      if (col == cursorCol_) consider(caps_.vpa.At(static_cast<std::size_t>(row)));
      // a line feed may also return the carriage (the terminal's output modes decide), so it
      // serves only for the start of the next row
      if (row == cursorRow_ + 1 && col == 0 && !caps_.cr.empty() && !caps_.cud1.empty()) {
        pair = caps_.cr + caps_.cud1;
        consider(pair);
      }
    }
  }
  if (rewrite) {
    for (int c = cursorCol_; c < col; ++c) {
      PutChar(Unpack(shown_[static_cast<std::size_t>(Index(row, c))]), out);
    }
    return;
  }
  out += best;
  cursorKnown_ = true;
  cursorRow_ = row;
  cursorCol_ = col;
}

void CellPainter::SetPen(const Look& look, std::string& out) {
  const Pen& to = look.pen;
  if (to == pen_ && look.lineDrawing == inLineDrawing_) return;
  Pen from = pen_;
  bool lineDrawing = inLineDrawing_;
  std::string change;
  // attributes are switched off only all together, and so are colours back to the default
  if ((from.bold && !to.bold) || (from.reverse && !to.reverse) || (from.fg >= 0 && to.fg < 0) ||
      (from.bg >= 0 && to.bg < 0)) {
    change += caps_.sgr0;
    from = {};
    if (sgr0EndsLineDrawing_) lineDrawing = false;
  }
  if (to.bold && !from.bold) change += caps_.bold;
  if (to.reverse && !from.reverse) change += caps_.rev;
  if (to.fg != from.fg && to.fg >= 0) change += caps_.setaf[static_cast<std::size_t>(to.fg)];
  if (to.bg != from.bg && to.bg >= 0) change += caps_.setab[static_cast<std::size_t>(to.bg)];
  if (look.lineDrawing != lineDrawing) change += look.lineDrawing ? caps_.smacs : caps_.rmacs;
  AppendJoinedSgr(change, out);
  pen_ = to;
  inLineDrawing_ = look.lineDrawing;
}

void CellPainter::PutChar(const Look& look, std::string& out) {
  SetPen(look, out);
  if (look.lineDrawing || !utf8_) {
    out += static_cast<char>(look.ch);
  } else {
    AppendUtf8(out, static_cast<char32_t>(look.ch));
  }
  // past the last column the terminal waits to wrap, and where the cursor then is differs
  if (++cursorCol_ >= termCols_) cursorKnown_ = false;
}

}  // namespace gazette::platform
