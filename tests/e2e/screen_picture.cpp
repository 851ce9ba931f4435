// Expected screens as cells of code page 437 with PC attributes, rendered the way the emulator
// should hold them for a charset and a colour mode.
#include "tests/e2e/screen_picture.h"

#include <sstream>

#include "browser/banner.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/screen.h"
#include "platform/utf8.h"

namespace gazette::e2e {
namespace {

using platform::LineGlyph;

constexpr std::uint8_t kShade = 177;  // ▒, the shadow

// Cells lie row after row and count from 0, while rows and columns count from 1: (2, 1) is cell
// kCols. Callers check Inside first, since a position off the picture would give a wrong index.
std::size_t Index(int row, int col) {
  return static_cast<std::size_t>((row - 1) * Picture::kCols + (col - 1));
}

bool Inside(int row, int col) {
  return row >= 1 && row <= Picture::kRows && col >= 1 && col <= Picture::kCols;
}

// The box and symbol characters the VT100 line-drawing set holds, as the emulator decodes them;
// 0 for the glyphs that set lacks (they are sent as ASCII).
char32_t LineDrawingGlyph(LineGlyph glyph) {
  switch (glyph) {
    case LineGlyph::kHLine: return U'─';
    case LineGlyph::kVLine: return U'│';
    case LineGlyph::kUpperLeft: return U'┌';
    case LineGlyph::kUpperRight: return U'┐';
    case LineGlyph::kLowerLeft: return U'└';
    case LineGlyph::kLowerRight: return U'┘';
    case LineGlyph::kLeftTee: return U'├';
    case LineGlyph::kRightTee: return U'┤';
    case LineGlyph::kTopTee: return U'┬';
    case LineGlyph::kBottomTee: return U'┴';
    case LineGlyph::kPlus: return U'┼';
    case LineGlyph::kCheckerboard: return U'▒';
    case LineGlyph::kBullet: return U'·';
    case LineGlyph::kDegree: return U'°';
    case LineGlyph::kPlusMinus: return U'±';
    case LineGlyph::kLessEqual: return U'⩽';  // the emulator's slanted forms
    case LineGlyph::kGreaterEqual: return U'⩾';
    case LineGlyph::kPi: return U'π';
    case LineGlyph::kSterling: return U'£';
    case LineGlyph::kDiamond: return U'◆';
    default: return 0;  // the block and the arrows are not in the VT100 set
  }
}

// Nearest-even rounding of a half, as the window kit places its titles.
int HalfToEven(int twice) {
  if (twice % 2 == 0) return twice / 2;
  const int low = twice / 2;
  return low % 2 == 0 ? low : low + 1;
}

struct ExpectedStyle {
  int fg;
  int bg;
  bool reverse;
  bool bold;
};

// Bits 0 to 3 of an attribute are the foreground and bits 4 to 6 the background; bit 7 is ignored.
// In colour, 0x1F becomes fg 15 on bg 1, with the brightness in the number and not in bold.
// Without colours the same attribute keeps the default colours and becomes reverse, as its
// background is not 0, and bold, as its foreground is 8 or more.
ExpectedStyle StyleOf(std::uint8_t attr, ColourMode colours) {
  const int fore = attr & 0x0F;
  const int back = (attr >> 4) & 0x07;
  if (colours == ColourMode::kMonochrome) {
    return {kDefaultColor, kDefaultColor, back != 0, fore >= 8};
  }
  return {fore, back, false, false};
}

std::string Describe(const std::string& glyph, int fg, int bg, bool reverse, bool bold) {
  std::ostringstream out;
  out << "'" << glyph << "' fg " << fg << " bg " << bg << (reverse ? " reverse" : "")
      << (bold ? " bold" : "");
  return out.str();
}

}  // namespace

Picture::Picture()
    : codes_(static_cast<std::size_t>(kRows * kCols), ' '),
      attrs_(static_cast<std::size_t>(kRows * kCols), 0x07) {}

// Cells off the picture are dropped, which lets Window draw without clipping: the shadow under a
// page of 23 lines would lie on row 26.
void Picture::Put(int row, int col, std::uint8_t code, std::uint8_t attr) {
  if (!Inside(row, col)) return;
  codes_[Index(row, col)] = code;
  attrs_[Index(row, col)] = attr;
}

std::uint8_t Picture::Code(int row, int col) const {
  return Inside(row, col) ? codes_[Index(row, col)] : 0;
}

std::uint8_t Picture::Attr(int row, int col) const {
  return Inside(row, col) ? attrs_[Index(row, col)] : 0;
}

// The bounds are those of the inside; the frame lies one cell further out. The shadow falls to the
// lower left, in column left - 2 and row bottom + 2. The inside is blanked, so what the window
// covers is gone from the picture.
void Picture::Window(int top, int left, int bottom, int right, std::uint8_t attr,
                     std::string_view title, bool shadow) {
  const int width = right - left + 3;  // outer width
  std::vector<std::uint8_t> edge(static_cast<std::size_t>(width), 205);
  edge.front() = 201;
  edge.back() = 187;
  const int n = static_cast<int>(title.size());
  // The title and its two brackets must fit between the corners, or the edge stays plain. For the
  // country list width is 26 and n is 15, so start is 5.5 rounded to 6, and the brackets land in
  // positions 6 and 22.
  if (n > 0 && n < width - 3) {
    const int start = HalfToEven(width - n);  // 1-based position of the "["
    edge[static_cast<std::size_t>(start - 1)] = '[';
    for (int i = 0; i < n; ++i)
      edge[static_cast<std::size_t>(start + i)] =
          static_cast<std::uint8_t>(title[static_cast<std::size_t>(i)]);
    edge[static_cast<std::size_t>(start + n)] = ']';
  }
  if (shadow) {
    int column = left - 2;
    // With left at 2 no column is free beside the frame, so the side shadow is left out and the
    // lower one starts in column 1.
    if (column >= 1) {
      for (int row = top; row <= bottom + 1; ++row) Put(row, column, kShade, 0x07);
    } else {
      column = 1;
    }
    for (int i = 0; i < width; ++i) Put(bottom + 2, column + i, kShade, 0x07);
  }
  for (int i = 0; i < width; ++i)
    Put(top - 1, left - 1 + i, edge[static_cast<std::size_t>(i)], attr);
  for (int row = top; row <= bottom; ++row) {
    Put(row, left - 1, 186, attr);
    for (int col = left; col <= right; ++col) Put(row, col, ' ', attr);
    Put(row, right + 1, 186, attr);
  }
  Put(bottom + 1, left - 1, 200, attr);
  for (int col = left; col <= right; ++col) Put(bottom + 1, col, 205, attr);
  Put(bottom + 1, right + 1, 188, attr);
}

void Picture::Write(int row, int col, std::string_view bytes, std::uint8_t attr) {
  Through(row, col, attr, platform::WriteText, bytes);
}

void Picture::Glyphs(int row, int col, std::string_view bytes, std::uint8_t attr) {
  Through(row, col, attr, platform::WriteGlyphs, bytes);
}

// The text goes through the program's own console code, so the picture need not imitate how that
// lays out bytes. The picture is loaded into the screen that TheScreen returns, written on there
// and read back whole, since nothing here works out which cells the write touched. What that
// screen held before is overwritten.
void Picture::Through(int row, int col, std::uint8_t attr, void (*write)(std::string_view),
                      std::string_view bytes) {
  using namespace platform;
  if (!Inside(row, col)) return;  // the console would end the program; a picture stays as it is
  Screen& screen = TheScreen();
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) screen.Put(r, c, MakeCell(Code(r, c), Attr(r, c)));
  }
  ResetConsole();
  SetCursor(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col));
  SetColors(attr & 0x0F, attr >> 4);
  write(bytes);
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c)
      Put(r, c, CellChar(screen.At(r, c)), CellAttr(screen.At(r, c)));
  }
}

