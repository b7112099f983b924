// The presenter: the layer's top-level windows as X windows on a server of
// the test's own, their pixels, and what the display's window manager does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <ostream>
#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/testing/paint.h"
#include "platform/testing/screen.h"
#include "screen_events.h"
#include "user_fixture.h"

// Xlib last: its macros (Bool, None, Status) would clash with what comes before.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tw::testing {
namespace {

struct Seen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Seen> g_seen;

// Paints a pattern the pixel comparison can tell apart: four coloured
// quarters and a black diagonal.
LRESULT CALLBACK PatternProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_SYSCOMMAND || msg == WM_SIZE || msg == WM_MOVE || msg == WM_CLOSE || msg == WM_LBUTTONDOWN ||
      msg == WM_LBUTTONUP || msg == WM_MOUSEWHEEL || msg == WM_CHAR)
    g_seen.push_back({msg, wp, lp});
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT c;
    GetClientRect(hwnd, &c);
    const int mx = c.right / 2, my = c.bottom / 2;
    const COLORREF colours[4] = {RGB(200, 30, 40), RGB(20, 160, 60), RGB(30, 60, 220), RGB(250, 220, 10)};
    const RECT parts[4] = {{0, 0, mx, my}, {mx, 0, c.right, my}, {0, my, mx, c.bottom}, {mx, my, c.right, c.bottom}};
    for (int i = 0; i < 4; ++i) {
      HBRUSH b = CreateSolidBrush(colours[i]);
      FillRect(dc, &parts[i], b);
      DeleteObject(b);
    }
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, c.right, c.bottom);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

class ScreenTest : public UserTest {
 protected:
  static constexpr const char* kPattern = "PatternWindow";

  void SetUp() override {
    UserTest::SetUp();
    g_seen.clear();
    ASSERT_NE(0, Register(kPattern, PatternProc));
    ASSERT_TRUE(server.Ok()) << server.Failure();
    peer = XOpenDisplay(server.Name().c_str());
    ASSERT_NE(nullptr, peer);
    ASSERT_TRUE(shown.Ok());
  }
  void TearDown() override {
    if (peer) XCloseDisplay(peer);
  }

  std::string Property(::Window w, const char* name, const char* type) {
    Atom actual;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    std::string out;
    if (XGetWindowProperty(peer, w, XInternAtom(peer, name, False), 0, 4096, False, XInternAtom(peer, type, False),
                           &actual, &format, &n, &after, &data) == Success &&
        data) {
      // Xlib hands 32-bit items over as longs.
      out.assign(reinterpret_cast<char*>(data), n * (format == 32 ? sizeof(long) : format / 8));
      XFree(data);
    }
    return out;
  }
  std::vector<Atom> Atoms(::Window w, const char* name) {
    const std::string raw = Property(w, name, "ATOM");
    std::vector<Atom> out;
    for (std::size_t i = 0; i + sizeof(long) <= raw.size(); i += sizeof(long)) {
      long v;
      std::memcpy(&v, raw.data() + i, sizeof v);
      out.push_back(static_cast<Atom>(v));
    }
    return out;
  }
  XWindowAttributes Attributes(::Window w) {
    XWindowAttributes a{};
    XGetWindowAttributes(peer, w, &a);
    return a;
  }
  bool Viewable(::Window w) { return Attributes(w).map_state == IsViewable; }

  XServer server;
  Presenting shown{server.Name()};
  Display* peer = nullptr;
};

