// ncursesw output for the real terminal. The only file that includes <curses.h>, so that its
// macros never reach the rest of the program.
#include "platform/terminal_display.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"
#include "platform/signals.h"

namespace gazette::platform {
namespace {

// PC colour numbers in curses' order: PC 1 is blue, 4 red, 6 brown, 7 light grey.
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// A terminfo string capability, or null when the terminal lacks it.
char* Capability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  return value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

// The columns of each row that an update hands to ncurses, 0-based and inclusive; first > last
// for a row that stays as it is.
struct Span {
  int first = 0;
  int last = -1;
};
using RowSpans = std::array<Span, kScreenRows>;

RowSpans WholeScreen() {
  RowSpans all;
  all.fill({0, kScreenCols - 1});
  return all;
}

class CursesDisplay final : public TerminalDisplay {
 public:
  CursesDisplay(SCREEN* screen, bool utf8, bool monochrome)
      : screen_(screen), utf8_(utf8), monochrome_(monochrome) {
    SetUpModes();
    SetUpColors();
    if (!utf8_) SetUpLineDrawing();
  }
  ~CursesDisplay() override { Restore(); }

  void Present(const Screen& screen, CursorState cursor) override {
    if (restored_) return;
    if (havePresented_ && screen.Cells() == last_.Cells() && cursor.row == lastCursor_.row &&
        cursor.col == lastCursor_.col) {
      return;
    }
    // hand ncurses only the cells that changed: a key that moves a highlight renders two rows of
    // the list, not the whole screen, and ncurses then compares only those
    RowSpans spans = WholeScreen();
    if (havePresented_) {
      for (int r = 0; r < kScreenRows; ++r) {
        const auto from = screen.Cells().begin() + r * kScreenCols;
        const auto shown = last_.Cells().begin() + r * kScreenCols;
        Span& span = spans[static_cast<std::size_t>(r)];
        while (span.first <= span.last && from[span.first] == shown[span.first]) ++span.first;
        while (span.last >= span.first && from[span.last] == shown[span.last]) --span.last;
      }
    }
    last_ = screen;
    lastCursor_ = cursor;
    havePresented_ = true;
    Draw(spans);
  }

  bool IsMonochrome() const override { return monochrome_; }

  void Restore() override {
    if (restored_) return;
    restored_ = true;
    const TerminalWrite writing;
    curs_set(1);
    endwin();
    // endwin leaves the cursor in the terminal's lower-left corner; the program's promise is its
    // own cursor, row 25 column 1 at a normal end, even on a taller terminal.
    if (char* cup = Capability("cup"); cup != nullptr && havePresented_) {
      putp(tiparm(cup, lastCursor_.row - 1, lastCursor_.col - 1));
    }
    std::fflush(stdout);
    delscreen(screen_);
  }

  void ParkCursorBelow() override { lastCursor_ = {kScreenRows, 1}; }

  void Release() override {
    const TerminalWrite writing;
    def_prog_mode();
    endwin();
    std::fflush(stdout);
  }

  void Resume() override { reset_prog_mode(); }

  void Resize() override {
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      resize_term(size.ws_row, size.ws_col);
    }
    Repaint();
  }

 private:
  void SetUpModes() {
    SetUpRestoreBytes();
    const TerminalWrite writing;
    cbreak();  // not raw: Ctrl-C and Ctrl-Z keep working
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    typeahead(-1);  // never cut a screen update short because a key is waiting
    // Keep the final screen on the normal screen after the end: leave the alternate screen that
    // the first refresh entered, then make sure neither switch is ever sent again.
    refresh();
    if (char* rmcup = Capability("rmcup")) {
      putp(rmcup);
      std::fflush(stdout);
      rmcup[0] = '\0';
    }
    if (char* smcup = Capability("smcup")) smcup[0] = '\0';
    clearok(curscr, TRUE);
    // hidden only now: some terminals show the cursor again when they leave the alternate screen.
    // A hidden cursor need not follow the console's at the end of every update; one that cannot
    // be hidden stays where the console's cursor is.
    leaveok(stdscr, curs_set(0) != ERR ? TRUE : FALSE);
    NoFlowControl();
    // Until the screen has once come back from endwin, ncurses flushes its output after every
    // cursor move, so an update went out in one write per row it touched. One endwin and refresh
    // here, before anything is drawn, makes every later update a single write.
    def_prog_mode();
    endwin();
    refresh();
  }

  void SetUpRestoreBytes() {
    std::string modes;
    // line drawing off too: sgr0 does not leave the alternate character set on every terminal
    for (const char* name : {"cnorm", "sgr0", "rmacs"}) {
      if (const char* value = Capability(name)) modes += value;
    }
    SetEmergencyRestore(modes + "\r\n");
    // a signal that ends the program inside an update leaves the prompt below the screen, as the
    // wait loop's end does
    std::string below;
    if (char* cup = Capability("cup")) below = tiparm(cup, kScreenRows - 1, 0);
    SetTerminationRestore(below + modes);
  }

