// What the menus and the page read of the user's choices: the chosen country's name and record
// position, the chosen topic and the chosen sub-heading, each looked up with its index checked.
#pragma once

#include <cstdint>
#include <string>

namespace gazette::browser {

// Entry CountryChoice of the index; an empty name and position 0 when the index has no such entry.
const std::string& ChosenCountryName();
std::int32_t ChosenCountryOffset();
// Entry TopicChoice of the topic table, entry SubHeadChoice of the sub-heading table; empty when
// the choice lies outside the table's used entries.
const std::string& ChosenTopic();
const std::string& ChosenSubHead();

}  // namespace gazette::browser