TEST_F(ScreenTest, TopLevelWindowsMapWithTheirTitleClassOwnerAndType) {
  // The title is ANSI (1252): é goes out as UTF-8.
  HWND main = Top("Tarnwick \xE9t\xE9", {40, 30, 640, 470}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, kPattern);
  HWND dialog = Top("Options", {100, 100, 400, 300}, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, "#32770", main);
  HWND popup = Top("", {200, 200, 300, 260}, WS_POPUP | WS_BORDER | WS_VISIBLE, kClass, main);
  shown.Sync();
  XSync(peer, False);

  const ::Window xmain = shown.XWindowOf(main), xdialog = shown.XWindowOf(dialog), xpopup = shown.XWindowOf(popup);
  ASSERT_NE(0u, xmain);
  ASSERT_NE(0u, xdialog);
  ASSERT_NE(0u, xpopup);
  EXPECT_TRUE(Viewable(xmain));
  EXPECT_EQ("Tarnwick \xC3\xA9t\xC3\xA9", Property(xmain, "_NET_WM_NAME", "UTF8_STRING"));
  XClassHint cls{};
  ASSERT_NE(0, XGetClassHint(peer, xmain, &cls));
  EXPECT_STREQ("tarnwick", cls.res_name);
  EXPECT_STREQ("tarnwick", cls.res_class);
  XFree(cls.res_name);
  XFree(cls.res_class);
  const std::vector<Atom> protocols = Atoms(xmain, "WM_PROTOCOLS");
  EXPECT_NE(protocols.end(), std::find(protocols.begin(), protocols.end(), XInternAtom(peer, "WM_DELETE_WINDOW", False)));
  EXPECT_FALSE(Attributes(xmain).override_redirect);

  ::Window owner = 0;
  ASSERT_NE(0, XGetTransientForHint(peer, xdialog, &owner));
  EXPECT_EQ(xmain, owner);
  EXPECT_EQ(std::vector<Atom>{XInternAtom(peer, "_NET_WM_WINDOW_TYPE_DIALOG", False)},
            Atoms(xdialog, "_NET_WM_WINDOW_TYPE"));
  EXPECT_EQ(std::vector<Atom>{XInternAtom(peer, "_NET_WM_WINDOW_TYPE_NORMAL", False)},
            Atoms(xmain, "_NET_WM_WINDOW_TYPE"));

  // A popup without caption is the server's alone, over its whole rectangle.
  const XWindowAttributes pa = Attributes(xpopup);
  EXPECT_TRUE(pa.override_redirect);
  EXPECT_EQ(200, pa.x);
  EXPECT_EQ(200, pa.y);
  EXPECT_EQ(100, pa.width);
  EXPECT_EQ(60, pa.height);

  // A captioned window shows its client area where the layer has it.
  RECT client;
  GetClientRect(main, &client);
  POINT origin{0, 0};
  ClientToScreen(main, &origin);
  const XWindowAttributes ma = Attributes(xmain);
  EXPECT_EQ(origin.x, ma.x);
  EXPECT_EQ(origin.y, ma.y);
  EXPECT_EQ(client.right, ma.width);
  EXPECT_EQ(client.bottom, ma.height);

  // Retitled, hidden and shown again, the display follows.
  SetWindowTextA(main, "Renamed");
  ShowWindow(popup, SW_HIDE);
  shown.Sync();
  XSync(peer, False);
  EXPECT_EQ("Renamed", Property(xmain, "_NET_WM_NAME", "UTF8_STRING"));
  EXPECT_FALSE(Viewable(xpopup));
  ShowWindow(popup, SW_SHOWNOACTIVATE);
  DestroyWindow(dialog);
  shown.Sync();
  XSync(peer, False);
  EXPECT_TRUE(Viewable(xpopup));
  EXPECT_EQ(0u, shown.XWindowOf(dialog));
}

