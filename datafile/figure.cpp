// The figure rule, one pass over the text that looks at each byte a bounded number of times.
#include "datafile/figure.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace gazette::datafile {
namespace {

// An integer part longer than this overflows a double whatever follows it.
constexpr std::size_t kMaxIntegerDigits = 310;
// Digits of a fraction past these change nothing a double can hold.
constexpr std::size_t kMaxFractionDigits = 40;

struct ScaleWord {
  std::string_view word;
  int exponent;
};
constexpr std::array<ScaleWord, 4> kScaleWords{
    {{"thousand", 3}, {"million", 6}, {"billion", 9}, {"trillion", 12}}};

constexpr std::array<std::string_view, 12> kMonths{"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};

// The value of digits with a '.' and an exponent, rounded to the nearest double; none when it
// is out of a double's range. Read with the C locale's decimal point whatever the user's locale.
// Not std::from_chars: its library code links the math library into the browser, whose mapping
// costs a quarter of a megabyte of resident memory.
std::optional<double> ReadNumber(const std::string& number) {
  static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
  if (cLocale == locale_t{}) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double value = strtod_l(number.c_str(), &end, cLocale);
  if (end == number.c_str() || errno == ERANGE) return std::nullopt;
  return value;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The ASCII letters and the accented letters of code page 437 (Ç to Ñ).
bool IsLetter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= 0x80 && u <= 0xA5);
}
bool IsWordChar(char c) { return IsDigit(c) || IsLetter(c); }
bool IsSign(char c) { return c == '-' || c == '+'; }

// The word of letters that begins at `at`.
std::string_view WordAt(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && IsLetter(text[end])) ++end;
  return text.substr(at, end - at);
}

bool IsMonth(std::string_view word) {
  for (const std::string_view month : kMonths)
    if (word == month) return true;
  return false;
}

// The number is a day or a year of a date: "4 July 1776", "July 2015".
bool IsPartOfDate(std::string_view text, std::size_t begin, std::size_t end) {
  if (end + 1 < text.size() && text[end] == ' ' && IsMonth(WordAt(text, end + 1))) return true;
  if (begin >= 2 && text[begin - 1] == ' ') {
    std::size_t wordStart = begin - 1;
    while (wordStart > 0 && IsLetter(text[wordStart - 1])) --wordStart;
    if (IsMonth(text.substr(wordStart, begin - 1 - wordStart))) return true;
  }
  return false;
}

// A whole number of four digits from 1000 to 2099 written without a thousands separator: the
// data writes every figure of a thousand or more with one, so this is a year ("in 1991").
bool IsBareYear(std::string_view text, std::size_t begin, std::size_t end) {
  if (end - begin != 4 || !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(begin),
                                       text.begin() + static_cast<std::ptrdiff_t>(end), IsDigit))
    return false;
  if (text[begin] != '1' && !(text[begin] == '2' && text[begin + 1] == '0')) return false;
  return end == text.size() || text[end] != '%';
}

// A compass point as a word of its own at `at`: "N", "S", "E" or "W".
bool IsCompassPoint(std::string_view text, std::size_t at) {
  return at < text.size() && std::string_view("NSEW").find(text[at]) != std::string_view::npos &&
         (at + 1 == text.size() || !IsLetter(text[at + 1]));
}

// The number is the degrees or the minutes of a place: "39 55 N", "116 23 E".
bool IsPartOfCoordinates(std::string_view text, std::size_t end) {
  if (end + 1 >= text.size() || text[end] != ' ') return false;
  if (IsCompassPoint(text, end + 1)) return true;
  std::size_t minutes = end + 1;
  while (minutes < text.size() && IsDigit(text[minutes])) ++minutes;
  return minutes > end + 1 && minutes < text.size() && text[minutes] == ' ' &&
         IsCompassPoint(text, minutes + 1);
}

// The digits of the number that begins at `begin`: a run of digits, then thousands groups of
// exactly three (a comma followed by more or fewer digits ends the number before it), then a
// decimal point and its digits. `end` is set past the number.
struct Digits {
  std::string compact;  // without separators, at most kMaxIntegerDigits + kMaxFractionDigits
  std::size_t end = 0;
  bool tooLong = false;
};

