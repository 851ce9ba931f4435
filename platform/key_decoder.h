// Turns the bytes a terminal sends for key presses into key texts: characters in code page 437
// (one it lacks as its nearest spelling there), and extended keys as character 0 followed by the PC
// scan code. Knows nothing about the tty: the caller says when the bytes came and what time it is,
// so the lone-Esc wait runs on any clock.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/keys.h"

namespace gazette::platform {

// a lone Esc must act at once, but an arrow key's bytes can arrive apart over ssh; 25 ms
// covers that
constexpr std::chrono::milliseconds kEscapeDelay{25};

class KeyDecoder {
 public:
  // `quietTime`: how long the line must stay quiet before held bytes are settled.
  explicit KeyDecoder(std::chrono::milliseconds quietTime = kEscapeDelay) : quietTime_(quietTime) {}

  // Takes the bytes that arrived at `now` and appends every key they complete.
  void Feed(std::string_view bytes, TimePoint now, std::vector<KeyText>& keys);
  // True while bytes wait for the rest of a sequence (a lone Esc among them).
  bool Pending() const { return !pending_.empty() || discarding_; }
  // When the held bytes settle if nothing more comes; TimePoint::max() when none are held.
  TimePoint SettleTime() const;
  // At or past SettleTime the line has gone quiet: a waiting Esc is the Esc key and a cut-off
  // sequence is dropped. Before it, nothing happens.
  void Settle(TimePoint now, std::vector<KeyText>& keys);

 private:
  // Each decodes one key from the front of pending_, or drops bytes that make none; false when
  // more bytes are needed first.
  bool DecodeOne(std::vector<KeyText>& keys);
  bool SkipRestOfNoise();
  // a character (`afterCr`: the byte before it was a carriage return)
  bool DecodeCharacter(bool afterCr, std::vector<KeyText>& keys);
  bool DecodeEscape(std::vector<KeyText>& keys);
  bool DecodeCsi(std::vector<KeyText>& keys);
  bool DecodeSs3(std::vector<KeyText>& keys);
  // the Esc at the front is a key of its own: what follows it is decoded on its own
  bool EscThenKey(std::vector<KeyText>& keys);
  std::chrono::milliseconds quietTime_;
  std::string pending_;
  bool discarding_ = false;  // inside an over-long sequence: drop bytes up to its final byte
  bool afterCr_ = false;     // the latest byte decoded was a carriage return
  TimePoint lastBytes_{};    // when the latest bytes came
};

}  // namespace gazette::platform
