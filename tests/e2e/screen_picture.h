// Expected screens as the program's own cells (code page 437 codes with PC attributes), and how
// a terminal shows them in a locale and a colour mode: the one picture every TERM and locale
// is compared against, cell by cell.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/pty_session.h"

namespace gazette::e2e {

// How glyphs reach the terminal: UTF-8, or (other locales) the VT100 line-drawing set for frames
// and the like, decoded back to box characters by the emulator, and ASCII for the rest.
enum class Charset { kUtf8, kLineDrawing };
// How attributes reach it: palette colours, or monochrome (light backgrounds in reverse video).
enum class ColourMode { kPalette, kMonochrome };

// The colours the browser picks at start-up: ForeColor, BackColor and AccentBack.
struct Scheme {
  std::uint8_t fore = 7;
  std::uint8_t back = 1;
  std::uint8_t accent = 4;
  static Scheme Colour() { return {7, 1, 4}; }
  static Scheme Mono() { return {7, 0, 0}; }
  // attribute bytes, (back AND 7) x 16 + fore
  std::uint8_t Normal() const { return static_cast<std::uint8_t>((back & 7) * 16 + fore); }
  std::uint8_t Highlight() const { return static_cast<std::uint8_t>((fore & 7) * 16 + back); }
  std::uint8_t Accent() const { return static_cast<std::uint8_t>((accent & 7) * 16 + fore); }
};

// How a run shows its screens: the charset of its locale, the colours of its TERM, and the
// scheme the program picks from them.
struct View {
  Charset charset = Charset::kUtf8;
  ColourMode colours = ColourMode::kPalette;
  Scheme Colours() const {
    return colours == ColourMode::kMonochrome ? Scheme::Mono() : Scheme::Colour();
  }
};

class Picture {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  Picture();  // blanks in light grey on black

  // 1-based; outside the 80 x 25 area nothing happens, as on the program's screen.
  void Put(int row, int col, std::uint8_t code, std::uint8_t attr);
  std::uint8_t Code(int row, int col) const;
  std::uint8_t Attr(int row, int col) const;

  // A double-framed window around the interior rows top..bottom, columns left..right, drawn at
  // once: blank interior, the title centred in the top edge when it fits, the shadow one column
  // left and one row below.
  void Window(int top, int left, int bottom, int right, std::uint8_t attr,
              std::string_view title = {}, bool shadow = false);
  // Text written through the console at (row, col): the console's control codes act on its
  // cursor exactly as they do in the program (the real console routines do the writing).
  void Write(int row, int col, std::string_view bytes, std::uint8_t attr);
  // Data text written at (row, col) as the program writes it: every byte its glyph.
  void Glyphs(int row, int col, std::string_view bytes, std::uint8_t attr);

  // The title screen: the full-screen double frame in light grey on black, and the banner.
  static Picture TitleScreen();

  friend bool operator==(const Picture&, const Picture&) = default;

 private:
  void Through(int row, int col, std::uint8_t attr, void (*write)(std::string_view),
               std::string_view bytes);

  std::vector<std::uint8_t> codes_;
  std::vector<std::uint8_t> attrs_;
};

// What the emulator holds in a cell showing `code` (UTF-8 of one code point).
std::string ShownGlyph(std::uint8_t code, Charset charset);

// Compares the session's screen (its top left 80 x 25 cells; any further cells must be blank)
// with the picture. Empty when they agree; otherwise the first differences and both screens.
std::string Differences(const PtySession& s, const Picture& picture, Charset charset,
                        ColourMode colours);

// Waits until the session shows the picture; on a timeout, false and the differences in `why`.
bool AwaitPicture(PtySession& s, const Picture& picture, Charset charset, ColourMode colours,
                  std::chrono::milliseconds deadline, std::string& why);

// The picture's rows as the terminal should show them, for messages.
std::string PictureText(const Picture& picture, Charset charset);

}  // namespace gazette::e2e
