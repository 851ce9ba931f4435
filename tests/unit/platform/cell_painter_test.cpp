// The painter's updates played into a terminal emulator: whatever strings it picks (moves,
// scrolls, erases, repeats, joined colour changes), the emulator must end up showing the new
// screen, on terminals with and without background colour erase, repeat and scroll-by-count.
#include "platform/cell_painter.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <vterm.h>

#include <functional>
#include <string>

#include "platform/cp437.h"
#include "platform/terminal_caps.h"

namespace gazette::platform {
namespace {

// libvterm fed the painter's bytes, read back as looks. libvterm always waits to wrap, so a
// second one, at the level of its state, watches for characters written into the terminal's
// last cell: on a terminal that wraps at once each of them would scroll the screen.
class Emulator {
 public:
  Emulator(int rows, int cols) : rows_(rows), cols_(cols) {
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
    watch_ = vterm_new(rows, cols);
    vterm_set_utf8(watch_, 1);
    VTermState* state = vterm_obtain_state(watch_);
    vterm_state_set_callbacks(state, &kWatch, this);
    vterm_state_reset(state, 1);
  }
  ~Emulator() {
    vterm_free(vt_);
    vterm_free(watch_);
  }
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void Feed(const std::string& bytes) {
    vterm_input_write(vt_, bytes.data(), bytes.size());
    vterm_input_write(watch_, bytes.data(), bytes.size());
  }
  bool WroteLastCell() const { return wroteLastCell_; }

  // Every cell as "what is wrong with it", or empty when the screen shows `want` (and default
  // blanks outside the 80 x 25).
  std::string Mismatches(const std::function<Look(int row, int col)>& want) const {
    std::string out;
    int count = 0;
    for (int r = 0; r < rows_; ++r) {
      for (int c = 0; c < cols_; ++c) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
        const Look expected =
            r < kScreenRows && c < kScreenCols ? want(r, c) : Look{};  // outside: default blank
        const std::uint32_t ch = cell.chars[0] == 0 ? ' ' : cell.chars[0];
        const int fg = VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) ? -1 : cell.fg.indexed.idx;
        const int bg = VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) ? -1 : cell.bg.indexed.idx;
        const bool same = ch == expected.ch && fg == expected.pen.fg && bg == expected.pen.bg &&
                          (cell.attrs.bold != 0) == expected.pen.bold &&
                          (cell.attrs.reverse != 0) == expected.pen.reverse;
        if (!same && ++count <= 8) {
          out += "row " + std::to_string(r + 1) + " col " + std::to_string(c + 1) + ": shows " +
                 std::to_string(ch) + " " + std::to_string(fg) + "/" + std::to_string(bg) +
                 ", expected " + std::to_string(expected.ch) + " " +
                 std::to_string(expected.pen.fg) + "/" + std::to_string(expected.pen.bg) + "\n";
        }
      }
    }
    return count == 0 ? "" : std::to_string(count) + " cells differ\n" + out;
  }

 private:
  static int OnGlyph(VTermGlyphInfo*, VTermPos pos, void* user) {
    auto* self = static_cast<Emulator*>(user);
    if (pos.row == self->rows_ - 1 && pos.col == self->cols_ - 1) self->wroteLastCell_ = true;
    return 1;
  }
  static VTermStateCallbacks WatchCallbacks() {
    VTermStateCallbacks callbacks{};
    callbacks.putglyph = OnGlyph;
    // taken as done: without it libvterm would move the cells through callbacks it needs
    callbacks.scrollrect = [](VTermRect, int, int, void*) { return 1; };
    return callbacks;
  }
  static inline const VTermStateCallbacks kWatch = WatchCallbacks();

  int rows_, cols_;
  VTerm* vt_;
  VTermScreen* screen_;
  VTerm* watch_;
  bool wroteLastCell_ = false;
};

void Write(Screen& s, int row, int col, std::string_view text, std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    s.Put(row, col + static_cast<int>(i), MakeCell(static_cast<std::uint8_t>(text[i]), attr));
  }
}

// A list in a frame down the left, a page of text to the right, over a blue background.
Screen Browser(int firstEntry, int highlight) {
  Screen s;
  s.Fill(MakeCell(' ', 0x17));
  for (int row = 2; row <= 24; ++row) {
    const int entry = firstEntry + row - 2;
    std::string name = "Country " + std::to_string(entry);
    name.resize(22, ' ');
    Write(s, row, 2, " " + name, entry == highlight ? 0x71 : 0x17);
    s.Put(row, 1, MakeCell(0xBA, 0x17));
    s.Put(row, 26, MakeCell(0xBA, 0x17));
  }
  for (int col = 1; col <= 80; ++col) {
    s.Put(1, col, MakeCell(0xCD, 0x17));
    s.Put(25, col, MakeCell(0xCD, 0x17));
  }
  s.Put(25, 80, MakeCell(0xBC, 0x1F));  // the last cell, in bright white
  return s;
}

