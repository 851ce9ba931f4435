// Which backend the console services talk to. Process-wide because the end of the program comes
// from anywhere (Esc in the country list, a fatal error, an ending signal) and must give the
// terminal back through it before the process exits.
#include "platform/backend.h"

namespace gazette::platform {
namespace {
Backend* current = nullptr;
}

void UseBackend(Backend* backend) { current = backend; }
Backend* CurrentBackend() { return current; }

}  // namespace gazette::platform
