// The tree view's own tooltip (a cut label shown whole over itself, or the
// parent's info tip), the bold face of its font, and callback texts read
// into a caller's buffer (contract in commctrl_treeview.h).
#include "user/src/control_treeview_tips.h"

#include <algorithm>
#include <cstring>

#include <user/mousetrack.h>

#include "user/src/control_treeview_ops.h"

namespace tw::user::tree {
namespace {

// The one tool the tree keeps on its tooltip: a rectangle over the item
// under the mouse.
constexpr UINT_PTR kToolId = 1;
// What an info tip may hold, as the parent is told.
constexpr int kInfoTipSize = 1024;

TOOLINFOA tool_info(HWND hwnd, RECT rect) {
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_TRANSPARENT;
  ti.hwnd = hwnd;
  ti.uId = kToolId;
  ti.rect = rect;
  ti.lpszText = LPSTR_TEXTCALLBACKA;
  return ti;
}

void remove_tool(HWND hwnd, Control& c) {
  TipState& t = c.tips;
  if (t.tool_added && t.tool_on && IsWindow(t.tool_on)) {
    TOOLINFOA ti = tool_info(hwnd, RECT{});
    SendMessageA(t.tool_on, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  }
  t.tool_added = false;
  t.tool_on = nullptr;
  t.item = nullptr;
  t.seen = nullptr;
}

// The length of a text cut to limit bytes, never inside a double-byte
// character.
std::size_t fitting(const char* text, std::size_t length, std::size_t limit) {
  std::size_t n = 0;
  while (n < length) {
    const std::size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[n])) && n + 1 < length ? 2 : 1;
    if (n + step > limit) break;
    n += step;
  }
  return n;
}

// The parent's info tip for an item, given the cut label to start from.
std::string info_tip(HWND hwnd, const Item* item, const std::string& cut_label) {
  char buffer[kInfoTipSize] = {};
  std::memcpy(buffer, cut_label.data(), fitting(cut_label.data(), cut_label.size(), sizeof buffer - 1));
  NMTVGETINFOTIPA nm{};
  nm.pszText = buffer;
  nm.cchTextMax = sizeof buffer;
  nm.hItem = item->handle;
  nm.lParam = item->param;
  notify_any(hwnd, TVN_GETINFOTIPA, &nm.hdr);
  const char* text = nm.pszText ? nm.pszText : "";
  const std::size_t length = text == buffer ? strnlen(buffer, sizeof buffer) : std::strlen(text);
  return std::string(text, fitting(text, length, sizeof buffer - 1));
}

// Whether the client area cuts the item's label; its text and geometry
// come with the answer.
bool label_cut(HWND hwnd, Control& c, Item* item, Geometry& g, std::string& label) {
  RECT client{};
  GetClientRect(hwnd, &client);
  if (!geometry_of(hwnd, c, item, g)) return false;
  label = text_of(hwnd, c, item);
  return g.label_right > client.right;
}

// The tool goes with the item under the mouse: over an item whose label the
// client area cuts, or any item when the parent gives info tips. Another
// item takes the tool off and puts it back, so that its tip waits for the
// initial delay again. The text is asked for when the tip shows.
void follow(HWND hwnd, Control& c, POINT pt) {
  UINT hit = 0;
  Item* item = c.model.find(hit_test(hwnd, c, pt, hit));
  if (!(hit & TVHT_ONITEM)) item = nullptr;
  TipState& t = c.tips;
  const HTREEITEM now = item ? item->handle : nullptr;
  if (now == t.seen && t.tool_on == c.tooltips) return;
  remove_tool(hwnd, c);
  t.seen = now;
  if (!item || !c.tooltips) return;
  Geometry g;
  std::string label;
  const bool cut = label_cut(hwnd, c, item, g, label);
  if (control_of(hwnd) != &c || !c.model.find(now) || g.row.bottom <= g.row.top) return;
  const bool info = (style_of(hwnd) & TVS_INFOTIP) != 0;
  if (!cut && !info) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  TOOLINFOA ti = tool_info(hwnd, RECT{g.level, g.row.top, std::min<int>(g.label_right, client.right), g.row.bottom});
  t.tool_added = SendMessageA(c.tooltips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)) != 0;
  if (!t.tool_added) return;
  t.tool_on = c.tooltips;
  t.item = now;
  t.in_place = !info;
}

// The tip's text for the item now: the whole label, or the parent's info
// tip.
std::string tip_text(HWND hwnd, Control& c) {
  Item* item = c.model.find(c.tips.item);
  if (!item) return {};
  Geometry g;
  std::string label;
  const bool cut = label_cut(hwnd, c, item, g, label);
  if (control_of(hwnd) != &c) return {};
  item = c.model.find(c.tips.item);
  if (!item) return {};
  if (!(style_of(hwnd) & TVS_INFOTIP)) return cut ? label : std::string();
  return info_tip(hwnd, item, cut ? label : std::string());
}

}  // namespace