// A full-width page whose text starts at line `first`.
Screen Page(int first) {
  Screen s;
  s.Fill(MakeCell(' ', 0x47));
  for (int row = 2; row <= 24; ++row) {
    const int line = first + row - 2;
    std::string text = "line " + std::to_string(line) + " of the page";
    if (line % 3 == 0) text += std::string(40, '-');  // a long run of one character
    Write(s, row, 3, text, 0x47);
    s.Put(row, 1, MakeCell(0xBA, 0x47));
    s.Put(row, 80, MakeCell(0xBA, 0x47));
  }
  Write(s, 1, 30, "[Page]", 0x4F);
  return s;
}

// Bright and bold cells next to plain ones: switching attributes off takes a reset.
Screen Attributes(bool bold) {
  Screen s;
  s.Fill(kBlankCell);
  Write(s, 10, 10, "bright", bold ? 0x0F : 0x07);
  Write(s, 10, 20, "plain", bold ? 0x07 : 0x0F);
  Write(s, 12, 1, std::string(80, ' '), bold ? 0x70 : 0x07);
  return s;
}

struct Step {
  const char* name;
  Screen from, to;
};

std::vector<Step> Steps() {
  return {
      {"highlight one row down", Browser(1, 3), Browser(1, 4)},
      {"list scrolls up a line", Browser(1, 24), Browser(2, 25)},
      {"list scrolls down a line", Browser(2, 2), Browser(1, 1)},
      {"page scrolls up a line", Page(1), Page(2)},
      {"page scrolls down a line", Page(5), Page(4)},
      {"page scrolls up three lines", Page(1), Page(4)},
      {"list becomes page", Browser(1, 3), Page(1)},
      {"bold and reverse switched off", Attributes(true), Attributes(false)},
  };
}

struct Terminal {
  const char* term;
  int rows = kScreenRows, cols = kScreenCols;
  bool monochrome = false;
};

TEST(CellPainter, EveryUpdateLeavesTheEmulatorShowingTheNewScreen) {
  const Terminal terminals[] = {
      {"xterm-256color"},                                     // bce, rep, indn, 256 colours
      {"xterm"},                                              // eight colours: bold for bright
      {"screen-256color"},                                    // no bce: no coloured erases
      {"linux"},                                              // ind and ri, no indn
      {"cons25"},                                             // wraps at once at the margin
      {"vt220", kScreenRows, kScreenCols, true},              // no colours
      {"xterm-256color", kScreenRows + 5, kScreenCols + 20},  // larger than the screen
      {"screen-256color", kScreenRows + 5, kScreenCols + 20},
  };
  for (const Terminal& t : terminals) {
    TerminalCaps caps;
    std::string error;
    if (!LoadTerminalCaps(t.term, -1, caps, error)) {
      ADD_FAILURE() << t.term << ": " << error;
      continue;
    }
    for (const Step& step : Steps()) {
      SCOPED_TRACE(std::string(t.term) + " " + std::to_string(t.cols) + "x" +
                   std::to_string(t.rows) + ": " + step.name);
      CellPainter painter(caps, /*utf8=*/true, t.monochrome);
      painter.SetTerminalSize(t.rows, t.cols);
      Emulator emulator(t.rows, t.cols);
      std::string bytes;
      painter.Update(step.from, {}, /*cursorHidden=*/true, bytes);
      emulator.Feed(bytes);
      bytes.clear();
      painter.Update(step.to, {}, true, bytes);
      emulator.Feed(bytes);
      if (getenv("DUMPB")) printf("%s\n", testing::PrintToString(bytes).c_str());
      EXPECT_EQ(emulator.Mismatches(
                    [&](int r, int c) { return painter.LookOf(step.to.At(r + 1, c + 1)); }),
                "");
      if (caps.am && !caps.xenl) {
        EXPECT_FALSE(emulator.WroteLastCell()) << "the screen scrolled";
      }
      bytes.clear();
      painter.Update(step.to, {}, true, bytes);
      EXPECT_EQ(bytes, "") << "an unchanged screen sent again";
    }
  }
}

TEST(CellPainter, ColoursAndAttributesAsThePcShowsThem) {
  TerminalCaps caps;
  std::string error;
  ASSERT_TRUE(LoadTerminalCaps("xterm", -1, caps, error)) << error;
  const CellPainter colour(caps, true, false);
  const CellPainter mono(caps, true, true);
  const struct {
    std::uint8_t attr;
    Pen colour, mono;
  } cases[] = {
      {0x17, {7, 4, false, false}, {-1, -1, false, true}},   // grey on blue
      {0x71, {4, 7, false, false}, {-1, -1, false, true}},   // the highlight: blue on grey
      {0x4F, {7, 1, true, false}, {-1, -1, true, true}},     // bright white on red: bold here
      {0x06, {3, 0, false, false}, {-1, -1, false, false}},  // brown on black
      // the 64th colour pair, which an eight-colour terminal lacks: a blank in grey on black
      {0x77, {7, 0, false, false}, {-1, -1, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.attr));
    EXPECT_EQ(colour.LookOf(MakeCell('x', c.attr)).pen, c.colour);
    EXPECT_EQ(mono.LookOf(MakeCell('x', c.attr)).pen, c.mono);
  }
  EXPECT_EQ(colour.LookOf(MakeCell('x', 0x77)).ch, U' ');
  EXPECT_EQ(mono.LookOf(MakeCell('x', 0x00)).ch, U' ');  // black on black shows nothing
  EXPECT_EQ(colour.LookOf(MakeCell(0xC9, 0x17)).ch, Cp437Glyph(0xC9));
  for (int code = 1; code < 256; ++code) {  // every glyph comes through the painter whole
    if (code == ' ') continue;
    EXPECT_EQ(colour.LookOf(MakeCell(static_cast<std::uint8_t>(code), 0x17)).ch,
              Cp437Glyph(static_cast<std::uint8_t>(code)))
        << code;
  }
}

