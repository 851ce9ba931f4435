// Which backend the console services talk to.
#include "platform/backend.h"

namespace gazette::platform {
namespace {
Backend* current = nullptr;
}

void UseBackend(Backend* backend) { current = backend; }
Backend* CurrentBackend() { return current; }

}  // namespace gazette::platform
