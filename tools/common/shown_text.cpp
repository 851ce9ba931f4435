// Escaping data text for reports, and the glyphs of its escapes on a UTF-8 terminal.
#include "tools/common/shown_text.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace gazette::tools {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendEscape(std::string& out, unsigned char code) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\x%02X", code);
  out += escape;
}

std::string EscapedBut(std::string_view text, bool quotesToo) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code < 127 && (!quotesToo || (c != '"' && c != '\\'))) {
      out += c;
    } else {
      AppendEscape(out, code);
    }
  }
  return out;
}

}  // namespace

Charset LocaleCharset() {
  // asked of a locale object, so that the program's own locale, which the conversions of the
  // importer depend on, stays "C"
  const locale_t environment = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (environment == static_cast<locale_t>(0)) return Charset::kAscii;
  const char* codeset = nl_langinfo_l(CODESET, environment);
  const bool utf8 = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
  freelocale(environment);
  return utf8 ? Charset::kUtf8 : Charset::kAscii;
}

std::string Escaped(std::string_view text) { return EscapedBut(text, true); }

std::string EscapedInText(std::string_view cp437) { return EscapedBut(cp437, false); }

std::string ForTerminal(std::string_view report, Charset charset) {
  const bool utf8 = charset == Charset::kUtf8;
  std::string out;
  out.reserve(report.size());
  for (std::size_t i = 0; i < report.size();) {
    // a backslash of the data is itself escaped, so every "\x" here began as an escape (or came
    // from outside, and shows as a glyph all the same)
    if (utf8 && report[i] == '\\' && i + 3 < report.size() && report[i + 1] == 'x') {
      const int high = HexDigit(report[i + 2]), low = HexDigit(report[i + 3]);
      if (high >= 8 && low >= 0) {
        platform::AppendUtf8(out, platform::Cp437Glyph(static_cast<std::uint8_t>(high * 16 + low)));
        i += 4;
        continue;
      }
    }
    const auto code = static_cast<unsigned char>(report[i]);
    if ((code >= 32 && code < 127) || code == '\n') {
      out += report[i++];
      continue;
    }
    if (utf8 && code >= 0x80) {
      // 0x9B alone is the 8-bit CSI, and C1 controls have well-formed forms too (U+009B)
      std::size_t end = i;
      const char32_t ch = platform::DecodeUtf8(report, end);
      if (ch >= 0xA0 && !(ch == platform::kUtf8Replacement && end == i + 1)) {
        out.append(report.substr(i, end - i));
        i = end;
        continue;
      }
    }
    AppendEscape(out, code);
    ++i;
  }
  return out;
}

std::string CutTo(std::string_view shown, std::size_t columns) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if ((static_cast<unsigned char>(shown[i]) & 0xC0) == 0x80) continue;
    if (width++ == columns) return std::string(shown.substr(0, i));
  }
  return std::string(shown);
}

std::string PaddedTo(std::string_view shown, std::size_t columns) {
  std::size_t width = 0;
  for (const char c : shown) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  std::string out(shown);
  if (width < columns) out.append(columns - width, ' ');
  return out;
}

}  // namespace gazette::tools
