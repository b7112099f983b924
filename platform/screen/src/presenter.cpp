// The X11 presenter. Every Xlib call runs on the UI thread; a small watcher
// thread only polls the display's socket and wakes the UI thread's wait, so
// one thread still runs every window.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <user/input.h>
#include <user/messages.h>
#include <user/window.h>
#include <winbase.h>
#include <wingdi.h>
#include <winnls.h>

#include "base/internal/clock.h"
#include "gdi/internal/objects.h"
#include "screen/internal/screen.h"
#include "screen/src/pixels.h"
#include "user/internal/paint.h"
#include "user/internal/presenter.h"
#include "user/internal/session_end.h"
#include "user/internal/thread.h"
#include "user/internal/wnd.h"

namespace tw::screen {
namespace {

using tw::user::Window;

bool empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

RECT intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return empty(r) ? RECT{} : r;
}

// Text of the ANSI code page as UTF-8.
std::string utf8_of(const std::string& ansi) {
  if (ansi.empty()) return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  if (n <= 0) return ansi;
  std::basic_string<WCHAR> wide(static_cast<std::size_t>(n), WCHAR{});
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), n);
  const int m = WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
  if (m <= 0) return ansi;
  std::string out(static_cast<std::size_t>(m), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, out.data(), m, nullptr, nullptr);
  return out;
}

// The virtual key of the layer's US layout for a keysym; 0 for none.
WORD virtual_key(KeySym k) {
  if (k >= XK_a && k <= XK_z) return static_cast<WORD>('A' + (k - XK_a));
  if (k >= XK_A && k <= XK_Z) return static_cast<WORD>('A' + (k - XK_A));
  if (k >= XK_0 && k <= XK_9) return static_cast<WORD>('0' + (k - XK_0));
  if (k >= XK_F1 && k <= XK_F12) return static_cast<WORD>(VK_F1 + (k - XK_F1));
  if (k >= XK_KP_0 && k <= XK_KP_9) return static_cast<WORD>(VK_NUMPAD0 + (k - XK_KP_0));
  switch (k) {
    case XK_Return: case XK_KP_Enter: return VK_RETURN;
    // The keypad's operators, and its other keys as Num Lock off gives them.
    case XK_KP_Add: return VK_ADD;
    case XK_KP_Subtract: return VK_SUBTRACT;
    case XK_KP_Multiply: return VK_MULTIPLY;
    case XK_KP_Divide: return VK_DIVIDE;
    case XK_KP_Decimal: return VK_DECIMAL;
    case XK_KP_Insert: return VK_INSERT;
    case XK_KP_Home: return VK_HOME;
    case XK_KP_End: return VK_END;
    case XK_KP_Prior: return VK_PRIOR;
    case XK_KP_Next: return VK_NEXT;
    case XK_KP_Left: return VK_LEFT;
    case XK_KP_Right: return VK_RIGHT;
    case XK_KP_Up: return VK_UP;
    case XK_KP_Down: return VK_DOWN;
    case XK_KP_Begin: return VK_CLEAR;
    case XK_Escape: return VK_ESCAPE;
    case XK_Tab: case XK_ISO_Left_Tab: return VK_TAB;
    case XK_BackSpace: return VK_BACK;
    case XK_Delete: case XK_KP_Delete: return VK_DELETE;
    case XK_Insert: return VK_INSERT;
    case XK_Home: return VK_HOME;
    case XK_End: return VK_END;
    case XK_Prior: return VK_PRIOR;
    case XK_Next: return VK_NEXT;
    case XK_Left: return VK_LEFT;
    case XK_Right: return VK_RIGHT;
    case XK_Up: return VK_UP;
    case XK_Down: return VK_DOWN;
    case XK_space: return VK_SPACE;
    case XK_Shift_L: case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L: case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L: case XK_Alt_R: case XK_Meta_L: case XK_Meta_R: return VK_MENU;
    case XK_Menu: return VK_APPS;
    case XK_minus: case XK_underscore: return VK_OEM_MINUS;
    case XK_equal: case XK_plus: return VK_OEM_PLUS;
    case XK_comma: case XK_less: return VK_OEM_COMMA;
    case XK_period: case XK_greater: return VK_OEM_PERIOD;
    case XK_slash: case XK_question: return VK_OEM_2;
    case XK_semicolon: case XK_colon: return VK_OEM_1;
    case XK_apostrophe: case XK_quotedbl: return VK_OEM_7;
    case XK_bracketleft: case XK_braceleft: return VK_OEM_4;
    case XK_bracketright: case XK_braceright: return VK_OEM_6;
    case XK_backslash: case XK_bar: return VK_OEM_5;
    case XK_grave: case XK_asciitilde: return VK_OEM_3;
    default: return 0;
  }
}

// Where an X window may lie and how large it may be: the protocol's 16-bit
// coordinates, at least one pixel each way.
int x_coord(LONG v) { return static_cast<int>(std::clamp<LONG>(v, -32768, 32767)); }
unsigned x_size(LONG v) { return static_cast<unsigned>(std::clamp<LONG>(v, 1, 32767)); }

struct Geometry {
  int x = 0, y = 0;
  unsigned width = 1, height = 1;
  bool operator==(const Geometry&) const = default;
};

