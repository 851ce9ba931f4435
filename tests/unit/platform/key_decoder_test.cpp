// Key decoding: the byte sequences terminals send, in both cursor modes, and a lone Esc.
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

namespace gazette::platform {
namespace {

using std::chrono::milliseconds;

std::string Ext(int scan) { return ExtendedKey(scan); }

const TimePoint kStart = std::chrono::system_clock::from_time_t(1'000'000'000);

std::string Joined(const std::vector<KeyText>& keys) {
  std::string all;
  for (const auto& k : keys) all += k;
  return all;
}

// Feeds the bytes, then looks again once the line has been quiet for quietMs.
std::string DecodeAll(std::string_view bytes, int quietMs) {
  KeyDecoder decoder;
  std::vector<KeyText> keys;
  decoder.Feed(bytes, kStart, keys);
  decoder.Settle(kStart + milliseconds(quietMs), keys);
  return Joined(keys);
}

TEST(KeyDecoder, KeysInBothCursorModesAndALoneEsc) {
  const struct {
    std::string_view bytes;
    int quietMs;
    std::string key;
  } cases[] = {
      // rows of related sequences read better side by side
      // clang-format off
      {"\x1b[A", 0, Ext(72)},  {"\x1bOA", 0, Ext(72)},  {"\x1b[B", 0, Ext(80)},
      {"\x1bOB", 0, Ext(80)},  {"\x1b[C", 0, Ext(77)},  {"\x1b[D", 0, Ext(75)},
      {"\x1b[H", 0, Ext(71)},  {"\x1bOH", 0, Ext(71)},  {"\x1b[F", 0, Ext(79)},
      {"\x1bOF", 0, Ext(79)},  {"\x1b[1~", 0, Ext(71)}, {"\x1b[4~", 0, Ext(79)},
      {"\x1b[7~", 0, Ext(71)}, {"\x1b[8~", 0, Ext(79)}, {"\x1b[5~", 0, Ext(73)},
      {"\x1b[6~", 0, Ext(81)}, {"\x1b[2~", 0, Ext(82)}, {"\x1b[3~", 0, Ext(83)},
      {"\x1bOP", 0, Ext(59)},  {"\x1b[15~", 0, Ext(63)}, {"\x1b[24~", 0, Ext(134)},
      {"\x1b[[A", 0, Ext(59)},                            // the Linux console's F1
      {"\x1b[1;5A", 0, Ext(72)},                          // Ctrl-Up counts as Up
      {"\x1b", 30, "\x1b"},    {"\x1b", 5, ""},           // Esc once the line is quiet
      {"\x1b", 25, "\x1b"},    {"\x1b", 24, ""},          // ... for the whole 25 ms
      {"\x1b\x1b[A", 0, "\x1b" + Ext(72)},                // Esc, then an arrow
      {"\r", 0, "\r"},         {"\r\n", 0, "\r"},        // Enter, also as CR LF
      {"\n", 0, "\n"},         {"\r\r\n\n", 0, "\r\r\n"},  // Ctrl-J is no Enter
      {"\x7f", 0, "\b"},       {"aZ8.", 0, "aZ8."},
      {"\x1bOM", 0, "\r"},     {"\x1bOr", 0, "2"},        // keypad in application mode
      // no Alt prefix: Esc and what follows it are keys of their own, also when a sequence
      // turns out to be none
      {"\x1bx", 0, "\x1bx"},  {"\x1bt", 0, "\x1bt"},   {"\x1b\r", 0, "\x1b\r"},
      {"\r\x1bt", 0, "\r\x1bt"}, {"\x1b\xc3\xa9", 0, "\x1b\x82"},
      {"\x1bO", 30, "\x1bO"}, {"\x1b[", 30, "\x1b["},  // Esc then O or [, once quiet
      {"\x1bO\r", 0, "\x1bO\r"}, {"\x1b[1\r", 0, "\x1b[1\r"},
      {"\x1b[[\r", 0, "\x1b[[\r"},
      {"\xc3\xa9", 0, "\x82"}, {"\xe2\x96\x91", 0, "\xb0"},  // UTF-8 é and ░ in code page 437
      {"\xe2\x82\xac", 0, "EUR"}, {"\xff" "a", 0, "a"},   // no glyph: spelled; a stray byte dropped
      {"\xf0\x9f\x98\x80", 0, ""},                        // four bytes, no glyph nor spelling
      // malformed forms are dropped byte by byte, never decoded to a key: an overlong "A", a
      // surrogate, a value past U+10FFFF, a sequence cut short by a key
      {"\xe0\x81\x81", 0, ""}, {"\xc1\x81", 0, ""},      {"\xed\xa0\x80", 0, ""},
      {"\xf4\x90\x80\x80", 0, ""}, {"\xe2\x96" "a", 0, "a"}, {"\xe2", 30, ""},
      {"\x1b[200~", 0, ""},    {"\x1b[<0;1;1M", 0, ""},   // sequences with no key are dropped
      {"\x1b[12", 30, ""},                                // a cut-off sequence is dropped
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(DecodeAll(c.bytes, c.quietMs), c.key);
  }
}

// A letter code page 437 lacks is typed as its nearest spelling there, the one the importer gave
// the data: "São Tomé" types as "Sao Tom\x82" and finds Sao Tome.
TEST(KeyDecoder, CharactersBeyondCodePage437TypeAsTheirNearestSpelling) {
  const struct {
    std::string_view bytes;
    std::string key;
  } cases[] = {
      {"S\xc3\xa3o Tom\xc3\xa9", "Sao Tom\x82"},  // ã has no code, é has
      {"\xc5\x82\xc3\xb3\xc5\xba", "l\xa2z"},     // łóź: ó is in code page 437
      {"\xc5\x91", "o"},                          // ő
      {"\xc5\x93", "oe"},                         // œ: two keys
      {"\xe2\x80\xa6", "..."},                    // …
      {"\xd0\x96", ""},                           // Cyrillic Ж: no spelling, dropped
      {"\xc2\x85", ""},                           // a C1 control is never spelled
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(DecodeAll(c.bytes, 0), c.key);
  }
}

TEST(KeyDecoder, ASequenceSplitAcrossReadsIsOneKey) {
  KeyDecoder decoder;
  std::vector<KeyText> keys;
  decoder.Feed("\x1b", kStart, keys);
  decoder.Feed("[", kStart, keys);
  EXPECT_TRUE(decoder.Pending());
  decoder.Feed("6~", kStart, keys);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0], Ext(81));
  EXPECT_FALSE(decoder.Pending());

