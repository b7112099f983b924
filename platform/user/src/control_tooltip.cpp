// Tooltips: the tools, the mouse seen through relayed messages or a
// subclass of the tool's window, the tip shown after the initial delay and
// hidden on leave, and the text asked of the owner for callback tools.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <res/resdata.h>
#include <winres_rt.h>
#include <wingdi.h>
#include <user/input.h>
#include <user/paint.h>
#include <user/queue.h>
#include <user/styles.h>
#include <user/window.h>

#include "base/internal/fixme.h"
#include "user/src/control_tooltip.h"
#include "user/src/describe_controls.h"
#include "user/internal/wnd.h"

namespace tw::user {
namespace {

// Timers repeat until killed. show and pop stop theirs first thing or on hiding, while the leave
// timer keeps ticking every 100 ms until forget.
constexpr UINT_PTR kShowTimer = 1, kPopTimer = 2, kLeaveTimer = 3;
constexpr UINT kLeaveCheck = 100;
// kCharWidth is an estimate used for wrapping; the tip's final width comes from measuring the
// text.
constexpr int kCharWidth = 7, kLineHeight = 13, kMargin = 2, kBorder = 1;

// A tool is identified by hwnd and id together. hwnd is also the owner that receives the
// notifications, even when the tool is another window.
struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE hinst = nullptr;
  std::string text;
  bool callback = false;
  LPARAM param = 0;

