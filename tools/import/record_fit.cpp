// Splitting, joining and naming the topics and sections of a profile so that they fit.
#include "tools/import/record_fit.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "datafile/format.h"
#include "tools/import/wrap.h"

namespace gazette::tools {
namespace {

// Held as size_t so that they compare with container sizes, and pass through std::min beside them,
// without a cast at each use.
constexpr auto kMaxTopics = static_cast<std::size_t>(format::kMaxTopics);
constexpr auto kMaxSubHeads = static_cast<std::size_t>(format::kMaxSubHeads);
// the page holds the sub-heading line and the body lines
constexpr auto kMaxBodyLines = static_cast<std::size_t>(format::kMaxPageLines - 1);
constexpr auto kMaxTopicName = static_cast<std::size_t>(format::kMaxTopicWidth);
constexpr auto kMaxSubHeadName = static_cast<std::size_t>(format::kMaxSubHeadWidth);
constexpr const char* kNoName = "(no name)";

// The suffix is kept whole and the base gives way: "Administrative divisions" with n = 2 and a
// limit of 20 leaves 16 characters, "Administrative d (2)". At 19 the cut would end in a space,
// which is trimmed: "Administrative (2)". A limit of SIZE_MAX cuts nothing.
std::string Numbered(const std::string& base, std::size_t n, std::size_t maxLength) {
  const std::string suffix = " (" + std::to_string(n) + ")";
  std::string head = base.substr(0, maxLength > suffix.size() ? maxLength - suffix.size() : 0);
  while (!head.empty() && head.back() == ' ') head.pop_back();
  return head + suffix;
}

class Fitter {
 public:
  explicit Fitter(Profile& profile) : profile_(profile) {}

  // The order matters: splitting pages adds sections, which may overfill a menu, and splitting
  // menus adds topics, which may overfill the topic list. Names come last, since the steps before
  // them make names that are too long or repeated.
  void Run() {
    SplitPages();
    SplitMenus();
    JoinTopics();
    NameTopics();
    for (Topic& topic : profile_.topics) NameSections(topic);
  }

 private:
  void Note(RewriteKind kind, const std::string& where, std::string what) {
    profile_.rewrites.push_back({kind, where, std::move(what)});
  }

  static std::vector<std::string> Lines(const Section& section) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : section.paragraphs) {
      for (std::string& line : WrapParagraph(paragraph)) lines.push_back(std::move(line));
    }
    return lines;
  }

  // A section of more lines than a page holds, as sections of a page each; every wrapped line
  // wraps again to itself, so that the lines can stand as paragraphs. Each paragraph's room is
  // given back once it is wrapped, so that the section is held about once, not twice.
  void SplitPages() {
    for (Topic& topic : profile_.topics) {
      std::vector<Section> sections;
      for (Section& section : topic.sections) {
        // A first pass that only counts: a section that fits moves on with its paragraphs
        // unwrapped, and the count sizes the pages of one that doesn't.
        std::size_t count = 0;
        for (const std::string& paragraph : section.paragraphs)
          WrapLines(paragraph, format::kMaxPageWidth, nullptr, [&](std::string) { ++count; });
        if (count <= kMaxBodyLines) {
          sections.push_back(std::move(section));
          continue;
        }
        std::size_t part = 0;
        // Called only with a line at hand, so fewer than `count` lines are placed and the
        // subtraction below can't wrap around. With 500 body lines a page, 1200 lines reserve 500,
        // 500 and 200.
        const auto nextPage = [&] {
          ++part;
          sections.push_back(
              {part == 1 ? section.field : Numbered(section.field, part, SIZE_MAX), {}});
          sections.back().paragraphs.reserve(
              std::min(kMaxBodyLines, count - (part - 1) * kMaxBodyLines));
        };
        for (std::string& paragraph : section.paragraphs) {
          WrapLines(paragraph, format::kMaxPageWidth, nullptr, [&](std::string line) {
            // `part == 0` must be tested first: until this section has a page of its own,
            // `sections` is empty or ends with the section before it, which would otherwise take
            // these lines.
            if (part == 0 || sections.back().paragraphs.size() == kMaxBodyLines) nextPage();
            sections.back().paragraphs.push_back(std::move(line));
          });
          std::string().swap(paragraph);
        }
        std::vector<std::string>().swap(section.paragraphs);
        Note(RewriteKind::kSectionSplit, topic.name + " / " + section.field,
             std::to_string(count) + " lines, on " +
                 std::to_string((count + kMaxBodyLines - 1) / kMaxBodyLines) + " pages");
      }
      topic.sections = std::move(sections);
    }
  }

  void SplitMenus() {
    std::vector<Topic> topics;
    for (Topic& topic : profile_.topics) {
      if (topic.sections.size() <= kMaxSubHeads) {
        topics.push_back(std::move(topic));
        continue;
      }
      Note(RewriteKind::kSectionSplit, topic.name,
           std::to_string(topic.sections.size()) + " sub-headings, in " +
               std::to_string((topic.sections.size() + kMaxSubHeads - 1) / kMaxSubHeads) +
               " topics");
      // With room for 251 sub-headings, 600 sections give topics of 251, 251 and 98, starting at
      // 0, 251 and 502 as parts 1, 2 and 3.
      for (std::size_t from = 0; from < topic.sections.size(); from += kMaxSubHeads) {
        const std::size_t to = std::min(topic.sections.size(), from + kMaxSubHeads);
        const std::size_t part = from / kMaxSubHeads + 1;
        // The number is added without a limit here; NameTopics cuts the name later, and numbers it
        // again if the cut makes it repeat.
        Topic piece{part == 1 ? topic.name : Numbered(topic.name, part, SIZE_MAX), {}};
        for (std::size_t s = from; s < to; ++s)
          piece.sections.push_back(std::move(topic.sections[s]));
        topics.push_back(std::move(piece));
      }
    }
    profile_.topics = std::move(topics);
  }

