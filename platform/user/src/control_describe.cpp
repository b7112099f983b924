// What the control channel says about a window beyond its line: the
// registry of describers by class, the describers of the layer's own
// controls, a window's menu, and the snapshot hook.
#include <commctrl.h>
#include <user/controls.h>
#include <user/edit.h>
#include <user/menu.h>
#include <user/queue.h>
#include <winnls.h>

#include <cstdio>
#include <map>
#include <mutex>

#include "user/internal/control_channel.h"
#include "user/internal/control_requests.h"
#include "user/src/control_snapshot.h"
#include "user/src/describe_controls.h"
#include "user/src/control_comboex.h"
#include "user/src/control_edit.h"
#include "user/src/control_updown.h"
#include "user/src/control_listview.h"
#include "user/internal/menu_popup.h"

namespace tw::detail {
namespace {

// Orders class names through lstrcmpiA, so "EDIT" and "Edit" are one key: a lookup finds either
// spelling, and registering one replaces the other.
struct NoCase {
  bool operator()(const std::string& a, const std::string& b) const { return lstrcmpiA(a.c_str(), b.c_str()) < 0; }
};

// The mutex guards both the map and the snapshotter. Readers copy the callable out under the lock
// and run it after release.
struct Registry {
  std::mutex mutex;
  std::map<std::string, WindowDescriber, NoCase> describers;
  WindowSnapshotter snapshotter;
};

void add_builtin(Registry& r);

// Built on the first call, with the built-in describers already in place, and never deleted, so it
// can still be used while statics are torn down. add_builtin needs no lock because initialization
// of a function static admits one thread. It must not call registry() itself, which would re-enter
// that initialization.
Registry& registry() {
  static Registry* r = [] {
    auto* fresh = new Registry;
    add_builtin(*fresh);
    return fresh;
  }();
  return *r;
}

std::string number_line(const char* key, long long v) { return std::string(key) + " " + std::to_string(v) + "\n"; }

// The whole text through WM_GETTEXT (the tree line cuts long ones).
std::string full_text(HWND hwnd) {
  // The extra byte is room for the terminator, so even an empty text gets a one-byte buffer. The
  // final resize uses the length actually copied, which also drops the terminator.
  const int n = GetWindowTextLengthA(hwnd);
  std::string s(static_cast<std::size_t>(n > 0 ? n : 0) + 1, '\0');
  const int got = GetWindowTextA(hwnd, s.data(), static_cast<int>(s.size()));
  s.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return s;
}

std::string describe_button(HWND hwnd) {
  // Indexed by the BS_ type value, so the order must stay as it is: BS_AUTORADIOBUTTON is 9 and
  // picks "auto-radio". The type mask leaves 0 to 15, and 12 to 15 fall through to "other".
  static constexpr const char* kKinds[] = {"push",    "default-push", "checkbox", "auto-checkbox",
                                           "radio",   "3state",       "auto-3state", "groupbox",
                                           "user",    "auto-radio",   "pushbox",  "ownerdraw"};
  const DWORD kind = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)) & BS_TYPEMASK;
  std::string out = std::string("kind ") + (kind < std::size(kKinds) ? kKinds[kind] : "other") + "\n";
  out += number_line("check", SendMessageA(hwnd, BM_GETCHECK, 0, 0));
  out += number_line("state", SendMessageA(hwnd, BM_GETSTATE, 0, 0));
  return out;
}

