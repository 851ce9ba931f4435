// The glyph and ASCII stand-in tables of code page 437, applied to whole texts.
#include "tools/print/shell_text.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

#include "platform/cp437.h"

namespace gazette::tools {

bool LocaleIsUtf8() {
  std::setlocale(LC_ALL, "");
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

std::string ShellText(std::string_view cp437, bool utf8) {
  std::string out;
  out.reserve(cp437.size());
  for (const char c : cp437) {
    const auto code = static_cast<std::uint8_t>(c);
    if (utf8) {
      platform::AppendUtf8(out, platform::Cp437Glyph(code));
    } else {
      out += platform::Cp437Ascii(code);
    }
  }
  return out;
}

std::string TypedText(std::string_view typed, bool utf8) {
  return utf8 ? platform::Cp437FromUtf8(typed) : std::string(typed);
}

}  // namespace gazette::tools
