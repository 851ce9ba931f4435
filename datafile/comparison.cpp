// The comparison of a section: one page scan a record, each page read by the figure rule, the
// labels put in the order the pages give them.
#include "datafile/comparison.h"

#include <algorithm>
#include <map>
#include <span>

#include "datafile/format.h"
#include "datafile/line_reader.h"
#include "datafile/menu_tables.h"
#include "datafile/offered_page.h"
#include "datafile/ranking.h"
#include "datafile/section_figures.h"

namespace gazette::datafile {
namespace {

// A section where fewer than one entry in this many states a figure under any one label is text:
// its numbers are the odd count or year in prose (Climate: "rains 250-300 cm per year").
constexpr std::size_t kTextShare = 5;

// Left and Right step through at most this many labels: the pages of a damaged section may each
// have labels of their own.
constexpr std::size_t kMaxLabels = 48;

// A label met on the pages, and how many of them state a figure under it.
struct LabelPlace {
  std::string name;
  int figures = 0;
};

// The labels Left and Right step through, in the order the pages give them. A label goes before
// another when more pages have it first than the other way round; of the labels no other one
// goes before, the one the most pages state a figure under comes first. So "total:" comes before
// "land:" and "water:", and a page's latest year first whatever years each page has. A label
// under which a single page states a figure, where others are stated by more, is that page's
// own (the islands of one territory) and is left out, unless it is the empty one of unlabelled
// lines; so are all but kMaxLabels.
std::vector<std::size_t> LabelOrder(const std::vector<LabelPlace>& places,
                                    const std::vector<ComparedEntry>& entries) {
  int most = 0;
  for (const LabelPlace& p : places) most = std::max(most, p.figures);
  std::vector<std::size_t> kept;  // into `places`
  for (std::size_t p = 0; p < places.size(); ++p)
    if (places[p].figures > 0 && (places[p].figures >= std::min(most, 2) || places[p].name.empty()))
      kept.push_back(p);
  std::stable_sort(kept.begin(), kept.end(), [&](std::size_t a, std::size_t b) {
    return places[a].figures > places[b].figures;
  });
  if (kept.size() > kMaxLabels) kept.resize(kMaxLabels);
  std::vector<int> keptAt(places.size(), -1);
  for (std::size_t k = 0; k < kept.size(); ++k) keptAt[kept[k]] = static_cast<int>(k);

  // before[a * n + b]: the pages that have label a before label b
  const std::size_t n = kept.size();
  std::vector<int> before(n * n, 0);
  std::vector<std::size_t> sequence;
  for (const ComparedEntry& entry : entries) {
    sequence.clear();
    for (const LabelFigure& f : entry.figures)
      if (keptAt[static_cast<std::size_t>(f.label)] >= 0)
        sequence.push_back(static_cast<std::size_t>(keptAt[static_cast<std::size_t>(f.label)]));
    for (std::size_t i = 0; i < sequence.size(); ++i)
      for (std::size_t j = i + 1; j < sequence.size(); ++j) ++before[sequence[i] * n + sequence[j]];
  }
  // `kept` is in the order of the most figures first, so the first label found is that one
  std::vector<std::size_t> order;
  std::vector<bool> placed(n, false);
  while (order.size() < n) {
    std::size_t next = n;
    for (std::size_t a = 0; a < n && next == n; ++a) {
      if (placed[a]) continue;
      bool first = true;
      for (std::size_t b = 0; b < n && first; ++b)
        first = placed[b] || before[b * n + a] <= before[a * n + b];
      if (first) next = a;
    }
    // labels that go before one another in a ring: the one with the most figures breaks it
    for (std::size_t a = 0; a < n && next == n; ++a)
      if (!placed[a]) next = a;
    placed[next] = true;
    order.push_back(kept[next]);
  }
  return order;
}

}  // namespace

const LabelFigure* ComparedEntry::Under(int label) const {
  for (const LabelFigure& f : figures)
    if (f.label == label) return &f;
  return nullptr;
}

std::string_view ComparisonRow::Text() const {
  if (HasFigure()) return figure->figureText;
  if (figure != nullptr) return figure->line;
  return entry->firstLine;
}

Comparison CompareSection(const Database& database, SearchedFiles files, std::string_view topic,
                          std::string_view subHead) {
  const CountryIndex& index = database.Index();
  Comparison out;
  std::vector<LabelPlace> places;
  std::map<std::string, std::size_t, std::less<>> placeOf;
  LineReader reader;
  PageTable page;
  for (std::int16_t i = 0; i <= index.CountryLast && i < format::kMaxCountries; ++i) {
    const RecordPlace place = database.RecordOf(i);
    if (!files.Has(place.half)) continue;
    reader.SetFile(database, place.half);
    if (!ScanOfferedPage(reader, place.country, place.position, topic, subHead, page))
      continue;  // no such section here
    ComparedEntry entry{
        .entry = i, .firstLine = page.PageLast >= 1 ? page.PageLine[1] : "", .figures = {}};
    const std::span<const std::string> body(page.PageLine.data() + 1,
                                            static_cast<std::size_t>(page.PageLast));
    const std::vector<SectionFigure> figures = ReadSectionFigures(body);
    for (std::size_t place = 0; place < figures.size(); ++place) {
      const SectionFigure& f = figures[place];
      auto found = placeOf.find(f.label);
      if (found == placeOf.end()) {
        found = placeOf.emplace(std::string(f.label), places.size()).first;
        places.push_back({.name = std::string(f.label)});
      }
      if (f.value) ++places[found->second].figures;
      entry.figures.push_back({.label = static_cast<std::int16_t>(found->second),
                               .value = f.value,
                               .figureText = std::string(f.figureText),
                               .line = body[f.line]});
    }
    out.entries.push_back(std::move(entry));
  }

  const std::vector<std::size_t> order = LabelOrder(places, out.entries);
  std::vector<int> renumbered(places.size(), -1);
  for (std::size_t n = 0; n < order.size(); ++n) {
    renumbered[order[n]] = static_cast<int>(n);
    out.labels.push_back(places[order[n]].name);
  }
  // the first label that more than half of the entries state a figure under, else the one
  // the most entries do, unless the section is text
  for (std::size_t n = 0; n < order.size() && out.label < 0; ++n)
    if (2 * static_cast<std::size_t>(places[order[n]].figures) > out.entries.size())
      out.label = static_cast<int>(n);
  if (out.label < 0 && !order.empty()) {
    const auto most = std::max_element(
        order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return places[a].figures < places[b].figures; });
    if (kTextShare * static_cast<std::size_t>(places[*most].figures) >= out.entries.size())
      out.label = static_cast<int>(most - order.begin());
  }
  if (out.label < 0) {  // no label at all, or text
    out.labels.clear();
    std::fill(renumbered.begin(), renumbered.end(), -1);
  }
  for (ComparedEntry& entry : out.entries) {
    std::erase_if(entry.figures, [&](const LabelFigure& f) {
      return renumbered[static_cast<std::size_t>(f.label)] < 0;
    });
    for (LabelFigure& f : entry.figures)
      f.label = static_cast<std::int16_t>(renumbered[static_cast<std::size_t>(f.label)]);
  }
  return out;
}

std::vector<ComparisonRow> RankComparison(const Comparison& comparison, const CountryIndex& index,
                                          int label, bool smallestFirst) {
  std::vector<RankInput> inputs;
  inputs.reserve(comparison.entries.size());
  for (const ComparedEntry& e : comparison.entries) {
    const LabelFigure* f = e.Under(label);
    const std::string& name = index.CountryName[static_cast<std::size_t>(e.entry)];
    inputs.push_back(
        {.value = f != nullptr ? f->value : std::nullopt, .standsApart = StandsApart(name)});
  }
  std::vector<ComparisonRow> rows;
  rows.reserve(inputs.size());
  for (const RankedEntry& r : RankFigures(inputs, smallestFirst)) {
    const ComparedEntry& e = comparison.entries[r.input];
    rows.push_back({.entry = &e, .rank = r.rank, .figure = e.Under(label)});
  }
  return rows;
}

}  // namespace gazette::datafile
