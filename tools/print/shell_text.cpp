// The glyph and ASCII stand-in tables of code page 437, applied to whole texts.
#include "tools/print/shell_text.h"

#include <cstdint>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace gazette::tools {

std::string ShellText(std::string_view cp437, Charset charset) {
  std::string out;
  out.reserve(cp437.size());
  for (const char c : cp437) {
    const auto code = static_cast<std::uint8_t>(c);
    if (charset == Charset::kUtf8) {
      platform::AppendUtf8(out, platform::Cp437Glyph(code));
    } else {
      out += platform::Cp437Ascii(code);
    }
  }
  return out;
}

std::string TypedText(std::string_view typed, Charset charset) {
  return charset == Charset::kUtf8 ? platform::Cp437FromUtf8(typed) : std::string(typed);
}

}  // namespace gazette::tools
