/*
 * Turns loaded bytes into a document and lists what that document refers to. parse_page picks by
 * content type how the bytes become HTML and calls ParseDocument; read_content then walks the
 * finished document and fills a PageContent. The pipeline's SetPage calls them in this order, for
 * error pages too.
 */
#include "engine/src/nav_page.h"

#include <engine/dom.h>
#include <engine/parse.h>

namespace tw::engine {
namespace {

std::string escape_text(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '<') out += "&lt;";
    else if (c == '&') out += "&amp;";
    else out.push_back(c);
  }
  return out;
}

}  // namespace

std::unique_ptr<Document> parse_page(std::string_view bytes, const std::string& url, const std::string& content_type,
                                     const std::string& charset) {
  PageSource source;
  source.url = url;
  // Joins again what split_content_type took apart, such as "text/html; charset=UTF-8".
  source.contentType = charset.empty() ? content_type : content_type + "; charset=" + charset;
  std::string wrapped;
  if (content_type == "text/html" || content_type == "application/xhtml+xml") {
    source.bytes = bytes;
  } else if (content_type.starts_with("text/")) {
    // Covers text/xml and text/css too, so their source is shown. Escaping keeps "<" and "&" in it
    // from being read as markup.
    wrapped = "<html><head></head><body><pre>" + escape_text(bytes) + "</pre></body></html>";
    source.bytes = wrapped;
  } else if (content_type.starts_with("image/")) {
    wrapped = "<html><head></head><body><img src=\"" + escape_text(url) + "\"></body></html>";
    source.bytes = wrapped;
  } else {
    source.bytes = "";
  }
  return ParseDocument(source);
}

PageContent read_content(const Document& doc) {
  PageContent c;
  c.title = doc.title();
  for (Element* frame : doc.frames()) {
    const std::string url = doc.elementUrl(*frame);
    // A frame without an address still gets an entry: frames and frame_names run in parallel, and
    // LoadFrames uses the same index for the document's frame elements.
    c.frames.push_back(url.empty() ? "about:blank" : url);
    c.frame_names.push_back(frame->getAttribute("name").value_or(""));
  }
  for (Element* link : doc.links()) c.links.push_back(doc.elementUrl(*link));
  for (Element* image : doc.images()) {
    if (auto src = image->getAttribute("src")) c.images.push_back(doc.resolveUrl(*src));
    if (auto dynsrc = image->getAttribute("dynsrc")) c.videos.push_back(doc.resolveUrl(*dynsrc));
  }
  auto each = [&](std::string_view tag, std::string_view attribute, std::vector<std::string>& out,
                  const char* otherwise, bool resolve) {
    for (Element* e : doc.getElementsByTagName(tag)) {
      if (auto v = e->getAttribute(attribute)) out.push_back(resolve ? doc.resolveUrl(*v) : *v);
      else if (otherwise) out.push_back(otherwise);
    }
  };
  each("VIDEO", "src", c.videos, nullptr, true);
  each("BGSOUND", "src", c.sounds, nullptr, true);
  each("SCRIPT", "src", c.scripts, "inline", true);
  each("APPLET", "code", c.java, nullptr, false);
  for (Element* e : doc.getElementsByTagName("OBJECT")) {
    // classid wins over data, so an object adds at most one entry, and none if it has neither.
    if (auto v = e->getAttribute("classid")) c.controls.push_back(*v);
    else if (auto d = e->getAttribute("data")) c.controls.push_back(doc.resolveUrl(*d));
  }
  return c;
}

}  // namespace tw::engine
