// Running a tool's work with the program's end caught, and its output checked to the last byte.
#include "tools/common/tool_main.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "platform/program_exit.h"
#include "tools/common/shown_text.h"

namespace gazette::tools {
namespace {

// The file services end the program on a read error; here that must unwind, so that what a tool
// has half written (the importer's temporary files) is removed. The message is already on
// standard error.
struct ServicesEnded {};

// Standard output flushed and closed; 0, or the errno of the first write that failed (EIO when
// the stream no longer knows it).
int CloseStandardOutput() {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  int error = flushed ? 0 : errno;
  if (error == 0 && std::ferror(stdout) != 0) error = EIO;
  // a standard output closed before the start takes nothing and loses nothing
  if (std::fclose(stdout) != 0 && error == 0 && errno != EBADF) error = errno;
  return error;
}

}  // namespace

int RunTool(const char* name, const std::function<int()>& body, int failureStatus) {
  platform::SetExitHandler([](int) { throw ServicesEnded{}; });
  int status = failureStatus;
  bool reported = false;  // a write to standard output that failed may have stopped the body
  try {
    status = body();
  } catch (const ServicesEnded&) {
    reported = true;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", name, ForTerminal(error.what(), LocaleCharset()).c_str());
    reported = true;
  }
  if (const int error = CloseStandardOutput(); error != 0) {
    if (!reported) std::fprintf(stderr, "%s: standard output: %s\n", name, std::strerror(error));
    return kOutputFailed;
  }
  return status;
}

}  // namespace gazette::tools
