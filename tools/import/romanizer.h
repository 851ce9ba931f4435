// ICU's transforms for the characters code page 437 cannot spell: the romanization of other
// scripts and the nearest spelling of a letter left outside code page 437. Each call into ICU
// gets a bounded piece of text, so that the work stays linear in the text however long a run
// of one script or of combining marks is.
#pragma once

#include <unicode/translit.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace gazette::tools {

// The most code points one call into a transform is given. The rules look at a few characters
// around each one, but some take time that grows with the square of a run that never breaks (a
// letter and thousands of combining marks); in pieces of this size the work stays linear. A run
// is cut before a base character, or after four times as many code points where it has none.
inline constexpr std::size_t kMaxTransformRun = 64;

class Romanizer {
 public:
  Romanizer();
  ~Romanizer();
  Romanizer(const Romanizer&) = delete;
  Romanizer& operator=(const Romanizer&) = delete;

  // `utf8`, a run of letters of scripts other than the Latin one with their marks, in Latin
  // letters by ICU's Any-Latin, a bounded piece at a time. A script it has no rules for comes
  // back as it was.
  std::string Romanized(std::string_view utf8);

  // Code page 437 can show `ch`: it has a code, or a spelling by platform::Cp437SpellingOf.
  bool CanSpell(char32_t ch);

  // The nearest spelling of `ch`, a character code page 437 cannot spell, as UTF-8 it can: by
  // ICU's Latin-ASCII ("ʻ" '), the Kazakh and Kirghiz romanizations of the Cyrillic letters
  // Any-Latin leaves ("ү" ü), or a table of the letters no ICU transform spells ("ə" e, "ە"
  // e); empty when there is none.
  const std::string& Nearest(char32_t ch);

 private:
  std::string Transformed(icu::Transliterator* transform, std::string_view utf8);

  std::unique_ptr<icu::Transliterator> anyLatin_;
  std::array<std::unique_ptr<icu::Transliterator>, 3> nearer_;  // tried in turn
  std::unordered_map<char32_t, bool> spellable_;
  std::unordered_map<char32_t, std::string> nearest_;
};

// The romanizer of the calling thread, made on first use: ICU's transforms take milliseconds
// to build.
Romanizer& ThreadRomanizer();

}  // namespace gazette::tools
