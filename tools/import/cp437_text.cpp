// UTF-8 decoding, romanization by ICU, the nearest spelling or a note for what is left outside
// code page 437, then the code page 437 spelling every typed text gets too.
#include "tools/import/cp437_text.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "platform/cp437_spelling.h"
#include "platform/utf8.h"
#include "tools/import/romanizer.h"

namespace gazette::tools {
namespace {

UScriptCode ScriptOf(char32_t ch) {
  UErrorCode error = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(static_cast<UChar32>(ch), &error);
  return U_SUCCESS(error) ? script : USCRIPT_UNKNOWN;
}

// A script of its own other than the Latin one: not a Latin letter, a common sign (space,
// digit, punctuation) nor an inherited mark.
bool IsOtherScript(UScriptCode script) {
  return script != USCRIPT_LATIN && script != USCRIPT_COMMON && script != USCRIPT_INHERITED &&
         script != USCRIPT_UNKNOWN;
}

// A character of a script other than the Latin one, which code page 437 cannot spell: ICU
// romanizes the run it belongs to first.
bool NeedsRomanizing(char32_t ch) {
  return ch >= 0x250 && IsOtherScript(ScriptOf(ch));  // below: Latin, Latin-1, Latin Extended
}

// What may stand between two letters of one script in a run of it: a space, a sign, a mark, but
// no letter or digit of the text around it and no line end.
bool JoinsRun(char32_t ch) {
  const UScriptCode script = ScriptOf(ch);
  return ch != U'\n' && (script == USCRIPT_COMMON || script == USCRIPT_INHERITED) &&
         !(ch < 0x80 && std::isalnum(static_cast<int>(ch)) != 0);
}

// A mark over or under the letter before it, a format character (a zero width space) or a
// modifier (a stress mark): nothing a reader misses where there is no spelling for it.
bool ShowsNothing(char32_t ch) {
  const auto type = static_cast<UCharCategory>(u_charType(static_cast<UChar32>(ch)));
  return u_getCombiningClass(static_cast<UChar32>(ch)) != 0 || type == U_NON_SPACING_MARK ||
         type == U_ENCLOSING_MARK || type == U_FORMAT_CHAR || type == U_MODIFIER_LETTER ||
         type == U_MODIFIER_SYMBOL;
}

// "[Khmer script]": what stands for a run of a script that nothing spells.
std::string ScriptNote(UScriptCode script) {
  std::string name = uscript_getName(script);
  std::replace(name.begin(), name.end(), '_', ' ');  // "Canadian_Aboriginal"
  return "[" + name + " script]";
}

// "[black star]": what stands for a sign or a letter that nothing spells, by its name.
std::string SignNote(char32_t ch) {
  char name[128];
  UErrorCode error = U_ZERO_ERROR;
  const int32_t length =
      u_charName(static_cast<UChar32>(ch), U_UNICODE_CHAR_NAME, name, sizeof name, &error);
  if (U_FAILURE(error) || length <= 0 || length >= static_cast<int32_t>(sizeof name)) {
    char code[16];
    std::snprintf(code, sizeof code, "[U+%04X]", static_cast<unsigned>(ch));
    return code;
  }
  std::string note = "[";
  for (int32_t i = 0; i < length; ++i) {
    note += static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  }
  return note + "]";
}

// `utf8` with every character code page 437 cannot spell given its nearest spelling; a run of
// a script that has none as one note, signs between its letters included; a sign or a letter
// without one as its name; a mark or a modifier without one left out.
std::string Spellable(const std::string& utf8, Romanizer& romanizer) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t start = at;
    const char32_t ch = platform::DecodeUtf8(utf8, at);
    if (romanizer.CanSpell(ch)) {
      out.append(utf8, start, at - start);
      continue;
    }
    if (const std::string& nearest = romanizer.Nearest(ch); !nearest.empty()) {
      out += nearest;
      continue;
    }
    const UScriptCode script = ScriptOf(ch);
    if (!IsOtherScript(script)) {
      if (!ShowsNothing(ch)) out += SignNote(ch);
      continue;
    }
    // on to the run's last letter, past the spaces, signs and marks between its letters
    for (std::size_t scan = at; scan < utf8.size();) {
      const char32_t next = platform::DecodeUtf8(utf8, scan);
      if (ScriptOf(next) == script && !romanizer.CanSpell(next)) {
        at = scan;
      } else if (!JoinsRun(next)) {
        break;
      }
    }
    out += ScriptNote(script);
  }
  return out;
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
  std::string out = platform::Cp437Spelling(Spellable(plain, ThreadRomanizer()));
  // the spellings are printable, but nothing of the data text may ever be a control code
  for (char& c : out) {
    const auto code = static_cast<unsigned char>(c);
    if (c != '\n' && (code < 0x20 || code == 0x7F)) c = '?';
  }
  return out;
}

}  // namespace gazette::tools
