// UTF-8 decoding, romanization by ICU and transliteration into code page 437 by iconv.
#include "tools/import/cp437_text.h"

#include <iconv.h>
#include <locale.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <cerrno>
#include <cstdint>
#include <memory>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace gazette::tools {
namespace {

// A character of a script other than the Latin one, which code page 437 cannot spell and
// iconv could only turn into "?": ICU romanizes the run it belongs to first.
bool NeedsRomanizing(char32_t ch) {
  if (ch < 0x250) return false;  // Latin, Latin-1 and the Latin Extended blocks
  UErrorCode error = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(static_cast<UChar32>(ch), &error);
  return U_SUCCESS(error) && script != USCRIPT_LATIN && script != USCRIPT_COMMON &&
         script != USCRIPT_INHERITED;
}

// The two converters, made once per thread on first use: ICU's transliterator costs
// milliseconds to build, and iconv's descriptor keeps its state between calls.
class Converters {
 public:
  Converters() {
    // iconv's transliteration follows LC_CTYPE, and in the C locale it knows almost nothing;
    // C.UTF-8 brings glibc's table of spellings, without touching the program's own locale
    ctype_ = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    toCp437_ = iconv_open("CP437//TRANSLIT", "UTF-8");
  }
  ~Converters() {
    if (toCp437_ != reinterpret_cast<iconv_t>(-1)) iconv_close(toCp437_);
    if (ctype_ != static_cast<locale_t>(0)) freelocale(ctype_);
  }
  Converters(const Converters&) = delete;
  Converters& operator=(const Converters&) = delete;

  std::string Romanized(const std::string& utf8) {
    if (!romanizer_) {
      UErrorCode error = U_ZERO_ERROR;
      romanizer_.reset(icu::Transliterator::createInstance("Any-Latin", UTRANS_FORWARD, error));
      if (U_FAILURE(error)) romanizer_.reset();
      if (!romanizer_) return utf8;
    }
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
    romanizer_->transliterate(text);
    std::string out;
    text.toUTF8String(out);
    return out;
  }

  // `utf8` (well-formed) in code page 437; "?" for what iconv cannot convert at all.
  std::string ToCp437(const std::string& utf8) {
    std::string out;
    if (toCp437_ == reinterpret_cast<iconv_t>(-1)) {
      for (const char c : utf8) out += static_cast<unsigned char>(c) < 0x80 ? c : '?';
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
      // a character with no spelling at all: one "?" for it, then on past its bytes
      out += '?';
      std::size_t at = static_cast<std::size_t>(in - utf8.data());
      platform::DecodeUtf8(utf8, at);
      in = const_cast<char*>(utf8.data()) + at;
      inLeft = utf8.size() - at;
    }
    if (previous != static_cast<locale_t>(0)) uselocale(previous);
    return out;
  }

 private:
  locale_t ctype_ = static_cast<locale_t>(0);
  iconv_t toCp437_ = reinterpret_cast<iconv_t>(-1);
  std::unique_ptr<icu::Transliterator> romanizer_;
};

Converters& ThreadConverters() {
  thread_local Converters converters;
  return converters;
}

}  // namespace

std::string Utf8ToCp437(std::string_view utf8) {
  // first the characters this text gives a meaning of its own, and the runs to romanize
  std::string plain;
  plain.reserve(utf8.size());
  std::string run;  // characters of other scripts, waiting for ICU
  Converters* converters = nullptr;
  const auto flush = [&] {
    if (run.empty()) return;
    if (converters == nullptr) converters = &ThreadConverters();
    plain += converters->Romanized(run);
    run.clear();
  };
  std::size_t at = 0;
  while (at < utf8.size()) {
    const char32_t ch = platform::DecodeUtf8(utf8, at);
    if (NeedsRomanizing(ch) || (!run.empty() && ch >= 0x300 && !NeedsRomanizing(ch) &&
                                u_getCombiningClass(static_cast<UChar32>(ch)) != 0)) {
      platform::AppendUtf8(run, ch);
      continue;
    }
    flush();
    if (ch == U'\r') {
      if (at < utf8.size() && utf8[at] == '\n') continue;  // CR LF is one line end
      plain += '\n';
    } else if (ch == U'\n') {
      plain += '\n';
    } else if (ch == U'\t' || ch == 0xA0) {
      plain += ' ';
    } else if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0) || ch == platform::kUtf8Replacement) {
      plain += '?';
    } else if (ch == 0x20AC) {
      plain += "EUR ";
    } else {
      platform::AppendUtf8(plain, ch);
    }
  }
  flush();
  bool ascii = true;
  for (const char c : plain) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) return plain;
  if (converters == nullptr) converters = &ThreadConverters();
  std::string out = converters->ToCp437(plain);
  // the spellings are printable, but nothing of the data text may ever be a control code
  for (char& c : out) {
    const auto code = static_cast<unsigned char>(c);
    if (c != '\n' && (code < 0x20 || code == 0x7F)) c = '?';
  }
  return out;
}

}  // namespace gazette::tools
