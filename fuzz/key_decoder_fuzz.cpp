// Fuzz target for the key decoder. The input is a run of chunks, each a control byte and then the
// bytes as they arrive from the terminal:
//   bits 0-5 of the control byte   how many bytes follow in this chunk (0 to 63)
//   bit 6                          the line goes quiet after the chunk: Settle once it is
//   bit 7                          the chunk's bytes arrive one read at a time
// Every key must be one byte or an extended key (character 0 and a scan code the decoder knows),
// nothing may wait once the line has been quiet, and how the bytes were split into reads must not
// change the keys: a second decoder that gets each run between two quiet spells in one read gives
// the same. Each chunk arrives a millisecond after the one before.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/key_decoder.h"

namespace gazette::fuzz {
namespace {

bool KnownScanCode(unsigned char code) {
  using namespace platform::scan;
  constexpr int kKnown[] = {kHome, kUp,   kPgUp, kLeft, kRight, kEnd,
                            kDown, kPgDn, kIns,  kDel,  kF11,   kF12};
  if (code >= kF1 && code < kF1 + 10) return true;  // F1 to F10
  return std::find(std::begin(kKnown), std::end(kKnown), code) != std::end(kKnown);
}

void CheckKeys(const std::vector<platform::KeyText>& keys, std::size_t from) {
  for (std::size_t i = from; i < keys.size(); ++i) {
    const platform::KeyText& key = keys[i];
    if (key.size() == 1) continue;
    Check(key.size() == 2, "a key text that is neither one character nor an extended key");
    Check(key[0] == '\0', "a two-byte key that does not start with character 0");
    Check(KnownScanCode(static_cast<unsigned char>(key[1])),
          "an extended key with no such scan code");
  }
}

}  // namespace
}  // namespace gazette::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gazette;
  using fuzz::Check;
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  platform::KeyDecoder split;
  platform::KeyDecoder whole;
  std::vector<platform::KeyText> splitKeys;
  std::vector<platform::KeyText> wholeKeys;
  std::string run;  // what `whole` has still to get in one read
  std::size_t bytesFed = 0;
  platform::TimePoint now{};
  const auto quiet = [&] {
    whole.Feed(run, now, wholeKeys);
    run.clear();
    now += platform::kEscapeDelay;
    split.Settle(now, splitKeys);
    whole.Settle(now, wholeKeys);
    Check(!split.Pending() && !whole.Pending(), "bytes still wait once the line was quiet");
  };

  std::size_t pos = 0;
  while (pos < input.size()) {
    const auto control = static_cast<unsigned char>(input[pos++]);
    const std::string_view chunk = input.substr(pos, control & 0x3F);
    pos += chunk.size();
    const std::size_t before = splitKeys.size();
    now += std::chrono::milliseconds(1);
    if ((control & 0x80) != 0) {
      for (std::size_t i = 0; i < chunk.size(); ++i) split.Feed(chunk.substr(i, 1), now, splitKeys);
    } else {
      split.Feed(chunk, now, splitKeys);
    }
    bytesFed += chunk.size();
    run += chunk;
    fuzz::CheckKeys(splitKeys, before);
    if ((control & 0x40) != 0) {
      const std::size_t beforeQuiet = splitKeys.size();
      quiet();
      fuzz::CheckKeys(splitKeys, beforeQuiet);
    }
  }
  quiet();
  fuzz::CheckKeys(splitKeys, 0);
  // a character without a code page 437 glyph arrives as its spelling, at most two and a half
  // keys a byte ("\u00be" is " 3/4"): never more than three keys for each byte read
  Check(splitKeys.size() <= 3 * bytesFed, "more than three keys a byte");
  Check(splitKeys == wholeKeys, "the keys depend on how the bytes were split into reads");
  return 0;
}
