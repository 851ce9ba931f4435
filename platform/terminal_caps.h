// What the terminal named by TERM can be sent, read once from its terminfo entry: the control
// strings an update is made of, the common parameterised ones worked out ahead for every row,
// column or count of the 80 x 25 screen, and the facts that decide what a string leaves behind
// (background colour erase, the last column's wrap). The only file that reads terminfo.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace gazette::platform {

// Strings for the values 1..count of one parameterised capability, in one block.
class ParamStrings {
 public:
  void Add(std::string_view text) {
    offsets_.push_back(static_cast<std::uint32_t>(text_.size()));
    text_ += text;
  }
  void Finish() { offsets_.push_back(static_cast<std::uint32_t>(text_.size())); }
  bool Empty() const { return offsets_.size() < 2; }
  // index 0-based; empty when the capability is missing
  std::string_view At(std::size_t index) const {
    if (index + 1 >= offsets_.size()) return {};
    return std::string_view(text_).substr(offsets_[index], offsets_[index + 1] - offsets_[index]);
  }

 private:
  std::string text_;
  std::vector<std::uint32_t> offsets_;
};

struct TerminalCaps {
  // plain strings; empty when the terminal lacks one
  std::string sgr0, bold, rev, smacs, rmacs, enacs;
  std::string clear, el, cr, cud1, home, cub1, cuf1, ind, ri;
  std::string civis, cnorm;
  // one blank inserted at the cursor (ich1, or ich of 1), and the insert mode
  std::string ich1, smir, rmir;
  std::array<std::string, 16> setaf;  // colours 0..15 (15 and below: the terminal's own order)
  std::array<std::string, 8> setab;
  // 80 x 25 worked out: hpa by col, vpa by row (0-based), cuf and ech by count - 1
  ParamStrings hpa, vpa, cuf, ech;
  bool canScroll = false;  // a scroll region, and a way to scroll it by one line either way
  bool hasRep = false;
  bool bce = false;   // erasing fills with the current background
  bool am = false;    // writing the last column wraps
  bool xenl = false;  // ... only at the next character
  int colors = -1;
  int pairs = 0;
  // line-drawing form of each VT100 alternate-set character (0x5F..0x7E), 0 where the terminal
  // has none
  std::array<char, 128> acs{};

  // The rarer parameterised strings, worked out when they are sent.
  std::string ScrollRegion(int top, int bottom) const;  // 0-based rows, inclusive
  // One line up or down within the region, with the cursor anywhere in it (indn, rin); empty
  // when the terminal has only ind and ri, which act at the region's bottom and top rows.
  std::string ScrollUp() const;
  std::string ScrollDown() const;
  std::string Repeat(char ch, int count) const;  // ch then count - 1 repeats
  // Any place, 0-based, worked out when it is sent: a table of all 2000 would cost more memory
  // than the few microseconds it saves an update.
  std::string Cup(int row, int col) const;

  // the entry's own parameterised strings
  std::string cupFormat, csrFormat, indnFormat, rinFormat, repFormat;
};

// Reads the entry of `term` (setupterm on descriptor `fd`). Returns false and sets `error` for
// an unknown type or one that cannot place the cursor.
bool LoadTerminalCaps(const char* term, int fd, TerminalCaps& caps, std::string& error);

}  // namespace gazette::platform
