// Reads /proc/PID/stat, /proc/PID/io and the children list of a process.
#include "tests/support/proc_stat.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <sstream>
#include <string>
#include <vector>

namespace gazette::e2e {
namespace {

// The whole of a file under /proc, or what was read of it before an error: a process that ends
// while it is read makes the read fail (ESRCH), which a stream would throw as an exception.
std::string ReadProcFile(const std::string& path) {
  std::string all;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return all;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    all.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return all;
}

// The fields after the command name, which may itself hold spaces and parentheses; the first
// of them is the state.
std::vector<std::string> StatFields(pid_t pid) {
  const std::string all = ReadProcFile("/proc/" + std::to_string(pid) + "/stat");
  const auto close = all.rfind(')');
  if (close == std::string::npos) return {};
  std::istringstream rest(all.substr(close + 1));
  std::vector<std::string> fields;
  for (std::string field; rest >> field;) fields.push_back(field);
  return fields;
}

}  // namespace

char ProcessState(pid_t pid) {
  const auto fields = StatFields(pid);
  return fields.empty() || fields[0].empty() ? '?' : fields[0][0];
}

double CpuSeconds(pid_t pid) {
  // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name
  const auto fields = StatFields(pid);
  if (fields.size() < 14) return -1;
  const double ticks = std::stod(fields[11]) + std::stod(fields[12]);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long long ReadCalls(pid_t pid) {
  std::istringstream io(ReadProcFile("/proc/" + std::to_string(pid) + "/io"));
  for (std::string name; io >> name;) {
    long long value = -1;
    if (!(io >> value)) break;
    if (name == "syscr:") return value;
  }
  return -1;
}

pid_t FirstChild(pid_t pid) {
  std::istringstream in(
      ReadProcFile("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children"));
  pid_t child = -1;
  if (!(in >> child)) return -1;
  return child;
}

EndlessWait WaitsWithoutTimeLimit(pid_t pid) {
  // "running", or the call's number and its arguments in hexadecimal; poll's third argument is
  // its timeout, an int whose -1 the kernel may show sign-extended
#if !defined(__x86_64__)
  (void)pid;
  return EndlessWait::kUnknown;  // the call numbers below are x86-64's
#else
  std::istringstream in(ReadProcFile("/proc/" + std::to_string(pid) + "/syscall"));
  std::string number, fds, count, timeout;
  if (!(in >> number)) return EndlessWait::kUnknown;
  if (number == "running") return EndlessWait::kNo;
  if (!(in >> fds >> count >> timeout)) return EndlessWait::kUnknown;
  constexpr const char* kPoll = "7";  // x86-64's poll
  if (number != kPoll) return EndlessWait::kNo;
  const unsigned long long value = std::stoull(timeout, nullptr, 16);
  return (value & 0xffffffffULL) == 0xffffffffULL ? EndlessWait::kYes : EndlessWait::kNo;
#endif
}

std::optional<bool> InWrite(pid_t pid) {
#if !defined(__x86_64__)
  (void)pid;
  return std::nullopt;  // the call number below is x86-64's
#else
  std::istringstream in(ReadProcFile("/proc/" + std::to_string(pid) + "/syscall"));
  std::string number;
  if (!(in >> number)) return std::nullopt;
  constexpr const char* kWrite = "1";  // x86-64's write
  return number == kWrite;
#endif
}

BrowserReaper::~BrowserReaper() {
  if (pid_ <= 0) return;
  std::istringstream in(ReadProcFile("/proc/" + std::to_string(pid_) + "/comm"));
  std::string name;
  if (std::getline(in, name) && name == "gazette") kill(pid_, SIGKILL);
}

}  // namespace gazette::e2e
