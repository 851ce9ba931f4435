// Reading one profile document: order, sub-fields, nulls, empty fields and topics, and shapes
// the importer refuses.
#include "tools/import/profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/common/tool_error.h"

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

TEST(Profile, RefusesShapesItDoesNotKnowNamingTopicAndField) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {"{\"T\": ", "not a JSON document"},
      {"[1, 2]", "not an object of topics"},
      {R"({"T": 5})", "T: not an object of fields"},
      {R"({"T": {"F": 5}})", "T / F: not an object"},
      {R"({"T": {"F": {"text": 5}}})", "T / F: \"text\" is neither a string nor null"},
      {R"({"T": {"F": {"s": {"other": "x"}}}})", "T / F / s: unexpected key 'other'"},
      {R"({"T": {"F": {"s": [1]}}})", "T / F / s: not an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      TopicsFromJson(c.json);
      ADD_FAILURE() << "no error";
    } catch (const ToolError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace gazette::tools
