// Describers of the list, bar, animation, tooltip, dialog and MDI windows
// for the control channel (contract in describe_controls.h).
#include "user/src/control_edit.h"
#include "user/src/describe_controls.h"

#include <commctrl.h>
#include "user/src/lower_api.h"

#include <cstdio>
#include <map>

#include "user/internal/control_animate.h"
#include "user/internal/control_channel.h"

namespace tw::user {
namespace {

using tw::detail::quote_text;

// Keeps the low 32 bits, which is enough for window handles, as allocate_user_handle gives out
// DWORD values. 0x20010 prints as 0x00020010 and null as 0x00000000.
std::string hex_handle(const void* h) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(h)));
  return buf;
}

std::string line(const char* key, long long v) { return std::string(key) + " " + std::to_string(v) + "\n"; }

// As it shows: a password edit's text masked.
std::string window_text(HWND hwnd) {
  const int n = GetWindowTextLengthA(hwnd);
  std::string s(static_cast<std::size_t>(n > 0 ? n : 0) + 1, '\0');
  const int got = GetWindowTextA(hwnd, s.data(), static_cast<int>(s.size()));
  s.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return tw::user::shown_text(hwnd, s);
}

// An item's text through the list's own length and text queries.
std::string item_text(HWND hwnd, UINT len_msg, UINT text_msg, int i) {
  const LRESULT len = SendMessageA(hwnd, len_msg, static_cast<WPARAM>(i), 0);
  // An error reply is -1, which would otherwise size the buffer at 0 bytes and still let the text
  // query write to it.
  if (len < 0) return {};
  std::string s(static_cast<std::size_t>(len) + 1, '\0');
  const LRESULT got = SendMessageA(hwnd, text_msg, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()));
  // An error or a length beyond what was announced gives an empty text, so the entry keeps its
  // place in the list.
  s.resize(got > 0 && got <= len ? static_cast<std::size_t>(got) : 0);
  return s;
}

}  // namespace

std::string describe_combobox(HWND hwnd) {
  const int count = static_cast<int>(SendMessageA(hwnd, CB_GETCOUNT, 0, 0));
  // A failed count is written as 0, and the loop below doesn't run for it.
  std::string out = line("count", count > 0 ? count : 0);
  for (int i = 0; i < count; ++i)
    out += "item " + std::to_string(i) + " " + quote_text(item_text(hwnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, i)) + "\n";
  // Is -1 when no item is selected, as CB_GETCURSEL reports it.
  out += line("selection", SendMessageA(hwnd, CB_GETCURSEL, 0, 0));
  out += "text " + quote_text(window_text(hwnd)) + "\n";
  out += line("dropped", SendMessageA(hwnd, CB_GETDROPPEDSTATE, 0, 0) ? 1 : 0);
  return out;
}

std::string describe_listbox(HWND hwnd) {
  const int count = static_cast<int>(SendMessageA(hwnd, LB_GETCOUNT, 0, 0));
  std::string out = line("count", count > 0 ? count : 0);
  for (int i = 0; i < count; ++i)
    out += "item " + std::to_string(i) + " " + quote_text(item_text(hwnd, LB_GETTEXTLEN, LB_GETTEXT, i)) + "\n";
  const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  if (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
    out += "selected";
    for (int i = 0; i < count; ++i)
      if (SendMessageA(hwnd, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) out += " " + std::to_string(i);
    out += "\n";
  } else {
    out += line("selection", SendMessageA(hwnd, LB_GETCURSEL, 0, 0));
  }
  out += line("top", SendMessageA(hwnd, LB_GETTOPINDEX, 0, 0));
  // A check list box answers the layer's own state message: "checks" with
  // each line's state (0, 1, 2) in order. A plain list box answers 0.
  static const UINT state_message = RegisterWindowMessageA("TwCheckListBoxState");
  if (count > 0 && SendMessageA(hwnd, state_message, 0, 0) > 0) {
    out += "checks";
    for (int i = 0; i < count; ++i)
      out += " " + std::to_string(SendMessageA(hwnd, state_message, static_cast<WPARAM>(i), 0) - 1);
    out += "\n";
  }
  return out;
}

std::string describe_rebar(HWND hwnd) {
  const int count = static_cast<int>(SendMessageA(hwnd, RB_GETBANDCOUNT, 0, 0));
  struct Band {
    REBARBANDINFOA info{};
    std::string text;
    RECT rect{};
    bool hidden = false;
  };
  std::vector<Band> bands(static_cast<std::size_t>(count > 0 ? count : 0));
  std::map<LONG, int> rows;  // the visible bands' tops, in order, to row numbers
  for (int i = 0; i < count; ++i) {
    Band& b = bands[static_cast<std::size_t>(i)];
    char text[256] = {};
    b.info.cbSize = sizeof b.info;
    b.info.fMask = RBBIM_ID | RBBIM_STYLE | RBBIM_TEXT | RBBIM_CHILD;
    b.info.lpText = text;
    b.info.cch = sizeof text;
    SendMessageA(hwnd, RB_GETBANDINFOA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b.info));
    // Copied now, because info.lpText points at a buffer that ends with this turn of the loop.
    b.text = text;
    b.hidden = (b.info.fStyle & RBBS_HIDDEN) != 0;
    SendMessageA(hwnd, RB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b.rect));
    // Bands side by side share a top and so fall on one key; the value is filled in once all tops
    // are known. Hidden bands stay out, or they would add rows nobody sees.
    if (!b.hidden) rows[b.rect.top] = 0;
  }
  int next = 0;
  // The map runs in ascending order, so visible bands with tops 0, 0 and 28 get rows 0, 0 and 1.
  for (auto& [top, row] : rows) row = next++;
  std::string out;
  for (int i = 0; i < count; ++i) {
    const Band& b = bands[static_cast<std::size_t>(i)];
    char buf[160];
    std::snprintf(buf, sizeof buf, "band %d id=%u style=0x%08X text=", i, b.info.wID, b.info.fStyle);
    // The text is appended outside buf, so its length can't cut off the fields that follow.
    out += buf + quote_text(b.text);
    std::snprintf(buf, sizeof buf, " child=%s row=%d rect=%ld,%ld,%ld,%ld hidden=%d\n",
                  hex_handle(b.info.hwndChild).c_str(), b.hidden ? -1 : rows[b.rect.top],
                  static_cast<long>(b.rect.left), static_cast<long>(b.rect.top), static_cast<long>(b.rect.right),
                  static_cast<long>(b.rect.bottom), b.hidden ? 1 : 0);
    out += buf;
  }
  out += line("rows", SendMessageA(hwnd, RB_GETROWCOUNT, 0, 0));
  return out;
}