TEST_F(ScreenTest, TheServerShowsTheSurfacesPixels) {
  HWND main = Top("Pixels", {50, 40, 450, 340}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, kPattern);
  shown.Sync();
  XSync(peer, False);
  const ::Window x = shown.XWindowOf(main);
  ASSERT_NE(0u, x);
  RECT c;
  GetClientRect(main, &c);
  XImage* img = XGetImage(peer, x, 0, 0, static_cast<unsigned>(c.right), static_cast<unsigned>(c.bottom), AllPlanes,
                          ZPixmap);
  ASSERT_NE(nullptr, img);
  int differ = 0;
  for (int y = 0; y < c.bottom; ++y)
    for (int xx = 0; xx < c.right; ++xx) {
      const COLORREF want = WindowPixel(main, xx, y);
      const unsigned long got = XGetPixel(img, xx, y);
      const COLORREF as_ref = RGB((got >> 16) & 0xFF, (got >> 8) & 0xFF, got & 0xFF);
      if (want != as_ref && differ++ < 5) ADD_FAILURE() << "pixel " << xx << "," << y << ": " << std::hex << as_ref << " != " << want;
    }
  EXPECT_EQ(0, differ);
  EXPECT_EQ(RGB(200, 30, 40), WindowPixel(main, 5, c.bottom / 2 - 5));
  XDestroyImage(img);
}

TEST_F(ScreenTest, WindowManagersCloseBecomesTheCloseCommand) {
  HWND main = Top("Close me", {50, 40, 450, 340}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, kPattern);
  shown.Sync();
  const ::Window x = shown.XWindowOf(main);
  ASSERT_NE(0u, x);
  tw::testing::SendDeleteWindow(peer, x);
  shown.Sync();
  bool sc_close = false;
  for (const Seen& s : g_seen) sc_close = sc_close || (s.message == WM_SYSCOMMAND && (s.wParam & 0xFFF0) == SC_CLOSE);
  EXPECT_TRUE(sc_close);
  // The default procedure closes it, and the display drops its window.
  EXPECT_FALSE(IsWindow(main));
  EXPECT_EQ(0u, shown.XWindowOf(main));
}

TEST_F(ScreenTest, AConfigureFromTheDisplayMovesAndSizesTheWindow) {
  HWND main = Top("Sized", {50, 40, 450, 340}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, kPattern);
  shown.Sync();
  const ::Window x = shown.XWindowOf(main);
  ASSERT_NE(0u, x);
  g_seen.clear();
  // As a window manager places it: the client area at (100, 120), 500 x 350.
  XMoveResizeWindow(peer, x, 100, 120, 500, 350);
  XSync(peer, False);
  shown.Sync();
  RECT c;
  GetClientRect(main, &c);
  EXPECT_EQ(500, c.right);
  EXPECT_EQ(350, c.bottom);
  POINT origin{0, 0};
  ClientToScreen(main, &origin);
  EXPECT_EQ(100, origin.x);
  EXPECT_EQ(120, origin.y);
  bool sized = false, moved = false;
  for (const Seen& s : g_seen) {
    sized = sized || (s.message == WM_SIZE && s.lParam == MAKELPARAM(500, 350));
    moved = moved || (s.message == WM_MOVE && s.lParam == MAKELPARAM(100, 120));
  }
  EXPECT_TRUE(sized);
  EXPECT_TRUE(moved);
  // Repainted at the new size, and the server shows it.
  XSync(peer, False);
  XImage* img = XGetImage(peer, x, 0, 0, 500, 350, AllPlanes, ZPixmap);
  ASSERT_NE(nullptr, img);
  const unsigned long px = XGetPixel(img, 490, 340);
  EXPECT_EQ(WindowPixel(main, 490, 340), RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF));
  EXPECT_EQ(RGB(250, 220, 10), WindowPixel(main, 490, 340));
  XDestroyImage(img);
}

TEST_F(ScreenTest, TheDisplaysButtonsWheelAndKeysReachTheWindow) {
  HWND main = Top("Input", {50, 40, 450, 340}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, kPattern);
  SetFocus(main);
  shown.Sync();
  const ::Window x = shown.XWindowOf(main);
  ASSERT_NE(0u, x);
  POINT origin{0, 0};
  ClientToScreen(main, &origin);
  g_seen.clear();
  auto button = [&](int type, unsigned b) { screen_events::SendButton(peer, x, origin, type, b); };
  auto key = [&](int type, KeySym sym) { screen_events::SendKey(peer, x, type, XKeysymToKeycode(peer, sym)); };
  button(ButtonPress, 1);
  button(ButtonRelease, 1);
  button(ButtonPress, 5);  // the wheel turned towards the user
  button(ButtonRelease, 5);
  key(KeyPress, XK_a);
  key(KeyRelease, XK_a);
  XSync(peer, False);
  shown.Sync();
  std::vector<UINT> order;
  for (const Seen& s : g_seen) order.push_back(s.message);
  EXPECT_EQ((std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEWHEEL, WM_CHAR}), order);
  if (order.size() == 4) {
    EXPECT_EQ(MAKELPARAM(30, 20), g_seen[0].lParam);
    EXPECT_EQ(-WHEEL_DELTA, static_cast<short>(HIWORD(g_seen[2].wParam)));
    EXPECT_EQ(static_cast<WPARAM>('a'), g_seen[3].wParam);
  }
}


