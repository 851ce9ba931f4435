// The one instance of the display memory. It is the process's, as an adapter's memory is the
// machine's: the console, the window kit and the backend read and write the same cells, and the
// fatal path writes its message there from wherever the program stands.
#include "platform/screen.h"

namespace gazette::platform {

Screen& TheScreen() {
  static Screen screen;
  return screen;
}

}  // namespace gazette::platform
