// Code page 437 spellings by glibc's iconv, made once per thread on first use.
#include "platform/cp437_spelling.h"

#include <iconv.h>
#include <locale.h>

#include <cerrno>

#include "platform/utf8.h"

namespace gazette::platform {
namespace {

// iconv's converter, with the locale its transliteration reads. Nothing is opened until the
// first character beyond code page 437 comes, so a program that meets none pays nothing.
class Speller {
 public:
  Speller() {
    // iconv's transliteration follows LC_CTYPE, and in the C locale it knows almost nothing;
    // C.UTF-8 brings glibc's table of spellings, without touching the program's own locale
    ctype_ = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    toCp437_ = iconv_open("CP437//TRANSLIT", "UTF-8");
  }
  ~Speller() {
    if (toCp437_ != reinterpret_cast<iconv_t>(-1)) iconv_close(toCp437_);
    if (ctype_ != static_cast<locale_t>(0)) freelocale(ctype_);
  }
  Speller(const Speller&) = delete;
  Speller& operator=(const Speller&) = delete;

  std::string Spell(std::string_view utf8) {
    std::string out;
    if (toCp437_ == reinterpret_cast<iconv_t>(-1)) {
      for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t start = at;
        DecodeUtf8(utf8, at);
        if (at - start == 1 && static_cast<unsigned char>(utf8[start]) < 0x80) {
          out += utf8[start];
        } else {
          out += '?';
        }
      }
      return out;
    }
    const locale_t previous =
        ctype_ != static_cast<locale_t>(0) ? uselocale(ctype_) : static_cast<locale_t>(0);
    iconv(toCp437_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char buffer[1024];
    while (inLeft > 0) {
      char* to = buffer;
      std::size_t toLeft = sizeof buffer;
      const std::size_t done = iconv(toCp437_, &in, &inLeft, &to, &toLeft);
      out.append(buffer, static_cast<std::size_t>(to - buffer));
      if (done != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
      // a character with no spelling at all: "?" for it, then on past its bytes
      out += '?';
      std::size_t at = static_cast<std::size_t>(in - utf8.data());
      DecodeUtf8(utf8, at);
      in = const_cast<char*>(utf8.data()) + at;
      inLeft = utf8.size() - at;
    }
    if (previous != static_cast<locale_t>(0)) uselocale(previous);
    return out;
  }

 private:
  locale_t ctype_ = static_cast<locale_t>(0);
  iconv_t toCp437_ = reinterpret_cast<iconv_t>(-1);
};

Speller& ThreadSpeller() {
  thread_local Speller speller;
  return speller;
}

}  // namespace

std::string Cp437Spelling(std::string_view utf8) { return ThreadSpeller().Spell(utf8); }

std::string Cp437SpellingOf(char32_t ch) {
  // C0, Delete and C1 are controls; a replacement character stands for bytes that were none
  if (ch < 0xA0 || ch == kUtf8Replacement) return {};
  std::string utf8;
  AppendUtf8(utf8, ch);
  if (utf8.empty()) return {};
  std::string spelled = Cp437Spelling(utf8);
  // "?" is what a character with no spelling becomes in the data text; for a key it is no
  // spelling (a fullwidth "？" is lost with it)
  if (spelled == "?") return {};
  std::erase_if(spelled, [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 0x20 || code == 0x7F;
  });
  return spelled;
}

}  // namespace gazette::platform
