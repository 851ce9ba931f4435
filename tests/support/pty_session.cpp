// One program run in a pseudo-terminal, its output read back through libvterm. The child is
// started with openpty and fork so that the pty's size and modes are set before exec and known
// to the test; all waiting is poll(2) on the master, a stderr pipe and a pidfd, against a deadline.
#include "tests/support/pty_session.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/utf8.h"
#include "tests/support/proc_stat.h"

namespace gazette::e2e {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Used as both the user and the group number when the child gives up root.
constexpr uid_t kNobody = 65534;

// ANSI palette index 0..7 to PC colour number: ANSI 1 is red (PC 4), 4 is blue (PC 1).
constexpr int kPcFromAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The default flag has to be tested first, because libvterm keeps an indexed or RGB value in a
// default colour as well. A direct RGB colour has no palette index and becomes kOtherColor.
int PaletteIndex(const VTermColor& color, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&color) : VTERM_COLOR_IS_DEFAULT_BG(&color)) {
    return kDefaultColor;
  }
  if (VTERM_COLOR_IS_INDEXED(&color)) return color.indexed.idx;
  return kOtherColor;
}

// Negative values are markers, not colours, and pass through unchanged. The bright half is mapped
// like the dark one and then raised by 8: index 12 gives kPcFromAnsi[4] + 8 = 9. Indexes from 16
// up have no PC colour.
int PcColor(int index) {
  if (index < 0) return index;
  if (index < 8) return kPcFromAnsi[index];
  if (index < 16) return kPcFromAnsi[index - 8] + 8;
  return kOtherColor;
}

// Milliseconds left, in the form poll takes. Rounding up turns the last 0.2 ms into 1 rather than
// 0, so a waiting loop does not spin just before its deadline; a deadline already past gives 0,
// not a negative number, which poll would take as endless.
int Remaining(Clock::time_point end) {
  const auto left = std::chrono::ceil<milliseconds>(end - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

// A file descriptor moved above the standard three, so that dup2 onto 0..2 cannot clobber it.
int High(int fd) { return fd < 0 ? fd : fcntl(fd, F_DUPFD_CLOEXEC, 10); }

// Runs in the forked child. The stage and errno go to the parent as one small write, which a pipe
// does not split, and _exit leaves without running the exit handlers or flushing the stdio buffers
// copied from the parent.
[[noreturn]] void ChildFail(int statusFd, int stage) {
  const int report[2] = {stage, errno};
  (void)!write(statusFd, report, sizeof report);
  _exit(127);
}

// The numbers must match the stages Launch passes to ChildFail.
const char* StageText(int stage) {
  switch (stage) {
    case 1: return "setting up the controlling terminal";
    case 2: return "redirecting standard input and output";
    case 3: return "changing to the working folder";
    case 4: return "dropping to uid/gid 65534";
    default: return "exec";
  }
}

}  // namespace

std::string GazetteBinary() { return GAZETTE_BINARY; }

std::ostream& operator<<(std::ostream& out, const Pos& pos) {
  return out << "{row " << pos.row << ", col " << pos.col << "}";
}

// The parameter has been moved from by the time size_ is set, so the size is read from the member.
// The emulator must exist before the child can write. A failed launch does not throw; it leaves
// its reason in launchError_. Setting lastOutput_ makes WaitQuiet count silence from the start of
// the session.
PtySession::PtySession(Options options) : options_(std::move(options)), size_(options_.size) {
  SetUpEmulator();
  Launch();
  lastOutput_ = Clock::now();
}

// A child still running is killed and then waited for, so no zombie is left behind. SIGKILL also
// ends a stopped child, which keeps the blocking wait from hanging.
PtySession::~PtySession() {
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    Reap(true);
  }
  for (int fd : {master_, stdinPipe_, stderrPipe_, pidFd_}) {
    if (fd >= 0) close(fd);
  }
  if (vt_ != nullptr) vterm_free(vt_);
}

