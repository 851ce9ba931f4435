// The one-line Find: prompt over the country list, in the disk prompt's colours: where a query
// is typed, where a long search says that it is under way, and where the search says that it
// found nothing.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "browser/state.h"

namespace gazette::browser {

// Reads a query: printable characters are typed, Backspace deletes the last, Enter gives the
// text (code page 437), Esc gives nullopt. Leaves the prompt on screen.
std::optional<std::string> AskFindQuery(const BrowserState& state);

// Shows `message` in the prompt's window until a key, which is taken.
void ShowFindMessage(const BrowserState& state, std::string_view message);

// What the prompt does while the search for a query runs: once the search has taken longer
// than a moment, it says so, and that Esc stops it; every few hundredths of a second it answers
// the keys and the signals that came meanwhile, as a wait for a key does.
class SearchWatch {
 public:
  SearchWatch(const BrowserState& state, std::string query)
      : state_(state), query_(std::move(query)) {}
  // Asked by the search now and then: false once Esc was typed.
  bool KeepGoing();

 private:
  using Clock = std::chrono::steady_clock;
  const BrowserState& state_;
  std::string query_;
  Clock::time_point start_ = Clock::now();
  Clock::time_point lastLook_ = start_;
  bool shown_ = false;
};

}  // namespace gazette::browser
