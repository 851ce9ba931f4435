// Starting dialog, whiptail and less on the benchmarks' pty, and knowing when they show their work.
#include "bench/peer_programs.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/utf8.h"

namespace gazette::bench {
namespace {

// The menus' size: as tall as the screen, and about as wide as gazette's list of 24 columns
// with its frame.
constexpr const char* kMenuHeight = "25";
constexpr const char* kMenuWidth = "30";
// dialog cannot lay a menu out under an empty text
constexpr const char* kMenuText = "World Countries";
constexpr milliseconds kQuiet(80);
constexpr milliseconds kLimit(10000);

// Whether `text` shows anywhere on the screen.
bool Shows(const PtySession& pty, const std::string& text) {
  const int width = static_cast<int>(platform::CodePointCount(text));
  const e2e::TermSize size = pty.Size();
  for (int row = 1; row <= size.rows; ++row) {
    for (int col = 1; col + width - 1 <= size.cols; ++col) {
      if (pty.Text({row, col}, width) == text) return true;
    }
  }
  return false;
}

}  // namespace

const char* PeerName(Peer peer) {
  switch (peer) {
    case Peer::kDialog: return "dialog";
    case Peer::kWhiptail: return "whiptail";
    case Peer::kLess: return "less";
  }
  return "";
}

std::string PeerPath(Peer peer) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t from = 0;
  while (from <= folders.size()) {
    const std::size_t colon = std::min(folders.find(':', from), folders.size());
    const std::string candidate = folders.substr(from, colon - from) + "/" + PeerName(peer);
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    from = colon + 1;
  }
  return "";
}

bool IsMenu(Peer peer) { return peer != Peer::kLess; }

PeerWork MakePeerWork(const std::vector<std::string>& names, const std::vector<std::string>& text,
                      const std::string& folder) {
  PeerWork work{.names = names,
                .textFile = folder + "/page.txt",
                .textLines = static_cast<int>(text.size()),
                .home = folder + "/home"};
  std::filesystem::create_directories(work.home);
  std::ofstream out(work.textFile, std::ios::trunc);
  for (const std::string& line : text) out << line << "\n";
  return work;
}

PtySession::Options PeerOptions(Peer peer, const std::string& path, const PeerWork& work) {
  PtySession::Options options{
      .term = "xterm-256color",
      .dir = work.home,
      .locale = "C.UTF-8",
      .program = path,
      .env = {{"HOME", work.home},
              // no settings of the user's: less's options and input filters, dialog's colours
              {"LESS", ""},
              {"LESSOPEN", ""},
              {"LESSCLOSE", ""},
              {"LESSHISTFILE", "-"},
              {"DIALOGRC", "/dev/null"},
              {"NEWT_COLORS", ""}}};
  std::vector<std::string>& argv = options.args;
  switch (peer) {
    case Peer::kDialog:
      argv.insert(argv.end(), {"--no-items", "--menu", kMenuText, kMenuHeight, kMenuWidth, "0"});
      argv.insert(argv.end(), work.names.begin(), work.names.end());
      break;
    case Peer::kWhiptail:
      // whiptail wants the items even when it leaves them out
      argv.insert(argv.end(), {"--noitem", "--menu", kMenuText, kMenuHeight, kMenuWidth, "0"});
      for (const std::string& name : work.names) argv.insert(argv.end(), {name, ""});
      break;
    case Peer::kLess: argv.push_back(work.textFile); break;
  }
  return options;
}

bool WaitPeerReady(PtySession& pty, Peer peer, const PeerWork& work) {
  const std::string first = IsMenu(peer) ? (work.names.empty() ? "" : work.names.front()) : "";
  const bool shown = pty.WaitFor(
      [&] {
        if (IsMenu(peer)) return !first.empty() && Shows(pty, first);
        return pty.Glyph({pty.Size().rows, 1}) != " ";  // the prompt on the last row
      },
      kLimit);
  pty.ReadUntilQuiet(kQuiet, kLimit);
  return shown;
}

void QuitPeer(PtySession& pty, Peer peer) {
  if (peer == Peer::kLess) {
    pty.Type("q");
  } else {
    pty.Press(VTERM_KEY_ESCAPE);
  }
}

}  // namespace gazette::bench
