#pragma once
// The text of a subtree as the engine shows it (innerText), character by
// character, with the tree position each character came from. Text ranges
// are offsets into this text; the map turns them back into tree positions.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <engine/dom.h>

namespace tw::engine {

// A position in the tree: inside a Text node (offset in bytes of its data)
// or between the children of another node (offset = child index).
struct TreePoint {
  Node* container = nullptr;
  std::size_t offset = 0;
};

struct TextMap {
  std::u32string text;
  std::vector<TreePoint> points;  // points[i]: the position just before text[i]
  TreePoint endPoint;             // the position after the last character
  // text with every character folded to lower case, made when a search
  // without match case first needs it; empty until then.
  mutable std::u32string folded;

  std::string utf8() const;
  std::string utf8(std::size_t start, std::size_t end) const;
  TreePoint pointAt(std::size_t offset) const { return offset < points.size() ? points[offset] : endPoint; }
  // The position just after text[offset - 1]: where a span that ends at
  // offset stops, so that it does not reach into what follows.
  TreePoint pointAfter(std::size_t offset) const;
};

TextMap BuildTextMap(const Node& root);

// A character as a search without match case compares it.
char32_t FoldedChar(char32_t c);

// The map of the document's range root (the body, else the document), built
// once per state of the tree. The reference lasts until the next call after
// a tree change.
const TextMap& DocumentText(Document& d);

// Elements whose content the engine does not show as text.
bool IsHiddenElement(const Element& e);
bool IsBlockElement(const Element& e);

// Invalid bytes decode one by one as U+FFFD.
char32_t DecodeOneUtf8(std::string_view s, std::size_t& i);
std::u32string DecodeUtf8(std::string_view s);
void AppendUtf8(std::string& out, char32_t c);
std::string EncodeUtf8(std::u32string_view s);

}  // namespace tw::engine
