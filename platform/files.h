// The file services: files named by small numbers, read at byte positions, measured and closed.
// Opening a missing name creates it empty. Every failure ends the program with its message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gazette::platform {

constexpr int kMaxFileNo = 15;

// Opens `name` (in the current folder) for reading as `fileNo`; a missing file is created empty.
// A symbolic link is opened only when its target exists: a dangling one is "Path/File access
// error", and nothing is created where it points.
void OpenBinary(std::string_view name, int fileNo);
// Reads as many bytes as `var` holds at the current position; a short read fills the rest with
// zero bytes and sets the end flag. The 32-bit form reads 4 bytes, least significant first.
void ReadNext(int fileNo, std::string& var);
void ReadNext(int fileNo, std::int32_t& var);
// The same from the 1-based byte `position`; below 1 is "Bad record number".
void ReadAt(int fileNo, std::int32_t position, std::string& var);
// Length in bytes; the position stays.
std::int32_t FileLength(int fileNo);
// True only when the last read on that file came up short.
bool AtEnd(int fileNo);
// Closing a number that is not open is ignored.
void CloseFile(int fileNo);
void CloseAll();

// Counts positioned reads, so that the cost of a scan can be measured.
std::uint64_t ReadAtCount();

// The file services' words for an errno value ("Permission denied", "Disk not ready", ...).
std::string_view FileErrorText(int errnoValue);

}  // namespace gazette::platform