Digits ReadDigits(std::string_view text, std::size_t begin) {
  Digits d;
  std::size_t integerDigits = 0;
  const auto take = [&](char c) {
    if (integerDigits == 0 && c == '0') return;  // leading zeros say nothing
    if (++integerDigits > kMaxIntegerDigits) {
      d.tooLong = true;
    } else {
      d.compact += c;
    }
  };
  std::size_t i = begin;
  std::size_t run = 0;
  while (i < text.size() && IsDigit(text[i])) {
    take(text[i++]);
    ++run;
  }
  // a first group of one to three digits may be followed by groups of three
  while (run <= 3 && i + 3 < text.size() && text[i] == ',' && IsDigit(text[i + 1]) &&
         IsDigit(text[i + 2]) && IsDigit(text[i + 3]) &&
         (i + 4 == text.size() || !IsDigit(text[i + 4]))) {
    take(text[i + 1]);
    take(text[i + 2]);
    take(text[i + 3]);
    i += 4;
  }
  if (d.compact.empty()) d.compact.push_back('0');
  if (i + 1 < text.size() && text[i] == '.' && IsDigit(text[i + 1])) {
    d.compact += '.';
    ++i;
    std::size_t fraction = 0;
    while (i < text.size() && IsDigit(text[i])) {
      if (fraction++ < kMaxFractionDigits) d.compact += text[i];
      ++i;
    }
  }
  d.end = i;
  return d;
}

// The end of the token of word characters, commas and points that holds `at`.
std::size_t TokenEnd(std::string_view text, std::size_t at) {
  while (at < text.size() &&
         (IsWordChar(text[at]) ||
          ((text[at] == ',' || text[at] == '.') && at + 1 < text.size() && IsDigit(text[at + 1]))))
    ++at;
  return at;
}

}  // namespace

std::optional<Figure> ReadFigure(std::string_view text) {
  int depth = 0;  // parentheses open at this point
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '(') {
      ++depth;
      ++i;
      continue;
    }
    if (c == ')') {
      if (depth > 0) --depth;
      ++i;
      continue;
    }
    if (depth > 0 || !IsDigit(c)) {
      ++i;
      continue;
    }
    // A number begins here, unless it is glued to a word before it ("CO2", "Mi-8", "US$5").
    std::size_t begin = i;
    bool negative = false, signed_ = false;
    const auto signAt = [&](std::size_t at) {
      return at > 0 && IsSign(text[at - 1]) && (at == 1 || !IsWordChar(text[at - 2]));
    };
    if (signAt(begin)) {
      negative = text[begin - 1] == '-';
      signed_ = true;
      --begin;
    }
    if (begin > 0 && text[begin - 1] == '$') {
      --begin;
      if (!signed_ && signAt(begin)) {
        negative = text[begin - 1] == '-';
        --begin;
      }
    }
    const bool glued =
        (begin > 0 && IsWordChar(text[begin - 1])) || (begin == i && i > 0 && IsSign(text[i - 1]));
    const Digits digits = ReadDigits(text, i);
    std::size_t end = digits.end;
    if (glued || (end < text.size() && IsLetter(text[end])) || IsPartOfDate(text, i, end) ||
        IsPartOfCoordinates(text, end) || IsBareYear(text, i, end)) {
      i = TokenEnd(text, end);
      continue;
    }
    if (digits.tooLong) return std::nullopt;
    std::string number = (negative ? "-" : "") + digits.compact;
    if (end < text.size() && text[end] == '%') {
      ++end;
    } else if (end + 1 < text.size() && text[end] == ' ') {
      const std::string_view word = WordAt(text, end + 1);
      for (const ScaleWord& scale : kScaleWords) {
        if (word != scale.word) continue;
        number += 'e' + std::to_string(scale.exponent);
        end += 1 + word.size();
      }
    }
    const std::optional<double> value = ReadNumber(number);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return Figure{*value, begin, end};
  }
  return std::nullopt;
}

}  // namespace gazette::datafile
