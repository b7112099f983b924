// Elements: attributes, the inline style, HTML and text replacement.
#include <engine/dom.h>
#include <engine/parse.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_map>

#include "engine/src/dom_storage.h"

namespace tw::engine {

namespace {

// Implements elements: tag names, attributes, the inline style, replacement of content and the
// documents held by frame elements. Common tag names are shared from one table, and an element's
// attributes lie in a single block that is rebuilt for each edit. setStyleProperty rewrites the
// style attribute as text, and setAttribute and removeAttribute both end in replaceAttributes,
// which tells the owning document of the change. New HTML is parsed before old nodes are removed.
// Flags on the node record what the destructor has to free or take out of a table.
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

// The sizes are compared first because std::equal reads as many characters from b as a has.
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
  // This is the depth a child of n would have. For a node at depth 3 it is 4, which leaves
  // kMaxTreeDepth - 4; at the bound or beyond it the budget is still 1, never 0.
  std::size_t d = n.depth() + 1;
  return d >= kMaxTreeDepth ? 1 : kMaxTreeDepth - d;
}

// The tags a page usually has, spelt once for all their elements.
const char* const kKnownTags[] = {
    "a", "abbr", "acronym", "address", "applet", "area", "article", "aside", "audio", "b", "base", "basefont",
    "bdi", "bdo", "bgsound", "big", "blink", "blockquote", "body", "br", "button", "canvas", "caption", "center",
    "cite", "code", "col", "colgroup", "data", "datalist", "dd", "del", "details", "dfn", "dialog", "dir", "div",
    "dl", "dt", "em", "embed", "fieldset", "figcaption", "figure", "font", "footer", "form", "frame", "frameset",
    "h1", "h2", "h3", "h4", "h5", "h6", "head", "header", "hgroup", "hr", "html", "i", "iframe", "image", "img",
    "input", "ins", "isindex", "kbd", "keygen", "label", "legend", "li", "link", "listing", "main", "map", "mark",
    "marquee", "menu", "menuitem", "meta", "meter", "multicol", "nav", "nobr", "noembed", "noframes", "noscript",
    "object", "ol", "optgroup", "option", "output", "p", "param", "picture", "plaintext", "pre", "progress", "q",
    "rb", "rp", "rt", "rtc", "ruby", "s", "samp", "script", "search", "section", "select", "small", "source",
    "spacer", "span", "strike", "strong", "style", "sub", "summary", "sup", "table", "tbody", "td", "template",
    "textarea", "tfoot", "th", "thead", "time", "title", "tr", "track", "tt", "u", "ul", "var", "video", "wbr",
    "xmp", "svg", "math", "unknown",
};

// The keys are views of each TagName's lower string, so the tags are allocated one by one and
// never moved or freed. Lookups must pass a name already in lower case.
const std::unordered_map<std::string_view, const detail::TagName*>& KnownTags() {
  static const auto* table = [] {
    auto* t = new std::unordered_map<std::string_view, const detail::TagName*>;
    for (const char* name : kKnownTags) {
      auto* tag = new detail::TagName{Upper(name), name};
      t->emplace(tag->lower, tag);
    }
    return t;
  }();
  return *table;
}

// The documents loaded into FRAME and IFRAME elements, by element: few
// elements have one, so they are kept beside the tree.
std::unordered_map<const Element*, std::unique_ptr<Document>>& FrameDocuments() {
  // Never destroyed, so elements that go while the process ends can still reach it.
  static auto* table = new std::unordered_map<const Element*, std::unique_ptr<Document>>;
  return *table;
}

}  // namespace

