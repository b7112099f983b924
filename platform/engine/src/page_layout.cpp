// A page laid out by litehtml and drawn with cairo (contract in
// page_layout.h).
#include "engine/src/page_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <exception>
#include <unordered_map>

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
  std::unordered_map<const Element*, std::size_t> indexOf;  // the tree's elements to their index
  // The other way, made when first asked for (a point's element).
  std::unordered_map<const litehtml::element*, std::size_t> fromBox;
  bool injected = false;  // the page begins with the linked sheets' style element
  const Document* document = nullptr;
  // Expires with the document: another document made later at the same
  // address is never taken for it.
  std::weak_ptr<const void> alive;
  std::uint64_t version = 0;
  std::pair<std::size_t, std::size_t> selection{0, 0};  // as last laid out
  int textSize = -1;
  int width = -1, height = 0;
  bool stale = true;
  bool anyOutOfFlow = false;  // positioned or floating boxes: draw the whole tree
  std::vector<std::pair<litehtml::element*, bool>> skipped;
  int viewHeight = -1;
  double zoom = 1;
  bool frameset = false;
  // Frames and inline frames: the element, its place (frameset frames; an
  // inline frame's is its box) and the layout of its document.
  struct Sub {
    const Element* element;
    RECT rect;
    std::unique_ptr<PageLayout> layout;
  };
  std::vector<Sub> subs;

  litehtml::element* Find(const Element& element) const;

  void Make(const Document& d, const LayoutSettings& s) {
    doc.reset();
    boxes.clear();
    fromBox.clear();
    container.forget_pictures();
    container.configure(s);
    container.set_document_url(d.baseUrl());
    // Boxes are matched to the tree's elements by their order, which the
    // layout's parse of the written page keeps unless the tree holds what
    // a parse would rearrange (edits can make such trees); then again with
    // an index attribute on every element.
    if (Build(d, s, false) && !MatchInOrder()) {
      Build(d, s, true);
      MatchByIndex();
    }
    indexOf.clear();
    indexOf.reserve(source.elements.size());
    for (std::size_t i = 0; i < source.elements.size(); ++i) indexOf.emplace(source.elements[i], i);
    anyOutOfFlow = false;
    if (doc && doc->root()) Walk(doc->root().get());
    document = &d;
    alive = d.lifetime();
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

  static void Unfloat(litehtml::element& e) {
    const char* style = e.get_attr("style");
    const std::string unfloated = std::string(style ? style : "") + ";float:none";
    e.set_attr("style", unfloated.c_str());
    e.parse_styles(true);
  }

  // Writes the page and makes the layout's document of it; false when
  // there is none (or only the plain text).
  bool Build(const Document& d, const LayoutSettings& s, bool indexed) {
    doc.reset();
    source = WritePageSource(d, indexed);
    container.rules_left() = source.rulesLeft;
    container.has_media() = source.hasMedia;
    // Linked sheets come first, as the page's own <style> would override them.
    std::string linked;
    for (const std::string& url : source.stylesheets) {
      const std::string* bytes = s.resource ? s.resource(url) : nullptr;
      if (!bytes) continue;  // laid out again when it arrives
      container.rules_left() -= BoundCss(*bytes, container.rules_left(), linked);
      if (linked.find("@media") != std::string::npos) container.has_media() = true;
    }
    injected = !linked.empty();
    if (injected) {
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
    boxes.assign(source.elements.size(), nullptr);
    try {
      doc = litehtml::document::createFromUTF8(source.html.c_str(), &container, &Context());
    } catch (const std::exception&) {
      // The layout gives up on some malformed CSS by throwing: the page
      // shows as its plain text then.
      MakePlain(d);
      return false;
    }
    return doc && doc->root();
  }

  // The layout's elements in document order (text, comments and generated
  // boxes left out).
  template <class F>
  static void InOrder(litehtml::element* root, F&& f) {
    std::vector<litehtml::element*> stack{root};
    while (!stack.empty()) {
      litehtml::element* e = stack.back();
      stack.pop_back();
      const char* tag = e->get_tagName();
      if (tag && *tag && *tag != ':' && !f(e, tag)) return;
      for (std::size_t k = e->get_children_count(); k > 0; --k) stack.push_back(e->get_child(static_cast<int>(k - 1)).get());
    }
  }

  bool MatchInOrder() {
    std::size_t next = 0;
    bool skipped = !injected;  // the linked sheets' style element
    bool ok = true;
    InOrder(doc->root().get(), [&](litehtml::element* e, const char* tag) {
      if (next < source.names.size() && strcasecmp(tag, source.names[next].c_str()) == 0) {
        boxes[next++] = e;
        return true;
      }
      if (!skipped && std::strcmp(tag, "style") == 0) return skipped = true;
      return ok = false;
    });
    return ok && next == source.names.size();
  }

  void MatchByIndex() {
    if (!doc || !doc->root()) return;
    InOrder(doc->root().get(), [&](litehtml::element* e, const char*) {
      if (const char* n = e->get_attr(kIndexAttribute)) {
        const unsigned long i = std::strtoul(n, nullptr, 10);
        if (i < boxes.size()) boxes[i] = e;
      }
      return true;
    });
  }

  // Notes what the drawing must know and bounds the floats of each block.
  void Walk(litehtml::element* root) {
    std::vector<litehtml::element*> stack{root};
    while (!stack.empty()) {
      litehtml::element* e = stack.back();
      stack.pop_back();
      if (e->get_float() != litehtml::float_none || e->is_positioned()) anyOutOfFlow = true;
      std::size_t floats = 0;
      for (std::size_t k = 0, n = e->get_children_count(); k < n; ++k) {
        litehtml::element* c = e->get_child(static_cast<int>(k)).get();
        // Floats past the bound of their block flow as blocks: the layout's
        // placing of floats grows with the cube of their number.
        if (c->get_float() != litehtml::float_none && ++floats > kMaxFloatsPerBlock) Unfloat(*c);
        stack.push_back(c);
      }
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

namespace {

// "150%", "1.5", "normal": the body's zoom as a factor within 0.1 .. 10.
double ZoomOf(const Document& document) {
  const Element* body = document.body();
  if (!body || body->is("FRAMESET")) return 1;
  const std::optional<std::string> zoom = body->styleProperty("zoom");
  if (!zoom || zoom->empty()) return 1;
  char* end = nullptr;
  double value = std::strtod(zoom->c_str(), &end);
  if (end == zoom->c_str() || !(value > 0)) return 1;
  if (end && *end == '%') value /= 100;
  return std::clamp(value, 0.1, 10.0);
}

// A frameset's rows or cols ("100, 20%, *, 2*") shared out over length.
std::vector<int> Split(const std::string& sizes, int length) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at <= sizes.size() && parts.size() < 100) {
    std::size_t comma = sizes.find(',', at);
    if (comma == std::string::npos) comma = sizes.size();
    parts.push_back(sizes.substr(at, comma - at));
    at = comma + 1;
  }
  if (sizes.empty()) parts = {"*"};
  std::vector<double> want(parts.size(), 0);
  std::vector<double> stars(parts.size(), 0);
  double fixed = 0, starTotal = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& t = parts[i];
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    const std::string rest = end ? std::string(end) : std::string();
    if (rest.find('*') != std::string::npos) {
      stars[i] = end == t.c_str() || !(v > 0) ? 1 : std::min(v, 1000.0);
      starTotal += stars[i];
    } else if (rest.find('%') != std::string::npos) {
      want[i] = std::clamp(v, 0.0, 100.0) * length / 100.0;
      fixed += want[i];
    } else {
      want[i] = std::clamp(v, 0.0, static_cast<double>(length));
      fixed += want[i];
    }
  }
  const double left = std::max(0.0, length - fixed);
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (stars[i] > 0) want[i] = left * stars[i] / starTotal;
  // Without stars the fixed parts share what they leave, by their sizes.
  if (starTotal == 0 && fixed > 0)
    for (double& w : want) w = w * length / fixed;
  std::vector<int> out;
  double edge = 0;
  int previous = 0;
  for (double w : want) {
    edge += w;
    const int next = std::min(length, static_cast<int>(std::lround(edge)));
    out.push_back(std::max(0, next - previous));
    previous = next;
  }
  return out;
}

// The frames of a frameset page: each FRAME (nested framesets split again)
// with its rectangle in the view.
void PlaceFrames(const Element& frameset, RECT area, std::vector<std::pair<const Element*, RECT>>& out,
                      int depth) {
  const std::vector<int> rows = Split(frameset.getAttribute("rows").value_or(""), area.bottom - area.top);
  const std::vector<int> cols = Split(frameset.getAttribute("cols").value_or(""), area.right - area.left);
  std::size_t cell = 0;
  int top = area.top;
  std::vector<const Element*> kids;
  for (const auto& c : frameset.children())
    if (c->isElement() && (c->asElement()->is("FRAME") || c->asElement()->is("FRAMESET"))) kids.push_back(c->asElement());
  for (int height : rows) {
    int left = area.left;
    for (int width : cols) {
      if (cell >= kids.size()) return;
      const Element* k = kids[cell++];
      const RECT r{left, top, left + width, top + height};
      if (k->is("FRAMESET")) {
        if (depth < 8) PlaceFrames(*k, r, out, depth + 1);
      } else {
        out.emplace_back(k, r);
      }
      left += width;
    }
    top += height;
  }
}

}  // namespace

bool PageLayout::Update(const Document& document, const LayoutSettings& given) {
  LayoutSettings s = given;
  s.width = std::clamp(s.width, 1, 20000);
  s.height = std::clamp(s.height, 0, 20000);
  Impl& m = *m_impl;
  bool changed = false;
  const Element* body = document.body();
  if (body && body->is("FRAMESET")) {
    // The frames share the view; each lays out its own document.
    if (!m.frameset || m.document != &document || m.alive.expired() || m.version != document.version() ||
        m.width != s.width || m.viewHeight != s.height) {
      m.doc.reset();
      m.boxes.clear();
      m.indexOf.clear();
      m.fromBox.clear();
      m.source = PageSource{};
      m.frameset = true;
      m.document = &document;
      m.alive = document.lifetime();
      m.version = document.version();
      m.width = s.width;
      m.viewHeight = s.height;
      m.height = s.height;
      m.zoom = 1;
      std::vector<std::pair<const Element*, RECT>> placed;
      PlaceFrames(*body, RECT{0, 0, s.width, s.height}, placed, 0);
      m.subs.clear();
      for (auto& [element, rect] : placed) m.subs.push_back(Impl::Sub{element, rect, std::make_unique<PageLayout>()});
      changed = true;
    }
  } else {
    m.frameset = false;
    const double zoom = ZoomOf(document);
    LayoutSettings inner = s;
    inner.width = std::max(1, static_cast<int>(s.width / zoom));
    inner.height = static_cast<int>(s.height / zoom);
    const auto selection = SelectionOffsets(document);
    const bool remake = m.stale || m.document != &document || m.alive.expired() || m.version != document.version() ||
                        m.textSize != s.textSize || m.container.settings().pictures != s.pictures ||
                        selection != m.selection;
    if (remake) {
      m.Make(document, inner);
      m.selection = selection;
      m.stale = false;
      m.subs.clear();
      for (const Element* e : m.source.elements)
        if (e->is("IFRAME") && m.subs.size() < 64)
          m.subs.push_back(Impl::Sub{e, RECT{}, std::make_unique<PageLayout>()});
    }
    if (remake || m.width != inner.width || m.viewHeight != inner.height || m.zoom != zoom) {
      if (!remake && m.container.has_media()) {
        // Media rules may apply otherwise at the new size.
        m.container.configure(inner);
        try {
          if (m.doc) (void)m.doc->media_changed();
        } catch (const std::exception&) {
          m.Drop();
        }
      }
      m.zoom = zoom;
      m.viewHeight = inner.height;
      m.Render(inner);
      changed = true;
    }
  }
  // Frames follow their own documents, which may arrive or change later.
  for (Impl::Sub& sub : m.subs) {
    const Document* content = sub.element->contentDocument();
    if (!content) continue;
    RECT r = sub.rect;
    if (!m.frameset) {
      const std::optional<RECT> box = ContentBoxOf(*sub.element);
      if (!box) continue;
      r = *box;
    }
    LayoutSettings f = s;
    f.width = std::max<int>(1, r.right - r.left);
    f.height = std::max<int>(0, r.bottom - r.top);
    if (sub.layout->Update(*content, f)) changed = true;
  }
  return changed;
}

void PageLayout::Invalidate() {
  m_impl->stale = true;
  for (Impl::Sub& sub : m_impl->subs) sub.layout->Invalidate();
}

int PageLayout::width() const { return std::max(0, m_impl->width); }
int PageLayout::height() const {
  return m_impl->frameset ? m_impl->height : static_cast<int>(std::lround(m_impl->height * m_impl->zoom));
}

void PageLayout::Draw(cairo_t* cr, int scrollY, const RECT& clip) {
  Impl& m = *m_impl;
  if (m.frameset) {
    for (Impl::Sub& sub : m.subs) {
      const RECT& r = sub.rect;
      const RECT local{std::max(clip.left, r.left) - r.left, std::max(clip.top, r.top) - r.top,
                       std::min(clip.right, r.right) - r.left, std::min(clip.bottom, r.bottom) - r.top};
      if (local.right <= local.left || local.bottom <= local.top || !sub.element->contentDocument()) continue;
      cairo_save(cr);
      cairo_translate(cr, r.left, r.top);
      cairo_rectangle(cr, local.left, local.top, local.right - local.left, local.bottom - local.top);
      cairo_clip(cr);
      sub.layout->Draw(cr, 0, local);
      cairo_restore(cr);
    }
    return;
  }
  if (!m.doc) return;
  // The layout's own coordinates: the view's divided by the zoom.
  const double z = m.zoom;
  const int top = static_cast<int>(std::floor(clip.top / z)), bottom = static_cast<int>(std::ceil(clip.bottom / z));
  const RECT dc{static_cast<int>(std::floor(clip.left / z)), top, static_cast<int>(std::ceil(clip.right / z)), bottom};
  const int scroll = static_cast<int>(std::lround(scrollY / z));
  cairo_save(cr);
  if (z != 1) cairo_scale(cr, z, z);
  litehtml::position c(dc.left, dc.top, dc.right - dc.left, dc.bottom - dc.top);
  if (!m.anyOutOfFlow && m.doc->root()) m.Cull(m.doc->root().get(), dc.top + scroll, dc.bottom + scroll, 0);
  try {
    m.doc->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, -scroll, &c);
  } catch (const std::exception&) {
    // Nothing more of this page is drawn; the next change lays it out anew.
    m.stale = true;
  }
  for (auto it = m.skipped.rbegin(); it != m.skipped.rend(); ++it) it->first->skip(it->second);
  m.skipped.clear();
  // Inline frames show their documents in their boxes.
  for (Impl::Sub& sub : m.subs) {
    if (!sub.element->contentDocument()) continue;
    const std::optional<RECT> box = ContentBoxOf(*sub.element);
    if (!box || box->bottom - scroll < dc.top || box->top - scroll > dc.bottom) continue;
    cairo_save(cr);
    cairo_translate(cr, box->left, box->top - scroll);
    cairo_rectangle(cr, 0, 0, box->right - box->left, box->bottom - box->top);
    cairo_clip(cr);
    sub.layout->Draw(cr, 0, RECT{0, 0, box->right - box->left, box->bottom - box->top});
    cairo_restore(cr);
  }
  cairo_restore(cr);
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
  // Inside a frame, the frame's document answers.
  for (const Impl::Sub& sub : m.subs) {
    if (!sub.element->contentDocument()) continue;
    RECT r = sub.rect;
    if (!m.frameset) {
      const std::optional<RECT> box = ContentBoxOf(*sub.element);
      if (!box) continue;
      r = RECT{static_cast<LONG>(box->left * m.zoom), static_cast<LONG>(box->top * m.zoom),
               static_cast<LONG>(box->right * m.zoom), static_cast<LONG>(box->bottom * m.zoom)};
    }
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
      // An inline frame's document is laid out before the zoom.
      const double z = m.frameset ? 1 : m.zoom;
      const int fx = static_cast<int>((x - r.left) / z), fy = static_cast<int>((y - r.top) / z);
      if (const Element* e = sub.layout->ElementAt(fx, fy)) return e;
      if (!m.frameset) return sub.element;
      return nullptr;
    }
  }
  if (!m.doc || !m.doc->root()) return nullptr;
  x = static_cast<int>(x / m.zoom);
  y = static_cast<int>(y / m.zoom);
  litehtml::element::ptr e = m.doc->root()->get_element_by_point(x, y, x, y);
  if (m.fromBox.empty())
    for (std::size_t i = 0; i < m.boxes.size(); ++i)
      if (m.boxes[i]) m.fromBox.emplace(m.boxes[i], i);
  for (litehtml::element* at = e.get(); at; at = at->parent().get()) {
    const auto it = m.fromBox.find(at);
    if (it != m.fromBox.end() && it->second < m.source.elements.size()) return m.source.elements[it->second];
  }
  return nullptr;
}

