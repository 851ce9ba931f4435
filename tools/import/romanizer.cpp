// Any-Latin in bounded pieces, and the nearest spelling of one character, each remembered.
#include "tools/import/romanizer.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <utility>

#include "platform/cp437.h"
#include "platform/cp437_spelling.h"
#include "platform/utf8.h"

namespace gazette::tools {
namespace {

// Letters and signs that no transform of ICU spells, by the letter they are read as.
// clang-format off
constexpr std::pair<char32_t, const char*> kOwnSpellings[] = {
    {U'\u0259', "e"}, {U'\u018F', "E"}, {U'\u01DD', "e"},  // schwa, turned e (Azerbaijani)
    {U'\u02BE', "'"}, {U'\u02BF', "'"},  // half rings: hamza and ayn in romanized Arabic
    {U'\u02DA', "\u00B0"},               // a ring above standing for degrees
    {U'\u060C', ","}, {U'\u061B', ";"}, {U'\u06D4', "."},  // Arabic comma, semicolon, stop
    // letters of Kurdish, Pashto and Urdu in the Arabic script that Arabic-Latin leaves
    {U'\u06D5', "e"}, {U'\u0695', "r"}, {U'\u06C6', "o"}, {U'\u06CE', "e"}, {U'\u06B5', "l"},
    {U'\u06BE', "h"}, {U'\u06A4', "v"}, {U'\u06D0', "e"}, {U'\u06C1', "h"}, {U'\u06D2', "e"},
    // letters of Tajik in the Cyrillic script that no romanization of ICU spells
    {U'\u04B2', "H"}, {U'\u04B3', "h"}, {U'\u04B6', "J"}, {U'\u04B7', "j"},
    {U'\u30FC', "-"}, {U'\u30FB', "\u00B7"},  // Japanese long vowel mark, middle dot
};
// clang-format on

std::unique_ptr<icu::Transliterator> Make(const char* id) {
  UErrorCode error = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> made(
      icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, error));
  if (U_FAILURE(error)) made.reset();
  return made;
}

bool IsMark(char32_t ch) { return u_getCombiningClass(static_cast<UChar32>(ch)) != 0; }

}  // namespace

Romanizer::Romanizer()
    : anyLatin_(Make("Any-Latin")),
      nearer_{Make("Latin-ASCII"), Make("Kazakh-Latin/BGN"), Make("Kirghiz-Latin/BGN")} {}

Romanizer::~Romanizer() = default;

std::string Romanizer::Transformed(icu::Transliterator* transform, std::string_view utf8) {
  if (transform == nullptr) return std::string(utf8);
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
  transform->transliterate(text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::string Romanizer::Romanized(std::string_view utf8) {
  std::string out;
  std::size_t start = 0;  // of the piece
  std::size_t count = 0;  // its code points
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t here = at;
    const char32_t ch = platform::DecodeUtf8(utf8, at);
    if ((count >= kMaxTransformRun && !IsMark(ch)) || count >= 4 * kMaxTransformRun) {
      out += Transformed(anyLatin_.get(), utf8.substr(start, here - start));
      start = here;
      count = 0;
    }
    ++count;
  }
  out += Transformed(anyLatin_.get(), utf8.substr(start));
  return out;
}

bool Romanizer::CanSpell(char32_t ch) {
  if (ch < 0x80 || platform::Cp437FromUnicode(ch) >= 0) return true;
  const auto [known, isNew] = spellable_.try_emplace(ch, false);
  if (isNew) known->second = !platform::Cp437SpellingOf(ch).empty();
  return known->second;
}

const std::string& Romanizer::Nearest(char32_t ch) {
  const auto [known, isNew] = nearest_.try_emplace(ch);
  if (!isNew) return known->second;
  for (const auto& [own, spelling] : kOwnSpellings) {
    if (ch == own) return known->second = spelling;
  }
  std::string utf8;
  platform::AppendUtf8(utf8, ch);
  for (const auto& transform : nearer_) {
    if (!transform) continue;
    const std::string spelled = Transformed(transform.get(), utf8);
    if (spelled == utf8 || spelled.empty()) continue;
    bool spellable = true;
    for (std::size_t at = 0; at < spelled.size() && spellable;) {
      spellable = CanSpell(platform::DecodeUtf8(spelled, at));
    }
    if (spellable) return known->second = spelled;
  }
  return known->second;
}

Romanizer& ThreadRomanizer() {
  thread_local Romanizer romanizer;
  return romanizer;
}

}  // namespace gazette::tools
