// Tests of the selection driver: the configuration calls, every key of the key tables in each
// mode, fast steps decided by the idle count, and bounds at the ends of the 16-bit range.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cursor/cursor.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "support/headless_backend.h"

namespace gazette::cursor {
namespace {

using namespace std::chrono_literals;
using platform::KeyText;

namespace scan = platform::scan;
namespace keychar = platform::keychar;

// Takes an int so that sums such as scan::kF1 + n - 1 can be passed without a cast at each call.
// The cast keeps the low eight bits, so codes 0 to 255 arrive unchanged; both ends are tried in
// the swallowed-key cases.
KeyText Ext(int scanCode) { return platform::ExtendedKey(static_cast<std::uint8_t>(scanCode)); }
KeyText Ch(char c) { return platform::CharacterKey(c); }

// The arrows are extended keys, distinct from the digits "8", "2", "4" and "6": an arrow steps by
// one, or by ten when fast, while those digits move by ten or not at all.
const KeyText kUp = Ext(scan::kUp), kDown = Ext(scan::kDown), kLeft = Ext(scan::kLeft),
              kRight = Ext(scan::kRight);
// These four have two roles. With diagonal moves off they hand back the codes 7, 9, 1 and 3 and
// the selection stays; with diagonal moves on they move on both axes at once and give code 0.
const KeyText kHome = Ext(scan::kHome), kPgUp = Ext(scan::kPgUp), kEnd = Ext(scan::kEnd),
              kPgDn = Ext(scan::kPgDn);
const KeyText kIns = Ext(scan::kIns), kDel = Ext(scan::kDel);
// Unlike the other named keys, these two are characters and not scan codes. Esc is also what
// RunCases uses to end a call whose key was swallowed, because it returns in each mode and from
// each position.
const KeyText kEsc = Ch(keychar::kEsc), kEnter = Ch(keychar::kEnter);

// These have to be constexpr: a start such as {0, kMax16 - 10} is an int sum inside braces, which
// compiles only because its value is known at compile time and fits 16 bits.
constexpr std::int16_t kMin16 = INT16_MIN, kMax16 = INT16_MAX;

// Bounds are inclusive. A field left out is zero or off, so a config that names only maxY has a
// single column, 0. Designated initialisers must keep the order of the fields here.
struct Config {
  std::int16_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool diagonal = false, fast = false;
};
// The browser's lists and menus: a vertical cursor over rows 0..30, both modes off.
constexpr Config kBrowser{.maxY = 30};

// The selection handed to a read call. It need not lie inside the bounds; some cases start outside
// on purpose.
struct Point {
  std::int16_t x = 0, y = 0;
};

// What a read call hands back.
struct Result {
  // A move gives the new position and code 0; a key that only reports gives the position it
  // started from and a code other than 0.
  std::int16_t x = 0, y = 0, code = 0;
  // Compares all three fields, so a key that gives the right code but also shifts the selection
  // still fails its case.
  friend bool operator==(const Result&, const Result&) = default;
  // Lets a failed comparison print the position and code by name; being a friend, it is found from
  // the type alone.
  friend std::ostream& operator<<(std::ostream& out, const Result& r) {
    return out << "(x " << r.x << ", y " << r.y << ", code " << r.code << ")";
  }
};

// A key pressed at `start`; `result` empty when the key must be swallowed.
struct Case {
  // Shown as the trace of a failure, since one test runs many cases through the same expectations.
  std::string name;
  KeyText key;
  Point start;
  // Empty does not mean that Read returns empty: RunCases puts an Esc behind the key, so a
  // swallowed key shows as the result of that Esc.
  std::optional<Result> result;
};
// Converts to an empty result, which lets the case tables name the outcome where they would
// otherwise say nullopt.
constexpr std::nullopt_t kSwallowed = std::nullopt;

// Code 0 marks a move; the arguments are the position after it, not the distance.
Result Moved(std::int16_t x, std::int16_t y) { return {x, y, 0}; }
// The position is the start itself, so a comparison with this also proves that the key did not
// move the selection.
Result Code(Point at, std::int16_t code) { return {at.x, at.y, code}; }

// Runs a Selector against a scripted console. A test queues keys and pauses, configures the
// driver, then calls Read once per expected return. The script, the console and the driver are
// replaced together by Fresh, so a loop can run independent cases inside one test.
class SelectKeyTest : public testing::Test {
 protected:
  // Covers tests that never call Fresh themselves; those that loop over cases call it again for
  // each one.
  void SetUp() override { Fresh(); }
  // Runs before the fixture's members are destroyed, so the platform lets go of the raw pointer
  // while the backend still exists.
  void TearDown() override { platform::UseBackend(nullptr); }

  // An empty key script, a fresh console and the driver as at program start.
  void Fresh() {
    // The assignment destroys the previous backend along with its unread keys. The next line must
    // register the new one before anything else uses the console.
    backend_ = std::make_unique<platform::HeadlessBackend>();
    platform::UseBackend(backend_.get());
    platform::ResetConsole();
    // Without this, the bounds, modes and idle count of one case would carry over into the next.
    selector_ = Selector{};
  }

