/*
 * Turns the bytes of a response into a document and collects from it what a navigation needs.
 * parse_page picks the markup to parse by content type, wrapping plain text and pictures in a
 * small HTML page. read_content then walks the parsed document for frames, links, media, scripts
 * and controls, and for a refresh META, whose content parse_refresh splits into seconds and
 * address. None of this keeps state between calls.
 */
#include "engine/internal/nav_page.h"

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

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

void skip_spaces(std::string_view& s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
}

// Longer waits than this (about 24 days) are taken as this.
constexpr long kMaxRefreshSeconds = 0x7FFFFFFF / 1000;

}  // namespace

// "5; URL='next.htm'" gives 5 and next.htm, and a bare "5" gives 5 and an empty address. Without a
// leading digit it returns false and leaves both outputs untouched.
bool parse_refresh(std::string_view s, long& seconds, std::string& url) {
  skip_spaces(s);
  if (s.empty() || s.front() < '0' || s.front() > '9') return false;
  long n = 0;
  while (!s.empty() && s.front() >= '0' && s.front() <= '9') {
    // n stops growing once past the limit of 2147483, so it reaches at most 21474839 and cannot
    // overflow; the remaining digits are still consumed.
    if (n <= kMaxRefreshSeconds) n = n * 10 + (s.front() - '0');
    s.remove_prefix(1);
  }
  while (!s.empty() && ((s.front() >= '0' && s.front() <= '9') || s.front() == '.')) s.remove_prefix(1);
  // A fraction was dropped by the loop above: "2.7" waits 2 seconds.
  seconds = n > kMaxRefreshSeconds ? kMaxRefreshSeconds : n;
  url.clear();
  skip_spaces(s);
  if (!s.empty() && (s.front() == ';' || s.front() == ',')) s.remove_prefix(1);
  skip_spaces(s);
  if (s.size() >= 3 && (s[0] == 'u' || s[0] == 'U') && (s[1] == 'r' || s[1] == 'R') && (s[2] == 'l' || s[2] == 'L')) {
    // Works on a copy, so that without a "=" the letters stay part of the address: "5;urls.htm"
    // gives urls.htm.
    std::string_view rest = s.substr(3);
    skip_spaces(rest);
    if (!rest.empty() && rest.front() == '=') {
      rest.remove_prefix(1);
      skip_spaces(rest);
      s = rest;
    }
  }
  if (!s.empty() && (s.front() == '\'' || s.front() == '"')) {
    const char quote = s.front();
    s.remove_prefix(1);
    // Text after the closing quote is dropped; with no closing quote the whole rest is the
    // address.
    if (auto end = s.find(quote); end != std::string_view::npos) s = s.substr(0, end);
  }
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  url.assign(s);
  return true;
}

std::unique_ptr<Document> parse_page(std::string_view bytes, const std::string& url, const std::string& content_type,
                                     const std::string& charset) {
  PageSource source;
  source.url = url;
  source.contentType = charset.empty() ? content_type : content_type + "; charset=" + charset;
  std::string wrapped;
  if (content_type == "text/html" || content_type == "application/xhtml+xml") {
    source.bytes = bytes;
  } else if (content_type.starts_with("text/")) {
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
    // Pushed in step with frame_names and in the order of doc.frames(), because LoadFrames uses
    // one index for all three.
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
  // A script without src is still listed, as "inline", so that a decision is recorded for it too.
  each("SCRIPT", "src", c.scripts, "inline", true);
  each("APPLET", "code", c.java, nullptr, false);
  for (Element* e : doc.getElementsByTagName("OBJECT")) {
    if (auto v = e->getAttribute("classid")) c.controls.push_back(*v);
    else if (auto d = e->getAttribute("data")) c.controls.push_back(doc.resolveUrl(*d));
  }
  for (Element* e : doc.getElementsByTagName("META")) {
    const auto equiv = e->getAttribute("http-equiv");
    const auto content = e->getAttribute("content");
    // 7 is the length of "refresh"; other names are passed over before the lowercase copy is made.
    if (!equiv || !content || equiv->size() != 7) continue;
    std::string lower;
    for (char ch : *equiv) lower.push_back(ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch);
    long seconds = 0;
    std::string url;
    if (lower != "refresh" || !parse_refresh(*content, seconds, url)) continue;
    c.refresh_seconds = seconds;
    // An empty address stays empty instead of being resolved, since Completed takes it as a reload
    // of the page. The first valid refresh ends the search.
    c.refresh_url = url.empty() ? std::string() : doc.resolveUrl(url);
    break;
  }
  return c;
}

}  // namespace tw::engine
