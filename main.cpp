// gazette: wires the terminal to the browser and runs it.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>

#include "browser/gazette.h"
#include "datafile/edition_shelf.h"
#include "datafile/format.h"
#include "platform/backend.h"
#include "platform/command_line.h"
#include "platform/terminal_backend.h"

int main(int argc, char** argv) {
  using namespace gazette;
  const platform::CommandLine line = platform::ReadCommandLine(
      argc, argv,
      {.program = "gazette",
       .synopsis = "[FOLDER]",
       .help = "  browses the database (world92.ndx, worlda-k.txt, worldl-z.txt) in FOLDER,\n"
               "  or in the current folder; Esc in the country list ends it (man gazette)\n",
       .maxOperands = 1});
  if (line.exitStatus) return *line.exitStatus;
  // the same as starting in the folder: the files are looked up there
  if (!line.operands.empty() && chdir(line.operands[0].c_str()) != 0) {
    std::fprintf(stderr, "gazette: %s: %s\n", line.operands[0].c_str(),
                 errno == ENOTDIR ? "not a folder" : std::strerror(errno));
    return 2;
  }
  // Without a folder the browser makes missing files where it starts, as it always has; a folder
  // named on purpose that holds no index is a mistyped path, and nothing is made there. A shelf
  // of editions opens at its newest, with the others beside it.
  struct stat index {};
  const auto hasIndex = [&] {
    return stat(format::kIndexFileName, &index) == 0 && S_ISREG(index.st_mode);
  };
  if (!line.operands.empty() && !hasIndex()) {
    const auto editions = datafile::EditionsOnShelf(".");
    if (!editions.empty() && chdir(editions.back().folder.c_str()) != 0) {
      std::fprintf(stderr, "gazette: %s: %s\n", editions.back().folder.c_str(),
                   std::strerror(errno));
      return 2;
    }
  }
  if (!line.operands.empty() && !hasIndex()) {
    std::fprintf(stderr, "gazette: %s holds no database (%s)\n", line.operands[0].c_str(),
                 format::kIndexFileName);
    return 1;
  }
  std::setlocale(LC_ALL, "");
  std::string error;
  auto terminal = platform::TerminalBackend::Open(error);
  if (!terminal) {
    std::fprintf(stderr, "gazette: %s\n", error.c_str());
    return 2;
  }
  platform::UseBackend(terminal.get());
  browser::BrowserState state;  // the run's, handed to every level; the run ends the process
  browser::RunGazette(state);
}
