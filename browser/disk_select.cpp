// The disk prompt and its loop: both data files closed and opened again on every pass, so that
// afterwards both numbers refer to whatever disk is in the drive.
#include "browser/disk_select.h"

#include <string>
#include <string_view>

#include "browser/choice.h"
#include "browser/gazette.h"
#include "browser/saved_screen.h"
#include "browser/start_files.h"
#include "datafile/format.h"
#include "platform/console.h"
#include "platform/files.h"
#include "winkit/makewind.h"

namespace gazette::browser {
namespace {

// A prompt ends only on a file longer than this; start-up already takes one of exactly 10 bytes.
constexpr std::int32_t kReadyLength = 10;

void DrawPrompt(const BrowserState& state, std::string_view message) {
  winkit::DrawWindow({.top = 12,
                      .left = 24,
                      .bottom = 13,
                      .right = 58,
                      .fore = state.ForeColor,
                      .back = state.AccentBack});
  platform::SetCursor(12, 25);
  platform::WriteLine(message);
  platform::SetCursor(13, 30);
  platform::WriteLine("<press a key when ready>");
}

// Waits until the wanted file holds data, asking again after every key that finds it missing.
void PromptForDisk(BrowserState& state, format::Half wanted, std::string_view message) {
  using namespace platform;
  const int wantedFileNo =
      wanted == format::Half::First ? format::kFirstDataFileNo : format::kSecondDataFileNo;
  const SavedScreen saved(state);
  SetColors(state.ForeColor, state.AccentBack);
  while (true) {
    CloseFile(format::kFirstDataFileNo);
    CloseFile(format::kSecondDataFileNo);
    DrawPrompt(state, message);
    PauseForKey(0);
    (void)PollKey();  // take the key that ended the wait
    OpenBinary(format::kFirstDataFileName, format::kFirstDataFileNo);
    OpenBinary(format::kSecondDataFileName, format::kSecondDataFileNo);
    if (FileLength(wantedFileNo) > kReadyLength) break;
  }
  UseReopenedDataFiles(state.Data);
  SetColors(state.ForeColor, state.BackColor);
  // one drive: the disk just inserted is the only one at hand
  state.Disk1Present = wanted == format::Half::First ? -1 : 0;
  state.Disk2Present = wanted == format::Half::Second ? -1 : 0;
}

}  // namespace

std::int32_t SelectDataDisk(BrowserState& state) {
  const std::int32_t position = ChosenCountryOffset(state);
  if (format::HalfOf(position) == format::Half::Second) {
    if (state.Disk2Present == 0)
      PromptForDisk(state, format::Half::Second, "Place DISK #2 in the drive please");
  } else {
    if (state.Disk1Present == 0)
      PromptForDisk(state, format::Half::First, "Place DISK #1 in the drive please");
  }
  return format::RecordPosition(position);
}

}  // namespace gazette::browser
