// Walking the tree libxml2's HTML parser builds from a profile text.
#include "tools/import/markup_text.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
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

// The page the parser reads, its parts one after the other.
struct Page {
  std::string_view parts[2];
  std::size_t part = 0;

  static int Read(void* context, char* buffer, int length) {
    Page& page = *static_cast<Page*>(context);
    int given = 0;
    while (given < length && page.part < std::size(page.parts)) {
      std::string_view& left = page.parts[page.part];
      const std::size_t n = std::min(left.size(), static_cast<std::size_t>(length - given));
      std::memcpy(buffer + given, left.data(), n);
      given += static_cast<int>(n);
      left.remove_prefix(n);
      if (left.empty()) ++page.part;
    }
    return given;
  }
  static int Close(void*) { return 0; }
};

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
  // opens no tag, as in "<100 ha". The parser reads it a block at a time as it goes, so that
  // neither the page nor a copy of it is held beside the text.
  Page page{{"<body>", utf8}};
  const std::unique_ptr<htmlParserCtxt, ParserFree> parser(htmlNewParserCtxt());
  if (parser == nullptr) throw std::bad_alloc();
  // without XML_PARSE_HUGE the parser stops at 256 levels of nesting and at 10 MB of text in one
  // node, and keeps only what came before
  const std::unique_ptr<xmlDoc, DocFree> doc(htmlCtxtReadIO(
      parser.get(), Page::Read, Page::Close, &page, nullptr, "UTF-8",
      HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | XML_PARSE_HUGE));
  // the parser recovers from every fault of the markup itself; it turns its callbacks off only
  // where it gives up on the rest of the text
  if (cut != nullptr && (doc == nullptr || parser->disableSAX != 0)) *cut = true;
  std::string out;
  if (doc == nullptr) return out;
  // about as long as the text with its markup: room for it at once, not a doubling string's
  // growth past it
  out.reserve(utf8.size());
  AppendText(doc->children, reinterpret_cast<const xmlNode*>(doc.get()), out);
  return out;
}

}  // namespace gazette::tools
