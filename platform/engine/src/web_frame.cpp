/*
 * Holds one frame's page and its child frames, which the frame owns. SetPage swaps the whole page
 * at once.
 */
#include <engine/frame.h>

namespace tw::engine {

Frame::Frame(Browser& browser, Frame* parent, std::string name, Element* element)
    : m_browser(browser), m_parent(parent), m_name(std::move(name)), m_element(element) {}

// Searches depth first and returns the first match; the frame's own name is not tested.
Frame* Frame::FindFrame(const std::string& name) {
  for (auto& child : m_children) {
    if (child->name() == name) return child.get();
    if (Frame* found = child->FindFrame(name)) return found;
  }
  return nullptr;
}

void Frame::SetPage(std::string url, std::string content_type, std::string bytes, std::unique_ptr<Document> document,
                    PageContent content) {
  // The children go first: their documents belong to the old page.
  m_children.clear();
  m_url = std::move(url);
  m_content_type = std::move(content_type);
  // Read before the document is moved away below.
  m_charset = document ? document->charset() : std::string();
  // A frame with an element hands the document to that element and keeps a plain pointer; one
  // without owns it through m_owned.
  if (m_element) {
    m_element->setContentDocument(std::move(document));
    m_document = m_element->contentDocument();
  } else {
    m_owned = std::move(document);
    m_document = m_owned.get();
  }
  m_bytes = std::move(bytes);
  m_content = std::move(content);
  // An untitled page shows its URL, so m_url must be set by now.
  m_title = m_content.title.empty() ? m_url : m_content.title;
  m_decisions.clear();
}

Frame& Frame::AddChild(std::string name, Element* element) {
  m_children.push_back(std::make_unique<Frame>(m_browser, this, std::move(name), element));
  return *m_children.back();
}

}  // namespace tw::engine
