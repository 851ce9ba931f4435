// Checked look-ups of the chosen entries in the index and the menu tables.
#include "browser/choice.h"

namespace gazette::browser {

// Turns the choice numbers in the browser state into names and a record position; the names come
// back as references, so the empty text for a bad choice is a static that outlives the call.
const std::string& NoEntry() {
  static const std::string empty;
  return empty;
}

const std::string& ChosenCountryName(const BrowserState& state) {
  return EntryOf(state.Data.Index().CountryName, state.Data.Index().CountryLast,
                 state.CountryChoice);
}

std::int32_t ChosenCountryOffset(const BrowserState& state) {
  const auto& offsets = state.Data.Index().CountryOffset;
  const int i = state.CountryChoice;
  // With an empty index CountryLast is -1, so even choice 0 stops here.
  if (i < 0 || i > state.Data.Index().CountryLast || static_cast<std::size_t>(i) >= offsets.size())
    return 0;
  // The sign stays on: SelectDataDisk picks the data file by it before taking the absolute value.
  return offsets[static_cast<std::size_t>(i)];
}

const std::string& ChosenTopic(const BrowserState& state) {
  return EntryOf(state.Topics.TopicName, state.Topics.TopicLast, state.TopicChoice);
}

const std::string& ChosenSubHead(const BrowserState& state) {
  return EntryOf(state.SubHeads.SubHeadName, state.SubHeads.SubHeadLast, state.SubHeadChoice);
}

}  // namespace gazette::browser
