// A page's labelled lines, each read with the figure rule over the lines it spans.
#include "datafile/section_figures.h"

#include <algorithm>

#include "datafile/figure.h"

namespace gazette::datafile {
namespace {

// A labelled line and the unlabelled lines that go on from it are read as one text, at most
// this many lines of it: a page of text without labels states its figure early, or not at all.
constexpr std::size_t kMaxLinesRead = 6;

bool StartsWord(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
         (u >= 0x80 && u <= 0xA5);
}

// Reads the figure of the lines [first, last) of `lines`, the first one from `skip` on.
SectionFigure ReadItem(std::span<const std::string> lines, std::size_t first, std::size_t last,
                       std::string_view label, std::size_t skip) {
  std::string text;
  std::vector<std::size_t> starts;  // where each line begins in `text`
  last = std::min(last, first + kMaxLinesRead);
  for (std::size_t i = first; i < last; ++i) {
    if (i > first) text += ' ';
    starts.push_back(text.size());
    text += std::string_view(lines[i]).substr(i == first ? skip : 0);
  }
  SectionFigure out;
  out.label = label;
  out.line = first;
  const std::optional<Figure> figure = ReadFigure(text);
  if (!figure) return out;
  out.value = figure->value;
  const std::size_t at = static_cast<std::size_t>(
      std::upper_bound(starts.begin(), starts.end(), figure->begin) - starts.begin() - 1);
  out.line = first + at;
  // the figure as its line writes it; a scale word carried to the next line is left out
  const std::string_view line = lines[out.line];
  const std::size_t begin = (at == 0 ? skip : 0) + (figure->begin - starts[at]);
  out.figureText = line.substr(begin, figure->end - figure->begin);
  return out;
}

// "note", "note 2": a remark, whose numbers are years and counts of anything but the figure.
bool IsNote(std::string_view label) {
  if (label.substr(0, 4) != "note") return false;
  label.remove_prefix(4);
  if (label.empty()) return true;
  if (label.front() != ' ' || label.size() == 1) return false;
  return label.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

}  // namespace

std::optional<std::string_view> LineLabel(std::string_view line) {
  const std::size_t colon = line.find(": ");
  if (colon == std::string_view::npos || colon == 0 || colon > kMaxLabelLength ||
      !StartsWord(line.front()))
    return std::nullopt;
  return line.substr(0, colon);
}

std::vector<SectionFigure> ReadSectionFigures(std::span<const std::string> lines) {
  std::vector<SectionFigure> figures;
  const auto seen = [&figures](std::string_view label) {
    return std::any_of(figures.begin(), figures.end(),
                       [label](const SectionFigure& f) { return f.label == label; });
  };
  std::size_t i = 0;
  while (i < lines.size() && figures.size() < kMaxLabelsPerPage) {
    const std::optional<std::string_view> label = LineLabel(lines[i]);
    std::size_t end = i + 1;
    while (end < lines.size() && !LineLabel(lines[end])) ++end;
    if (!label) {
      // only the lines before the first label are unlabelled; `end` stops at that label
      figures.push_back(ReadItem(lines, i, end, "", 0));
    } else if (!IsNote(*label) && !seen(*label)) {
      figures.push_back(ReadItem(lines, i, end, *label, label->size() + 2));
    }
    i = end;
  }
  return figures;
}

}  // namespace gazette::datafile
