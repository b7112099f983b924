// The "ListBox" control: the data model, selection by mouse and keys, and
// the notifications. The painting is control_listbox_paint.cpp.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "user/src/lower_api.h"

#include "user/src/control_list_model.h"
#include "user/src/control_listbox.h"
#include "user/src/control_paint.h"
#include "user/internal/wnd.h"

namespace tw::user {
namespace {

constexpr int kDefaultItemHeight = 13;

// The state of one window, found by its handle. The font is only remembered as WM_SETFONT gave it
// and is never deleted here.
struct ListBox {
  ListModel model;
  int item_height = kDefaultItemHeight;
  HFONT font = nullptr;
};

// One map per thread is enough because a window's messages are handled on the thread that created
// it, so no lock is needed. References into an unordered_map survive the adding of other windows,
// which matters when a notification creates another list box while a handler holds its own entry.
std::unordered_map<HWND, ListBox>& boxes() {
  static thread_local std::unordered_map<HWND, ListBox> m;
  return m;
}

DWORD style_of(HWND h) { return static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE)); }
bool multi(HWND h) { return style_of(h) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }
// An owner-drawn list without LBS_HASSTRINGS has no texts: the lParam that would point at a string
// is stored as the item's value instead, and get_text hands that value back.
bool has_strings(HWND h) {
  DWORD s = style_of(h);
  return !(s & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (s & LBS_HASSTRINGS);
}

void notify(HWND hwnd, int code) {
  if (!(style_of(hwnd) & LBS_NOTIFY)) return;
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  // The parent runs its handler before this returns and may query the list from inside it, so the
  // model has to be up to date before notify is called.
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

// An index of -1 appends and one past the count is refused. The sorted place is used only for
// LB_ADDSTRING on an LBS_SORT list with strings; LB_INSERTSTRING keeps the position it was given.
LRESULT add(HWND hwnd, ListBox& b, int index, LPARAM lParam, bool sorted) {
  ListModel::Item item;
  if (has_strings(hwnd)) {
    if (!lParam) return LB_ERR;
    item.text = reinterpret_cast<LPCSTR>(lParam);
  } else {
    item.data = static_cast<ULONG_PTR>(lParam);
  }
  if (sorted && (style_of(hwnd) & LBS_SORT) && has_strings(hwnd)) index = b.model.sorted_place(item.text);
  if (index > b.model.count()) return LB_ERR;
  return b.model.insert(index, std::move(item));
}

// No buffer size is passed, so out must have room for the text and its NUL, or for a ULONG_PTR
// when the list has no strings. The returned length leaves out the NUL.
LRESULT get_text(HWND hwnd, const ListBox& b, int i, LPSTR out) {
  if (!b.model.valid(i) || !out) return LB_ERR;
  if (!has_strings(hwnd)) {
    ULONG_PTR v = b.model.at(i).data;
    std::memcpy(out, &v, sizeof v);
    return sizeof v;
  }
  const std::string& t = b.model.at(i).text;
  std::memcpy(out, t.c_str(), t.size() + 1);
  return static_cast<LRESULT>(t.size());
}

// An invalid index such as -1 clears the selection and still returns LB_ERR. No notification is
// sent, since the program made this change and not the user.
LRESULT set_cur(HWND hwnd, ListBox& b, int i) {
  if (multi(hwnd)) return LB_ERR;
  b.model.current = b.model.valid(i) ? i : -1;
  if (b.model.valid(i)) b.model.caret = i;
  return b.model.valid(i) ? i : LB_ERR;
}

// An index of -1 sets every item and leaves the caret alone; a single index also moves the caret
// there.
LRESULT set_sel(HWND hwnd, ListBox& b, bool on, int i) {
  if (!multi(hwnd)) return LB_ERR;
  if (i == -1) {
    for (int k = 0; k < b.model.count(); ++k) b.model.at(k).selected = on;
    return LB_OKAY;
  }
  if (!b.model.valid(i)) return LB_ERR;
  b.model.at(i).selected = on;
  b.model.caret = i;
  return LB_OKAY;
}

// Writes at most max indices in ascending order, so out must hold that many.
LRESULT get_sel_items(HWND hwnd, const ListBox& b, int max, int* out) {
  if (!multi(hwnd)) return LB_ERR;
  int n = 0;
  for (int k = 0; k < b.model.count() && n < max; ++k)
    if (b.model.at(k).selected) out[n++] = k;
  return n;
}

// A choice of the user: single lists move the current item, multiple
// lists toggle (LBS_MULTIPLESEL) or select only this one (extended).
void choose(HWND hwnd, ListBox& b, int i) {
  // Ignores the -1 that item_at gives for a click past the last item.
  if (!b.model.valid(i)) return;
  if (!multi(hwnd)) {
    // Choosing the current item again is no change, so the parent gets no LBN_SELCHANGE.
    if (b.model.current == i) return;
    b.model.current = i;
    b.model.caret = i;
  } else if (style_of(hwnd) & LBS_MULTIPLESEL) {
    b.model.at(i).selected = !b.model.at(i).selected;
    b.model.caret = i;
  } else {
    for (int k = 0; k < b.model.count(); ++k) b.model.at(k).selected = k == i;
    b.model.caret = i;
  }
  notify(hwnd, LBN_SELCHANGE);
}

int item_at(const ListBox& b, LPARAM lParam) {
  int y = GET_Y_LPARAM(lParam);
  // Division truncates toward zero, so without this test y = -5 would count as row 0 and hit the
  // top item.
  if (y < 0) return -1;
  // With top 3 and a height of 13, y = 30 gives 3 + 2 = item 5. The max guards the division,
  // because the parent's answer to WM_MEASUREITEM may be a height of 0.
  int i = b.model.top + y / std::max(1, b.item_height);
  return b.model.valid(i) ? i : -1;
}

LRESULT OnKeyDown(HWND hwnd, ListBox& b, WPARAM vk) {
  int n = b.model.count();
  if (n == 0) return 0;
  // May be -1 in a single list with nothing selected; Up and Down then both go to item 0.
  int from = multi(hwnd) ? b.model.caret : b.model.current;
  int to = from;
  switch (vk) {
    case VK_UP: to = from <= 0 ? 0 : from - 1; break;
    case VK_DOWN: to = from < 0 ? 0 : std::min(n - 1, from + 1); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    case VK_SPACE:
      if (multi(hwnd)) choose(hwnd, b, b.model.caret);
      return 0;
    default: return 0;
  }
  // In an LBS_MULTIPLESEL list the keys move only the caret, and Space toggles the item there.
  // Other lists select as they move. The test for current < 0 lets a key act even if the position
  // stays put: Home on the first item of an extended list still selects it alone, as choose() sets
  // no current item there.
  if (multi(hwnd) && (style_of(hwnd) & LBS_MULTIPLESEL))
    b.model.caret = to;
  else if (to != from || b.model.current < 0)
    choose(hwnd, b, to);
  return 0;
}

// Asks the parent once, during WM_CREATE, how tall a row of a fixed owner-drawn list is. The
// default is filled in first, so a parent that does not answer leaves 13. For a child window hMenu
// carries the control's id.
void measure(HWND hwnd, ListBox& b, const CREATESTRUCTA* cs) {
  if (!(cs->style & LBS_OWNERDRAWFIXED) || !cs->hwndParent) return;
  MEASUREITEMSTRUCT mi{};
  mi.CtlType = ODT_LISTBOX;
  mi.CtlID = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(cs->hMenu));
  mi.itemWidth = static_cast<UINT>(cs->cx);
  mi.itemHeight = kDefaultItemHeight;
  SendMessageA(cs->hwndParent, WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
  (void)hwnd;
  b.item_height = static_cast<int>(mi.itemHeight);
}

// A null given comes from WM_PAINT, a real one from WM_PRINTCLIENT. The look holds a pointer to
// the model, not a copy, so it must not outlive this call.
LRESULT OnPaint(HWND hwnd, const ListBox& b, HDC given) {
  ctl::ListLook look;
  look.model = &b.model;
  look.item_height = b.item_height;
  look.font = b.font;
  look.focused = GetFocus() == hwnd;
  look.multi = multi(hwnd);
  look.owner_draw = (style_of(hwnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
  look.owner_type = ODT_LISTBOX;
  return ctl::paint_listbox(hwnd, given, look);
}

// Messages after which the list may look different.
bool changes_look(UINT msg) {
  switch (msg) {
    case LB_ADDSTRING: case LB_INSERTSTRING: case LB_DELETESTRING: case LB_RESETCONTENT: case LB_SETCURSEL:
    case LB_SELECTSTRING: case LB_SETSEL: case LB_SELITEMRANGE: case LB_SELITEMRANGEEX: case LB_SETTOPINDEX:
    case LB_SETCARETINDEX: case LB_SETITEMHEIGHT: case WM_LBUTTONDOWN: case WM_KEYDOWN: case WM_SETFOCUS:
    case WM_KILLFOCUS: case WM_SETFONT: case WM_ENABLE: case WM_SIZE: case WM_STYLECHANGED: return true;
    default: return false;
  }
}

LRESULT ListBoxMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = ListBoxMessage(hwnd, msg, wParam, lParam);
  // The repaint follows the handler so that it shows the new state. The handler may have notified
  // a parent that destroyed the window, hence the IsWindow test.
  if (changes_look(msg) && IsWindow(hwnd)) ctl::repaint(hwnd);
  return result;
}

LRESULT ListBoxMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Handled ahead of the lookup below, which would create an entry again for a window that is
  // going away.
  if (msg == WM_NCDESTROY) {
    boxes().erase(hwnd);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
  // The first message for a window creates its entry with the defaults, so messages that come
  // before WM_CREATE also find a list.
  ListBox& b = boxes()[hwnd];
  ListModel& m = b.model;
  // Read as signed, so a wParam of -1 stays -1, which means the end for an insert and the top for
  // a search.
  const int i = static_cast<int>(static_cast<INT_PTR>(wParam));
  switch (msg) {
    case WM_CREATE: measure(hwnd, b, reinterpret_cast<const CREATESTRUCTA*>(lParam)); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_PAINT: return OnPaint(hwnd, b, nullptr);
    case WM_PRINTCLIENT: return OnPaint(hwnd, b, reinterpret_cast<HDC>(wParam));
    case WM_ERASEBKGND: return 1;  // the painting fills every pixel
    case WM_SETFONT: b.font = reinterpret_cast<HFONT>(wParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(b.font);
    case LB_ADDSTRING: return add(hwnd, b, -1, lParam, true);
    case LB_INSERTSTRING: return add(hwnd, b, i, lParam, false);
    case LB_DELETESTRING: return m.erase(i) ? m.count() : LB_ERR;
    case LB_RESETCONTENT: m.clear(); return 0;
    case LB_GETCOUNT: return m.count();
    // A multiple-selection list has no single current item, so it reports its caret, or LB_ERR
    // when empty.
    case LB_GETCURSEL: return multi(hwnd) ? (m.count() ? m.caret : LB_ERR) : m.current;
    case LB_SETCURSEL: return set_cur(hwnd, b, i);
    case LB_GETTEXT: return get_text(hwnd, b, i, reinterpret_cast<LPSTR>(lParam));
    case LB_GETTEXTLEN:
      if (!m.valid(i)) return LB_ERR;
      return has_strings(hwnd) ? static_cast<LRESULT>(m.at(i).text.size()) : sizeof(ULONG_PTR);
    case LB_GETITEMDATA: return m.valid(i) ? static_cast<LRESULT>(m.at(i).data) : LB_ERR;
    case LB_SETITEMDATA:
      if (!m.valid(i)) return LB_ERR;
      m.at(i).data = static_cast<ULONG_PTR>(lParam);
      return TRUE;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      if (!lParam) return LB_ERR;
      return m.find(i, reinterpret_cast<LPCSTR>(lParam), msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
      if (!lParam || multi(hwnd)) return LB_ERR;
      int found = m.find(i, reinterpret_cast<LPCSTR>(lParam), false);
      if (found >= 0) set_cur(hwnd, b, found);
      return found;
    }
    case LB_SETSEL: return set_sel(hwnd, b, wParam != 0, static_cast<int>(lParam));
    case LB_GETSEL:
      if (!m.valid(i)) return LB_ERR;
      return multi(hwnd) ? m.at(i).selected : m.current == i;
    // Counts by collecting into a temporary vector that lives until the return value is computed.
    // The extra element gives an empty list a real buffer too.
    case LB_GETSELCOUNT: return multi(hwnd) ? get_sel_items(hwnd, b, m.count(), std::vector<int>(m.count() + 1).data()) : LB_ERR;
    case LB_GETSELITEMS: return get_sel_items(hwnd, b, i, reinterpret_cast<int*>(lParam));
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: {
      if (!multi(hwnd)) return LB_ERR;
      int first = msg == LB_SELITEMRANGE ? LOWORD(lParam) : static_cast<int>(wParam);
      int last = msg == LB_SELITEMRANGE ? HIWORD(lParam) : static_cast<int>(lParam);
      // Has to be computed before the swap, since for LB_SELITEMRANGEEX the order of the ends is
      // the switch: 2 to 5 selects those items, 5 to 2 deselects them.
      bool on = msg == LB_SELITEMRANGE ? wParam != 0 : first <= last;
      if (first > last) std::swap(first, last);
      for (int k = std::max(0, first); k <= last && k < m.count(); ++k) m.at(k).selected = on;
      return LB_OKAY;
    }
    case LB_GETTOPINDEX: return m.top;
    case LB_SETTOPINDEX:
      // Index 0 is accepted for an empty list, so resetting the scroll position there is no error.
      if (!m.valid(i) && !(i == 0 && m.count() == 0)) return LB_ERR;
      m.top = i;
      return LB_OKAY;
    case LB_GETCARETINDEX: return m.caret;
    case LB_SETCARETINDEX:
      if (!m.valid(i)) return LB_ERR;
      m.caret = i;
      return LB_OKAY;
    case LB_GETITEMHEIGHT: return b.item_height;
    case LB_SETITEMHEIGHT:
      if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255) return LB_ERR;
      b.item_height = LOWORD(lParam);
      return LB_OKAY;
    // The rectangle is relative to the top item: item 5 with top 3 and height 13 spans y 26 to 39.
    // Items scrolled off above get negative coordinates.
    case LB_GETITEMRECT: {
      if (!m.valid(i) || !lParam) return LB_ERR;
      RECT rc;
      GetClientRect(hwnd, &rc);
      auto* out = reinterpret_cast<RECT*>(lParam);
      *out = RECT{0, (i - m.top) * b.item_height, rc.right, (i - m.top + 1) * b.item_height};
      return LB_OKAY;
    }
    case WM_LBUTTONDOWN:
      // Taking the focus first means the parent hears LBN_SETFOCUS before LBN_SELCHANGE.
      SetFocus(hwnd);
      choose(hwnd, b, item_at(b, lParam));
      return 0;
    // The second press of a double click arrives as this message and not as WM_LBUTTONDOWN, so it
    // does not toggle a multiple-selection item back.
    case WM_LBUTTONDBLCLK:
      if (item_at(b, lParam) >= 0) notify(hwnd, LBN_DBLCLK);
      return 0;
    case WM_KEYDOWN: return OnKeyDown(hwnd, b, wParam);
    case WM_SETFOCUS: notify(hwnd, LBN_SETFOCUS); return 0;
    case WM_KILLFOCUS: notify(hwnd, LBN_KILLFOCUS); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

void register_listbox_class() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  // Without CS_DBLCLKS the window would never receive WM_LBUTTONDBLCLK, and LBN_DBLCLK would not
  // be sent.
  wc.style = CS_DBLCLKS | CS_PARENTDC;
  wc.lpfnWndProc = ListBoxProc;
  wc.lpszClassName = "ListBox";
  register_system_class(wc);
}

}  // namespace tw::user
