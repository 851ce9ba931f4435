// The browser's screens as pictures, built from their window layouts: the country list, the
// topic and sub-topic menus, the text page and the disk prompt, each over the screen below it;
// and the notice a terminal too small shows instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/screen_picture.h"
#include "tests/support/pty_session.h"

namespace gazette::e2e {

// " " + text padded with spaces, or cut, to `width` characters.
std::string RowOf(std::string_view text, int width);

// Menus as the program leaves them: the rows, then row `choice` highlighted; when `lit` is
// false the highlight was taken off again (as each menu does when Enter opens the next level),
// which writes that row once more in the normal colours.

// The country list over the title screen.
Picture ListPicture(const std::vector<std::string>& names, int choice, const Scheme& scheme,
                    bool lit = true);
// A topic menu over `below`.
Picture TopicMenuPicture(Picture below, const std::string& country,
                         const std::vector<std::string>& topics, int choice, const Scheme& scheme,
                         bool lit = true);
// The width the topic menu takes: its longest topic or the country's name.
int TopicWidthOf(const std::string& country, const std::vector<std::string>& topics);
// A sub-topic menu over `below`.
Picture SubTopicPicture(Picture below, int topicWidth, const std::string& topic,
                        const std::vector<std::string>& subHeads, int choice, const Scheme& scheme,
                        bool lit = true);
// A text page of at most 23 lines (the sub-heading line first) over `below`.
Picture PagePicture(Picture below, const std::vector<std::string>& lines, const Scheme& scheme);
// The prompt for disk 1 or 2 over `below`.
Picture DiskPromptPicture(Picture below, int disk, const Scheme& scheme);

// The notice of a terminal too small: the size it needs, in full, on the first row, and
// nothing else on the screen.
bool ShowsSizeNotice(const PtySession& s);

}  // namespace gazette::e2e
