// The benchmarks' pseudo-terminal: fork and exec on a pty of a set size, timed reads fed to
// libvterm, keys from libvterm's keyboard encoder.
#include "bench/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

// Runs a program on a pseudo-terminal and keeps a libvterm screen of what it draws. The
// constructor starts the child; from then on its output is read in ReadOnce, which stamps the
// time, feeds the emulator and sends the emulator's answers back. ReadUntilQuiet, WaitFor and
// WaitExit are loops over ReadOnce, so the screen moves on only while one of them runs. Keys go
// the other way: Press and Type have libvterm encode them into pendingKeys_, the same buffer its
// answers land in, and Send writes them out.
extern char** environ;

namespace gazette::bench {
namespace {

[[noreturn]] void Die(const char* what) {
  std::perror(what);
  std::exit(1);
}

// Folds a colour into one int: -1 for the terminal's default, the palette index, or 1000 plus the
// 24-bit value, so red 0, green 0, blue 255 gives 1255 and no index can equal an RGB colour. The
// default is tested first because such a colour also carries an indexed or RGB value.
int ColourOf(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return -1;
  }
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return 1000 + (colour.rgb.red << 16 | colour.rgb.green << 8 | colour.rgb.blue);
}

// The lead byte holds the top bits and each following byte six more: U+2502 becomes E2 94 82.
void AppendUtf8(std::string& out, std::uint32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | ch >> 6);
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | ch >> 12);
    out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | ch >> 18);
    out += static_cast<char>(0x80 | (ch >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

}  // namespace

PtySession::PtySession(const Options& options) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) Die("posix_openpt");
  const char* slaveName = ptsname(master_);
  if (slaveName == nullptr) Die("ptsname");
  struct winsize size {};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.cols);
  // The size is set before the fork, so the program finds it at its first query.
  if (ioctl(master_, TIOCSWINSZ, &size) != 0) Die("TIOCSWINSZ");

  vterm_ = vterm_new(options.rows, options.cols);
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, &PtySession::OnOutput, this);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_reset(screen_, 1);

  // the environment: inherited, with the benchmark's own settings over it
  std::map<std::string, std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string item = *e;
    const auto eq = item.find('=');
    if (eq != std::string::npos) env[item.substr(0, eq)] = item.substr(eq + 1);
  }
  for (const char* name : {"NO_COLOR", "ESCDELAY", "LINES", "COLUMNS"}) env.erase(name);
  for (const std::string& item : options.env) {
    const auto eq = item.find('=');
    if (eq != std::string::npos) env[item.substr(0, eq)] = item.substr(eq + 1);
  }
  std::vector<std::string> envText;
  for (const auto& [name, value] : env) envText.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& item : envText) envp.push_back(item.data());
  envp.push_back(nullptr);
  std::vector<std::string> argvText = options.argv;
  std::vector<char*> argv;
  for (std::string& item : argvText) argv.push_back(item.data());
  argv.push_back(nullptr);

  // Stamped before the fork, so times counted from it include the fork and exec.
  started_ = SteadyClock::now();
  pid_ = fork();
  if (pid_ < 0) Die("fork");
  if (pid_ == 0) {
    // A new session has no controlling terminal, which is what lets the open below supply one.
    setsid();
    const int slave =
        open(slaveName, O_RDWR);  // the first terminal opened becomes the controlling one
    if (slave < 0) _exit(126);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    if (slave > 2) close(slave);
    if (!options.dir.empty() && chdir(options.dir.c_str()) != 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    // _exit leaves the stdio buffers copied from the parent unflushed. WaitExit reports 127 for a
    // failed exec, 126 for a terminal or folder that could not be entered.
    _exit(127);
  }
  // Send relies on this: a full terminal buffer gives EAGAIN instead of blocking.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtySession::~PtySession() {
  // Once WaitExit has reaped the child its pid may belong to another process, so it is signalled
  // only while exited_ is false.
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  if (vterm_ != nullptr) vterm_free(vterm_);
}

void PtySession::OnOutput(const char* bytes, std::size_t length, void* self) {
  static_cast<PtySession*>(self)->pendingKeys_.append(bytes, length);
}

SteadyTime PtySession::Send(std::string_view bytes) {
  // Taken before the first write, so a latency measured from it includes the write itself.
  const SteadyTime now = SteadyClock::now();
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = write(master_, bytes.data() + sent, bytes.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      struct pollfd fd = {master_, POLLOUT, 0};
      poll(&fd, 1, 100);
      continue;
    }
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  return now;
}

SteadyTime PtySession::Press(VTermKey key) {
  pendingKeys_.clear();
  vterm_keyboard_key(vterm_, key, VTERM_MOD_NONE);
  const std::string bytes = std::move(pendingKeys_);
  pendingKeys_.clear();
  return Send(bytes);
}

SteadyTime PtySession::Type(std::uint32_t ch) {
  pendingKeys_.clear();
  vterm_keyboard_unichar(vterm_, ch, VTERM_MOD_NONE);
  const std::string bytes = std::move(pendingKeys_);
  pendingKeys_.clear();
  return Send(bytes);
}