// Terminals that wrap as soon as the last column is written: the last cell is drawn without
// writing a character there, by an insert in front of it, and on a terminal that cannot insert
// it keeps what it showed; every other cell is drawn.
TEST(CellPainter, TheLastCellOfATerminalThatWrapsAtOnceIsDrawnWithoutWritingIt) {
  const struct {
    const char* term;
    bool drawn;
  } cases[] = {{"ansi", true}, {"cons25", true}, {"pcansi", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    TerminalCaps caps;
    std::string error;
    ASSERT_TRUE(LoadTerminalCaps(c.term, -1, caps, error)) << error;
    ASSERT_TRUE(caps.am && !caps.xenl);
    CellPainter painter(caps, true, false);
    Emulator emulator(kScreenRows, kScreenCols);
    Screen screen = Browser(1, 3);
    std::string bytes;
    for (const std::uint8_t attr : {0x1F, 0x4E}) {  // drawn, then changed in colour
      screen.Put(kScreenRows, kScreenCols, MakeCell(0xBC, attr));
      bytes.clear();
      painter.Update(screen, {}, true, bytes);
      emulator.Feed(bytes);
      EXPECT_FALSE(emulator.WroteLastCell()) << "the screen scrolled";
      EXPECT_EQ(emulator.Mismatches([&](int r, int col) {
        const bool last = r == kScreenRows - 1 && col == kScreenCols - 1;
        return last && !c.drawn ? Look{} : painter.LookOf(screen.At(r + 1, col + 1));
      }),
                "");
    }
  }
}

// The first update draws over what the terminal shows (a shell's output): only the cells the
// program has written, however they compare with a blank, until they cover the screen. After a
// stop or a resize the painter knows nothing of the terminal, and clears it.
TEST(CellPainter, TheFirstUpdatesDrawOnlyTheCellsWrittenOverWhatTheTerminalShows) {
  TerminalCaps caps;
  std::string error;
  ASSERT_TRUE(LoadTerminalCaps("xterm-256color", -1, caps, error)) << error;
  CellPainter painter(caps, true, false);
  painter.SetTerminalSize(kScreenRows, kScreenCols);  // as at start-up: nothing cleared yet
  painter.Forget();
  Emulator emulator(kScreenRows, kScreenCols);
  const std::string shell = "$ ls -l\r\ntotal 0\r\n$ gazette";
  emulator.Feed(shell);
  const auto shellLook = [&](int r, int c) {
    const std::string_view rows[] = {"$ ls -l", "total 0", "$ gazette"};
    const std::string_view text = r < 3 ? rows[r] : "";
    Look look;
    look.ch = c < static_cast<int>(text.size()) ? static_cast<std::uint32_t>(text[c]) : U' ';
    return look;
  };
  // a window over the middle, and one cell of the shell's text written with a blank
  Screen screen;
  for (int row = 10; row <= 15; ++row) Write(screen, row, 30, std::string(20, ' '), 0x07);
  Write(screen, 1, 1, " ", 0x07);
  std::string bytes;
  painter.Update(screen, {}, true, bytes);
  emulator.Feed(bytes);
  EXPECT_EQ(emulator.Mismatches([&](int r, int c) {
    return screen.Untouched(static_cast<std::size_t>(r * kScreenCols + c))
               ? shellLook(r, c)
               : painter.LookOf(screen.At(r + 1, c + 1));
  }),
            "");
  // the window grows by a row: the new row is drawn, the rest of the shell's text stays
  Write(screen, 2, 30, std::string(20, ' '), 0x07);
  bytes.clear();
  painter.Update(screen, {}, true, bytes);
  emulator.Feed(bytes);
  EXPECT_EQ(emulator.Mismatches([&](int r, int c) {
    return screen.Untouched(static_cast<std::size_t>(r * kScreenCols + c))
               ? shellLook(r, c)
               : painter.LookOf(screen.At(r + 1, c + 1));
  }),
            "");

  painter.Forget();  // a stop: from now on an unknown terminal is cleared, written or not
  bytes.clear();
  painter.Update(screen, {}, true, bytes);
  emulator.Feed(bytes);
  EXPECT_EQ(
      emulator.Mismatches([&](int r, int c) { return painter.LookOf(screen.At(r + 1, c + 1)); }),
      "");
}

}  // namespace
}  // namespace gazette::platform