// The server's pixel at (x, y) of an image it gave, as the surface's colour
// would be at the server's depth.
struct Format {
  const char* name;
  const char* screen;
  std::vector<std::string> options;
  bool shared_memory;  // the presenter may use MIT-SHM
  bool expect_shared;
  bool expect_copy_free;  // the server takes the surface's own memory
};

void PrintTo(const Format& f, std::ostream* os) { *os << f.name; }

class ScreenFormatTest : public UserTest, public ::testing::WithParamInterface<Format> {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_NE(0, Register("PatternWindow", PatternProc));
    server = std::make_unique<XServer>(GetParam().screen, GetParam().options);
    ASSERT_TRUE(server->Ok()) << server->Failure();
    peer = XOpenDisplay(server->Name().c_str());
    ASSERT_NE(nullptr, peer);
    shown = std::make_unique<Presenting>(server->Name(), GetParam().shared_memory);
    ASSERT_TRUE(shown->Ok());
  }
  void TearDown() override {
    shown.reset();
    if (peer) XCloseDisplay(peer);
  }
  // The surface's colour as the server's visual holds it.
  unsigned long AtDepth(COLORREF c) {
    Visual* v = DefaultVisual(peer, DefaultScreen(peer));
    auto place = [](unsigned v8, unsigned long mask) {
      int low = 0, bits = 0;
      while (!(mask >> low & 1)) ++low;
      while (mask >> (low + bits) & 1) ++bits;
      return static_cast<unsigned long>(bits >= 8 ? v8 << (bits - 8) : v8 >> (8 - bits)) << low;
    };
    return place(GetRValue(c), v->red_mask) | place(GetGValue(c), v->green_mask) | place(GetBValue(c), v->blue_mask);
  }
  // How many pixels of the window's client area differ from its surface.
  int Differing(HWND hwnd, ::Window x) {
    RECT c;
    GetClientRect(hwnd, &c);
    XImage* img = XGetImage(peer, x, 0, 0, static_cast<unsigned>(c.right), static_cast<unsigned>(c.bottom), AllPlanes,
                            ZPixmap);
    if (!img) return -1;
    int differ = 0;
    for (int y = 0; y < c.bottom; ++y)
      for (int xx = 0; xx < c.right; ++xx)
        if (XGetPixel(img, xx, y) != AtDepth(WindowPixel(hwnd, xx, y)) && differ++ < 3)
          ADD_FAILURE() << "pixel " << xx << "," << y;
    XDestroyImage(img);
    return differ;
  }

  std::unique_ptr<XServer> server;
  std::unique_ptr<Presenting> shown;
  Display* peer = nullptr;
};

