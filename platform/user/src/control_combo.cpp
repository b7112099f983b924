// The "ComboBox" control: the list's data model, the edit child of simple
// and drop-down boxes, the drop-down state and the notifications. The
// painting is control_combo_paint.cpp.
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

// Keeps a Combo record for each box window of the thread and answers the box's messages from it.
// ComboProc hands a message to ComboMessage, which changes the record through helpers such as add,
// set_cur and drop, and then repaints the box if that message may have altered its look. What the
// user does reaches the parent as WM_COMMAND through notify, while setting_text keeps the box's
// own writes to its edit quiet. Opening and closing is shared work: drop sets the dropped flag,
// fit_height resizes the window, and WM_WINDOWPOSCHANGING corrects the size from the same flag.
constexpr int kEditId = 1001;
constexpr int kFieldHeight = 20;  // the field at the top, in its sunken edge
constexpr int kButtonWidth = 16;  // the drop button at the field's right

// One box's state, made by the first message that reaches ComboMessage and erased at WM_NCDESTROY.
// The edit stays null for a drop-down list, and the message cases test that to choose between the
// edit's text and the text kept here.
struct Combo {
  ListModel model;
  HWND edit = nullptr;
  bool dropped = false;
  bool setting_text = false;  // the box writes its edit: no CBN_EDIT* for that
  // Holds from CBN_SETFOCUS to CBN_KILLFOCUS, whether the box or its edit has the focus, so
  // neither notification goes out twice in a row.
  bool focused = false;
  int item_height = 13;
  std::string text;  // a drop-down list's shown text
  // Set by WM_SETFONT and handed back by WM_GETFONT; the box does not delete it.
  HFONT font = nullptr;
  // A drop-down box (or list) is as tall as its field while closed; the
  // height it was given is the height it takes, list included, while
  // dropped. 0 until the box was sized.
  int dropped_height = 0;
};

// Kept per thread because a window's messages are handled on the thread that created it.
// References into an unordered_map survive insertions, so a Combo& stays valid when a notification
// makes the parent create another box.
std::unordered_map<HWND, Combo>& combos() {
  static thread_local std::unordered_map<HWND, Combo> m;
  return m;
}

