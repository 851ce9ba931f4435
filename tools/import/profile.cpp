// Reading a profile document into a tree that keeps the key order and repeated keys, then its
// categories, fields and sub-fields into topics, sections and paragraphs.
#include "tools/import/profile.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>

#include "tools/common/tool_error.h"
#include "tools/import/cp437_text.h"
#include "tools/import/markup_text.h"
#include "tools/import/pieces.h"

namespace gazette::tools {
namespace {

using Json = nlohmann::json;

// Keys nested deeper than this are read as labels of the level above: the document keeps all
// its text, and no walk over it recurses without bound.
constexpr std::size_t kMaxDepth = 48;

struct Node {
  enum class Kind { kNull, kText, kObject, kArray } kind = Kind::kNull;
  std::string key;                      // in its parent object; empty in an array
  std::string text;                     // kText: the string, or a number's or boolean's spelling
  std::vector<std::uint32_t> children;  // indices into the tree's nodes
};

// The document as a tree of nodes in one vector, children by index, so that neither building
// nor freeing it recurses.
class Tree : public nlohmann::json_sax<Json> {
 public:
  std::vector<Node> nodes;

  bool null() override { return Leaf(Node::Kind::kNull, {}); }
  bool boolean(bool value) override { return Leaf(Node::Kind::kText, value ? "true" : "false"); }
  bool number_integer(number_integer_t value) override {
    return Leaf(Node::Kind::kText, std::to_string(value));
  }
  bool number_unsigned(number_unsigned_t value) override {
    return Leaf(Node::Kind::kText, std::to_string(value));
  }
  bool number_float(number_float_t, const string_t& spelling) override {
    return Leaf(Node::Kind::kText, spelling);
  }
  bool string(string_t& value) override { return Leaf(Node::Kind::kText, std::move(value)); }
  bool binary(binary_t&) override { return Leaf(Node::Kind::kNull, {}); }
  bool start_object(std::size_t) override { return Open(Node::Kind::kObject); }
  bool start_array(std::size_t) override { return Open(Node::Kind::kArray); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& value) override {
    key_ = std::move(value);
    return true;
  }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& error) override {
    throw ToolError(std::string("not a JSON document: ") + error.what());
  }

 private:
  std::uint32_t Add(Node::Kind kind, std::string text) {
    Node node{kind, std::move(key_), std::move(text), {}};
    key_.clear();
    nodes.push_back(std::move(node));
    const auto index = static_cast<std::uint32_t>(nodes.size() - 1);
    if (!open_.empty()) nodes[open_.back()].children.push_back(index);
    return index;
  }
  bool Leaf(Node::Kind kind, std::string text) {
    Add(kind, std::move(text));
    return true;
  }
  bool Open(Node::Kind kind) {
    if (open_.size() >= kMaxDepth) {
      // the keys inside go to the open node; an array's items keep the key before it
      ++flattened_;
      return true;
    }
    open_.push_back(Add(kind, {}));
    return true;
  }
  bool Close() {
    if (flattened_ > 0) {
      --flattened_;
    } else if (!open_.empty()) {
      open_.pop_back();
    }
    return true;
  }

  std::vector<std::uint32_t> open_;
  std::size_t flattened_ = 0;
  std::string key_;
};

// The paragraphs of one field, with the labels that wait for their first piece.
class FieldWriter {
 public:
  FieldWriter(const Tree& tree, std::string where, std::vector<Rewrite>* rewrites)
      : tree_(tree), where_(std::move(where)), rewrites_(rewrites) {}

  std::vector<std::string> Paragraphs(const Node& field) {
    Value(field);
    return std::move(paragraphs_);
  }

 private:
  void Note(RewriteKind kind, std::string what) {
    if (rewrites_ != nullptr) rewrites_->push_back({kind, where_, std::move(what)});
  }

  void Piece(std::string piece) {
    std::string paragraph;
    for (const std::string& label : waiting_) paragraph += label + ": ";
    waiting_.clear();
    // "urban: 84%" gives the label "urban" that a later empty sub-field may head again
    if (const std::size_t colon = piece.find(": "); colon != std::string::npos) {
      seen_.insert(piece.substr(0, colon));
    }
    paragraphs_.push_back(paragraph + piece);
  }

