// Profile text that carries HTML markup read as a browser would show it: block elements and
// <br> become breaks between pieces, inline elements leave their text, attributes, comments
// and scripts leave nothing, and character references are decoded.
#pragma once

#include <string>
#include <string_view>

namespace gazette::tools {

// `utf8` with its markup read by libxml2's HTML parser (no network, no error output), as UTF-8
// text with a line feed at every break; line feeds and carriage returns inside the text stay.
// A text with no "<" and no "&" is returned as it is, since it holds no markup to read. The
// parser reads markup of any depth and text of any length it can hold in memory; where it still
// stops early, what it read is returned and `cut` (when given) is set.
std::string MarkupToText(std::string_view utf8, bool* cut = nullptr);

// Whether `utf8` can hold markup at all: a "<" or a "&". Without one, MarkupToText gives the text
// back as it is.
bool HoldsMarkup(std::string_view utf8);

}  // namespace gazette::tools
