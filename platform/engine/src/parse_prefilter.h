#pragma once
// A light pass over the page before the HTML parser: it follows how deep
// the elements nest (start and end tags, void elements, the usual implied
// closes) and drops the start tags, with their end tags, that would nest
// deeper than the limit. The parser's own work grows with the depth of its
// open elements, so a page of 100,000 nested tags would otherwise take
// minutes. A page that stays within the limit passes through untouched.
#include <cstddef>
#include <string>
#include <string_view>

namespace tw::engine {

// Returns true and fills out when something was dropped; false (out
// untouched) when the input can be parsed as it is.
bool FlattenDeepNesting(std::string_view html, std::size_t maxDepth, std::string& out);

}  // namespace tw::engine
