#pragma once
// The HTML engine's document model: the tree a parsed page becomes. The COM
// document objects are thin wrappers over it. Text is UTF-8 throughout;
// conversion to UTF-16 happens at the COM boundary.
//
// Ownership: a node owns its children (std::unique_ptr); a Document owns the
// whole tree and, through each FRAME/IFRAME element, the frame's child
// document. Raw pointers handed out stay valid until the node is removed from
// the tree or the document is destroyed. All of it runs on the UI thread.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw::engine {

class Document;
class Element;
class Selection;

enum class NodeType { Document, Element, Text, Comment };

class Node {
 public:
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  NodeType type() const { return m_type; }
  bool isElement() const { return m_type == NodeType::Element; }
  Element* asElement();
  const Element* asElement() const;

  Node* parent() const { return m_parent; }
  Element* parentElement() const;
  // The document the node belongs to (itself for a Document); nullptr for a
  // node that was never inserted into a document's tree.
  Document* ownerDocument() const;

  const std::vector<std::unique_ptr<Node>>& children() const { return m_children; }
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
  void setOwner(Document* owner);

 private:
  friend class Document;
  void renumberFrom(std::size_t index);

  NodeType m_type;
  Node* m_parent = nullptr;
  Document* m_owner = nullptr;
  std::size_t m_index = 0;
  std::vector<std::unique_ptr<Node>> m_children;
  mutable std::shared_ptr<const int> m_lifetime;
};

class Text : public Node {
 public:
  explicit Text(std::string data) : Node(NodeType::Text), m_data(std::move(data)) {}
  const std::string& data() const { return m_data; }
  void setData(std::string data) { m_data = std::move(data); }

 private:
  std::string m_data;
};

class Comment : public Node {
 public:
  explicit Comment(std::string data) : Node(NodeType::Comment), m_data(std::move(data)) {}
  const std::string& data() const { return m_data; }

 private:
  std::string m_data;
};

struct Attribute {
  std::string name;  // lower case, as the parser saw it
  std::string value;
};

class Element : public Node {
 public:
  // name: the tag name in any case; tagName() reports it in upper case.
  explicit Element(std::string_view name);
  ~Element() override;

  // "DIV", "A", "IFRAME"...
  const std::string& tagName() const { return m_tag; }
  // The name in lower case, as serialised.
  const std::string& localName() const { return m_local; }
  bool is(std::string_view upperTag) const { return m_tag == upperTag; }

  // Attributes in source order; names compare case-blind.
  const std::vector<Attribute>& attributes() const { return m_attributes; }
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
  Document* contentDocument() const { return m_content.get(); }
  void setContentDocument(std::unique_ptr<Document> document);

 private:
  std::string m_tag;
  std::string m_local;
  std::vector<Attribute> m_attributes;
  std::unique_ptr<Document> m_content;
};

}  // namespace tw::engine

#include <engine/dom_document.h>
#include <engine/range.h>
