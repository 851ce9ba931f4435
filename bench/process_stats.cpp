// Reading the figures of a running process from /proc/PID/{schedstat,status}; its processor
// time is read from /proc/PID/stat as the tests read it.
#include "bench/process_stats.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace gazette::bench {
namespace {

std::string ProcFile(pid_t pid, const char* name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + name);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The number after "NAME:" in /proc/PID/status, or 0.
double StatusField(const std::string& status, const std::string& name) {
  std::istringstream lines(status);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind(name + ":", 0) == 0) return std::stod(line.substr(name.size() + 1));
  }
  return 0;
}

}  // namespace

double RunNanoseconds(pid_t pid) {
  std::istringstream in(ProcFile(pid, "schedstat"));
  double ns = 0;
  in >> ns;
  return ns;
}

double WakeUps(pid_t pid) {
  const std::string status = ProcFile(pid, "status");
  return StatusField(status, "voluntary_ctxt_switches") +
         StatusField(status, "nonvoluntary_ctxt_switches");
}

double VmHwmMiB(pid_t pid) { return StatusField(ProcFile(pid, "status"), "VmHWM") / 1024; }

double PeakMiB(const struct rusage& usage) { return static_cast<double>(usage.ru_maxrss) / 1024; }

}  // namespace gazette::bench
