// HTML serialisation. Walks iteratively so that a deep tree costs no stack.
#include "engine/src/dom_serialize.h"
#include "engine/src/dom_tags.h"

#include <vector>

namespace tw::engine {

namespace {

// Writes a node and its subtree as HTML, appending to a string the caller supplies. AppendNode
// runs the walk on its own stack and hands elements to the tag writers and text to AppendText,
// which escapes it unless the parent is a raw-text element. outerHTML starts the walk at the
// element itself, innerHTML once for each child.
bool RawParent(const Node& text) {
  const Element* p = text.parentElement();
  return p && IsRawTextElement(*p);
}

}  // namespace

// The comparison is exact, so this relies on tagName() being upper-case, as the Element
// constructor makes it. A listed element gets no closing tag.
bool IsVoidElement(const Element& e) {
  return InList(e.tagName(), {"AREA", "BASE", "BR", "COL", "EMBED", "HR", "IMG", "INPUT", "LINK", "META", "PARAM",
                              "SOURCE", "TRACK", "WBR", "BASEFONT", "BGSOUND", "FRAME", "KEYGEN", "IMAGE"});
}

bool IsRawTextElement(const Element& e) {
  return InList(e.tagName(), {"SCRIPT", "STYLE", "XMP", "IFRAME", "NOEMBED", "NOFRAMES", "PLAINTEXT", "NOSCRIPT"});
}

void AppendOpenTag(std::string& out, const Element& e) {
  out += '<';
  out += e.tagName();
  for (const Attribute& a : e.attributes()) {
    out += ' ';
    out += a.name;
    out += "=\"";
    // Inside double quotes only the ampersand and the quote are escaped, so a "b" & c is written
    // as a &quot;b&quot; &amp; c. Angle brackets pass through as they are.
    for (char c : a.value) {
      switch (c) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
      }
    }
    out += '"';
  }
  out += '>';
}

void AppendCloseTag(std::string& out, const Element& e) {
  if (IsVoidElement(e)) return;
  out += "</";
  out += e.tagName();
  out += '>';
}

void AppendText(std::string& out, std::string_view text, bool raw) {
  if (raw) {
    out += text;
    return;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default:
        // U+00A0 in UTF-8.
        if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {
          out += "&nbsp;";
          // Steps over the second byte of the pair, which would otherwise be written alone after
          // the entity.
          ++i;
        } else {
          out += c;
        }
    }
  }
}

void AppendNode(std::string& out, const Node& root) {
  struct Item {
    const Node* node;
    bool close;
  };
  std::vector<Item> stack{{&root, false}};
  while (!stack.empty()) {
    Item it = stack.back();
    stack.pop_back();
    const Node& n = *it.node;
    switch (n.type()) {
      // Here continue ends the work on this entry, whereas the cases that break go on to push the
      // children below. A Document does so without writing anything of its own.
      case NodeType::Text: AppendText(out, static_cast<const Text&>(n).data(), RawParent(n)); continue;
      case NodeType::Comment:
        out += "<!--";
        out += static_cast<const Comment&>(n).data();
        out += "-->";
        continue;
      case NodeType::Document: break;
      case NodeType::Element:
        if (it.close) {
          AppendCloseTag(out, static_cast<const Element&>(n));
          continue;
        }
        AppendOpenTag(out, static_cast<const Element&>(n));
        // The closing entry goes on the stack before the children, so it is popped only after all
        // of them and their subtrees are written.
        stack.push_back({&n, true});
        break;
    }
    // The stack is last in, first out, so pushing in reverse makes the first child come out first.
    for (auto c = n.children().rbegin(); c != n.children().rend(); ++c) stack.push_back({c->get(), false});
  }
}

std::string Element::outerHTML() const {
  std::string out;
  AppendNode(out, *this);
  return out;
}

std::string Element::innerHTML() const {
  std::string out;
  // Each child still knows its real parent, so the text of a SCRIPT stays unescaped here too.
  for (auto& c : children()) AppendNode(out, *c);
  return out;
}

}  // namespace tw::engine
