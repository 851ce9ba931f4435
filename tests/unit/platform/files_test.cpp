// The file services: missing files created empty, reads padded with zero bytes and the end flag,
// and every misuse ending the program with its message.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/test_support.h"

namespace gazette::platform {
namespace {

using testing_support::CatchProgramEnd;
using testing_support::ProgramEnded;
using testing_support::TempDir;

TEST(Files, AMissingFileIsCreatedEmptyAndReadsAsZeroBytes) {
  TempDir dir;
  OpenBinary("worldl-z.txt", 3);
  EXPECT_TRUE(dir.Exists("worldl-z.txt"));
  EXPECT_EQ(FileLength(3), 0);
  EXPECT_FALSE(AtEnd(3));  // never read yet, even though empty
  std::string one(1, 'x');
  ReadNext(3, one);
  EXPECT_EQ(one, std::string(1, '\0'));
  EXPECT_TRUE(AtEnd(3));
  CloseFile(3);
  CloseFile(3);  // not open any more: ignored
}

// A link under a data file's name is followed only to a file that exists; creating the missing
// file must not create the link's target, wherever it points.
TEST(Files, ALinkIsOpenedOnlyWhenItsTargetExists) {
  TempDir dir;
  CatchProgramEnd catcher;
  std::filesystem::create_directory("elsewhere");
  std::filesystem::create_symlink("elsewhere/made.txt", "worlda-k.txt");
  EXPECT_THROW(OpenBinary("worlda-k.txt", 1), ProgramEnded);
  EXPECT_FALSE(dir.Exists("elsewhere/made.txt"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "worlda-k.txt"));

  dir.Write("elsewhere/made.txt", "data behind a link");
  OpenBinary("worlda-k.txt", 1);
  EXPECT_EQ(FileLength(1), 18);
}

TEST(Files, ReadsAdvanceAndAShortReadFillsWithZeros) {
  TempDir dir;
  dir.Write("data", std::string("\x2c\x01\x00\x00\xd4\xfe\xff\xff"
                                "abc",
                                11));
  OpenBinary("data", 2);
  std::int32_t value = 0;
  ReadNext(2, value);
  EXPECT_EQ(value, 300);
  ReadNext(2, value);
  EXPECT_EQ(value, -300);
  EXPECT_FALSE(AtEnd(2));
  std::string five(5, ' ');
  ReadNext(2, five);
  EXPECT_EQ(five, std::string("abc\0\0", 5));
  EXPECT_TRUE(AtEnd(2));
  std::string two(2, ' ');
  ReadAt(2, 10, two);  // 1-based: bytes 10 and 11
  EXPECT_EQ(two, "bc");
  EXPECT_FALSE(AtEnd(2));
  std::string none;
  ReadNext(2, none);  // an empty string reads nothing
  EXPECT_EQ(FileLength(2), 11);
}

// Without a terminal the message goes to standard error, with the file when there is one and
// the place of the call that failed: here, not inside the file services.
TEST(Files, MisuseEndsTheProgramWithItsMessage) {
  TempDir dir;
  CatchProgramEnd catcher;
  const struct {
    const char* what;
    void (*act)();
    const char* message;
  } cases[] = {
      {"reading a number not open",
       [] {
         std::string s(1, ' ');
         ReadNext(4, s);
       },
       "Bad file name or number"},
      {"measuring a number not open", [] { (void)FileLength(5); }, "Bad file name or number"},
      {"opening a number twice",
       [] {
         OpenBinary("a", 1);
         OpenBinary("b", 1);
       },
       "b: File already open"},
      {"a position below 1",
       [] {
         OpenBinary("c", 6);
         std::string s(1, ' ');
         ReadAt(6, 0, s);
       },
       "c: Bad record number"},
      {"a folder under a file's name",
       [] {
         std::filesystem::create_directory("d");
         OpenBinary("d", 7);
       },
       "d: Path/File access error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::internal::CaptureStderr();
    EXPECT_THROW(c.act(), ProgramEnded);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind(std::string("gazette: ") + c.message + " in module GAZETTE at address " +
                             "files_test.cpp:",
                         0),
              0u)
        << said;
    CloseAll();
  }
}

TEST(Files, ErrnoValuesBecomeTheServicesWords) {
  const struct {
    int error;
    std::string_view text;
  } cases[] = {
      {EACCES, "Permission denied"},      {EPERM, "Permission denied"},
      {EROFS, "Permission denied"},       {EIO, "Device I/O error"},
      {EMFILE, "Too many files"},         {ENOSPC, "Too many files"},
      {ENXIO, "Disk not ready"},          {ENOMEDIUM, "Disk not ready"},
      {ENOENT, "Path/File access error"}, {EISDIR, "Path/File access error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(FileErrorText(c.error), c.text);
  }
}

}  // namespace
}  // namespace gazette::platform
