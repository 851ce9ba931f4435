// Which lines of a page differ from the page shown before it: the lines of the new page left
// out of a longest run of lines the two have in common, in order.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace gazette::browser {

// One flag per line of `after`: true when the line is new or changed against `before`.
std::vector<bool> ChangedLines(std::span<const std::string> before,
                               std::span<const std::string> after);

}  // namespace gazette::browser
