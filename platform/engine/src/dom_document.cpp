// The document: page facts and the element collections.
#include <engine/dom.h>

#include <functional>

#include "engine/src/dom_text.h"
#include "engine/src/dom_url.h"

namespace tw::engine {

namespace {

// Visits the elements of a tree in document order (iteratively).
void ForEachElement(const Node& root, const std::function<void(Element&)>& visit) {
  // The stack holds the nodes still to visit. Children are pushed last to first, so the first is
  // popped next and its whole subtree comes before its sibling. The root itself is not visited.
  std::vector<const Node*> stack;
  for (auto c = root.children().rbegin(); c != root.children().rend(); ++c) stack.push_back(c->get());
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    // Text and comments are passed over here, so visit sees elements only.
    if (!n->isElement()) continue;
    // The stack holds plain pointers, so visit must not remove nodes from the tree.
    visit(*const_cast<Element*>(static_cast<const Element*>(n)));
    for (auto c = n->children().rbegin(); c != n->children().rend(); ++c) stack.push_back(c->get());
  }
}

// Looks at direct children only and takes the first match. A null parent is allowed, which lets
// head() and body() pass on a missing HTML element.
Element* ChildElement(const Node* parent, std::string_view tag) {
  if (!parent) return nullptr;
  for (auto& c : parent->children())
    if (const Element* e = c->asElement(); e && e->is(tag)) return const_cast<Element*>(e);
  return nullptr;
}

std::string CollapseSpaces(std::string_view s) {
  std::string out;
  bool space = false;
  for (char c : s) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
      // Leading space is dropped because out is still empty, and trailing space because a blank is
      // written only before a following character: "  a \n b " becomes "a b".
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

}  // namespace

Document::Document() : Node(NodeType::Document), m_selection(std::make_unique<Selection>(*this)) {}

Document::~Document() = default;

// A map already held is overwritten in place, so a reference returned earlier stays valid but
// shows the new content. The version noted with it tells which state of the document it was built
// for.
TextMap& Document::keepText(TextMap map) {
  if (m_text)
    *m_text = std::move(map);
  else
    m_text = std::make_unique<TextMap>(std::move(map));
  m_textVersion = m_version;
  return *m_text;
}

Element* Document::documentElement() const { return ChildElement(this, "HTML"); }
Element* Document::head() const { return ChildElement(documentElement(), "HEAD"); }

Element* Document::body() const {
  Element* html = documentElement();
  // BODY wins even where a FRAMESET stands before it.
  if (Element* b = ChildElement(html, "BODY")) return b;
  return ChildElement(html, "FRAMESET");
}

std::string Document::title() const {
  Element* found = nullptr;
  ForEachElement(*this, [&](Element& e) {
    // The walk cannot be stopped, so the test on found keeps the first match.
    if (!found && e.is("TITLE")) found = &e;
  });
  if (!found) return "";
  std::string text;
  for (auto& c : found->children())
    if (c->type() == NodeType::Text) text += static_cast<const Text&>(*c).data();
  return CollapseSpaces(text);
}

std::vector<Element*> Document::all() const {
  std::vector<Element*> out;
  ForEachElement(*this, [&](Element& e) { out.push_back(&e); });
  return out;
}

std::vector<Element*> Document::getElementsByTagName(std::string_view upperTag) const {
  std::vector<Element*> out;
  ForEachElement(*this, [&](Element& e) {
    if (upperTag == "*" || e.is(upperTag)) out.push_back(&e);
  });
  return out;
}

Element* Document::getElementById(std::string_view id) const {
  Element* found = nullptr;
  ForEachElement(*this, [&](Element& e) {
    // An element without an id yields no value, which equals no string, not even an empty one.
    if (!found && e.getAttribute("id") == id) found = &e;
  });
  return found;
}

std::vector<Element*> Document::links() const {
  std::vector<Element*> out;
  ForEachElement(*this, [&](Element& e) {
    if ((e.is("A") || e.is("AREA")) && e.hasAttribute("href")) out.push_back(&e);
  });
  return out;
}

std::vector<Element*> Document::images() const { return getElementsByTagName("IMG"); }
std::vector<Element*> Document::forms() const { return getElementsByTagName("FORM"); }

std::vector<Element*> Document::frames() const {
  std::vector<Element*> out;
  ForEachElement(*this, [&](Element& e) {
    if (e.is("FRAME") || e.is("IFRAME")) out.push_back(&e);
  });
  return out;
}

std::string Document::baseUrl() const {
  std::string base;
  bool found = false;
  ForEachElement(*this, [&](Element& e) {
    // The first BASE that has an href decides; one without it is passed over.
    if (found || !e.is("BASE")) return;
    if (auto href = e.getAttribute("href")) {
      // Resolved against the document's own address and not through resolveUrl, which would call
      // back into this method.
      base = ResolveUrl(m_url, *href);
      found = true;
    }
  });
  return found ? base : m_url;
}

std::string Document::resolveUrl(std::string_view href) const { return ResolveUrl(baseUrl(), href); }

std::string Document::elementUrl(const Element& e) const {
  const char* attr = (e.is("A") || e.is("AREA") || e.is("LINK") || e.is("BASE")) ? "href" : "src";
  auto v = e.getAttribute(attr);
  // A missing attribute gives an empty string, while an empty one is still resolved.
  return v ? resolveUrl(*v) : "";
}

}  // namespace tw::engine