namespace detail {

// Must count exactly what FillAttributes writes: the header, the items and the characters without
// terminators. A single id="a1" needs the two structures plus 4 bytes.
std::size_t AttributeBytes(std::span<const Attribute> list) {
  std::size_t bytes = sizeof(AttributeList) + list.size() * sizeof(Attribute);
  for (const Attribute& a : list) bytes += a.name.size() + a.value.size();
  return bytes;
}

// Lays out the header, then the items, then all names and values end to end. The block must have
// at least AttributeBytes(list) bytes. The items view text in this same block, so it cannot be
// copied bytewise to another place and the old one freed.
AttributeList* FillAttributes(void* block, std::span<const Attribute> list) {
  auto* out = new (block) AttributeList;
  out->size = static_cast<std::uint32_t>(list.size());
  Attribute* items = out->items();
  char* text = reinterpret_cast<char*>(items + list.size());
  auto copy = [&](std::string_view s) {
    if (s.empty()) return std::string_view();
    std::memcpy(text, s.data(), s.size());
    std::string_view kept(text, s.size());
    text += s.size();
    return kept;
  };
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::string_view name = copy(list[i].name);
    new (&items[i]) Attribute{name, copy(list[i].value)};
  }
  return out;
}

}  // namespace detail

Element::Element(std::string_view name) : Node(NodeType::Element) {
  std::string lower = Lower(name);
  const auto& known = KnownTags();
  if (auto it = known.find(lower); it != known.end()) {
    // A listed tag is shared by all its elements. An unlisted one gets a TagName of its own, and
    // the flag set with it is what lets the destructor delete it.
    m_tag = it->second;
  } else {
    m_tag = new detail::TagName{Upper(name), std::move(lower)};
    set(kOwnTagName, true);
  }
}

Element::~Element() {
  if (has(kHasContent)) {
    // Taken out of the table before it is destroyed: its own frames leave
    // the table while it goes.
    auto content = FrameDocuments().extract(this);
  }
  if (has(kOwnTagName)) delete m_tag;
  // An attribute block from an arena lacks this flag and goes with the arena.
  if (has(kDataOnHeap)) ::operator delete(m_attributes);
}

const std::string& Element::tagName() const { return m_tag->upper; }
const std::string& Element::localName() const { return m_tag->lower; }

// The span and the views in it hold only until the next change of the attributes.
std::span<const Attribute> Element::attributes() const {
  if (!m_attributes) return {};
  return {m_attributes->items(), m_attributes->size};
}

void Element::replaceAttributes(std::span<const Attribute> list) {
  // The new block is filled before the old goes: list may view the old.
  detail::AttributeList* block = nullptr;
  // An empty list needs no block; m_attributes is then null and attributes() returns an empty
  // span.
  if (!list.empty()) block = detail::FillAttributes(::operator new(detail::AttributeBytes(list)), list);
  if (has(kDataOnHeap)) ::operator delete(m_attributes);
  m_attributes = block;
  set(kDataOnHeap, block != nullptr);
  if (Document* d = ownerDocument()) d->touch();
}

// Returns a copy that outlives later edits. No value means the attribute is absent, which differs
// from one present with an empty value.
std::optional<std::string> Element::getAttribute(std::string_view name) const {
  for (const Attribute& a : attributes())
    if (SameName(a.name, name)) return std::string(a.value);
  return std::nullopt;
}

void Element::setAttribute(std::string_view name, std::string value) {
  // The list copies views, not text: they still point into the old block, or to value and lower
  // here, until replaceAttributes has copied the characters.
  std::vector<Attribute> list(attributes().begin(), attributes().end());
  auto it = std::find_if(list.begin(), list.end(), [&](const Attribute& a) { return SameName(a.name, name); });
  // Declared outside the branch because the list keeps a view of it until the call at the end.
  std::string lower;
  if (it != list.end()) {
    // An attribute already there keeps its place and the spelling of its name.
    it->value = value;
  } else {
    lower = Lower(name);
    list.push_back({lower, value});
  }
  replaceAttributes(list);
}

bool Element::removeAttribute(std::string_view name) {
  std::vector<Attribute> list(attributes().begin(), attributes().end());
  auto it = std::find_if(list.begin(), list.end(), [&](const Attribute& a) { return SameName(a.name, name); });
  // Nothing is rebuilt when the name is absent, so the document is not touched either.
  if (it == list.end()) return false;
  list.erase(it);
  replaceAttributes(list);
  return true;
}

