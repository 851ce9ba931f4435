// The title banner: 23 rows, each held as four strings of one length L (at most 19) whose
// characters the title screen takes from position L down to 1, one from each string in turn.
#pragma once

#include <array>
#include <string>

namespace gazette::browser {

constexpr int kBannerRows = 23;
constexpr int kBannerMaxLength = 19;

using BannerRow = std::array<std::string, 4>;
const std::array<BannerRow, kBannerRows>& BannerTable();

// The text a row shows: for c from L down to 1, the c-th character of strings 1 to 4, skipping a
// string that has no c-th character; L is the length of the first string.
std::string BannerRowText(const BannerRow& row);

}  // namespace gazette::browser