  // With output flow control on, Ctrl-S stops the terminal's output: the next update blocks in
  // write() until Ctrl-Q, and the signals that end the program wait behind it. The browser has
  // no use for it, so Ctrl-S and Ctrl-Q reach it as keys it ignores. Made part of the modes
  // def_prog_mode keeps, so every return from endwin sets it again; endwin gives back the
  // terminal's own setting.
  static void NoFlowControl() {
    struct termios modes {};
    if (tcgetattr(STDIN_FILENO, &modes) != 0 || (modes.c_iflag & IXON) == 0) return;
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  }

  void SetUpColors() {
    if (monochrome_ || !has_colors()) {
      monochrome_ = true;
      return;
    }
    start_color();
    // the terminal's own default colours for pair 0; with them endwin keeps the bottom row
    use_default_colors();
    bright_ = COLORS >= 16 && COLOR_PAIRS > 128;
    const int pairs = bright_ ? 128 : 64;
    for (int index = 0; index < pairs; ++index) {
      const int pair = index + 1;
      if (pair >= COLOR_PAIRS) break;
      const int fore = bright_ ? index % 16 : index % 8;
      const int back = bright_ ? index / 16 : index / 8;
      init_pair(static_cast<short>(pair),
                static_cast<short>(kCursesColor[fore & 7] + (fore >= 8 ? 8 : 0)),
                kCursesColor[back]);
    }
  }

  // The curses form of one cell.
  cchar_t Render(Cell cell) const {
    std::uint8_t code = CellChar(cell);
    const std::uint8_t attr = CellAttr(cell);
    const int fore = attr & 0x0F;
    const int back = (attr >> 4) & 0x07;
    attr_t attrs = A_NORMAL;
    short pair = 0;
    if (monochrome_) {
      if (back != 0) attrs |= A_REVERSE;
      if (fore >= 8) attrs |= A_BOLD;
      if (fore == 0 && back == 0) code = ' ';  // black on black shows nothing
    } else {
      int index = bright_ ? back * 16 + fore : back * 8 + (fore & 7);
      if (!bright_ && fore >= 8) attrs |= A_BOLD;
      if (index + 1 >= COLOR_PAIRS) {  // an eight-colour terminal lacks the 64th pair
        index = 7;
        code = ' ';
      }
      pair = static_cast<short>(index + 1);
    }
    cchar_t out{};
    if (utf8_) {
      const wchar_t text[2] = {static_cast<wchar_t>(Cp437Glyph(code)), L'\0'};
      setcchar(&out, text, attrs, pair, nullptr);
      return out;
    }
    if (const char line = lineDrawing_[code]; line != '\0') {
      const wchar_t text[2] = {static_cast<wchar_t>(line), L'\0'};
      setcchar(&out, text, attrs | A_ALTCHARSET, pair, nullptr);
      return out;
    }
    const wchar_t text[2] = {static_cast<wchar_t>(Cp437Ascii(code)), L'\0'};
    setcchar(&out, text, attrs, pair, nullptr);
    return out;
  }

  // Which codes go out through the line-drawing set, and as which character of it. Only the
  // VT100 set proper (0x5F..0x7E: frames, shades, a few symbols) is used: the arrows and the
  // block some terminal descriptions add come out as digits and punctuation on many emulators
  // that claim those types, so they get their ASCII stand-ins like every other glyph, as do
  // glyphs the terminal has no line-drawing form for at all.
  void SetUpLineDrawing() {
    for (int code = 0; code < 256; ++code) {
      lineDrawing_[code] = '\0';
      const cchar_t* line = LineForm(Cp437LineGlyph(static_cast<std::uint8_t>(code)));
      if (line == nullptr) continue;
      wchar_t text[CCHARW_MAX + 1] = {};
      attr_t lineAttrs = A_NORMAL;
      short linePair = 0;
      if (getcchar(line, text, &lineAttrs, &linePair, nullptr) == ERR) continue;
      if ((lineAttrs & A_ALTCHARSET) != 0 && text[0] >= 0x5F && text[0] <= 0x7E) {
        lineDrawing_[code] = static_cast<char>(text[0]);
      }
    }
  }

