// Reading the figures of a running process from /proc/PID/{stat,schedstat,status}.
#include "bench/process_stats.h"

#include <unistd.h>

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

double CpuSeconds(pid_t pid) {
  const std::string text = ProcFile(pid, "stat");
  const auto close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; fields >> field; ++i) {  // the state is field 3; utime 14, stime 15
    if (i == 14 || i == 15) ticks += std::stod(field);
    if (i == 15) break;
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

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