  // With TTF_IDISHWND the id is itself the handle of the tool's window; otherwise the tool is a
  // rectangle inside hwnd.
  HWND window() const { return (flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(id) : hwnd; }
};

// current is an index into tools, so removing a tool has to adjust it. A max_width of -1 or 0
// means no wrapping.
struct Tooltip {
  std::vector<Tool> tools;
  bool active = true;
  int current = -1;  // the tool the mouse is on
  bool showing = false;
  int initial = -1, autopop = -1, reshow = -1;  // -1: the defaults
  int max_width = -1;
  mutable std::size_t last_found = 0;  // where find_tool found a tool last
};

std::unordered_map<HWND, std::unique_ptr<Tooltip>>& tooltips() {
  thread_local std::unordered_map<HWND, std::unique_ptr<Tooltip>> map;
  return map;
}

Tooltip* tooltip_of(HWND hwnd) {
  auto it = tooltips().find(hwnd);
  return it == tooltips().end() ? nullptr : it->second.get();
}

int delay(const Tooltip& t, int which) {
  // Unset delays derive from the initial one at the time of asking. With a double-click time of
  // 500 ms they are 500 initial, 5000 autopop and 100 reshow; setting only the initial delay to
  // 200 makes the others 2000 and 40.
  const int base = t.initial >= 0 ? t.initial : static_cast<int>(GetDoubleClickTime());
  switch (which) {
    case TTDT_AUTOPOP: return t.autopop >= 0 ? t.autopop : base * 10;
    case TTDT_RESHOW: return t.reshow >= 0 ? t.reshow : base / 5;
    default: return base;
  }
}

// The older, shorter structure is accepted too. It ends before lParam, so that field may be
// touched only after has_lparam says it lies within cbSize.
bool usable(const TOOLINFOA* ti) { return ti && ti->cbSize >= TTTOOLINFOA_V1_SIZE; }
bool has_lparam(const TOOLINFOA* ti) { return ti->cbSize >= offsetof(TOOLINFOA, lParam) + sizeof(LPARAM); }

// Tools are mostly asked for in the order they were added (a window
// updating its tools' rectangles one after another): the search starts
// after the tool found last.
int find_tool(const Tooltip& t, const TOOLINFOA* ti) {
  if (!usable(ti)) return -1;
  const std::size_t n = t.tools.size();
  for (std::size_t k = 0; k < n; ++k) {
    // The modulo wraps the search and also brings last_found back into range after tools were
    // deleted. With three tools and the last found at 2, the order is 0, 1, 2. With no tools the
    // loop does not run, so there is no division by zero.
    const std::size_t i = (t.last_found + 1 + k) % n;
    if (t.tools[i].hwnd == ti->hwnd && t.tools[i].id == ti->uId) {
      t.last_found = i;
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The tool under a screen point over window w.
int tool_at(const Tooltip& t, HWND w, POINT screen) {
  // The first match wins, so where rectangles overlap the tool earlier in the list gets the tip.
  for (std::size_t i = 0; i < t.tools.size(); ++i) {
    const Tool& tool = t.tools[i];
    if (tool.flags & TTF_IDISHWND) {
      if (reinterpret_cast<HWND>(tool.id) == w) return static_cast<int>(i);
    } else if (tool.hwnd == w) {
      // Tool rectangles are in the window's client coordinates, so the point is converted before
      // the test. PtInRect leaves out the right and bottom edges.
      POINT pt = screen;
      ScreenToClient(w, &pt);
      if (PtInRect(&tool.rect, pt)) return static_cast<int>(i);
    }
  }
  return -1;
}

void notify(HWND hwnd, const Tool& tool, UINT code) {
  NMHDR nm{hwnd, tool.id, code};
  // The owner may have been destroyed while its tools stayed listed, hence the IsWindow test. The
  // send is synchronous, which keeps the local header valid for the receiver.
  if (tool.hwnd && IsWindow(tool.hwnd)) SendMessageA(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&nm));
}

std::string string_resource(HINSTANCE inst, LPCSTR id) {
  char buf[1024];
  // The id travels in the pointer's value. A missing string gives 0 and so an empty text; a long
  // one is cut to 1023 characters.
  const int n = LoadStringA(inst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(id)), buf, sizeof buf);
  return std::string(buf, n > 0 ? n : 0);
}

// The text a tool shows now; callback tools are asked.
std::string text_of(HWND hwnd, Tool& tool) {
  // Asking the owner is a synchronous TTN_GETDISPINFOA. The answer is taken from a string resource
  // if hinst and an ordinal are set, then from lpszText, and otherwise from szText, which the
  // zeroed structure leaves empty if the owner writes nothing.
  if (!tool.callback) return tool.text;
  NMTTDISPINFOA nm{};
  nm.hdr = NMHDR{hwnd, tool.id, TTN_GETDISPINFOA};
  nm.uFlags = tool.flags;
  nm.lParam = tool.param;
  if (tool.hwnd && IsWindow(tool.hwnd)) SendMessageA(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&nm));
  // Ends the text even if the owner filled the whole array.
  nm.szText[sizeof nm.szText - 1] = '\0';
  std::string text;
  if (nm.hinst && nm.lpszText && IS_INTRESOURCE(nm.lpszText))
    text = string_resource(nm.hinst, nm.lpszText);
  else if (nm.lpszText && nm.lpszText != LPSTR_TEXTCALLBACKA && !IS_INTRESOURCE(nm.lpszText))
    text = nm.lpszText;
  else
    text = nm.szText;
  // The owner asks for its answer to be kept: the tool becomes a plain text one and is not asked
  // again.
  if (nm.uFlags & TTF_DI_SETITEM) {
    tool.text = text;
    tool.callback = false;
  }
  return text;
}

// Lines of the tip: broken at "\n" and, within a width, between words.
std::vector<std::string> lines_of(const std::string& text, int max_width) {
  // Characters per line, with 0 for no limit. A width of 76 gives (76 - 6) / 7 = 10. The minimum
  // of 1 makes sure the wrapping loop below shortens the line each time.
  const std::size_t most =
      max_width > 0 ? static_cast<std::size_t>(std::max(1, (max_width - 2 * (kMargin + kBorder)) / kCharWidth)) : 0;
  std::vector<std::string> out;
  std::size_t start = 0;
  // The <= lets an empty text yield one empty line, and a text ending in a newline a last empty
  // one: "a\n" becomes "a" and "".
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    while (most && line.size() > most) {
      // The search includes the character just past the limit, so a word that fits exactly stays
      // whole: with a limit of 5, "hello world" breaks into "hello" and "world". A word longer
      // than the line is cut at the limit.
      std::size_t cut = line.rfind(' ', most);
      if (cut == std::string::npos || cut == 0) cut = most;
      out.push_back(line.substr(0, cut));
      // The space at the break is dropped, so the next line does not start with it.
      line = line.substr(cut < line.size() && line[cut] == ' ' ? cut + 1 : cut);
    }
    out.push_back(line);
    start = end + 1;
  }
  return out;
}

void pop(HWND hwnd, Tooltip& t) {
  // The show timer is stopped even when no tip is up, which cancels one still waiting to appear.
  KillTimer(hwnd, kShowTimer);
  if (!t.showing) return;
  // Cleared before hiding and notifying, so a pop that arrives during either returns early.
  // current is kept, and with it relay knows not to show the tip again for the same tool.
  t.showing = false;
  KillTimer(hwnd, kPopTimer);
  ShowWindow(hwnd, SW_HIDE);
  if (t.current >= 0 && t.current < static_cast<int>(t.tools.size())) notify(hwnd, t.tools[t.current], TTN_POP);
}

// The mouse is on no tool any more.
void forget(HWND hwnd, Tooltip& t) {
  // Must come before current is reset, since pop needs it to name the tool in TTN_POP.
  pop(hwnd, t);
  KillTimer(hwnd, kLeaveTimer);
  t.current = -1;
}

int tool_under_cursor(const Tooltip& t) {
  POINT pt{};
  GetCursorPos(&pt);
  HWND w = WindowFromPoint(pt);
  return w ? tool_at(t, w, pt) : -1;
}

void show(HWND hwnd, Tooltip& t) {
  // The timer would otherwise fire again and show the tip once per delay.
  KillTimer(hwnd, kShowTimer);
  if (!t.active || t.current < 0 || t.current >= static_cast<int>(t.tools.size())) return;
  // The mouse may have left during the delay without the tooltip hearing of it, so the real cursor
  // position decides.
  if (tool_under_cursor(t) != t.current) {
    forget(hwnd, t);
    return;
  }
  Tool& tool = t.tools[t.current];
  const std::string text = text_of(hwnd, tool);
  if (text.empty()) return;
  // The window's text is how the tip reaches on_paint, which wraps it again with the same lines_of
  // and max_width.
  DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  const std::vector<std::string> lines = lines_of(text, t.max_width);
  // As wide as the widest line in the tip's font (the context's own).
  int longest = 0;
  HDC measure = CreateCompatibleDC(nullptr);
  for (const std::string& l : lines) {
    SIZE size{0, 0};
    GetTextExtentPoint32A(measure, l.c_str(), static_cast<int>(l.size()), &size);
    longest = std::max<int>(longest, size.cx);
  }
  DeleteDC(measure);
  // With a widest line of 70 pixels and two lines, the window is 76 wide and 32 high: the text
  // plus margin and border on both sides.
  const int cx = longest + 2 * (kMargin + kBorder);
  const int cy = kLineHeight * static_cast<int>(lines.size()) + 2 * (kMargin + kBorder);
  POINT at{};
  GetCursorPos(&at);
  // Keeps the tip on the screen: on one 800 wide, a tip of 100 at cursor x 750 moves to 700. The
  // inner max keeps the upper bound from going below 0, which std::clamp does not allow, when the
  // tip is larger than the screen.
  const int x = std::clamp(static_cast<int>(at.x), 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - cx));
  const int y = std::clamp(static_cast<int>(at.y) + 20, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - cy));
  SetWindowPos(hwnd, HWND_TOPMOST, x, y, cx, cy, SWP_NOACTIVATE);
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  // Set before the notification, so an owner that asks for the current tool from its TTN_SHOW
  // handler gets it.
  t.showing = true;
  notify(hwnd, tool, TTN_SHOW);
  SetTimer(hwnd, kPopTimer, static_cast<UINT>(delay(t, TTDT_AUTOPOP)), nullptr);
}

