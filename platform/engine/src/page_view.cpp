// The page window: layout, drawing, scrolling and the mouse over the page
// (contract in page_view.h).
#include "engine/src/page_view.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include <cairo.h>
#include <engine/browser.h>
#include <mshtmdid.h>
#include <windows.h>

#include "engine/internal/loader.h"
#include "engine/internal/nav_queue.h"
#include "engine/src/control_page.h"
#include "engine/src/dom_text.h"
#include "engine/src/embedding.h"
#include "engine/src/page_layout.h"
#include "engine/src/range_edit.h"
#include "gdi/internal/paint_target.h"
#include "user/internal/control_channel.h"

namespace tw::engine::com {
namespace {

constexpr std::size_t kMaxResourceBytes = 8u << 20;
// Counts addresses, both those at hand and those in missing, so failed fetches use up the
// allowance too.
constexpr std::size_t kMaxResources = 256;

// The state of one page window, made at WM_CREATE and erased at WM_NCDESTROY. Sync brings it into
// line with the browser's document, and the handlers call it before they rely on boxes or the
// page's height, since the page may have changed since the last paint.
struct PageView {
  HWND hwnd = nullptr;
  page::PageLayout layout;
  // Not owned; Sync replaces it when the browser shows another document or when alive has expired.
  Document* document = nullptr;
  std::weak_ptr<const void> alive;  // expires with document
  // The page's y coordinate at the top of the window, which Sync keeps from 0 to MaxScroll.
  int scroll = 0;
  // How many of the document's scroll requests have been dealt with, so that each is applied once.
  std::size_t scrollsSeen = 0;
  bool dragging = false;
  int dragGrab = 0;                // where in the thumb the drag took it
  // Compared on release and then cleared; a new layout clears it too, because the element may be
  // gone.
  const Element* pressed = nullptr;  // the link a button went down on
  // Kept as text and not as an element, so it outlives the release and later layouts until
  // WM_COMMAND asks for it.
  std::string caretLink;             // the address of the link last pressed, "" when none
  // The bytes by address. Resource hands out pointers into this map, and a std::map keeps them
  // valid while other entries are added.
  std::map<std::string, std::string> resources;
  std::set<std::string> missing;   // failed, too large, or being fetched
  StepQueue fetches;  // http: and https: subresources, on workers
};

// The map is never destroyed, so it can still be used while the process ends. The unique_ptr keeps
// each view at one address when the map grows, which the callbacks holding a pointer or reference
// to a view depend on.
std::unordered_map<HWND, std::unique_ptr<PageView>>& views() {
  static auto* v = new std::unordered_map<HWND, std::unique_ptr<PageView>>;
  return *v;
}

PageView* ViewOf(HWND hwnd) {
  auto it = views().find(hwnd);
  return it == views().end() ? nullptr : it->second.get();
}

// The page's parent is the view window, and that one's parent is the embedding; PageWindowOf goes
// the other way.
HWND EmbeddingOf(HWND page) { return GetParent(GetParent(page)); }

Browser* BrowserOfPage(HWND page) { return BrowserInWindow(EmbeddingOf(page)); }

// The rectangle starts out zero, so a failed call gives an empty size. The upper limit keeps the
// sums made with it small.
SIZE ClientSize(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return SIZE{std::clamp<LONG>(r.right - r.left, 0, 100000), std::clamp<LONG>(r.bottom - r.top, 0, 100000)};
}

// At least 1, so a window narrower than the scroll bar still gives the layout a positive width.
int PageWidth(HWND hwnd) { return std::max<int>(1, ClientSize(hwnd).cx - kScrollBarWidth); }

// A page 2000 high in a window 600 high scrolls up to 1400; a page shorter than the window gives
// 0.
int MaxScroll(PageView& v) { return std::max(0, v.layout.height() - static_cast<int>(ClientSize(v.hwnd).cy)); }

void Arrived(PageView& v, const std::string& url, LoadResult result) {
  // The address stays in missing after a failure, so the next layout does not fetch it again.
  if (!result.ok || result.bytes.size() > kMaxResourceBytes) return;  // stays missing
  v.missing.erase(url);
  v.resources.emplace(url, std::move(result.bytes));
  // The page is laid out again with it at the next paint.
  v.layout.Invalidate();
  InvalidateRect(v.hwnd, nullptr, FALSE);
}

// Stylesheets and pictures the page refers to: addresses the engine reads
// itself (file:, data:, served pages) at once; http: and https: on a worker
// with the session's user agent and proxy, the page laid out again when
// they arrive. Bounded in size and number; nothing else is fetched.
const std::string* Resource(PageView& v, const std::string& url) {
  auto it = v.resources.find(url);
  if (it != v.resources.end()) return &it->second;
  // An address already tried or still on its way gives null at once, so repeated layouts start no
  // second fetch.
  if (v.missing.count(url) || v.resources.size() + v.missing.size() >= kMaxResources) return nullptr;
  const std::string scheme = url_scheme(url);
  if (scheme != "file" && scheme != "data" && scheme != "http" && scheme != "https") {
    v.missing.insert(url);
    return nullptr;
  }
  LoadRequest request;
  request.url = url;
  if (Browser* browser = BrowserOfPage(v.hwnd)) request.offline = (browser->DownloadControl() & DLCTL_FORCEOFFLINE) != 0;
  std::optional<LoadResult> result = load_without_network(request);
  // Entered before the fetch starts, so that a request made while it is running finds it; success
  // takes it out again, here or in Arrived.
  v.missing.insert(url);
  // No result means that the address needs the network, so a worker takes it and the layout goes
  // on without it for now.
  if (!result) {
    PageView* view = &v;
    v.fetches.Fetch(request, [view, url](LoadResult r) { Arrived(*view, url, std::move(r)); });
    return nullptr;
  }
  if (!result->ok || result->bytes.size() > kMaxResourceBytes) return nullptr;
  v.missing.erase(url);
  return &v.resources.emplace(url, std::move(result->bytes)).first->second;
}

const Element* LinkAt(PageView& v, int x, int y) {
  // The point is in client coordinates, so the scroll position is added to y to reach the page's.
  // The climb finds the link when the point is on something inside it, such as a picture.
  for (const Element* e = v.layout.ElementAt(x, y + v.scroll); e; e = e->parentElement())
    if ((e->is("A") || e->is("AREA")) && e->hasAttribute("href")) return e;
  return nullptr;
}

void ApplyScrollRequests(PageView& v) {
  if (!v.document) return;
  const auto& requests = v.document->scrollRequests();
  if (v.scrollsSeen >= requests.size()) return;
  // Only the newest request is carried out; those before it are marked as seen along with it.
  const ScrollRequest request = requests.back();
  v.scrollsSeen = requests.size();
  const TextMap& map = DocumentText(*v.document);
  const TreePoint point = map.pointAt(request.start);
  // Climbs from the place in the text to the nearest element that has a box, since text nodes have
  // none of their own to ask for.
  for (Node* n = point.container; n; n = n->parent()) {
    const Element* e = n->asElement();
    if (!e) continue;
    if (std::optional<RECT> box = v.layout.BoxOf(*e)) {
      const int view = ClientSize(v.hwnd).cy;
      // Aligned to the bottom, a box ending at 1500 in a window 600 high gives 900. The result may
      // lie outside the page; Sync clamps it afterwards.
      v.scroll = request.alignTop ? box->top : box->bottom - view;
      break;
    }
  }
}

// Brings the layout up to date with the page, the window's size and the
// text size; the scroll position stays within the page.
void Sync(PageView& v) {
  Browser* browser = BrowserOfPage(v.hwnd);
  Document* document = browser ? browser->top().document() : nullptr;
  // The pointer alone is not enough: a new document may be created at the address of one that was
  // destroyed, and the expired lifetime shows that.
  if (document != v.document || v.alive.expired()) {
    v.document = document;
    v.alive = document ? document->lifetime() : std::weak_ptr<const void>();
    v.scroll = 0;
    v.scrollsSeen = 0;
    v.pressed = nullptr;
    // Fetches and their results belong to the old document, so they go with it, and failed
    // addresses may be tried again for the new one.
    v.fetches.Clear();
    v.resources.clear();
    v.missing.clear();
  }
  if (!document) return;
  page::LayoutSettings s;
  s.width = PageWidth(v.hwnd);
  s.height = ClientSize(v.hwnd).cy;
  s.textSize = EmbeddingTextSize(EmbeddingOf(v.hwnd));
  s.pictures = (browser->DownloadControl() & DLCTL_DLIMAGES) != 0;
  s.resource = [&v](const std::string& url) { return Resource(v, url); };
  // A true result means a new layout was made, after which the pressed element may no longer
  // exist.
  if (v.layout.Update(*document, s)) v.pressed = nullptr;
  // Comes after the update because it needs the new boxes, and before the clamp because it may set
  // a position outside the page.
  ApplyScrollRequests(v);
  v.scroll = std::clamp(v.scroll, 0, MaxScroll(v));
}

void ScrollTo(PageView& v, int y) {
  // The height must be current before y is limited to it.
  Sync(v);
  y = std::clamp(y, 0, MaxScroll(v));
  if (y == v.scroll) return;
  v.scroll = y;
  InvalidateRect(v.hwnd, nullptr, FALSE);
}

// The scroll bar's parts, in client coordinates.
struct BarGeometry {
  RECT bar, up, down, thumb;  // thumb empty when there is nothing to scroll
};

BarGeometry Bar(PageView& v) {
  const SIZE c = ClientSize(v.hwnd);
  BarGeometry g{};
  const int left = std::max<int>(0, c.cx - kScrollBarWidth);
  g.bar = RECT{left, 0, c.cx, c.cy};
  // In a window too low for both arrows each takes half the height, and no track is left.
  const int arrow = std::min<int>(kScrollBarWidth, c.cy / 2);
  g.up = RECT{left, 0, c.cx, arrow};
  g.down = RECT{left, c.cy - arrow, c.cx, c.cy};
  const int track = c.cy - 2 * arrow;
  const int total = v.layout.height();
  // The thumb is at least 8 long, so a shorter track gets none; its empty rectangle also tells
  // DrawBar and OnButtonDown that there is nothing to drag.
  if (total > c.cy && track > 8) {
    // With arrows of 16, a window 600 high and a page of 2000, the track is 568 and the thumb 568
    // * 600 / 2000 = 170. The product is taken in long long because it can exceed an int.
    const int length = std::max(8, static_cast<int>(static_cast<long long>(track) * c.cy / total));
    const int max = MaxScroll(v);
    // The thumb travels over the track less its own length. In the same example that is 398, so
    // scroll 700 of 1400 puts the top at 16 + 199 = 215, and at 1400 the thumb meets the lower
    // arrow.
    const int top = arrow + static_cast<int>(static_cast<long long>(track - length) * v.scroll / std::max(1, max));
    g.thumb = RECT{left, top, c.cx, top + length};
  }
  return g;
}

void FillRect(cairo_t* cr, const RECT& r, double red, double green, double blue) {
  cairo_set_source_rgb(cr, red, green, blue);
  cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(cr);
}

void DrawArrow(cairo_t* cr, const RECT& r, bool up, bool enabled) {
  FillRect(cr, r, 0xD4 / 255.0, 0xD0 / 255.0, 0xC8 / 255.0);
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  // The sign turns the triangle over: the tip is 2 above the centre for up and 2 below it for
  // down.
  const double d = up ? -1 : 1;
  cairo_move_to(cr, cx - 4, cy - 2 * d);
  cairo_line_to(cr, cx + 4, cy - 2 * d);
  cairo_line_to(cr, cx, cy + 2 * d);
  cairo_close_path(cr);
  const double shade = enabled ? 0 : 0x80 / 255.0;
  cairo_set_source_rgb(cr, shade, shade, shade);
  cairo_fill(cr);
}

void DrawBar(cairo_t* cr, PageView& v) {
  const BarGeometry g = Bar(v);
  FillRect(cr, g.bar, 0xEC / 255.0, 0xE9 / 255.0, 0xD8 / 255.0);
  const bool enabled = g.thumb.bottom > g.thumb.top;
  DrawArrow(cr, g.up, true, enabled);
  DrawArrow(cr, g.down, false, enabled);
  if (enabled) {
    FillRect(cr, g.thumb, 0xD4 / 255.0, 0xD0 / 255.0, 0xC8 / 255.0);
    cairo_set_source_rgb(cr, 0x80 / 255.0, 0x80 / 255.0, 0x80 / 255.0);
    cairo_set_line_width(cr, 1);
    // The half pixel puts the one-pixel line on whole pixels; on whole coordinates cairo would
    // spread it over two.
    cairo_rectangle(cr, g.thumb.left + 0.5, g.thumb.top + 0.5, g.thumb.right - g.thumb.left - 1,
                    g.thumb.bottom - g.thumb.top - 1);
    cairo_stroke(cr);
  }
}

void Paint(PageView& v) {
  PAINTSTRUCT ps;
  // Begun and ended even when nothing can be drawn, since this validates the update region;
  // otherwise WM_PAINT would keep coming.
  HDC dc = BeginPaint(v.hwnd, &ps);
  Sync(v);
  std::optional<tw::gdi::PaintTarget> s = tw::gdi::paint_target(dc);
  // The cairo surface below lies directly on the bitmap's memory, so only 32-bit rows stored from
  // the top down will do.
  if (s && s->bitmap->bpp == 32 && !s->bitmap->bottom_up && s->bitmap->width > 0 && s->bitmap->height > 0) {
    tw::gdi::Bitmap& bm = *s->bitmap;
    // The part to draw: the update rectangle within the context's clip, in
    // client coordinates.
    RECT clip{std::max(ps.rcPaint.left, s->clip.left - s->ox), std::max(ps.rcPaint.top, s->clip.top - s->oy),
              std::min(ps.rcPaint.right, s->clip.right - s->ox), std::min(ps.rcPaint.bottom, s->clip.bottom - s->oy)};
    if (clip.right > clip.left && clip.bottom > clip.top) {
      cairo_surface_t* target = cairo_image_surface_create_for_data(
          reinterpret_cast<unsigned char*>(bm.px.data()), CAIRO_FORMAT_RGB24, bm.width, bm.height, bm.width * 4);
      cairo_t* cr = cairo_create(target);
      // From here on drawing is in client coordinates; ox and oy lead to the bitmap's own.
      cairo_translate(cr, s->ox, s->oy);
      cairo_rectangle(cr, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
      cairo_clip(cr);
      if (!s->parts.empty()) {
        // A region in parts: nothing is drawn between them.
        for (const RECT& p : s->parts)
          cairo_rectangle(cr, p.left - s->ox, p.top - s->oy, p.right - p.left, p.bottom - p.top);
        // A second clip narrows the first, so only the parts inside the update rectangle remain.
        cairo_clip(cr);
      }
      const int pageRight = PageWidth(v.hwnd);
      RECT pageClip{clip.left, clip.top, std::min<LONG>(clip.right, pageRight), clip.bottom};
      // The page's clip must not reach the scroll bar; the restore lifts it before DrawBar.
      cairo_save(cr);
      cairo_rectangle(cr, 0, 0, pageRight, ClientSize(v.hwnd).cy);
      cairo_clip(cr);
      // The white ground is painted even without a document, because WM_ERASEBKGND leaves the
      // window as it is.
      FillRect(cr, clip, 1, 1, 1);
      if (v.document && pageClip.right > pageClip.left) v.layout.Draw(cr, v.scroll, pageClip);
      cairo_restore(cr);
      if (clip.right > pageRight) DrawBar(cr, v);
      cairo_destroy(cr);
      // Pending drawing has to be in the pixels before the loop below touches them directly.
      cairo_surface_flush(target);
      cairo_surface_destroy(target);
      // cairo leaves the unused top byte as it likes: the surface's pixels
      // are 0x00RRGGBB.
      const RECT device{clip.left + s->ox, clip.top + s->oy, clip.right + s->ox, clip.bottom + s->oy};
      // Limited to the bitmap, since the rectangle may reach past its edges.
      for (LONG y = std::max<LONG>(device.top, 0); y < std::min<LONG>(device.bottom, bm.height); ++y) {
        std::uint32_t* row = &bm.px[static_cast<std::size_t>(y) * bm.width];
        for (LONG x = std::max<LONG>(device.left, 0); x < std::min<LONG>(device.right, bm.width); ++x)
          row[x] &= 0x00FFFFFFu;
      }
    }
  }
  EndPaint(v.hwnd, &ps);
}

// The frame that shows a document: the top or one inside it.
Frame* FrameShowing(Frame& frame, const Document* document) {
  // Depth first, returning null when no frame shows the document.
  if (frame.document() == document) return &frame;
  for (const auto& child : frame.children())
    if (Frame* f = FrameShowing(*child, document)) return f;
  return nullptr;
}

void FollowLink(PageView& v, const Element& link) {
  Browser* browser = BrowserOfPage(v.hwnd);
  const Document* document = link.ownerDocument();
  // The link may be in an inner frame, so navigation starts from the frame that shows its document
  // and not always from the top.
  Frame* frame = browser ? FrameShowing(browser->top(), document) : nullptr;
  if (!frame) return;
  const std::string url = document->elementUrl(link);
  if (url.empty()) return;
  FollowPageLink(*browser, *frame, url, link.getAttribute("target").value_or(""));
}

void OnVScroll(PageView& v, int request, int position) {
  Sync(v);
  // A page step leaves one line of the old view in sight, and in a very low window it is still one
  // line.
  const int page = std::max(kScrollLine, static_cast<int>(ClientSize(v.hwnd).cy) - kScrollLine);
  switch (request) {
    case SB_LINEUP: ScrollTo(v, v.scroll - kScrollLine); break;
    case SB_LINEDOWN: ScrollTo(v, v.scroll + kScrollLine); break;
    case SB_PAGEUP: ScrollTo(v, v.scroll - page); break;
    case SB_PAGEDOWN: ScrollTo(v, v.scroll + page); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: ScrollTo(v, position); break;
    case SB_TOP: ScrollTo(v, 0); break;
    case SB_BOTTOM: ScrollTo(v, MaxScroll(v)); break;
    default: break;
  }
}

bool OnKeyDown(PageView& v, WPARAM key) {
  switch (key) {
    case VK_PRIOR: OnVScroll(v, SB_PAGEUP, 0); return true;
    case VK_NEXT: OnVScroll(v, SB_PAGEDOWN, 0); return true;
    case VK_HOME: OnVScroll(v, SB_TOP, 0); return true;
    case VK_END: OnVScroll(v, SB_BOTTOM, 0); return true;
    case VK_UP: OnVScroll(v, SB_LINEUP, 0); return true;
    case VK_DOWN: OnVScroll(v, SB_LINEDOWN, 0); return true;
    // False lets PageProc pass the key on to the default procedure.
    default: return false;
  }
}

// The right and bottom edges are outside, so parts of the bar that share an edge do not both claim
// a point.
bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

void OnButtonDown(PageView& v, int x, int y) {
  if (GetFocus() != v.hwnd) SetFocus(v.hwnd);
  Sync(v);
  const BarGeometry g = Bar(v);
  // Cleared before the scroll bar is tested, so a press on the bar cannot end as a click on an
  // earlier link.
  v.pressed = nullptr;
  if (Inside(g.bar, x, y)) {
    if (Inside(g.up, x, y)) OnVScroll(v, SB_LINEUP, 0);
    else if (Inside(g.down, x, y)) OnVScroll(v, SB_LINEDOWN, 0);
    else if (g.thumb.bottom > g.thumb.top && Inside(g.thumb, x, y)) {
      v.dragging = true;
      // With the thumb's top at 215, a press at 225 keeps 10, and the thumb stays under the
      // pointer at that spot during the drag.
      v.dragGrab = y - g.thumb.top;
      // With the capture, moves and the release arrive even when the pointer leaves the window.
      SetCapture(v.hwnd);
    } else if (g.thumb.bottom > g.thumb.top) {
      OnVScroll(v, y < g.thumb.top ? SB_PAGEUP : SB_PAGEDOWN, 0);
    }
    return;
  }
  v.pressed = LinkAt(v, x, y);
  // A press beside any link empties the address; a press on the scroll bar has returned already
  // and leaves it alone.
  v.caretLink.clear();
  if (v.pressed)
    if (const Document* document = v.pressed->ownerDocument()) v.caretLink = document->elementUrl(*v.pressed);
}

// The command that opens the link under the caret in a new window.
constexpr WPARAM kOpenLinkInNewWindow = 2137;

void OnMouseMove(PageView& v, int y) {
  if (!v.dragging) return;
  const BarGeometry g = Bar(v);
  const int length = g.thumb.bottom - g.thumb.top;
  const int track = (g.down.top - g.up.bottom) - length;
  if (track <= 0) return;
  // The reverse of the sum in Bar: with the pointer at 225, the grab of 10 and an arrow of 16, top
  // is 199, and 199 * 1400 / 398 gives scroll 700 again.
  const int top = std::clamp(y - v.dragGrab - static_cast<int>(g.up.bottom), 0, track);
  OnVScroll(v, SB_THUMBTRACK, static_cast<int>(static_cast<long long>(top) * MaxScroll(v) / track));
}

void OnButtonUp(PageView& v, int x, int y, bool shift) {
  if (v.dragging) {
    // Cleared before the capture is given up, because ReleaseCapture sends WM_CAPTURECHANGED to
    // this same window.
    v.dragging = false;
    ReleaseCapture();
    return;
  }
  // A new layout forgets the link pressed (its element may be gone).
  Sync(v);
  const Element* pressed = v.pressed;
  v.pressed = nullptr;
  // A click counts only when the release is on the link that was pressed, so sliding off it
  // cancels.
  if (!pressed || LinkAt(v, x, y) != pressed) return;
  // With Shift the link opens in a new window.
  if (shift) {
    Browser* browser = BrowserOfPage(v.hwnd);
    const Document* document = pressed->ownerDocument();
    const std::string url = document ? document->elementUrl(*pressed) : std::string();
    if (browser && !url.empty()) OpenLinkInNewWindow(*browser, url);
    return;
  }
  FollowLink(v, *pressed);
}

// The host is asked for the menu of the link under the point, or of the
// page; lParam -1 (the keyboard) asks at the cursor.
void OnContextMenu(PageView& v, LPARAM lParam) {
  Browser* browser = BrowserOfPage(v.hwnd);
  if (!browser) return;
  POINT screen{};
  if (lParam == -1)
    GetCursorPos(&screen);
  else
    screen = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  POINT client = screen;
  ScreenToClient(v.hwnd, &client);
  Sync(v);
  // The point may be over the scroll bar, under which no link is looked for.
  const bool link = client.x < PageWidth(v.hwnd) && LinkAt(v, client.x, client.y) != nullptr;
  ShowPageContextMenu(*browser, link ? 5 : 0, screen);
}

bool OnSetCursor(PageView& v) {
  POINT p{};
  // WM_SETCURSOR carries no position, so the pointer's place is asked for and turned into client
  // coordinates.
  GetCursorPos(&p);
  ScreenToClient(v.hwnd, &p);
  Sync(v);
  const bool link = p.x < PageWidth(v.hwnd) && LinkAt(v, p.x, p.y) != nullptr;
  SetCursor(LoadCursorA(nullptr, link ? IDC_HAND : IDC_ARROW));
  return true;
}

LRESULT CALLBACK PageProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null for messages that arrive before WM_CREATE, so the cases below test it before use.
  PageView* v = ViewOf(hwnd);
  switch (msg) {
    case WM_CREATE: {
      auto view = std::make_unique<PageView>();
      view->hwnd = hwnd;
      views()[hwnd] = std::move(view);
      return 0;
    }
    // The view is gone after this, so v must not be used; the message still goes to the default
    // procedure.
    case WM_NCDESTROY: views().erase(hwnd); break;
    case WM_ERASEBKGND: return 1;  // the paint fills it
    case WM_SIZE:
      if (v) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_PAINT:
      if (v) Paint(*v);
      else ValidateRect(hwnd, nullptr);
      return 0;
    case WM_VSCROLL:
      // The position in the message has 16 bits; a drag calls OnVScroll directly and is not held
      // to that range.
      if (v) OnVScroll(*v, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
      return 0;
    case WM_MOUSEWHEEL:
      // One notch away from the user is a delta of 120 and scrolls three lines up. Multiplying
      // first lets finer wheels count: a delta of 40 gives one line.
      if (v) ScrollTo(*v, v->scroll - GET_WHEEL_DELTA_WPARAM(wParam) * 3 * kScrollLine / WHEEL_DELTA);
      return 0;
    case WM_KEYDOWN:
      if (v && OnKeyDown(*v, wParam)) return 0;
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // the second press of a double click
      if (v) OnButtonDown(*v, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_MOUSEMOVE:
      if (v) OnMouseMove(*v, GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
      if (v) OnButtonUp(*v, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), (wParam & MK_SHIFT) != 0);
      return 0;
    case WM_COMMAND:
      if (v && LOWORD(wParam) == kOpenLinkInNewWindow) {
        Browser* browser = BrowserOfPage(hwnd);
        if (browser && !v->caretLink.empty()) OpenLinkInNewWindow(*browser, v->caretLink);
        return 0;
      }
      break;
    case WM_CAPTURECHANGED:
      // Another window took the capture, so the release may never arrive here and the drag ends
      // now.
      if (v) v->dragging = false;
      return 0;
    case WM_CONTEXTMENU:
      if (v) OnContextMenu(*v, lParam);
      return 0;
    case WM_SETCURSOR:
      // Outside the client area the default procedure chooses the cursor.
      if (v && LOWORD(lParam) == HTCLIENT && OnSetCursor(*v)) return TRUE;
      break;
    default: break;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// The view between the in-place window and the page: it keeps the page
// window its own size.
LRESULT CALLBACK DocObjectViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      // The page window starts at the size the view is being created with; WM_SIZE keeps the two
      // equal afterwards.
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      CreateWindowExA(0, kPageWindowClass, "", WS_CHILD | WS_VISIBLE, 0, 0, cs->cx, cs->cy, hwnd, nullptr, nullptr,
                      nullptr);
      return 0;
    }
    case WM_SIZE:
      if (HWND page = GetWindow(hwnd, GW_CHILD)) MoveWindow(page, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEWHEEL:
      // The view has nothing to scroll itself, so it hands the wheel to the page.
      if (HWND page = GetWindow(hwnd, GW_CHILD)) return SendMessageA(page, msg, wParam, lParam);
      break;
    default: break;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void RegisterClass(const char* name, WNDPROC proc, UINT style = 0) {
  WNDCLASSEXA wc{};
  // A name already registered is left as it is, so this may be called more than once.
  if (GetClassInfoExA(nullptr, name, &wc)) return;
  wc.cbSize = sizeof wc;
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name;
  RegisterClassExA(&wc);
}

}  // namespace

void RegisterPageClasses() {
  // Both classes are needed before a view is created, because its WM_CREATE makes the page window
  // at once.
  RegisterClass(kDocObjectViewClass, DocObjectViewProc);
  // The page hears double clicks, as the engine's own window does: what
  // hooks its mouse messages sees them too.
  RegisterClass(kPageWindowClass, PageProc, CS_DBLCLKS);
}

HWND PageWindowOf(HWND embedding) {
  if (!embedding || !IsWindow(embedding)) return nullptr;
  HWND view = GetWindow(embedding, GW_CHILD);
  HWND page = view ? GetWindow(view, GW_CHILD) : nullptr;
  // The child counts only if it has a PageView, so other windows in the same place are not taken
  // for a page.
  return page && ViewOf(page) ? page : nullptr;
}

void InvalidatePage(HWND embedding) {
  if (HWND page = PageWindowOf(embedding)) InvalidateRect(page, nullptr, FALSE);
}

std::string DescribePage(HWND embedding) {
  HWND page = PageWindowOf(embedding);
  PageView* v = page ? ViewOf(page) : nullptr;
  if (!v) return {};
  // A page nobody sees is not laid out for a look either (a tab behind
  // the others): its last scroll position only.
  if (!IsWindowVisible(page)) return "scroll " + std::to_string(v->scroll) + " 0\n";
  Sync(*v);
  std::string out = "scroll " + std::to_string(v->scroll) + " " + std::to_string(MaxScroll(*v)) + "\n";
  if (!v->document) return out;
  int listed = 0;
  for (const Element* e : v->document->all()) {
    // Only lines written count towards the 500; elements without an id or a box are passed over.
    if (listed >= 500) break;
    const std::string id = e->id();
    if (id.empty()) continue;
    std::optional<RECT> box = v->layout.BoxOf(*e);
    if (!box) continue;
    // The box is in page coordinates, so scrolling does not change it; the scroll line above
    // relates it to the window.
    out += "box " + tw::detail::quote_text(id) + " " + std::to_string(box->left) + " " + std::to_string(box->top) +
           " " + std::to_string(box->right) + " " + std::to_string(box->bottom) + "\n";
    ++listed;
  }
  return out;
}

void PageScrollRequested(const Document& document, const Element* element) {
  for (auto& [hwnd, view] : views()) {
    Browser* browser = BrowserOfPage(hwnd);
    if (!browser || browser->top().document() != &document) continue;
    // Taken before Sync, which may apply the request and move the page by itself.
    const int before = view->scroll;
    Sync(*view);
    if (element && !document.scrollRequests().empty()) {
      // Sync found its place from the text; the element's own box is more exact and replaces that
      // position. Without a box the result of Sync stands.
      if (std::optional<RECT> box = view->layout.BoxOf(*element))
        view->scroll = document.scrollRequests().back().alignTop ? box->top
                                                                 : box->bottom - static_cast<int>(ClientSize(hwnd).cy);
      view->scroll = std::clamp(view->scroll, 0, MaxScroll(*view));
    }
    if (view->scroll != before) InvalidateRect(hwnd, nullptr, FALSE);
  }
}

void PageSelectionChanged(const Document& document) {
  for (auto& [hwnd, view] : views()) {
    Browser* browser = BrowserOfPage(hwnd);
    // Only a repaint is asked for; Sync runs during the paint and hands the document to the layout
    // again.
    if (browser && browser->top().document() == &document) InvalidateRect(hwnd, nullptr, FALSE);
  }
}

}  // namespace tw::engine::com
