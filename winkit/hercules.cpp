// The display adapter test: whether the display shows colours.
#include "winkit/hercules.h"

#include <cstdlib>

#include "platform/console.h"

namespace gazette::winkit {

std::int16_t IsMonoAdapter() {
  using namespace platform;
  SetCursor(1, 1);
  SetColors(7, 0);
  WriteText(" ");
  const char* noColor = std::getenv("NO_COLOR");
  const bool noColorAsked = noColor != nullptr && *noColor != '\0';
  const Backend* backend = CurrentBackend();
  const bool monochrome = noColorAsked || (backend != nullptr && backend->IsMonochrome());
  return monochrome ? -1 : 0;
}

}  // namespace gazette::winkit