// A mouse message over one of the tools' windows.
void relay(HWND hwnd, Tooltip& t, const MSG& m) {
  if (!t.active || !m.hwnd) return;
  POINT pt{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
  // Mouse messages carry client coordinates of their own window, while tool_at expects a screen
  // point.
  ClientToScreen(m.hwnd, &pt);
  const int at = tool_at(t, m.hwnd, pt);
  switch (m.message) {
    case WM_MOUSEMOVE:
      // Moves within the same tool change nothing: they neither restart the delay nor bring back a
      // tip that has timed out.
      if (at == t.current) return;
      forget(hwnd, t);
      t.current = at;
      if (at < 0) return;
      SetTimer(hwnd, kShowTimer, static_cast<UINT>(delay(t, TTDT_INITIAL)), nullptr);
      // While the mouse is on a tool, look whether it left (the tool's
      // window does not see the mouse go).
      SetTimer(hwnd, kLeaveTimer, kLeaveCheck, nullptr);
      return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // The tip goes and comes back only for another tool.
      pop(hwnd, t);
      // Set after pop, which still needs the old tool for its notification.
      t.current = at;
      return;
    default:
      return;
  }
}

// --- the tools' windows, subclassed (TTF_SUBCLASS) --------------------------------------

struct Subclass {
  WNDPROC previous = nullptr;
  std::vector<HWND> tips;
};

std::unordered_map<HWND, Subclass>& subclasses() {
  thread_local std::unordered_map<HWND, Subclass> map;
  return map;
}

LRESULT CALLBACK subclass_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto it = subclasses().find(hwnd);
  if (it == subclasses().end()) return DefWindowProcA(hwnd, msg, wp, lp);
  // The procedure and the list of tips are copied because relay sends notifications, and an
  // owner's handler may add or remove tools and so change this entry.
  const WNDPROC previous = it->second.previous;
  if (msg == WM_MOUSEMOVE || msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN) {
    const MSG m{hwnd, msg, wp, lp, 0, {}};
    const std::vector<HWND> tips = it->second.tips;
    for (HWND tip : tips)
      if (Tooltip* t = tooltip_of(tip)) relay(tip, *t, m);
  }
  // The entry goes with the window, before the handle can be reused. The copy of previous still
  // serves the call below.
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    subclasses().erase(hwnd);
  }
  // The tooltip merely looks on: the window's own procedure gets each message whether or not it
  // was relayed.
  return CallWindowProcA(previous, hwnd, msg, wp, lp);
}

