// Pages and fragments through gumbo into the document model.
#include <engine/charset.h>
#include <engine/parse.h>

#include <gumbo.h>

#include <algorithm>
#include <cctype>

#include "engine/src/parse_prefilter.h"

namespace tw::engine {

namespace {

// A tag gumbo knows yields its normalized name. For an unknown one the name is cut out of the
// source text with the spelling used there, and an element without usable source text is called
// "unknown".
std::string ElementName(const GumboElement& e) {
  if (e.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(e.tag);
  GumboStringPiece piece = e.original_tag;
  if (piece.length == 0 || !piece.data) return "unknown";
  // Narrows piece in place from the whole tag to its name, so "<foo a=1>" becomes "foo".
  gumbo_tag_from_original_text(&piece);
  std::string name(piece.data, piece.length);
  return name.empty() ? "unknown" : name;
}

std::unique_ptr<Element> MakeElement(const GumboElement& g) {
  auto e = std::make_unique<Element>(ElementName(g));
  for (unsigned i = 0; i < g.attributes.length; ++i) {
    auto* a = static_cast<const GumboAttribute*>(g.attributes.data[i]);
    // The first of two attributes with the same name wins, and one without a value is stored as an
    // empty string.
    if (!e->hasAttribute(a->name)) e->setAttribute(a->name, a->value ? a->value : "");
  }
  return e;
}

// Copies the gumbo children of from into target. Elements that would sit
// deeper than maxDepth (counted from target, which is at baseDepth) are
// left out and their content joins the deepest allowed ancestor.
void Convert(const GumboVector& from, Node& target, std::size_t baseDepth, std::size_t maxDepth) {
  // One open level of the walk: a child list, the next index to read and the node that receives
  // the children. Keeping levels on a heap vector instead of recursing means nesting does not use
  // up the call stack.
  struct Work {
    const GumboVector* children;
    unsigned next;
    Node* target;
    std::size_t depth;  // depth of target
  };
  std::vector<Work> stack{{&from, 0, &target, baseDepth}};
  while (!stack.empty()) {
    Work& w = stack.back();
    if (w.next >= w.children->length) {
      stack.pop_back();
      continue;
    }
    auto* g = static_cast<const GumboNode*>(w.children->data[w.next++]);
    // The target and depth are copied out because a push_back below may reallocate the stack and
    // leave w dangling.
    Node* parent = w.target;
    std::size_t depth = w.depth;
    switch (g->type) {
      case GUMBO_NODE_ELEMENT:
      case GUMBO_NODE_TEMPLATE: {
        // At the limit the element itself is skipped but its children are walked with the same
        // parent and depth. With maxDepth 2 and a target at depth 2, "<b>x</b>" leaves just "x" in
        // that target. The pushed level is finished before the next sibling is read, so document
        // order holds.
        if (depth + 1 > maxDepth) {
          stack.push_back({&g->v.element.children, 0, parent, depth});
          break;
        }
        Node* e = parent->appendChild(MakeElement(g->v.element));
        stack.push_back({&g->v.element.children, 0, e, depth + 1});
        break;
      }
      case GUMBO_NODE_TEXT:
      case GUMBO_NODE_WHITESPACE:
      case GUMBO_NODE_CDATA: {
        const char* text = g->v.text.text ? g->v.text.text : "";
        Node* last = parent->lastChild();
        if (last && last->type() == NodeType::Text) {
          // Flattened content can bring two runs of text together.
          auto* t = static_cast<Text*>(last);
          t->setData(t->data() + text);
        } else {
          parent->appendChild(std::make_unique<Text>(text));
        }
        break;
      }
      case GUMBO_NODE_COMMENT: parent->appendChild(std::make_unique<Comment>(g->v.text.text ? g->v.text.text : "")); break;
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
  // Declared here so that it outlives the gumbo tree, whose original_tag pieces point into the
  // parsed text and are read during Convert.
  std::string storage;
  // A few levels are left for what the parser adds itself (html, body).
  std::string_view text = Bounded(utf8, kMaxTreeDepth - 4, storage);
  GumboOptions options = Options();
  GumboOutput* out = gumbo_parse_with_options(&options, text.data(), text.size());
  if (out) {
    Convert(out->document->v.document.children, *doc, 0, kMaxTreeDepth);
    // Convert has copied what it needs by now; nothing in the document refers to gumbo's memory.
    gumbo_destroy_output(&options, out);
  }
  // Covers a null parser result as well as a tree without a root, so callers get an html element
  // with head and body in either case.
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
  // The context decides which tags the parser accepts, as with table rows inside a table. An
  // unknown name or html is parsed as body content.
  if (context == GUMBO_TAG_UNKNOWN || context == GUMBO_TAG_HTML) context = GUMBO_TAG_BODY;
  // A limit of zero would flatten every element away; one level keeps those at the top.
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
  // The holder counts as depth 0, so top-level nodes sit at depth 1. It is a local that owns them
  // until the loop below detaches each one.
  Convert(out->root->v.element.children, holder, 0, maxDepth);
  gumbo_destroy_output(&options, out);
  while (holder.lastChild()) nodes.push_back(holder.removeChild(holder.children().size() - 1));
  // The nodes came off the holder last to first; this restores document order.
  std::reverse(nodes.begin(), nodes.end());
  return nodes;
}

}  // namespace tw::engine