void PtySession::SetUpEmulator() {
  vt_ = vterm_new(size_.rows, size_.cols);
  vterm_set_utf8(vt_, options_.emulatorUtf8 ? 1 : 0);
  // From here on, whatever the emulator wants to send, be it keys or replies to queries, passes
  // through OnOutput.
  vterm_output_set_callback(vt_, &PtySession::OnOutput, this);
  screen_ = vterm_obtain_screen(vt_);
  // The emulator keeps the pointer rather than a copy, so the table has to outlive this call.
  // Drawing needs no callbacks, since cells are read from the screen on demand.
  static const VTermScreenCallbacks callbacks = {
      .damage = nullptr,
      .moverect = nullptr,
      .movecursor = nullptr,
      .settermprop = &PtySession::OnTermProp,
      .bell = &PtySession::OnBell,
      .resize = nullptr,
      .sb_pushline = nullptr,
      .sb_popline = nullptr,
  };
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
  if (!options_.shownBefore.empty()) {
    // Written straight to the emulator and not through Feed, so it appears on the screen without
    // counting as output of the child in raw_ or in the timing.
    vterm_input_write(vt_, options_.shownBefore.data(), options_.shownBefore.size());
  }
}

// Prepares the environment, arguments and descriptors, forks, and then blocks until the child has
// either reached its program or reported why it could not. On a failure launchError_ is set; the
// descriptors kept in members are left for the destructor to close.
void PtySession::Launch() {
  // Everything the child needs is made here: after fork it only moves descriptors and execs.
  std::vector<std::string> envText;
  // The environment is built from nothing, so settings of the machine running the tests do not
  // leak in. An unset term leaves TERM out altogether, which differs from an empty one.
  if (options_.term) envText.push_back("TERM=" + *options_.term);
  if (!options_.locale.empty()) {
    envText.push_back("LANG=" + options_.locale);
    envText.push_back("LC_ALL=" + options_.locale);
  }
  if (options_.noColor) envText.push_back("NO_COLOR=" + *options_.noColor);
  if (options_.escDelay) envText.push_back("ESCDELAY=" + *options_.escDelay);
  envText.push_back("PATH=/usr/local/bin:/usr/bin:/bin");
  // the sanitizer build's own settings reach the child
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) envText.push_back(std::string(name) + "=" + value);
  }
  for (const auto& [name, value] : options_.env) envText.push_back(name + "=" + value);
  std::vector<char*> envp;
  // The pointers are taken only once envText is complete: a later push_back could move the strings
  // and leave them dangling. The same holds for argText below.
  for (auto& entry : envText) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> argText{options_.program};
  argText.insert(argText.end(), options_.args.begin(), options_.args.end());
  std::vector<char*> argv;
  for (auto& arg : argText) argv.push_back(arg.data());
  argv.push_back(nullptr);

  winsize size{};
  size.ws_col = static_cast<unsigned short>(size_.cols);
  size.ws_row = static_cast<unsigned short>(size_.rows);
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
    launchError_ = std::string("openpty: ") + std::strerror(errno);
    return;
  }
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave, F_SETFD, FD_CLOEXEC);
  // ReadMaster reads until nothing is left, which works only if the last read returns EAGAIN
  // instead of blocking.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  // Saved before the child exists, so these are the modes it finds when it starts.
  tcgetattr(slave, &initialModes_);

  int childIn = slave;
  int childOut = slave;
  int childErr = slave;
  int nullFd = -1, inPipe[2] = {-1, -1}, errPipe[2] = {-1, -1}, outFile = -1, status[2] = {-1, -1};
  if (options_.input == Input::kDevNull) {
    nullFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    childIn = nullFd;
  } else if (options_.input == Input::kPipe) {
    if (pipe2(inPipe, O_CLOEXEC) == 0) {
      childIn = inPipe[0];
      stdinPipe_ = inPipe[1];
    }
  }
  if (!options_.stdoutPath.empty()) {
    outFile = open(options_.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    childOut = outFile;
  }
  if (options_.captureStderr && pipe2(errPipe, O_CLOEXEC) == 0) {
    childErr = errPipe[1];
    stderrPipe_ = errPipe[0];
    fcntl(stderrPipe_, F_SETFL, fcntl(stderrPipe_, F_GETFL) | O_NONBLOCK);
  }
  if (childIn < 0 || childOut < 0 || pipe2(status, O_CLOEXEC) != 0) {
    launchError_ = std::string("setting up the child's descriptors: ") + std::strerror(errno);
    for (int fd : {slave, nullFd, inPipe[0], errPipe[1], outFile}) {
      if (fd >= 0) close(fd);
    }
    return;
  }
  // Only root can change to another user; for anyone else the option has no effect and the child
  // keeps the test's own user.
  const bool dropToNobody = options_.asNobody && geteuid() == 0;
  const char* dir = options_.dir.empty() ? nullptr : options_.dir.c_str();

  startTime_ = Clock::now();
  pid_ = fork();
  if (pid_ == 0) {
    // A blocked signal mask and ignored signals both survive exec, so the child clears them to
    // start from default handling whatever the test runner had set.
    sigset_t all;
    sigemptyset(&all);
    sigprocmask(SIG_SETMASK, &all, nullptr);
    for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);
    // Only a session leader without a terminal can take one as its controlling terminal, hence
    // setsid first. Without it the child would get no signals from Ctrl-C or a window resize.
    if (setsid() < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) ChildFail(status[1], 1);
    // The copies from High close on exec, while the descriptors dup2 makes do not, so the program
    // inherits just 0, 1 and 2 from this setup.
    const int in = High(childIn), out = High(childOut), err = High(childErr);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) {
      ChildFail(status[1], 2);
    }
    if (dir != nullptr && chdir(dir) != 0) ChildFail(status[1], 3);
    // The user is changed last: once it is no longer root, the process may not change its groups.
    // The working folder was entered before this, still with root's rights.
    if (dropToNobody && (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
                         setresuid(kNobody, kNobody, kNobody) != 0)) {
      ChildFail(status[1], 4);
    }
    // There is no search through PATH here, so the program has to be given as a path. The call
    // returns only when it fails.
    execve(argv[0], argv.data(), envp.data());
    ChildFail(status[1], 5);
  }
  // Kept now because the close calls below may overwrite errno.
  const int forkErrno = errno;
  // The parent has to let go of the child's ends. An open slave would keep the master from ever
  // reporting the end of output, and an open status[1] would make the read below block forever.
  for (int fd : {slave, nullFd, inPipe[0], errPipe[1], outFile, status[1]}) {
    if (fd >= 0) close(fd);
  }
  if (pid_ < 0) {
    launchError_ = std::string("fork: ") + std::strerror(forkErrno);
    close(status[0]);
    return;
  }
  // the status pipe closes on exec; a report in it means the child never got that far
  int report[2] = {0, 0};
  ssize_t got;
  do {
    // Blocks until exec closes the child's end, which reads as 0 bytes, or until a full report
    // arrives.
    got = read(status[0], report, sizeof report);
  } while (got < 0 && errno == EINTR);
  close(status[0]);
  if (got == static_cast<ssize_t>(sizeof report)) {
    launchError_ = std::string(StageText(report[0])) + ": " + std::strerror(report[1]);
    Reap(true);
    return;
  }
  // The descriptor becomes readable when the child ends, so one poll can watch output and exit
  // together. If the kernel refuses the call it is negative, and Pump falls back to asking.
  pidFd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
}

