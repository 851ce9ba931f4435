// The find rule's folding table and the phrase search over the lines of a page.
#include "datafile/text_match.h"

#include <array>
#include <bit>
#include <climits>
#include <cstring>

#include "datafile/byte_lanes.h"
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

namespace {

// The test of sixteen bytes for those that may fold to one byte of a word: for a letter its
// two ASCII cases and every byte above 127 (the accented letters; the exact test comes after),
// else the byte itself. Set up once for the word, so that the pass only compares.
struct LaneTest {
  using SignedBytes16 = std::int8_t __attribute__((vector_size(16)));
  explicit LaneTest(std::uint8_t folded) : value(folded) {
    if (folded >= 'a' && folded <= 'z') {
      caseBit = 0x20;
      below = 0;  // the bytes above 127, negative as signed bytes
    }
  }
  // Lanes are all ones where the byte may fold so.
  Bytes16 Of(Bytes16 v) const {
    return static_cast<Bytes16>((v | caseBit) == value) |
           std::bit_cast<Bytes16>(std::bit_cast<SignedBytes16>(v) < below);
  }
  std::uint8_t value;
  std::uint8_t caseBit = 0;
  std::int8_t below = INT8_MIN;  // none
};

// How rare a folded byte is in text, lower for rarer: the letters by how often English uses
// them, the rest rarer than any letter. The pass looks first for a word's two rarest bytes.
int Commonness(std::uint8_t folded) {
  constexpr std::string_view kByUse = "zqxjkvbpygfwmucldrhsnioate";
  const std::size_t at = kByUse.find(static_cast<char>(folded));
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

FoldedWord::FoldedWord(std::string_view foldedWord) : word_(foldedWord) {
  const auto* word = reinterpret_cast<const std::uint8_t*>(word_.data());
  for (std::size_t i = 1; i < word_.size(); ++i) {
    if (Commonness(word[i]) < Commonness(word[rarer_])) {
      rare_ = rarer_;
      rarer_ = i;
    } else if (rare_ == rarer_ || Commonness(word[i]) < Commonness(word[rare_])) {
      rare_ = i;
    }
  }
}

// Each place where the word's two rarest bytes may stand is found sixteen places at a time;
// only those are compared byte by byte.
std::size_t FoldedWord::Find(std::string_view text) const {
  const std::size_t n = word_.size();
  if (n == 0) return 0;
  if (text.size() < n) return std::string_view::npos;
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
  const std::size_t rare = rare_, rarer = rarer_;
  const LaneTest first(word[rare]), second(word[rarer]);
  const auto mayBeginAt = [&](std::size_t at) {
    return first.Of(Load16(bytes + at + rare)) & second.Of(Load16(bytes + at + rarer));
  };
  std::size_t at = 0;
  // thirty-two places a turn: one test of both halves at once, as most turns find none
  for (; at + 32 <= places; at += 32) {
    const Bytes16 low = mayBeginAt(at), high = mayBeginAt(at + 16);
    if (LaneBits(low | high) == 0) continue;
    for (std::uint32_t lanes = LaneBits(low) | (LaneBits(high) << 16); lanes != 0;
         lanes &= lanes - 1) {
      const auto lane = static_cast<std::size_t>(__builtin_ctz(lanes));
      if (matchesAt(at + lane)) return at + lane;
    }
  }
  // sixteen, as on a short line
  for (; at + 16 <= places; at += 16) {
    for (std::uint32_t lanes = LaneBits(mayBeginAt(at)); lanes != 0; lanes &= lanes - 1) {
      const auto lane = static_cast<std::size_t>(__builtin_ctz(lanes));
      if (matchesAt(at + lane)) return at + lane;
    }
  }
  for (; at < places; ++at) {
    if (matchesAt(at)) return at;
  }
  return std::string_view::npos;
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
