#pragma once
// How the document model keeps its nodes: the parser's arena, the child
// lists, the attribute blocks and the shared tag names; and the builder the
// parser fills a tree with.
#include <engine/dom.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tw::engine {
namespace detail {

// Bump storage for the nodes of one parse and everything they keep. Nothing
// in it is freed alone: the whole arena goes when its last node does (the
// parser holds one reference of its own while it builds). Nodes name their
// arena by a small number, to stay small themselves.
class NodeArena {
 public:
  // nullptr when every number is in use: the caller keeps to the heap.
  // firstChunk: the bytes the arena takes at first (it grows from there).
  static NodeArena* Create(std::size_t firstChunk);
  static NodeArena& FromId(std::uint16_t id);
  NodeArena(const NodeArena&) = delete;
  NodeArena& operator=(const NodeArena&) = delete;

  std::uint16_t id() const { return m_id; }
  void* allocate(std::size_t bytes);
  void retain() { ++m_refs; }
  void release() {
    if (--m_refs == 0) delete this;
  }

 private:
  NodeArena(std::uint16_t id, std::size_t firstChunk) : m_id(id), m_nextChunk(firstChunk) {}
  ~NodeArena();
  std::uint16_t m_id;
  struct Chunk {
    Chunk* next;
    std::size_t size;  // usable bytes after the header
  };
  Chunk* m_chunks = nullptr;
  char* m_next = nullptr;
  char* m_end = nullptr;
  std::size_t m_nextChunk;
  std::size_t m_refs = 1;
};

// A node's children: the count, the room, then the slots.
struct ChildList {
  std::uint32_t size = 0;
  std::uint32_t capacity = 0;
  std::unique_ptr<Node>* slots() { return reinterpret_cast<std::unique_ptr<Node>*>(this + 1); }
  static std::size_t Bytes(std::size_t capacity) { return sizeof(ChildList) + capacity * sizeof(std::unique_ptr<Node>); }
};
static_assert(sizeof(ChildList) % alignof(std::unique_ptr<Node>) == 0);

// An element's attributes in one block: the count, the views, then their
// characters.
struct AttributeList {
  std::uint32_t size = 0;
  std::uint32_t pad = 0;
  Attribute* items() { return reinterpret_cast<Attribute*>(this + 1); }
};
static_assert(sizeof(AttributeList) % alignof(Attribute) == 0);

// The bytes a block of these attributes needs, and the block made in them.
std::size_t AttributeBytes(std::span<const Attribute> list);
AttributeList* FillAttributes(void* block, std::span<const Attribute> list);

// A tag's spellings, shared by every element of that tag.
struct TagName {
  std::string upper;
  std::string lower;
};

}  // namespace detail

// Builds a parsed tree without the per-edit work of the public edits (no
// document version bump, no renumbering): nodes and their storage come from
// the builder's arena and child lists are made at the size the parser
// announces.
struct TreeBuilder {
  // sourceBytes: the size of the markup, to size the arena by.
  explicit TreeBuilder(std::size_t sourceBytes);
  ~TreeBuilder();
  TreeBuilder(const TreeBuilder&) = delete;
  TreeBuilder& operator=(const TreeBuilder&) = delete;

  // childCount: how many children the element will likely get (the list
  // grows past it when needed).
  Element* appendElement(Node& parent, std::string_view name, std::span<const Attribute> attributes,
                         std::size_t childCount);
  // Joins a text that directly follows another text child.
  void appendText(Node& parent, std::string_view text);
  void appendComment(Node& parent, std::string_view text);

 private:
  void append(Node& parent, std::unique_ptr<Node> child);
  const char* copy(std::string_view before, std::string_view text);
  detail::NodeArena* m_arena;  // nullptr: the nodes go on the heap
};

}  // namespace tw::engine