// Reads the style attribute afresh on each call. "Color: red; x; top:1px" gives (color, red) and
// (top, 1px): names are lowered, and a piece without a colon or without a name is skipped.
std::vector<std::pair<std::string, std::string>> Element::styleDeclarations() const {
  std::vector<std::pair<std::string, std::string>> out;
  std::string text = getAttribute("style").value_or("");
  std::string_view rest(text);
  while (!rest.empty()) {
    std::size_t semi = rest.find(';');
    std::string_view decl = rest.substr(0, semi);
    rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
    // Only the first colon divides, so a value may contain more of them.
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

// The first declaration of the property takes the new value, later ones are dropped, and an empty
// value removes them all. Setting color to green in "color: red; top: 0; COLOR: blue" leaves
// "color: green; top: 0".
void Element::setStyleProperty(std::string_view name, std::string_view value) {
  auto decls = styleDeclarations();
  std::string key = Lower(Trim(name));
  std::string val(Trim(value));
  bool placed = false;
  std::vector<std::pair<std::string, std::string>> kept;
  for (auto& d : decls) {
    // A plain comparison is enough, as styleDeclarations has lowered the names and key is lowered
    // above.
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
  // With no declaration left the attribute itself goes, so no empty style stays behind.
  if (text.empty())
    removeAttribute("style");
  else
    setAttribute("style", text);
}

void Element::setInnerHTML(std::string_view html) {
  // Parsed before the children go, as html may view text that they own.
  auto nodes = ParseFragment(html, tagName(), DepthBudget(*this));
  removeAllChildren();
  for (auto& n : nodes) appendChild(std::move(n));
}

bool Element::setOuterHTML(std::string_view html) {
  Node* p = parent();
  // An element without a parent has no place to put the new nodes, and a direct child of the
  // document is refused as well.
  if (!p || p->type() == NodeType::Document) return false;
  std::string context = p->isElement() ? static_cast<Element*>(p)->tagName() : "BODY";
  auto nodes = ParseFragment(html, context, DepthBudget(*p));
  // The place is read before the removal, which resets it. For an element at 2 replaced by two
  // nodes, these land at 2 and 3 and the former sibling at 3 moves to 4.
  std::size_t at = indexInParent();
  // From here on only p, at and nodes are used. After a true result the caller must not use the
  // element again.
  std::unique_ptr<Node> self = p->removeChild(at);  // this is destroyed when self goes
  for (auto& n : nodes) p->insertChild(at++, std::move(n));
  return true;
}

void Element::setInnerText(std::string_view text) {
  removeAllChildren();
  // An empty text leaves the element without children instead of with an empty text node.
  if (!text.empty()) appendChild(std::make_unique<Text>(text));
}

Document* Element::contentDocument() const {
  if (!has(kHasContent)) return nullptr;
  // The flag is set exactly while the table has an entry for this element, so the find is used
  // without a check.
  return FrameDocuments().find(this)->second.get();
}

// Takes ownership of the document; a null one just removes the present content.
void Element::setContentDocument(std::unique_ptr<Document> document) {
  std::unique_ptr<Document> old;
  auto& table = FrameDocuments();
  if (has(kHasContent)) {
    auto it = table.find(this);
    // Moved out before the entry is erased, so that destroying the old document, whose own frames
    // may change the table, does not happen in the middle of the erase.
    old = std::move(it->second);
    table.erase(it);
    set(kHasContent, false);
  }
  if (document) {
    // The parent is the owner at this moment; for an element outside a document it is null.
    document->m_parentDocument = ownerDocument();
    document->m_frameElement = this;
    table.emplace(this, std::move(document));
    set(kHasContent, true);
  }
  // old goes last, with the element already pointing at its successor.
}

}  // namespace tw::engine
