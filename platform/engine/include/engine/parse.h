#pragma once
// Parsing pages into the document model (gumbo, an HTML5 parser). Malformed
// HTML parses as a browser would read it. Bounds: a page of more than
// kMaxPageBytes is cut there; elements nested deeper than kMaxTreeDepth are
// flattened into their ancestor at that depth (their content stays, their
// tags go), so neither time, memory nor the stack grows without bound.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <engine/dom.h>

namespace tw::engine {

inline constexpr std::size_t kMaxTreeDepth = 512;
inline constexpr std::size_t kMaxPageBytes = 64u << 20;

struct PageSource {
  std::string url;             // the address the bytes came from
  std::string_view bytes;      // as received
  std::string contentType;     // the HTTP Content-Type header, "" when none
  std::string defaultCharset = "windows-1252";
  std::string forcedCharset;   // put_charset's choice for this load, "" when none
};

// Decodes (see charset.h) and parses a page. Never fails: empty or
// undecodable input still gives a document with HTML, HEAD and BODY.
std::unique_ptr<Document> ParseDocument(const PageSource& source);
// Parses UTF-8 text that is already decoded.
std::unique_ptr<Document> ParseHtml(std::string_view utf8, std::string url = "");

// Parses a fragment as the content of an element named contextTag (upper or
// lower case; unknown names parse as BODY content). maxDepth bounds the
// fragment's own nesting.
std::vector<std::unique_ptr<Node>> ParseFragment(std::string_view utf8, std::string_view contextTag,
                                                 std::size_t maxDepth = kMaxTreeDepth);

}  // namespace tw::engine
