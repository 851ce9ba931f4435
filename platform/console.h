// The console, keyboard and timer services: text at a cursor in the current colours, keys read
// without echo, a pause, the clock, and the normal end of the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/fatal.h"

namespace gazette::platform {

// Cursor for later writes; row 1..25, column 1..80, otherwise "Illegal function call" at the
// caller's place.
void SetCursor(std::int16_t row, std::int16_t col,
               SourceLocation where = SourceLocation::current());
// Colours of later writes: attribute = back x 16 + fore.
void SetColors(std::int16_t fore, std::int16_t back);
// Writes bytes at the cursor in the current colours and leaves the cursor behind them. The
// codes 7, 9..13 and 28..31 act on the cursor; every other code is shown as its glyph.
void WriteText(std::string_view text);
// WriteText, then the cursor moves to column 1 of the next row.
void WriteLine(std::string_view text);
// Writes bytes at the cursor like WriteText, but every code, 7, 9..13 and 28..31 included, is
// shown as its glyph: text from a data file goes through here, so that none of its bytes can move
// the cursor out of the window it is drawn in.
void WriteGlyphs(std::string_view text);

// Empty when no key is waiting, else one key taken from the buffer. A poll that finds none queued
// gives the terminal the screen; if no key is waiting there either, the poll is empty and sleeps
// until the next key arrives, keeping it for the next poll: a loop of polls wakes once per key,
// never in between, and still sees each empty poll.
KeyText PollKey();
// Returns after `seconds` seconds (0: no limit) or at the first key pressed after the call began,
// whichever comes first. No key is taken: the next PollKey returns it.
void PauseForKey(std::int16_t seconds);
// Throws away every key typed so far.
void DiscardKeys();
// For long work between two waits (a search): shows the screen, answers what came meanwhile as
// a wait does (SIGINT, SIGTERM and SIGHUP end the program, Ctrl-Z stops it, a new size
// repaints), and queues the keys typed meanwhile. True when one of them is Esc: that key and
// the ones before it are taken, the ones after it stay queued.
bool TakeEscDuringWork();

// Seconds since midnight, in hundredths, advancing with the 18.2 Hz PC timer tick.
float ClockSeconds();
// Shows the screen and waits for the next clock tick without reading the keyboard.
void WaitForClockTick();

// Closes all files, gives the terminal back with the screen left as it is, and ends with status 0.
[[noreturn]] void EndProgram();

// Read back the console's state (the window kit and the tests need it).
CursorState ConsoleCursor();
std::uint8_t ConsoleAttr();
// Pushes the screen to the terminal now.
void PresentScreen();
// Back to a fresh console: cursor 1,1, colours 7 on 0, no queued keys (tests).
void ResetConsole();

}  // namespace gazette::platform