std::string describe_animate(HWND hwnd) {
  // A negative frame means no clip is loaded, which is how "open" is found without a query of its
  // own.
  const int frame = animate_current_frame(hwnd);
  return line("open", frame >= 0 ? 1 : 0) + line("playing", SendMessageA(hwnd, ACM_ISPLAYING, 0, 0) ? 1 : 0) +
         line("frame", frame);
}

std::string describe_tooltip(HWND hwnd) {
  std::vector<TooltipToolText> tools;
  tooltip_tools(hwnd, tools);
  std::string out = line("tools", static_cast<long long>(tools.size()));
  for (std::size_t i = 0; i < tools.size(); ++i) {
    const TooltipToolText& t = tools[i];
    // A callback tool gets the bare word callback. Real texts are quoted, so a tool whose text is
    // that same word can still be told apart, and the owner is never asked.
    out += "tool " + std::to_string(i) + " window=" + hex_handle(t.window) + " id=" + std::to_string(t.id) +
           " text=" + (t.callback ? std::string("callback") : quote_text(t.text)) + " rect=" +
           std::to_string(t.rect.left) + "," + std::to_string(t.rect.top) + "," + std::to_string(t.rect.right) + "," +
           std::to_string(t.rect.bottom) + "\n";
  }
  out += line("shown", IsWindowVisible(hwnd) ? 1 : 0);
  return out;
}

std::string describe_dialog(HWND hwnd) {
  const LRESULT def = SendMessageA(hwnd, DM_GETDEFID, 0, 0);
  // The reply holds DC_HASDEFID in its high word and the id in its low one: 0x534B0001 gives
  // "default 1". Without the mark the low word is no id.
  std::string out = line("default", HIWORD(def) == DC_HASDEFID ? LOWORD(def) : 0);
  HWND focus = GetFocus();
  // GetFocus knows only the calling thread's focus, so this has to run on the dialog's thread.
  // IsChild accepts deeper descendants too, and the id is then that inner window's own; the dialog
  // itself having the focus gives -1.
  out += line("focus", focus && IsChild(hwnd, focus) ? GetDlgCtrlID(focus) : -1);
  return out;
}

std::string describe_mdi_client(HWND hwnd) {
  // Gathered apart from the result because the count, known only after the walk, is written ahead
  // of the children.
  std::string children;
  int n = 0;
  for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT), ++n)
    children += "child " + hex_handle(c) + " " + quote_text(window_text(c)) + "\n";
  BOOL maximized = FALSE;
  // The reply is the active child, and the maximized state comes back through lParam. It starts as
  // FALSE in case nothing is written there.
  HWND active = reinterpret_cast<HWND>(SendMessageA(hwnd, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
  return line("children", n) + children + "active " + hex_handle(active) + "\n" + line("maximized", maximized ? 1 : 0);
}

}  // namespace tw::user