Geometry geometry_of(const RECT& r) {
  return Geometry{x_coord(r.left), x_coord(r.top), x_size(r.right - r.left), x_size(r.bottom - r.top)};
}

// The window manager's state of a window as ICCCM names it.
enum class Map { Withdrawn, Normal, Iconic };

// One top-level window as the display shows it.
struct Shown {
  ::Window xid = 0;
  bool managed = false;  // captioned: the window manager frames it and it shows the client area
  Map map = Map::Withdrawn;
  bool maximized = false;  // as _NET_WM_STATE has it
  RECT where{};            // screen rectangle the X window shows (the layer's, unclamped)
  Geometry sent{};         // what the X window was last given or reported
  unsigned long configured_at = 0;  // the request that gave it
  RECT part_in_surface{};  // what of the surface it shows (window coordinates)
  std::string title;
  ::Window owner = 0;  // the X window of the owner, as WM_TRANSIENT_FOR has it
};

class Presenter final : public tw::user::presenter::Hooks {
 public:
  Presenter(Display* dpy, tw::user::ThreadState& ui, bool try_shared)
      : dpy_(dpy), ui_(ui), screen_(DefaultScreen(dpy)), pixels_(dpy, screen_, try_shared) {
    visual_ = DefaultVisual(dpy_, screen_);
    depth_ = DefaultDepth(dpy_, screen_);
    root_ = RootWindow(dpy_, screen_);
    const char* names[] = {"WM_PROTOCOLS",
                           "WM_DELETE_WINDOW",
                           "_NET_WM_NAME",
                           "UTF8_STRING",
                           "_NET_WM_WINDOW_TYPE",
                           "_NET_WM_WINDOW_TYPE_DIALOG",
                           "_NET_WM_WINDOW_TYPE_NORMAL",
                           "WM_STATE",
                           "_NET_WM_STATE",
                           "_NET_WM_STATE_MAXIMIZED_VERT",
                           "_NET_WM_STATE_MAXIMIZED_HORZ",
                           "_NET_ACTIVE_WINDOW",
                           "_NET_SUPPORTING_WM_CHECK"};
    constexpr int kAtoms = sizeof names / sizeof names[0];
    Atom atoms[kAtoms];
    XInternAtoms(dpy_, const_cast<char**>(names), kAtoms, False, atoms);
    wm_protocols_ = atoms[0];
    wm_delete_ = atoms[1];
    net_wm_name_ = atoms[2];
    utf8_ = atoms[3];
    net_type_ = atoms[4];
    net_type_dialog_ = atoms[5];
    net_type_normal_ = atoms[6];
    wm_state_ = atoms[7];
    net_state_ = atoms[8];
    net_max_vert_ = atoms[9];
    net_max_horz_ = atoms[10];
    net_active_ = atoms[11];
    net_wm_check_ = atoms[12];
    // The root tells when a window manager comes or goes.
    XSelectInput(dpy_, root_, PropertyChangeMask);
    look_for_window_manager();
    if (pipe(stop_pipe_) != 0) stop_pipe_[0] = stop_pipe_[1] = -1;
    watcher_ = std::thread([this] { watch(); });
  }

