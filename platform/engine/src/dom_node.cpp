// Tree links and edits shared by every node, and where nodes are kept.
#include <engine/dom.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "engine/src/dom_storage.h"
#include "engine/src/dom_text.h"

namespace tw::engine {

namespace {

// The lifetime tokens handed out, by node: few nodes are ever asked for one,
// so they are kept beside the tree rather than in every node.
std::unordered_map<const Node*, std::shared_ptr<const int>>& Lifetimes() {
  // Never destroyed, so a node that goes while the process ends can still erase its entry.
  static auto* table = new std::unordered_map<const Node*, std::shared_ptr<const int>>;
  return *table;
}

}  // namespace

// --- the arena -----------------------------------------------------------

namespace detail {

namespace {

// The live arenas by number (0 is the heap's), and the numbers free again.
struct ArenaTable {
  // The index is the arena's number. Slot 0 is filled from the start, so no arena gets 0, which in
  // a node's m_arena means the heap.
  std::vector<NodeArena*> byId{nullptr};
  std::vector<std::uint16_t> unused;
};

ArenaTable& Arenas() {
  static auto* table = new ArenaTable;
  return *table;
}

}  // namespace

// Returns null when the numbers 1 to 65535 are all in use; TreeBuilder then makes its nodes on the
// heap.
NodeArena* NodeArena::Create(std::size_t firstChunk) {
  ArenaTable& t = Arenas();
  std::uint16_t id;
  if (!t.unused.empty()) {
    id = t.unused.back();
    t.unused.pop_back();
  } else if (t.byId.size() <= std::numeric_limits<std::uint16_t>::max()) {
    id = static_cast<std::uint16_t>(t.byId.size());
    t.byId.push_back(nullptr);
  } else {
    return nullptr;
  }
  t.byId[id] = new NodeArena(id, firstChunk);
  return t.byId[id];
}

// The number must belong to a live arena: neither 0 nor a released number is checked for.
NodeArena& NodeArena::FromId(std::uint16_t id) { return *Arenas().byId[id]; }

void* NodeArena::allocate(std::size_t bytes) {
  // Rounded up to a multiple of 8, so that the next block starts aligned: 13 becomes 16, and 16
  // stays.
  bytes = (bytes + 7) & ~std::size_t{7};
  if (static_cast<std::size_t>(m_end - m_next) < bytes) {
    // A request larger than the planned chunk gets a chunk of its own size. What was left of the
    // previous chunk is not used again.
    std::size_t size = std::max(m_nextChunk, bytes);
    auto* chunk = static_cast<Chunk*>(::operator new(sizeof(Chunk) + size));
    chunk->next = m_chunks;
    chunk->size = size;
    m_chunks = chunk;
    m_next = reinterpret_cast<char*>(chunk + 1);
    m_end = m_next + size;
    // Chunks double up to 1 MiB, so a first one of 256 bytes is followed by one planned at 512.
    m_nextChunk = std::min<std::size_t>(m_nextChunk * 2, std::size_t{1} << 20);
  }
  void* p = m_next;
  m_next += bytes;
  return p;
}

// Frees the chunks without running any node's destructor. That is sound because each node holds
// the arena until it has been deleted.
NodeArena::~NodeArena() {
  ArenaTable& t = Arenas();
  t.byId[m_id] = nullptr;
  t.unused.push_back(m_id);
  while (m_chunks) {
    Chunk* next = m_chunks->next;
    ::operator delete(m_chunks);
    m_chunks = next;
  }
}

}  // namespace detail

// One hold on the arena for each node, given back when the node is deleted. The arena thus
// outlives the builder for as long as one of its nodes exists.
void* Node::operator new(std::size_t size, detail::NodeArena& arena) {
  void* p = arena.allocate(size);
  arena.retain();
  return p;
}

// The counterpart of the operator above, called by the language only when a constructor throws.
// The bytes stay in the arena; only the hold is returned.
void Node::operator delete(void*, detail::NodeArena& arena) { arena.release(); }

void Node::operator delete(Node* node, std::destroying_delete_t) {
  // Read before the destructor runs, since the node's fields may not be read afterwards.
  std::uint16_t arena = node->m_arena;
  switch (node->m_type) {
    case NodeType::Document: static_cast<Document*>(node)->~Document(); break;
    case NodeType::Element: static_cast<Element*>(node)->~Element(); break;
    case NodeType::Text: static_cast<Text*>(node)->~Text(); break;
    case NodeType::Comment: static_cast<Comment*>(node)->~Comment(); break;
  }
  // The release may destroy the arena together with the node's memory, so nothing touches the node
  // after it. A heap node is freed singly.
  if (arena)
    detail::NodeArena::FromId(arena).release();
  else
    ::operator delete(static_cast<void*>(node));
}

// --- links -----------------------------------------------------------------

Node::~Node() {
  // Children go first, deepest last-in-first-out, so destroying a deep tree
  // does not recurse once per level.
  if (m_children && m_children->size) {
    std::vector<Node*> pending;
    takeChildren(pending);
    while (!pending.empty()) {
      Node* n = pending.back();
      pending.pop_back();
      // The children are taken before n is deleted, so its destructor finds an empty list and does
      // not recurse.
      n->takeChildren(pending);
      delete n;
    }
  }
  // Lists without the flag lie in an arena and are not freed here.
  if (has(kChildrenOnHeap)) ::operator delete(m_children);
  // Dropping the table's token makes the weak pointers handed out expire.
  if (has(kHasLifetime)) Lifetimes().erase(this);
}

// Hands over the children as plain pointers and leaves the list empty but allocated. Their
// m_parent is not cleared, so this suits only nodes about to be deleted.
void Node::takeChildren(std::vector<Node*>& out) {
  if (!m_children) return;
  std::unique_ptr<Node>* slots = m_children->slots();
  for (std::uint32_t i = 0; i < m_children->size; ++i) {
    out.push_back(slots[i].release());
    slots[i].~unique_ptr();
  }
  m_children->size = 0;
}

// A caller keeps the weak pointer and can tell by its expiry that the node is gone. Repeated calls
// share one token, and the flag makes the destructor look for it.
std::weak_ptr<const void> Node::lifetime() const {
  auto& token = Lifetimes()[this];
  if (!token) {
    token = std::make_shared<const int>(0);
    const_cast<Node*>(this)->set(kHasLifetime, true);
  }
  return token;
}

Element* Node::asElement() { return isElement() ? static_cast<Element*>(this) : nullptr; }
const Element* Node::asElement() const { return isElement() ? static_cast<const Element*>(this) : nullptr; }

Element* Node::parentElement() const { return m_parent ? m_parent->asElement() : nullptr; }

// Walks up to the root on each call, so the cost grows with the depth. The result is null for a
// tree that does not hang below a document.
Document* Node::ownerDocument() const {
  const Node* root = this;
  while (root->m_parent) root = root->m_parent;
  if (root->m_type != NodeType::Document) return nullptr;
  return const_cast<Document*>(static_cast<const Document*>(root));
}

// The span holds only until children are added or removed.
std::span<const std::unique_ptr<Node>> Node::children() const {
  if (!m_children) return {};
  return {m_children->slots(), m_children->size};
}

Node* Node::firstChild() const { return m_children && m_children->size ? m_children->slots()[0].get() : nullptr; }
Node* Node::lastChild() const {
  return m_children && m_children->size ? m_children->slots()[m_children->size - 1].get() : nullptr;
}

Node* Node::nextSibling() const {
  // Siblings are found through m_index, which must equal the node's slot in the parent's list;
  // each edit of the list keeps it so.
  if (!m_parent || m_index + 1 >= m_parent->m_children->size) return nullptr;
  return m_parent->m_children->slots()[m_index + 1].get();
}

Node* Node::previousSibling() const {
  if (!m_parent || m_index == 0) return nullptr;
  return m_parent->m_children->slots()[m_index - 1].get();
}

// To be called after slots have shifted, with the first slot that changed.
void Node::renumberFrom(std::size_t index) {
  std::unique_ptr<Node>* slots = m_children->slots();
  for (std::size_t i = index; i < m_children->size; ++i) slots[i]->m_index = static_cast<std::uint32_t>(i);
}

void Node::growChildren(std::size_t atLeast) {
  std::size_t size = m_children ? m_children->size : 0;
  // The largest of the need, 4 and twice the old capacity: a first child gives room for 4, and a
  // fifth gives 8.
  std::size_t capacity = std::max<std::size_t>({atLeast, std::size_t{4}, m_children ? 2u * m_children->capacity : 0});
  if (capacity > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("too many children");
  auto* list = new (::operator new(detail::ChildList::Bytes(capacity))) detail::ChildList;
  list->size = static_cast<std::uint32_t>(size);
  list->capacity = static_cast<std::uint32_t>(capacity);
  for (std::size_t i = 0; i < size; ++i) {
    // Only the owning pointers move; the nodes stay where they are, so pointers to them and their
    // indices remain right.
    new (&list->slots()[i]) std::unique_ptr<Node>(std::move(m_children->slots()[i]));
    m_children->slots()[i].~unique_ptr();
  }
  // An old list in an arena is simply left there until the arena goes.
  if (has(kChildrenOnHeap)) ::operator delete(m_children);
  m_children = list;
  set(kChildrenOnHeap, true);
}

Node* Node::appendChild(std::unique_ptr<Node> child) {
  return insertChild(m_children ? m_children->size : 0, std::move(child));
}

Node* Node::insertChild(std::size_t index, std::unique_ptr<Node> child) {
  // A null child, one that has a parent and a document are refused. The caller has given up
  // ownership by then, so a refused node does not come back.
  if (!child || child->m_parent || child->m_type == NodeType::Document) return nullptr;
  std::size_t size = m_children ? m_children->size : 0;
  if (index > size) index = size;
  // Growing may replace the list, so the slots are fetched only after it.
  if (!m_children || size == m_children->capacity) growChildren(size + 1);
  Node* raw = child.get();
  raw->m_parent = this;
  std::unique_ptr<Node>* slots = m_children->slots();
  new (&slots[size]) std::unique_ptr<Node>(std::move(child));
  ++m_children->size;
  // The child is placed at the end and rotated into position: with A B C and X for index 1, A B C
  // X becomes A X B C.
  std::rotate(slots + index, slots + size, slots + size + 1);
  renumberFrom(index);
  if (Document* d = ownerDocument()) d->touch();
  return raw;
}

std::unique_ptr<Node> Node::removeChild(std::size_t index) {
  if (!m_children || index >= m_children->size) return nullptr;
  std::unique_ptr<Node>* slots = m_children->slots();
  std::unique_ptr<Node> child = std::move(slots[index]);
  // Closes the gap: taking 1 from A B C moves C to slot 1 and leaves an empty last slot, which is
  // destroyed next.
  std::move(slots + index + 1, slots + m_children->size, slots + index);
  slots[--m_children->size].~unique_ptr();
  renumberFrom(index);
  // Without a parent the node can be inserted elsewhere again, which insertChild would refuse
  // otherwise.
  child->m_parent = nullptr;
  child->m_index = 0;
  if (Document* d = ownerDocument()) d->touch();
  return child;
}

// Goes from the end, so no remaining child has to shift or be renumbered.
void Node::removeAllChildren() {
  while (m_children && m_children->size) removeChild(m_children->size - 1);
}

// Counts the ancestors, so a root has depth 0.
std::size_t Node::depth() const {
  std::size_t d = 0;
  for (const Node* p = m_parent; p; p = p->m_parent) ++d;
  return d;
}

std::string Node::innerText() const { return BuildTextMap(*this).utf8(); }

// --- text and comments -------------------------------------------------------

namespace {

std::uint32_t CheckedSize(std::size_t n) {
  if (n > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("text too long");
  return static_cast<std::uint32_t>(n);
}

}  // namespace

CharacterData::CharacterData(NodeType type, std::string_view data) : Node(type) { setData(data); }

CharacterData::~CharacterData() {
  if (has(kDataOnHeap)) ::operator delete(const_cast<char*>(m_data));
}

void CharacterData::setData(std::string_view data) {
  // The new copy is made before the old goes: data may be a view of it.
  std::uint32_t size = CheckedSize(data.size());
  char* copy = nullptr;
  // Empty data is kept as a null pointer with size 0 and takes no memory.
  if (size) {
    copy = static_cast<char*>(::operator new(size));
    std::memcpy(copy, data.data(), size);
  }
  if (has(kDataOnHeap)) ::operator delete(const_cast<char*>(m_data));
  m_data = copy;
  m_size = size;
  set(kDataOnHeap, copy != nullptr);
  if (Document* d = ownerDocument()) d->touch();
}

// --- the builder ---------------------------------------------------------------

// A page's tree takes a few times its markup; a small fragment starts small.
TreeBuilder::TreeBuilder(std::size_t sourceBytes)
    : m_arena(detail::NodeArena::Create(std::clamp<std::size_t>(sourceBytes * 2, 256, std::size_t{1} << 20))) {}
// Gives up the builder's own hold; the nodes it made keep the arena alive.
TreeBuilder::~TreeBuilder() {
  if (m_arena) m_arena->release();
}

// Adds at the end only, so nothing is renumbered. Unlike insertChild it neither checks the child
// nor touches the document.
void TreeBuilder::append(Node& parent, std::unique_ptr<Node> owned) {
  Node* child = owned.get();
  std::size_t size = parent.m_children ? parent.m_children->size : 0;
  if (!parent.m_children || size == parent.m_children->capacity) parent.growChildren(size + 1);
  child->m_parent = &parent;
  child->m_index = static_cast<std::uint32_t>(size);
  new (&parent.m_children->slots()[size]) std::unique_ptr<Node>(std::move(owned));
  ++parent.m_children->size;
}

// before and text joined, in the arena (nullptr when both are empty).
const char* TreeBuilder::copy(std::string_view before, std::string_view text) {
  if (before.empty() && text.empty()) return nullptr;
  char* joined = static_cast<char*>(m_arena->allocate(before.size() + text.size()));
  if (!before.empty()) std::memcpy(joined, before.data(), before.size());
  if (!text.empty()) std::memcpy(joined + before.size(), text.data(), text.size());
  return joined;
}

// childCount only reserves room in the child list; append still grows the list if more children
// come.
Element* TreeBuilder::appendElement(Node& parent, std::string_view name, std::span<const Attribute> attributes,
                                    std::size_t childCount) {
  childCount = std::min<std::size_t>(childCount, std::numeric_limits<std::uint32_t>::max());
  if (!m_arena) {
    auto e = std::make_unique<Element>(name);
    if (!attributes.empty()) e->replaceAttributes(attributes);
    if (childCount) e->growChildren(childCount);
    Element* raw = e.get();
    append(parent, std::move(e));
    return raw;
  }
  auto* e = new (*m_arena) Element(name);
  // Set before the unique_ptr takes the node, since deleting it reads this number to choose
  // between the arena and the heap.
  e->m_arena = m_arena->id();
  std::unique_ptr<Node> owned(e);
  if (!attributes.empty())
    e->m_attributes = detail::FillAttributes(m_arena->allocate(detail::AttributeBytes(attributes)), attributes);
  // The list has exactly the room asked for and no heap flag. If it grows later, growChildren
  // leaves this block in the arena.
  if (childCount) {
    auto* list = new (m_arena->allocate(detail::ChildList::Bytes(childCount))) detail::ChildList;
    list->capacity = static_cast<std::uint32_t>(childCount);
    e->m_children = list;
  }
  append(parent, std::move(owned));
  return e;
}

void TreeBuilder::appendText(Node& parent, std::string_view text) {
  Node* last = parent.lastChild();
  if (last && last->type() == NodeType::Text) {
    // Flattened content can bring two runs of text together.
    auto* t = static_cast<Text*>(last);
    // Checked before anything changes, so a text that would be too long leaves the node as it was.
    std::uint32_t size = CheckedSize(t->m_size + text.size());
    // Data already on the heap must be replaced through setData, which frees the old block.
    if (!m_arena || t->has(Node::kDataOnHeap)) {
      t->setData(std::string(t->data()).append(text));
      return;
    }
    // Joins both runs in new arena space: "ab" and "cd" become "abcd" with size 4. The old run
    // stays unused in the arena.
    t->m_data = copy(t->data(), text);
    t->m_size = size;
    return;
  }
  if (!m_arena) {
    append(parent, std::make_unique<Text>(text));
    return;
  }
  // The check comes first, so a throw happens before any node is made.
  std::uint32_t size = CheckedSize(text.size());
  // Built empty so that the constructor allocates nothing on the heap; the text is then copied
  // into the arena and the heap flag stays unset.
  auto* t = new (*m_arena) Text(std::string_view());
  t->m_arena = m_arena->id();
  std::unique_ptr<Node> owned(t);
  t->m_data = copy({}, text);
  t->m_size = size;
  append(parent, std::move(owned));
}

// Neighbouring comments stay separate nodes, whereas appendText joins neighbouring texts.
void TreeBuilder::appendComment(Node& parent, std::string_view text) {
  if (!m_arena) {
    append(parent, std::make_unique<Comment>(text));
    return;
  }
  std::uint32_t size = CheckedSize(text.size());
  auto* c = new (*m_arena) Comment(std::string_view());
  c->m_arena = m_arena->id();
  std::unique_ptr<Node> owned(c);
  c->m_data = copy({}, text);
  c->m_size = size;
  append(parent, std::move(owned));
}

}  // namespace tw::engine
