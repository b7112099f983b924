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

}  // namespace

Node& RangeRoot(Document& d) {
  Node* b = d.body();
  return b ? static_cast<Node&>(*b) : static_cast<Node&>(d);
}

std::string RangeHtml(Document& d, std::size_t start, std::size_t end) {
  Node& root = RangeRoot(d);
  TextMap map = BuildTextMap(root);
  if (start >= end) return "";
  TreePoint s = map.pointAt(start), e = map.pointAfter(end);
  Tokens tokens(root);
  std::string out;
  // Elements that enclose the whole span are not part of its HTML.
  AppendSpan(out, CommonAncestor(s, e, root), tokens, tokens.at(s), tokens.at(e));
  return out;
}

void ReplaceRange(Document& d, std::size_t start, std::size_t end, std::string_view html) {
  Node& root = RangeRoot(d);
  TextMap map = BuildTextMap(root);
  TreePoint s = map.pointAt(start);
  TreePoint e = map.pointAfter(end);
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

  if (start < end) {
    Tokens tokens(root);
    std::vector<Node*> contained;
    CollectContained(root, tokens, tokens.at(s), tokens.at(e), contained);
    for (auto it = contained.rbegin(); it != contained.rend(); ++it) (*it)->parent()->removeChild((*it)->indexInParent());
  }

  Node* parent = s.container;
  std::string context = parent->isElement() ? static_cast<Element*>(parent)->tagName() : "BODY";
  std::size_t budget = parent->depth() + 1 >= kMaxTreeDepth ? 1 : kMaxTreeDepth - parent->depth() - 1;
  std::size_t at = s.offset;
  for (auto& n : ParseFragment(html, context, budget)) parent->insertChild(at++, std::move(n));
  d.touch();
}

}  // namespace tw::engine