Picture Picture::TitleScreen() {
  Picture p;
  p.Window(2, 2, 24, 79, 0x07);
  int row = 2;
  for (const browser::BannerRow& banner : browser::BannerTable()) {
    p.Write(row++, 2, browser::BannerRowText(banner), 0x07);
  }
  return p;
}

// With UTF-8 the code page's own glyph is expected. Otherwise the line-drawing form comes first,
// and a code without one falls back to its ASCII substitute.
std::string ShownGlyph(std::uint8_t code, Charset charset) {
  std::string out;
  if (charset == Charset::kUtf8) {
    platform::AppendUtf8(out, platform::Cp437Glyph(code));
    return out;
  }
  if (const char32_t line = LineDrawingGlyph(platform::Cp437LineGlyph(code)); line != 0) {
    platform::AppendUtf8(out, line);
    return out;
  }
  out += platform::Cp437Ascii(code);
  return out;
}

// The whole terminal is compared, including cells beyond the picture when it is larger, and an
// empty result means that they agree. Each differing cell is counted, but only the first 12 are
// described.
std::string Differences(const PtySession& s, const Picture& picture, Charset charset,
                        ColourMode colours) {
  std::ostringstream out;
  int count = 0;
  auto report = [&](int row, int col, const std::string& what) {
    if (++count <= 12) out << "  " << Pos{row, col} << ": " << what << "\n";
  };
  const TermSize size = s.Size();
  if (size.rows < Picture::kRows || size.cols < Picture::kCols) {
    return "the terminal is smaller than the picture\n" + s.Dump();
  }
  for (int row = 1; row <= size.rows; ++row) {
    for (int col = 1; col <= size.cols; ++col) {
      const std::string glyph = s.Glyph({row, col});
      const CellStyle style = s.Style({row, col});
      if (row > Picture::kRows || col > Picture::kCols) {
        // A blank shows its background and reverse but not its foreground or weight, so those two
        // are not compared here.
        if (glyph != " " || style.bg != kDefaultColor || style.reverse) {
          report(row, col,
                 "outside the screen shows " +
                     Describe(glyph, style.fg, style.bg, style.reverse, style.bold) +
                     ", expected a blank");
        }
        continue;
      }
      const std::uint8_t code = picture.Code(row, col);
      const std::uint8_t attr = picture.Attr(row, col);
      const ExpectedStyle want = StyleOf(attr, colours);
      // black on black shows nothing on a display without colours
      const bool hidden = colours == ColourMode::kMonochrome && (attr & 0x7F) == 0;
      // A hidden cell must read as a blank, because in the default colours its character would be
      // visible. Bit 7 does not count, so 0x80 is hidden too.
      const std::string wantGlyph = hidden ? " " : ShownGlyph(code, charset);
      if (glyph != wantGlyph || style.fg != want.fg || style.bg != want.bg ||
          style.reverse != want.reverse || style.bold != want.bold) {
        report(row, col,
               "shows " + Describe(glyph, style.fg, style.bg, style.reverse, style.bold) +
                   ", expected " + Describe(wantGlyph, want.fg, want.bg, want.reverse, want.bold) +
                   " (code " + std::to_string(code) + ", attribute " + std::to_string(attr) + ")");
      }
    }
  }
  if (count == 0) return "";
  return std::to_string(count) + " cells differ:\n" + out.str() + "expected:\n" +
         PictureText(picture, charset) + "shown:\n" + s.Dump();
}

