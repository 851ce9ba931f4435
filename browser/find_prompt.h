// The one-line Find: prompt over the country list, in the disk prompt's colours: where a query
// is typed, and where the search says that it found nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gazette::browser {

// Reads a query: printable characters are typed, Backspace deletes the last, Enter gives the
// text (code page 437), Esc gives nullopt. Leaves the prompt on screen.
std::optional<std::string> AskFindQuery();

// Shows `message` in the prompt's window until a key, which is taken.
void ShowFindMessage(std::string_view message);

}  // namespace gazette::browser