litehtml::element* PageLayout::Impl::Find(const Element& element) const {
  const auto it = indexOf.find(&element);
  if (it == indexOf.end() || it->second >= boxes.size()) return nullptr;
  litehtml::element* e = boxes[it->second];
  return e && e->is_visible() ? e : nullptr;
}

std::optional<RECT> PageLayout::ContentBoxOf(const Element& element) const {
  litehtml::element* e = m_impl->Find(element);
  if (!e || IsInline(*e)) return std::nullopt;
  const litehtml::position p = e->get_placement();
  return RECT{p.left(), p.top(), p.right(), p.bottom()};
}

std::optional<RECT> PageLayout::BoxOf(const Element& element) const {
  Impl& m = *m_impl;
  litehtml::element* e = m.Find(element);
  if (!e) return std::nullopt;
  RECT r{};
  if (IsInline(*e)) {
    litehtml::position::vector parts;
    e->get_inline_boxes(parts);
    if (parts.empty()) return std::nullopt;
    litehtml::position origin;
    if (litehtml::element::ptr p = e->parent()) origin = p->get_placement();
    r = RECT{parts[0].left(), parts[0].top(), parts[0].right(), parts[0].bottom()};
    for (const litehtml::position& p : parts) {
      r.left = std::min(r.left, p.left());
      r.top = std::min(r.top, p.top());
      r.right = std::max(r.right, p.right());
      r.bottom = std::max(r.bottom, p.bottom());
    }
    r.left += origin.x, r.right += origin.x, r.top += origin.y, r.bottom += origin.y;
  } else {
    const litehtml::position p = e->get_placement();
    r = RECT{p.left() - e->padding_left() - e->border_left(), p.top() - e->padding_top() - e->border_top(),
             p.right() + e->padding_right() + e->border_right(), p.bottom() + e->padding_bottom() + e->border_bottom()};
  }
  if (m.zoom != 1) {
    auto scale = [&](LONG v) { return static_cast<LONG>(std::lround(v * m.zoom)); };
    r = RECT{scale(r.left), scale(r.top), scale(r.right), scale(r.bottom)};
  }
  return r;
}


}  // namespace tw::engine::page
