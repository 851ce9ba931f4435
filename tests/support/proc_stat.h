// A running process as /proc shows it: its run state, the processor time it has used, its child;
// and the end of a browser a test left running.
#pragma once

#include <sys/types.h>

#include <optional>

namespace gazette::e2e {

// The state letter of /proc/PID/stat ('R', 'S', 'T' stopped, 'Z' …); '?' when it cannot be read.
char ProcessState(pid_t pid);
// User plus system time, in seconds; negative when it cannot be read.
double CpuSeconds(pid_t pid);
// How many read calls the process has made (syscr of /proc/PID/io); negative when it cannot be
// read. A key sent to a waiting process has been taken once the count moves on.
long long ReadCalls(pid_t pid);
// The first child of a process (a shell's job), or -1.
pid_t FirstChild(pid_t pid);

// What /proc/PID/syscall tells of a wait for a key with no time limit: the process blocked in
// poll with no timeout. Unknown when the file cannot be read or parsed.
enum class EndlessWait { kYes, kNo, kUnknown };
EndlessWait WaitsWithoutTimeLimit(pid_t pid);
// Whether /proc/PID/syscall shows the process inside write; nullopt when it cannot tell.
std::optional<bool> InWrite(pid_t pid);

// Kills the browser a shell ran, if it still runs when the test is over (a failed test may
// leave it stopped or waiting); it must be the browser, not a process that took its number.
class BrowserReaper {
 public:
  explicit BrowserReaper(pid_t pid) : pid_(pid) {}
  ~BrowserReaper();
  BrowserReaper(const BrowserReaper&) = delete;
  BrowserReaper& operator=(const BrowserReaper&) = delete;

 private:
  pid_t pid_;
};

}  // namespace gazette::e2e
