// The programs the benchmarks set beside gazette, on the same pty and the same work: dialog's and
// whiptail's menus of the database's country names, and less on the text of one of its pages.
#pragma once

#include <string>
#include <vector>

#include "tests/support/pty_session.h"

namespace gazette::bench {

using e2e::PtySession;
using std::chrono::milliseconds;

enum class Peer { kDialog, kWhiptail, kLess };
inline constexpr Peer kPeers[] = {Peer::kDialog, Peer::kWhiptail, Peer::kLess};

const char* PeerName(Peer peer);
// The peer's program from PATH; empty when it is not installed.
std::string PeerPath(Peer peer);
// Whether the peer shows a menu (the other shows a text).
bool IsMenu(Peer peer);

// What the peers get to show: the menu's entries, and a file of the page's text.
struct PeerWork {
  std::vector<std::string> names;
  std::string textFile;
  int textLines = 0;
  std::string home;  // an empty folder for HOME: no user's settings, no history written
};

// Writes the text to `folder`/page.txt, and makes the empty home there.
PeerWork MakePeerWork(const std::vector<std::string>& names, const std::vector<std::string>& text,
                      const std::string& folder);

// How to start the peer at `path` on the work: same terminal type and locale as gazette's.
PtySession::Options PeerOptions(Peer peer, const std::string& path, const PeerWork& work);

// Waits until the peer shows its menu or text and has gone quiet; false when it did not.
bool WaitPeerReady(PtySession& pty, Peer peer, const PeerWork& work);

// The key that ends the peer.
void QuitPeer(PtySession& pty, Peer peer);

}  // namespace gazette::bench
