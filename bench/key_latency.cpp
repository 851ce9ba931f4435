// Timing keys on the benchmarks' pty, and the echo program that gives the pty's own latency.
#include "bench/key_latency.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>

namespace gazette::bench {

// Turns key presses on a pty into milliseconds from press to last answering byte, and such lists
// into a median and a 99th percentile. The echo program is timed by the same loop as any other
// program, which makes its figures comparable as a floor.
Percentiles Of(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  if (values.empty()) return {};
  // The index is rounded down: 15 values give indexes 7 and 14, and 10 give 5 and 9, so an even
  // count takes the upper of its two middle values.
  const auto at = [&values](double q) {
    return values[std::min(values.size() - 1,
                           static_cast<std::size_t>(q * static_cast<double>(values.size())))];
  };
  return {at(0.5), at(0.99)};
}

double Median(std::vector<double> values) { return Of(std::move(values)).median; }

double Ms(SteadyClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::vector<double> Latencies(PtySession& pty, int keys,
                              const std::function<SteadyTime(int)>& press) {
  std::vector<double> ms;
  pty.ReadUntilQuiet(milliseconds(80), milliseconds(2000));
  for (int i = 0; i < keys; ++i) {
    const SteadyTime sent = press(i);
    const Burst burst = pty.ReadUntilQuiet(kLatencyQuiet, milliseconds(2000));
    // Counts to the last byte's arrival, so the quiet spell that ends the wait isn't in the
    // figure.
    if (!burst.bytes.empty()) ms.push_back(Ms(burst.last - sent));
  }
  return ms;
}

std::vector<double> EchoLatencies(const std::string& self, int keys) {
  PtySession echo({.program = self, .args = {kPtyEchoFlag}});
  echo.WaitFor([&echo] { return echo.Text({1, 1}, 5) == "ready"; }, milliseconds(5000));
  return Latencies(echo, keys, [&echo](int) { return echo.Type("x"); });
}

int PtyEcho() {
  struct termios modes {};
  tcgetattr(STDIN_FILENO, &modes);
  cfmakeraw(&modes);
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  // Sent only once raw mode is set, as EchoLatencies waits for it before typing: earlier keys
  // could be echoed by the terminal itself or held back for a line end.
  if (write(STDOUT_FILENO, "ready", 5) != 5) return 1;
  char buffer[256];
  while (true) {
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) return 0;
    if (write(STDOUT_FILENO, buffer, static_cast<std::size_t>(n)) != n) return 1;
  }
}

}  // namespace gazette::bench
