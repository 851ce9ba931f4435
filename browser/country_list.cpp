// The country list's key loop. For now it waits for Esc, which ends the program.
#include "browser/country_list.h"

#include "platform/console.h"

namespace gazette::browser {

void RunCountryList() {
  while (platform::PollKey() != "\x1b") {
  }
}

}  // namespace gazette::browser
