// The real terminal's display: its modes taken over and given back, and each update worked out
// by the cell painter from the terminal's terminfo strings and sent in one write.
#include "platform/terminal_display.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/cell_painter.h"
#include "platform/signals.h"
#include "platform/terminal_caps.h"

namespace gazette::platform {
namespace {

// Writes all of `bytes` to the terminal, waiting while it takes no more.
void WriteAll(std::string_view bytes) {
  const TerminalWrite writing;
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + sent, bytes.size() - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      struct pollfd out = {STDOUT_FILENO, POLLOUT, 0};
      poll(&out, 1, -1);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;  // the terminal is gone; the input side ends the program at its next read
    }
  }
}

class TerminfoDisplay final : public TerminalDisplay {
 public:
  TerminfoDisplay(std::unique_ptr<TerminalCaps> caps, bool utf8, bool monochrome)
      : caps_(std::move(caps)), painter_(*caps_, utf8, monochrome) {
    tcgetattr(STDOUT_FILENO, &saved_);
    SetUpRestoreBytes();
    ReadSize();
    TakeOver();
  }
  ~TerminfoDisplay() override { Restore(); }

  void Present(const Screen& screen, CursorState cursor) override {
    if (restored_) return;
    if (havePresented_ && screen == last_ && cursor.row == lastCursor_.row &&
        cursor.col == lastCursor_.col) {
      return;
    }
    last_ = screen;
    lastCursor_ = cursor;
    havePresented_ = true;
    Draw();
  }

  bool IsMonochrome() const override { return painter_.Monochrome(); }

  void Restore() override {
    if (restored_) return;
    restored_ = true;
    std::string out;
    GiveBack(out);
    // the program's promise is its own cursor, row 25 column 1 at a normal end, even on a
    // taller terminal; before anything was shown, the terminal's bottom row
    if (havePresented_) {
      out += caps_->Cup(lastCursor_.row - 1, lastCursor_.col - 1);
    }
    WriteAll(out);
    tcsetattr(STDOUT_FILENO, TCSADRAIN, &saved_);
  }

  void ParkCursorBelow() override { lastCursor_ = {kScreenRows, 1}; }

  void Release() override {
    std::string out;
    GiveBack(out);
    WriteAll(out);
    tcsetattr(STDOUT_FILENO, TCSADRAIN, &saved_);
  }

  void Resume() override { TakeOver(); }

  bool ShowsNotice() const override { return rows_ < kScreenRows || cols_ < kScreenCols; }

  void Resize() override {
    ReadSize();
    if (havePresented_) {
      Draw();
    } else {
      std::string out;
      painter_.Notice("", out);
      WriteAll(out);
    }
  }

 private:
  // The program's modes: keys one at a time as typed and not echoed, Ctrl-C and Ctrl-Z still
  // signals, Enter as a carriage return, no output flow control (with it, Ctrl-S would stop the
  // output and the next update would block until Ctrl-Q, with the signals that end the program
  // waiting behind it: Ctrl-S and Ctrl-Q come in as keys the browser ignores). The keypad stays
  // in the mode it was found in (the key decoder reads both), the cursor is hidden, and what the
  // terminal shows is no longer known.
  void TakeOver() {
    struct termios modes = saved_;
    modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
    modes.c_lflag |= ISIG | NOFLSH;
    modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    tcsetattr(STDOUT_FILENO, TCSADRAIN, &modes);
    std::string out = caps_->enacs;
    // A hidden cursor need not follow the console's at the end of every update; one that cannot
    // be hidden is taken to the console's cursor each time.
    cursorHidden_ = !caps_->civis.empty();
    out += caps_->civis;
    WriteAll(out);
    painter_.Forget();
  }

  // The terminal as it was: default pen, cursor shown, the cursor on the bottom row.
  void GiveBack(std::string& out) {
    painter_.ResetPen(out);
    out += caps_->cnorm;
    out += caps_->Cup(std::max(1, rows_) - 1, 0);
    painter_.Forget();
  }

  void SetUpRestoreBytes() {
    // line drawing off too: sgr0 does not leave the alternate character set on every terminal
    const std::string modes = caps_->cnorm + caps_->sgr0 + caps_->rmacs;
    SetEmergencyRestore(modes + "\r\n");
    // a signal that ends the program inside an update leaves the prompt below the screen, as the
    // wait loop's end does
    SetTerminationRestore(caps_->Cup(kScreenRows - 1, 0) + modes);
  }

  void ReadSize() {
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      rows_ = size.ws_row;
      cols_ = size.ws_col;
    }
    painter_.SetTerminalSize(rows_, cols_);
  }

  void Draw() {
    out_.clear();  // its room is kept from one update to the next
    if (ShowsNotice()) {
      painter_.Notice(SizeNotice(), out_);
    } else {
      painter_.Update(last_, lastCursor_, cursorHidden_, out_);
    }
    if (!out_.empty()) WriteAll(out_);
  }

  // The longest of the notices that fits the terminal's width, so that what it says is never cut
  // off; on a terminal narrower than the shortest, as much of that as fits.
  std::string SizeNotice() const {
    char text[96] = "";
    const char* const forms[] = {"gazette needs 80 x 25; this terminal is %d x %d",
                                 "needs 80 x 25, has %d x %d", "needs 80 x 25", "need 80x25",
                                 "80x25"};
    for (const char* form : forms) {
      std::snprintf(text, sizeof text, form, cols_, rows_);
      if (static_cast<int>(std::strlen(text)) <= cols_) break;
    }
    return std::string(text, std::min<std::size_t>(std::strlen(text), std::max(0, cols_)));
  }

  std::unique_ptr<TerminalCaps> caps_;
  CellPainter painter_;
  struct termios saved_ {};
  int rows_ = kScreenRows;
  int cols_ = kScreenCols;
  bool cursorHidden_ = false;
  bool restored_ = false;
  bool havePresented_ = false;
  Screen last_;
  CursorState lastCursor_;
  std::string out_;  // the bytes of an update
};

}  // namespace

std::unique_ptr<TerminalDisplay> TerminalDisplay::Open(std::string& error) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    error = "TERM is not set; set it to your terminal's type (for example xterm-256color)";
    return nullptr;
  }
  auto caps = std::make_unique<TerminalCaps>();
  if (!LoadTerminalCaps(term, STDOUT_FILENO, *caps, error)) return nullptr;
  InstallSignalHandlers();
  const char* codeset = nl_langinfo(CODESET);
  const bool utf8 = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
  const char* noColor = std::getenv("NO_COLOR");
  const bool monochrome = noColor != nullptr && *noColor != '\0';
  return std::make_unique<TerminfoDisplay>(std::move(caps), utf8, monochrome);
}

}  // namespace gazette::platform
