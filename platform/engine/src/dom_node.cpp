// Tree links and edits shared by every node.
#include <engine/dom.h>

#include "engine/src/dom_text.h"

namespace tw::engine {

// Keeps the links of the tree in step: a parent owns its children in a vector, and each child
// holds a plain pointer to its parent, its own index there and its owner document. Appending and
// clearing go through insertChild and removeChild, which update all three links and then touch the
// document. Sibling lookup trusts the stored index, so a change to m_children must be followed by
// renumbering. Walks over whole subtrees use an explicit stack instead of recursion.
Node::~Node() {
  // Children go first, deepest last-in-first-out, so destroying a deep tree
  // does not recurse once per level.
  std::vector<std::unique_ptr<Node>> pending;
  for (auto& c : m_children) pending.push_back(std::move(c));
  m_children.clear();
  while (!pending.empty()) {
    std::unique_ptr<Node> n = std::move(pending.back());
    pending.pop_back();
    for (auto& c : n->m_children) pending.push_back(std::move(c));
    n->m_children.clear();
  }
}

std::weak_ptr<const void> Node::lifetime() const {
  // The token is made on first request and held by the node, so the weak pointers handed out
  // expire when the node is destroyed.
  if (!m_lifetime) m_lifetime = std::make_shared<const int>(0);
  return m_lifetime;
}

Element* Node::asElement() { return isElement() ? static_cast<Element*>(this) : nullptr; }
const Element* Node::asElement() const { return isElement() ? static_cast<const Element*>(this) : nullptr; }

Element* Node::parentElement() const { return m_parent ? m_parent->asElement() : nullptr; }

Document* Node::ownerDocument() const {
  // A Document counts as its own owner, which is how nodes inserted directly under it receive
  // their owner.
  if (m_type == NodeType::Document) return const_cast<Document*>(static_cast<const Document*>(this));
  return m_owner;
}

Node* Node::firstChild() const { return m_children.empty() ? nullptr : m_children.front().get(); }
Node* Node::lastChild() const { return m_children.empty() ? nullptr : m_children.back().get(); }

Node* Node::nextSibling() const {
  if (!m_parent || m_index + 1 >= m_parent->m_children.size()) return nullptr;
  return m_parent->m_children[m_index + 1].get();
}

Node* Node::previousSibling() const {
  if (!m_parent || m_index == 0) return nullptr;
  return m_parent->m_children[m_index - 1].get();
}

void Node::setOwner(Document* owner) {
  std::vector<Node*> stack{this};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    // A Document answers ownerDocument() with itself, so its m_owner is left alone.
    if (n->m_type != NodeType::Document) n->m_owner = owner;
    for (auto& c : n->m_children) stack.push_back(c.get());
  }
}

// Children before index have not moved, so only the tail is rewritten.
void Node::renumberFrom(std::size_t index) {
  for (std::size_t i = index; i < m_children.size(); ++i) m_children[i]->m_index = i;
}

Node* Node::appendChild(std::unique_ptr<Node> child) { return insertChild(m_children.size(), std::move(child)); }

Node* Node::insertChild(std::size_t index, std::unique_ptr<Node> child) {
  // A refused child is destroyed, since it was passed by value; callers see only the nullptr.
  if (!child || child->m_parent || child->m_type == NodeType::Document) return nullptr;
  if (index > m_children.size()) index = m_children.size();
  Node* raw = child.get();
  // The raw pointer stays valid after child is moved into the vector, because only ownership moves
  // and not the node.
  raw->m_parent = this;
  raw->setOwner(ownerDocument());
  m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
  renumberFrom(index);
  if (Document* d = ownerDocument()) d->touch();
  return raw;
}

std::unique_ptr<Node> Node::removeChild(std::size_t index) {
  if (index >= m_children.size()) return nullptr;
  std::unique_ptr<Node> child = std::move(m_children[index]);
  m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
  renumberFrom(index);
  child->m_parent = nullptr;
  // The whole detached subtree loses its owner, so later edits inside it no longer touch this
  // document. The touch below uses the owner of the parent, which is unchanged.
  child->setOwner(nullptr);
  child->m_index = 0;
  if (Document* d = ownerDocument()) d->touch();
  return child;
}

// Taking the last child each time leaves renumberFrom nothing to do, so clearing does not renumber
// the remaining children at every step.
void Node::removeAllChildren() {
  while (!m_children.empty()) removeChild(m_children.size() - 1);
}

std::size_t Node::depth() const {
  std::size_t d = 0;
  for (const Node* p = m_parent; p; p = p->m_parent) ++d;
  return d;
}

std::string Node::innerText() const { return BuildTextMap(*this).utf8(); }

}  // namespace tw::engine
