// What /proc and wait4 tell of a program under measurement: its processor time, its time on a
// processor, how often it woke, and its peak resident memory.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include "tests/support/proc_stat.h"

namespace gazette::bench {

// utime + stime, in seconds (clock-tick resolution), as the tests read it.
using e2e::CpuSeconds;
// Time on a processor in nanoseconds, from the scheduler: sees the short wakes the ticks miss.
double RunNanoseconds(pid_t pid);
// Voluntary and involuntary context switches so far: a process asleep in one wait adds none.
double WakeUps(pid_t pid);
// VmHWM: the peak resident set so far, in MiB.
double VmHwmMiB(pid_t pid);
// The peak resident set of an ended child, in MiB.
double PeakMiB(const struct rusage& usage);

}  // namespace gazette::bench