std::string describe_edit(HWND hwnd) {
  // A password edit shows its mask, never the text.
  std::string out = "text " + quote_text(tw::user::shown_text(hwnd, full_text(hwnd))) + "\n";
  // A mask of 0 means a plain edit, and then there is no password line at all.
  if (const LRESULT mask = SendMessageA(hwnd, EM_GETPASSWORDCHAR, 0, 0))
    out += "password " + quote_text(std::string(1, static_cast<char>(mask))) + "\n";
  // The positions come back through pointers, since the packed return value has only 16 bits for
  // each and would fail on a long text.
  DWORD start = 0, end = 0;
  SendMessageA(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  out += "sel " + std::to_string(start) + " " + std::to_string(end) + "\n";
  out += number_line("lines", SendMessageA(hwnd, EM_GETLINECOUNT, 0, 0));
  out += number_line("modified", SendMessageA(hwnd, EM_GETMODIFY, 0, 0) ? 1 : 0);
  out += number_line("readonly", (GetWindowLongA(hwnd, GWL_STYLE) & ES_READONLY) ? 1 : 0);
  // The flags SHAutoComplete left on the edit (kept plus one).
  if (auto flags = reinterpret_cast<ULONG_PTR>(GetPropA(hwnd, "TwAutoCompleteFlags"))) {
    char buf[32];
    // Undoes the stored plus one, which lets flags of 0 (kept as 1) be told from a property that
    // is not there.
    std::snprintf(buf, sizeof buf, "autocomplete 0x%lX\n", static_cast<unsigned long>(flags - 1));
    out += buf;
  }
  return out;
}

std::string describe_status(HWND hwnd) {
  int edges[256] = {};
  // The return value is the number of parts, while edges receives at most 256 right edges; the
  // loop below therefore stops at both bounds.
  const int parts = static_cast<int>(SendMessageA(hwnd, SB_GETPARTS, 256, reinterpret_cast<LPARAM>(edges)));
  std::string out = number_line("simple", SendMessageA(hwnd, SB_ISSIMPLE, 0, 0) ? 1 : 0);
  out += number_line("parts", parts);
  for (int i = 0; i < parts && i < 256; ++i) {
    // The low word is the text length and the high word the drawing flags. The text is fetched by
    // a second message, so the shorter of the two lengths is kept in case the pane changed in
    // between.
    const LRESULT len = SendMessageA(hwnd, SB_GETTEXTLENGTHA, static_cast<WPARAM>(i), 0);
    std::string text(static_cast<std::size_t>(LOWORD(len)) + 1, '\0');
    const LRESULT got = SendMessageA(hwnd, SB_GETTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(LOWORD(got) <= LOWORD(len) ? LOWORD(got) : LOWORD(len));
    char buf[64];
    std::snprintf(buf, sizeof buf, " right=%d flags=0x%04X\n", edges[i], static_cast<unsigned>(HIWORD(got)));
    out += "pane " + std::to_string(i) + " " + quote_text(text) + buf;
  }
  return out;
}

std::string describe_progress(HWND hwnd) {
  // Both limits are taken from the structure, because the message's return value carries just one
  // of them.
  PBRANGE range{};
  SendMessageA(hwnd, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
  return "range " + std::to_string(range.iLow) + " " + std::to_string(range.iHigh) + "\n" +
         number_line("pos", SendMessageA(hwnd, PBM_GETPOS, 0, 0));
}

void menu_lines(HMENU menu, const std::string& path, int depth, std::string& out);

// An open popup menu's window: its items and the highlighted one.
std::string describe_popup(HWND hwnd) {
  // Each open level of the tracked menu has its own window, so the handle picks the level. The
  // answer is empty when no menu is being tracked or no level owns this window. Item paths start
  // from 0 within that level, not from the root menu.
  const tw::user::popup::Tracker* t = tw::user::popup::current();
  if (!t) return {};
  for (const tw::user::popup::Level& level : t->levels) {
    if (level.window != hwnd) continue;
    std::string out = number_line("selected", level.selected);
    menu_lines(level.menu, "", 0, out);
    return out;
  }
  return {};
}

void add_builtin(Registry& r) {
  r.describers[tw::user::popup::kMenuClass] = describe_popup;
  r.describers["Button"] = describe_button;
  r.describers["Static"] = [](HWND) { return std::string(); };
  r.describers["Edit"] = describe_edit;
  r.describers[STATUSCLASSNAMEA] = describe_status;
  r.describers[PROGRESS_CLASSA] = describe_progress;
  r.describers[UPDOWN_CLASSA] = tw::user::describe_updown;
  r.describers[WC_LISTVIEWA] = tw::user::describe_listview;
  r.describers["ComboBox"] = tw::user::describe_combobox;
  r.describers["ListBox"] = tw::user::describe_listbox;
  r.describers[WC_TREEVIEWA] = tw::user::describe_treeview;
  r.describers[WC_COMBOBOXEXA] = tw::user::describe_comboex;
  r.describers[REBARCLASSNAMEA] = tw::user::describe_rebar;
  r.describers[ANIMATE_CLASSA] = tw::user::describe_animate;
  r.describers[TOOLTIPS_CLASSA] = tw::user::describe_tooltip;
  r.describers["#32770"] = tw::user::describe_dialog;
  r.describers["MDIClient"] = tw::user::describe_mdi_client;
  r.snapshotter = tw::user::snapshot_window;
}

// A menu's items, depth first: "item 0.1 \"&Open\" id=57601 checked=0 enabled=1",
// "item 0.2 -" for a separator, " popup" for an item that opens a submenu.
void menu_lines(HMENU menu, const std::string& path, int depth, std::string& out) {
  // A failed count is -1, so the loop does not run. The depth bound lists levels 0 to 7 and ends
  // the recursion even if a menu contains itself.
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count && depth < 8; ++i) {
    // Positions count separators too, so a path can be followed by position: item 1 of the submenu
    // at "0" is "0.1".
    const std::string at = path.empty() ? std::to_string(i) : path + "." + std::to_string(i);
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    if (state == static_cast<UINT>(-1)) continue;
    if (state & MF_SEPARATOR) {
      out += "item " + at + " -\n";
      continue;
    }
    char text[512] = {};
    // Text beyond 511 bytes is cut; an item without text leaves the zeroed buffer and prints as
    // empty quotes.
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    HMENU sub = GetSubMenu(menu, i);
    out += "item " + at + " " + quote_text(text);
    // An item that opens a submenu has no command id (GetMenuItemID gives -1), so the field is
    // left out for it.
    if (!sub) out += " id=" + std::to_string(GetMenuItemID(menu, i));
    out += std::string(" checked=") + ((state & MF_CHECKED) ? "1" : "0") + " enabled=" +
           ((state & (MF_GRAYED | MF_DISABLED)) ? "0" : "1") + (sub ? " popup" : "") + "\n";
    if (sub) menu_lines(sub, at, depth + 1, out);
  }
}

}  // namespace

// Replaces whatever the class had, built-in describers included, as registry() has installed those
// before this insertion.
void register_window_describer(std::string class_name, WindowDescriber describer) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.describers[std::move(class_name)] = std::move(describer);
}