  // SelectKey takes its arguments by reference; these by-value parameters give it something to
  // write to, and the outcome is dropped. Meant for the configuration codes -2 to -7: any other
  // code would start a read and take a key from the script.
  void Send(std::int16_t code, std::int16_t x = 0, std::int16_t y = 0) {
    selector_.SelectKey(x, y, code);
  }
  const SelectorState& State() const { return selector_.State(); }

  // Set up the way a caller does: lower bounds, upper bounds, then the modes.
  void Configure(const Config& c) {
    // -2 sets the lower bounds and -3 the upper ones. Both also set the idle count to 0, so after
    // Configure a key that is already waiting counts as typed ahead.
    Send(-2, c.minX, c.minY);
    Send(-3, c.maxX, c.maxY);
    // Each mode has one code for on and one for off, and one of the two is sent either way, so the
    // config decides the mode whatever it was before.
    Send(c.diagonal ? -4 : -5);
    Send(c.fast ? -6 : -7);
  }

  // One read call from `start`; empty when it was still waiting when the script ran out.
  std::optional<Result> Read(Point start, std::int16_t entryCode = 0) {
    // Copies, because the driver reports through its reference arguments while the caller still
    // needs its start position for the comparison.
    std::int16_t x = start.x, y = start.y, code = entryCode;
    try {
      // entryCode must lie outside -2 to -7, otherwise this call would configure the driver and
      // return without reading a key.
      selector_.SelectKey(x, y, code);
    } catch (const platform::ScriptExhausted&) {
      // The script ended while the driver still wanted a key. The copies are dropped, since the
      // call never returned a selection.
      return std::nullopt;
    }
    return Result{x, y, code};
  }

  // Each case on a fresh driver set up by `config`: an optional pause, the key, then an Esc that
  // ends the call if the key was swallowed.
  void RunCases(const Config& config, const std::vector<Case>& cases,
                std::chrono::milliseconds pauseBefore = 0ms) {
    // Every case gets its own console and driver, so the order of the table does not matter and
    // one failure does not disturb the next case.
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Fresh();
      Configure(config);
      // With the pause in front, the driver polls an empty buffer at least once and its idle count
      // rises above 0, so an arrow steps by one. Without it the key is found at the first poll and
      // counts as typed ahead.
      if (pauseBefore > 0ms) Keys().Idle(pauseBefore);
      Keys().Press(c.key);
      // If the tested key returns, this Esc must stay unread; if it is swallowed, this Esc gives
      // the call its end.
      Keys().Press(kEsc);
      const std::optional<Result> got = Read(c.start);
      if (c.result) {
        // Position and code are compared together; an empty result, from a script that ran out,
        // fails here as well.
        EXPECT_EQ(got, c.result);
        EXPECT_FALSE(Keys().ScriptEmpty()) << "the call read past its key";
        // Letters return without touching the idle count, so codes 65 to 90 are left out. The
        // other codes are checked: "/" is 47 and "=" is 61, below the range, while "0" gives 100
        // and "." gives 110, above it.
        if (c.result->code < 'A' || c.result->code > 'Z') {
          EXPECT_EQ(State().IdleCount, 0);
        }
      } else {
        // Code -1 at the start position shows two things: the call went on to the Esc, and the
        // swallowed key left the selection where it was.
        EXPECT_EQ(got, Code(c.start, -1)) << "the key was not swallowed";
        EXPECT_TRUE(Keys().ScriptEmpty());
      }
    }
  }

  // Refers to the current backend. Fresh replaces that object, so call this anew and do not keep
  // the reference across a Fresh.
  platform::HeadlessBackend& Keys() { return *backend_; }

  // Open to the tests because one of them calls SelectKey directly, to look at the reference
  // arguments after a configuration call.
  Selector selector_;

