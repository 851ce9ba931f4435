// Reading a profile document with the key order kept: categories, fields and sub-fields.
#include "tools/import/profile.h"

#include <nlohmann/json.hpp>

#include "tools/common/tool_error.h"
#include "tools/import/cp437_text.h"
#include "tools/import/pieces.h"

namespace gazette::tools {
namespace {

// plain nlohmann::json would sort the keys, and with them the topics and sub-headings
using Json = nlohmann::ordered_json;

std::vector<std::string> PiecesOf(const Json& text, const std::string& where) {
  if (text.is_null()) return {};  // the place of a picture
  if (!text.is_string()) throw ToolError(where + ": \"text\" is neither a string nor null");
  return TextPieces(Utf8ToCp437(text.get_ref<const std::string&>()));
}

// A sub-field's text: {"text": ...}; a bare string or null is taken the same way.
std::vector<std::string> SubFieldPieces(const Json& value, const std::string& where) {
  if (value.is_null() || value.is_string()) return PiecesOf(value, where);
  if (!value.is_object()) throw ToolError(where + ": not an object");
  std::vector<std::string> pieces;
  for (const auto& [key, inner] : value.items()) {
    if (key != "text") throw ToolError(where + ": unexpected key '" + key + "'");
    pieces = PiecesOf(inner, where);
  }
  return pieces;
}

Section SectionOf(const std::string& field, const Json& value, const std::string& where) {
  Section section{Utf8ToCp437(field), {}};
  if (value.is_null() || value.is_string()) {
    section.paragraphs = PiecesOf(value, where);
    return section;
  }
  if (!value.is_object()) throw ToolError(where + ": not an object");
  if (const auto text = value.find("text"); text != value.end()) {
    section.paragraphs = PiecesOf(*text, where);
  }
  for (const auto& [key, sub] : value.items()) {
    if (key == "text") continue;
    std::vector<std::string> pieces = SubFieldPieces(sub, where + " / " + key);
    if (pieces.empty()) continue;
    std::string label = Utf8ToCp437(key);
    for (char& c : label) {
      if (c == '\n') c = ' ';
    }
    section.paragraphs.push_back(FoldSpaces(label) + ": " + pieces.front());
    for (std::size_t i = 1; i < pieces.size(); ++i) section.paragraphs.push_back(pieces[i]);
  }
  return section;
}

}  // namespace

std::vector<Topic> TopicsFromJson(std::string_view jsonText) {
  Json doc;
  try {
    doc = Json::parse(jsonText.begin(), jsonText.end());
  } catch (const Json::exception& error) {
    throw ToolError(std::string("not a JSON document: ") + error.what());
  }
  if (!doc.is_object()) throw ToolError("the document is not an object of topics");
  std::vector<Topic> topics;
  for (const auto& [category, fields] : doc.items()) {
    if (!fields.is_object()) throw ToolError(category + ": not an object of fields");
    Topic topic{Utf8ToCp437(category), {}};
    for (const auto& [field, value] : fields.items()) {
      Section section = SectionOf(field, value, category + " / " + field);
      if (!section.paragraphs.empty()) topic.sections.push_back(std::move(section));
    }
    if (!topic.sections.empty()) topics.push_back(std::move(topic));
  }
  return topics;
}

}  // namespace gazette::tools