  keys.clear();  // CR LF split over two reads is still one Enter
  decoder.Feed("\r", kStart, keys);
  decoder.Feed("\n", kStart, keys);
  EXPECT_EQ(Joined(keys), "\r");
}

TEST(KeyDecoder, AnEndlessSequenceIsDroppedNotHeld) {
  KeyDecoder decoder;
  std::vector<KeyText> keys;
  decoder.Feed("\x1b[" + std::string(100, '1') + "q" + "a", kStart, keys);
  EXPECT_FALSE(decoder.Pending());
  ASSERT_EQ(keys.size(), 1u);  // only the key typed after it
  EXPECT_EQ(keys[0], "a");
}

// The quiet time runs from the latest bytes: an Esc followed after a while by more of a sequence
// waits afresh for the rest, and the wait is the one the decoder was made with.
TEST(KeyDecoder, TheEscWaitRunsFromTheLatestBytes) {
  std::vector<KeyText> keys;
  KeyDecoder decoder;
  EXPECT_EQ(decoder.SettleTime(), TimePoint::max());
  decoder.Feed("\x1b", kStart, keys);
  EXPECT_EQ(decoder.SettleTime(), kStart + kEscapeDelay);
  decoder.Feed("[", kStart + milliseconds(20), keys);
  decoder.Settle(kStart + milliseconds(30), keys);
  EXPECT_TRUE(decoder.Pending());
  decoder.Feed("A", kStart + milliseconds(40), keys);
  EXPECT_EQ(Joined(keys), Ext(72));
  EXPECT_EQ(decoder.SettleTime(), TimePoint::max());

  keys.clear();
  KeyDecoder slow(milliseconds(100));
  slow.Feed("\x1b", kStart, keys);
  slow.Settle(kStart + milliseconds(99), keys);
  EXPECT_TRUE(keys.empty());
  slow.Settle(kStart + milliseconds(100), keys);
  EXPECT_EQ(Joined(keys), "\x1b");
  EXPECT_FALSE(slow.Pending());
}

}  // namespace
}  // namespace gazette::platform
