#pragma once
// The tree side of text ranges: the HTML a span of the body text covers, and
// replacing that span by new content.
#include <cstddef>
#include <string>
#include <string_view>

#include <engine/dom.h>

namespace tw::engine {

// The node whose text ranges work over: the body, else the document.
Node& RangeRoot(Document& d);

// start, end: character offsets over RangeRoot's text, start <= end.
std::string RangeHtml(Document& d, std::size_t start, std::size_t end);
// Removes what the span covers and inserts the parsed html at its start.
void ReplaceRange(Document& d, std::size_t start, std::size_t end, std::string_view html);

}  // namespace tw::engine
