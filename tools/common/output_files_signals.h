// The temporary files that SIGINT, SIGTERM, SIGHUP or SIGQUIT remove before they end the
// program, and the window in which those signals wait: a tool that is stopped while it writes
// leaves nothing behind, and one that is putting its files in place finishes first.
#pragma once

#include <signal.h>

#include <string>

namespace gazette::tools {

// While one lives, the four signals remove every file it holds and then end the program as they
// would have (the status says which signal); a signal that would not have ended the program (one
// ignored, or with a handler of the program's own) is left as it is. The handlers go back to
// what they were when the last one goes.
class SignalCleanup {
 public:
  SignalCleanup();
  ~SignalCleanup();
  SignalCleanup(const SignalCleanup&) = delete;
  SignalCleanup& operator=(const SignalCleanup&) = delete;

  // Adds `path` to what a signal removes; false when the table of paths is full or the path too
  // long to keep, and the caller must not create the file.
  bool Add(const std::string& path);
  // Takes every path of this object out of the table (the files were put in place or removed).
  void Clear();

 private:
  int owner_;  // marks this object's entries in the table
};

// Holds the four signals back while it lives; one that came meanwhile acts when it goes.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

}  // namespace gazette::tools