void create_tips(HWND hwnd, Control& c) {
  if (style_of(hwnd) & TVS_NOTOOLTIPS) return;
  HWND tips = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0,
                              0, 0, hwnd, nullptr, nullptr, nullptr);
  if (!tips || control_of(hwnd) != &c) return;
  c.tips.own = tips;
  c.tooltips = tips;
}

void destroy_tips(HWND hwnd, Control& c) {
  remove_tool(hwnd, c);
  if (c.tips.own && IsWindow(c.tips.own)) DestroyWindow(c.tips.own);
  if (c.tooltips == c.tips.own) c.tooltips = nullptr;
  c.tips.own = nullptr;
  if (c.tips.bold) DeleteObject(c.tips.bold);
  c.tips.bold = nullptr;
  c.tips.bold_of = nullptr;
}

void track_mouse(HWND hwnd, Control& c, UINT msg, WPARAM wp, LPARAM lp) {
  const bool down = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN;
  if (msg != WM_MOUSEMOVE && !down) return;
  if (msg == WM_MOUSEMOVE && (style_of(hwnd) & TVS_TRACKSELECT)) {
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, hwnd, 0};
    TrackMouseEvent(&tme);
  }
  if (msg == WM_MOUSEMOVE) {
    follow(hwnd, c, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
    if (control_of(hwnd) != &c) return;
  }
  if (!c.tooltips || !IsWindow(c.tooltips)) return;
  const MSG m{hwnd, msg, wp, lp, static_cast<DWORD>(GetMessageTime()), {}};
  SendMessageA(c.tooltips, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
}

bool tips_notify(HWND hwnd, Control& c, NMHDR* hdr, LRESULT& result) {
  result = 0;
  if (!hdr || !hdr->hwndFrom || hdr->hwndFrom != c.tips.tool_on || hdr->idFrom != kToolId) return false;
  switch (hdr->code) {
    case TTN_GETDISPINFOA: {
      std::string text = tip_text(hwnd, c);
      if (control_of(hwnd) != &c) return true;
      c.tips.text = std::move(text);
      reinterpret_cast<NMTTDISPINFOA*>(hdr)->lpszText = c.tips.text.data();
      return true;
    }
    case TTN_SHOW: {
      // A cut label's tip covers the label, its text where the label's is.
      const Item* item = c.model.find(c.tips.item);
      Geometry g;
      if (!c.tips.in_place || !item || !geometry_of(hwnd, c, item, g)) return true;
      RECT tip{};
      GetWindowRect(hdr->hwndFrom, &tip);
      POINT at{g.label_left + 2 - 3, g.row.top + ((g.row.bottom - g.row.top) - (tip.bottom - tip.top)) / 2};
      ClientToScreen(hwnd, &at);
      SetWindowPos(hdr->hwndFrom, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      result = TRUE;
      return true;
    }
    default: return false;
  }
}

HFONT label_font(HWND hwnd, Control& c, const Item* item) {
  (void)hwnd;
  const HFONT base = c.font ? c.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (!item || !(item->state & TVIS_BOLD)) return base;
  if (!c.tips.bold || c.tips.bold_of != base) {
    if (c.tips.bold) DeleteObject(c.tips.bold);
    LOGFONTA lf{};
    GetObjectA(base, sizeof lf, &lf);
    lf.lfWeight = FW_BOLD;
    c.tips.bold = CreateFontIndirectA(&lf);
    c.tips.bold_of = base;
  }
  return c.tips.bold ? c.tips.bold : base;
}

int label_width(HWND hwnd, Control& c, const Item* item, const std::string& text) {
  HDC dc = GetDC(hwnd);
  if (!dc) return static_cast<int>(text.size()) * 8;
  HGDIOBJ old = SelectObject(dc, label_font(hwnd, c, item));
  SIZE sz{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &sz);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return sz.cx;
}

void callback_text_into(HWND hwnd, Control& c, Item* item, LPSTR out, int size) {
  if (!out || size <= 0) return;
  out[0] = '\0';
  NMTVDISPINFOA info{};
  info.item.mask = TVIF_TEXT;
  info.item.hItem = item->handle;
  info.item.state = item->state;
  info.item.lParam = item->param;
  info.item.pszText = out;
  info.item.cchTextMax = size;
  const HTREEITEM handle = item->handle;
  notify_any(hwnd, TVN_GETDISPINFOA, &info.hdr);
  const char* text = info.item.pszText;
  const std::size_t limit = static_cast<std::size_t>(size - 1);
  std::size_t length = 0;
  if (text == out)
    length = strnlen(out, static_cast<std::size_t>(size));
  else if (text && text != LPSTR_TEXTCALLBACKA)
    length = std::strlen(text);
  else
    text = out;
  length = fitting(text, length, limit);
  if (text != out) std::memmove(out, text, length);
  out[length] = '\0';
  if (control_of(hwnd) != &c) return;
  if (Item* still = c.model.find(handle); still && (info.item.mask & TVIF_DI_SETITEM)) {
    still->text.assign(out, length);
    still->text_callback = false;
  }
}

}  // namespace tw::user::tree
