// Key-to-output latency on a pseudo-terminal: the time from writing a key to the last byte of
// what the program wrote back, and the pty's own figure, measured with a program that echoes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/support/pty_session.h"

namespace gazette::bench {

using e2e::Burst;
using e2e::PtySession;
using e2e::SteadyClock;
using e2e::SteadyTime;
using std::chrono::milliseconds;

struct Percentiles {
  double median = 0;
  double p99 = 0;
};

Percentiles Of(std::vector<double> values);
double Median(std::vector<double> values);
double Ms(SteadyClock::duration d);

// Output arriving closer together than this belongs to one answer to a key.
constexpr milliseconds kLatencyQuiet(5);

// For each of `keys` presses (press(i) writes the i-th key and returns when it did): the
// milliseconds to the last byte of its answer. Presses that got no answer are left out.
std::vector<double> Latencies(PtySession& pty, int keys,
                              const std::function<SteadyTime(int)>& press);

// The same pty with the echo program of `self` (started with kPtyEchoFlag): the floor.
std::vector<double> EchoLatencies(const std::string& self, int keys);

// The echo program: raw mode, "ready", then every byte read is written back.
constexpr const char* kPtyEchoFlag = "--pty-echo";
int PtyEcho();

}  // namespace gazette::bench
