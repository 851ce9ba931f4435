// The restored-terminal checks, against the emulator and the pty's own modes.
#include "tests/e2e/terminal_state.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gazette::e2e {

// Compares the four flag words and then each control character, appending one fragment per
// mismatch. ExpectTerminalRestored checks the text against "", so a failure prints exactly which
// modes changed.
std::string ModesDifference(const termios& now, const termios& initial) {
  std::ostringstream out;
  out << std::hex;
  // With now 0x3 and initial 0xb for c_lflag this appends "c_lflag 0x3 (was 0xb) ".
  auto flags = [&](const char* name, tcflag_t a, tcflag_t b) {
    if (a != b) out << name << " 0x" << a << " (was 0x" << b << ") ";
  };
  flags("c_iflag", now.c_iflag, initial.c_iflag);
  flags("c_oflag", now.c_oflag, initial.c_oflag);
  flags("c_cflag", now.c_cflag, initial.c_cflag);
  flags("c_lflag", now.c_lflag, initial.c_lflag);
  // The base sticks to the stream: left in hex, index 16 would print as 10.
  out << std::dec;
  for (int i = 0; i < NCCS; ++i) {
    if (now.c_cc[i] != initial.c_cc[i]) {
      // cc_t is a character type, so without the casts a value of 3 would go out as a raw control
      // byte.
      out << "c_cc[" << i << "] " << static_cast<int>(now.c_cc[i]) << " (was "
          << static_cast<int>(initial.c_cc[i]) << ") ";
    }
  }
  return out.str();
}

void ExpectTerminalRestored(PtySession& s) {
  const auto modes = s.SlaveModes();
  if (!modes) {
    // Recorded without returning, so the emulator checks below still run.
    ADD_FAILURE() << "the terminal's modes cannot be read\n" << s.Dump();
  } else {
    EXPECT_EQ(ModesDifference(*modes, s.InitialModes()), "") << s.Dump();
  }
  EXPECT_TRUE(s.CursorVisible()) << "cursor left hidden\n" << s.Dump();
  EXPECT_FALSE(s.AltScreen()) << "left on the alternate screen\n" << s.Dump();
  EXPECT_FALSE(s.CursorKeysApplication()) << "cursor keys left in application mode\n" << s.Dump();
  EXPECT_FALSE(s.KeypadApplication()) << "keypad left in application mode\n" << s.Dump();
  // The pen applies to whatever is written next, so leftover attributes would colour the shell's
  // text.
  const CellStyle pen = s.Pen();
  EXPECT_TRUE(!pen.bold && !pen.reverse && !pen.underline && !pen.blink &&
              pen.fg == kDefaultColor && pen.bg == kDefaultColor)
      << "attributes not reset: fg " << pen.fg << " bg " << pen.bg << (pen.bold ? " bold" : "")
      << (pen.reverse ? " reverse" : "") << (pen.underline ? " underline" : "")
      << (pen.blink ? " blink" : "") << "\n"
      << s.Dump();
}

}  // namespace gazette::e2e
