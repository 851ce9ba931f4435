// The one instance of the display memory.
#include "platform/screen.h"

namespace gazette::platform {

Screen& TheScreen() {
  static Screen screen;
  return screen;
}

}  // namespace gazette::platform
