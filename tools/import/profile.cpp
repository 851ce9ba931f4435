// Reading a profile document into a tree that keeps the key order and repeated keys, then its
// categories, fields and sub-fields into topics, sections and paragraphs.
#include "tools/import/profile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <deque>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "datafile/format.h"
#include "tools/common/counted.h"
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

constexpr std::uint32_t kNoNode = UINT32_MAX;

// A value of the document: a few numbers, its key and text kept in the tree's one string, so
// that an array of millions of short items costs a small multiple of its bytes. A text is kept
// as its pieces (TextPieces of ProfileText), each a paragraph to be; a long one apart, so that
// it is never copied.
struct Node {
  enum class Kind : std::uint8_t { kNull, kText, kLongText, kObject, kArray } kind = Kind::kNull;
  std::uint32_t key = 0, keyLength = 0;  // in its parent object; empty in an array
  // kText: the pieces, one after another with a line feed between them (no piece holds one);
  // kLongText: `text` is the index of its pieces among the long texts
  std::uint32_t text = 0, textLength = 0;
  std::uint32_t firstChild = kNoNode;  // indices into the tree's nodes
  std::uint32_t nextSibling = kNoNode;
};

// What the reading of a text had to say, for the few texts that need it: markup the parser could
// not read whole, a bare label at the end.
struct TextNote {
  std::size_t bytes = 0;  // of the text as the document gives it
  bool cut = false;
  std::string droppedLeadIn;
};

// What a record can show of a profile at most, in lines: every topic's menu full and every page
// full. A paragraph takes at least one, as does a section's sub-heading.
constexpr std::size_t kRecordLines = static_cast<std::size_t>(format::kMaxTopics) *
                                     static_cast<std::size_t>(format::kMaxSubHeads) *
                                     static_cast<std::size_t>(format::kMaxPageLines);

// Pieces past this many bytes are held as strings of their own, moved, not copied.
constexpr std::size_t kLongText = 4096;

// The document as a tree of nodes, children by index, so that neither building nor freeing it
// recurses; in blocks, so that it grows without copying itself. Each text is read into its
// pieces as it comes, the document's own string given up at once. Values that cannot be shown
// are left out as they come: a null in an array, and everything after as many pieces (a
// paragraph each) as a record can show, but what a "text" key holds, which goes first in its
// object; inside that, the same holds again from where it begins.
class Tree : public nlohmann::json_sax<Json> {
 public:
  std::deque<Node> nodes;

  std::string_view Key(const Node& node) const { return Chars(node.key, node.keyLength); }
  std::string_view Text(const Node& node) const { return Chars(node.text, node.textLength); }
  // The pieces of a kLongText node, to be moved out once.
  std::vector<std::string>& LongText(const Node& node) { return longTexts_[node.text]; }
  // What was noted in reading the text of `node`; null when nothing was.
  const TextNote* NoteOf(const Node& node) const {
    const auto found = notes_.find(&node);
    return found == notes_.end() ? nullptr : &found->second;
  }
  // How many pieces `node` holds, at any depth: the paragraphs it can give at most.
  std::size_t Pieces(const Node& node) const {
    switch (node.kind) {
      case Node::Kind::kNull: return 0;
      case Node::Kind::kText:
        return node.textLength == 0 ? 0
                                    : 1 + static_cast<std::size_t>(std::count(
                                              Text(node).begin(), Text(node).end(), '\n'));
      case Node::Kind::kLongText: return longTexts_[node.text].size();
      case Node::Kind::kObject:
      case Node::Kind::kArray: break;
    }
    std::size_t pieces = 0;
    for (std::uint32_t c = node.firstChild; c != kNoNode; c = nodes[c].nextSibling)
      pieces += Pieces(nodes[c]);
    return pieces;
  }
  // The children of `node`, in document order.
  std::vector<std::uint32_t> Children(const Node& node) const {
    std::vector<std::uint32_t> children;
    for (std::uint32_t c = node.firstChild; c != kNoNode; c = nodes[c].nextSibling)
      children.push_back(c);
    return children;
  }