bool PtySession::ReadOnce(milliseconds timeout, Burst* into) {
  struct pollfd fd = {master_, POLLIN, 0};
  const int ready = poll(&fd, 1, static_cast<int>(timeout.count()));
  if (ready <= 0) return false;
  char buffer[65536];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  // Stamped before the emulator parses the bytes, which keeps parsing out of the measured time.
  const SteadyTime now = SteadyClock::now();
  if (n <= 0) {
    // the program closed the terminal: nothing more will come
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return false;
    // A hung-up terminal makes poll return at once, so the callers' loops would spin; polling no
    // descriptors is a sleep of at most 5 ms.
    struct pollfd none = {-1, 0, 0};
    poll(&none, 0, static_cast<int>(std::min<long long>(timeout.count(), 5)));
    return false;
  }
  pendingKeys_.clear();
  vterm_input_write(vterm_, buffer, static_cast<std::size_t>(n));
  if (!pendingKeys_.empty()) {  // the emulator's answers to queries go back to the program
    const std::string answer = std::move(pendingKeys_);
    pendingKeys_.clear();
    Send(answer);
  }
  if (into != nullptr) {
    if (into->bytes.empty()) into->first = now;
    into->bytes.append(buffer, static_cast<std::size_t>(n));
    into->last = now;
  }
  return true;
}

// Each read of output restarts the quiet spell, with limit as the end in any case. With quiet at
// 80 ms and output only at 50 ms it returns at about 130 ms; with no output it returns an empty
// burst after 80 ms.
Burst PtySession::ReadUntilQuiet(milliseconds quiet, milliseconds limit) {
  Burst burst;
  const SteadyTime end = SteadyClock::now() + limit;
  SteadyTime quietFrom = SteadyClock::now();
  while (true) {
    const SteadyTime now = SteadyClock::now();
    if (now >= end) break;
    const SteadyTime quietEnd = quietFrom + quiet;
    if (now >= quietEnd) break;
    const auto wait = std::chrono::ceil<milliseconds>(std::min(quietEnd, end) - now);
    if (ReadOnce(std::max(wait, milliseconds(1)), &burst)) quietFrom = burst.last;
  }
  return burst;
}

bool PtySession::WaitFor(const std::function<bool(const PtySession&)>& done, milliseconds limit,
                         SteadyTime* when) {
  const SteadyTime end = SteadyClock::now() + limit;
  Burst burst;
  while (true) {
    // Tested before any read, so a screen that already fits returns at once; the time given is
    // then the present, otherwise the arrival of the last output.
    if (done(*this)) {
      if (when != nullptr) *when = burst.bytes.empty() ? SteadyClock::now() : burst.last;
      return true;
    }
    const SteadyTime now = SteadyClock::now();
    if (now >= end) return false;
    ReadOnce(std::chrono::ceil<milliseconds>(end - now), &burst);
  }
}

TermScreen PtySession::Screen() const {
  TermScreen out;
  vterm_get_size(vterm_, &out.rows, &out.cols);
  out.cells.resize(static_cast<std::size_t>(out.rows * out.cols));
  for (int r = 0; r < out.rows; ++r) {
    for (int c = 0; c < out.cols; ++c) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
      TermCell& to = out.cells[static_cast<std::size_t>(r * out.cols + c)];
      // An empty cell holds 0 and reads as a space; of a cell with combining marks only the first
      // code point is kept.
      to.ch = cell.chars[0] == 0 ? ' ' : cell.chars[0];
      to.fg = ColourOf(cell.fg, true);
      to.bg = ColourOf(cell.bg, false);
      to.bold = cell.attrs.bold != 0;
      to.reverse = cell.attrs.reverse != 0;
    }
  }
  return out;
}

std::string PtySession::Text(int row, int col, int length) const {
  std::string out;
  for (int c = col; c < col + length; ++c) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, c - 1}, &cell);
    AppendUtf8(out, cell.chars[0] == 0 ? ' ' : cell.chars[0]);
  }
  return out;
}

std::string PtySession::Dump() const {
  int rows = 0, cols = 0;
  vterm_get_size(vterm_, &rows, &cols);
  std::string out;
  for (int r = 1; r <= rows; ++r) out += Text(r, 1, cols) + "\n";
  return out;
}

// Polls for the child's end without blocking and reports it once: the exit code, or 128 plus the
// signal, such as 137 for SIGKILL (9). It returns -1 when the limit passes or an earlier call has
// already reaped the child.
int PtySession::WaitExit(milliseconds limit, struct rusage* usage) {
  const SteadyTime end = SteadyClock::now() + limit;
  while (!exited_) {
    int status = 0;
    struct rusage used {};
    const pid_t done = wait4(pid_, &status, WNOHANG, &used);
    if (done == pid_) {
      exited_ = true;
      if (usage != nullptr) *usage = used;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (SteadyClock::now() >= end) return -1;
    ReadOnce(milliseconds(5), nullptr);  // keep the terminal drained so that the program can end
  }
  return -1;
}

}  // namespace gazette::bench