DWORD style_of(HWND h) { return static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE)); }
// The low two style bits: 1 is CBS_SIMPLE, 2 CBS_DROPDOWN, 3 CBS_DROPDOWNLIST. A box with 0 there
// matches neither kind tested in this code, so it gets both an edit and a drop button.
DWORD kind_of(HWND h) { return style_of(h) & 3; }
// An owner-drawn box without CBS_HASSTRINGS keeps a caller's value per item instead of text; add,
// CB_GETLBTEXT and CB_GETLBTEXTLEN switch on this.
bool has_strings(HWND h) {
  DWORD s = style_of(h);
  return !(s & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (s & CBS_HASSTRINGS);
}

// The send is synchronous: the parent may query or change the box before this returns, so the
// state it should see has to be in place before the call.
void notify(HWND hwnd, int code) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

void show_text(Combo& c, const std::string& text) {
  if (c.edit) {
    // The edit sends EN_UPDATE and EN_CHANGE before SetWindowTextA returns, so the flag has to
    // cover the whole call.
    c.setting_text = true;
    SetWindowTextA(c.edit, text.c_str());
    c.setting_text = false;
  } else {
    c.text = text;
  }
}

void show_current(Combo& c) {
  show_text(c, c.model.valid(c.model.current) ? c.model.at(c.model.current).text : std::string());
}

// An index out of range, -1 included, clears the selection and the shown text and answers CB_ERR.
// No CBN_SELCHANGE goes out here: step sends it for the user's choice, while a program's
// CB_SETCURSEL stays silent.
LRESULT set_cur(Combo& c, int i) {
  c.model.current = c.model.valid(i) ? i : -1;
  show_current(c);
  return c.model.valid(i) ? i : CB_ERR;
}

LRESULT add(HWND hwnd, Combo& c, int index, LPARAM lParam, bool sorted) {
  ListModel::Item item;
  if (has_strings(hwnd)) {
    if (!lParam) return CB_ERR;
    item.text = reinterpret_cast<LPCSTR>(lParam);
  } else {
    item.data = static_cast<ULONG_PTR>(lParam);
  }
  // CB_INSERTSTRING passes sorted as false, so its index stands even under CBS_SORT. With 3 items,
  // index 3 passes the check below and 4 is refused.
  if (sorted && (style_of(hwnd) & CBS_SORT) && has_strings(hwnd)) index = c.model.sorted_place(item.text);
  if (index > c.model.count()) return CB_ERR;
  return c.model.insert(index, std::move(item));
}

// The box's window height for its state (see Combo::dropped_height).
void fit_height(HWND hwnd, const Combo& c) {
  RECT r;
  GetWindowRect(hwnd, &r);
  const int want = c.dropped ? std::max(c.dropped_height, kFieldHeight) : kFieldHeight;
  if (r.bottom - r.top == want) return;
  // This sends WM_WINDOWPOSCHANGING, which reads c.dropped again, so the flag must already hold
  // the new state.
  SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, want, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Does nothing for a simple box or when the state is already the one asked, so the notifications
// are not repeated. CBN_DROPDOWN goes out while the box is still closed, which lets the parent
// fill the list first; CBN_CLOSEUP follows the change, so CB_GETDROPPEDSTATE then reads closed.
void drop(HWND hwnd, Combo& c, bool open) {
  if (kind_of(hwnd) == CBS_SIMPLE || c.dropped == open) return;
  if (open) {
    notify(hwnd, CBN_DROPDOWN);
    c.dropped = true;
  } else {
    c.dropped = false;
    notify(hwnd, CBN_CLOSEUP);
  }
  fit_height(hwnd, c);
}

// Up / Down: the user's choice of the neighbouring item.
void step(HWND hwnd, Combo& c, int delta) {
  int n = c.model.count();
  if (n == 0) return;
  // With nothing selected, either key picks item 0. In a list of 5 with item 4 current, Down gives
  // 5 and is ignored: no wrapping, no notification.
  int to = c.model.current < 0 ? 0 : c.model.current + delta;
  if (to < 0 || to >= n || to == c.model.current) return;
  set_cur(c, to);
  notify(hwnd, CBN_SELCHANGE);
}

LRESULT OnKeyDown(HWND hwnd, Combo& c, WPARAM vk) {
  switch (vk) {
    case VK_UP: step(hwnd, c, -1); return 0;
    case VK_DOWN: step(hwnd, c, +1); return 0;
    case VK_F4: drop(hwnd, c, !c.dropped); return 0;
    case VK_RETURN:
      // Enter and Escape act only while dropped, and their CBN_SELEND code precedes the
      // CBN_CLOSEUP that drop sends.
      if (c.dropped) {
        notify(hwnd, CBN_SELENDOK);
        drop(hwnd, c, false);
      }
      return 0;
    case VK_ESCAPE:
      if (c.dropped) {
        notify(hwnd, CBN_SELENDCANCEL);
        drop(hwnd, c, false);
      }
      return 0;
    default: return 0;
  }
}

// The edit child's notifications become the box's.
void OnEditNotify(HWND hwnd, Combo& c, WORD code) {
  switch (code) {
    case EN_UPDATE:
      if (!c.setting_text) notify(hwnd, CBN_EDITUPDATE);
      break;
    case EN_CHANGE:
      if (!c.setting_text) notify(hwnd, CBN_EDITCHANGE);
      break;
    case EN_SETFOCUS:
      if (!c.focused) {
        c.focused = true;
        notify(hwnd, CBN_SETFOCUS);
      }
      break;
    case EN_KILLFOCUS:
      // Focus that moved to the box itself has not left the control: WM_SETFOCUS passes it
      // straight back to the edit. Without this test such a round trip would close the list and
      // send a false CBN_KILLFOCUS.
      if (GetFocus() != hwnd && c.focused) {
        c.focused = false;
        drop(hwnd, c, false);
        notify(hwnd, CBN_KILLFOCUS);
      }
      break;
    default: break;
  }
}

LRESULT OnCreate(HWND hwnd, Combo& c, const CREATESTRUCTA* cs) {
  if ((cs->style & 3) == CBS_DROPDOWNLIST) return 0;
  RECT rc;
  GetClientRect(hwnd, &rc);
  // Inside the field's edge, left of the drop button of a drop-down box.
  const int button = (cs->style & 3) == CBS_SIMPLE ? 0 : kButtonWidth;
  // A client area 100 wide and 150 high gives a drop-down box an edit of 80 by 16 and a simple box
  // one of 96 by 16. The clamps keep a tiny box from asking for a negative size.
  const int width = std::max<int>(0, rc.right - 4 - button);
  const int height = std::max<int>(0, std::min<int>(rc.bottom, kFieldHeight) - 4);
  // c.edit is still null while the edit is being created, so notifications sent during that time
  // fail the test in WM_COMMAND.
  c.edit = CreateWindowExA(0, "Edit", cs->lpszName ? cs->lpszName : "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 2,
                           2, width, height, hwnd, reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(kEditId)), nullptr,
                           nullptr);
  return c.edit ? 0 : -1;
}

LRESULT OnPaint(HWND hwnd, const Combo& c, HDC given) {
  const DWORD style = style_of(hwnd);
  ctl::ComboLook look;
  look.list.model = &c.model;
  look.list.item_height = c.item_height;
  look.list.font = c.font;
  look.list.focused = c.focused;
  look.list.owner_draw = (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
  look.list.owner_type = ODT_COMBOBOX;
  look.text = &c.text;
  look.has_edit = c.edit != nullptr;
  look.dropped = c.dropped;
  look.field_height = kFieldHeight;
  return ctl::paint_combo(hwnd, given, look);
}

// The edit child's colours are the parent's to choose, as the box's own.
LRESULT OnCtlColor(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND parent = GetParent(hwnd);
  LRESULT brush = parent ? SendMessageA(parent, msg, wParam, lParam) : 0;
  // A zero answer means the parent chose no brush, and the default colours apply.
  return brush ? brush : DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Messages after which the box may look different.
bool changes_look(UINT msg) {
  switch (msg) {
    case CB_ADDSTRING: case CB_INSERTSTRING: case CB_DELETESTRING: case CB_RESETCONTENT: case CB_SETCURSEL:
    case CB_SELECTSTRING: case CB_SHOWDROPDOWN: case CB_SETITEMHEIGHT: case WM_SETTEXT: case WM_COMMAND:
    case WM_KEYDOWN: case WM_LBUTTONDOWN: case WM_SETFOCUS: case WM_KILLFOCUS: case WM_SETFONT: case WM_ENABLE:
    case WM_SIZE: case WM_STYLECHANGED: return true;
    default: return false;
  }
}

LRESULT ComboMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

LRESULT CALLBACK ComboProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = ComboMessage(hwnd, msg, wParam, lParam);
  // A parent may destroy the box while handling one of its notifications, so the window is checked
  // before the repaint.
  if (changes_look(msg) && IsWindow(hwnd)) ctl::repaint(hwnd);
  return result;
}

LRESULT ComboMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Handled ahead of the lookup below, which would otherwise create a record for a dying window.
  if (msg == WM_NCDESTROY) {
    combos().erase(hwnd);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
  Combo& c = combos()[hwnd];
  ListModel& m = c.model;
  const int i = static_cast<int>(static_cast<INT_PTR>(wParam));
  switch (msg) {
    case WM_CREATE: {
      const LRESULT r = OnCreate(hwnd, c, reinterpret_cast<const CREATESTRUCTA*>(lParam));
      if (r == 0 && kind_of(hwnd) != CBS_SIMPLE) {
        // Remembered before fit_height closes the window: a box created 150 high shows 20 high and
        // opens to 150.
        c.dropped_height = reinterpret_cast<const CREATESTRUCTA*>(lParam)->cy;
        fit_height(hwnd, c);
      }
      return r;
    }
    case WM_WINDOWPOSCHANGING: {
      // A new height given to a closed drop-down box is its dropped height.
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      if (pos && !(pos->flags & SWP_NOSIZE) && kind_of(hwnd) != CBS_SIMPLE) {
        const int field = kFieldHeight;
        // A closed box asked for exactly the field height keeps its dropped height, because
        // fit_height makes that request on closing. Asked for 200 while closed, it stores 200 and
        // stays 20 high; asked for 10 while dropped, it stores 10 but still gets 20.
        if (c.dropped || pos->cy != field) c.dropped_height = pos->cy == field && !c.dropped ? c.dropped_height : pos->cy;
        pos->cy = c.dropped ? std::max(c.dropped_height, field) : field;
      }
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    // While dropped, DLGC_WANTMESSAGE makes a dialog leave Enter and Escape to the box instead of
    // pressing its default or cancel button.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (c.dropped ? DLGC_WANTMESSAGE : 0);
    case WM_COMMAND:
      if (c.edit && reinterpret_cast<HWND>(lParam) == c.edit) OnEditNotify(hwnd, c, HIWORD(wParam));
      return 0;
    case WM_SETTEXT:
      if (c.edit) {
        c.setting_text = true;
        LRESULT r = SendMessageA(c.edit, msg, wParam, lParam);
        c.setting_text = false;
        return r;
      }
      c.text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      if (c.edit) return SendMessageA(c.edit, msg, wParam, lParam);
      // show_text changes c.text without touching the window's own text, so it is copied there
      // before the default handler reads it.
      DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.text.c_str()));
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_PAINT: return OnPaint(hwnd, c, nullptr);
    case WM_PRINTCLIENT: return OnPaint(hwnd, c, reinterpret_cast<HDC>(wParam));
    case WM_ERASEBKGND: return 1;  // the painting fills every pixel
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC: return OnCtlColor(hwnd, msg, wParam, lParam);
    case WM_SETFONT:
      c.font = reinterpret_cast<HFONT>(wParam);
      if (c.edit) SendMessageA(c.edit, msg, wParam, lParam);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(c.font);
    case WM_SETFOCUS:
      // With an edit, CBN_SETFOCUS comes by way of its EN_SETFOCUS; without one the box sends it
      // here.
      if (c.edit) {
        SetFocus(c.edit);
        SendMessageA(c.edit, EM_SETSEL, 0, -1);
      } else if (!c.focused) {
        c.focused = true;
        notify(hwnd, CBN_SETFOCUS);
      }
      return 0;
    case WM_KILLFOCUS:
      if (!c.edit && c.focused) {
        c.focused = false;
        drop(hwnd, c, false);
        notify(hwnd, CBN_KILLFOCUS);
      }
      return 0;
    case WM_KEYDOWN: return OnKeyDown(hwnd, c, wParam);
    case WM_LBUTTONDOWN:
      SetFocus(hwnd);
      drop(hwnd, c, !c.dropped);
      return 0;
    case CB_ADDSTRING: return add(hwnd, c, -1, lParam, true);
    case CB_INSERTSTRING: return add(hwnd, c, i, lParam, false);
    case CB_DELETESTRING: return m.erase(i) ? m.count() : CB_ERR;
    case CB_RESETCONTENT:
      m.clear();
      show_text(c, "");
      return CB_OKAY;
    case CB_GETCOUNT: return m.count();
    case CB_GETCURSEL: return m.current;
    case CB_SETCURSEL: return set_cur(c, i);
    case CB_GETLBTEXT: {
      if (!m.valid(i) || !lParam) return CB_ERR;
      if (!has_strings(hwnd)) {
        ULONG_PTR v = m.at(i).data;
        std::memcpy(reinterpret_cast<void*>(lParam), &v, sizeof v);
        return sizeof v;
      }
      const std::string& t = m.at(i).text;
      // The terminator is copied but not counted: "Three" writes 6 bytes and answers 5, so the
      // caller's buffer needs CB_GETLBTEXTLEN plus one.
      std::memcpy(reinterpret_cast<void*>(lParam), t.c_str(), t.size() + 1);
      return static_cast<LRESULT>(t.size());
    }
    case CB_GETLBTEXTLEN:
      if (!m.valid(i)) return CB_ERR;
      return has_strings(hwnd) ? static_cast<LRESULT>(m.at(i).text.size()) : sizeof(ULONG_PTR);
    case CB_GETITEMDATA: return m.valid(i) ? static_cast<LRESULT>(m.at(i).data) : CB_ERR;
    case CB_SETITEMDATA:
      if (!m.valid(i)) return CB_ERR;
      m.at(i).data = static_cast<ULONG_PTR>(lParam);
      return TRUE;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
      if (!lParam) return CB_ERR;
      return m.find(i, reinterpret_cast<LPCSTR>(lParam), msg == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
      if (!lParam) return CB_ERR;
      int found = m.find(i, reinterpret_cast<LPCSTR>(lParam), false);
      // A search that finds nothing leaves the current selection as it was.
      if (found >= 0) set_cur(c, found);
      return found;
    }
    case CB_SHOWDROPDOWN: drop(hwnd, c, wParam != 0); return TRUE;
    case CB_GETDROPPEDSTATE: return c.dropped;
    case CB_LIMITTEXT:
      if (c.edit) SendMessageA(c.edit, EM_LIMITTEXT, wParam, 0);
      return TRUE;
    case CB_GETEDITSEL: return c.edit ? SendMessageA(c.edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
      if (!c.edit) return CB_ERR;
      // The two ends are signed 16-bit halves of lParam. Widening through short keeps 0xFFFF as
      // -1, so start 0 with end -1 selects the whole text.
      SendMessageA(c.edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))),
                   static_cast<LPARAM>(static_cast<short>(HIWORD(lParam))));
      return TRUE;
    case CB_GETITEMHEIGHT: return c.item_height;
    case CB_SETITEMHEIGHT:
      if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255) return CB_ERR;
      c.item_height = LOWORD(lParam);
      return CB_OKAY;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

void register_combobox_class() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS | CS_PARENTDC;
  wc.lpfnWndProc = ComboProc;
  wc.lpszClassName = "ComboBox";
  register_system_class(wc);
}

}  // namespace tw::user
