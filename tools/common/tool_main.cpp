// Running a tool's work with the program's end caught.
#include "tools/common/tool_main.h"

#include <cstdio>
#include <exception>

#include "platform/program_exit.h"

namespace gazette::tools {
namespace {

// The file services end the program on a read error; here that must unwind, so that what a tool
// has half written (the importer's temporary files) is removed. The message is already on
// standard error.
struct ServicesEnded {};

}  // namespace

int RunTool(const char* name, const std::function<int()>& body, int failureStatus) {
  platform::SetExitHandler([](int) { throw ServicesEnded{}; });
  try {
    return body();
  } catch (const ServicesEnded&) {
    return failureStatus;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", name, error.what());
    return failureStatus;
  }
}

}  // namespace gazette::tools