// The single step beneath all waiting: it polls once for at most the given time, reads whatever is
// ready and notes the child's exit. False means that no source is open and no child runs, so
// nothing more can happen; a plain timeout still returns true.
bool PtySession::Pump(milliseconds wait) {
  pollfd fds[3];
  nfds_t count = 0;
  int masterAt = -1, stderrAt = -1, pidAt = -1;
  // A master at its end is left out, since its hang-up state would make every poll return at once.
  if (master_ >= 0 && !masterEnd_) {
    masterAt = static_cast<int>(count);
    fds[count++] = {master_, POLLIN, 0};
  }
  if (stderrPipe_ >= 0) {
    stderrAt = static_cast<int>(count);
    fds[count++] = {stderrPipe_, POLLIN, 0};
  }
  const bool childRuns = pid_ > 0 && !exited_;
  if (pidFd_ >= 0 && childRuns) {
    pidAt = static_cast<int>(count);
    fds[count++] = {pidFd_, POLLIN, 0};
  }
  if (count == 0 && !childRuns) return false;
  int timeoutMs = static_cast<int>(std::clamp<long long>(wait.count(), 0, 60'000));
  // without a pidfd the child's end is only seen by asking, so ask often
  if (pidFd_ < 0 && childRuns) timeoutMs = std::min(timeoutMs, 5);
  // With no descriptors but a running child, this is merely a short sleep before Reap asks again.
  const int n = poll(count == 0 ? nullptr : fds, count, timeoutMs);
  // An interrupted poll counts as a step without news; the callers loop against their own
  // deadlines.
  if (n < 0) return true;
  if (masterAt >= 0 && fds[masterAt].revents != 0) ReadMaster();
  if (stderrAt >= 0 && fds[stderrAt].revents != 0) ReadStderr();
  if ((pidAt >= 0 && fds[pidAt].revents != 0) || pidFd_ < 0) Reap(false);
  return true;
}

// Drains the terminal completely, so after a Pump the screen holds everything that was ready. The
// loop tests the members again each time because Feed can come back into this object through the
// emulator's callbacks.
void PtySession::ReadMaster() {
  char buffer[8192];
  while (master_ >= 0 && !masterEnd_) {
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      Feed(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return;
    masterEnd_ = true;  // EIO: every slave descriptor is closed and the output is all read
  }
}

void PtySession::ReadStderr() {
  char buffer[4096];
  while (stderrPipe_ >= 0) {
    const ssize_t n = read(stderrPipe_, buffer, sizeof buffer);
    if (n > 0) {
      stderr_.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return;
    // End of file or a hard error closes the pipe at once; the negative descriptor is what
    // WaitForExit takes as the end of the error output.
    close(stderrPipe_);
    stderrPipe_ = -1;
  }
}

// Collects the child at most once, together with its resource usage. Death by a signal is recorded
// as a shell would show it, 128 plus the signal number, so SIGKILL (9) gives 137.
void PtySession::Reap(bool block) {
  if (pid_ <= 0 || exited_) return;
  int status = 0;
  pid_t got;
  do {
    got = wait4(pid_, &status, block ? 0 : WNOHANG, &usage_);
  } while (got < 0 && errno == EINTR);
  // Without blocking, 0 means that the child still runs, and the state stays as it was.
  if (got != pid_) return;
  exited_ = true;
  if (WIFEXITED(status)) status_ = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) status_ = 128 + WTERMSIG(status);
}

void PtySession::Feed(const char* bytes, std::size_t size) {
  raw_.append(bytes, size);
  lastOutput_ = Clock::now();
  // Stays at the first arrival until ReadUntilQuiet clears it for a new measurement.
  if (!firstOutput_) firstOutput_ = lastOutput_;
  dectcem_.Feed(std::string_view(bytes, size));
  // The emulator may answer a query while it is being fed, which leads into WriteMaster; the flag
  // keeps that call from pumping more output into the emulator halfway through.
  feeding_ = true;
  Emulate(std::string_view(bytes, size));
  feeding_ = false;
}

// libvterm 0.1 sets the pending wrap after a repeat of the last character (CSI n b) that ends
// one column short of the right margin, as if the last column had been written; the next
// character then lands at the start of the next row, where xterm writes it in the last column.
// After such a repeat a move to the column the cursor is in clears that state and nothing else.
void PtySession::Emulate(std::string_view bytes) {
  // Marks the first byte not yet given to the emulator. The scan state and the digits are members,
  // so a sequence cut in two by a read is still recognised.
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    switch (repeatScan_) {
      case RepeatScan::kText:
        if (c == '\x1b') repeatScan_ = RepeatScan::kEscape;
        continue;
      case RepeatScan::kEscape:
        repeatScan_ = c == '['      ? RepeatScan::kCsi
                      : c == '\x1b' ? RepeatScan::kEscape
                                    : RepeatScan::kText;
        repeatCount_.clear();
        continue;
      case RepeatScan::kCsi:
        // Six digits at most, which keeps std::stoi below within range. Any other byte, such as
        // '?' or ';', ends the scan, and the sequence then reaches the emulator unaltered.
        if (c >= '0' && c <= '9' && repeatCount_.size() < 6) {
          repeatCount_ += c;
          continue;
        }
        repeatScan_ = c == '\x1b' ? RepeatScan::kEscape : RepeatScan::kText;
        if (c != 'b') continue;
        break;
    }
    // the final byte of a repeat: let the emulator take everything before it, then the repeat
    vterm_input_write(vt_, bytes.data() + start, i - start);
    const int column = Cursor().col;  // 1-based, before the repeat
    // A missing count and a count of 0 both mean one repeat.
    const int count = repeatCount_.empty() ? 1 : std::max(1, std::stoi(repeatCount_));
    vterm_input_write(vt_, bytes.data() + i, 1);
    start = i + 1;
    // On 80 columns with the cursor in column 70, a repeat of 10 fills 70 to 79, and 70 + 10 is
    // 80: the cursor belongs in column 80 with no wrap pending, so a move to column 80 follows.
    if (column + count == size_.cols) {
      const std::string move = "\x1b[" + std::to_string(size_.cols) + "G";
      vterm_input_write(vt_, move.data(), move.size());
    }
  }
  vterm_input_write(vt_, bytes.data() + start, bytes.size() - start);
}

// An interval as long as the deadline marks a condition that depends on the terminal and child
// alone, so it is tested again only when something arrives and given up once nothing can.
bool PtySession::WaitFor(const std::function<bool()>& done, milliseconds deadline) {
  return WaitFor(done, deadline, deadline);
}

// For conditions outside the terminal, such as the state in /proc, which no descriptor announces;
// they are tested at least once per interval.
bool PtySession::WaitFor(const std::function<bool()>& done, milliseconds deadline,
                         milliseconds every) {
  const auto end = Clock::now() + deadline;
  while (true) {
    // Output already waiting is taken in before the test. The condition is also tested before the
    // clock, so even a deadline of 0 gets one honest look.
    const bool live = Pump(milliseconds(0));
    if (done()) return true;
    if (Clock::now() >= end) return false;
    if (!live && every >= deadline) return false;  // nothing the terminal shows can change
    const auto wait = std::min<long long>(Remaining(end), every.count());
    if (live) {
      Pump(milliseconds(wait));
    } else {
      poll(nullptr, 0, static_cast<int>(wait));  // only the outside state is left to change
    }
  }
}

bool PtySession::WaitForText(Pos at, std::string_view text, milliseconds deadline) {
  // One cell is counted per code point, so the text should hold only characters one cell wide.
  // Five of them at column 10 compare columns 10 to 14.
  const int width = static_cast<int>(platform::CodePointCount(text));
  const Region region{.top = at.row, .left = at.col, .bottom = at.row, .right = at.col + width - 1};
  return WaitFor([&] { return Text(region) == text; }, deadline);
}

// Silence is measured from the last output, even if that came before the call, so a terminal that
// has long been quiet returns true at once.
bool PtySession::WaitQuiet(milliseconds quiet, milliseconds deadline) {
  const auto end = Clock::now() + deadline;
  while (true) {
    if (!Pump(milliseconds(0))) return true;  // no output can come any more
    const auto quietEnd = lastOutput_ + quiet;
    const auto now = Clock::now();
    if (now >= quietEnd) return true;
    if (now >= end) return false;
    Pump(milliseconds(Remaining(std::min(quietEnd, end))));
  }
}

// Returns only what arrives during this call. Unlike in WaitQuiet, the silence counts from the
// call at the earliest, which gives the program time to begin. With a quiet time of 50 ms and the
// last output at 30 ms, it ends at 80 ms.
Burst PtySession::ReadUntilQuiet(milliseconds quiet, milliseconds limit) {
  const std::size_t from = raw_.size();
  firstOutput_.reset();
  const auto end = Clock::now() + limit;
  auto quietFrom = Clock::now();
  while (true) {
    const auto now = Clock::now();
    const auto quietEnd = quietFrom + quiet;
    if (now >= end || now >= quietEnd) break;
    if (!Pump(milliseconds(std::max(1, Remaining(std::min(quietEnd, end)))))) break;
    if (firstOutput_) quietFrom = std::max(quietFrom, lastOutput_);
  }
  Burst burst;
  burst.bytes = raw_.substr(from);
  // If nothing came, the bytes are empty and both times keep their initial values.
  if (firstOutput_) {
    burst.first = *firstOutput_;
    burst.last = lastOutput_;
  }
  return burst;
}

// The process state changes without any sign on the terminal, so it is looked up every 5 ms. If
// /proc cannot tell, the wait ends at once and 300 ms of silence serve as the evidence instead,
// under a deadline of their own.
bool PtySession::WaitForEndlessKeyWait(milliseconds deadline) {
  bool unknown = false;
  const bool waits = WaitFor(
      [&] {
        const EndlessWait wait = WaitsWithoutTimeLimit(pid_);
        unknown = wait == EndlessWait::kUnknown;
        return wait != EndlessWait::kNo;
      },
      deadline, milliseconds(5));
  return waits && (!unknown || WaitQuiet(milliseconds(300), deadline));
}

// Gives -1 if no child was started or it still runs at the deadline. If a descendant keeps the
// terminal open, the wait lasts until the deadline, but the status of the exited child is still
// returned.
int PtySession::WaitForExit(milliseconds deadline) {
  if (pid_ <= 0) return -1;
  // the exit and the end of the output: what the child wrote last is on the screen
  WaitFor([&] { return exited_ && (masterEnd_ || master_ < 0) && stderrPipe_ < 0; }, deadline);
  return exited_ ? status_ : -1;
}

// Positions count from 1 here and from 0 in libvterm. A place off the screen gives an empty
// string, while a cell never written gives a space, so rows keep their width.
std::string PtySession::Glyph(Pos at) const {
  VTermScreenCell cell{};
  if (at.row < 1 || at.row > size_.rows || at.col < 1 || at.col > size_.cols) return "";
  vterm_screen_get_cell(screen_, VTermPos{at.row - 1, at.col - 1}, &cell);
  if (cell.chars[0] == static_cast<std::uint32_t>(-1)) return "";  // right half of a wide one
  if (cell.chars[0] == 0) return " ";
  std::string out;
  // A cell can hold a base character followed by combining marks; a zero ends the list early.
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
    platform::AppendUtf8(out, cell.chars[i]);
  }
  return out;
}

std::string PtySession::Text(Pos at, int cells) const {
  return Text({.top = at.row, .left = at.col, .bottom = at.row, .right = at.col + cells - 1});
}

TermScreen PtySession::Cells() const {
  TermScreen out;
  out.rows = size_.rows;
  out.cols = size_.cols;
  out.cells.resize(static_cast<std::size_t>(out.rows * out.cols));
  for (int r = 0; r < out.rows; ++r) {
    for (int c = 0; c < out.cols; ++c) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
      // Cells lie row after row: on 80 columns, row 1 and column 4, both from 0, are element 84.
      TermCell& to = out.cells[static_cast<std::size_t>(r * out.cols + c)];
      to.ch = cell.chars[0] == 0 ? ' ' : cell.chars[0];
      to.fg = PaletteIndex(cell.fg, true);
      to.bg = PaletteIndex(cell.bg, false);
      to.bold = cell.attrs.bold != 0;
      to.reverse = cell.attrs.reverse != 0;
    }
  }
  return out;
}

