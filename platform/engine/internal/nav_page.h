#pragma once
// A loaded page as the navigation needs it: its document, and what it
// refers to (title, frames to load, content the download control decides
// on).
#include <memory>
#include <string>
#include <string_view>

#include <engine/dom.h>
#include <engine/frame.h>

namespace tw::engine {

// Parses the bytes of `url`. HTML is parsed as it is; plain text shows as
// preformatted text and an image as a page holding it, as the engine shows
// them; anything else gives an empty page.
std::unique_ptr<Document> parse_page(std::string_view bytes, const std::string& url, const std::string& content_type,
                                     const std::string& charset);
// The content of a refresh META: "N", "N; url=address", "N, URL='address'"
// or "N; address" (N whole seconds, a fraction is dropped). false when it
// does not start with a number.
bool parse_refresh(std::string_view content, long& seconds, std::string& url);
// What the document refers to, addresses resolved against its base.
PageContent read_content(const Document& document);

}  // namespace tw::engine
