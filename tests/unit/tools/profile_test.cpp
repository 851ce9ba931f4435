// Reading one profile document: order, sub-fields, nulls, empty fields and topics, the shapes
// and markup of the later editions, and the one thing the importer refuses: a text not JSON.
#include "tools/import/profile.h"

#include <gtest/gtest.h>
#include <libxml/xmlmemory.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tools/common/tool_error.h"
#include "tools/import/markup_text.h"

namespace gazette::tools {
namespace {

using Texts = std::vector<std::string>;

// "Topic / Field: paragraph | paragraph" per section, to compare a whole document at once.
Texts Outline(const std::vector<Topic>& topics) {
  Texts outline;
  for (const Topic& topic : topics) {
    for (const Section& section : topic.sections) {
      std::string line = topic.name + " / " + section.field + ":";
      for (std::size_t i = 0; i < section.paragraphs.size(); ++i) {
        line += (i ? " | " : " ") + section.paragraphs[i];
      }
      outline.push_back(line);
    }
  }
  return outline;
}

TEST(Profile, KeepsTheDocumentsKeyOrder) {
  const auto topics = TopicsFromJson(R"({
    "Zeta": {"Second": {"text": "b"}, "First": {"text": "a"}},
    "Alpha": {"Only": {"text": "c"}}
  })");
  EXPECT_EQ(Outline(topics), (Texts{"Zeta / Second: b", "Zeta / First: a", "Alpha / Only: c"}));
}

TEST(Profile, TextThenEachSubFieldWithItsKey) {
  const struct {
    const char* name;
    std::string json;
    Texts outline;
  } cases[] = {
      {"sub-fields after the text",
       R"({"T": {"F": {"text": "x", "b": {"text": "1"}, "a": {"text": "2"}}}})",
       {"T / F: x | b: 1 | a: 2"}},
      {"a value that begins with its own label gives it once",
       R"({"T": {"F": {"note": "note: in 2021 dollars", "improved": {"urban": "Urban: 84%",
                        "rural": "rural 81%"}, "total": {"text": "total: total: 90%"},
                        "unimproved: total": "total: 10%"}}})",
       {"T / F: note: in 2021 dollars | improved: Urban: 84% | rural: rural 81% | "
        "total: total: 90% | unimproved: total: 10%"}},
      {"further pieces of a sub-field",
       R"({"T": {"F": {"s": {"text": " ++ one ++ two"}}}})",
       {"T / F: s: one | two"}},
      {"a null text is a picture's place",
       R"({"T": {"F": {"text": "x", "map": {"text": null}}}})",
       {"T / F: x"}},
      {"a sub-field of no pieces",
       R"({"T": {"F": {"text": "x", "s": {"text": " ++ \n "}}}})",
       {"T / F: x"}},
      {"a field with no paragraphs is left out",
       R"({"T": {"F": {"text": null}, "G": {"text": "y"}}})",
       {"T / G: y"}},
      {"a topic with no fields left is left out",
       R"({"T": {"F": {"p": {"text": null}}}, "U": {"G": {"text": "y"}}})",
       {"U / G: y"}},
      {"a lead-in in the text",
       R"({"T": {"F": {"text": "note:\nthe rest"}}})",
       {"T / F: note: the rest"}},
      {"names and keys in code page 437",
       R"({"T\u00e9": {"F\u2019s": {"k\u00e9y": {"text": "v"}}}})",
       {"T\x82 / F's: k\x82y: v"}},
      {"a bare string is a text",
       R"({"T": {"F": "x ++ y", "G": {"s": "z"}}})",
       {"T / F: x | y", "T / G: s: z"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Outline(TopicsFromJson(c.json)), c.outline);
  }
}

TEST(Profile, AnyJsonDocumentIsReadOnlyOtherTextIsRefused) {
  const struct {
    const char* json;
    Texts outline;
  } cases[] = {
      {"[1, 2]", {}},                        // no categories
      {R"({"T": 5})", {"T / T: 5"}},         // a category of a text of its own
      {R"({"T": {"F": 5}})", {"T / F: 5"}},  // numbers and booleans as written
      {R"({"T": {"F": {"text": 2.50, "b": true}}})", {"T / F: 2.50 | b: true"}},
      {R"({"T": {"F": {"s": {"other": "x"}}}})", {"T / F: s: other: x"}},   // any depth
      {R"({"T": {"F": {"s": [1, {"k": "v"}]}}})", {"T / F: s: 1 | k: v"}},  // arrays in turn
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(Outline(TopicsFromJson(c.json)), c.outline);
  }
  for (const char* text : {"{\"T\": ", "", "{\"T\": {} } x"}) {
    SCOPED_TRACE(text);
    try {
      TopicsFromJson(text);
      ADD_FAILURE() << "no error";
    } catch (const ToolError& error) {
      EXPECT_NE(std::string(error.what()).find("not a JSON document"), std::string::npos)
          << error.what();
    }
  }
}

