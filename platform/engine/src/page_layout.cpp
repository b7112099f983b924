// A page laid out by litehtml and drawn with cairo (contract in
// page_layout.h).
#include "engine/src/page_layout.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include <cairo.h>

#include "engine/src/page_container.h"
#include "engine/src/page_source.h"

namespace tw::engine::page {
namespace {

litehtml::context& Context() {
  static litehtml::context* context = [] {
    auto* c = new litehtml::context;
    c->load_master_stylesheet(DefaultStylesheet());
    return c;
  }();
  return *context;
}

bool IsInline(const litehtml::element& e) {
  const litehtml::style_display d = e.get_display();
  return d == litehtml::display_inline || d == litehtml::display_inline_text;
}

}  // namespace

class PageLayout::Impl {
 public:
  PageContainer container;
  litehtml::document::ptr doc;
  PageSource source;
  std::vector<litehtml::element*> boxes;  // by data-tw index
  const Document* document = nullptr;
  std::uint64_t version = 0;
  int textSize = -1;
  int width = -1, height = 0;
  bool stale = true;
  bool anyOutOfFlow = false;  // positioned or floating boxes: draw the whole tree
  std::vector<std::pair<litehtml::element*, bool>> skipped;

  void Make(const Document& d, const LayoutSettings& s) {
    doc.reset();
    boxes.clear();
    container.forget_pictures();
    container.wanted().clear();
    container.configure(s);
    container.set_document_url(d.baseUrl());
    source = WritePageSource(d);
    container.rules_left() = source.rulesLeft;
    container.has_media() = source.hasMedia;
    // Linked sheets come first, as the page's own <style> would override them.
    std::string linked;
    for (const std::string& url : source.stylesheets) {
      const std::string* bytes = s.resource ? s.resource(url) : nullptr;
      if (!bytes) {
        container.wanted().push_back(url);
        continue;
      }
      container.rules_left() -= BoundCss(*bytes, container.rules_left(), linked);
      if (linked.find("@media") != std::string::npos) container.has_media() = true;
    }
    if (!linked.empty()) {
      // Ahead of the page's own, in a style element of their own.
      std::string sheet = "<style>";
      for (std::size_t at = 0;;) {
        const std::size_t close = linked.find("</", at);
        sheet.append(linked, at, close == std::string::npos ? std::string::npos : close - at);
        if (close == std::string::npos) break;
        sheet += "<\\/";
        at = close + 2;
      }
      sheet += "</style>";
      source.html.insert(0, sheet);
    }
    try {
      doc = litehtml::document::createFromUTF8(source.html.c_str(), &container, &Context());
    } catch (const std::exception&) {
      // The layout gives up on some malformed CSS by throwing: the page
      // shows as its plain text then.
      MakePlain(d);
    }
    boxes.assign(source.elements.size(), nullptr);
    anyOutOfFlow = false;
    if (doc && doc->root()) Index(doc->root().get());
    document = &d;
    version = d.version();
    textSize = s.textSize;
    width = -1;
  }

  // No layout at all: nothing drawn, no boxes.
  void Drop() {
    doc.reset();
    std::fill(boxes.begin(), boxes.end(), nullptr);
    height = 0;
  }

  void MakePlain(const Document& d) {
    doc.reset();
    const Element* body = d.body();
    std::string text = body ? body->innerText() : std::string();
    source = PageSource{};
    source.html = "<body style=\"white-space: pre-wrap\">";
    for (char c : text) {
      if (c == '<') source.html += "&lt;";
      else if (c == '&') source.html += "&amp;";
      else if (c != '\0' && c != '\r') source.html += c;
    }
    try {
      doc = litehtml::document::createFromUTF8(source.html.c_str(), &container, &Context());
    } catch (const std::exception&) {
      doc.reset();
    }
  }

  void Index(litehtml::element* root) {
    std::vector<litehtml::element*> stack{root};
    while (!stack.empty()) {
      litehtml::element* e = stack.back();
      stack.pop_back();
      if (const char* n = e->get_attr(kIndexAttribute)) {
        const unsigned long i = std::strtoul(n, nullptr, 10);
        if (i < boxes.size()) boxes[i] = e;
      }
      if (e->get_float() != litehtml::float_none || e->is_positioned()) anyOutOfFlow = true;
      for (std::size_t k = 0, n = e->get_children_count(); k < n; ++k) stack.push_back(e->get_child(static_cast<int>(k)).get());
    }
  }

  void Render(const LayoutSettings& s) {
    container.configure(s);
    width = s.width;
    height = 0;
    if (!doc) return;
    try {
      doc->render(s.width);
      height = std::max(0, doc->height());
    } catch (const std::exception&) {
      Drop();
    }
  }