void set_window_snapshotter(WindowSnapshotter snapshotter) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.snapshotter = std::move(snapshotter);
}

}  // namespace tw::detail

namespace tw::user::control {

std::string described(HWND hwnd, std::string_view class_name) {
  tw::detail::WindowDescriber d;
  {
    // The describer is copied under the lock and called outside it. Describers send messages to
    // windows, and a handler that registered a describer meanwhile would otherwise block on this
    // mutex.
    auto& r = tw::detail::registry();
    std::lock_guard lock(r.mutex);
    auto it = r.describers.find(std::string(class_name));
    if (it != r.describers.end()) d = it->second;
  }
  std::string out = d ? d(hwnd) : std::string();
  // For a child window GetMenu yields the control's id rather than a menu handle, so children are
  // not asked. Other windows get their menu lines even when their class has no describer.
  const bool child = (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) != 0;
  if (HMENU menu = child ? nullptr : GetMenu(hwnd)) tw::detail::menu_lines(menu, "", 0, out);
  return out;
}

Outcome snapshot(HWND hwnd) {
  if (!is_our_window(hwnd)) return {Status::kNoSuchWindow, "no such window"};
  tw::detail::WindowSnapshotter s;
  {
    auto& r = tw::detail::registry();
    std::lock_guard lock(r.mutex);
    s = r.snapshotter;
  }
  // A cleared snapshotter and one that returns nothing end the same way, as kUnsupported;
  // kNoSuchWindow is kept for handles that fail the ownership test above.
  std::optional<std::string> png = s ? s(hwnd) : std::nullopt;
  if (!png) return {Status::kUnsupported, "no snapshot of this window"};
  return {Status::kOk, std::move(*png)};
}

}  // namespace tw::user::control