// The shapes of the later editions, each in a small document of its own.
TEST(Profile, LaterShapesComeOutAsTheirText) {
  const struct {
    const char* name;
    std::string json;
    Texts outline;
  } cases[] = {
      {"paragraphs and line breaks are breaks, inline elements leave their text",
       R"({"T": {"F": {"text": "<p>One <b>bold</b> <em>word</em>.</p><p>Two<br>Three</p>"}}})",
       {"T / F: One bold word. | Two | Three"}},
      {"entities decoded",
       R"({"T": {"F": "caf&eacute; &amp; bar&nbsp;&nbsp;5&#8211;6 &lt;1% &rsquo;"}})",
       {"T / F: caf\x82 & bar 5-6 <1% '"}},
      {"attributes never reach the text, not even with a colon in them",
       R"({"T": {"F": "see <a href=\"x\" data-bind=\"attr: { title: label }, click : onClick\">the list:</a> here"}})",
       {"T / F: see the list: here"}},
      {"a bare < and & stay text", R"({"T": {"F": "<100 ha; AT&T"}})", {"T / F: <100 ha; AT&T"}},
      {"a text that begins with a break joins its label",
       R"({"T": {"F": {"email and website": "<br>one@example.org<br><br>https://example.org/"}}})",
       {"T / F: email and website: one@example.org | https://example.org/"}},
      {"a heading in bold with its value after a break",
       R"({"T": {"F": "<strong>note:</strong><br>the rest"}})",
       {"T / F: note: the rest"}},
      {"deeper nesting gives labels in a row",
       R"({"T": {"F": {"a": {"b": {"c": {"text": "1"}}, "d": "2"}}}})",
       {"T / F: a: b: c: 1 | d: 2"}},
      {"stray spaces in keys", R"({"T ": {" F  ": {"total ": "5"}}})", {"T / F: total: 5"}},
      {"a key given twice keeps both",
       R"({"T": {"F": {"website": "a.org", "website": "b.org"}}})",
       {"T / F: website: a.org | website: b.org"}},
      {"an empty label heads the labels it repeats",
       R"({"T": {"F": {"improved": " ++ urban: 84% ++ rural: 81%", "unimproved": "", "urban": "16%", "rural": "19%"}}})",
       {"T / F: improved: urban: 84% | rural: 81% | unimproved: urban: 16% | rural: 19%"}},
      {"an empty value before a new label is left out",
       R"({"T": {"F": {"birthright": "", "dual": "no", "residency": ""}}})",
       {"T / F: dual: no"}},
      {"a category that leaves no fields",
       R"({"T": {}, "U": {"F": {"text": null}}, "V": {"G": "x"}})",
       {"V / G: x"}},
      {"markup in keys", R"({"<b>T</b>": {"F<br>G": "x"}})", {"T / F G: x"}},
      {"other scripts romanized",
       R"j({"T": {"F": "\u041c\u0438\u0440 (Russian)"}})j",
       {"T / F: Mir (Russian)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Outline(TopicsFromJson(c.json)), c.outline);
  }
}

TEST(Profile, RewritesAreCountedWhereTheyHappen) {
  std::vector<Rewrite> rewrites;
  TopicsFromJson(R"({"E": {}, "T": {"F": {"text": "x ++ note:", "u": "", "a": "1"}},
                     "A": {"G": {"a": "1", "u": "", "a": "2"}}})",
                 &rewrites);
  ASSERT_EQ(rewrites.size(), 3u);
  EXPECT_EQ(rewrites[0].kind, RewriteKind::kEmptyCategory);
  EXPECT_EQ(rewrites[0].where, "E");
  EXPECT_EQ(rewrites[1].kind, RewriteKind::kLabelDropped);
  EXPECT_EQ(rewrites[1].where, "T / F");
  EXPECT_EQ(rewrites[2].kind, RewriteKind::kLabelJoined);
  EXPECT_EQ(rewrites[2].where, "A / G");
}

