// Pages and fragments through gumbo into the document model.
#include <engine/charset.h>
#include <engine/parse.h>

#include <gumbo.h>

#include <algorithm>
#include <cctype>

#include "engine/src/dom_storage.h"
#include "engine/src/parse_prefilter.h"

namespace tw::engine {

namespace {

std::string_view ElementName(const GumboElement& e) {
  if (e.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(e.tag);
  GumboStringPiece piece = e.original_tag;
  if (piece.length == 0 || !piece.data) return "unknown";
  gumbo_tag_from_original_text(&piece);
  std::string_view name(piece.data, piece.length);
  return name.empty() ? "unknown" : name;
}

// The element's attributes, the first of each name only, names in lower
// case (the parser spells a few foreign ones in mixed case); lowered keeps
// the names that had to be copied.
void Attributes(const GumboElement& g, std::vector<Attribute>& out, std::vector<std::string>& lowered) {
  out.clear();
  lowered.clear();
  lowered.reserve(g.attributes.length);
  for (unsigned i = 0; i < g.attributes.length; ++i) {
    auto* a = static_cast<const GumboAttribute*>(g.attributes.data[i]);
    std::string_view name = a->name ? a->name : "";
    if (std::any_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
      std::string& low = lowered.emplace_back(name);
      for (char& c : low) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      name = low;
    }
    bool seen = std::any_of(out.begin(), out.end(), [&](const Attribute& b) {
      return b.name.size() == name.size() &&
             std::equal(name.begin(), name.end(), b.name.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
             });
    });
    if (!seen) out.push_back({name, a->value ? a->value : ""});
  }
}

// Copies the gumbo children of from into target. Elements that would sit
// deeper than maxDepth (counted from target, which is at baseDepth) are
// left out and their content joins the deepest allowed ancestor.
void Convert(const GumboVector& from, Node& target, std::size_t baseDepth, std::size_t maxDepth,
             std::size_t sourceBytes) {
  struct Work {
    const GumboVector* children;
    unsigned next;
    Node* target;
    std::size_t depth;  // depth of target
  };
  TreeBuilder builder(sourceBytes);
  std::vector<Attribute> attributes;
  std::vector<std::string> lowered;
  std::vector<Work> stack{{&from, 0, &target, baseDepth}};
  while (!stack.empty()) {
    Work& w = stack.back();
    if (w.next >= w.children->length) {
      stack.pop_back();
      continue;
    }
    auto* g = static_cast<const GumboNode*>(w.children->data[w.next++]);
    Node* parent = w.target;
    std::size_t depth = w.depth;
    switch (g->type) {
      case GUMBO_NODE_ELEMENT:
      case GUMBO_NODE_TEMPLATE: {
        const GumboVector& children = g->v.element.children;
        if (depth + 1 > maxDepth) {
          stack.push_back({&children, 0, parent, depth});
          break;
        }
        Attributes(g->v.element, attributes, lowered);
        Node* e = builder.appendElement(*parent, ElementName(g->v.element), attributes, children.length);
        stack.push_back({&children, 0, e, depth + 1});
        break;
      }
      case GUMBO_NODE_TEXT:
      case GUMBO_NODE_WHITESPACE:
      case GUMBO_NODE_CDATA: builder.appendText(*parent, g->v.text.text ? g->v.text.text : ""); break;
      case GUMBO_NODE_COMMENT: builder.appendComment(*parent, g->v.text.text ? g->v.text.text : ""); break;
      case GUMBO_NODE_DOCUMENT: break;
    }
  }
}

// The page text bounded in size and nesting, ready for the parser.
std::string_view Bounded(std::string_view utf8, std::size_t maxDepth, std::string& storage) {
  // The cut counts bytes, so it can fall inside a tag or a multi-byte character.
  if (utf8.size() > kMaxPageBytes) utf8 = utf8.substr(0, kMaxPageBytes);
  // The returned view points either into storage or into the caller's text, so both must stay
  // alive while it is used.
  if (FlattenDeepNesting(utf8, maxDepth, storage)) return storage;
  return utf8;
}

GumboOptions Options() {
  GumboOptions o = kGumboDefaultOptions;
  o.max_errors = 0;  // parse errors are not kept
  return o;
}

}  // namespace

std::unique_ptr<Document> ParseHtml(std::string_view utf8, std::string url) {
  auto doc = std::make_unique<Document>();
  doc->setUrl(std::move(url));
  std::string storage;
  // A few levels are left for what the parser adds itself (html, body).
  std::string_view text = Bounded(utf8, kMaxTreeDepth - 4, storage);
  GumboOptions options = Options();
  GumboOutput* out = gumbo_parse_with_options(&options, text.data(), text.size());
  if (out) {
    Convert(out->document->v.document.children, *doc, 0, kMaxTreeDepth, text.size());
    gumbo_destroy_output(&options, out);
  }
  if (!doc->documentElement()) {
    auto html = std::make_unique<Element>("html");
    html->appendChild(std::make_unique<Element>("head"));
    html->appendChild(std::make_unique<Element>("body"));
    doc->appendChild(std::move(html));
  }
  return doc;
}

std::unique_ptr<Document> ParseDocument(const PageSource& source) {
  // Limits the work of decoding. ParseHtml applies the limit again because decoding can lengthen
  // the text: a single byte above 0x7F becomes two or more bytes in UTF-8.
  std::string_view bytes = source.bytes.substr(0, std::min(source.bytes.size(), kMaxPageBytes));
  CharsetChoice choice = ChooseCharset(bytes, source.contentType, source.defaultCharset, source.forcedCharset);
  std::string utf8 = DecodeToUtf8(bytes, choice);
  auto doc = ParseHtml(utf8, source.url);
  doc->setCharset(choice.name);
  // A default charset that has no canonical name is stored as the caller gave it.
  doc->setDefaultCharset(CanonicalCharset(source.defaultCharset).empty() ? source.defaultCharset
                                                                         : CanonicalCharset(source.defaultCharset));
  return doc;
}

std::vector<std::unique_ptr<Node>> ParseFragment(std::string_view utf8, std::string_view contextTag,
                                                 std::size_t maxDepth) {
  std::string lower(contextTag);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  GumboTag context = gumbo_tag_enum(lower.c_str());
  if (context == GUMBO_TAG_UNKNOWN || context == GUMBO_TAG_HTML) context = GUMBO_TAG_BODY;
  if (maxDepth == 0) maxDepth = 1;
  std::string storage;
  std::string_view text = Bounded(utf8, maxDepth, storage);
  GumboOptions options = Options();
  options.fragment_context = context;
  options.fragment_namespace = GUMBO_NAMESPACE_HTML;
  std::vector<std::unique_ptr<Node>> nodes;
  GumboOutput* out = gumbo_parse_with_options(&options, text.data(), text.size());
  if (!out) return nodes;
  // The fragment's nodes are the children of the parser's root element.
  Element holder("div");
  Convert(out->root->v.element.children, holder, 0, maxDepth, text.size());
  gumbo_destroy_output(&options, out);
  while (holder.lastChild()) nodes.push_back(holder.removeChild(holder.children().size() - 1));
  std::reverse(nodes.begin(), nodes.end());
  return nodes;
}

}  // namespace tw::engine