// Blank cells come out as spaces and nothing is trimmed, so an expected text has to include its
// trailing spaces.
std::string PtySession::Text(Region region) const {
  std::string out;
  for (int row = region.top; row <= region.bottom; ++row) {
    if (row != region.top) out += '\n';
    for (int col = region.left; col <= region.right; ++col) out += Glyph({row, col});
  }
  return out;
}

std::string PtySession::Row(int row) const {
  return Text({.top = row, .left = 1, .bottom = row, .right = size_.cols});
}

std::string PtySession::Screen() const {
  return Text({.top = 1, .left = 1, .bottom = size_.rows, .right = size_.cols});
}

// Gives the raw palette index and the PC colour side by side. Bold is reported apart and does not
// brighten the colour; a position off the screen returns the initial style.
CellStyle PtySession::Style(Pos at) const {
  VTermScreenCell cell{};
  CellStyle style;
  if (at.row < 1 || at.row > size_.rows || at.col < 1 || at.col > size_.cols) return style;
  vterm_screen_get_cell(screen_, VTermPos{at.row - 1, at.col - 1}, &cell);
  style.fgIndex = PaletteIndex(cell.fg, true);
  style.bgIndex = PaletteIndex(cell.bg, false);
  style.fg = PcColor(style.fgIndex);
  style.bg = PcColor(style.bgIndex);
  style.bold = cell.attrs.bold != 0;
  style.reverse = cell.attrs.reverse != 0;
  style.underline = cell.attrs.underline != 0;
  style.blink = cell.attrs.blink != 0;
  return style;
}

