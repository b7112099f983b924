#pragma once
// The HTML engine's document model: the tree a parsed page becomes. The COM
// document objects are thin wrappers over it. Text is UTF-8 throughout;
// conversion to UTF-16 happens at the COM boundary.
//
// Ownership: a node owns its children (std::unique_ptr); a Document owns the
// whole tree and, through each FRAME/IFRAME element, the frame's child
// document. Raw pointers handed out stay valid until the node is removed from
// the tree or the document is destroyed. All of it runs on the UI thread.
//
// Storage: the parser places the nodes of a page, with their text, their
// attributes and their child lists, in one arena of its own, which goes when
// the last of those nodes goes; nodes made one by one live on the heap.
// Either way a node is freed through delete (or its std::unique_ptr), and a
// node that is edited after the parse moves what the edit changes to the heap.
// Tag names are shared: one spelling per known tag for every element.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw::engine {

class Document;
class Element;
class Selection;

namespace detail {
class NodeArena;
struct ChildList;
struct AttributeList;
struct TagName;
}  // namespace detail

enum class NodeType : std::uint8_t { Document, Element, Text, Comment };

class Node {
 public:
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  // Destroys the descendants too, iteratively, so a deep tree costs no stack.
  ~Node();

  // delete runs the destructor of the node's own kind and gives the memory
  // back where it came from (the heap or the parser's arena).
  static void* operator new(std::size_t size) { return ::operator new(size); }
  static void* operator new(std::size_t size, detail::NodeArena& arena);
  static void operator delete(void* memory, detail::NodeArena& arena);
  static void operator delete(Node* node, std::destroying_delete_t);

  NodeType type() const { return m_type; }
  bool isElement() const { return m_type == NodeType::Element; }
  Element* asElement();
  const Element* asElement() const;

  Node* parent() const { return m_parent; }
  Element* parentElement() const;
  // The document the node belongs to (itself for a Document); nullptr for a
  // node that is not in a document's tree.
  Document* ownerDocument() const;

  std::span<const std::unique_ptr<Node>> children() const;
  Node* firstChild() const;
  Node* lastChild() const;
  Node* nextSibling() const;
  Node* previousSibling() const;
  // Position among the parent's children (0 for a root).
  std::size_t indexInParent() const { return m_index; }

  // Tree edits. The node must have no parent; it is returned for chaining.
  Node* appendChild(std::unique_ptr<Node> child);
  // index past the end appends.
  Node* insertChild(std::size_t index, std::unique_ptr<Node> child);
  std::unique_ptr<Node> removeChild(std::size_t index);
  void removeAllChildren();
  // Depth below the root of its tree (a document's html element is 1).
  std::size_t depth() const;

  // The text of the node's descendants, as the engine shows it: scripts and
  // styles left out, white space collapsed, line breaks ("\r\n") around
  // blocks and at BR.
  std::string innerText() const;

  // Expires when the node is destroyed. Objects that may outlive the node
  // (the COM wrappers) keep this to know it is gone before touching it.
  std::weak_ptr<const void> lifetime() const;

 protected:
  explicit Node(NodeType type) : m_type(type) {}

  // What a node keeps beside its links, by kind.
  enum Flag : std::uint8_t {
    kChildrenOnHeap = 1,  // m_children is the node's own heap block
    kDataOnHeap = 2,      // Text, Comment: the characters; Element: the attributes
    kOwnTagName = 4,      // Element: a tag name no other element shares
    kHasLifetime = 8,     // lifetime() was asked for
    kHasContent = 16,     // Element: a frame's document was given
  };
  bool has(Flag f) const { return (m_flags & f) != 0; }
  void set(Flag f, bool on) { m_flags = static_cast<std::uint8_t>(on ? (m_flags | f) : (m_flags & ~f)); }

 private:
  friend struct TreeBuilder;
  void renumberFrom(std::size_t index);
  void growChildren(std::size_t atLeast);
  // Moves the children out (their slots emptied), for iterative destruction.
  void takeChildren(std::vector<Node*>& out);

  Node* m_parent = nullptr;
  detail::ChildList* m_children = nullptr;
  std::uint32_t m_index = 0;
  NodeType m_type;
  std::uint8_t m_flags = 0;
  std::uint16_t m_arena = 0;  // the parser's arena the node is in; 0: the heap
};

// Text and comments: characters kept once, in the parser's arena or the heap.
class CharacterData : public Node {
 public:
  ~CharacterData();
  std::string_view data() const { return {m_data, m_size}; }
  void setData(std::string_view data);

 protected:
  CharacterData(NodeType type, std::string_view data);

 private:
  friend struct TreeBuilder;
  const char* m_data = nullptr;
  std::uint32_t m_size = 0;
};

class Text : public CharacterData {
 public:
  explicit Text(std::string_view data) : CharacterData(NodeType::Text, data) {}
};

class Comment : public CharacterData {
 public:
  explicit Comment(std::string_view data) : CharacterData(NodeType::Comment, data) {}
};

struct Attribute {
  std::string_view name;  // lower case, as the parser saw it
  std::string_view value;
};

class Element : public Node {
 public:
  // name: the tag name in any case; tagName() reports it in upper case.
  explicit Element(std::string_view name);
  ~Element();

  // "DIV", "A", "IFRAME"...
  const std::string& tagName() const;
  // The name in lower case, as serialised.
  const std::string& localName() const;
  bool is(std::string_view upperTag) const { return tagName() == upperTag; }

  // Attributes in source order; names compare case-blind. The views stay
  // valid until the element's attributes change.
  std::span<const Attribute> attributes() const;
  std::optional<std::string> getAttribute(std::string_view name) const;
  bool hasAttribute(std::string_view name) const { return getAttribute(name).has_value(); }
  // Replaces an existing value in place, else appends.
  void setAttribute(std::string_view name, std::string value);
  bool removeAttribute(std::string_view name);
  std::string id() const { return getAttribute("id").value_or(""); }
  std::string className() const { return getAttribute("class").value_or(""); }

  // The inline style: the "style" attribute read as "name: value; ..."
  // declarations (names lower case). Setting a property rewrites the
  // attribute; an empty value removes the declaration.
  std::optional<std::string> styleProperty(std::string_view name) const;
  void setStyleProperty(std::string_view name, std::string_view value);
  std::vector<std::pair<std::string, std::string>> styleDeclarations() const;

  // Serialisation. Tags come out in upper case as tagName() reports them,
  // attribute values in double quotes.
  std::string outerHTML() const;
  std::string innerHTML() const;
  // Replaces the children by the parsed fragment (the old descendants are
  // destroyed, pointers to them die).
  void setInnerHTML(std::string_view html);
  // Replaces the element by the parsed fragment in its parent: the element
  // and its descendants are destroyed. False (nothing changed) for an
  // element without a parent element.
  bool setOuterHTML(std::string_view html);
  // Replaces the children by one text node (none for empty text).
  void setInnerText(std::string_view text);

  // FRAME and IFRAME: the child document the navigation side loaded into
  // the frame (nullptr until then). The element owns it; it goes with the
  // element. The child's parentDocument() is this element's document.
  Document* contentDocument() const;
  void setContentDocument(std::unique_ptr<Document> document);

 private:
  friend struct TreeBuilder;
  // Replaces the attributes by these (names already lower case).
  void replaceAttributes(std::span<const Attribute> list);

  const detail::TagName* m_tag;
  detail::AttributeList* m_attributes = nullptr;
};

}  // namespace tw::engine

#include <engine/dom_document.h>
#include <engine/range.h>
