// Checked look-ups of the chosen entries in the index and the menu tables.
#include "browser/choice.h"

#include "browser/state.h"

namespace gazette::browser {
namespace {

const std::string& NoText() {
  static const std::string empty;
  return empty;
}

// An index is usable when it names a used entry of a table of `size` entries.
bool Usable(std::int16_t index, std::int16_t last, std::size_t size) {
  return index >= 0 && index <= last && static_cast<std::size_t>(index) < size;
}

}  // namespace

const std::string& ChosenCountryName() {
  const BrowserState& gz = Gz();
  const auto& names = gz.Index.CountryName;
  if (!Usable(gz.CountryChoice, gz.Index.CountryLast, names.size())) return NoText();
  return names[static_cast<std::size_t>(gz.CountryChoice)];
}

std::int32_t ChosenCountryOffset() {
  const BrowserState& gz = Gz();
  const auto& offsets = gz.Index.CountryOffset;
  if (!Usable(gz.CountryChoice, gz.Index.CountryLast, offsets.size())) return 0;
  return offsets[static_cast<std::size_t>(gz.CountryChoice)];
}

const std::string& ChosenTopic() {
  const BrowserState& gz = Gz();
  const auto& names = gz.Topics.TopicName;
  if (!Usable(gz.TopicChoice, gz.Topics.TopicLast, names.size())) return NoText();
  return names[static_cast<std::size_t>(gz.TopicChoice)];
}

const std::string& ChosenSubHead() {
  const BrowserState& gz = Gz();
  const auto& names = gz.SubHeads.SubHeadName;
  if (!Usable(gz.SubHeadChoice, gz.SubHeads.SubHeadLast, names.size())) return NoText();
  return names[static_cast<std::size_t>(gz.SubHeadChoice)];
}

}  // namespace gazette::browser
