// A span of the body text as tree content: serialised or replaced.
//
// Every node gets a token number in document order (an element an opening
// and a closing token, a text node one token with its byte offsets), so that
// tree positions compare as (token, offset) pairs and "the node lies wholly
// inside the span" is a comparison of its first and last position.
#include "engine/src/range_edit.h"

#include <engine/parse.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/src/dom_serialize.h"
#include "engine/src/dom_text.h"

namespace tw::engine {

namespace {

struct Pos {
  std::size_t token = 0;
  std::size_t sub = 0;
  auto operator<=>(const Pos&) const = default;
};

class Tokens {
 public:
  explicit Tokens(const Node& root) {
    struct Item {
      const Node* node;
      bool close;
    };
    std::vector<Item> stack{{&root, false}};
    std::size_t next = 0;
    while (!stack.empty()) {
      Item it = stack.back();
      stack.pop_back();
      if (it.close) {
        m_close[it.node] = next++;
        continue;
      }
      m_open[it.node] = next++;
      if (it.node->type() == NodeType::Text) {
        m_close[it.node] = m_open[it.node];
        continue;
      }
      stack.push_back({it.node, true});
      for (auto c = it.node->children().rbegin(); c != it.node->children().rend(); ++c)
        stack.push_back({c->get(), false});
    }
  }

  Pos at(const TreePoint& p) const {
    if (p.container->type() == NodeType::Text) return {m_open.at(p.container), p.offset};
    const auto& kids = p.container->children();
    if (p.offset < kids.size()) return {m_open.at(kids[p.offset].get()), 0};
    return {m_close.at(p.container), 0};
  }
  Pos first(const Node& n) const { return {m_open.at(&n), 0}; }
  Pos last(const Node& n) const {
    if (n.type() == NodeType::Text) return {m_open.at(&n), static_cast<const Text&>(n).data().size()};
    return {m_close.at(&n), 1};
  }

