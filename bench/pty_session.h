// A program run on a pseudo-terminal for the benchmarks: its output read with the time of every
// chunk and decoded by a terminal emulator, keys encoded by the emulator in whatever mode the
// program asked for.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <vterm.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gazette::bench {

using SteadyClock = std::chrono::steady_clock;
using SteadyTime = SteadyClock::time_point;
using std::chrono::milliseconds;

// One cell as the emulator shows it. Colours: -1 the terminal's default, else a palette index.
struct TermCell {
  std::uint32_t ch = ' ';
  int fg = -1;
  int bg = -1;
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

// What came out after a key: the bytes, and the times of the first and last of them.
struct Burst {
  std::string bytes;
  SteadyTime first{};
  SteadyTime last{};
};

class PtySession {
 public:
  struct Options {
    std::vector<std::string> argv;
    std::string dir;               // the child's working folder
    std::vector<std::string> env;  // NAME=value, over the inherited environment
    int rows = 25;
    int cols = 80;
  };

  // Starts the program; ends the benchmark with a message when it cannot.
  explicit PtySession(const Options& options);
  ~PtySession();  // kills the program if it still runs
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  pid_t Pid() const { return pid_; }
  // Just before the fork.
  SteadyTime Started() const { return started_; }

  // Writes bytes to the program and returns the time just before the write.
  SteadyTime Send(std::string_view bytes);
  SteadyTime Press(VTermKey key);
  SteadyTime Type(std::uint32_t ch);

  // Reads until nothing has come for `quiet`, or `limit` has passed.
  Burst ReadUntilQuiet(milliseconds quiet, milliseconds limit);
  // Reads until `done` holds for the screen, and returns the time of the chunk that made it so;
  // false when `limit` passed first.
  bool WaitFor(const std::function<bool(const PtySession&)>& done, milliseconds limit,
               SteadyTime* when = nullptr);

  TermScreen Screen() const;
  // The text of `length` cells from row, col (1-based), as UTF-8.
  std::string Text(int row, int col, int length) const;
  std::string Dump() const;
  bool Exited() const { return exited_; }
  // Waits for the end of the program; its exit status, or -1 when it did not end in time.
  int WaitExit(milliseconds limit, struct rusage* usage = nullptr);

 private:
  // One read of whatever is there within `timeout`; false when nothing came.
  bool ReadOnce(milliseconds timeout, Burst* into);
  static void OnOutput(const char* bytes, std::size_t length, void* self);

  int master_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  SteadyTime started_{};
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  std::string pendingKeys_;
};

}  // namespace gazette::bench
