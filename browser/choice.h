// What the menus and the page read of the user's choices: the chosen country's name and record
// position, the chosen topic and the chosen sub-heading, each looked up with its index checked.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "browser/state.h"

namespace gazette::browser {

// Entry i of a table whose used entries end at `last`; an empty text for any other index, so that
// no look-up can leave the table.
const std::string& NoEntry();
template <std::size_t N>
const std::string& EntryOf(const std::array<std::string, N>& table, int last, int i) {
  if (i < 0 || i > last || static_cast<std::size_t>(i) >= N) return NoEntry();
  return table[static_cast<std::size_t>(i)];
}

// Entry CountryChoice of the index; an empty name and position 0 when the index has no such entry.
const std::string& ChosenCountryName(const BrowserState& state);
std::int32_t ChosenCountryOffset(const BrowserState& state);
// Entry TopicChoice of the topic table, entry SubHeadChoice of the sub-heading table; empty when
// the choice lies outside the table's used entries.
const std::string& ChosenTopic(const BrowserState& state);
const std::string& ChosenSubHead(const BrowserState& state);

}  // namespace gazette::browser