Pos PtySession::Cursor() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return {pos.row + 1, pos.col + 1};
}

// The style the next character would be written in, taken from the emulator's state rather than
// from a cell.
CellStyle PtySession::Pen() const {
  VTermState* state = vterm_obtain_state(vt_);
  CellStyle style;
  VTermValue value{};
  auto flag = [&](VTermAttr attr) {
    return vterm_state_get_penattr(state, attr, &value) != 0 && value.boolean != 0;
  };
  style.bold = flag(VTERM_ATTR_BOLD);
  style.reverse = flag(VTERM_ATTR_REVERSE);
  style.blink = flag(VTERM_ATTR_BLINK);
  // Underline is a number in libvterm, for the kind of line, so it cannot go through the boolean
  // helper.
  style.underline =
      vterm_state_get_penattr(state, VTERM_ATTR_UNDERLINE, &value) != 0 && value.number != 0;
  if (vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &value) != 0) {
    style.fgIndex = PaletteIndex(value.color, true);
  }
  if (vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &value) != 0) {
    style.bgIndex = PaletteIndex(value.color, false);
  }
  style.fg = PcColor(style.fgIndex);
  style.bg = PcColor(style.bgIndex);
  return style;
}

// Has the emulator encode a key while OnOutput collects the bytes, so nothing reaches the child.
// The encoding shows which keyboard mode the program has set.
std::string PtySession::ProbeKey(VTermKey key) {
  probing_ = true;
  probe_.clear();
  vterm_keyboard_key(vt_, key, VTERM_MOD_NONE);
  probing_ = false;
  return probe_;
}

