#pragma once
// One frame of a browser: the top page or a FRAME/IFRAME inside a page,
// each with its own location, title and the content its page asked for.
// The browser owns its top frame; a frame owns its child frames, which are
// made anew each time its page loads (a pointer to a child frame lives until
// its parent's next load or the browser's end).
#include <memory>
#include <string>
#include <vector>

#include <engine/dom.h>

namespace tw::engine {

class Browser;

// What a loaded page refers to, resolved against the page's address.
struct PageContent {
  std::string title;
  std::vector<std::string> frames;  // FRAME and IFRAME src, in document order
  std::vector<std::string> frame_names;
  std::vector<std::string> links;   // A and AREA href
  std::vector<std::string> images;  // IMG src
  std::vector<std::string> scripts;  // SCRIPT src, "inline" for a body
  std::vector<std::string> sounds;   // BGSOUND src
  std::vector<std::string> videos;   // IMG dynsrc, VIDEO src
  std::vector<std::string> java;     // APPLET code
  std::vector<std::string> controls;  // OBJECT classid or data
  // The first <meta http-equiv="refresh"> that reads: after this many
  // seconds the page goes to refresh_url (resolved), or reloads when that
  // is empty. Negative: the page has none.
  long refresh_seconds = -1;
  std::string refresh_url;
};

class Frame {
 public:
  // element: the FRAME or IFRAME of the parent's document that shows this
  // frame (it owns the frame's documents); nullptr for the top.
  Frame(Browser& browser, Frame* parent, std::string name, Element* element = nullptr);

  Browser& browser() const { return m_browser; }
  Frame* parent() const { return m_parent; }
  bool is_top() const { return m_parent == nullptr; }
  const std::string& name() const { return m_name; }
  // Empty before the frame's first page has arrived.
  const std::string& url() const { return m_url; }
  // The page's TITLE, else its address.
  const std::string& title() const { return m_title; }
  const std::string& content_type() const { return m_content_type; }
  // What the page's bytes were read as ("utf-8", "windows-1252"...).
  const std::string& charset() const { return m_charset; }
  // The page's document; nullptr before the first page. The top frame owns
  // its document, a child frame's belongs to its FRAME element.
  Document* document() const { return m_document; }
  Element* element() const { return m_element; }
  const std::string& bytes() const { return m_bytes; }
  const PageContent& content() const { return m_content; }
  // What the engine did with the page's content under the download-control
  // flags, and what it showed of its own, one line each:
  // "image http://h/a.png loaded" (or "skipped"; also video, sound),
  // "script inline allowed" (or "blocked"; also java, control),
  // "control clsid:... not downloaded", "frame http://h/f.html skipped",
  // "window http://h/ not opened" (or "cancelled"), "context menu 0 shown",
  // "script error not shown". Scripts never actually run.
  const std::vector<std::string>& decisions() const { return m_decisions; }
  const std::vector<std::unique_ptr<Frame>>& children() const { return m_children; }
  // The child (any depth) named so, or nullptr.
  Frame* FindFrame(const std::string& name);

  // --- the navigation pipeline fills these ---------------------------------
  void SetPage(std::string url, std::string content_type, std::string bytes, std::unique_ptr<Document> document,
               PageContent content);
  void SetTitle(std::string title) { m_title = std::move(title); }
  void AddDecision(std::string line) { m_decisions.push_back(std::move(line)); }
  Frame& AddChild(std::string name, Element* element);
  void ClearChildren() { m_children.clear(); }

 private:
  Browser& m_browser;
  Frame* m_parent;
  std::string m_name;
  Element* m_element;
  std::unique_ptr<Document> m_owned;
  Document* m_document = nullptr;
  std::string m_url, m_title, m_content_type, m_charset, m_bytes;
  PageContent m_content;
  std::vector<std::string> m_decisions;
  std::vector<std::unique_ptr<Frame>> m_children;
};

}  // namespace tw::engine
