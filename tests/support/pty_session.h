// One program run in a pseudo-terminal, its output read back through libvterm: the harness of
// the end-to-end tests, the screenshot and the benchmarks. Owns the child, the pty master and the
// emulator; every wait reads output until a state holds or a deadline passes, and the child never
// outlives the session. The times of the output are kept for the benchmarks.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gazette::e2e {

// The path of the browser binary under test.
std::string GazetteBinary();

struct Pos {
  int row = 1;  // 1-based
  int col = 1;
  friend bool operator==(const Pos&, const Pos&) = default;
};
std::ostream& operator<<(std::ostream& out, const Pos& pos);

// A rectangle of cells, 1-based and inclusive.
struct Region {
  int top = 1;
  int left = 1;
  int bottom = 1;
  int right = 1;
};

struct TermSize {
  int cols = 80;
  int rows = 25;
};

// Where the child's standard input comes from.
enum class Input { kTerminal, kDevNull, kPipe };

// What a cell looks like, as the emulator holds it.
struct CellStyle {
  // PC colour numbers (0 black, 1 blue, 4 red, 7 light grey, 8..15 the bright ones);
  // kDefaultColor for the terminal's own colour, kOtherColor for one no PC colour names.
  int fg = -1;
  int bg = -1;
  // the emulator's palette index (ANSI order), kDefaultColor or kOtherColor (direct RGB)
  int fgIndex = -1;
  int bgIndex = -1;
  bool bold = false;
  bool reverse = false;
  bool underline = false;
  bool blink = false;
};
constexpr int kDefaultColor = -1;
constexpr int kOtherColor = -2;

using SteadyClock = std::chrono::steady_clock;
using SteadyTime = SteadyClock::time_point;

// One cell of a whole-screen snapshot: its first character (' ' when empty) and its look, the
// colours as palette indexes (kDefaultColor, kOtherColor) the way the emulator holds them.
struct TermCell {
  std::uint32_t ch = ' ';
  int fg = kDefaultColor;
  int bg = kDefaultColor;
  bool bold = false;
  bool reverse = false;
  bool operator==(const TermCell&) const = default;
};

struct TermScreen {
  int rows = 0;
  int cols = 0;
  std::vector<TermCell> cells;                  // row-major
  const TermCell& At(int row, int col) const {  // 1-based
    return cells[static_cast<std::size_t>((row - 1) * cols + (col - 1))];
  }
};

// What came out during a read: the bytes, and the times of the first and last chunk of them.
struct Burst {
  std::string bytes;
  SteadyTime first{};
  SteadyTime last{};
};

// One call of the emulator's settermprop: which property, and its value as text.
struct TermPropEvent {
  VTermProp prop;
  std::string value;
};

class PtySession {
 public:
  struct Options {
    std::optional<std::string> term = "xterm-256color";  // nullopt: TERM unset
    TermSize size{};
    std::string dir{};                      // the child's working folder; empty: the current one
    std::string locale = "C.UTF-8";         // LANG and LC_ALL; empty: neither set
    std::optional<std::string> noColor{};   // NO_COLOR, unset unless given
    std::optional<std::string> escDelay{};  // ESCDELAY, unset unless given
    bool asNobody = false;  // when running as root, drop to uid/gid 65534 before exec
    Input input = Input::kTerminal;
    std::string stdoutPath{};    // non-empty: standard output goes to this file (created)
    bool captureStderr = false;  // standard error into a pipe read by Stderr(), not the pty
    std::string name{};          // the case, for failure messages
    std::string program = GazetteBinary();
    std::vector<std::string> args{};
    std::vector<std::pair<std::string, std::string>> env{};  // further variables
    bool emulatorUtf8 = true;  // the emulator decodes UTF-8 (else 8-bit characters)
    // what the terminal shows when the program starts, as a shell's output left it: bytes the
    // emulator takes before the child's
    std::string shownBefore{};
  };

  explicit PtySession(Options options);
  ~PtySession();  // kills the child if it still runs, and reaps it
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // False when the child could not be started; LaunchError() then says why.
  bool Started() const { return pid_ > 0 && launchError_.empty(); }
  const std::string& LaunchError() const { return launchError_; }
  pid_t Pid() const { return pid_; }
  // Just before the fork.
  SteadyTime StartTime() const { return startTime_; }

