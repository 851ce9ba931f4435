// The comparison's rows and title as text; the bar drawn in whole and half cells.
#include "browser/compare_rows.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace gazette::browser {
namespace {

constexpr int kRankWidth = 3;  // ranks up to 301
constexpr int kNameWidth = 28;
constexpr int kFigureWidth = 17;  // "-$646.107 million"
constexpr int kBarCells = kCompareRowWidth - kRankWidth - kNameWidth - kFigureWidth - 3;
// the figures span more than this many times over: the bars grow with their logarithm
constexpr double kLogarithmicSpan = 1000;
constexpr char kFullBlock = '\xDB';  // █ in code page 437
constexpr char kHalfBlock = '\xDD';  // ▌

std::string Padded(std::string_view text, int width) {
  std::string out(text.substr(0, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

std::string RightAligned(std::string_view text, int width) {
  const auto w = static_cast<std::size_t>(width);
  if (text.size() >= w) return std::string(text.substr(0, w));
  return std::string(w - text.size(), ' ') + std::string(text);
}

// The figure as the page writes it, or, where that is too long for its column, the number alone.
std::string FigureColumn(const datafile::ComparisonRow& row) {
  const std::string_view written = row.figure->figureText;
  if (written.size() <= static_cast<std::size_t>(kFigureWidth))
    return RightAligned(written, kFigureWidth);
  char number[32];
  std::snprintf(number, sizeof number, "%.6g", *row.figure->value);
  return RightAligned(number, kFigureWidth);
}

// The natural logarithm of x > 0, here rather than from the math library: the bars are the
// browser's only use of that library, and mapping it costs a quarter of a megabyte of resident
// memory. x is split into m * 2^e with m near 1, and log m = 2 atanh(t), t = (m - 1) / (m + 1),
// |t| < 0.172, whose series has converged to the last bit by its twelfth term.
double NaturalLog(double x) {
  constexpr double kLn2 = 0.693147180559945309417232121458176568;
  constexpr double kSqrt2 = 1.41421356237309504880168872420969808;
  if (!(x > 0) || x > std::numeric_limits<double>::max()) {
    return x == 0  ? -std::numeric_limits<double>::infinity()
           : x > 0 ? x
                   : std::numeric_limits<double>::quiet_NaN();
  }
  int exponent = 0;
  if (x < std::numeric_limits<double>::min()) {  // below the normal numbers: bring it up first
    x *= 0x1p54;
    exponent = -54;
  }
  const auto bits = std::bit_cast<std::uint64_t>(x);
  exponent += static_cast<int>(bits >> 52) - 1023;
  // m in [1, 2), then in [sqrt 1/2, sqrt 2)
  double m =
      std::bit_cast<double>((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1023} << 52));
  if (m >= kSqrt2) {
    m /= 2;
    ++exponent;
  }
  const double t = (m - 1) / (m + 1), t2 = t * t;
  double series = 0;
  for (int k = 23; k >= 1; k -= 2) series = 1.0 / k + t2 * series;
  return exponent * kLn2 + 2 * t * series;
}

// The bar's length in half cells: at least one for any figure above 0.
int HalfCells(double value, const BarScale& scale) {
  constexpr int kHalves = 2 * kBarCells;
  if (scale.largest <= 0 || value <= 0) return 0;
  double share = value / scale.largest;
  if (scale.logarithmic) {
    const double span = NaturalLog(scale.largest / scale.smallest);
    share = span > 0 ? NaturalLog(value / scale.smallest) / span : 1;
  }
  // the nearest count, halves rounded up, between 1 and kHalves
  const double halves = share * kHalves;
  if (!(halves > 1)) return 1;
  if (halves >= kHalves) return kHalves;
  const int whole = static_cast<int>(halves);
  return whole + (halves - whole >= 0.5 ? 1 : 0);
}

}  // namespace

BarScale ScaleOf(std::span<const datafile::ComparisonRow> rows) {
  BarScale scale;
  for (const datafile::ComparisonRow& row : rows) {
    if (row.rank == 0 || !row.HasFigure() || *row.figure->value <= 0) continue;
    const double value = *row.figure->value;
    scale.largest = std::max(scale.largest, value);
    scale.smallest = scale.smallest == 0 ? value : std::min(scale.smallest, value);
  }
  scale.logarithmic = scale.largest > 0 && scale.largest / scale.smallest > kLogarithmicSpan;
  return scale;
}

std::string CompareRowText(const datafile::ComparisonRow& row, std::string_view name,
                           const BarScale& scale) {
  std::string text = row.rank > 0 ? RightAligned(std::to_string(row.rank), kRankWidth)
                                  : std::string(kRankWidth, ' ');
  text += ' ';
  text += Padded(name, kNameWidth);
  text += ' ';
  if (!row.HasFigure()) return Padded(text + std::string(row.Text()), kCompareRowWidth);
  text += FigureColumn(row);
  text += ' ';
  if (row.rank > 0) {
    const int halves = HalfCells(*row.figure->value, scale);
    text.append(static_cast<std::size_t>(halves / 2), kFullBlock);
    if (halves % 2 != 0) text += kHalfBlock;
  }
  return Padded(text, kCompareRowWidth);
}

std::string CompareTitle(const TitleParts& parts, std::size_t width) {
  std::string section(parts.subHead);
  // a label that repeats the sub-heading ("Real GDP growth rate 2024") says it all
  if (!parts.label.empty()) {
    section = parts.label.substr(0, parts.subHead.size()) == parts.subHead
                  ? std::string(parts.label)
                  : section + ", " + std::string(parts.label);
  }
  std::string count = parts.hasFigures
                          ? ": " + std::to_string(parts.ranked) + " ranked"
                          : ": " + std::to_string(parts.listed) + " listed, no figures";
  if (parts.logarithmic) count += ", log scale";
  if (parts.smallestFirst) count += ", smallest first";
  if (!parts.half.empty()) count += " in " + std::string(parts.half);
  if (count.size() >= width) return count.substr(0, width);
  return section.substr(0, width - count.size()) + count;
}

}  // namespace gazette::browser