  bool null() override {
    // an array's null is the place of a picture, and shows nothing
    if (!open_.empty() && open_.back().kind == Node::Kind::kArray) {
      key_.clear();
      return true;
    }
    if (Keeps()) Add(Node::Kind::kNull, {});
    return true;
  }
  bool boolean(bool value) override { return Spelled(value ? "true" : "false"); }
  bool number_integer(number_integer_t value) override { return Spelled(std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Spelled(std::to_string(value)); }
  bool number_float(number_float_t, const string_t& spelling) override { return Spelled(spelling); }
  bool string(string_t& value) override {
    if (!Keeps()) return true;
    // the parser's own copy goes first: only the pieces are held
    std::string raw = std::move(value);
    ReadText(raw);
    return true;
  }
  bool binary(binary_t&) override {
    if (Keeps()) Add(Node::Kind::kNull, {});
    return true;
  }
  bool start_object(std::size_t) override { return OpenNode(Node::Kind::kObject); }
  bool start_array(std::size_t) override { return OpenNode(Node::Kind::kArray); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& value) override {
    key_ = std::move(value);
    return true;
  }
  void Done() { chars_.shrink_to_fit(); }
  // How many values were left out as they came.
  std::size_t Dropped() const { return dropped_; }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& error) override {
    throw ToolError(std::string("not a JSON document: ") + error.what());
  }

 private:
  std::string_view Chars(std::uint32_t at, std::uint32_t length) const {
    return std::string_view(chars_).substr(at, length);
  }
  std::uint32_t Keep(std::string_view text) {
    if (chars_.size() + text.size() >= UINT32_MAX)
      throw ToolError("a profile of more than 4 GB of text");
    const auto at = static_cast<std::uint32_t>(chars_.size());
    chars_ += text;
    return at;
  }
  // Whether the value now coming is kept: always as a "text" key's, else until as many pieces
  // are certain as a record can show, since the innermost "text" key's value began (or the
  // document did).
  bool Keeps() {
    const bool inDropped = !open_.empty() && open_.back().node == kNoNode;
    const std::size_t since = textStarts_.empty() ? 0 : textStarts_.back();
    if (!inDropped && (key_ == "text" || certain_ - since < kRecordLines)) return true;
    ++dropped_;
    key_.clear();
    return false;
  }
  std::uint32_t Add(Node::Kind kind, std::string_view text) {
    if (nodes.size() >= kNoNode - 1) throw ToolError("a profile of more than 4 billion values");
    Node node{kind, Keep(key_), static_cast<std::uint32_t>(key_.size()), Keep(text),
              static_cast<std::uint32_t>(text.size())};
    key_.clear();
    const auto index = static_cast<std::uint32_t>(nodes.size());
    nodes.push_back(node);
    if (!open_.empty()) {
      Open& parent = open_.back();
      if (parent.lastChild == kNoNode) {
        nodes[parent.node].firstChild = index;
      } else {
        nodes[parent.lastChild].nextSibling = index;
      }
      parent.lastChild = index;
    }
    return index;
  }
  // A kept text read into its pieces.
  void ReadText(std::string& raw) {
    TextNote note;
    note.bytes = raw.size();
    std::string text = ProfileText(raw, &note.cut);
    std::string().swap(raw);
    std::vector<std::string> pieces = TextPieces(text, &note.droppedLeadIn);
    std::string().swap(text);
    certain_ += pieces.size();
    std::size_t bytes = 0;
    for (const std::string& piece : pieces) bytes += piece.size() + 1;
    std::uint32_t index = 0;
    if (bytes > kLongText) {
      index = Add(Node::Kind::kLongText, {});
      nodes[index].text = static_cast<std::uint32_t>(longTexts_.size());
      longTexts_.push_back(std::move(pieces));
    } else {
      std::string joined;
      joined.reserve(bytes);
      for (const std::string& piece : pieces) {
        if (!joined.empty()) joined += '\n';
        joined += piece;
      }
      index = Add(Node::Kind::kText, joined);
    }
    // a deque's elements stay where they are as it grows
    if (note.cut || !note.droppedLeadIn.empty()) notes_.emplace(&nodes[index], std::move(note));
  }
  // A number's or boolean's spelling: ASCII with no space, line feed, markup or colon, so its one
  // piece as it is.
  bool Spelled(std::string_view spelling) {
    if (!Keeps()) return true;
    Add(Node::Kind::kText, spelling);
    ++certain_;
    return true;
  }
  bool OpenNode(Node::Kind kind) {
    if (open_.size() >= kMaxDepth) {
      // the keys inside go to the open node; an array's items keep the key before it
      ++flattened_;
      return true;
    }
    const bool text = key_ == "text";
    if (!Keeps()) {
      open_.push_back({kNoNode, kNoNode, kind, false});
      return true;
    }
    open_.push_back({Add(kind, {}), kNoNode, kind, text});
    if (text) textStarts_.push_back(certain_);
    return true;
  }
  bool Close() {
    if (flattened_ > 0) {
      --flattened_;
    } else if (!open_.empty()) {
      if (open_.back().text) textStarts_.pop_back();
      open_.pop_back();
    }
    return true;
  }

