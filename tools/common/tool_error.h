// The one error the tools stop on: what went wrong, with the file, country, topic or field
// it concerns already in the message.
#pragma once

#include <stdexcept>
#include <string>

namespace gazette::tools {

class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace gazette::tools
