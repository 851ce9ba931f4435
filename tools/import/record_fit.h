// A profile fitted to what the menus and the page can hold and to the line rules of names:
// every topic and sub-heading a name of its own that reads as one, at most 23 topics, 251
// sub-headings a topic and 501 lines a page, so that every field with text can be reached.
#pragma once

#include "tools/import/profile.h"

namespace gazette::tools {

// In this order: a section whose page would pass its limit is continued in sections named
// "Field (2)", "Field (3)"..., a topic whose menu would, in topics "Topic (2)"...; the topics
// past the 22nd are joined into the 23rd, their sections named "Topic - Field", and what
// still passes the limits is joined into the last section, where what the page cannot hold is
// left out. Then every name is mended: a ":" in a sub-heading's name (or at the end of a
// topic's) becomes ";", an empty name becomes "(no name)", a long one is cut; and a name that
// repeats in its topic (or a topic in its record) gets " (2)", " (3)"... Each rewrite is added
// to the profile's rewrites.
void FitProfile(Profile& profile);

}  // namespace gazette::tools
