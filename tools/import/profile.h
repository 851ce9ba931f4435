// One country profile of the package turned into what the data text holds: topics, their
// sub-headings, and each sub-heading's paragraphs, in the order the document gives them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/import/rewrites.h"

namespace gazette::tools {

struct Section {
  std::string field;                    // the sub-heading's name
  std::vector<std::string> paragraphs;  // each wrapped on its own
};

struct Topic {
  std::string name;
  std::vector<Section> sections;
};

struct Profile {
  std::string code;  // the file's name without ".json"
  std::string name;  // the country name of the index and the header lines
  std::vector<Topic> topics;
  std::vector<Rewrite> rewrites;  // "where" without the country, until the package adds it
};

// Profile text as the data text holds it: markup read, characters in code page 437, line feeds
// kept as breaks.
// `cut` as MarkupToText sets it.
std::string ProfileText(std::string_view utf8, bool* cut = nullptr);
// A key of the document as a name: its text, breaks as spaces, spaces folded.
std::string ProfileName(std::string_view utf8);

// The topics of a profile document (JSON text): category -> topic, field -> sub-heading, all
// in document order, keys that repeat kept. A field's paragraphs are the pieces of its "text",
// then for each of its sub-fields, at any depth, the pieces of the sub-field with its key as a
// label before the first one: "key: first piece", "key: inner key: first piece" (a first piece
// that already begins with its key, or with the last part of a key such as "improved: total",
// and ": " is not given it again). Numbers and
// booleans count as their text, the items of an array as the values of its key in turn, and
// a category that is no object as a field of its own name. Null texts and sub-fields without
// pieces are skipped, except that an empty sub-field whose next sub-field repeats a label the
// field has already given (the "urban" of "improved: urban: 84%" after "unimproved") heads the
// values after it. A field or topic left without paragraphs is left out. What is rewritten is
// added to `rewrites`. Throws ToolError for a text that is not a JSON document.
std::vector<Topic> TopicsFromJson(std::string_view jsonText,
                                  std::vector<Rewrite>* rewrites = nullptr);

}  // namespace gazette::tools
