// The Find: prompt's window, its line of typed text, and its key loop.
#include "browser/find_prompt.h"

#include <cstdint>

#include "browser/row_text.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "winkit/makewind.h"

namespace gazette::browser {
namespace {

// The window's interior: row 12, columns 14 to 66, centred under the disk prompt's place.
constexpr std::int16_t kRow = 12, kLeft = 14, kRight = 66;
constexpr int kWidth = kRight - kLeft + 1;
constexpr std::string_view kLabel = "Find: ";
// What fits after the label, the row's leading space and the mark of the typing place.
constexpr std::size_t kMaxQuery = kWidth - 1 - kLabel.size() - 1;
constexpr std::string_view kSearching = "Searching (Esc stops): ";
// A search that takes longer than this says so; keys and signals are answered this often.
constexpr auto kMoment = std::chrono::milliseconds(250);
constexpr auto kLookEvery = std::chrono::milliseconds(20);

void DrawPromptWindow(const BrowserState& state) {
  winkit::DrawWindow({.top = kRow,
                      .left = kLeft,
                      .bottom = kRow,
                      .right = kRight,
                      .fore = state.ForeColor,
                      .back = state.AccentBack});
}

// The row's text in the prompt colours, over the interior's full width.
void WriteLineOfPrompt(const BrowserState& state, std::string_view text) {
  platform::SetColors(state.ForeColor, state.AccentBack);
  WriteRow(kRow, kLeft, RowText(text, kWidth - 1));
  platform::SetColors(state.ForeColor, state.BackColor);
}

}  // namespace

std::optional<std::string> AskFindQuery(const BrowserState& state) {
  DrawPromptWindow(state);
  std::string query;
  while (true) {
    WriteLineOfPrompt(state, std::string(kLabel) + query + "_");
    const platform::KeyText key = platform::PollKey();
    if (key.size() != 1) continue;  // no key yet, or an extended key: nothing to type
    const char c = key[0];
    if (c == platform::keychar::kEsc) return std::nullopt;
    if (c == platform::keychar::kEnter) return query;
    if (c == platform::keychar::kBackspace) {
      if (!query.empty()) query.pop_back();
    } else if (static_cast<unsigned char>(c) >= ' ' && c != '\x7f' && query.size() < kMaxQuery) {
      query += c;  // a glyph: the keyboard gives code page 437 for what it can
    }
  }
}

void ShowFindMessage(const BrowserState& state, std::string_view message) {
  DrawPromptWindow(state);
  WriteLineOfPrompt(state, message.substr(0, kWidth - 1));
  platform::PauseForKey(0);
  (void)platform::PollKey();  // take the key that ended the wait
}

bool SearchWatch::KeepGoing() {
  const Clock::time_point now = Clock::now();
  if (now - lastLook_ < kLookEvery) return true;
  lastLook_ = now;
  if (!shown_ && now - start_ >= kMoment) {
    shown_ = true;
    WriteLineOfPrompt(state_, std::string(kSearching) + query_);
  }
  return !platform::TakeEscDuringWork();
}

}  // namespace gazette::browser