// In normal mode the same key gives ESC [ A.
bool PtySession::CursorKeysApplication() { return ProbeKey(VTERM_KEY_UP) == "\x1bOA"; }

bool PtySession::KeypadApplication() { return ProbeKey(VTERM_KEY_KP_0) == "\x1bOp"; }

std::optional<termios> PtySession::SlaveModes() const {
  termios modes{};
  // on a pty master the termios calls act on the slave side
  if (master_ < 0 || tcgetattr(master_, &modes) != 0) return std::nullopt;
  return modes;
}

// The emulator encodes the key according to the modes the program has set. The time is taken
// before sending, so a delay measured from it includes the write.
SteadyTime PtySession::Press(VTermKey key, VTermModifier mod) {
  const SteadyTime now = Clock::now();
  typing_ = true;
  vterm_keyboard_key(vt_, key, mod);
  typing_ = false;
  return now;
}

SteadyTime PtySession::Type(std::string_view utf8) {
  const SteadyTime now = Clock::now();
  typing_ = true;
  for (std::size_t at = 0; at < utf8.size();) {
    // DecodeUtf8 moves the position past the character it reads; the loop has no step of its own.
    vterm_keyboard_unichar(vt_, platform::DecodeUtf8(utf8, at), VTERM_MOD_NONE);
  }
  typing_ = false;
  return now;
}

