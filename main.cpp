// gazette: wires the terminal to the browser and runs it.
#include <clocale>
#include <cstdio>

#include "browser/gazette.h"
#include "platform/backend.h"
#include "platform/terminal_backend.h"

int main(int argc, char**) {
  using namespace gazette;
  if (argc > 1) {
    std::fputs("usage: gazette (no arguments; run it in the folder that holds the database)\n",
               stderr);
    return 2;
  }
  std::setlocale(LC_ALL, "");
  std::string error;
  auto terminal = platform::TerminalBackend::Open(error);
  if (!terminal) {
    std::fprintf(stderr, "gazette: %s\n", error.c_str());
    return 2;
  }
  platform::UseBackend(terminal.get());
  browser::RunGazette();
}