  void Text(const Node& node) {
    std::string dropped;
    bool cut = false;
    for (std::string& piece : TextPieces(ProfileText(node.text, &cut), &dropped))
      Piece(std::move(piece));
    if (cut) {
      Note(RewriteKind::kMarkupCut, "a text of " + std::to_string(node.text.size()) +
                                        " bytes whose markup the parser could not read whole");
    }
    if (!dropped.empty()) Note(RewriteKind::kLabelDropped, "\"" + dropped + "\" ends its text");
  }

  // The node's own text ("text" keys) first, then every other member with its key as a label.
  void Value(const Node& node) {
    switch (node.kind) {
      case Node::Kind::kNull: return;  // the place of a picture
      case Node::Kind::kText: Text(node); return;
      case Node::Kind::kArray:
        for (const std::uint32_t child : node.children) Value(tree_.nodes[child]);
        return;
      case Node::Kind::kObject: break;
    }
    for (const std::uint32_t child : node.children) {
      if (tree_.nodes[child].key == "text") Value(tree_.nodes[child]);
    }
    std::vector<std::uint32_t> members;
    for (const std::uint32_t child : node.children) {
      if (tree_.nodes[child].key != "text") members.push_back(child);
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
      const Node& member = tree_.nodes[members[i]];
      const std::string label = ProfileName(member.key);
      const std::size_t mark = waiting_.size();
      const std::size_t before = paragraphs_.size();
      if (!label.empty()) waiting_.push_back(label);
      Value(member);
      if (paragraphs_.size() != before || waiting_.size() <= mark) {
        seen_.insert(label);
        continue;
      }
      // nothing came of it: a label of the values after it, or an empty value
      const bool heads = member.kind != Node::Kind::kNull && i + 1 < members.size() &&
                         seen_.count(ProfileName(tree_.nodes[members[i + 1]].key)) > 0;
      seen_.insert(label);
      if (heads) {
        Note(RewriteKind::kLabelJoined, "\"" + label + "\" heads the values after it");
      } else {
        waiting_.resize(mark);
      }
    }
  }

  const Tree& tree_;
  std::string where_;
  std::vector<Rewrite>* rewrites_;
  std::vector<std::string> paragraphs_;
  std::vector<std::string> waiting_;  // labels for the next piece, outermost first
  std::set<std::string> seen_;        // labels the field has given so far
};

Section SectionOf(const Tree& tree, const Node& field, const std::string& topic,
                  std::vector<Rewrite>* rewrites) {
  Section section{ProfileName(field.key), {}};
  section.paragraphs = FieldWriter(tree, topic + " / " + section.field, rewrites).Paragraphs(field);
  return section;
}

}  // namespace

std::string ProfileText(std::string_view utf8, bool* cut) {
  return Utf8ToCp437(MarkupToText(utf8, cut));
}

std::string ProfileName(std::string_view utf8) {
  std::string name = ProfileText(utf8);
  for (char& c : name) {
    if (c == '\n') c = ' ';
  }
  return FoldSpaces(name);
}

std::vector<Topic> TopicsFromJson(std::string_view jsonText, std::vector<Rewrite>* rewrites) {
  Tree tree;
  Json::sax_parse(jsonText.begin(), jsonText.end(), &tree);
  std::vector<Topic> topics;
  if (tree.nodes.empty() || tree.nodes.front().kind != Node::Kind::kObject) return topics;
  for (const std::uint32_t c : tree.nodes.front().children) {
    const Node& category = tree.nodes[c];
    Topic topic{ProfileName(category.key), {}};
    const auto add = [&](const Node& field) {
      Section section = SectionOf(tree, field, topic.name, rewrites);
      if (!section.paragraphs.empty()) topic.sections.push_back(std::move(section));
    };
    if (category.kind == Node::Kind::kObject) {
      for (const std::uint32_t f : category.children) add(tree.nodes[f]);
    } else {
      add(category);  // a category of a text of its own: one field, named as the category
    }
    if (!topic.sections.empty()) {
      topics.push_back(std::move(topic));
    } else if (rewrites != nullptr) {
      rewrites->push_back({RewriteKind::kEmptyCategory, topic.name, "no field with text"});
    }
  }
  return topics;
}

}  // namespace gazette::tools
