// The install as a user makes it: `cmake --install` of this build tree into a fresh prefix puts
// the programs in bin/ and their manual pages in share/man/man1/, and the installed browser runs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/test_folder.h"
#include "tests/support/pty_session.h"

namespace gazette::e2e {
namespace {

using namespace std::chrono_literals;

// Runs a program with its output (both streams) into `output`; the exit status, or -1.
int RunProgram(const std::vector<std::string>& args, std::string& output) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    output.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipeFds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool IsFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

class Install : public testing::Test {
 protected:
  void SetUp() override {
    std::string output;
    ASSERT_EQ(
        RunProgram({GAZETTE_CMAKE, "--install", GAZETTE_BINARY_DIR, "--prefix", prefix_.Dir()},
                   output),
        0)
        << output;
  }

  std::string Installed(const std::string& path) const { return prefix_.Dir() + "/" + path; }

  TestFolder prefix_;
};

TEST_F(Install, PutsTheProgramsInBinAndTheirPagesInManOne) {
  const std::string bin = GAZETTE_INSTALL_BINDIR;
  const std::string man1 = std::string(GAZETTE_INSTALL_MANDIR) + "/man1";
  std::istringstream built(GAZETTE_PROGRAMS);
  for (std::string program; built >> program;) {
    SCOPED_TRACE(program);
    EXPECT_TRUE(IsExecutableFile(Installed(bin + "/" + program)));
  }
  for (const char* page : {"gazette", "gazette-import", "gazette-index", "gazette-check",
                           "gazette-print", "gazette-shelf"}) {
    SCOPED_TRACE(page);
    EXPECT_TRUE(IsFile(Installed(man1 + "/" + page + ".1")));
  }
}

// `man` finds each page under the prefix, which a page installed outside man1/ would defeat.
// Where man itself is not installed there is nothing to ask.
TEST_F(Install, ManFindsEveryPageUnderThePrefix) {
  const std::string man = "/usr/bin/man";
  if (access(man.c_str(), X_OK) != 0) return;
  const std::string manDir = Installed(GAZETTE_INSTALL_MANDIR);
  for (const char* page : {"gazette", "gazette-import", "gazette-index", "gazette-check",
                           "gazette-print", "gazette-shelf"}) {
    SCOPED_TRACE(page);
    std::string output;
    EXPECT_EQ(RunProgram({man, "-M", manDir, "-w", page}, output), 0) << output;
    EXPECT_EQ(output, manDir + "/man1/" + page + ".1\n");
  }
}

TEST_F(Install, TheInstalledBrowserShowsTheListAndEndsOnEsc) {
  TestFolder data;
  data.WriteDatabase({SimpleCountry("Atlantis"), SimpleCountry("Lemuria")});
  PtySession s({.term = "xterm-256color",
                .size = {80, 25},
                .dir = data.Dir(),
                .name = "installed browser",
                .program = Installed(std::string(GAZETTE_INSTALL_BINDIR) + "/gazette")});
  ASSERT_TRUE(s.Started()) << s.LaunchError();
  ASSERT_TRUE(s.WaitForText({.row = 1, .col = 6}, "[World Countries]", 15s)) << s.Dump();
  s.Press(VTERM_KEY_ESCAPE);
  EXPECT_EQ(s.WaitForExit(5s), 0) << s.Dump();
}

}  // namespace
}  // namespace gazette::e2e
