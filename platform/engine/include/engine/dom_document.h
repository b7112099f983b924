#pragma once
// The document: the root of a parsed page's tree, what the engine knows
// about the page (address, base address, charset) and its selection.
// Included by dom.h; include that one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw::engine {

class TextRange;
class TextMap;

// Where a scrollIntoView asked the view to go; recorded for tests, since the
// layer draws no page.
struct ScrollRequest {
  std::size_t start = 0;  // character offsets over the body text
  std::size_t end = 0;
  bool alignTop = true;
};

class Document : public Node {
 public:
  Document();
  ~Document();

  // The page's address as loaded (after redirects), e.g. "http://a.example/x/".
  const std::string& url() const { return m_url; }
  void setUrl(std::string url) { m_url = std::move(url); }
  // The address relative links resolve against: the first <base href>
  // (itself resolved against url()), else url().
  std::string baseUrl() const;
  // href resolved against baseUrl(); href returned unchanged when it is
  // already absolute or the base is not a hierarchical address.
  std::string resolveUrl(std::string_view href) const;

  // Canonical lower-case charset names: "utf-8", "shift_jis", "windows-1252"...
  // charset(): what the page's bytes were read as (or what put_charset set
  // for the next load); defaultCharset(): what the loader gave as default.
  const std::string& charset() const { return m_charset; }
  void setCharset(std::string name) { m_charset = std::move(name); }
  const std::string& defaultCharset() const { return m_defaultCharset; }
  void setDefaultCharset(std::string name) { m_defaultCharset = std::move(name); }

  Element* documentElement() const;
  Element* head() const;
  // The BODY element, or the FRAMESET of a frameset page; nullptr when the
  // tree has neither.
  Element* body() const;
  // The text of the first TITLE, white space collapsed and trimmed.
  std::string title() const;

  // Snapshots in document order; they do not follow later tree edits.
  std::vector<Element*> all() const;
  std::vector<Element*> getElementsByTagName(std::string_view upperTag) const;
  Element* getElementById(std::string_view id) const;
  // A and AREA elements with an href.
  std::vector<Element*> links() const;
  std::vector<Element*> images() const;
  std::vector<Element*> forms() const;
  // FRAME and IFRAME elements: the slots of the frames collection. The
  // navigation side loads frameUrl(frame) and gives the result to the
  // element's setContentDocument().
  std::vector<Element*> frames() const;
  // An element's address attribute resolved against the base: href for A,
  // AREA and LINK, src for IMG, FRAME, IFRAME, SCRIPT; "" when absent.
  std::string elementUrl(const Element& element) const;

  // The document of the frame this document is loaded in; nullptr at the top.
  Document* parentDocument() const { return m_parentDocument; }
  Element* frameElement() const { return m_frameElement; }

  // The user's selection (type "None" until a range is selected).
  Selection& selection() { return *m_selection; }
  // A range over the whole text of the body.
  TextRange createTextRange();

  // scrollIntoView requests, oldest first, for tests.
  const std::vector<ScrollRequest>& scrollRequests() const { return m_scrolls; }
  void recordScroll(const ScrollRequest& request) { m_scrolls.push_back(request); }

  // Changes every time the tree changes; text ranges and bookmarks compare
  // it to know their offsets still describe the same text.
  std::uint64_t version() const { return m_version; }
  void touch() { ++m_version; }

  // The body's text with its map back to the tree, as text ranges use it:
  // nullptr once the tree has changed since it was kept. An edit that knows
  // what it changed may mend the kept map and keep it again.
  TextMap* keptText() const { return m_textVersion == m_version ? m_text.get() : nullptr; }
  TextMap& keepText(TextMap map);
  void keepTextAsIs() { m_textVersion = m_version; }

 private:
  friend class Element;
  std::string m_url;
  std::string m_charset = "windows-1252";
  std::string m_defaultCharset = "windows-1252";
  Document* m_parentDocument = nullptr;
  Element* m_frameElement = nullptr;
  std::unique_ptr<Selection> m_selection;
  std::vector<ScrollRequest> m_scrolls;
  std::uint64_t m_version = 0;
  std::unique_ptr<TextMap> m_text;
  std::uint64_t m_textVersion = ~std::uint64_t{0};
};

}  // namespace tw::engine