void watch(HWND tip, HWND window) {
  if (!window || !IsWindow(window)) return;
  auto& map = subclasses();
  auto it = map.find(window);
  // A window is subclassed once. A second time would save subclass_proc as its own previous
  // procedure, and each message would call it without end.
  if (it == map.end()) {
    Subclass s;
    s.previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&subclass_proc)));
    it = map.emplace(window, s).first;
  }
  // A tip is listed once even if it has several tools in this window; otherwise it would be
  // relayed the same message more than once.
  if (std::find(it->second.tips.begin(), it->second.tips.end(), tip) == it->second.tips.end())
    it->second.tips.push_back(tip);
}

// The subclass stays (another procedure may sit above it); it just stops
// telling this tip.
void unwatch(HWND tip, const Tooltip& t, HWND window) {
  // Callers must remove the tool from the list first, or it would be found here and the window
  // would stay watched. Other subclassed tools in the same window keep the watch alive.
  for (const Tool& tool : t.tools)
    if ((tool.flags & TTF_SUBCLASS) && tool.window() == window) return;
  auto it = subclasses().find(window);
  if (it == subclasses().end()) return;
  auto& tips = it->second.tips;
  tips.erase(std::remove(tips.begin(), tips.end(), tip), tips.end());
}

// The tip: the info colours, a frame, the lines of the window's text.
LRESULT on_paint(HWND hwnd, const Tooltip& t) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return 0;
  RECT r{};
  GetClientRect(hwnd, &r);
  FillRect(dc, &r, GetSysColorBrush(COLOR_INFOBK));
  FrameRect(dc, &r, GetSysColorBrush(COLOR_INFOTEXT));
  // Text beyond 1023 bytes is not drawn.
  char text[1024] = {};
  GetWindowTextA(hwnd, text, sizeof text);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  int y = kBorder + kMargin;
  for (const std::string& line : lines_of(text, t.max_width)) {
    TextOutA(dc, kBorder + kMargin, y, line.c_str(), static_cast<int>(line.size()));
    y += kLineHeight;
  }
  EndPaint(hwnd, &ps);
  return 0;
}