  struct Open {
    std::uint32_t node;  // kNoNode: left out, with all it holds
    std::uint32_t lastChild;
    Node::Kind kind;
    bool text;  // the value of a "text" key
  };
  std::vector<Open> open_;
  std::size_t flattened_ = 0;
  std::vector<std::size_t> textStarts_;  // certain_ where each open "text" key's value began
  std::size_t certain_ = 0;              // pieces kept, a paragraph each
  std::size_t dropped_ = 0;
  std::string key_;
  std::string chars_;  // every key and short text, one after another
  std::vector<std::vector<std::string>> longTexts_;
  std::unordered_map<const Node*, TextNote> notes_;
};

// The lines a record can show, taken by paragraphs and sub-headings in the order the page gives
// them. The fitting keeps the text in that order up to what the menus and pages hold; so once
// they are taken, a paragraph cannot be shown and is counted instead of held.
class Budget {
 public:
  // A paragraph of the field `where`: false when it cannot be shown, and is counted.
  bool Take(const std::string& where) {
    if (left_ > 0) {
      --left_;
      return true;
    }
    if (dropped_++ == 0) firstDropped_ = where;
    return false;
  }
  // A section's sub-heading.
  void TakeSubHead() {
    if (left_ > 0) --left_;
  }
  std::size_t Dropped() const { return dropped_; }
  const std::string& FirstDropped() const { return firstDropped_; }
  // How many paragraphs can still be shown.
  std::size_t Left() const { return left_; }

 private:
  std::size_t left_ = kRecordLines;
  std::size_t dropped_ = 0;
  std::string firstDropped_;
};

// `piece` begins with `label` and ": ", letter case aside.
bool BeginsWithLabel(std::string_view piece, std::string_view label) {
  if (label.empty() || piece.size() < label.size() + 2 ||
      piece.compare(label.size(), 2, ": ") != 0) {
    return false;
  }
  for (std::size_t i = 0; i < label.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(piece[i])) !=
        std::tolower(static_cast<unsigned char>(label[i]))) {
      return false;
    }
  }
  return true;
}

// The paragraphs of one field, with the labels that wait for their first piece.
class FieldWriter {
 public:
  FieldWriter(Tree& tree, std::string where, std::vector<Rewrite>* rewrites, Budget& budget)
      : tree_(tree), where_(std::move(where)), rewrites_(rewrites), budget_(budget) {}

  std::vector<std::string> Paragraphs(const Node& field) {
    paragraphs_.reserve(std::min(tree_.Pieces(field), budget_.Left()));
    Value(field);
    return std::move(paragraphs_);
  }

 private:
  void Note(RewriteKind kind, std::string what) {
    if (rewrites_ != nullptr) rewrites_->push_back({kind, where_, std::move(what)});
  }

  void Piece(std::string piece) {
    // a value that begins with its own label ("note": "note: in 2021 dollars"), or with the last
    // part of it ("improved: total": "total: 94%"), gives it once
    if (!waiting_.empty()) {
      std::string& label = waiting_.back();
      const std::size_t colon = label.rfind(": ");
      if (colon != std::string::npos && BeginsWithLabel(piece, label.substr(colon + 2))) {
        label.resize(colon);
      } else if (BeginsWithLabel(piece, label)) {
        waiting_.pop_back();
      }
    }
    std::string paragraph;
    for (const std::string& label : waiting_) paragraph += label + ": ";
    waiting_.clear();
    // "urban: 84%" gives the label "urban" that a later empty sub-field may head again
    if (const std::size_t colon = piece.find(": "); colon != std::string::npos) {
      seen_.insert(piece.substr(0, colon));
    }
    ++pieces_;
    if (!budget_.Take(where_)) return;
    if (paragraph.empty()) {
      paragraphs_.push_back(std::move(piece));
    } else {
      paragraphs_.push_back(paragraph + piece);
    }
  }