  // Waiting. Each reads the child's output until its state holds (true) or the time is up.
  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds deadline);
  // The same for a state outside the terminal (a file, the process in /proc), which no output
  // announces: it is checked again every `every` as well.
  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds deadline,
               std::chrono::milliseconds every);
  // `text` (UTF-8, one cell per code point) on the screen from `at` onward.
  bool WaitForText(Pos at, std::string_view text, std::chrono::milliseconds deadline);
  // No output for `quietMs` in a row.
  bool WaitQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds deadline);
  // The child waits for a key with no time limit, so a key typed now is one it waits for and
  // not one typed ahead. Where /proc cannot tell, a quiet spell of 300 ms stands in.
  bool WaitForEndlessKeyWait(std::chrono::milliseconds deadline);
  // The exit status, 128 + n after signal n; -1 when the child still runs at the deadline.
  int WaitForExit(std::chrono::milliseconds deadline);
  bool Exited() const { return exited_; }
  // What the child used (peak resident set, processor time), once it has been reaped.
  const struct rusage& Usage() const { return usage_; }
  // Reads until nothing has come for `quiet` from the call on, or `limit` has passed.
  Burst ReadUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);
  // When the latest chunk of output was read.
  SteadyTime LastOutputTime() const { return lastOutput_; }

  // The screen as the emulator shows it.
  std::string Text(Region region) const;      // rows joined by '\n'
  std::string Row(int row) const;             // a whole row
  std::string Screen() const;                 // every row
  std::string Text(Pos at, int cells) const;  // `cells` cells of one row from `at` on
  std::string Glyph(Pos at) const;
  TermScreen Cells() const;  // every cell
  CellStyle Style(Pos at) const;
  Pos Cursor() const;
  // The attributes the emulator would give the next character written (the pen), as for a cell.
  CellStyle Pen() const;
  // Cursor visibility as the program last set it with DECTCEM (ESC [ ? 25 h / l), the way xterm
  // shows it. libvterm also restores it with the saved cursor (ESC 8, leaving the alternate
  // screen by mode 1049), which xterm does not; EmulatorCursorVisible() is libvterm's view.
  bool CursorVisible() const { return dectcem_.visible; }
  bool EmulatorCursorVisible() const { return cursorVisible_; }
  TermSize Size() const { return size_; }
  bool AltScreen() const { return altScreen_; }          // on the alternate screen now
  bool EnteredAltScreen() const { return enteredAlt_; }  // ever switched to it
  // The key modes the program left the emulator in, read by encoding a key without sending it.
  bool CursorKeysApplication();  // DECCKM: Up is ESC O A
  bool KeypadApplication();      // DECKPAM: keypad 0 is ESC O p

  // What else the emulator saw.
  const std::vector<std::string>& Titles() const { return titles_; }  // window and icon titles
  const std::vector<TermPropEvent>& TermProps() const { return termProps_; }
  int Bells() const { return bells_; }
  const std::string& Replies() const { return replies_; }  // answers the emulator sent to queries
  const std::string& Raw() const { return raw_; }          // every byte read from the pty
  const std::string& Stderr() const { return stderr_; }    // with captureStderr
  std::optional<termios> SlaveModes() const;               // the terminal's termios now
  const termios& InitialModes() const { return initialModes_; }

  // Input, encoded by the emulator in the modes the program asked for; each returns the time
  // just before the bytes went out.
  SteadyTime Press(VTermKey key, VTermModifier mod = VTERM_MOD_NONE);
  SteadyTime Type(std::string_view utf8);
  SteadyTime SendRaw(std::string_view bytes);  // bytes as they are, past the emulator

  void Resize(int cols, int rows);  // the kernel sends SIGWINCH to the foreground group
  // The terminal takes no more output, as after Ctrl-S with flow control on: the child's next
  // write to it blocks.
  void StopOutput();
  void Signal(int sig);
  void CloseMaster();  // a hang-up: the child's terminal goes away

  // The decoded screen with the case and the session's state, for failure messages.
  std::string Dump() const;

 private:
  void Launch();
  void SetUpEmulator();
  // Reads whatever is ready, waiting up to `wait` for something to happen; false when nothing
  // is left to wait for (output ended, child reaped).
  bool Pump(std::chrono::milliseconds wait);
  void ReadMaster();
  void ReadStderr();
  void Reap(bool block);
  void WriteMaster(std::string_view bytes);
  void Feed(const char* bytes, std::size_t size);
  void Emulate(std::string_view bytes);  // into libvterm, mending its one known fault
  std::string ProbeKey(VTermKey key);

  static void OnOutput(const char* bytes, std::size_t size, void* user);
  static int OnTermProp(VTermProp prop, VTermValue* value, void* user);
  static int OnBell(void* user);

  Options options_;
  TermSize size_;
  pid_t pid_ = -1;
  int master_ = -1;
  int stdinPipe_ = -1;   // write end, with Input::kPipe
  int stderrPipe_ = -1;  // read end, with captureStderr
  int pidFd_ = -1;
  bool masterEnd_ = false;  // the slave side is closed everywhere and all output is read
  bool exited_ = false;
  int status_ = -1;
  std::string launchError_;
  termios initialModes_{};

  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  bool feeding_ = false;  // inside vterm_input_write
  bool typing_ = false;   // the emulator's output now is a key, not a reply
  bool probing_ = false;  // the emulator's output now is kept, not sent
  std::string probe_;
  bool cursorVisible_ = true;
  // a small scanner of the output for the private modes set and reset, independent of libvterm
  struct ModeScanner {
    void Feed(std::string_view bytes);
    void Apply(char final);
    enum class State { kText, kEscape, kCsi } state = State::kText;
    std::string params;
    bool visible = true;
  } dectcem_;
  // where the output stands in a repeat command (CSI n b), which libvterm 0.1 gets wrong at
  // the margin; see Emulate
  enum class RepeatScan { kText, kEscape, kCsi } repeatScan_ = RepeatScan::kText;
  std::string repeatCount_;
  bool altScreen_ = false;
  bool enteredAlt_ = false;
  int bells_ = 0;
  std::vector<std::string> titles_;
  std::vector<TermPropEvent> termProps_;
  std::string replies_;
  std::string raw_;
  std::string stderr_;
  SteadyTime startTime_{};
  SteadyTime lastOutput_{};
  std::optional<SteadyTime> firstOutput_;  // of the current ReadUntilQuiet
  struct rusage usage_ {};
};

}  // namespace gazette::e2e
