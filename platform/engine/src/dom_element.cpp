// Elements: attributes, the inline style, HTML and text replacement.
#include <engine/dom.h>
#include <engine/parse.h>

#include <algorithm>
#include <cctype>

namespace tw::engine {

namespace {

// Element editing: attributes sit in a list searched without regard to letter case, and the inline
// style is kept nowhere else, being parsed out of the "style" attribute on each read and written
// back as text on each change. HTML and text setters replace children through the insert and
// remove calls of Node, so those edits and the attribute setters both end in touch() on the owner
// document when there is one. Fragments are parsed under a depth budget before the old content
// leaves the tree.
std::string Lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

std::string Upper(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The fragment's depth budget below an element, so repeated edits cannot
// nest past the parser's bound either.
std::size_t DepthBudget(const Node& n) {
  // For a node at depth 10, d is 11 and the budget is kMaxTreeDepth - 11. At or past the bound it
  // stays 1, because the unsigned subtraction would otherwise reach zero or wrap to a huge number.
  std::size_t d = n.depth() + 1;
  return d >= kMaxTreeDepth ? 1 : kMaxTreeDepth - d;
}

}  // namespace

Element::Element(std::string_view name) : Node(NodeType::Element), m_tag(Upper(name)), m_local(Lower(name)) {}

Element::~Element() = default;

std::optional<std::string> Element::getAttribute(std::string_view name) const {
  for (const Attribute& a : m_attributes)
    if (SameName(a.name, name)) return a.value;
  return std::nullopt;
}

// An existing attribute keeps its place and stored name and only takes the new value. A new one
// goes to the end with its name in lower case.
void Element::setAttribute(std::string_view name, std::string value) {
  for (Attribute& a : m_attributes)
    if (SameName(a.name, name)) {
      a.value = std::move(value);
      if (Document* d = ownerDocument()) d->touch();
      return;
    }
  m_attributes.push_back({Lower(name), std::move(value)});
  if (Document* d = ownerDocument()) d->touch();
}

bool Element::removeAttribute(std::string_view name) {
  auto it = std::find_if(m_attributes.begin(), m_attributes.end(),
                         [&](const Attribute& a) { return SameName(a.name, name); });
  if (it == m_attributes.end()) return false;
  m_attributes.erase(it);
  if (Document* d = ownerDocument()) d->touch();
  return true;
}

// " Color : red ; ;top:" gives ("color", "red") and ("top", ""): pieces without a colon or a name
// are dropped, while an empty value is kept. Only the first colon splits a piece, so later ones
// stay in the value.
std::vector<std::pair<std::string, std::string>> Element::styleDeclarations() const {
  std::vector<std::pair<std::string, std::string>> out;
  std::string text = getAttribute("style").value_or("");
  std::string_view rest(text);
  while (!rest.empty()) {
    std::size_t semi = rest.find(';');
    std::string_view decl = rest.substr(0, semi);
    // The npos case needs its own branch: npos + 1 wraps to 0, so substr would return the same
    // text again and the loop would not end.
    rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
    std::size_t colon = decl.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view name = Trim(decl.substr(0, colon));
    std::string_view value = Trim(decl.substr(colon + 1));
    if (name.empty()) continue;
    out.emplace_back(Lower(name), std::string(value));
  }
  return out;
}

std::optional<std::string> Element::styleProperty(std::string_view name) const {
  std::optional<std::string> found;
  // The last declaration of a property wins, as in a style sheet.
  for (auto& [n, v] : styleDeclarations())
    if (SameName(n, name)) found = v;
  return found;
}

// Setting color to green in "color: red; top: 1px; COLOR: blue" gives "color: green; top: 1px":
// the first match is replaced in place and later duplicates go. An empty value drops every match.
void Element::setStyleProperty(std::string_view name, std::string_view value) {
  auto decls = styleDeclarations();
  std::string key = Lower(Trim(name));
  std::string val(Trim(value));
  bool placed = false;
  std::vector<std::pair<std::string, std::string>> kept;
  for (auto& d : decls) {
    // A plain comparison is enough, since styleDeclarations has lower-cased the names and key is
    // lower-cased above.
    if (d.first != key) {
      kept.push_back(std::move(d));
    } else if (!placed && !val.empty()) {
      kept.emplace_back(key, val);
      placed = true;
    }
  }
  if (!placed && !val.empty()) kept.emplace_back(key, val);
  std::string text;
  for (auto& [n, v] : kept) {
    if (!text.empty()) text += "; ";
    text += n + ": " + v;
  }
  if (text.empty())
    removeAttribute("style");
  else
    setAttribute("style", text);
}

void Element::setInnerHTML(std::string_view html) {
  // Parsing must precede the removal: html is only a view and may point into text that the old
  // children own.
  auto nodes = ParseFragment(html, m_tag, DepthBudget(*this));
  removeAllChildren();
  for (auto& n : nodes) appendChild(std::move(n));
}

bool Element::setOuterHTML(std::string_view html) {
  Node* p = parent();
  if (!p || p->type() == NodeType::Document) return false;
  // A parent that is not an element has no tag to parse under, so BODY serves as the context.
  std::string context = p->isElement() ? static_cast<Element*>(p)->tagName() : "BODY";
  auto nodes = ParseFragment(html, context, DepthBudget(*p));
  std::size_t at = indexInParent();
  std::unique_ptr<Node> self = p->removeChild(at);  // this is destroyed when self goes
  // Each insertion moves the following siblings along, so at++ keeps the new nodes in order: a
  // start of 2 puts three nodes at 2, 3 and 4. No member may be used once self is destroyed on
  // return.
  for (auto& n : nodes) p->insertChild(at++, std::move(n));
  return true;
}

void Element::setInnerText(std::string_view text) {
  removeAllChildren();
  // Empty text leaves the element with no child rather than with an empty Text node.
  if (!text.empty()) appendChild(std::make_unique<Text>(std::string(text)));
}

void Element::setContentDocument(std::unique_ptr<Document> document) {
  m_content = std::move(document);
  if (m_content) {
    // The back links are plain pointers set at this call. The parent comes from the present
    // ownerDocument(), which is null after the element was removed from its tree.
    m_content->m_parentDocument = ownerDocument();
    m_content->m_frameElement = this;
  }
}

}  // namespace tw::engine