// --- messages ----------------------------------------------------------------------------

void set_text(Tool& tool, const TOOLINFOA& ti) {
  tool.hinst = ti.hinst;
  // The callback marker is a special pointer value, not an address, so it is recognized before
  // anything reads the text. A resource string is loaded right away and kept as plain text.
  tool.callback = ti.lpszText == LPSTR_TEXTCALLBACKA;
  if (tool.callback)
    tool.text.clear();
  else if (ti.lpszText && IS_INTRESOURCE(ti.lpszText))
    tool.text = string_resource(ti.hinst, ti.lpszText);
  else
    tool.text = ti.lpszText ? ti.lpszText : "";
}

LRESULT ttm_addtool(HWND hwnd, Tooltip& t, const TOOLINFOA* ti) {
  // A second tool with the same hwnd and id is refused, because later messages find tools by that
  // pair.
  if (!usable(ti) || find_tool(t, ti) >= 0) return FALSE;
  Tool tool;
  tool.flags = ti->uFlags;
  tool.hwnd = ti->hwnd;
  tool.id = ti->uId;
  tool.rect = ti->rect;
  tool.param = has_lparam(ti) ? ti->lParam : 0;
  set_text(tool, *ti);
  t.tools.push_back(tool);
  if (tool.flags & TTF_SUBCLASS) watch(hwnd, tool.window());
  return TRUE;
}

LRESULT ttm_deltool(HWND hwnd, Tooltip& t, const TOOLINFOA* ti) {
  const int i = find_tool(t, ti);
  if (i < 0) return 0;
  // Deleting the current tool must hide its tip while the entry still exists for TTN_POP. Deleting
  // an earlier one shifts the list: with current 3, removing tool 1 makes current 2.
  if (i == t.current) {
    forget(hwnd, t);
  } else if (i < t.current) {
    --t.current;
  }
  // Taken before the erase, since unwatch needs the window but must run once the tool is out of
  // the list.
  const HWND window = t.tools[i].window();
  t.tools.erase(t.tools.begin() + i);
  unwatch(hwnd, t, window);
  return 0;
}