// The bytes bypass the emulator's key encoding, which allows sequences no key would produce.
SteadyTime PtySession::SendRaw(std::string_view bytes) {
  const SteadyTime now = Clock::now();
  WriteMaster(bytes);
  return now;
}

void PtySession::WriteMaster(std::string_view bytes) {
  int fd = master_;
  // A program whose input is a pipe gets its keys and the terminal's replies there, since it does
  // not read the slave as standard input.
  if (options_.input == Input::kPipe) fd = stdinPipe_;
  while (fd >= 0 && !bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      // the child is not reading; take its output meanwhile so that neither side stalls
      pollfd out{fd, POLLOUT, 0};
      if (!feeding_) Pump(milliseconds(0));  // never feed the emulator from inside itself
      // If no room appears within a second, the rest of the bytes is dropped rather than hanging
      // the test.
      if (poll(&out, 1, 1000) <= 0) return;
      continue;
    }
    return;  // the terminal or pipe is gone
  }
}

void PtySession::Resize(int cols, int rows) {
  Pump(milliseconds(0));  // what was drawn for the old size lands first
  size_ = {cols, rows};
  // The emulator changes before the kernel tells the child, so the redraw that the signal sets off
  // already lands on the new size.
  vterm_set_size(vt_, rows, cols);
  if (master_ < 0) return;
  winsize size{};
  size.ws_col = static_cast<unsigned short>(cols);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtySession::StopOutput() {
  // on the master, the flow calls would stop what goes to the child; the slave's own stop is
  // what a terminal driver does on Ctrl-S
  const char* name = master_ >= 0 ? ptsname(master_) : nullptr;
  // O_NOCTTY keeps the test process from taking this terminal as its own.
  const int slave = name != nullptr ? open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
  if (slave < 0) return;
  tcflow(slave, TCOOFF);
  close(slave);
}

void PtySession::Signal(int sig) {
  // Once the child has been reaped, its number may belong to another process, so nothing is sent.
  if (pid_ > 0 && !exited_) kill(pid_, sig);
}

// Acts like a terminal window being closed: the kernel hangs up the child's session. Pending
// output is read first, because it is lost with the descriptor, and masterEnd_ lets WaitForExit
// finish.
void PtySession::CloseMaster() {
  if (master_ < 0) return;
  Pump(milliseconds(0));
  close(master_);
  master_ = -1;
  masterEnd_ = true;
}

std::string PtySession::Dump() const {
  std::ostringstream out;
  out << "case: " << (options_.name.empty() ? "(unnamed)" : options_.name) << "\n"
      << "TERM=" << (options_.term ? "'" + *options_.term + "'" : "(unset)")
      << " LANG=" << options_.locale << (options_.noColor ? " NO_COLOR=" + *options_.noColor : "")
      << " size " << size_.cols << "x" << size_.rows << "\n";
  if (!launchError_.empty()) out << "launch failed: " << launchError_ << "\n";
  out << "cursor " << Cursor() << (CursorVisible() ? " visible" : " hidden")
      << (cursorVisible_ != CursorVisible() ? " (libvterm: the other)" : "")
      << (altScreen_ ? ", alternate screen" : ", normal screen")
      << (exited_ ? ", exited with " + std::to_string(status_) : ", running") << ", " << raw_.size()
      << " bytes read\n";
  for (int row = 1; row <= size_.rows; ++row) {
    char label[16];
    std::snprintf(label, sizeof label, "%2d|", row);
    out << label << Row(row) << "|\n";
  }
  if (!stderr_.empty()) out << "stderr: " << stderr_ << "\n";
  return out.str();
}

// Follows the escape sequences on its own, apart from the emulator. The state is kept between
// calls, so a sequence split over two reads still counts.
void PtySession::ModeScanner::Feed(std::string_view bytes) {
  for (const char c : bytes) {
    switch (state) {
      case State::kText:
        if (c == '\x1b') state = State::kEscape;
        break;
      case State::kEscape:
        if (c == '[') {
          state = State::kCsi;
          params.clear();
        } else {
          if (c == 'c') visible = true;  // a full reset shows the cursor
          state = c == '\x1b' ? State::kEscape : State::kText;
        }
        break;
      case State::kCsi:
        if (c >= 0x40 && c <= 0x7E) {
          Apply(c);
          state = State::kText;
        } else if (c == '\x1b') {
          // An escape abandons the unfinished sequence and begins a new one.
          state = State::kEscape;
        } else if (c >= 0x20 && params.size() < 64) {
          // This also collects bytes such as '!', which Apply needs to recognise a soft reset.
          params += c;
        } else if (c < 0x20) {
          // a control inside a sequence acts on its own and the sequence goes on
        } else {
          state = State::kText;  // too long to be a mode setting
        }
        break;
    }
  }
}

// One sequence can set several private modes. With "?1049;25" and a final 'h', the parts are
// "1049" and "25", and the second makes the cursor visible. Parts are compared whole, so "125"
// does not match.
void PtySession::ModeScanner::Apply(char final) {
  if (final == 'p' && params == "!") visible = true;  // a soft reset shows the cursor
  if ((final != 'h' && final != 'l') || params.empty() || params[0] != '?') return;
  std::size_t start = 1;
  while (start <= params.size()) {
    const std::size_t end = std::min(params.find(';', start), params.size());
    if (params.compare(start, end - start, "25") == 0) visible = final == 'h';
    start = end + 1;
  }
}

// The flags set around each emulator call decide the route: a probe is only collected, a typed key
// is only sent, and a reply to a query is both recorded and sent.
void PtySession::OnOutput(const char* bytes, std::size_t size, void* user) {
  auto* self = static_cast<PtySession*>(user);
  if (self->probing_) {
    self->probe_.append(bytes, size);
    return;
  }
  if (!self->typing_) self->replies_.append(bytes, size);
  // a real terminal sends its replies to the program as it sends keys
  self->WriteMaster(std::string_view(bytes, size));
}

int PtySession::OnTermProp(VTermProp prop, VTermValue* value, void* user) {
  auto* self = static_cast<PtySession*>(user);
  TermPropEvent event{prop, ""};
  switch (vterm_get_prop_type(prop)) {
    case VTERM_VALUETYPE_BOOL: event.value = value->boolean ? "true" : "false"; break;
    case VTERM_VALUETYPE_INT: event.value = std::to_string(value->number); break;
    case VTERM_VALUETYPE_STRING: event.value = value->string != nullptr ? value->string : ""; break;
    default: break;
  }
  switch (prop) {
    case VTERM_PROP_CURSORVISIBLE: self->cursorVisible_ = value->boolean != 0; break;
    case VTERM_PROP_ALTSCREEN:
      self->altScreen_ = value->boolean != 0;
      // Stays true after the program returns to the normal screen, so a test can still tell that
      // it was used.
      self->enteredAlt_ = self->enteredAlt_ || self->altScreen_;
      break;
    case VTERM_PROP_TITLE:
    case VTERM_PROP_ICONNAME: self->titles_.push_back(event.value); break;
    default: break;
  }
  // Moved only here, at the end, because the title case above still copies the value.
  self->termProps_.push_back(std::move(event));
  return 1;  // the emulator keeps the new value
}

int PtySession::OnBell(void* user) {
  ++static_cast<PtySession*>(user)->bells_;
  return 1;
}

}  // namespace gazette::e2e