TEST_P(ScreenFormatTest, TheServerShowsTheSurfacesPixelsAtItsDepth) {
  HWND main = Top("Pixels", {50, 40, 450, 340}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, "PatternWindow");
  shown->Sync();
  XSync(peer, False);
  EXPECT_EQ(GetParam().expect_shared, shown->SharedMemory());
  const ::Window x = shown->XWindowOf(main);
  ASSERT_NE(0u, x);
  EXPECT_EQ(0, Differing(main, x));
  // Sized, it is painted and sent again.
  SetWindowPos(main, nullptr, 0, 0, 600, 420, SWP_NOMOVE | SWP_NOZORDER);
  shown->Sync();
  XSync(peer, False);
  EXPECT_EQ(0, Differing(main, x));
  // A part painted again, then the window made smaller: the new surface
  // is read as well as the first.
  const RECT part{20, 20, 120, 90};
  InvalidateRect(main, &part, FALSE);
  UpdateWindow(main);
  SetWindowPos(main, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
  shown->Sync();
  XSync(peer, False);
  EXPECT_EQ(0, Differing(main, x));
  // At the surfaces' own format nothing is copied on the way out; with
  // MIT-SHM the server reads the surfaces' memory itself.
  if (GetParam().expect_copy_free) EXPECT_EQ(0u, shown->BytesCopied());
  else EXPECT_GT(shown->BytesCopied(), 0u);
  EXPECT_EQ(GetParam().expect_copy_free && GetParam().expect_shared, shown->BytesReadInPlace() > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, ScreenFormatTest,
    ::testing::Values(Format{"shared memory", "1024x768x24", {}, true, true, true},
                      Format{"a server without MIT-SHM", "1024x768x24", {"-extension", "MIT-SHM"}, true, false, true},
                      Format{"over the connection", "1024x768x24", {}, false, false, true},
                      Format{"16 bits with shared memory", "1024x768x16", {}, true, true, false},
                      Format{"16 bits over the connection", "1024x768x16", {"-extension", "MIT-SHM"}, true, false,
                             false}),
    [](const ::testing::TestParamInfo<Format>& i) {
      std::string n = i.param.name;
      for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

// Paints one colour over what it is asked to paint.
COLORREF g_fill = RGB(0, 0, 0);
LRESULT CALLBACK FillProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH b = CreateSolidBrush(g_fill);
    FillRect(dc, &ps.rcPaint, b);
    DeleteObject(b);
    EndPaint(hwnd, &ps);
    return 0;
  }
  if (msg == WM_ERASEBKGND) return 1;
  return DefWindowProcA(hwnd, msg, wp, lp);
}

TEST_F(ScreenTest, OnlyThePartsPaintedGoToTheServer) {
  ASSERT_NE(0, Register("FillWindow", FillProc));
  g_fill = RGB(10, 200, 30);
  HWND main = Top("Parts", {50, 40, 450, 340}, WS_POPUP | WS_VISIBLE, "FillWindow");
  shown.Sync();
  const ::Window x = shown.XWindowOf(main);
  ASSERT_NE(0u, x);
  // Another client paints the X window black: what the presenter sends
  // next shows where it is not black.
  GC gc = XCreateGC(peer, x, 0, nullptr);
  XSetForeground(peer, gc, BlackPixel(peer, DefaultScreen(peer)));
  XFillRectangle(peer, x, gc, 0, 0, 400, 300);
  XFreeGC(peer, gc);
  XSync(peer, False);
  g_fill = RGB(240, 20, 20);
  const RECT corner_a{10, 10, 30, 30}, corner_b{360, 260, 390, 290};
  // Two paint passes before the presenter looks: a corner each.
  InvalidateRect(main, &corner_a, FALSE);
  UpdateWindow(main);
  InvalidateRect(main, &corner_b, FALSE);
  UpdateWindow(main);
  shown.Sync();
  XSync(peer, False);
  XImage* img = XGetImage(peer, x, 0, 0, 400, 300, AllPlanes, ZPixmap);
  ASSERT_NE(nullptr, img);
  auto at = [&](int px, int py) { return XGetPixel(img, px, py) & 0xFFFFFF; };
  EXPECT_EQ(0xF01414u, at(20, 20));
  EXPECT_EQ(0xF01414u, at(370, 270));
  // The middle was painted by neither pass: what lies between two parts
  // is not sent with them.
  EXPECT_EQ(0u, at(200, 150));
  EXPECT_EQ(0u, at(5, 5));
  XDestroyImage(img);
}

}  // namespace
}  // namespace tw::testing