  // Blocks wholly above or below the clip are left out of the walk: their
  // subtrees are marked skipped for the one draw, and restored after.
  void Cull(litehtml::element* e, int top, int bottom, int depth) {
    for (std::size_t k = 0, n = e->get_children_count(); k < n; ++k) {
      litehtml::element* c = e->get_child(static_cast<int>(k)).get();
      if (c->skip() || IsInline(*c) || c->get_display() == litehtml::display_none) continue;
      const litehtml::position p = c->get_placement();
      const int t = p.y - c->content_margins_top(), b = p.y + p.height + c->content_margins_bottom();
      if (b < top || t > bottom) {
        skipped.emplace_back(c, c->skip());
        c->skip(true);
      } else if (depth < 64) {
        const litehtml::style_display d = c->get_display();
        if (d == litehtml::display_block || d == litehtml::display_list_item) Cull(c, top, bottom, depth + 1);
      }
    }
  }
};

PageLayout::PageLayout() : m_impl(std::make_unique<Impl>()) {}
PageLayout::~PageLayout() = default;

bool PageLayout::Update(const Document& document, const LayoutSettings& given) {
  LayoutSettings s = given;
  s.width = std::clamp(s.width, 1, 20000);
  s.height = std::clamp(s.height, 0, 20000);
  Impl& m = *m_impl;
  const bool remake = m.stale || m.document != &document || m.version != document.version() ||
                      m.textSize != s.textSize || m.container.settings().pictures != s.pictures;
  if (remake) {
    m.Make(document, s);
    m.stale = false;
  } else if (m.width == s.width && m.container.settings().height == s.height) {
    return false;
  } else if (m.container.has_media()) {
    // Media rules may apply otherwise at the new size.
    m.container.configure(s);
    try {
      if (m.doc) (void)m.doc->media_changed();
    } catch (const std::exception&) {
      m.Drop();
    }
  }
  m.Render(s);
  return true;
}

void PageLayout::Invalidate() { m_impl->stale = true; }

int PageLayout::width() const { return std::max(0, m_impl->width); }
int PageLayout::height() const { return m_impl->height; }

void PageLayout::Draw(cairo_t* cr, int scrollY, const RECT& clip) {
  Impl& m = *m_impl;
  if (!m.doc) return;
  litehtml::position c(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
  if (!m.anyOutOfFlow && m.doc->root()) m.Cull(m.doc->root().get(), clip.top + scrollY, clip.bottom + scrollY, 0);
  try {
    m.doc->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, -scrollY, &c);
  } catch (const std::exception&) {
    // Nothing more of this page is drawn; the next change lays it out anew.
    m.stale = true;
  }
  for (auto it = m.skipped.rbegin(); it != m.skipped.rend(); ++it) it->first->skip(it->second);
  m.skipped.clear();
}

void PageLayout::DrawInto(std::uint32_t* pixels, int width, int height, int scrollY, const RECT& clip) {
  cairo_surface_t* target = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                                CAIRO_FORMAT_RGB24, width, height, width * 4);
  cairo_t* cr = cairo_create(target);
  cairo_rectangle(cr, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  Draw(cr, scrollY, clip);
  cairo_destroy(cr);
  cairo_surface_flush(target);
  cairo_surface_destroy(target);
  for (int i = 0, n = width * height; i < n; ++i) pixels[i] &= 0x00FFFFFFu;
}

const Element* PageLayout::ElementAt(int x, int y) const {
  Impl& m = *m_impl;
  if (!m.doc || !m.doc->root()) return nullptr;
  litehtml::element::ptr e = m.doc->root()->get_element_by_point(x, y, x, y);
  for (litehtml::element* at = e.get(); at; at = at->parent().get()) {
    if (const char* n = at->get_attr(kIndexAttribute)) {
      const unsigned long i = std::strtoul(n, nullptr, 10);
      if (i < m.source.elements.size()) return m.source.elements[i];
    }
  }
  return nullptr;
}

std::optional<RECT> PageLayout::BoxOf(const Element& element) const {
  Impl& m = *m_impl;
  const auto it = std::find(m.source.elements.begin(), m.source.elements.end(), &element);
  if (it == m.source.elements.end()) return std::nullopt;
  litehtml::element* e = m.boxes[static_cast<std::size_t>(it - m.source.elements.begin())];
  if (!e || !e->is_visible()) return std::nullopt;
  if (IsInline(*e)) {
    litehtml::position::vector parts;
    e->get_inline_boxes(parts);
    if (parts.empty()) return std::nullopt;
    litehtml::position origin;
    if (litehtml::element::ptr p = e->parent()) origin = p->get_placement();
    RECT r{parts[0].left(), parts[0].top(), parts[0].right(), parts[0].bottom()};
    for (const litehtml::position& p : parts) {
      r.left = std::min(r.left, p.left());
      r.top = std::min(r.top, p.top());
      r.right = std::max(r.right, p.right());
      r.bottom = std::max(r.bottom, p.bottom());
    }
    r.left += origin.x, r.right += origin.x, r.top += origin.y, r.bottom += origin.y;
    return r;
  }
  const litehtml::position p = e->get_placement();
  return RECT{p.left() - e->padding_left() - e->border_left(), p.top() - e->padding_top() - e->border_top(),
              p.right() + e->padding_right() + e->border_right(), p.bottom() + e->padding_bottom() + e->border_bottom()};
}

const std::vector<std::string>& PageLayout::wanted() const { return m_impl->container.wanted(); }

}  // namespace tw::engine::page
