// Checked look-ups of the chosen entries in the index and the menu tables.
#include "browser/choice.h"

#include "browser/state.h"

namespace gazette::browser {

const std::string& NoEntry() {
  static const std::string empty;
  return empty;
}

const std::string& ChosenCountryName() {
  const BrowserState& gz = Gz();
  return EntryOf(gz.Index.CountryName, gz.Index.CountryLast, gz.CountryChoice);
}

std::int32_t ChosenCountryOffset() {
  const BrowserState& gz = Gz();
  const auto& offsets = gz.Index.CountryOffset;
  const int i = gz.CountryChoice;
  if (i < 0 || i > gz.Index.CountryLast || static_cast<std::size_t>(i) >= offsets.size()) return 0;
  return offsets[static_cast<std::size_t>(i)];
}

const std::string& ChosenTopic() {
  const BrowserState& gz = Gz();
  return EntryOf(gz.Topics.TopicName, gz.Topics.TopicLast, gz.TopicChoice);
}

const std::string& ChosenSubHead() {
  const BrowserState& gz = Gz();
  return EntryOf(gz.SubHeads.SubHeadName, gz.SubHeads.SubHeadLast, gz.SubHeadChoice);
}

}  // namespace gazette::browser