bool AwaitPicture(PtySession& s, const Picture& picture, Charset charset, ColourMode colours,
                  std::chrono::milliseconds deadline, std::string& why) {
  const bool shown = s.WaitFor(
      [&] {
        const TermSize size = s.Size();
        if (size.rows < Picture::kRows || size.cols < Picture::kCols) return false;
        // the text first: it is cheap, and the full comparison only runs once it agrees
        for (int row = 1; row <= Picture::kRows; ++row) {
          for (int col = 1; col <= Picture::kCols; ++col) {
            const std::uint8_t attr = picture.Attr(row, col);
            const bool hidden = colours == ColourMode::kMonochrome && (attr & 0x7F) == 0;
            const std::string want = hidden ? " " : ShownGlyph(picture.Code(row, col), charset);
            if (s.Glyph({row, col}) != want) return false;
          }
        }
        // Styles and the cells beyond the picture are checked here, so matching text alone does
        // not end the wait.
        return Differences(s, picture, charset, colours).empty();
      },
      deadline);
  why = shown ? "" : Differences(s, picture, charset, colours);
  // The screen may come to match between the last poll and the comparison above; the wait has
  // still failed, and the caller needs a reason.
  if (!shown && why.empty()) why = "the picture came only after the deadline\n" + s.Dump();
  return shown;
}

// This gives glyphs without attributes: a cell that differs in colour alone looks the same here
// and is found in the list that Differences puts first.
std::string PictureText(const Picture& picture, Charset charset) {
  std::string out;
  for (int row = 1; row <= Picture::kRows; ++row) {
    char label[16];
    std::snprintf(label, sizeof label, "%2d|", row);
    out += label;
    for (int col = 1; col <= Picture::kCols; ++col)
      out += ShownGlyph(picture.Code(row, col), charset);
    out += "|\n";
  }
  return out;
}

}  // namespace gazette::e2e