  ~Presenter() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    cv_.notify_all();
    if (stop_pipe_[1] >= 0 && write(stop_pipe_[1], "x", 1) < 0) {
      // The watcher ends at its next look anyway.
    }
    watcher_.join();
    if (stop_pipe_[0] >= 0) close(stop_pipe_[0]);
    if (stop_pipe_[1] >= 0) close(stop_pipe_[1]);
    if (!lost_) {
      if (grabbed_) XUngrabPointer(dpy_, CurrentTime);
      for (auto& [h, s] : shown_) XDestroyWindow(dpy_, s.xid);
      pixels_.detach();
      XCloseDisplay(dpy_);
    } else {
      pixels_.forget();
    }
  }

  const Pixels& pixels() const { return pixels_; }

  bool pending() override { return ready_.load(); }

  void pump() override {
    if (lost_ || pumping_ || tw::user::this_thread().id != ui_.id) return;
    pumping_ = true;
    ready_ = false;
    focus_in_ = nullptr;
    focus_out_ = false;
    left_ = false;
    // A key or button enters alone, once what came before it is taken: the
    // key state that TranslateMessage and the windows read is then the
    // state as of that event, so Shift let go right after a letter still
    // makes it a capital, and the moves of a drag see the button down.
    sent_ = 0;
    while (!lost_ && XPending(dpy_) > 0) {
      XEvent ev;
      XPeekEvent(dpy_, &ev);
      const bool changes = changes_keys(ev);
      if (changes && (sent_ > 0 || input_waiting())) {
        ready_ = true;
        break;
      }
      XNextEvent(dpy_, &ev);
      handle(ev);
      if (changes && sent_ > 0) {
        if (XEventsQueued(dpy_, QueuedAlready) > 0) ready_ = true;
        break;
      }
    }
    // Focus and crossing are taken once the batch is read: the focus
    // passing between two of the process's windows, or the pointer moving
    // from one to another, is no deactivation and no leave.
    if (!lost_) after_batch();
    pumping_ = false;
    rearm();
  }

  void flush() override {
    if (lost_ || tw::user::this_thread().id != ui_.id) return;
    reconcile();
    XFlush(dpy_);
    if (XEventsQueued(dpy_, QueuedAlready) > 0) ready_ = true;
  }

  void settle() override { sync(); }

  std::int64_t show_now() override {
    if (lost_ || tw::user::this_thread().id != ui_.id) return -1;
    copying_ = std::chrono::steady_clock::duration::zero();
    reconcile();
    if (lost_) return -1;
    const auto t0 = std::chrono::steady_clock::now();
    XSync(dpy_, False);
    pixels_.synced();
    copying_ += std::chrono::steady_clock::now() - t0;
    if (XEventsQueued(dpy_, QueuedAlready) > 0) ready_ = true;
    return std::chrono::duration_cast<std::chrono::microseconds>(copying_).count();
  }

  bool drained() override {
    if (lost_ || tw::user::this_thread().id != ui_.id) return true;
    return XEventsQueued(dpy_, QueuedAlready) == 0 && !input_waiting();
  }

  void sync() {
    if (lost_ || tw::user::this_thread().id != ui_.id) return;
    flush();
    if (lost_) return;
    XSync(dpy_, False);
    pixels_.synced();
    pump();
  }

  ::Window window_of(HWND hwnd) const {
    auto it = shown_.find(hwnd);
    return it == shown_.end() ? 0 : it->second.xid;
  }

  // The display went: nothing more goes to it or comes from it, and the
  // program ends as at the end of the session.
  void lose() {
    lost_ = true;
    ready_ = false;
    tw::user::request_session_end();
    wake_ui();
  }

 private:
  void wake_ui() {
    { std::lock_guard lock(ui_.mutex); }
    ui_.wake.notify_all();
  }

  // The watcher looks at the socket again once the UI thread took what was there.
  void rearm() {
    {
      std::lock_guard lock(mutex_);
      armed_ = true;
    }
    cv_.notify_all();
  }

  void watch() {
    const int fd = ConnectionNumber(dpy_);
    for (;;) {
      {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return armed_ || stopping_; });
        if (stopping_) return;
        armed_ = false;
      }
      pollfd fds[2] = {{fd, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
      for (;;) {
        const int n = poll(fds, 2, -1);
        if (n > 0 || errno != EINTR) break;
      }
      if (fds[1].revents || lost_) return;
      ready_ = true;
      wake_ui();
      // A closed connection: the UI thread learns it from Xlib at its next
      // look; there is nothing more to watch.
      if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) return;
    }
  }

  void look_for_window_manager() {
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    wm_ = XGetWindowProperty(dpy_, root_, net_wm_check_, 0, 1, False, XA_WINDOW, &type, &format, &n, &after,
                             &data) == Success &&
          data && n == 1;
    if (data) XFree(data);
  }

  static bool captioned(const Window* w) { return (w->style & WS_CAPTION) == WS_CAPTION; }

  static bool is_dialog(const Window* w) {
    return (w->cls && w->cls->name == "#32770") || (w->ex_style & WS_EX_DLGMODALFRAME);
  }

  // The X window shows the client area of a framed window, all of an
  // unframed one. Screen coordinates.
  static RECT shown_rect(const Window* w, bool managed) {
    return managed ? tw::user::client_in_parent(w) : w->rect;
  }

  void set_title(Shown& s, const std::string& text) {
    s.title = text;
    const std::string u = utf8_of(text);
    XChangeProperty(dpy_, s.xid, net_wm_name_, utf8_, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(u.data()), static_cast<int>(u.size()));
    XTextProperty tp{};
    char* list[] = {const_cast<char*>(u.c_str())};
    if (Xutf8TextListToTextProperty(dpy_, list, 1, XUTF8StringStyle, &tp) == Success) {
      XSetWMName(dpy_, s.xid, &tp);
      XFree(tp.value);
    }
  }

  void set_owner(Shown& s, ::Window o) {
    s.owner = o;
    if (o) XSetTransientForHint(dpy_, s.xid, o);
    else XDeleteProperty(dpy_, s.xid, XA_WM_TRANSIENT_FOR);
  }

  void place_hints(Shown& s, bool iconic) {
    XSizeHints* h = XAllocSizeHints();
    h->flags = USPosition | USSize | PPosition | PSize;
    h->x = s.sent.x;
    h->y = s.sent.y;
    h->width = static_cast<int>(s.sent.width);
    h->height = static_cast<int>(s.sent.height);
    XSetWMNormalHints(dpy_, s.xid, h);
    XFree(h);
    XWMHints* wm = XAllocWMHints();
    wm->flags = StateHint | InputHint;
    wm->input = True;
    wm->initial_state = iconic ? IconicState : NormalState;
    XSetWMHints(dpy_, s.xid, wm);
    XFree(wm);
  }

  Shown make(Window* w) {
    Shown s;
    s.managed = captioned(w);
    s.where = shown_rect(w, s.managed);
    s.sent = geometry_of(s.where);
    XSetWindowAttributes a{};
    a.override_redirect = s.managed ? False : True;
    a.background_pixmap = None;
    a.event_mask = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                   ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask | FocusChangeMask |
                   PropertyChangeMask;
    s.configured_at = NextRequest(dpy_);
    s.xid = XCreateWindow(dpy_, root_, s.sent.x, s.sent.y, s.sent.width, s.sent.height, 0, depth_, InputOutput,
                          visual_, CWOverrideRedirect | CWBackPixmap | CWEventMask, &a);
    XClassHint cls{const_cast<char*>("tarnwick"), const_cast<char*>("tarnwick")};
    XSetClassHint(dpy_, s.xid, &cls);
    XSetWMProtocols(dpy_, s.xid, &wm_delete_, 1);
    const Atom type = is_dialog(w) ? net_type_dialog_ : net_type_normal_;
    XChangeProperty(dpy_, s.xid, net_type_, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&type),
                    1);
    set_title(s, w->text);
    set_owner(s, window_of(w->owner));
    by_xid_[s.xid] = w->handle;
    return s;
  }

  // A client message to the root, as EWMH has a program ask its window manager.
  void ask_window_manager(::Window about, Atom what, long a0, long a1, long a2) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = about;
    ev.xclient.message_type = what;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = a0;
    ev.xclient.data.l[1] = a1;
    ev.xclient.data.l[2] = a2;
    ev.xclient.data.l[3] = 1;  // from an application
    XSendEvent(dpy_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  }

  void set_maximized(Shown& s, bool on) {
    s.maximized = on;
    if (s.managed && wm_ && s.map == Map::Normal) {
      ask_window_manager(s.xid, net_state_, on ? 1 : 0, static_cast<long>(net_max_vert_),
                         static_cast<long>(net_max_horz_));
      return;
    }
    // Not mapped (or no one to ask): the property is what the window
    // manager reads when it takes the window.
    if (on) {
      const Atom both[2] = {net_max_vert_, net_max_horz_};
      XChangeProperty(dpy_, s.xid, net_state_, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(both), 2);
    } else {
      XDeleteProperty(dpy_, s.xid, net_state_);
    }
  }

  void withdraw(Shown& s) {
    if (s.map == Map::Withdrawn) return;
    s.map = Map::Withdrawn;
    if (s.managed) XWithdrawWindow(dpy_, s.xid, screen_);
    else XUnmapWindow(dpy_, s.xid);
  }

  void iconify(Shown& s) {
    if (s.map == Map::Iconic) return;
    // A window manager shows the window as an icon; without one, or for a
    // popup, it is just not shown.
    const bool by_manager = s.managed && wm_;
    if (s.map == Map::Normal) {
      if (by_manager) XIconifyWindow(dpy_, s.xid, screen_);
      else XUnmapWindow(dpy_, s.xid);
    } else if (by_manager) {
      place_hints(s, true);
      XMapWindow(dpy_, s.xid);
    }
    s.map = Map::Iconic;
  }

  void map_normal(Shown& s, Window* w) {
    if (s.map == Map::Normal) return;
    if (s.map == Map::Withdrawn) place_hints(s, false);
    s.map = Map::Normal;
    XMapWindow(dpy_, s.xid);
    // Everything shown is sent once it is mapped; Expose adds what the
    // server lost.
    w->paint.drawn.assign(1, s.part_in_surface);
  }

  void configure(Shown& s, const RECT& want) {
    s.where = want;
    const Geometry g = geometry_of(want);
    if (g == s.sent) return;
    s.sent = g;
    s.configured_at = NextRequest(dpy_);
    XMoveResizeWindow(dpy_, s.xid, g.x, g.y, g.width, g.height);
  }

  // Brings the display's windows in line with the layer's: made, titled,
  // placed, stacked, mapped, iconified or gone; the active window, the
  // capture's grab; then the drawn parts of the surfaces.
  void reconcile() {
    Window& desk = tw::user::desktop_window();
    std::vector<Window*> tops;
    for (Window* w : desk.children)
      if (w->thread == ui_.id && w->stage != tw::user::Stage::Destroying) tops.push_back(w);
    // Gone windows first.
    for (auto it = shown_.begin(); it != shown_.end();) {
      const bool alive = std::any_of(tops.begin(), tops.end(), [&](Window* w) { return w->handle == it->first; });
      if (alive) {
        ++it;
        continue;
      }
      if (grabbed_ == it->second.xid) {
        XUngrabPointer(dpy_, CurrentTime);
        grabbed_ = 0;
      }
      by_xid_.erase(it->second.xid);
      XDestroyWindow(dpy_, it->second.xid);
      saved_focus_.erase(it->first);
      it = shown_.erase(it);
    }
    std::vector<::Window> order;
    for (Window* w : tops) {
      const bool visible = (w->style & WS_VISIBLE) != 0;
      const bool minimized = (w->style & WS_MINIMIZE) != 0;
      auto it = shown_.find(w->handle);
      if (it == shown_.end()) {
        if (!visible) continue;
        it = shown_.emplace(w->handle, make(w)).first;
      }
      Shown& s = it->second;
      if (s.title != w->text) set_title(s, w->text);
      // An owner shown later (it lies below in the Z order) is named then.
      if (const ::Window o = window_of(w->owner); o != s.owner) set_owner(s, o);
      if (!visible) {
        withdraw(s);
        continue;
      }
      if (minimized) {
        // The place of a minimized window is the layer's own affair: the
        // X window keeps the one it had.
        iconify(s);
        continue;
      }
      const RECT want = shown_rect(w, s.managed);
      if (!EqualRect(&want, &s.where)) configure(s, want);
      s.part_in_surface = RECT{want.left - w->rect.left, want.top - w->rect.top, want.right - w->rect.left,
                               want.bottom - w->rect.top};
      const bool maximized = (w->style & WS_MAXIMIZE) != 0;
      if (s.managed && maximized != s.maximized) set_maximized(s, maximized);
      map_normal(s, w);
      order.push_back(s.xid);
    }
    if (order != stacked_ && !order.empty()) {
      XRestackWindows(dpy_, order.data(), static_cast<int>(order.size()));
      stacked_ = order;
    }
    follow_activation();
    follow_capture();
    for (Window* w : tops) {
      auto it = shown_.find(w->handle);
      if (it == shown_.end() || it->second.map != Map::Normal || w->paint.drawn.empty()) continue;
      std::vector<RECT> parts;
      parts.swap(w->paint.drawn);
      for (const RECT& part : parts) put(w, it->second, part);
    }
  }

  // The program activated a window: the display's focus goes to it, by
  // the window manager's leave where there is one.
  void follow_activation() {
    const HWND active = GetActiveWindow();
    if (active == asked_active_) return;
    asked_active_ = active;
    auto it = shown_.find(active);
    if (it == shown_.end() || it->second.map != Map::Normal || it->second.xid == x_focus_) return;
    if (wm_ && it->second.managed) ask_window_manager(it->second.xid, net_active_, 1, CurrentTime, 0);
    else XSetInputFocus(dpy_, it->second.xid, RevertToParent, CurrentTime);
  }

  // The capture holds the pointer: a grab on the X window that shows it, so
  // that the presses, moves and releases outside reach it too.
  void follow_capture() {
    const HWND capture = GetCapture();
    ::Window want = 0;
    if (capture) {
      HWND top = GetAncestor(capture, GA_ROOT);
      auto it = shown_.find(top);
      if (it != shown_.end() && it->second.map == Map::Normal) want = it->second.xid;
    }
    if (want == grabbed_) return;
    if (grabbed_) XUngrabPointer(dpy_, CurrentTime);
    grabbed_ = 0;
    if (want &&
        XGrabPointer(dpy_, want, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                     GrabModeAsync, None, None, CurrentTime) == GrabSuccess)
      grabbed_ = want;
  }

  // part: window coordinates of w's surface. Only what lies on the screen
  // goes; the rest comes with Expose when it is moved into view.
  void put(Window* w, const Shown& s, RECT part) {
    part = intersect(part, s.part_in_surface);
    if (empty(part) || !w->paint.surface) return;
    auto bm = tw::gdi::find_as<tw::gdi::Bitmap>(static_cast<HBITMAP>(w->paint.surface.get()), OBJ_BITMAP);
    if (!bm || bm->bpp != 32 || bm->bottom_up || bm->px.empty()) return;
    part = intersect(part, RECT{0, 0, bm->width, bm->height});
    // Surface to X window, and the screen in surface coordinates.
    const int dx = s.where.left - s.part_in_surface.left, dy = s.where.top - s.part_in_surface.top;
    part = intersect(part, RECT{-dx, -dy, tw::user::screen_width() - dx, tw::user::screen_height() - dy});
    if (empty(part)) return;
    const auto t0 = std::chrono::steady_clock::now();
    pixels_.put(s.xid, DefaultGC(dpy_, screen_), bm->px.data(), bm->width, bm->height, part.left, part.top,
                part.left - s.part_in_surface.left, part.top - s.part_in_surface.top, part.right - part.left,
                part.bottom - part.top);
    copying_ += std::chrono::steady_clock::now() - t0;
  }

  HWND hwnd_of(::Window xid) const {
    auto it = by_xid_.find(xid);
    return it == by_xid_.end() ? nullptr : it->second;
  }

  // The thread has input it has not taken yet.
  bool input_waiting() {
    std::lock_guard lock(ui_.mutex);
    return !ui_.input.empty();
  }

  // A key or a button (not a wheel turn): what changes the key state.
  static bool changes_keys(const XEvent& ev) {
    if (ev.type == KeyPress || ev.type == KeyRelease) return true;
    if (ev.type != ButtonPress && ev.type != ButtonRelease) return false;
    return ev.xbutton.button < 4 || ev.xbutton.button > 7;
  }

  // Input enters the layer as SendInput gives it: absolute screen
  // positions, buttons, wheel turns and keys.
  void send_mouse(int x, int y, DWORD flags, DWORD data) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    const int w = tw::user::screen_width() - 1, h = tw::user::screen_height() - 1;
    in.mi.dx = w > 0 ? static_cast<LONG>((static_cast<long long>(std::clamp(x, 0, w)) * 65535 + w / 2) / w) : 0;
    in.mi.dy = h > 0 ? static_cast<LONG>((static_cast<long long>(std::clamp(y, 0, h)) * 65535 + h / 2) / h) : 0;
    in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    in.mi.mouseData = data;
    SendInput(1, &in, sizeof in);
    ++sent_;
  }

  void send_key(WORD vk, bool down) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &in, sizeof in);
    ++sent_;
  }

  // The layer's Shift, Ctrl and Alt as the event's state has them (a key
  // pressed while the process had no focus, or an event sent with a state).
  void follow_modifiers(unsigned state) {
    static constexpr struct {
      unsigned mask;
      WORD vk;
    } kModifiers[] = {{ShiftMask, VK_SHIFT}, {ControlMask, VK_CONTROL}, {Mod1Mask, VK_MENU}};
    for (const auto& m : kModifiers) {
      const bool want = (state & m.mask) != 0;
      const bool have = (GetAsyncKeyState(m.vk) & 0x8000) != 0;
      if (want != have) send_key(m.vk, want);
    }
  }

  static bool is_modifier(WORD vk) { return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU; }

  // True when a button went down or up (not a wheel turn).
  bool button(const XButtonEvent& b, bool down) {
    DWORD flags = 0, data = 0;
    switch (b.button) {
      case 1: flags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP; break;
      case 2: flags = down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP; break;
      case 3: flags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP; break;
      case 4: case 5:
        if (!down) return false;
        flags = MOUSEEVENTF_WHEEL;
        data = static_cast<DWORD>(b.button == 4 ? WHEEL_DELTA : -WHEEL_DELTA);
        break;
      case 6: case 7:
        if (!down) return false;
        flags = MOUSEEVENTF_HWHEEL;
        data = static_cast<DWORD>(b.button == 7 ? WHEEL_DELTA : -WHEEL_DELTA);
        break;
      case 8: case 9:
        flags = down ? MOUSEEVENTF_XDOWN : MOUSEEVENTF_XUP;
        data = b.button == 8 ? XBUTTON1 : XBUTTON2;
        break;
      default: return false;
    }
    follow_modifiers(b.state);
    send_mouse(b.x_root, b.y_root, flags, data);
    return !(flags & (MOUSEEVENTF_WHEEL | MOUSEEVENTF_HWHEEL));
  }

  bool key(XKeyEvent& k, bool down) {
    KeySym sym = XLookupKeysym(&k, 0);
    // A keypad key's first symbol is its Num Lock off one (KP_Insert);
    // with Num Lock on the second one names the digit or the point.
    if (IsKeypadKey(sym) && (k.state & Mod2Mask)) {
      const KeySym locked = XLookupKeysym(&k, 1);
      if (IsKeypadKey(locked)) sym = locked;
    }
    const WORD vk = virtual_key(sym);
    // A key the layout has no virtual key for goes nowhere.
    if (!vk) return false;
    if (!is_modifier(vk)) follow_modifiers(k.state);
    send_key(vk, down);
    return true;
  }

  // A window manager (or the server, unmanaged) placed the window: it
  // reaches the layer as a user's move or size would.
  void configured(HWND hwnd, Shown& s, const XConfigureEvent& c) {
    // What the server did before it took the last request of ours is
    // overtaken by that request.
    if (c.serial < s.configured_at) return;
    int x = c.x, y = c.y;
    if (!c.send_event && s.managed) {
      ::Window child;
      XTranslateCoordinates(dpy_, s.xid, root_, 0, 0, &x, &y, &child);
    }
    const Geometry now{x, y, static_cast<unsigned>(c.width), static_cast<unsigned>(c.height)};
    if (now == s.sent) return;
    s.sent = now;
    tw::user::WindowPtr w = tw::user::find_window(hwnd);
    if (!w || (w->style & WS_MINIMIZE)) return;
    // The layer's window around the shown part.
    const RECT shown = shown_rect(w.get(), s.managed);
    const RECT r{x - (shown.left - w->rect.left), y - (shown.top - w->rect.top),
                 x + c.width + (w->rect.right - shown.right), y + c.height + (w->rect.bottom - shown.bottom)};
    s.where = RECT{x, y, x + c.width, y + c.height};
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  long wm_state_of(::Window xid) {
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    long state = WithdrawnState;
    if (XGetWindowProperty(dpy_, xid, wm_state_, 0, 2, False, wm_state_, &type, &format, &n, &after, &data) ==
            Success &&
        data && n >= 1 && format == 32)
      state = reinterpret_cast<long*>(data)[0];
    if (data) XFree(data);
    return state;
  }

  bool maximized_by_manager(::Window xid) {
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    bool vert = false, horz = false;
    if (XGetWindowProperty(dpy_, xid, net_state_, 0, 64, False, XA_ATOM, &type, &format, &n, &after, &data) ==
            Success &&
        data && format == 32) {
      const long* atoms = reinterpret_cast<long*>(data);
      for (unsigned long i = 0; i < n; ++i) {
        vert = vert || static_cast<Atom>(atoms[i]) == net_max_vert_;
        horz = horz || static_cast<Atom>(atoms[i]) == net_max_horz_;
      }
    }
    if (data) XFree(data);
    return vert && horz;
  }

  // The window manager iconified, restored or maximized a window: the
  // window hears of it as of the user's choice of the system menu.
  void system_command(HWND hwnd, WPARAM command) { SendMessageA(hwnd, WM_SYSCOMMAND, command, 0); }

  void unmapped(HWND hwnd, Shown& s) {
    if (s.map != Map::Normal) return;  // our own doing
    if (wm_state_of(s.xid) != IconicState) return;
    s.map = Map::Iconic;
    if (!IsIconic(hwnd)) system_command(hwnd, SC_MINIMIZE);
  }

  void mapped(HWND hwnd, Shown& s) {
    if (s.map != Map::Iconic) return;
    s.map = Map::Normal;
    if (IsIconic(hwnd)) system_command(hwnd, SC_RESTORE);
    if (tw::user::WindowPtr w = tw::user::find_window(hwnd)) w->paint.drawn.assign(1, s.part_in_surface);
  }

  void state_changed(HWND hwnd, Shown& s) {
    if (!s.managed || s.map != Map::Normal) return;
    const bool on = maximized_by_manager(s.xid);
    if (on == s.maximized) return;
    s.maximized = on;
    if (on && !IsZoomed(hwnd)) system_command(hwnd, SC_MAXIMIZE);
    else if (!on && IsZoomed(hwnd)) system_command(hwnd, SC_RESTORE);
  }

  void activate(HWND hwnd) {
    if (GetActiveWindow() != hwnd) SetActiveWindow(hwnd);
    // The focus goes back to the child that had it when the window lost it.
    auto it = saved_focus_.find(hwnd);
    if (it == saved_focus_.end()) return;
    const HWND child = it->second;
    saved_focus_.erase(it);
    if (GetActiveWindow() == hwnd && IsWindow(child) && GetAncestor(child, GA_ROOT) == hwnd &&
        IsWindowVisible(child) && IsWindowEnabled(child) && GetFocus() != child)
      SetFocus(child);
  }

  void deactivate() {
    const HWND active = GetActiveWindow();
    if (!active) return;
    if (const HWND f = GetFocus(); f && GetAncestor(f, GA_ROOT) == active) saved_focus_[active] = f;
    // Another program's window took the focus: none of ours is active, and
    // the keys held down stay with that program.
    SetActiveWindow(nullptr);
    follow_modifiers(0);
  }

  void after_batch() {
    if (focus_in_) {
      auto it = shown_.find(focus_in_);
      if (it != shown_.end()) {
        x_focus_ = it->second.xid;
        asked_active_ = focus_in_;
        activate(focus_in_);
      }
    } else if (focus_out_) {
      x_focus_ = 0;
      deactivate();
      asked_active_ = nullptr;
    }
    if (left_ && !grabbed_) tw::user::presenter::pointer_left();
  }

  // True when a key went into the layer's input.
  bool handle(XEvent& ev) {
    if (ev.xany.window == root_) {
      if (ev.type == PropertyNotify && ev.xproperty.atom == net_wm_check_) look_for_window_manager();
      return false;
    }
    const HWND hwnd = hwnd_of(ev.xany.window);
    if (!hwnd) return false;
    auto it = shown_.find(hwnd);
    if (it == shown_.end()) return false;
    Shown& s = it->second;
    // A window the layer no longer has: the next reconcile drops it.
    if (!tw::user::find_window(hwnd)) return false;
    switch (ev.type) {
      case Expose: {
        tw::user::WindowPtr w = tw::user::find_window(hwnd);
        const RECT part{s.part_in_surface.left + ev.xexpose.x, s.part_in_surface.top + ev.xexpose.y,
                        s.part_in_surface.left + ev.xexpose.x + ev.xexpose.width,
                        s.part_in_surface.top + ev.xexpose.y + ev.xexpose.height};
        put(w.get(), s, part);
        break;
      }
      case ConfigureNotify: configured(hwnd, s, ev.xconfigure); break;
      case UnmapNotify: unmapped(hwnd, s); break;
      case MapNotify: mapped(hwnd, s); break;
      case PropertyNotify:
        if (ev.xproperty.atom == net_state_) state_changed(hwnd, s);
        break;
      case DestroyNotify:
        // Someone else destroyed the X window: the next reconcile makes
        // another for the layer's window.
        if (grabbed_ == s.xid) grabbed_ = 0;
        if (x_focus_ == s.xid) x_focus_ = 0;
        stacked_.clear();
        by_xid_.erase(s.xid);
        shown_.erase(it);
        break;
      case ClientMessage:
        if (ev.xclient.message_type == wm_protocols_ && static_cast<Atom>(ev.xclient.data.l[0]) == wm_delete_)
          PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
      case ButtonPress: return button(ev.xbutton, true);
      case ButtonRelease: return button(ev.xbutton, false);
      case MotionNotify: send_mouse(ev.xmotion.x_root, ev.xmotion.y_root, 0, 0); break;
      case EnterNotify:
        if (ev.xcrossing.mode != NotifyNormal) break;
        left_ = false;
        send_mouse(ev.xcrossing.x_root, ev.xcrossing.y_root, 0, 0);
        break;
      case LeaveNotify:
        if (ev.xcrossing.mode == NotifyNormal && ev.xcrossing.detail != NotifyInferior) left_ = true;
        break;
      case KeyPress: return key(ev.xkey, true);
      case KeyRelease: return key(ev.xkey, false);
      case FocusIn:
        if ((ev.xfocus.mode == NotifyNormal || ev.xfocus.mode == NotifyWhileGrabbed) &&
            ev.xfocus.detail != NotifyPointer && ev.xfocus.detail != NotifyInferior) {
          focus_in_ = hwnd;
          focus_out_ = false;
        }
        break;
      case FocusOut:
        if ((ev.xfocus.mode == NotifyNormal || ev.xfocus.mode == NotifyWhileGrabbed) &&
            ev.xfocus.detail != NotifyPointer && ev.xfocus.detail != NotifyInferior) {
          if (focus_in_ == hwnd) focus_in_ = nullptr;
          focus_out_ = true;
        }
        break;
      default: break;
    }
    return false;
  }

  Display* dpy_;
  tw::user::ThreadState& ui_;
  int screen_ = 0;
  Pixels pixels_;
  Visual* visual_ = nullptr;
  int depth_ = 24;
  ::Window root_ = 0;
  Atom wm_protocols_ = 0, wm_delete_ = 0, net_wm_name_ = 0, utf8_ = 0, net_type_ = 0, net_type_dialog_ = 0,
       net_type_normal_ = 0, wm_state_ = 0, net_state_ = 0, net_max_vert_ = 0, net_max_horz_ = 0, net_active_ = 0,
       net_wm_check_ = 0;
  bool wm_ = false;  // a window manager runs on the screen
  std::map<HWND, Shown> shown_;
  std::map<::Window, HWND> by_xid_;
  std::vector<::Window> stacked_;
  std::map<HWND, HWND> saved_focus_;  // top-level window -> the child focused when it was deactivated
  HWND asked_active_ = nullptr;       // the active window the display was last told of
  ::Window x_focus_ = 0;              // ours that holds the display's focus
  ::Window grabbed_ = 0;              // the pointer grab for the capture
  // Of the batch of events being taken.
  HWND focus_in_ = nullptr;
  bool focus_out_ = false;
  bool left_ = false;
  int sent_ = 0;  // inputs given by this pump
  std::atomic<bool> ready_{false};
  bool pumping_ = false;
  std::atomic<bool> lost_{false};
  // The time spent handing pixels to Xlib since the last show_now.
  std::chrono::steady_clock::duration copying_{};
  std::mutex mutex_;
  std::condition_variable cv_;
  bool armed_ = true;
  bool stopping_ = false;
  int stop_pipe_[2] = {-1, -1};
  std::thread watcher_;
};

}  // namespace
}  // namespace tw::screen

