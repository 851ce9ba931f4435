// UTF-8 decoding, romanization by ICU, then the code page 437 spelling every typed text gets too.
#include "tools/import/cp437_text.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <cstdint>
#include <memory>

#include "platform/cp437_spelling.h"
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

// The romanizer, made once per thread on first use: ICU's transliterator costs milliseconds to
// build.
class Romanizer {
 public:
  Romanizer() = default;
  Romanizer(const Romanizer&) = delete;
  Romanizer& operator=(const Romanizer&) = delete;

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

 private:
  std::unique_ptr<icu::Transliterator> romanizer_;
};

Romanizer& ThreadRomanizer() {
  thread_local Romanizer romanizer;
  return romanizer;
}

}  // namespace

std::string Utf8ToCp437(std::string_view utf8) {
  // first the characters this text gives a meaning of its own, and the runs to romanize
  std::string plain;
  plain.reserve(utf8.size());
  std::string run;  // characters of other scripts, waiting for ICU
  const auto flush = [&] {
    if (run.empty()) return;
    plain += ThreadRomanizer().Romanized(run);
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
  std::string out = platform::Cp437Spelling(plain);
  // the spellings are printable, but nothing of the data text may ever be a control code
  for (char& c : out) {
    const auto code = static_cast<unsigned char>(c);
    if (c != '\n' && (code < 0x20 || code == 0x7F)) c = '?';
  }
  return out;
}

}  // namespace gazette::tools
