#pragma once
// Writing nodes back as HTML (outerHTML, innerHTML, a range's htmlText).
#include <string>
#include <string_view>

#include <engine/dom.h>

namespace tw::engine {

bool IsVoidElement(const Element& e);
// Elements whose text is written as it is, without entities.
bool IsRawTextElement(const Element& e);

void AppendOpenTag(std::string& out, const Element& e);
void AppendCloseTag(std::string& out, const Element& e);
// raw: the text belongs to a raw-text element.
void AppendText(std::string& out, std::string_view text, bool raw);
// The node and its subtree (a Document writes its children).
void AppendNode(std::string& out, const Node& node);

}  // namespace tw::engine
