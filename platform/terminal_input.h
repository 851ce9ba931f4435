// The input side of the real terminal: waits on the keyboard and the signal pipe with poll(2),
// decodes the bytes into keys, and answers the signals (end, stop, continue, resize) by asking
// the display to do its part. Keys typed while the terminal is too small for the screen would
// act on screens nobody sees: they are read and dropped.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <vector>

#include "platform/backend.h"
#include "platform/key_decoder.h"
#include "platform/terminal_display.h"

namespace gazette::platform {

class TerminalInput {
 public:
  // Reads standard input; `display` is told about the signals that concern it.
  explicit TerminalInput(TerminalDisplay& display);

  // The contract of Backend::WaitKey, Backend::Sleep and Backend::HoldsPartialKey.
  std::optional<KeyText> WaitKey(TimePoint until);
  void Sleep(TimePoint until);
  bool HoldsPartialKey() const { return decoder_.Pending(); }

 private:
  // Waits until `wake` for the signal pipe and, when asked, the keyboard; true when input came.
  bool WaitFor(bool keyboard, TimePoint wake, TimePoint now);
  void ReadInput();
  // Queues the keys decoded_ holds, unless they were typed behind the notice of a terminal too
  // small.
  void TakeDecoded(bool behindNotice);
  // Answers the signals that came; true when it acted on one (an end does not return).
  bool HandleSignals();
  void Suspend();

  TerminalDisplay& display_;
  KeyDecoder decoder_;
  std::deque<KeyText> ready_;
  std::vector<KeyText> decoded_;   // what one read completed, kept to spare an allocation a key
  bool heldBehindNotice_ = false;  // the bytes the decoder holds came while the notice showed
};

}  // namespace gazette::platform