 private:
  std::unordered_map<const Node*, std::size_t> m_open;
  std::unordered_map<const Node*, std::size_t> m_close;
};

void AppendSpan(std::string& out, const Node& n, const Tokens& t, Pos s, Pos e) {
  for (auto& child : n.children()) {
    const Node& c = *child;
    Pos a = t.first(c), b = t.last(c);
    if (b <= s || a >= e) {
      // An empty node that sits exactly at the start still belongs inside.
      if (!(a == s && a < e && c.type() != NodeType::Text)) continue;
    }
    if (s <= a && b <= e) {
      AppendNode(out, c);
    } else if (c.type() == NodeType::Text) {
      std::string_view d = static_cast<const Text&>(c).data();
      std::size_t from = s.token == a.token ? s.sub : 0;
      std::size_t to = e.token == a.token ? e.sub : d.size();
      if (to > from) AppendText(out, std::string_view(d).substr(from, to - from), false);
    } else if (c.isElement()) {
      const Element& el = static_cast<const Element&>(c);
      AppendOpenTag(out, el);
      AppendSpan(out, c, t, s, e);
      AppendCloseTag(out, el);
    }
  }
}

// Turns a point inside a text node into a point between nodes, splitting
// the node when the point lies within it.
TreePoint SplitAt(TreePoint p) {
  if (p.container->type() != NodeType::Text) return p;
  auto* text = static_cast<Text*>(p.container);
  Node* parent = text->parent();
  std::size_t index = text->indexInParent();
  if (p.offset == 0) return {parent, index};
  if (p.offset >= text->data().size()) return {parent, index + 1};
  std::string tail(text->data().substr(p.offset));
  text->setData(text->data().substr(0, p.offset));
  parent->insertChild(index + 1, std::make_unique<Text>(std::move(tail)));
  return {parent, index + 1};
}

void CollectContained(Node& n, const Tokens& t, Pos s, Pos e, std::vector<Node*>& out) {
  for (auto& child : n.children()) {
    Node& c = *child;
    Pos a = t.first(c), b = t.last(c);
    if (b <= s || a >= e) continue;
    if (s <= a && b <= e)
      out.push_back(&c);
    else if (c.isElement())
      CollectContained(c, t, s, e, out);
  }
}

const Node& CommonAncestor(const TreePoint& s, const TreePoint& e, const Node& root) {
  auto holder = [](const TreePoint& p) {
    return p.container->type() == NodeType::Text ? p.container->parent() : p.container;
  };
  std::vector<const Node*> chain;
  for (const Node* n = holder(s); n; n = n->parent()) chain.push_back(n);
  for (const Node* n = holder(e); n; n = n->parent())
    if (std::find(chain.begin(), chain.end(), n) != chain.end()) return *n;
  return root;
}

bool Within(const Node* node, const Node& ancestor) {
  for (; node; node = node->parent())
    if (node == &ancestor) return true;
  return false;
}

bool Preformatting(const Element& e) {
  return e.is("PRE") || e.is("TEXTAREA") || e.is("XMP") || e.is("LISTING");
}

// The block around an edit whose stretch of the text can be rebuilt on its
// own: a block element below the root, shown as text, not inside
// preformatted text. Its text reads the same alone as in the page, since a
// block starts and ends a line.
Element* MendableBlock(Node& holder, const Node& root) {
  Element* block = nullptr;
  for (Node* n = &holder; n && n != &root; n = n->parent()) {
    Element* e = n->asElement();
    if (!e) continue;
    if (IsHiddenElement(*e)) return nullptr;
    if (!block && IsBlockElement(*e)) {
      block = e;
      continue;
    }
    if (block && Preformatting(*e)) return nullptr;
  }
  if (!block || !Within(block, root) || Preformatting(*block)) return nullptr;
  return block;
}

// Whether the block holds only inline content: then no line break or space
// that its content leaves pending reaches past its end, and its text alone
// is its stretch of the page's text.
bool OnlyInline(const Node& block) {
  std::vector<const Node*> stack{&block};
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    for (const auto& child : n->children()) {
      const Element* e = child->asElement();
      if (!e) continue;
      if (IsBlockElement(*e) || Preformatting(*e)) return false;
      stack.push_back(e);
    }
  }
  return true;
}

// The block's stretch [first, last) of the kept text around offset at: the
// characters whose tree position lies in the block. Empty when the
// character at (or just before) at is not the block's.
std::pair<std::size_t, std::size_t> BlockStretch(const TextMap& map, const Element& block, std::size_t at) {
  auto inside = [&](const Node* container) { return Within(container, block); };
  if (at < map.text.size() && inside(map.pointAt(at).container)) return map.stretchAround(at, inside);
  if (at > 0 && at - 1 < map.text.size()) return map.stretchAround(at - 1, inside);
  return {0, 0};
}

// Rebuilds the block's stretch [first, last) of the map kept from before
// an edit inside the block, and keeps the map for the tree as it is now.
void MendText(Document& d, TextMap& kept, const Element& block, std::size_t first, std::size_t last, bool endedLine) {
  if (!OnlyInline(block)) return;
  TextMap part = BuildTextMap(block);
  // A block that turns empty, or that now ends a line where it did not
  // (or the other way round), changes the breaks around it: those take a
  // full rebuild.
  if (part.text.empty() || (part.text.back() == U'\n') != endedLine) return;
  const std::size_t was = last - first;
  const bool refold = part.text.size() == was && kept.folded.size() == kept.text.size();
  kept.replace(first, last, part);
  // Text of the same length: the folded copy, when made, has the stretch
  // refolded rather than being dropped.
  if (refold)
    for (std::size_t i = first; i < last; ++i) kept.folded[i] = FoldedChar(kept.text[i]);
  else
    kept.folded.clear();
  d.keepTextAsIs();
}

// Moves the children from index on into a copy of the element placed just
// after it; the copy.
Element& SplitElement(Element& element, std::size_t index) {
  auto copy = std::make_unique<Element>(element.tagName());
  for (const Attribute& a : element.attributes()) copy->setAttribute(a.name, std::string(a.value));
  while (element.children().size() > index) copy->appendChild(element.removeChild(index));
  Node* parent = element.parent();
  return static_cast<Element&>(*parent->insertChild(element.indexInParent() + 1, std::move(copy)));
}

// Whether p lies strictly inside n's content: neither at its start nor at
// its end, nor outside it.
bool StrictlyInside(const TreePoint& p, const Node& n, bool atStartCounts) {
  if (!Within(p.container, n)) return false;
  if (p.container != &n) return true;
  return atStartCounts ? p.offset > 0 : p.offset < n.children().size();
}

// An inline element: one that a span may cut in two without changing how
// its text reads.
bool Liftable(const Node& n, const Node& around) {
  const Element* e = n.asElement();
  return &n != &around && e && !IsBlockElement(*e) && !Preformatting(*e);
}

// Points between nodes, s before e, both inside around: an inline element
// that the span covers from s to its end, or from its start to e, is
// lifted out so that the span covers it whole, split first where the span
// covers only part of it. The element then goes with what is replaced, as
// its HTML went with the span's, and the new content does not land inside
// it (where text after the span would take its look).
void LiftEnds(TreePoint& s, TreePoint& e, Node& around) {
  auto liftStart = [&] {
    while (Liftable(*s.container, around) && !StrictlyInside(e, *s.container, false)) {
      Element& c = static_cast<Element&>(*s.container);
      if (s.offset > 0) {
        Element& rest = SplitElement(c, s.offset);
        if (e.container == &c)
          e = {&rest, e.offset - s.offset};
        else if (e.container == c.parent() && e.offset > c.indexInParent())
          ++e.offset;
        s = {c.parent(), c.indexInParent() + 1};
      } else {
        s = {c.parent(), c.indexInParent()};
      }
    }
  };
  liftStart();
  while (Liftable(*e.container, around) && !StrictlyInside(s, *e.container, true)) {
    Element& d = static_cast<Element&>(*e.container);
    if (e.offset < d.children().size()) SplitElement(d, e.offset);
    e = {d.parent(), d.indexInParent() + 1};
  }
  liftStart();
}

}  // namespace

