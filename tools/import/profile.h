// One country profile of the package turned into what the data text holds: topics, their
// sub-headings, and each sub-heading's paragraphs, in the order the document gives them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
};

// The topics of a profile document (JSON text): category -> topic, field -> sub-heading, all
// in document order. A field's paragraphs are the pieces of its "text", then for each of its
// sub-fields "key: first piece" and that sub-field's further pieces. Null texts and sub-fields
// without pieces are skipped, and a field or topic left without paragraphs is left out. All
// text is turned into code page 437. Throws ToolError, naming the topic and field, for a
// document that is not JSON or not of this shape.
std::vector<Topic> TopicsFromJson(std::string_view jsonText);

}  // namespace gazette::tools
