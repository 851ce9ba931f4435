// A running process as /proc shows it: its run state, the processor time it has used, its child.
#pragma once

#include <sys/types.h>

namespace gazette::e2e {

// The state letter of /proc/PID/stat ('R', 'S', 'T' stopped, 'Z' …); '?' when it cannot be read.
char ProcessState(pid_t pid);
// User plus system time, in seconds; negative when it cannot be read.
double CpuSeconds(pid_t pid);
// The first child of a process (a shell's job), or -1.
pid_t FirstChild(pid_t pid);

}  // namespace gazette::e2e