  // The topic menu shows 23 topics: the rest go into the 23rd, and what its menu cannot hold
  // into its last section, as far as that page goes.
  void JoinTopics() {
    std::vector<Topic>& topics = profile_.topics;
    if (topics.size() <= kMaxTopics) return;
    // Stays valid to the end of the function: `topics` is only shrunk below, which doesn't move
    // the elements that remain.
    Topic& last = topics[kMaxTopics - 1];
    Note(RewriteKind::kSectionSplit, last.name,
         std::to_string(topics.size()) + " topics; those from this one on joined in it");
    // Done before the other topics' sections are appended, so that each section gets exactly one
    // topic name in front.
    for (Section& section : last.sections) section.field = last.name + " - " + section.field;
    for (std::size_t t = kMaxTopics; t < topics.size(); ++t) {
      for (Section& section : topics[t].sections) {
        section.field = topics[t].name + " - " + section.field;
        last.sections.push_back(std::move(section));
      }
    }
    topics.resize(kMaxTopics);
    if (last.sections.size() <= kMaxSubHeads) return;
    // Taken only after the last push_back, which could have moved the sections; the later resize
    // only shrinks.
    Section& end = last.sections[kMaxSubHeads - 1];
    std::vector<std::string> lines = Lines(end);
    std::size_t left = 0;
    for (std::size_t s = kMaxSubHeads; s < last.sections.size(); ++s) {
      // the joined section's name on a line of its own, then its text
      std::vector<std::string> more = WrapParagraph(last.sections[s].field);
      std::vector<std::string> body = Lines(last.sections[s]);
      more.insert(more.end(), body.begin(), body.end());
      for (std::string& line : more) {
        // Once the page is full its size no longer changes, so what is kept is an unbroken run
        // from the start. With room for 500, 495 lines and 8 more keep 5 and count 3 as left.
        if (lines.size() < kMaxBodyLines) {
          lines.push_back(std::move(line));
        } else {
          ++left;
        }
      }
    }
    end.paragraphs = std::move(lines);
    last.sections.resize(kMaxSubHeads);
    if (left > 0) {
      Note(RewriteKind::kSectionSplit, last.name + " / " + end.field,
           std::to_string(left) + " lines past what the menus and the page hold, left out");
    }
  }

  // `name` fitted to `maxLength` with no ":" where the line rules allow none; "" when it
  // needs no mending.
  static std::string Mended(const std::string& name, std::size_t maxLength, bool anyColon) {
    std::string fitted = name;
    if (anyColon) {
      for (char& c : fitted) {
        if (c == ':') c = ';';
      }
    }
    if (fitted.size() > maxLength) fitted.resize(maxLength);
    while (!fitted.empty() && fitted.back() == ' ') fitted.pop_back();
    // Checked after the cut and the trimming, since either can bring a colon to the end: "ab: cd"
    // cut to 4 becomes "ab:", then "ab;". Only the last of several colons changes.
    if (!anyColon) {
      while (!fitted.empty() && fitted.back() == ':') fitted.back() = ';';
    }
    if (fitted.empty()) fitted = kNoName;
    // A name that needs no change comes back equal to `name`, which is how the callers tell
    // whether to note a rewrite.
    return fitted;
  }

  void NameTopics() {
    std::set<std::string> used;
    for (Topic& topic : profile_.topics) {
      const std::string mended = Mended(topic.name, kMaxTopicName, false);
      if (mended != topic.name) {
        Note(RewriteKind::kNameMended, topic.name, "the topic is named \"" + mended + "\"");
      }
      std::string unique = mended;
      // Numbers are tried on `mended`, not on the last attempt, so suffixes don't pile up: with
      // "Energy" and "Energy (2)" taken, the next "Energy" becomes "Energy (3)".
      for (std::size_t n = 2; used.count(unique) > 0; ++n)
        unique = Numbered(mended, n, kMaxTopicName);
      if (unique != mended) {
        Note(RewriteKind::kNameRepeated, topic.name, "this topic again, named \"" + unique + "\"");
      }
      used.insert(unique);
      topic.name = unique;
    }
  }

  void NameSections(Topic& topic) {
    // One set for each call, so a sub-heading may recur under different topics.
    std::set<std::string> used;
    for (Section& section : topic.sections) {
      // Built before the field is renamed, so both notes below give the same place, under the
      // topic's final name.
      const std::string where = topic.name + " / " + section.field;
      const std::string mended = Mended(section.field, kMaxSubHeadName, true);
      if (mended != section.field) {
        Note(RewriteKind::kNameMended, where, "the sub-heading is named \"" + mended + "\"");
      }
      std::string unique = mended;
      for (std::size_t n = 2; used.count(unique) > 0; ++n) {
        unique = Numbered(mended, n, kMaxSubHeadName);
      }
      if (unique != mended) {
        Note(RewriteKind::kNameRepeated, where, "this sub-heading again, named \"" + unique + "\"");
      }
      used.insert(unique);
      section.field = unique;
    }
  }

  Profile& profile_;
};

}  // namespace

void FitProfile(Profile& profile) { Fitter(profile).Run(); }

}  // namespace gazette::tools
