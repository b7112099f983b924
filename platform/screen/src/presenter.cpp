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

// One top-level window as the display shows it.
struct Shown {
  ::Window xid = 0;
  bool managed = false;  // captioned: the window manager frames it and it shows the client area
  bool mapped = false;
  RECT where{};          // screen rectangle the X window was last given or reported
  RECT part_in_surface{};  // what of the surface it shows (window coordinates)
  std::string title;
  ::Window owner = 0;  // the X window of the owner, as WM_TRANSIENT_FOR has it
};

class Presenter final : public tw::user::presenter::Hooks {
 public:
  Presenter(Display* dpy, tw::user::ThreadState& ui) : dpy_(dpy), ui_(ui) {
    screen_ = DefaultScreen(dpy_);
    visual_ = DefaultVisual(dpy_, screen_);
    depth_ = DefaultDepth(dpy_, screen_);
    const char* names[] = {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_NAME", "UTF8_STRING",
                           "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_WINDOW_TYPE_NORMAL"};
    Atom atoms[7];
    XInternAtoms(dpy_, const_cast<char**>(names), 7, False, atoms);
    wm_protocols_ = atoms[0];
    wm_delete_ = atoms[1];
    net_wm_name_ = atoms[2];
    utf8_ = atoms[3];
    net_type_ = atoms[4];
    net_type_dialog_ = atoms[5];
    net_type_normal_ = atoms[6];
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
      for (auto& [h, s] : shown_) XDestroyWindow(dpy_, s.xid);
      XCloseDisplay(dpy_);
    }
  }

  bool pending() override { return ready_.load(); }

  void pump() override {
    if (lost_ || pumping_ || tw::user::this_thread().id != ui_.id) return;
    pumping_ = true;
    ready_ = false;
    while (!lost_ && XPending(dpy_) > 0) {
      XEvent ev;
      XNextEvent(dpy_, &ev);
      handle(ev);
    }
    pumping_ = false;
    rearm();
  }

  void flush() override {
    if (lost_ || tw::user::this_thread().id != ui_.id) return;
    reconcile();
    XFlush(dpy_);
    if (XEventsQueued(dpy_, QueuedAlready) > 0) ready_ = true;
  }

  void sync() {
    if (lost_) return;
    flush();
    XSync(dpy_, False);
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

  void place_hints(Shown& s) {
    XSizeHints* h = XAllocSizeHints();
    h->flags = USPosition | USSize | PPosition | PSize;
    h->x = s.where.left;
    h->y = s.where.top;
    h->width = std::max<LONG>(1, s.where.right - s.where.left);
    h->height = std::max<LONG>(1, s.where.bottom - s.where.top);
    XSetWMNormalHints(dpy_, s.xid, h);
    XFree(h);
  }

  Shown make(Window* w) {
    Shown s;
    s.managed = captioned(w);
    s.where = shown_rect(w, s.managed);
    XSetWindowAttributes a{};
    a.override_redirect = s.managed ? False : True;
    a.background_pixmap = None;
    a.event_mask = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                   ButtonReleaseMask | PointerMotionMask | FocusChangeMask;
    const int width = std::max<LONG>(1, s.where.right - s.where.left);
    const int height = std::max<LONG>(1, s.where.bottom - s.where.top);
    s.xid = XCreateWindow(dpy_, RootWindow(dpy_, screen_), s.where.left, s.where.top, width, height, 0, depth_,
                          InputOutput, visual_, CWOverrideRedirect | CWBackPixmap | CWEventMask, &a);
    XClassHint cls{const_cast<char*>("tarnwick"), const_cast<char*>("tarnwick")};
    XSetClassHint(dpy_, s.xid, &cls);
    XSetWMProtocols(dpy_, s.xid, &wm_delete_, 1);
    const Atom type = is_dialog(w) ? net_type_dialog_ : net_type_normal_;
    XChangeProperty(dpy_, s.xid, net_type_, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&type),
                    1);
    place_hints(s);
    set_title(s, w->text);
    set_owner(s, window_of(w->owner));
    by_xid_[s.xid] = w->handle;
    return s;
  }

  // Brings the display's windows in line with the layer's: made, titled,
  // placed, stacked, mapped or gone; then the drawn parts of the surfaces.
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
      by_xid_.erase(it->second.xid);
      XDestroyWindow(dpy_, it->second.xid);
      it = shown_.erase(it);
    }
    std::vector<::Window> order;
    for (Window* w : tops) {
      const bool visible = (w->style & WS_VISIBLE) && !(w->style & WS_MINIMIZE);
      auto it = shown_.find(w->handle);
      if (it == shown_.end()) {
        if (!visible) continue;
        it = shown_.emplace(w->handle, make(w)).first;
      }
      Shown& s = it->second;
      if (s.title != w->text) set_title(s, w->text);
      // An owner shown later (it lies below in the Z order) is named then.
      if (const ::Window o = window_of(w->owner); o != s.owner) set_owner(s, o);
      const RECT want = shown_rect(w, s.managed);
      if (!EqualRect(&want, &s.where)) {
        s.where = want;
        XMoveResizeWindow(dpy_, s.xid, want.left, want.top, std::max<LONG>(1, want.right - want.left),
                          std::max<LONG>(1, want.bottom - want.top));
      }
      s.part_in_surface = RECT{want.left - w->rect.left, want.top - w->rect.top, want.right - w->rect.left,
                               want.bottom - w->rect.top};
      if (visible && !s.mapped) {
        place_hints(s);
        XMapWindow(dpy_, s.xid);
        s.mapped = true;
        w->paint.drawn = s.part_in_surface;
      } else if (!visible && s.mapped) {
        XUnmapWindow(dpy_, s.xid);
        s.mapped = false;
      }
      if (s.mapped) order.push_back(s.xid);
    }
    if (order != stacked_ && !order.empty()) {
      XRestackWindows(dpy_, order.data(), static_cast<int>(order.size()));
      stacked_ = order;
    }
    for (Window* w : tops) {
      auto it = shown_.find(w->handle);
      if (it == shown_.end() || !it->second.mapped || empty(w->paint.drawn)) continue;
      const RECT part = w->paint.drawn;
      w->paint.drawn = RECT{};
      put(w, it->second, part);
    }
  }

  // part: window coordinates of w's surface.
  void put(Window* w, const Shown& s, RECT part) {
    part = intersect(part, s.part_in_surface);
    if (empty(part) || !w->paint.surface) return;
    auto bm = tw::gdi::find_as<tw::gdi::Bitmap>(static_cast<HBITMAP>(w->paint.surface.get()), OBJ_BITMAP);
    if (!bm || bm->bpp != 32 || bm->bottom_up || bm->px.empty()) return;
    part = intersect(part, RECT{0, 0, bm->width, bm->height});
    if (empty(part)) return;
    // The image lies over the surface's own memory: no copy.
    XImage* img = XCreateImage(dpy_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0,
                               reinterpret_cast<char*>(bm->px.data()), static_cast<unsigned>(bm->width),
                               static_cast<unsigned>(bm->height), 32, bm->width * 4);
    if (!img) return;
    // The pixels are words in this machine's order; Xlib swaps them for a
    // server of the other order.
    const std::uint32_t probe = 1;
    img->byte_order = *reinterpret_cast<const unsigned char*>(&probe) == 1 ? LSBFirst : MSBFirst;
    XPutImage(dpy_, s.xid, DefaultGC(dpy_, screen_), img, part.left, part.top, part.left - s.part_in_surface.left,
              part.top - s.part_in_surface.top, static_cast<unsigned>(part.right - part.left),
              static_cast<unsigned>(part.bottom - part.top));
    img->data = nullptr;
    XDestroyImage(img);
  }

  HWND hwnd_of(::Window xid) const {
    auto it = by_xid_.find(xid);
    return it == by_xid_.end() ? nullptr : it->second;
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
  }

  void button(const XButtonEvent& b, bool down) {
    DWORD flags = 0, data = 0;
    switch (b.button) {
      case 1: flags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP; break;
      case 2: flags = down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP; break;
      case 3: flags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP; break;
      case 4: case 5:
        if (!down) return;
        flags = MOUSEEVENTF_WHEEL;
        data = static_cast<DWORD>(b.button == 4 ? WHEEL_DELTA : -WHEEL_DELTA);
        break;
      case 6: case 7:
        if (!down) return;
        flags = MOUSEEVENTF_HWHEEL;
        data = static_cast<DWORD>(b.button == 7 ? WHEEL_DELTA : -WHEEL_DELTA);
        break;
      case 8: case 9:
        flags = down ? MOUSEEVENTF_XDOWN : MOUSEEVENTF_XUP;
        data = b.button == 8 ? XBUTTON1 : XBUTTON2;
        break;
      default: return;
    }
    send_mouse(b.x_root, b.y_root, flags, data);
  }

  void key(XKeyEvent& k, bool down) {
    const KeySym sym = XLookupKeysym(&k, 0);
    const WORD vk = virtual_key(sym);
    if (!vk) return;
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &in, sizeof in);
  }

  // A window manager (or the server, unmanaged) placed the window: it
  // reaches the layer as a user's move or size would.
  void configured(HWND hwnd, Shown& s, const XConfigureEvent& c) {
    int x = c.x, y = c.y;
    if (!c.send_event && s.managed) {
      ::Window child;
      XTranslateCoordinates(dpy_, s.xid, RootWindow(dpy_, screen_), 0, 0, &x, &y, &child);
    }
    const RECT now{x, y, x + c.width, y + c.height};
    if (EqualRect(&now, &s.where)) return;
    tw::user::WindowPtr w = tw::user::find_window(hwnd);
    if (!w) return;
    // The layer's window around the shown part.
    const RECT shown = shown_rect(w.get(), s.managed);
    const RECT r{now.left - (shown.left - w->rect.left), now.top - (shown.top - w->rect.top),
                 now.right + (w->rect.right - shown.right), now.bottom + (w->rect.bottom - shown.bottom)};
    s.where = now;
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  void handle(XEvent& ev) {
    const HWND hwnd = hwnd_of(ev.xany.window);
    if (!hwnd) return;
    auto it = shown_.find(hwnd);
    if (it == shown_.end()) return;
    Shown& s = it->second;
    switch (ev.type) {
      case Expose: {
        tw::user::WindowPtr w = tw::user::find_window(hwnd);
        if (!w) return;
        const RECT part{s.part_in_surface.left + ev.xexpose.x, s.part_in_surface.top + ev.xexpose.y,
                        s.part_in_surface.left + ev.xexpose.x + ev.xexpose.width,
                        s.part_in_surface.top + ev.xexpose.y + ev.xexpose.height};
        put(w.get(), s, part);
        break;
      }
      case ConfigureNotify: configured(hwnd, s, ev.xconfigure); break;
      case ClientMessage:
        if (ev.xclient.message_type == wm_protocols_ && static_cast<Atom>(ev.xclient.data.l[0]) == wm_delete_)
          PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
      case ButtonPress: button(ev.xbutton, true); break;
      case ButtonRelease: button(ev.xbutton, false); break;
      case MotionNotify: send_mouse(ev.xmotion.x_root, ev.xmotion.y_root, 0, 0); break;
      case KeyPress: key(ev.xkey, true); break;
      case KeyRelease: key(ev.xkey, false); break;
      case FocusIn:
        if (ev.xfocus.mode == NotifyNormal && GetActiveWindow() != hwnd) SetActiveWindow(hwnd);
        break;
      case FocusOut:
        if (ev.xfocus.mode == NotifyNormal && GetActiveWindow() == hwnd) {
          // Another program's window took the focus: none of ours is active.
          SetActiveWindow(nullptr);
        }
        break;
      default: break;
    }
  }

  Display* dpy_;
  tw::user::ThreadState& ui_;
  int screen_ = 0;
  Visual* visual_ = nullptr;
  int depth_ = 24;
  Atom wm_protocols_ = 0, wm_delete_ = 0, net_wm_name_ = 0, utf8_ = 0, net_type_ = 0, net_type_dialog_ = 0,
       net_type_normal_ = 0;
  std::map<HWND, Shown> shown_;
  std::map<::Window, HWND> by_xid_;
  std::vector<::Window> stacked_;
  std::atomic<bool> ready_{false};
  bool pumping_ = false;
  std::atomic<bool> lost_{false};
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

bool start(const char* display_name) {
  if (g_presenter) return true;
  XSetErrorHandler(on_protocol_error);
  XSetIOErrorHandler(on_io_error);
  Display* dpy = XOpenDisplay(display_name);
  if (!dpy) return false;
  const int scr = DefaultScreen(dpy);
  Visual* v = DefaultVisual(dpy, scr);
  // The surfaces' 0x00RRGGBB pixels go out as they are: a 24-bit TrueColor
  // visual with the usual masks takes them.
  if (DefaultDepth(dpy, scr) != 24 || v->red_mask != 0xFF0000 || v->green_mask != 0xFF00 || v->blue_mask != 0xFF) {
    std::fprintf(stderr, "twplatform: the display's visual cannot show the windows; running without a screen\n");
    XCloseDisplay(dpy);
    return false;
  }
  XSetIOErrorExitHandler(dpy, on_io_exit, nullptr);
  tw::user::presenter::set_screen_size(DisplayWidth(dpy, scr), DisplayHeight(dpy, scr));
  g_presenter = new Presenter(dpy, tw::user::this_thread());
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

unsigned long window_of(void* hwnd) { return g_presenter ? g_presenter->window_of(static_cast<HWND>(hwnd)) : 0; }

}  // namespace tw::screen
