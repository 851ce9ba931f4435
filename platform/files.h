// The file services: files named by small numbers, read at byte positions, measured and closed.
// Opening a missing name creates it empty. Every failure ends the program with its message,
// the file's name and the place of the call that failed (each service's last argument, which
// callers leave as it is).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fatal.h"

namespace gazette::platform {

constexpr int kMaxFileNo = 15;

// Opens `name` (in the current folder) for reading as `fileNo`; a missing file is created empty.
// A symbolic link is opened only when its target exists: a dangling one is "Path/File access
// error", and nothing is created where it points.
void OpenBinary(std::string_view name, int fileNo,
                SourceLocation where = SourceLocation::current());
// Reads as many bytes as `var` holds at the current position; a short read fills the rest with
// zero bytes and sets the end flag. The 32-bit form reads 4 bytes, least significant first.
void ReadNext(int fileNo, std::string& var, SourceLocation where = SourceLocation::current());
void ReadNext(int fileNo, std::int32_t& var, SourceLocation where = SourceLocation::current());
// The same from the 1-based byte `position`; below 1 is "Bad record number". Several threads
// may read at positions at once, from files opened before they start.
void ReadAt(int fileNo, std::int32_t position, std::string& var,
            SourceLocation where = SourceLocation::current());
// Length in bytes; the position stays.
std::int32_t FileLength(int fileNo, SourceLocation where = SourceLocation::current());
// True only when the last read on that file came up short.
bool AtEnd(int fileNo, SourceLocation where = SourceLocation::current());
// Closing a number that is not open is ignored.
void CloseFile(int fileNo);
void CloseAll();

// The descriptor behind an open number, for an object that reads the file itself (the
// database of the browser's start-up); -1 when the number is not open.
int DescriptorOf(int fileNo);

// One positioned read of `size` bytes at 0-based `offset` of `fd`, the rest after the file's end
// filled with zero bytes, and counted with ReadAtCount: the bytes read before the end, or -1
// with the errno in `error`.
std::int64_t ReadDescriptor(int fd, std::int64_t offset, char* data, std::size_t size, int& error);

// Counts the reads asked of the file services (ReadAt, ReadNext and ReadDescriptor alike), so that
// the cost of a scan or of the index load can be measured.
std::uint64_t ReadAtCount();

// The file services' words for an errno value ("Permission denied", "Disk not ready", ...).
std::string_view FileErrorText(int errnoValue);

}  // namespace gazette::platform