namespace tw::screen {
namespace {

Presenter* g_presenter = nullptr;

int on_protocol_error(Display* dpy, XErrorEvent* e) {
  char text[256] = {};
  XGetErrorText(dpy, e->error_code, text, sizeof text);
  std::fprintf(stderr, "twplatform: X protocol error %d (%s), request %d.%d\n", e->error_code, text, e->request_code,
               e->minor_code);
  return 0;
}

// Xlib exits the process once this returns; the exit handler below keeps
// it from doing so, and the session ends the program's own way.
int on_io_error(Display*) { return 0; }

void on_io_exit(Display*, void*) {
  if (g_presenter) g_presenter->lose();
}

}  // namespace

bool start(const char* display_name, bool shared_memory) {
  if (g_presenter) return true;
  XSetErrorHandler(on_protocol_error);
  XSetIOErrorHandler(on_io_error);
  Display* dpy = XOpenDisplay(display_name);
  if (!dpy) return false;
  XSetIOErrorExitHandler(dpy, on_io_exit, nullptr);
  const int scr = DefaultScreen(dpy);
  tw::user::presenter::set_screen_size(DisplayWidth(dpy, scr), DisplayHeight(dpy, scr));
  auto* p = new Presenter(dpy, tw::user::this_thread(), shared_memory);
  if (!p->pixels().usable()) {
    std::fprintf(stderr, "twplatform: the display has %s, which cannot show the windows; running without a screen\n",
                 p->pixels().why().c_str());
    delete p;
    tw::user::presenter::set_screen_size(1024, 768);
    return false;
  }
  g_presenter = p;
  tw::user::presenter::install(g_presenter);
  return true;
}

bool start_from_environment() {
  if (const char* h = std::getenv("TWPLATFORM_HEADLESS"); h && std::strcmp(h, "1") == 0) return false;
  // Under the test driver's clock the layer stays headless: a test that
  // wants a display starts one and names it.
  if (tw::detail::clock().manual()) return false;
  const char* d = std::getenv("DISPLAY");
  if (!d || !*d) return false;
  return start(d);
}

void stop() {
  if (!g_presenter) return;
  tw::user::presenter::install(nullptr);
  delete g_presenter;
  g_presenter = nullptr;
  tw::user::presenter::set_screen_size(1024, 768);
}

bool running() { return g_presenter != nullptr; }

void sync() {
  if (g_presenter) g_presenter->sync();
}

bool shared_memory() { return g_presenter && g_presenter->pixels().shared(); }

unsigned long long bytes_copied() { return g_presenter ? g_presenter->pixels().copied() : 0; }

unsigned long long bytes_read_in_place() { return g_presenter ? g_presenter->pixels().read_in_place() : 0; }

unsigned long window_of(void* hwnd) { return g_presenter ? g_presenter->window_of(static_cast<HWND>(hwnd)) : 0; }

}  // namespace tw::screen
