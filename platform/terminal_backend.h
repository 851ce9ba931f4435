// The backend of the real program: a terminal on standard input and output, its display in
// terminal_display and its keyboard and signals in terminal_input.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"

namespace gazette::platform {

class TerminalBackend : public Backend {
 public:
  // Takes over the terminal on standard input and output. On failure returns null and sets
  // `error` to a one-line reason (no terminal, TERM unset, unknown or unable to place the cursor).
  static std::unique_ptr<Backend> Open(std::string& error);
};

}  // namespace gazette::platform
