// Walking the tree libxml2's HTML parser builds from a profile text.
#include "tools/import/markup_text.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <climits>
#include <memory>
#include <new>

namespace gazette::tools {
namespace {

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

struct ParserFree {
  void operator()(htmlParserCtxt* parser) const { htmlFreeParserCtxt(parser); }
};

bool IsBreakElement(const xmlNode* node) {
  const auto* name = reinterpret_cast<const char*>(node->name);
  if (name == nullptr) return false;
  if (std::string_view(name) == "br") return true;
  // the parser's own table knows which elements flow inside a line; one it does not know is
  // taken as inline, so that its text at least joins its neighbours
  const htmlElemDesc* desc = htmlTagLookup(node->name);
  return desc != nullptr && desc->isinline == 0;
}

bool IsHiddenElement(const xmlNode* node) {
  const std::string_view name = node->name ? reinterpret_cast<const char*>(node->name) : "";
  return name == "script" || name == "style" || name == "head" || name == "title";
}

// Iterative, so that markup nested thousands deep cannot exhaust the stack. `stop` is the
// document, above every node of the walk.
void AppendText(const xmlNode* first, const xmlNode* stop, std::string& out) {
  const xmlNode* node = first;
  while (node != nullptr) {
    bool descend = false;
    if (node->type == XML_TEXT_NODE && node->content != nullptr) {
      out += reinterpret_cast<const char*>(node->content);
    } else if (node->type == XML_ELEMENT_NODE && !IsHiddenElement(node)) {
      if (IsBreakElement(node)) out += '\n';
      descend = node->children != nullptr;
    }
    if (descend) {
      node = node->children;
      continue;
    }
    // up until there is a next sibling; a block element ends with a break as it began
    while (node->next == nullptr) {
      node = node->parent;
      if (node == nullptr || node == stop) return;
      if (node->type == XML_ELEMENT_NODE && IsBreakElement(node)) out += '\n';
    }
    node = node->next;
  }
}

}  // namespace

bool HoldsMarkup(std::string_view utf8) {
  return utf8.find_first_of("<&") != std::string_view::npos;
}

std::string MarkupToText(std::string_view utf8, bool* cut) {
  if (cut != nullptr) *cut = false;
  if (!HoldsMarkup(utf8)) return std::string(utf8);
  if (utf8.size() > static_cast<std::size_t>(INT_MAX) - 16) {
    // past what the parser's int sizes can take: the text as it is, markup and all, said so
    if (cut != nullptr) *cut = true;
    return std::string(utf8);
  }
  // read as the content of a body: at the very start of a document the parser drops a "<" that
  // opens no tag, as in "<100 ha"
  const std::string page = "<body>" + std::string(utf8);
  const std::unique_ptr<htmlParserCtxt, ParserFree> parser(htmlNewParserCtxt());
  if (parser == nullptr) throw std::bad_alloc();
  // without XML_PARSE_HUGE the parser stops at 256 levels of nesting and at 10 MB of text in one
  // node, and keeps only what came before
  const std::unique_ptr<xmlDoc, DocFree> doc(htmlCtxtReadMemory(
      parser.get(), page.data(), static_cast<int>(page.size()), nullptr, "UTF-8",
      HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | XML_PARSE_HUGE));
  // the parser recovers from every fault of the markup itself; it turns its callbacks off only
  // where it gives up on the rest of the text
  if (cut != nullptr && (doc == nullptr || parser->disableSAX != 0)) *cut = true;
  std::string out;
  if (doc == nullptr) return out;
  AppendText(doc->children, reinterpret_cast<const xmlNode*>(doc.get()), out);
  return out;
}

}  // namespace gazette::tools