Node& RangeRoot(Document& d) {
  Node* b = d.body();
  return b ? static_cast<Node&>(*b) : static_cast<Node&>(d);
}

std::string RangeHtml(Document& d, std::size_t start, std::size_t end) {
  Node& root = RangeRoot(d);
  if (start >= end) return "";
  const TextMap& map = DocumentText(d);
  TreePoint s = map.pointAt(start), e = map.pointAfter(end);
  // Elements that enclose the whole span are not part of its HTML; only
  // the innermost one that holds both ends is numbered.
  const Node& around = CommonAncestor(s, e, root);
  Tokens tokens(around);
  std::string out;
  AppendSpan(out, around, tokens, tokens.at(s), tokens.at(e));
  return out;
}

void ReplaceRange(Document& d, std::size_t start, std::size_t end, std::string_view html) {
  Node& root = RangeRoot(d);
  const TextMap& map = DocumentText(d);
  TreePoint s = map.pointAt(start);
  TreePoint e = map.pointAfter(end);
  // When the edit stays inside one block, only that block's stretch of the
  // kept text is rebuilt afterwards; the rest of the map stays as it is.
  const Node& holderBefore = CommonAncestor(s, e, root);
  Element* block = MendableBlock(const_cast<Node&>(holderBefore), root);
  std::pair<std::size_t, std::size_t> stretch{0, 0};
  if (block) stretch = BlockStretch(map, *block, start);
  if (stretch.first == stretch.second || end > stretch.second || !OnlyInline(*block)) block = nullptr;
  // The stretch must read as the block does alone, else mending would
  // not give what a rebuild gives.
  const std::u32string_view before = std::u32string_view(map.text).substr(stretch.first, stretch.second - stretch.first);
  if (block && BuildTextMap(*block).text != before) block = nullptr;
  const bool endedLine = block && map.text[stretch.second - 1] == U'\n';
  TextMap* kept = d.keptText();
  // The end first: splitting it cannot move the start, which lies before.
  if (start < end) e = SplitAt(e);
  Node* sText = s.container->type() == NodeType::Text ? s.container : nullptr;
  std::size_t sIndex = sText ? sText->indexInParent() : 0;
  std::size_t parentChildren = sText ? sText->parent()->children().size() : 0;
  s = SplitAt(s);
  if (sText && start < end && e.container == s.container && e.offset > sIndex &&
      s.container->children().size() > parentChildren)
    ++e.offset;
  if (start >= end) e = s;
  if (start < end) LiftEnds(s, e, const_cast<Node&>(CommonAncestor(s, e, root)));

  if (start < end) {
    Node& around = const_cast<Node&>(CommonAncestor(s, e, root));
    Tokens tokens(around);
    std::vector<Node*> contained;
    CollectContained(around, tokens, tokens.at(s), tokens.at(e), contained);
    for (auto it = contained.rbegin(); it != contained.rend(); ++it) (*it)->parent()->removeChild((*it)->indexInParent());
  }

  Node* parent = s.container;
  std::string context = parent->isElement() ? static_cast<Element*>(parent)->tagName() : "BODY";
  std::size_t budget = parent->depth() + 1 >= kMaxTreeDepth ? 1 : kMaxTreeDepth - parent->depth() - 1;
  std::size_t at = s.offset;
  for (auto& n : ParseFragment(html, context, budget)) parent->insertChild(at++, std::move(n));
  d.touch();
  if (block && kept) MendText(d, *kept, *block, stretch.first, stretch.second, endedLine);
}

}  // namespace tw::engine