  void Text(const Node& node) {
    if (node.kind == Node::Kind::kLongText) {
      for (std::string& piece : tree_.LongText(node)) Piece(std::move(piece));
      std::vector<std::string>().swap(tree_.LongText(node));
    } else {
      const std::string_view text = tree_.Text(node);
      for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        Piece(std::string(text.substr(from, end - from)));
        from = end + 1;
      }
    }
    const TextNote* note = tree_.NoteOf(node);
    if (note == nullptr) return;
    if (note->cut) {
      Note(RewriteKind::kMarkupCut, "a text of " + std::to_string(note->bytes) +
                                        " bytes whose markup the parser could not read whole");
    }
    if (!note->droppedLeadIn.empty())
      Note(RewriteKind::kLabelDropped, "\"" + note->droppedLeadIn + "\" ends its text");
  }

  // The node's own text ("text" keys) first, then every other member with its key as a label.
  void Value(const Node& node) {
    switch (node.kind) {
      case Node::Kind::kNull: return;  // the place of a picture
      case Node::Kind::kText:
      case Node::Kind::kLongText: Text(node); return;
      case Node::Kind::kArray:
        for (std::uint32_t c = node.firstChild; c != kNoNode; c = tree_.nodes[c].nextSibling)
          Value(tree_.nodes[c]);
        return;
      case Node::Kind::kObject: break;
    }
    std::vector<std::uint32_t> members;
    for (std::uint32_t c = node.firstChild; c != kNoNode; c = tree_.nodes[c].nextSibling) {
      if (tree_.Key(tree_.nodes[c]) == "text") {
        Value(tree_.nodes[c]);
      } else {
        members.push_back(c);
      }
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
      const Node& member = tree_.nodes[members[i]];
      const std::string label = ProfileName(tree_.Key(member));
      const std::size_t mark = waiting_.size();
      const std::size_t before = pieces_;
      if (!label.empty()) waiting_.push_back(label);
      Value(member);
      if (pieces_ != before || waiting_.size() <= mark) {
        seen_.insert(label);
        continue;
      }
      // nothing came of it: a label of the values after it, or an empty value
      const bool heads = member.kind != Node::Kind::kNull && i + 1 < members.size() &&
                         seen_.count(ProfileName(tree_.Key(tree_.nodes[members[i + 1]]))) > 0;
      seen_.insert(label);
      if (heads) {
        Note(RewriteKind::kLabelJoined, "\"" + label + "\" heads the values after it");
      } else {
        waiting_.resize(mark);
      }
    }
  }

  Tree& tree_;
  std::string where_;
  std::vector<Rewrite>* rewrites_;
  Budget& budget_;
  std::size_t pieces_ = 0;  // kept or not
  std::vector<std::string> paragraphs_;
  std::vector<std::string> waiting_;  // labels for the next piece, outermost first
  std::set<std::string> seen_;        // labels the field has given so far
};

Section SectionOf(Tree& tree, const Node& field, const std::string& topic,
                  std::vector<Rewrite>* rewrites, Budget& budget) {
  Section section{ProfileName(tree.Key(field)), {}};
  section.paragraphs =
      FieldWriter(tree, topic + " / " + section.field, rewrites, budget).Paragraphs(field);
  // its sub-heading takes a line of the record too
  if (!section.paragraphs.empty()) budget.TakeSubHead();
  return section;
}

}  // namespace

std::string ProfileText(std::string_view utf8, bool* cut) {
  if (!HoldsMarkup(utf8)) {
    // no copy of a text that has nothing to read
    if (cut != nullptr) *cut = false;
    return Utf8ToCp437(utf8);
  }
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
  tree.Done();
  std::vector<Topic> topics;
  if (tree.nodes.empty() || tree.nodes.front().kind != Node::Kind::kObject) return topics;
  Budget budget;
  for (const std::uint32_t c : tree.Children(tree.nodes.front())) {
    const Node& category = tree.nodes[c];
    Topic topic{ProfileName(tree.Key(category)), {}};
    const auto add = [&](const Node& field) {
      Section section = SectionOf(tree, field, topic.name, rewrites, budget);
      if (!section.paragraphs.empty()) topic.sections.push_back(std::move(section));
    };
    if (category.kind == Node::Kind::kObject) {
      for (std::uint32_t f = category.firstChild; f != kNoNode; f = tree.nodes[f].nextSibling)
        add(tree.nodes[f]);
    } else {
      add(category);  // a category of a text of its own: one field, named as the category
    }
    if (!topic.sections.empty()) {
      topics.push_back(std::move(topic));
    } else if (rewrites != nullptr) {
      rewrites->push_back({RewriteKind::kEmptyCategory, topic.name, "no field with text"});
    }
  }
  if ((budget.Dropped() > 0 || tree.Dropped() > 0) && rewrites != nullptr) {
    // "2 paragraphs and 10 more values", "1 paragraph", or "3 values" where only values came
    std::string what;
    if (budget.Dropped() > 0) what = Counted(budget.Dropped(), "paragraph", "paragraphs");
    if (tree.Dropped() > 0) {
      what += what.empty() ? Counted(tree.Dropped(), "value", "values")
                           : " and " + Counted(tree.Dropped(), "more value", "more values");
    }
    rewrites->push_back({RewriteKind::kSectionSplit,
                         budget.FirstDropped().empty() && !topics.empty() ? topics.back().name
                                                                          : budget.FirstDropped(),
                         what + " from here on past what the menus and the pages hold, left out"});
  }
  return topics;
}

}  // namespace gazette::tools
