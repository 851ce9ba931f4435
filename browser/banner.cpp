// The banner's wording and art, and the interleaved, reversed form in which the table keeps it.
#include "browser/banner.h"

#include <string_view>

namespace gazette::browser {
namespace {

// The banner as it reads, before it is folded into the table. '#' stands for a full block and
// '~' for a double line; every row is centred in the 76 columns the title window offers.
constexpr std::string_view kPlainRows[kBannerRows] = {
    "",
    "",
    " ######   #####  ####### ####### ######## ######## #######",
    "##       ##   ##     ##  ##         ##       ##    ##     ",
    "##   ### #######   ##    #####      ##       ##    #####  ",
    "##    ## ##   ##  ##     ##         ##       ##    ##     ",
    " ######  ##   ## ####### #######    ##       ##    #######",
    "",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "",
    "the countries of the world, at your fingertips",
    "",
    "geography  -  people  -  government  -  economy  -  more",
    "",
    "",
    // the key help's rows are one width, so that each centred on its own they keep one set of
    // columns
    "Up, Down   move through a list        Enter   open     ",
    "A to Z     jump to a letter           Esc     go back  ",
    "8, 2       move ten rows at a time    End     open     ",
    "",
    "",
    "gazette  -  a reference browser for the terminal",
    "",
    "",
};

constexpr std::size_t kWidth = 4 * kBannerMaxLength;

char Glyph(char c) {
  switch (c) {
    case '#': return static_cast<char>(219);
    case '~': return static_cast<char>(205);
    default: return c;
  }
}

// Centres the row, pads it to a multiple of four and folds it: position c (L down to 1) of the
// shown text holds string 1's, 2's, 3's and 4's c-th characters.
BannerRow Fold(std::string_view plain) {
  BannerRow row;
  if (plain.empty()) return row;
  std::string text(plain.size() > kWidth ? kWidth : plain.size(), ' ');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = Glyph(plain[i]);
  const std::size_t length = (text.size() + (kWidth - text.size()) / 2 + 3) / 4;
  std::string shown((kWidth - text.size()) / 2, ' ');
  shown += text;
  shown.resize(4 * length, ' ');
  for (auto& s : row) s.assign(length, ' ');
  for (std::size_t c = length; c >= 1; --c) {
    const std::size_t at = 4 * (length - c);
    for (std::size_t k = 0; k < 4; ++k) row[k][c - 1] = shown[at + k];
  }
  return row;
}

std::array<BannerRow, kBannerRows> MakeTable() {
  std::array<BannerRow, kBannerRows> table;
  for (int r = 0; r < kBannerRows; ++r) table[static_cast<std::size_t>(r)] = Fold(kPlainRows[r]);
  return table;
}

}  // namespace

const std::array<BannerRow, kBannerRows>& BannerTable() {
  static const std::array<BannerRow, kBannerRows> table = MakeTable();
  return table;
}

std::string BannerRowText(const BannerRow& row) {
  std::string text;
  for (std::size_t c = row[0].size(); c >= 1; --c) {
    for (const std::string& s : row) {
      if (c <= s.size()) text += s[c - 1];
    }
  }
  return text;
}

}  // namespace gazette::browser
