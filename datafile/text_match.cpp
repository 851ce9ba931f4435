// The find rule's folding table and the phrase search over the lines of a page.
#include "datafile/text_match.h"

#include <array>
#include <cstring>

#include "platform/cp437.h"

namespace gazette::datafile {
namespace {

// The accented Latin letters of code page 437: Ç ü é … Ü, and á í ó ú ñ Ñ. Their nearest ASCII
// forms are their plain letters; the Greek letters and signs further up have stand-ins that
// only look alike (ß's is "B"), so they are left as they are.
bool IsAccentedLatin(std::uint8_t code) {
  return (code >= 0x80 && code <= 0x9A) || (code >= 0xA0 && code <= 0xA5);
}

constexpr char kSpace = ' ';

std::array<std::uint8_t, 256> MakeFolds() {
  std::array<std::uint8_t, 256> folds{};
  for (int i = 0; i < 256; ++i) {
    auto code = static_cast<std::uint8_t>(i);
    if (IsAccentedLatin(code)) code = static_cast<std::uint8_t>(platform::Cp437Ascii(code));
    if (code >= 'A' && code <= 'Z') code = static_cast<std::uint8_t>(code - 'A' + 'a');
    folds[static_cast<std::size_t>(i)] = code;
  }
  return folds;
}

const std::array<std::uint8_t, 256>& Folds() {
  static const std::array<std::uint8_t, 256> folds = MakeFolds();
  return folds;
}

char Fold(char c) { return static_cast<char>(Folds()[static_cast<std::uint8_t>(c)]); }

// Whether a folded byte belongs to a word: a letter or a digit, the Greek letters and ß of
// code page 437 with them. Every other byte (a space, "-", "(", "'", a frame) ends a word.
bool IsWordByte(char folded) {
  const auto code = static_cast<std::uint8_t>(folded);
  return (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9') ||
         (code >= 0xE0 && code <= 0xEE && code != 0xEC);  // α ß Γ π Σ σ µ τ Φ Θ Ω δ, φ ε; not ∞
}

// The first place of `query` in `text` where it begins a word (or begins with no letter).
std::size_t FindAtWordStart(std::string_view text, std::string_view query) {
  std::size_t at = text.find(query);
  if (query.empty() || !IsWordByte(query.front())) return at;
  while (at != std::string_view::npos && at > 0 && IsWordByte(text[at - 1]))
    at = text.find(query, at + 1);
  return at;
}

}  // namespace

std::uint8_t FoldForMatch(std::uint8_t code) { return Folds()[code]; }

std::string FoldQuery(std::string_view query) {
  std::string folded;
  bool pendingSpace = false;
  for (const char c : query) {
    if (c == kSpace) {
      pendingSpace = !folded.empty();
      continue;
    }
    if (pendingSpace) folded += kSpace;
    pendingSpace = false;
    folded += Fold(c);
  }
  return folded;
}

std::string_view LongestWord(std::string_view foldedQuery) {
  std::string_view longest;
  while (!foldedQuery.empty()) {
    const std::size_t end = std::min(foldedQuery.find(kSpace), foldedQuery.size());
    if (end > longest.size()) longest = foldedQuery.substr(0, end);
    foldedQuery.remove_prefix(std::min(end + 1, foldedQuery.size()));
  }
  return longest;
}

FoldedWord::FoldedWord(std::string_view foldedWord) : word_(foldedWord) {}

namespace {

// Sixteen bytes side by side, so that sixteen places of the text are tested at once.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

Bytes16 Load16(const std::uint8_t* at) {
  Bytes16 v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

// The lanes of `v` that may hold a byte that folds to `folded`: for a letter its two ASCII cases
// and every byte above 127 (the accented letters; the exact test comes after), else the byte
// itself. Lanes are all ones where they may.
Bytes16 MayFoldTo(Bytes16 v, std::uint8_t folded) {
  if (folded >= 'a' && folded <= 'z') {
    return static_cast<Bytes16>((v | 0x20) == folded) | static_cast<Bytes16>(v >= 0x80);
  }
  return static_cast<Bytes16>(v == folded);
}

bool AnyLane(Bytes16 v) {
  std::uint64_t halves[2];
  std::memcpy(halves, &v, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

}  // namespace

// Each place where the word's first and last letters may stand is found sixteen places at a
// time; only those are compared letter by letter.
bool FoldedWord::In(std::string_view text) const {
  const std::size_t n = word_.size();
  if (n == 0) return true;
  if (text.size() < n) return false;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto& folds = Folds();
  const auto* word = reinterpret_cast<const std::uint8_t*>(word_.data());
  const auto matchesAt = [&](std::size_t at) {
    for (std::size_t i = 0; i < n; ++i) {
      if (folds[bytes[at + i]] != word[i]) return false;
    }
    return true;
  };
  const std::size_t places = text.size() - n + 1;  // where the word may begin
  std::size_t at = 0;
  for (; at + 16 <= places; at += 16) {
    const Bytes16 may =
        MayFoldTo(Load16(bytes + at), word[0]) & MayFoldTo(Load16(bytes + at + n - 1), word[n - 1]);
    if (!AnyLane(may)) continue;
    for (std::size_t lane = 0; lane < 16; ++lane) {
      if (may[lane] != 0 && matchesAt(at + lane)) return true;
    }
  }
  for (; at < places; ++at) {
    if (matchesAt(at)) return true;
  }
  return false;
}

std::vector<MatchSpan> FindInLines(std::span<const std::string> lines,
                                   std::string_view foldedQuery) {
  if (foldedQuery.empty()) return {};
  // the lines as one folded text, with where each of its bytes came from; a space that stands
  // for a line break or for a run of spaces comes from the first space of the run (or from no
  // column at all, for a break)
  struct Origin {
    int line;
    int column;  // -1: the break between two lines
  };
  std::string text;
  std::vector<Origin> origins;
  bool pendingSpace = false;
  Origin spaceOrigin{0, -1};
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const std::string& line = lines[l];
    if (!text.empty() && !pendingSpace) {
      pendingSpace = true;
      spaceOrigin = {static_cast<int>(l), -1};
    }
    for (std::size_t c = 0; c < line.size(); ++c) {
      if (line[c] == kSpace) {
        if (!pendingSpace && !text.empty())
          spaceOrigin = {static_cast<int>(l), static_cast<int>(c)};
        pendingSpace = !text.empty();
        continue;
      }
      if (pendingSpace) {
        text += kSpace;
        origins.push_back(spaceOrigin);
        pendingSpace = false;
      }
      text += Fold(line[c]);
      origins.push_back({static_cast<int>(l), static_cast<int>(c)});
    }
  }
  const std::size_t at = FindAtWordStart(text, foldedQuery);
  if (at == std::string::npos) return {};

  std::vector<MatchSpan> spans;
  for (std::size_t i = at; i < at + foldedQuery.size(); ++i) {
    const Origin& o = origins[i];
    if (o.column < 0) continue;  // a line break belongs to neither line
    if (!spans.empty() && spans.back().line == o.line) {
      spans.back().length = o.column - spans.back().column + 1;
    } else {
      spans.push_back({o.line, o.column, 1});
    }
  }
  return spans;
}

}  // namespace gazette::datafile
