// The one instance of the browser's state.
#include "browser/state.h"

namespace gazette::browser {
namespace {
BrowserState& Instance() {
  static BrowserState state;
  return state;
}
}  // namespace

BrowserState& TheState() { return Instance(); }
void ResetBrowserState() { Instance() = BrowserState{}; }

}  // namespace gazette::browser