// A profile of more paragraphs than a record can show, every menu and page full, holds only
// those it can show; the rest are counted in one rewrite, never held. So does the value of a
// "text" key, which goes first in its object and so is counted from where it begins.
TEST(Profile, ParagraphsPastWhatARecordCanShowAreCountedNotHeld) {
  const std::size_t canShow = 23 * 251 * 501;  // topics, sub-headings, page lines
  // as many paragraphs as the record can show in one text, seven numbers past them in the
  // "text" key's value, and an array past them in the document
  std::string lines = "1";
  for (std::size_t i = 1; i < canShow; ++i) lines += "\\n1";
  const std::string json = "{\"T\": {\"F\": \"first\", \"G\": {\"text\": [\"" + lines +
                           "\", 1, 1, 1, 1, 1, 1, 1], \"H\": [1, 1]}}}";
  std::vector<Rewrite> rewrites;
  const std::vector<Topic> topics = TopicsFromJson(json, &rewrites);
  ASSERT_EQ(topics.size(), 1u);
  ASSERT_EQ(topics[0].sections.size(), 2u);
  // F's paragraph and sub-heading take two of what the record shows
  EXPECT_EQ(topics[0].sections[1].paragraphs.size(), canShow - 2);
  ASSERT_EQ(rewrites.size(), 1u);
  EXPECT_EQ(rewrites[0].kind, RewriteKind::kSectionSplit);
  EXPECT_EQ(rewrites[0].where, "T / G");
  EXPECT_EQ(rewrites[0].what,
            "2 paragraphs and 10 more values from here on past what the menus and the pages "
            "hold, left out")
      << "the numbers past what a record can show, and H with its two, are not even read in";
}

// Markup nested past the parser's usual 256 levels, and a text past its usual 10 MB in one
// node, come out whole: nothing of either is dropped, and nothing is listed as cut.
TEST(Profile, MarkupOfAnyDepthAndTextOfAnyLengthIsReadWhole) {
  const auto nested = [](int depth, const std::string& inner) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<span>";
    text += inner;
    for (int i = 0; i < depth; ++i) text += "</span>";
    return text + " after";
  };
  const std::string longWord(11'000'000, 'a');
  const struct {
    const char* name;
    std::string markup;
    std::string text;
  } cases[] = {
      {"300 levels deep", nested(300, "deep"), "deep after"},
      {"20000 levels deep", nested(20000, "deep"), "deep after"},
      {"11 MB in one text node", "<b>" + longWord + "</b> after", longWord + " after"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool cut = true;
    std::string text = MarkupToText(c.markup, &cut);
    std::erase(text, '\n');  // the breaks of the document's body around it
    EXPECT_EQ(text.size(), c.text.size());
    EXPECT_TRUE(text == c.text) << text.substr(0, 40);
    EXPECT_FALSE(cut);
  }
}

}  // namespace
// libxml2 running out of room in the middle of a text: the parser gives up on the rest, which is
// as much a limit as any of its own. What it read is kept, and the cut is a rewrite of its own,
// counted for the summary and listed by -v, never a silent loss.
TEST(Profile, MarkupTheParserCannotReadWholeIsAListedRewrite) {
  // while the test reads the text, every growth of a block past a megabyte is refused: the text
  // node's, as the parser adds the text's characters to it
  static bool refusing = false;
  struct Allocator {
    static void* Realloc(void* block, std::size_t size) {
      return refusing && size > (1u << 20) ? nullptr : std::realloc(block, size);
    }
  };
  xmlFreeFunc oldFree = nullptr;
  xmlMallocFunc oldMalloc = nullptr;
  xmlReallocFunc oldRealloc = nullptr;
  xmlStrdupFunc oldStrdup = nullptr;
  ASSERT_EQ(xmlMemGet(&oldFree, &oldMalloc, &oldRealloc, &oldStrdup), 0);
  ASSERT_EQ(xmlMemSetup(oldFree, oldMalloc, Allocator::Realloc, oldStrdup), 0);
  const std::string word(3'000'000, 'a');
  const std::string json = "{\"T\": {\"F\": \"<b>" + word + "</b> after\"}}";
  std::vector<Rewrite> rewrites;
  refusing = true;
  const std::vector<Topic> topics = TopicsFromJson(json, &rewrites);
  refusing = false;
  xmlMemSetup(oldFree, oldMalloc, oldRealloc, oldStrdup);
  ASSERT_EQ(topics.size(), 1u);
  ASSERT_EQ(topics[0].sections.size(), 1u);
  ASSERT_FALSE(topics[0].sections[0].paragraphs.empty()) << "what was read is kept";
  EXPECT_LT(topics[0].sections[0].paragraphs[0].size(), word.size());
  ASSERT_EQ(rewrites.size(), 1u);
  EXPECT_EQ(rewrites[0].kind, RewriteKind::kMarkupCut);
  EXPECT_EQ(rewrites[0].where, "T / F");
  EXPECT_EQ(rewrites[0].what, "a text of " + std::to_string(word.size() + 13) +
                                  " bytes whose markup the parser could not read whole");
  EXPECT_EQ(CountRewrites(rewrites)[static_cast<std::size_t>(RewriteKind::kMarkupCut)], 1u);
}

}  // namespace gazette::tools
