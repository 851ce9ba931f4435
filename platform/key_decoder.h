// Turns the bytes a terminal sends for key presses into key texts: characters in code page 437,
// and extended keys as character 0 followed by the PC scan code. Knows nothing about the tty.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace gazette::platform {

// PC scan codes of the extended keys the terminal can send.
namespace scan {
constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
              kPgDn = 81, kIns = 82, kDel = 83, kF1 = 59, kF11 = 133, kF12 = 134;
}

inline KeyText ExtendedKey(int scanCode) { return KeyText{'\0', static_cast<char>(scanCode)}; }

class KeyDecoder {
 public:
  // Takes the bytes that arrived and appends every key they complete.
  void Feed(std::string_view bytes, std::vector<KeyText>& keys);
  // True while bytes wait for the rest of a sequence (a lone Esc among them).
  bool Pending() const { return !pending_.empty() || discarding_; }
  // The line went quiet: a waiting Esc is the Esc key; a cut-off sequence is dropped.
  void Timeout(std::vector<KeyText>& keys);

 private:
  // Decodes one key from the front of pending_; false when more bytes are needed.
  bool DecodeOne(std::vector<KeyText>& keys);
  std::string pending_;
  bool discarding_ = false;  // inside an over-long sequence: drop bytes up to its final byte
};

}  // namespace gazette::platform