LRESULT ttm_updatetiptext(HWND hwnd, Tooltip& t, const TOOLINFOA* ti) {
  const int i = find_tool(t, ti);
  if (i < 0) return 0;
  set_text(t.tools[i], *ti);
  // Only a tip on display needs its window text replaced here; for other tools show fetches the
  // text when their turn comes.
  if (t.showing && i == t.current) {
    const std::string text = text_of(hwnd, t.tools[i]);
    DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  return 0;
}

// Cuts the text to the buffer and ends it with a zero. A size of 0 leaves at once, because size -
// 1 would wrap around.
void copy_text(const std::string& text, LPSTR buffer, std::size_t size) {
  if (!buffer || size == 0) return;
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

LRESULT ttm_gettext(HWND hwnd, Tooltip& t, WPARAM size, TOOLINFOA* ti) {
  const int i = find_tool(t, ti);
  if (i < 0) {
    // An unknown tool yields an empty string. A wParam of 0 stands for a buffer of 80 characters,
    // which the caller must then provide.
    if (usable(ti)) copy_text("", ti->lpszText, size ? size : 80);
    return 0;
  }
  // Reading a callback tool's text asks its owner, and may turn the tool into a plain text one
  // through TTF_DI_SETITEM.
  copy_text(text_of(hwnd, t.tools[i]), ti->lpszText, size ? size : 80);
  return 0;
}

void fill_info(const Tool& tool, TOOLINFOA* ti) {
  ti->uFlags = tool.flags;
  ti->hwnd = tool.hwnd;
  ti->uId = tool.id;
  ti->rect = tool.rect;
  ti->hinst = tool.hinst;
  // For a callback tool the caller's pointer itself is replaced by the marker. Otherwise the text
  // is written where it points, up to 80 characters with the zero, and a null pointer is skipped.
  if (tool.callback)
    ti->lpszText = LPSTR_TEXTCALLBACKA;
  else
    copy_text(tool.text, ti->lpszText, 80);
  if (has_lparam(ti)) ti->lParam = tool.param;
}

LRESULT ttm_gettoolinfo(Tooltip& t, TOOLINFOA* ti) {
  const int i = find_tool(t, ti);
  if (i < 0) return FALSE;
  fill_info(t.tools[i], ti);
  return TRUE;
}

LRESULT ttm_settoolinfo(HWND hwnd, Tooltip& t, const TOOLINFOA* ti) {
  const int i = find_tool(t, ti);
  if (i < 0) return 0;
  Tool& tool = t.tools[i];
  // hwnd and id stay as they are, since they are what found the tool. Repeating watch is harmless
  // because it adds neither a second subclass nor a second entry.
  tool.flags = ti->uFlags;
  tool.rect = ti->rect;
  if (has_lparam(ti)) tool.param = ti->lParam;
  set_text(tool, *ti);
  if (tool.flags & TTF_SUBCLASS) watch(hwnd, tool.window());
  return 0;
}

LRESULT ttm_newtoolrect(Tooltip& t, const TOOLINFOA* ti) {
  const int i = find_tool(t, ti);
  if (i >= 0) t.tools[i].rect = ti->rect;
  return 0;
}

LRESULT ttm_getcurrenttool(Tooltip& t, TOOLINFOA* ti) {
  // Without a structure this just answers whether a tip is showing.
  if (!t.showing || t.current < 0) return FALSE;
  if (usable(ti)) fill_info(t.tools[t.current], ti);
  return TRUE;
}

LRESULT ttm_setdelaytime(Tooltip& t, WPARAM which, LPARAM lp) {
  // The low word is read as signed, so 0xFFFF is -1 and brings back the default; the longest delay
  // is 32767 ms.
  const int ms = static_cast<short>(LOWORD(lp));
  switch (which) {
    case TTDT_AUTOMATIC:
      // One value sets all three: 400 gives 400 initial, 4000 autopop and 80 reshow.
      t.initial = ms;
      t.autopop = ms < 0 ? -1 : ms * 10;
      t.reshow = ms < 0 ? -1 : ms / 5;
      break;
    case TTDT_INITIAL: t.initial = ms; break;
    case TTDT_AUTOPOP: t.autopop = ms; break;
    case TTDT_RESHOW: t.reshow = ms; break;
    default: break;
  }
  return 0;
}

LRESULT ttm_activate(HWND hwnd, Tooltip& t, bool on) {
  t.active = on;
  // Also stops the timers, so a tip that was waiting does not appear after deactivation.
  if (!on) forget(hwnd, t);
  return 0;
}

LRESULT on_timer(HWND hwnd, Tooltip& t, WPARAM id) {
  switch (id) {
    case kShowTimer: show(hwnd, t); break;
    case kPopTimer: pop(hwnd, t); break;
    case kLeaveTimer:
      // Catches a mouse that went to a window whose messages are not relayed here.
      if (tool_under_cursor(t) != t.current) forget(hwnd, t);
      break;
    default: break;
  }
  return 0;
}

LRESULT on_nccreate(HWND hwnd, WPARAM wp, LPARAM lp) {
  auto& map = tooltips();
  // Drops tooltips whose windows went without WM_NCDESTROY, so that stale entries do not pile up.
  for (auto it = map.begin(); it != map.end();) it = IsWindow(it->first) ? std::next(it) : map.erase(it);
  map[hwnd] = std::make_unique<Tooltip>();
  return DefWindowProcA(hwnd, WM_NCCREATE, wp, lp);
}

LRESULT on_ncdestroy(HWND hwnd) {
  if (Tooltip* t = tooltip_of(hwnd)) {
    // The windows are noted before the tools are cleared, and the clearing comes before unwatch,
    // which would otherwise find the tools and keep this tip listed.
    std::vector<HWND> windows;
    for (const Tool& tool : t->tools) windows.push_back(tool.window());
    t->tools.clear();
    for (HWND w : windows) unwatch(hwnd, *t, w);
  }
  tooltips().erase(hwnd);
  return DefWindowProcA(hwnd, WM_NCDESTROY, 0, 0);
}

LRESULT unknown(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg >= WM_USER && msg < WM_USER + 0x100) tw::detail::fixme("tooltip WM_USER+" + std::to_string(msg - WM_USER));
  return DefWindowProcA(hwnd, msg, wp, lp);
}

template <typename T>
T* ptr(LPARAM lp) {
  return reinterpret_cast<T*>(lp);
}

LRESULT CALLBACK tooltip_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Handled ahead of the lookup, because this message creates the state the lookup finds.
  if (msg == WM_NCCREATE) return on_nccreate(hwnd, wp, lp);
  Tooltip* p = tooltip_of(hwnd);
  if (!p) return DefWindowProcA(hwnd, msg, wp, lp);
  Tooltip& t = *p;
  switch (msg) {
    case WM_NCHITTEST: return HTTRANSPARENT;  // the mouse passes through the tip
    case WM_TIMER: return on_timer(hwnd, t, wp);
    case WM_PAINT: return on_paint(hwnd, t);
    case TTM_ACTIVATE: return ttm_activate(hwnd, t, wp != 0);
    case TTM_SETDELAYTIME: return ttm_setdelaytime(t, wp, lp);
    case TTM_GETDELAYTIME: return delay(t, static_cast<int>(wp));
    case TTM_ADDTOOLA: return ttm_addtool(hwnd, t, ptr<const TOOLINFOA>(lp));
    case TTM_DELTOOLA: return ttm_deltool(hwnd, t, ptr<const TOOLINFOA>(lp));
    case TTM_NEWTOOLRECTA: return ttm_newtoolrect(t, ptr<const TOOLINFOA>(lp));
    case TTM_RELAYEVENT: if (lp) relay(hwnd, t, *ptr<const MSG>(lp)); return 0;
    case TTM_GETTOOLINFOA: return ttm_gettoolinfo(t, ptr<TOOLINFOA>(lp));
    case TTM_SETTOOLINFOA: return ttm_settoolinfo(hwnd, t, ptr<const TOOLINFOA>(lp));
    case TTM_GETTEXTA: return ttm_gettext(hwnd, t, wp, ptr<TOOLINFOA>(lp));
    case TTM_UPDATETIPTEXTA: return ttm_updatetiptext(hwnd, t, ptr<const TOOLINFOA>(lp));
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(t.tools.size());
    case TTM_GETCURRENTTOOLA: return ttm_getcurrenttool(t, ptr<TOOLINFOA>(lp));
    // Returns the former width; the new one applies when the text is next wrapped.
    case TTM_SETMAXTIPWIDTH: { const int old = t.max_width; t.max_width = static_cast<int>(lp); return old; }
    case TTM_GETMAXTIPWIDTH: return t.max_width;
    case TTM_POP: pop(hwnd, t); return 0;
    case WM_NCDESTROY: return on_ncdestroy(hwnd);
    default: return unknown(hwnd, msg, wp, lp);
  }
}

}  // namespace

void register_tooltip_class() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
  wc.lpfnWndProc = tooltip_proc;
  wc.lpszClassName = TOOLTIPS_CLASSA;
  register_system_class(wc);
}

// Works on the calling thread's tooltips. It returns false with an empty list for a window that is
// not one of them.
bool tooltip_tools(HWND hwnd, std::vector<TooltipToolText>& out) {
  out.clear();
  const Tooltip* t = tooltip_of(hwnd);
  if (!t) return false;
  for (const Tool& tool : t->tools) {
    RECT area = tool.rect;
    // A tool that is a whole window has no use for its rectangle, so its client area is reported.
    // Callback tools are listed without asking their owners, so their text is empty.
    if (tool.flags & TTF_IDISHWND) GetClientRect(tool.window(), &area);
    out.push_back({tool.hwnd, tool.id, tool.text, tool.callback, area});
  }
  return true;
}

}  // namespace tw::user
