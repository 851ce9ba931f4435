// UTF-8, both ways: the one encoder and decoder of the program, the tools, the tests and the
// benchmarks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gazette::platform {

// What a malformed sequence decodes to.
constexpr char32_t kUtf8Replacement = 0xFFFD;

// Appends the UTF-8 form of `ch`; a value past U+10FFFF appends nothing.
void AppendUtf8(std::string& out, char32_t ch);

// The length of the sequence a lead byte starts: 1 for ASCII, 2 to 4 for a lead byte of a
// well-formed sequence, 0 for a byte that cannot start one (a continuation byte, C0, C1, F5..FF).
std::size_t Utf8Length(unsigned char lead);

// The length of the UTF-8 form of `ch`: 1 to 4 bytes, 4 for anything past U+FFFF.
std::size_t Utf8EncodedLength(char32_t ch);

// Decodes the character that starts at `at` (< text.size()) and moves `at` past it. A byte that
// cannot start a character, a sequence cut short, an overlong form, a surrogate or a value past
// U+10FFFF gives kUtf8Replacement and moves on by one byte, so that no input byte is read twice
// or skipped unseen.
char32_t DecodeUtf8(std::string_view text, std::size_t& at);

// How many characters `text` holds, counted as DecodeUtf8 counts them.
std::size_t CodePointCount(std::string_view text);

}  // namespace gazette::platform