  static const cchar_t* LineForm(LineGlyph glyph) {
    switch (glyph) {
      case LineGlyph::kHLine: return WACS_HLINE;
      case LineGlyph::kVLine: return WACS_VLINE;
      case LineGlyph::kUpperLeft: return WACS_ULCORNER;
      case LineGlyph::kUpperRight: return WACS_URCORNER;
      case LineGlyph::kLowerLeft: return WACS_LLCORNER;
      case LineGlyph::kLowerRight: return WACS_LRCORNER;
      case LineGlyph::kLeftTee: return WACS_LTEE;
      case LineGlyph::kRightTee: return WACS_RTEE;
      case LineGlyph::kTopTee: return WACS_TTEE;
      case LineGlyph::kBottomTee: return WACS_BTEE;
      case LineGlyph::kPlus: return WACS_PLUS;
      case LineGlyph::kCheckerboard: return WACS_CKBOARD;
      case LineGlyph::kBlock: return WACS_BLOCK;
      case LineGlyph::kBullet: return WACS_BULLET;
      case LineGlyph::kDegree: return WACS_DEGREE;
      case LineGlyph::kPlusMinus: return WACS_PLMINUS;
      case LineGlyph::kLessEqual: return WACS_LEQUAL;
      case LineGlyph::kGreaterEqual: return WACS_GEQUAL;
      case LineGlyph::kPi: return WACS_PI;
      case LineGlyph::kSterling: return WACS_STERLING;
      case LineGlyph::kDiamond: return WACS_DIAMOND;
      case LineGlyph::kUpArrow: return WACS_UARROW;
      case LineGlyph::kDownArrow: return WACS_DARROW;
      case LineGlyph::kLeftArrow: return WACS_LARROW;
      case LineGlyph::kRightArrow: return WACS_RARROW;
      case LineGlyph::kNone: break;
    }
    return nullptr;
  }

  void Draw(const RowSpans& spans) {
    const TerminalWrite writing;
    if (LINES < kScreenRows || COLS < kScreenCols) {
      DrawSizeNotice();
      return;
    }
    cchar_t row[kScreenCols];
    for (int r = 0; r < kScreenRows; ++r) {
      const Span& span = spans[static_cast<std::size_t>(r)];
      if (span.first > span.last) continue;
      for (int c = span.first; c <= span.last; ++c) row[c] = Render(last_.At(r + 1, c + 1));
      mvadd_wchnstr(r, span.first, row + span.first, span.last - span.first + 1);
    }
    move(lastCursor_.row - 1, lastCursor_.col - 1);
    refresh();
  }

  // The longest of the notices that fits the terminal's width, so that what it says is never cut
  // off; on a terminal narrower than the shortest, as much of that as fits.
  void DrawSizeNotice() {
    const TerminalWrite writing;
    erase();
    char text[96] = "";
    const char* const forms[] = {"gazette needs 80 x 25; this terminal is %d x %d",
                                 "needs 80 x 25, has %d x %d", "needs 80 x 25", "need 80x25",
                                 "80x25"};
    for (const char* form : forms) {
      std::snprintf(text, sizeof text, form, COLS, LINES);
      if (static_cast<int>(std::strlen(text)) <= COLS) break;
    }
    mvaddnstr(0, 0, text, std::max(0, COLS));
    refresh();
  }

  void Repaint() {
    const TerminalWrite writing;
    clearok(curscr, TRUE);
    if (havePresented_) {
      Draw(WholeScreen());
    } else {
      refresh();
    }
  }

  SCREEN* screen_;
  bool utf8_;
  bool monochrome_;
  bool bright_ = false;
  bool restored_ = false;
  bool havePresented_ = false;
  Screen last_;
  CursorState lastCursor_;
  char lineDrawing_[256] = {};  // the line-drawing character of each code, or 0
};

}  // namespace

std::unique_ptr<TerminalDisplay> TerminalDisplay::Open(std::string& error) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    error = "TERM is not set; set it to your terminal's type (for example xterm-256color)";
    return nullptr;
  }
  int status = 0;
  if (setupterm(term, STDOUT_FILENO, &status) != OK) {
    error = std::string("unknown terminal type '") + term + "'";
    return nullptr;
  }
  const bool canPlaceCursor = Capability("cup") != nullptr;
  del_curterm(cur_term);
  if (!canPlaceCursor) {
    error = std::string("terminal type '") + term + "' cannot place the cursor";
    return nullptr;
  }
  InstallSignalHandlers();  // before ncurses, so that it leaves these signals to us
  SCREEN* screen = newterm(term, stdout, stdin);
  if (screen == nullptr) {
    error = std::string("cannot start the terminal '") + term + "'";
    return nullptr;
  }
  set_term(screen);
  const char* codeset = nl_langinfo(CODESET);
  const bool utf8 = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
  const char* noColor = std::getenv("NO_COLOR");
  const bool monochrome = (noColor != nullptr && *noColor != '\0') || !has_colors();
  return std::make_unique<CursesDisplay>(screen, utf8, monochrome);
}

}  // namespace gazette::platform