 private:
  std::unique_ptr<platform::HeadlessBackend> backend_;
};

// Checks three sides of a configuration call: the state it sets, the state it leaves alone, and
// that its arguments and the key script are untouched.
TEST_F(SelectKeyTest, ConfigurationCallsSetTheStateAndReadNoKey) {
  const struct {
    std::int16_t code;
    // Only the changed fields are named; the others keep the start values of SelectorState, so a
    // call that alters a second field fails too.
    SelectorState state;  // after the call, from the start values
  } cases[] = {
      {-2, {.MinX = 3, .MinY = -4}},
      {-3, {.MaxX = 3, .MaxY = -4}},
      {-4, {.DiagonalMoves = true}},
      {-6, {.FastMoves = true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Fresh();
    // A key is waiting, so a call that wrongly reads would take it, and the check on the script at
    // the end of the loop would notice.
    Keys().Press(kEnter);
    // x and y differ in value and sign, so a call that swaps them, or a mode call that stores them
    // as bounds, shows in the state.
    std::int16_t x = 3, y = -4, code = c.code;
    selector_.SelectKey(x, y, code);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, -4);
    EXPECT_EQ(code, c.code);
    const SelectorState& s = State();
    EXPECT_EQ(s.MinX, c.state.MinX);
    EXPECT_EQ(s.MinY, c.state.MinY);
    EXPECT_EQ(s.MaxX, c.state.MaxX);
    EXPECT_EQ(s.MaxY, c.state.MaxY);
    EXPECT_EQ(s.DiagonalMoves, c.state.DiagonalMoves);
    EXPECT_EQ(s.FastMoves, c.state.FastMoves);
    EXPECT_FALSE(Keys().ScriptEmpty()) << "a configuration call read a key";
  }
  // The off codes -5 and -7 can only be seen to work on modes that are on, so -4 and -6 go first.
  Fresh();
  Send(-4);
  Send(-6);
  Send(-5);
  Send(-7);
  EXPECT_FALSE(State().DiagonalMoves);
  EXPECT_FALSE(State().FastMoves);
}

// A mode can be switched between two reads without losing the record of a pause; setting either
// pair of bounds starts the count again.
TEST_F(SelectKeyTest, BoundCallsResetIdleCountAndModeCallsKeepIt) {
  const struct {
    std::int16_t code;
    bool resets;
  } cases[] = {{-2, true}, {-3, true}, {-4, false}, {-5, false}, {-6, false}, {-7, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Fresh();
    Keys().Idle(500ms);
    Keys().Type("z");  // a letter leaves the count of the pause standing
    ASSERT_EQ(Read({}), Code({}, 'Z'));
    const std::int16_t idle = State().IdleCount;
    // Needed for the check below to mean anything: with a count of 0, resetting and keeping would
    // look the same.
    ASSERT_GT(idle, 0);
    Send(c.code);
    EXPECT_EQ(State().IdleCount, c.resets ? 0 : idle);
  }
}

// Only -2 to -7 configure. The list has the neighbours -1 and -8, codes that reads themselves hand
// back, such as 1, 65, 100 and 110, and both ends of the range. A caller may therefore pass the
// code of its last read straight back in.
TEST_F(SelectKeyTest, AReadCallIgnoresTheCodeItIsGiven) {
  const std::initializer_list<std::int16_t> entries = {0,  1,   -1,  -8,     3,
                                                       65, 100, 110, kMax16, kMin16};
  for (const std::int16_t entry : entries) {
    SCOPED_TRACE(entry);
    Fresh();
    Configure(kBrowser);
    Keys().Press(kDown);
    EXPECT_EQ(Read({0, 4}, entry), Moved(0, 5));
  }
}

// Rows 0 to 30 and one column. A digit move needs its full ten rows: "8" goes from 25 to 15 and
// from 10 to 0, but is swallowed at 9 and not shortened. Each direction checks only the bound it
// heads for, so from row 50 Up gives 49 while Down is refused.
TEST_F(SelectKeyTest, BrowserConfigurationEveryKey) {
  RunCases(kBrowser,
           {
               {"Up moves one row", kUp, {0, 5}, Moved(0, 4)},
               {"Up at the first row", kUp, {0, 0}, kSwallowed},
               {"Down moves one row", kDown, {0, 5}, Moved(0, 6)},
               {"Down onto the last row", kDown, {0, 29}, Moved(0, 30)},
               {"Down at the last row", kDown, {0, 30}, kSwallowed},
               {"Left without a column to go to", kLeft, {0, 5}, kSwallowed},
               {"Right without a column to go to", kRight, {0, 5}, kSwallowed},
               {"\"8\" with 10 rows of room lands on the first row", Ch('8'), {0, 10}, Moved(0, 0)},
               {"\"8\" further down", Ch('8'), {0, 25}, Moved(0, 15)},
               {"\"8\" with 9 rows of room", Ch('8'), {0, 9}, kSwallowed},
               {"\"2\" with 10 rows of room lands on the last row", Ch('2'), {0, 20}, Moved(0, 30)},
               {"\"2\" from the top", Ch('2'), {0, 0}, Moved(0, 10)},
               {"\"2\" with 9 rows of room", Ch('2'), {0, 21}, kSwallowed},
               {"\"4\"", Ch('4'), {0, 15}, kSwallowed},
               {"\"6\"", Ch('6'), {0, 15}, kSwallowed},
               {"\"7\" with diagonal moves off", Ch('7'), {0, 15}, kSwallowed},
               {"\"9\" with diagonal moves off", Ch('9'), {0, 15}, kSwallowed},
               {"\"1\" with diagonal moves off", Ch('1'), {0, 15}, kSwallowed},
               {"\"3\" with diagonal moves off", Ch('3'), {0, 15}, kSwallowed},
               {"Home", kHome, {0, 15}, Code({0, 15}, 7)},
               {"PgUp", kPgUp, {0, 15}, Code({0, 15}, 9)},
               {"End is Enter", kEnd, {0, 15}, Code({0, 15}, 1)},
               {"PgDn", kPgDn, {0, 15}, Code({0, 15}, 3)},
               {"Ins", kIns, {0, 15}, Code({0, 15}, 10)},
               {"Del", kDel, {0, 15}, Code({0, 15}, 11)},
               {"Enter", kEnter, {0, 15}, Code({0, 15}, 1)},
               {"Esc", kEsc, {0, 15}, Code({0, 15}, -1)},
               {"\"0\"", Ch('0'), {0, 15}, Code({0, 15}, 100)},
               {"\".\"", Ch('.'), {0, 15}, Code({0, 15}, 110)},
               {"\"/\" opens the find prompt", Ch('/'), {0, 15}, Code({0, 15}, '/')},
               {"\"=\" opens the comparison", Ch('='), {0, 15}, Code({0, 15}, '=')},
               {"\"A\"", Ch('A'), {0, 15}, Code({0, 15}, 65)},
               {"\"Z\"", Ch('Z'), {0, 15}, Code({0, 15}, 90)},
               {"\"q\" gives Q", Ch('q'), {0, 15}, Code({0, 15}, 81)},
               // the selection is never clamped: outside the bounds it moves only where a condition
               // holds
               {"Up from below the list", kUp, {0, 50}, Moved(0, 49)},
               {"Down from below the list", kDown, {0, 50}, kSwallowed},
               {"\"8\" from below the list", Ch('8'), {0, 50}, Moved(0, 40)},
               {"Down from above the list", kDown, {0, -5}, Moved(0, -4)},
               {"Up from above the list", kUp, {0, -5}, kSwallowed},
           });
}

// There is room on both axes here, so what is swallowed or reported is due to the mode and not to
// a bound: "7", "9", "1" and "3" do nothing, and Home, PgUp, End and PgDn only report.
TEST_F(SelectKeyTest, ModesOffInAPlane) {
  const Config plane{.minX = 0, .minY = 0, .maxX = 100, .maxY = 100};
  RunCases(plane, {
                      {"Left", kLeft, {50, 50}, Moved(49, 50)},
                      {"Right", kRight, {50, 50}, Moved(51, 50)},
                      {"Left at the first column", kLeft, {0, 50}, kSwallowed},
                      {"Right at the last column", kRight, {100, 50}, kSwallowed},
                      {"\"4\"", Ch('4'), {50, 50}, Moved(40, 50)},
                      {"\"4\" onto the first column", Ch('4'), {10, 50}, Moved(0, 50)},
                      {"\"4\" with 9 columns of room", Ch('4'), {9, 50}, kSwallowed},
                      {"\"6\"", Ch('6'), {50, 50}, Moved(60, 50)},
                      {"\"6\" onto the last column", Ch('6'), {90, 50}, Moved(100, 50)},
                      {"\"6\" with 9 columns of room", Ch('6'), {91, 50}, kSwallowed},
                      {"\"7\" with room", Ch('7'), {50, 50}, kSwallowed},
                      {"\"9\" with room", Ch('9'), {50, 50}, kSwallowed},
                      {"\"1\" with room", Ch('1'), {50, 50}, kSwallowed},
                      {"\"3\" with room", Ch('3'), {50, 50}, kSwallowed},
                      {"Home does not move", kHome, {50, 50}, Code({50, 50}, 7)},
                      {"PgUp does not move", kPgUp, {50, 50}, Code({50, 50}, 9)},
                      {"End does not move", kEnd, {50, 50}, Code({50, 50}, 1)},
                      {"PgDn does not move", kPgDn, {50, 50}, Code({50, 50}, 3)},
                  });
}

// Most cases start at (0, 0), where Up, Left and Right have no room. The characters next to the
// letter ranges catch a range check that is off by one. Bytes 0xC1 and 0xE1 are "A" and "a" with
// the top bit set, so they catch a check that drops that bit.
TEST_F(SelectKeyTest, KeysWithoutAnActionAreSwallowed) {
  std::vector<Case> cases = {
      {"Up at the first row", kUp, {0, 0}, kSwallowed},
      {"Left", kLeft, {0, 0}, kSwallowed},
      {"Right", kRight, {0, 0}, kSwallowed},
      {"\"4\"", Ch('4'), {0, 0}, kSwallowed},
      {"\"6\"", Ch('6'), {0, 0}, kSwallowed},
      {"\"5\"", Ch('5'), {0, 15}, kSwallowed},
      {"Tab", Ch('\t'), {0, 0}, kSwallowed},
      {"Space", Ch(' '), {0, 0}, kSwallowed},
      {"Backspace", Ch('\b'), {0, 0}, kSwallowed},
      {"Shift-Tab", Ext(15), {0, 0}, kSwallowed},
      {"Alt-X", Ext(45), {0, 0}, kSwallowed},
      {"F11", Ext(scan::kF11), {0, 0}, kSwallowed},
      {"F12", Ext(scan::kF12), {0, 0}, kSwallowed},
      {"scan code 0", Ext(0), {0, 0}, kSwallowed},
      {"scan code 255", Ext(255), {0, 0}, kSwallowed},
      {"character 0", KeyText(1, '\0'), {0, 0}, kSwallowed},
      {"\"@\" just below \"A\"", Ch('@'), {0, 0}, kSwallowed},
      {"\"[\" just above \"Z\"", Ch('['), {0, 0}, kSwallowed},
      {"\"`\" just below \"a\"", Ch('`'), {0, 0}, kSwallowed},
      {"\"{\" just above \"z\"", Ch('{'), {0, 0}, kSwallowed},
      {"DEL character", Ch('\x7f'), {0, 0}, kSwallowed},
      {"byte 0xC1 (not a letter)", Ch('\xC1'), {0, 0}, kSwallowed},
      {"byte 0xE1 (not a letter)", Ch('\xE1'), {0, 0}, kSwallowed},
      {"line feed", Ch('\n'), {0, 0}, kSwallowed},
      {"a three-byte text", KeyText("\0HH", 3), {0, 0}, kSwallowed},
  };
  // F1 to F10 have consecutive scan codes, so n = 10 gives kF1 + 9; F11 and F12 lie elsewhere and
  // are listed above by their own constants.
  for (int n = 1; n <= 10; ++n) {
    cases.push_back({"F" + std::to_string(n), Ext(scan::kF1 + n - 1), {0, 0}, kSwallowed});
  }
  RunCases(kBrowser, cases);
}

// One single read has to pass over all the queued keys. The result (0, 1) shows that only Down
// counted, and the empty script that the call went no further than it.
TEST_F(SelectKeyTest, OnlyTheKeyAfterTheSwallowedOnesReturns) {
  Configure(kBrowser);
  for (const KeyText& key :
       {kUp, kLeft, kRight, Ch('4'), Ch('6'), Ext(scan::kF1), Ext(scan::kF1 + 9), Ext(scan::kF12),
        Ch('\t'), Ch(' '), Ch('\b'), Ch('5')}) {
    Keys().Press(key);
  }
  Keys().Press(kDown);
  EXPECT_EQ(Read({0, 0}), Moved(0, 1));
  EXPECT_TRUE(Keys().ScriptEmpty());
}

// Fast moves on, diagonal moves on, a 50 by 50 plane.
constexpr Config kFastPlane{.maxX = 50, .maxY = 50, .diagonal = true, .fast = true};

// Nothing precedes the key, so the idle count is 0 and a step is ten where ten fit: Down from 40
// gives 50, but from 41 it would reach 51 and so gives 42. A diagonal needs ten on both axes: Home
// from (10, 9) falls back to one on each, giving (9, 8).
TEST_F(SelectKeyTest, ATypedAheadKeyTakesAFastStepWhereThereIsRoom) {
  RunCases(kFastPlane, {
                           {"Down", kDown, {0, 0}, Moved(0, 10)},
                           {"Down onto the bound", kDown, {0, 40}, Moved(0, 50)},
                           {"Down with 9 of room steps one", kDown, {0, 41}, Moved(0, 42)},
                           {"Down at the bound", kDown, {0, 50}, kSwallowed},
                           {"Up onto the bound", kUp, {0, 10}, Moved(0, 0)},
                           {"Up with 9 of room steps one", kUp, {0, 9}, Moved(0, 8)},
                           {"Up at the bound", kUp, {0, 0}, kSwallowed},
                           {"Left onto the bound", kLeft, {10, 7}, Moved(0, 7)},
                           {"Left with 9 of room steps one", kLeft, {9, 7}, Moved(8, 7)},
                           {"Right onto the bound", kRight, {40, 7}, Moved(50, 7)},
                           {"Right with 5 of room steps one", kRight, {45, 7}, Moved(46, 7)},
                           {"Home onto the lower bounds", kHome, {10, 10}, Moved(0, 0)},
                           {"Home with 9 rows of room steps one", kHome, {10, 9}, Moved(9, 8)},
                           {"PgUp", kPgUp, {40, 10}, Moved(50, 0)},
                           {"End", kEnd, {10, 40}, Moved(0, 50)},
                           {"PgDn onto the upper bounds", kPgDn, {40, 40}, Moved(50, 50)},
                           {"PgDn with 9 rows of room steps one", kPgDn, {40, 41}, Moved(41, 42)},
                           {"PgDn without room on x", kPgDn, {50, 0}, kSwallowed},
                           {"\"8\" moves ten as always", Ch('8'), {0, 15}, Moved(0, 5)},
                           {"\"8\" has no single step", Ch('8'), {0, 9}, kSwallowed},
                       });
}

// The same plane with 100 ms of silence before each key: arrows and diagonals step by one even
// where ten would fit, and the digits keep their ten. Here RunCases also proves that a returned
// key clears a count that was above 0.
TEST_F(SelectKeyTest, AKeyPressedAfterAPauseStepsOne) {
  RunCases(kFastPlane,
           {
               {"Down", kDown, {0, 0}, Moved(0, 1)},
               {"Up", kUp, {0, 10}, Moved(0, 9)},
               {"Right", kRight, {0, 0}, Moved(1, 0)},
               {"Home", kHome, {10, 10}, Moved(9, 9)},
               {"PgDn", kPgDn, {40, 40}, Moved(41, 41)},
               {"\"2\" still moves ten", Ch('2'), {0, 0}, Moved(0, 10)},
               {"\"3\" still moves ten", Ch('3'), {0, 0}, Moved(10, 10)},
           },
           100ms);
}

// The idle count alone does not make a step fast. The keys are typed ahead and have room for ten,
// yet each moves by one because the mode is off.
TEST_F(SelectKeyTest, WithFastMovesOffATypedAheadKeyStepsOne) {
  RunCases(Config{.maxX = 50, .maxY = 50, .diagonal = true},
           {
               {"Down", kDown, {0, 0}, Moved(0, 1)},
               {"Home", kHome, {10, 10}, Moved(9, 9)},
           });
}

// Each read starts where the last one ended. The first Down follows a pause and gives 1. The next
// two are already queued, and the count was reset by the move before, so they give 11 and 21. The
// second pause raises the count again, so the last gives 22.
TEST_F(SelectKeyTest, KeyRepeatIsFastUntilThePollsFindTheBufferEmpty) {
  Configure(kFastPlane);
  Keys().Idle(100ms);
  Keys().Press(kDown);  // pressed while the driver waits
  Keys().Press(kDown);  // queued while the caller redrew
  Keys().Press(kDown);
  Keys().Idle(100ms);
  Keys().Press(kDown);
  EXPECT_EQ(Read({0, 0}), Moved(0, 1));
  EXPECT_EQ(Read({0, 1}), Moved(0, 11));
  EXPECT_EQ(Read({0, 11}), Moved(0, 21));
  EXPECT_EQ(Read({0, 21}), Moved(0, 22));
}

// The idle count is only visible through the next arrow. A letter after a pause keeps the count
// above 0, so a Down typed right behind it still steps by one; Enter, Ins and "0" reset it, so the
// same Down goes ten.
TEST_F(SelectKeyTest, ALetterLeavesIdleCountAsItWas) {
  const struct {
    std::string name;
    KeyText key;
    std::int16_t code;
    std::int16_t downStep;  // of an arrow typed ahead right after
  } cases[] = {
      {"lower-case letter", Ch('m'), 'M', 1},       {"upper-case letter", Ch('Q'), 'Q', 1},
      {"Enter resets the count", kEnter, 1, 10},    {"Ins resets the count", kIns, 10, 10},
      {"\"0\" resets the count", Ch('0'), 100, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Configure(kFastPlane);
    Keys().Idle(100ms);
    Keys().Press(c.key);
    Keys().Press(kDown);
    ASSERT_EQ(Read({0, 0}), Code({0, 0}, c.code));
    // Confirms the cause of the single step: the count from the pause is still standing after the
    // letter was returned.
    if (c.downStep == 1) {
      EXPECT_GT(State().IdleCount, 0);
    }
    EXPECT_EQ(Read({0, 0}), Moved(0, c.downStep));
  }
}

// All three keys fall into one read. After a pause the count survives "5" and F1, so Down steps by
// one; typed ahead it stays at 0 through them, so Down goes ten.
TEST_F(SelectKeyTest, ASwallowedKeyLeavesIdleCountAsItWas) {
  const struct {
    std::string name;
    std::chrono::milliseconds pause;
    std::int16_t downStep;
  } cases[] = {{"after a pause", 100ms, 1}, {"typed ahead", 0ms, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Configure(kFastPlane);
    Keys().Idle(c.pause);
    Keys().Press(Ch('5'));
    Keys().Press(Ext(scan::kF1));
    Keys().Press(kDown);
    EXPECT_EQ(Read({0, 0}), Moved(0, c.downStep));
  }
}

TEST_F(SelectKeyTest, DiagonalMoves) {
  // bounds away from zero, so a move that ignores a bound shows
  const Config fast{.minX = 5, .minY = -20, .maxX = 60, .maxY = 40, .diagonal = true, .fast = true};
  // The diagonal digits are stricter than the fast diagonal keys. From (15, -10), exactly ten from
  // both lower bounds, Home lands on (5, -20) but "7" is swallowed; "7" needs eleven on both axes,
  // as from (16, -9) to (6, -19). With diagonal moves on, End without room is swallowed and does
  // not stand in for Enter.
  RunCases(fast,
           {
               {"Home as a fast step from (MinX + 10, MinY + 10)", kHome, {15, -10}, Moved(5, -20)},
               {"\"7\" from (MinX + 10, MinY + 10)", Ch('7'), {15, -10}, kSwallowed},
               {"\"7\" with 11 of room", Ch('7'), {16, -9}, Moved(6, -19)},
               {"\"7\" with 11 of room on x only", Ch('7'), {16, -10}, kSwallowed},
               {"\"9\" with 11 of room", Ch('9'), {49, -9}, Moved(59, -19)},
               {"\"9\" from MaxX - 10", Ch('9'), {50, -9}, kSwallowed},
               {"\"1\" with 11 of room", Ch('1'), {16, 29}, Moved(6, 39)},
               {"\"1\" from MaxY - 10", Ch('1'), {16, 30}, kSwallowed},
               {"\"3\" with 11 of room", Ch('3'), {49, 29}, Moved(59, 39)},
               {"\"3\" from MaxY - 10", Ch('3'), {49, 30}, kSwallowed},
               {"PgUp as a fast step onto the bounds", kPgUp, {50, -10}, Moved(60, -20)},
               {"End as a fast step onto the bounds", kEnd, {15, 30}, Moved(5, 40)},
               {"PgDn as a fast step onto the bounds", kPgDn, {50, 30}, Moved(60, 40)},
               {"End without room is no Enter", kEnd, {5, 40}, kSwallowed},
               {"Home at MinX", kHome, {5, 0}, kSwallowed},
               {"PgUp at MinY", kPgUp, {20, -20}, kSwallowed},
               {"PgDn at MaxX", kPgDn, {60, 0}, kSwallowed},
               {"Enter", kEnter, {20, 0}, Code({20, 0}, 1)},
               {"Esc", kEsc, {20, 0}, Code({20, 0}, -1)},
               {"Ins", kIns, {20, 0}, Code({20, 0}, 10)},
               {"\"8\"", Ch('8'), {20, 0}, Moved(20, -10)},
           });
  // Same bounds with only the fast mode off, so any difference comes from that mode: Home from
  // (15, -10) now gives (14, -11).
  Config single = fast;
  single.fast = false;
  RunCases(single, {
                       {"Home onto the lower bounds", kHome, {6, -19}, Moved(5, -20)},
                       {"Home with room for ten", kHome, {15, -10}, Moved(14, -11)},
                       {"PgUp onto the bounds", kPgUp, {59, -19}, Moved(60, -20)},
                       {"End onto the bounds", kEnd, {6, 39}, Moved(5, 40)},
                       {"PgDn onto the upper bounds", kPgDn, {59, 39}, Moved(60, 40)},
                       {"PgDn at MaxY", kPgDn, {20, 40}, kSwallowed},
                   });
}

// Builds two cases per letter, both expecting the upper-case code: "m" and "M" each give 77. The
// start row 3 must come back unchanged.
TEST_F(SelectKeyTest, LettersOfEitherCaseGiveTheUpperCaseCode) {
  std::vector<Case> cases;
  for (char c = 'A'; c <= 'Z'; ++c) {
    const char lower = static_cast<char>(c - 'A' + 'a');
    cases.push_back({std::string(1, c), Ch(c), {0, 3}, Code({0, 3}, c)});
    cases.push_back({std::string(1, lower), Ch(lower), {0, 3}, Code({0, 3}, c)});
  }
  RunCases(kBrowser, cases);
}

TEST_F(SelectKeyTest, AnEmptyListRefusesEveryVerticalMove) {
  const std::vector<Case> cases = {
      {"Up", kUp, {0, 0}, kSwallowed},
      {"Down", kDown, {0, 0}, kSwallowed},
      {"\"8\"", Ch('8'), {0, 0}, kSwallowed},
      {"\"2\"", Ch('2'), {0, 0}, kSwallowed},
      {"Enter", kEnter, {0, 0}, Code({0, 0}, 1)},
      {"Esc", kEsc, {0, 0}, Code({0, 0}, -1)},
      {"Home", kHome, {0, 0}, Code({0, 0}, 7)},
      {"PgUp", kPgUp, {0, 0}, Code({0, 0}, 9)},
      {"End", kEnd, {0, 0}, Code({0, 0}, 1)},
      {"PgDn", kPgDn, {0, 0}, Code({0, 0}, 3)},
      {"Ins", kIns, {0, 0}, Code({0, 0}, 10)},
      {"Del", kDel, {0, 0}, Code({0, 0}, 11)},
      {"\"0\"", Ch('0'), {0, 0}, Code({0, 0}, 100)},
      {"\".\"", Ch('.'), {0, 0}, Code({0, 0}, 110)},
      {"\"k\"", Ch('k'), {0, 0}, Code({0, 0}, 'K')},
  };
  // A list without entries has its last row at -1, below its first row 0. Both vertical directions
  // are refused from row 0: Up because 0 is already the lower bound, Down because 0 is past the
  // upper one. Keys that only report still work, so the caller can leave.
  const Config empty{.maxY = -1};
  RunCases(empty, cases);
  // The same table must hold with fast moves on, where an arrow tries ten first and then one;
  // neither may fit.
  Config fast = empty;
  fast.fast = true;
  RunCases(fast, cases);
}

// The count goes up once per empty poll and not with time, so a single silence of 1000 ms adds 1.
TEST_F(SelectKeyTest, IdleCountCountsEmptyPollsAndStopsAt32000) {
  Configure(kBrowser);
  Keys().Idle(1000ms);  // one poll finds no key and waits for it, however long that takes
  Keys().Type("x");
  ASSERT_EQ(Read({}), Code({}, 'X'));
  EXPECT_EQ(State().IdleCount, 1);

  // more empty polls than the limit, and than the 16-bit range holds (the letter before kept
  // the count)
  for (int i = 0; i < 32770; ++i) Keys().Idle(1ms);
  // The letter ends the read without clearing the count, so the limit can be seen in the state
  // afterwards.
  Keys().Type("y");
  ASSERT_EQ(Read({}), Code({}, 'Y'));
  EXPECT_EQ(State().IdleCount, 32000);

  // A further empty poll at the limit must do no harm, and the move after it clears the count from
  // 32000 to 0 in one go.
  Keys().Idle(1000ms);
  Keys().Press(kDown);
  ASSERT_EQ(Read({0, 0}), Moved(0, 1));
  EXPECT_EQ(State().IdleCount, 0);
}

// Sums with a bound or a position can leave 16 bits here, so these cases fail if the driver
// compares wrapped values.
TEST_F(SelectKeyTest, BoundsAtTheEndsOfThe16BitRange) {
  const Config whole{.minX = kMin16,
                     .minY = kMin16,
                     .maxX = kMax16,
                     .maxY = kMax16,
                     .diagonal = true,
                     .fast = true};
  // Down from 32766 would reach 32776 with a fast step, which does not fit, so it gives 32767. The
  // digit "2" lands on 32767 from 32757 and is swallowed one row further on.
  RunCases(whole,
           {
               {"\"2\" onto the top of the range", Ch('2'), {0, kMax16 - 10}, Moved(0, kMax16)},
               {"\"2\" with 9 of room", Ch('2'), {0, kMax16 - 9}, kSwallowed},
               {"\"8\" onto the bottom of the range", Ch('8'), {0, kMin16 + 10}, Moved(0, kMin16)},
               {"\"8\" with 9 of room", Ch('8'), {0, kMin16 + 9}, kSwallowed},
               {"Down at the top of the range", kDown, {0, kMax16}, kSwallowed},
               {"Down fast with 1 of room", kDown, {0, kMax16 - 1}, Moved(0, kMax16)},
               {"Up at the bottom of the range", kUp, {0, kMin16}, kSwallowed},
               {"Right at the top of the range", kRight, {kMax16, 0}, kSwallowed},
               {"PgDn fast onto the top corner",
                kPgDn,
                {kMax16 - 10, kMax16 - 10},
                Moved(kMax16, kMax16)},
               {"Home fast onto the bottom corner",
                kHome,
                {kMin16 + 10, kMin16 + 10},
                Moved(kMin16, kMin16)},
               {"\"3\" with 11 of room",
                Ch('3'),
                {kMax16 - 11, kMax16 - 11},
                Moved(kMax16 - 1, kMax16 - 1)},
               {"\"3\" with 10 of room", Ch('3'), {kMax16 - 10, kMax16 - 10}, kSwallowed},
               {"\"7\" with 11 of room",
                Ch('7'),
                {kMin16 + 11, kMin16 + 11},
                Moved(kMin16 + 1, kMin16 + 1)},
           });
  // lower bounds within 10 of the top: MinY + 10 is past the 16-bit range, so nothing has room
  // for ten downwards; a 16-bit sum would wrap and let "8" jump below MinY
  const Config highMins{.minX = kMax16 - 7,
                        .minY = kMax16 - 7,
                        .maxX = kMax16,
                        .maxY = kMax16,
                        .diagonal = true,
                        .fast = true};
  // MinY is 32760, so ten up would need a start of at least 32770. From 32767 the digits are
  // therefore swallowed, while Up and Home fall back to one and give 32766.
  RunCases(highMins,
           {
               {"\"8\"", Ch('8'), {kMax16, kMax16}, kSwallowed},
               {"\"4\"", Ch('4'), {kMax16, kMax16}, kSwallowed},
               {"\"7\"", Ch('7'), {kMax16, kMax16}, kSwallowed},
               {"Up falls back to one", kUp, {kMax16, kMax16}, Moved(kMax16, kMax16 - 1)},
               {"Home falls back to one", kHome, {kMax16, kMax16}, Moved(kMax16 - 1, kMax16 - 1)},
               {"Up at MinY", kUp, {kMax16, kMax16 - 7}, kSwallowed},
           });
  // upper bounds within 10 of the bottom: MaxY - 10 is below the range
  const Config lowMaxes{.minX = kMin16,
                        .minY = kMin16,
                        .maxX = kMin16 + 3,
                        .maxY = kMin16 + 3,
                        .diagonal = true,
                        .fast = true};
  // The mirror case: MaxY is -32765, and MaxY - 10 is -32775, which would wrap to 32761 in 16 bits
  // and let "2" jump past MaxY. Down from -32768 falls back to one and gives -32767.
  RunCases(lowMaxes,
           {
               {"\"2\"", Ch('2'), {kMin16, kMin16}, kSwallowed},
               {"\"6\"", Ch('6'), {kMin16, kMin16}, kSwallowed},
               {"\"3\"", Ch('3'), {kMin16, kMin16}, kSwallowed},
               {"Down falls back to one", kDown, {kMin16, kMin16}, Moved(kMin16, kMin16 + 1)},
               {"PgDn falls back to one", kPgDn, {kMin16, kMin16}, Moved(kMin16 + 1, kMin16 + 1)},
               {"Down at MaxY", kDown, {kMin16, kMin16 + 3}, kSwallowed},
           });
}

}  // namespace
}  // namespace gazette::cursor
