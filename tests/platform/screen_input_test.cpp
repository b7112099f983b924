// The presenter's input and state: the display's buttons, keys, crossing
// and focus as the messages they give, and the windows' place, size and
// state going both ways between the layer and the display.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/testing/oledrag.h"
#include "platform/testing/screen.h"
#include "screen_events.h"
#include "user_fixture.h"

// Xlib last: its macros (Bool, None, Status) would clash with what comes before.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace tw::testing {
namespace {

// One message cut down to the part the tests compare. The equality serves both whole-list
// comparisons and std::find.
struct Heard {
  UINT message;
  WPARAM wParam;
  bool operator==(const Heard&) const = default;
};
// GoogleTest finds this function by its name and argument type, so a failed comparison prints
// message numbers in hex instead of raw bytes.
void PrintTo(const Heard& h, std::ostream* os) { *os << "{" << std::hex << h.message << ", " << h.wParam << "}"; }

// Filled by HearingProc and emptied by Take. It is global because a window procedure has no access
// to the fixture.
std::vector<Heard> g_heard;

// Key-up and mouse-move messages are not in the list, so a key's release adds nothing and the
// expected lists name only key-downs and characters.
bool Recorded(UINT m) {
  switch (m) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: case WM_MBUTTONDOWN: case WM_MBUTTONUP:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_XBUTTONDOWN: case WM_XBUTTONUP: case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: case WM_KEYDOWN: case WM_SYSKEYDOWN: case WM_CHAR: case WM_SYSCHAR: case WM_ACTIVATE:
    case WM_NCACTIVATE: case WM_MOUSELEAVE: case WM_SIZE: case WM_SYSCOMMAND:
      return true;
    default: return false;
  }
}

// Mouse messages keep their high word (wheel turn, X button); keys and
// characters their code; activation its state.
WPARAM Kept(UINT m, WPARAM wp) {
  switch (m) {
    case WM_MOUSEWHEEL: case WM_MOUSEHWHEEL: case WM_XBUTTONDOWN: case WM_XBUTTONUP:
      // The low word holds the buttons and modifiers that are down and is dropped. A turn of -120
      // is kept as the unsigned word 0xFF88, that is 65416.
      return static_cast<WPARAM>(static_cast<WORD>(HIWORD(wp)));
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: case WM_MBUTTONDOWN: case WM_MBUTTONUP:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_MOUSELEAVE:
      // The wParam of these carries only state flags such as MK_LBUTTON, which the tests do not
      // compare.
      return 0;
    // The high word tells whether the window is minimized; only the kind of activation is kept.
    case WM_ACTIVATE: return LOWORD(wp);
    // The system uses the low four bits of a WM_SYSCOMMAND wParam for itself, so they are masked
    // off before a comparison with an SC_ value.
    case WM_SYSCOMMAND: return wp & 0xFFF0;
    default: return wp;
  }
}

LRESULT CALLBACK HearingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Noted before the default handling, so messages that DefWindowProcA sends in turn come after
  // the one that caused them.
  if (Recorded(msg)) g_heard.push_back({msg, Kept(msg, wp)});
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// Fixture with two connections to one X server: shown presents the layer's windows there, while
// peer plays the user, another client or the window manager. Tests act through one side and look
// at the other, with a sync between.
class ScreenInputTest : public UserTest {
 protected:
  static constexpr const char* kHearing = "HearingWindow";

  void SetUp() override {
    UserTest::SetUp();
    g_heard.clear();
    // Without CS_DBLCLKS the second of two quick presses would arrive as a plain WM_LBUTTONDOWN.
    ASSERT_NE(0, Register(kHearing, HearingProc, CS_DBLCLKS));
    ASSERT_TRUE(server.Ok()) << server.Failure();
    peer = XOpenDisplay(server.Name().c_str());
    ASSERT_NE(nullptr, peer);
    ASSERT_TRUE(shown.Ok());
  }
  void TearDown() override {
    // TearDown runs even when an ASSERT stopped SetUp early, so the connection may never have been
    // opened.
    if (peer) XCloseDisplay(peer);
  }

  // A managed window at (50, 40) with the keyboard focus.
  HWND Main() {
    // Stores the X window and the client area's screen origin, which the event helpers use. Main
    // returns a value and so cannot ASSERT; its callers check x against 0 themselves.
    HWND main = Top("Input", {50, 40, 450, 340}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, kHearing);
    SetFocus(main);
    shown.Sync();
    x = shown.XWindowOf(main);
    origin = POINT{0, 0};
    ClientToScreen(main, &origin);
    // Showing and focusing the window has already produced messages; dropping them lets a test
    // start from an empty list.
    g_heard.clear();
    return main;
  }

  // The position is left at its default, 30, 20 in the client area, so repeated presses fall on
  // one spot and can count as a double click.
  void Button(int type, unsigned button, unsigned state = 0) {
    screen_events::SendButton(peer, x, origin, type, button, state);
  }
  void Key(int type, unsigned keycode, unsigned state) { screen_events::SendKey(peer, x, type, keycode, state); }
  // NotifyNormal marks a real pointer movement, as opposed to the crossings that the start or end
  // of a grab produces.
  void Crossing(int type) {
    XEvent ev{};
    ev.xcrossing.type = type;
    ev.xcrossing.window = x;
    ev.xcrossing.root = DefaultRootWindow(peer);
    ev.xcrossing.x_root = origin.x + 30;
    ev.xcrossing.y_root = origin.y + 20;
    ev.xcrossing.mode = NotifyNormal;
    ev.xcrossing.detail = NotifyAncestor;
    ev.xcrossing.same_screen = True;
    XSendEvent(peer, x, False, NoEventMask, &ev);
  }
  // What the events sent since the last look gave.
  std::vector<Heard> Take() {
    // The order matters: the first sync makes the server process what peer sent, the second lets
    // the layer handle it. The other way round, the layer could look before the events had
    // arrived.
    XSync(peer, False);
    shown.Sync();
    std::vector<Heard> out;
    out.swap(g_heard);
    return out;
  }
  // Reads a property that is a list of atoms. A property that is missing or of another type gives
  // an empty list.
  std::vector<Atom> Atoms(::Window w, const char* name) {
    Atom actual;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    std::vector<Atom> out;
    if (XGetWindowProperty(peer, w, XInternAtom(peer, name, False), 0, 64, False, XA_ATOM, &actual, &format, &n,
                           &after, &data) == Success && data) {
      // Xlib hands out 32-bit property items as C longs, 8 bytes each on most 64-bit systems, so
      // the data is stepped through as long and not as a 32-bit type.
      for (unsigned long i = 0; i < n; ++i) out.push_back(static_cast<Atom>(reinterpret_cast<long*>(data)[i]));
      XFree(data);
    }
    return out;
  }
  XWindowAttributes Attributes(::Window w) {
    XWindowAttributes a{};
    XGetWindowAttributes(peer, w, &a);
    return a;
  }
  // As a window manager says it runs on the screen.
  void BecomeWindowManager() {
    // A window manager following the EWMH convention announces itself by a property on the root
    // window that names a window of its own. This one is never mapped; only its id matters.
    const ::Window check = XCreateSimpleWindow(peer, DefaultRootWindow(peer), 0, 0, 1, 1, 0, 0, 0);
    XChangeProperty(peer, DefaultRootWindow(peer), XInternAtom(peer, "_NET_SUPPORTING_WM_CHECK", False), XA_WINDOW,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&check), 1);
    XSync(peer, False);
    shown.Sync();
  }
  void SetWmState(long state) {
    // WM_STATE holds the state and the icon's window, here 0 for none. The property's type is the
    // same atom as its name.
    const long value[2] = {state, 0};
    const Atom a = XInternAtom(peer, "WM_STATE", False);
    XChangeProperty(peer, x, a, a, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(value), 2);
  }

  XServer server;
  // Initialized from the server's name, so it has to be declared after the server; being destroyed
  // in reverse order, it also goes first.
  Presenting shown{server.Name()};
  Display* peer = nullptr;
  ::Window x = 0;
  POINT origin{};
};

struct ButtonCase {
  unsigned button;
  std::vector<Heard> heard;
};

TEST_F(ScreenInputTest, EachButtonGivesItsMessages) {
  Main();
  ASSERT_NE(0u, x);
  // The cast gives -120 the form that Kept stores, 0xFF88. Positive means away from the user for
  // the vertical wheel and to the right for the horizontal one.
  const WPARAM up = WHEEL_DELTA, down = static_cast<WORD>(-WHEEL_DELTA);
  // X reports one wheel notch as a press and a release of buttons 4 to 7, but only one wheel
  // message is expected for the pair.
  const ButtonCase cases[] = {
      {1, {{WM_LBUTTONDOWN, 0}, {WM_LBUTTONUP, 0}}},
      {2, {{WM_MBUTTONDOWN, 0}, {WM_MBUTTONUP, 0}}},
      {3, {{WM_RBUTTONDOWN, 0}, {WM_RBUTTONUP, 0}}},
      {4, {{WM_MOUSEWHEEL, up}}},      // away from the user
      {5, {{WM_MOUSEWHEEL, down}}},    // towards the user
      {6, {{WM_MOUSEHWHEEL, down}}},   // to the left
      {7, {{WM_MOUSEHWHEEL, up}}},     // to the right
      {8, {{WM_XBUTTONDOWN, XBUTTON1}, {WM_XBUTTONUP, XBUTTON1}}},
      {9, {{WM_XBUTTONDOWN, XBUTTON2}, {WM_XBUTTONUP, XBUTTON2}}},
  };
  for (const ButtonCase& c : cases) {
    // Far apart in time, so that no press is a double click.
    clock.advance(1000);
    g_heard.clear();
    Button(ButtonPress, c.button);
    Button(ButtonRelease, c.button);
    EXPECT_EQ(c.heard, Take()) << "button " << c.button;
  }
}

TEST_F(ScreenInputTest, ASecondPressInTimeIsADoubleClick) {
  Main();
  ASSERT_NE(0u, x);
  // The test's clock does not move between the two presses, so the second falls within the
  // double-click time. It replaces the second WM_LBUTTONDOWN; both releases stay ordinary.
  Button(ButtonPress, 1);
  Button(ButtonRelease, 1);
  Button(ButtonPress, 1);
  Button(ButtonRelease, 1);
  EXPECT_EQ((std::vector<Heard>{{WM_LBUTTONDOWN, 0}, {WM_LBUTTONUP, 0}, {WM_LBUTTONDBLCLK, 0}, {WM_LBUTTONUP, 0}}),
            Take());
  // Beyond the double-click time it is a press again.
  clock.advance(GetDoubleClickTime() + 1);
  Button(ButtonPress, 1);
  Button(ButtonRelease, 1);
  EXPECT_EQ((std::vector<Heard>{{WM_LBUTTONDOWN, 0}, {WM_LBUTTONUP, 0}}), Take());
}

struct KeyCase {
  const char* name;
  KeySym sym;
  unsigned state;
  std::vector<Heard> heard;
};

// No event for a modifier key is sent here. The state mask of the key's own event has to be enough
// to produce the Shift, Ctrl or Alt press ahead of the key.
TEST_F(ScreenInputTest, KeysGiveTheVirtualKeysOfTheLayoutWithTheirModifiers) {
  Main();
  ASSERT_NE(0u, x);
  // Mod1Mask stands for Alt and Mod2Mask for Num Lock. Ctrl with a letter gives a control
  // character: C is the third letter, so WM_CHAR carries 3.
  const KeyCase cases[] = {
      {"a", XK_a, 0, {{WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}}},
      {"Shift+a", XK_a, ShiftMask, {{WM_KEYDOWN, VK_SHIFT}, {WM_KEYDOWN, 'A'}, {WM_CHAR, 'A'}}},
      {"z", XK_z, 0, {{WM_KEYDOWN, 'Z'}, {WM_CHAR, 'z'}}},
      {"7", XK_7, 0, {{WM_KEYDOWN, '7'}, {WM_CHAR, '7'}}},
      {"Ctrl+c", XK_c, ControlMask, {{WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, 'C'}, {WM_CHAR, 3}}},
      {"F5", XK_F5, 0, {{WM_KEYDOWN, VK_F5}}},
      {"F12", XK_F12, 0, {{WM_KEYDOWN, VK_F12}}},
      {"Alt+F3", XK_F3, Mod1Mask, {{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, VK_F3}}},
      {"Left", XK_Left, 0, {{WM_KEYDOWN, VK_LEFT}}},
      {"Shift+Down", XK_Down, ShiftMask, {{WM_KEYDOWN, VK_SHIFT}, {WM_KEYDOWN, VK_DOWN}}},
      {"Return", XK_Return, 0, {{WM_KEYDOWN, VK_RETURN}, {WM_CHAR, '\r'}}},
      {"Escape", XK_Escape, 0, {{WM_KEYDOWN, VK_ESCAPE}, {WM_CHAR, 0x1B}}},
      {"Ctrl+Escape", XK_Escape, ControlMask, {{WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, VK_ESCAPE}, {WM_CHAR, 0x1B}}},
      // The numeric keypad: its operators whatever Num Lock says, its
      // digits with Num Lock on and the editing keys with it off.
      {"Ctrl+KP_Add", XK_KP_Add, ControlMask, {{WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, VK_ADD}}},
      {"KP_Subtract", XK_KP_Subtract, 0, {{WM_KEYDOWN, VK_SUBTRACT}, {WM_CHAR, '-'}}},
      {"KP_Multiply", XK_KP_Multiply, Mod2Mask, {{WM_KEYDOWN, VK_MULTIPLY}, {WM_CHAR, '*'}}},
      {"Num Lock KP_0", XK_KP_0, Mod2Mask, {{WM_KEYDOWN, VK_NUMPAD0}, {WM_CHAR, '0'}}},
      {"Ctrl+Num Lock KP_0", XK_KP_0, ControlMask | Mod2Mask, {{WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, VK_NUMPAD0}}},
      {"KP_0", XK_KP_0, 0, {{WM_KEYDOWN, VK_INSERT}}},
      {"KP_4", XK_KP_4, 0, {{WM_KEYDOWN, VK_LEFT}}},
  };
  for (const KeyCase& c : cases) {
    // Keycodes depend on the server's keyboard, so each is looked up from its symbol; 0 means that
    // the keyboard has no such key.
    const unsigned code = XKeysymToKeycode(peer, c.sym);
    ASSERT_NE(0u, code) << c.name;
    Key(KeyPress, code, c.state);
    Key(KeyRelease, code, c.state);
    EXPECT_EQ(c.heard, Take()) << c.name;
    // An event without modifiers lets go of every one before the next case.
    Key(KeyPress, XKeysymToKeycode(peer, XK_space), 0);
    Key(KeyRelease, XKeysymToKeycode(peer, XK_space), 0);
    // If Ctrl or Alt were still held from the case before, the space would not give this plain
    // pair.
    EXPECT_EQ((std::vector<Heard>{{WM_KEYDOWN, VK_SPACE}, {WM_CHAR, ' '}}), Take()) << c.name;
  }
  // The high bit says that a key is down now. The recorded list has no key-ups, so this is the
  // direct check that the modifiers were let go.
  EXPECT_EQ(0, GetAsyncKeyState(VK_SHIFT) & 0x8000);
  EXPECT_EQ(0, GetAsyncKeyState(VK_CONTROL) & 0x8000);
  EXPECT_EQ(0, GetAsyncKeyState(VK_MENU) & 0x8000);
}

TEST_F(ScreenInputTest, ShiftLetGoRightAfterALetterStillMakesACapital) {
  Main();
  ASSERT_NE(0u, x);
  // As fast typing gives them: all four in one batch.
  const unsigned shift = XKeysymToKeycode(peer, XK_Shift_L), a = XKeysymToKeycode(peer, XK_a);
  // An X event carries the modifiers as they were just before it: the Shift press has state 0 and
  // its release still has ShiftMask.
  Key(KeyPress, shift, 0);
  Key(KeyPress, a, ShiftMask);
  Key(KeyRelease, a, ShiftMask);
  Key(KeyRelease, shift, ShiftMask);
  Key(KeyPress, a, 0);
  Key(KeyRelease, a, 0);
  std::string chars;
  // Each letter must be translated with the modifiers of its own event. Read after the whole
  // batch, Shift would already be up and the result would be "aa".
  for (const Heard& h : Take())
    if (h.message == WM_CHAR) chars += static_cast<char>(h.wParam);
  EXPECT_EQ("Aa", chars);
}

TEST_F(ScreenInputTest, AKeyWithoutAVirtualKeyIsDropped) {
  Main();
  ASSERT_NE(0u, x);
  // A key of the server's keyboard whose symbol the layout does not know.
  int min = 0, max = 0;
  XDisplayKeycodes(peer, &min, &max);
  unsigned code = 0;
  // Keyboards differ, so the first of these symbols that has a keycode is used. The test fails if
  // none has one.
  for (KeySym sym : {XK_Pause, XK_Scroll_Lock, XK_Print, XK_Hiragana, XK_F20})
    if ((code = XKeysymToKeycode(peer, sym)) != 0) break;
  ASSERT_NE(0u, code);
  Key(KeyPress, code, 0);
  Key(KeyRelease, code, 0);
  // Not even a key-down with a code of 0 may arrive.
  EXPECT_EQ(std::vector<Heard>{}, Take());
}

TEST_F(ScreenInputTest, TheDisplaysFocusActivatesAndDeactivatesAndTheFocusComesBack) {
  HWND main = Main();
  ASSERT_NE(0u, x);
  HWND edit = Child(main, 7, {10, 10, 200, 30}, WS_CHILD | WS_VISIBLE, "EDIT");
  SetFocus(edit);
  shown.Sync();
  // The focus is placed explicitly and the resulting messages thrown away, so the next change of
  // focus is the only thing measured.
  XSetInputFocus(peer, x, RevertToParent, CurrentTime);
  Take();
  // Another client's window takes the focus.
  const ::Window other = XCreateSimpleWindow(peer, DefaultRootWindow(peer), 600, 500, 50, 50, 0, 0, 0);
  XMapWindow(peer, other);
  // X refuses the focus to a window that is not viewable, so the mapping is completed before the
  // focus is set.
  XSync(peer, False);
  XSetInputFocus(peer, other, RevertToParent, CurrentTime);
  EXPECT_EQ((std::vector<Heard>{{WM_NCACTIVATE, FALSE}, {WM_ACTIVATE, WA_INACTIVE}}), Take());
  EXPECT_EQ(nullptr, GetActiveWindow());
  // With another client focused, the program has neither an active window nor a focus window, as
  // when another application is in front on Windows.
  EXPECT_EQ(nullptr, GetFocus());
  // Back to ours: active, and the edit has the focus again.
  XSetInputFocus(peer, x, RevertToParent, CurrentTime);
  EXPECT_EQ((std::vector<Heard>{{WM_NCACTIVATE, TRUE}, {WM_ACTIVATE, WA_ACTIVE}}), Take());
  EXPECT_EQ(main, GetActiveWindow());
  // The focus must return to the child that had it, not to the top-level window that X focused.
  EXPECT_EQ(edit, GetFocus());
}

TEST_F(ScreenInputTest, TheProgramsActivationMovesTheDisplaysFocus) {
  HWND main = Main();
  HWND second = Top("Second", {500, 100, 800, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, kHearing);
  shown.Sync();
  const ::Window xsecond = shown.XWindowOf(second);
  ASSERT_NE(0u, xsecond);
  auto focused = [&] {
    XSync(peer, False);
    ::Window f = 0;
    int revert = 0;
    XGetInputFocus(peer, &f, &revert);
    return f;
  };
  // Showing a new top-level window activates it, so the display's focus has already moved there
  // before SetActiveWindow brings it back.
  EXPECT_EQ(xsecond, focused());
  SetActiveWindow(main);
  shown.Sync();
  EXPECT_EQ(x, focused());
  EXPECT_EQ(main, GetActiveWindow());
}

TEST_F(ScreenInputTest, TheCaptureHoldsThePointer) {
  HWND main = Main();
  ASSERT_NE(0u, x);
  // Probes from a second client: X lets only one client hold the pointer, so the grab fails while
  // the layer has it. A successful probe is undone at once so that it does not block the layer.
  auto peer_can_grab = [&] {
    XSync(peer, False);
    const int r = XGrabPointer(peer, DefaultRootWindow(peer), False, ButtonPressMask, GrabModeAsync, GrabModeAsync,
                               0, 0, CurrentTime);
    if (r == GrabSuccess) XUngrabPointer(peer, CurrentTime);
    XSync(peer, False);
    return r == GrabSuccess;
  };
  EXPECT_TRUE(peer_can_grab());
  SetCapture(main);
  shown.Sync();
  EXPECT_FALSE(peer_can_grab());
  ReleaseCapture();
  shown.Sync();
  EXPECT_TRUE(peer_can_grab());
}

TEST_F(ScreenInputTest, ThePointerLeavingEndsLeaveTracking) {
  HWND main = Main();
  ASSERT_NE(0u, x);
  Crossing(EnterNotify);
  Take();
  // A request for WM_MOUSELEAVE holds for one leave only. The last step therefore also shows that
  // the brief exit did not use it up, since tracking is not requested again.
  TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, main, 0};
  ASSERT_TRUE(TrackMouseEvent(&tme));
  // Out and in again at once (onto a window of ours above it): no leave.
  Crossing(LeaveNotify);
  // Both crossings are sent before Take, so the layer meets them together and can see that the
  // pointer came straight back.
  Crossing(EnterNotify);
  EXPECT_EQ(std::vector<Heard>{}, Take());
  Crossing(LeaveNotify);
  EXPECT_EQ((std::vector<Heard>{{WM_MOUSELEAVE, 0}}), Take());
}

TEST_F(ScreenInputTest, TheLayersPlaceSizeAndStateReachTheDisplay) {
  HWND main = Main();
  ASSERT_NE(0u, x);
  SetWindowPos(main, nullptr, 120, 90, 500, 400, SWP_NOZORDER);
  shown.Sync();
  XSync(peer, False);
  // The X window covers the client area without the frame, so it is compared with the client
  // origin and size and not with the numbers given to SetWindowPos.
  POINT o{0, 0};
  ClientToScreen(main, &o);
  RECT c;
  GetClientRect(main, &c);
  XWindowAttributes a = Attributes(x);
  EXPECT_EQ(o.x, a.x);
  EXPECT_EQ(o.y, a.y);
  EXPECT_EQ(c.right, a.width);
  EXPECT_EQ(c.bottom, a.height);

  // Maximized: the display's state says so, and the window fills the screen.
  ShowWindow(main, SW_MAXIMIZE);
  shown.Sync();
  XSync(peer, False);
  const std::vector<Atom> state = Atoms(x, "_NET_WM_STATE");
  // Maximizing is expected to set two atoms, one for each direction.
  EXPECT_EQ(2u, state.size());
  EXPECT_NE(state.end(), std::find(state.begin(), state.end(), XInternAtom(peer, "_NET_WM_STATE_MAXIMIZED_VERT", False)));
  GetClientRect(main, &c);
  EXPECT_EQ(c.right, Attributes(x).width);
  EXPECT_TRUE(IsZoomed(main));
  // Minimized without a window manager: not shown; restored: shown again.
  ShowWindow(main, SW_MINIMIZE);
  shown.Sync();
  XSync(peer, False);
  EXPECT_EQ(IsUnmapped, Attributes(x).map_state);
  ShowWindow(main, SW_RESTORE);
  shown.Sync();
  XSync(peer, False);
  EXPECT_EQ(IsViewable, Attributes(x).map_state);
  // Restoring a minimized window brings back the state it had before, here maximized; it takes a
  // second restore to reach the normal size.
  EXPECT_TRUE(IsZoomed(main));
  ShowWindow(main, SW_RESTORE);
  shown.Sync();
  XSync(peer, False);
  EXPECT_TRUE(Atoms(x, "_NET_WM_STATE").empty());
  GetClientRect(main, &c);
  EXPECT_EQ(c.right, Attributes(x).width);
  // The same X window must have served through every change of state.
  EXPECT_EQ(x, shown.XWindowOf(main));
}

TEST_F(ScreenInputTest, TheDisplayStacksTheWindowsAsTheLayerDoes) {
  HWND a = Top("", {100, 100, 300, 300}, WS_POPUP | WS_VISIBLE, kHearing);
  HWND b = Top("", {150, 150, 350, 350}, WS_POPUP | WS_VISIBLE, kHearing);
  auto a_above_b = [&] {
    shown.Sync();
    XSync(peer, False);
    ::Window root = 0, parent = 0, *kids = nullptr;
    unsigned n = 0;
    // The children come from bottom to top, so the greater index is the window nearer the viewer.
    // A window not found keeps -1.
    XQueryTree(peer, DefaultRootWindow(peer), &root, &parent, &kids, &n);
    int at_a = -1, at_b = -1;  // bottom first
    for (unsigned i = 0; i < n; ++i) {
      if (kids[i] == shown.XWindowOf(a)) at_a = static_cast<int>(i);
      if (kids[i] == shown.XWindowOf(b)) at_b = static_cast<int>(i);
    }
    if (kids) XFree(kids);
    return at_a > at_b;
  };
  EXPECT_FALSE(a_above_b());
  // The flags leave only the change of stacking order; position, size and activation stay as they
  // are.
  SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_TRUE(a_above_b());
  SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_FALSE(a_above_b());
}

TEST_F(ScreenInputTest, SizesTheDisplayCannotTakeAreClampedAndTheLayerKeepsItsOwn) {
  HWND none = Top("", {10, 10, 10, 10}, WS_POPUP | WS_VISIBLE, kHearing);
  HWND huge = Top("", {0, 0, 100000, 50}, WS_POPUP | WS_VISIBLE, kHearing);
  shown.Sync();
  XSync(peer, False);
  const XWindowAttributes a = Attributes(shown.XWindowOf(none));
  // X does not allow a window of width or height 0, so the empty window becomes 1 by 1 on the
  // display, while the layer must still report 0 below.
  EXPECT_EQ(1, a.width);
  EXPECT_EQ(1, a.height);
  const XWindowAttributes b = Attributes(shown.XWindowOf(huge));
  EXPECT_EQ(32767, b.width);
  EXPECT_EQ(50, b.height);
  // The server's answer is no size of the user's: the layer keeps its own.
  shown.Sync();
  RECT r;
  GetWindowRect(none, &r);
  EXPECT_EQ(0, r.right - r.left);
  EXPECT_EQ(0, r.bottom - r.top);
  GetWindowRect(huge, &r);
  EXPECT_EQ(100000, r.right - r.left);
}

TEST_F(ScreenInputTest, AWindowManagersIconifyMaximizeAndRestoreReachTheWindow) {
  HWND main = Main();
  ASSERT_NE(0u, x);
  BecomeWindowManager();
  g_heard.clear();
  // Iconified: the manager unmaps the window and says it is an icon.
  SetWmState(IconicState);
  // The state is written before the unmapping, so when the layer sees the window disappear, the
  // property already says that it is an icon.
  XUnmapWindow(peer, x);
  std::vector<Heard> heard = Take();
  // Searched for instead of compared as a whole list, because size and activation messages may
  // accompany the command.
  EXPECT_NE(heard.end(), std::find(heard.begin(), heard.end(), Heard{WM_SYSCOMMAND, SC_MINIMIZE}));
  EXPECT_TRUE(IsIconic(main));
  // Opened again.
  SetWmState(NormalState);
  XMapWindow(peer, x);
  heard = Take();
  EXPECT_NE(heard.end(), std::find(heard.begin(), heard.end(), Heard{WM_SYSCOMMAND, SC_RESTORE}));
  EXPECT_FALSE(IsIconic(main));
  // Maximized and back.
  const Atom both[2] = {XInternAtom(peer, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                        XInternAtom(peer, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
  XChangeProperty(peer, x, XInternAtom(peer, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(both), 2);
  heard = Take();
  EXPECT_NE(heard.end(), std::find(heard.begin(), heard.end(), Heard{WM_SYSCOMMAND, SC_MAXIMIZE}));
  EXPECT_TRUE(IsZoomed(main));
  // Removing the property altogether counts as not maximized and must restore the window.
  XDeleteProperty(peer, x, XInternAtom(peer, "_NET_WM_STATE", False));
  heard = Take();
  EXPECT_NE(heard.end(), std::find(heard.begin(), heard.end(), Heard{WM_SYSCOMMAND, SC_RESTORE}));
  EXPECT_FALSE(IsZoomed(main));
}

TEST_F(ScreenInputTest, TheProgramAsksAWindowManagerToIconifyAndMaximize) {
  HWND main = Main();
  ASSERT_NE(0u, x);
  BecomeWindowManager();
  // The requests are addressed to the root window, and peer receives them only if it selected this
  // mask before they were sent.
  XSelectInput(peer, DefaultRootWindow(peer), SubstructureNotifyMask);
  XSync(peer, False);
  ShowWindow(main, SW_MAXIMIZE);
  shown.Sync();
  ShowWindow(main, SW_MINIMIZE);
  shown.Sync();
  XSync(peer, False);
  bool maximize = false, iconify = false;
  while (XPending(peer) > 0) {
    XEvent ev;
    XNextEvent(peer, &ev);
    // The same mask also reports windows being mapped, moved or resized; those events are skipped.
    if (ev.type != ClientMessage || ev.xclient.window != x) continue;
    char* name = XGetAtomName(peer, ev.xclient.message_type);
    const std::string what = name ? name : "";
    XFree(name);
    // In a _NET_WM_STATE request the first value 1 means that the state is to be added; 0 would
    // remove it.
    maximize = maximize || (what == "_NET_WM_STATE" && ev.xclient.data.l[0] == 1);
    iconify = iconify || (what == "WM_CHANGE_STATE" && ev.xclient.data.l[0] == IconicState);
  }
  EXPECT_TRUE(maximize);
  EXPECT_TRUE(iconify);
}

TEST_F(ScreenInputTest, AnXWindowDestroyedByAnotherClientIsMadeAgain) {
  HWND main = Main();
  ASSERT_NE(0u, x);
  XDestroyWindow(peer, x);
  XSync(peer, False);
  shown.Sync();
  // The repaint request gives the layer something to present after its X window has vanished. The
  // HWND must survive and get an X window with another id.
  InvalidateRect(main, nullptr, TRUE);
  shown.Sync();
  XSync(peer, False);
  const ::Window again = shown.XWindowOf(main);
  ASSERT_NE(0u, again);
  EXPECT_NE(x, again);
  EXPECT_EQ(IsViewable, Attributes(again).map_state);
  EXPECT_TRUE(IsWindow(main));
}


// A drop target that notes what it heard and takes a copy.
struct NotingTarget : IDropTarget {
  std::vector<std::string> heard;
  POINTL dropped_at{};
  // The fixture holds the object as a member and counts as its first reference. Release only
  // lowers the count and never deletes.
  ULONG refs = 1;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* e) override {
    heard.push_back("enter");
    *e = DROPEFFECT_COPY;
    return S_OK;
  }
  // Not noted in heard, since the number of calls depends on how often the pointer moves; it only
  // keeps offering a copy.
  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* e) override {
    *e = DROPEFFECT_COPY;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override {
    heard.push_back("leave");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject*, DWORD, POINTL pt, DWORD* e) override {
    heard.push_back("drop");
    dropped_at = pt;
    *e = DROPEFFECT_COPY;
    return S_OK;
  }
};

// Shared between ScreenDragTest and DragSourceProc. While the data is null, a press in the source
// window begins no drag.
IDataObject* g_drag_data = nullptr;
HRESULT g_drag_result = E_FAIL;
DWORD g_drag_effect = 0;

// Begins a drag when the left button goes down in it.
LRESULT CALLBACK DragSourceProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_LBUTTONDOWN && g_drag_data) {
    // Returns only when the drag has ended, so the moves and the release that follow the press are
    // handled inside this call.
    g_drag_result = DoDragDrop(g_drag_data, nullptr, DROPEFFECT_COPY | DROPEFFECT_MOVE, &g_drag_effect);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// Adds a source and a target window side by side. The inherited x is pointed at the source, so Key
// and Pointer send their events there.
class ScreenDragTest : public ScreenInputTest {
 protected:
  void SetUp() override {
    ScreenInputTest::SetUp();
    ASSERT_NE(0, Register("DragSource", DragSourceProc));
    source = Top("Source", {50, 40, 350, 240}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, "DragSource");
    target_window = Top("Target", {500, 40, 800, 240}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, kHearing);
    ASSERT_EQ(S_OK, RegisterDragDrop(target_window, &target));
    // The target was shown last and took the activation; the drag has to start from an active
    // source.
    SetActiveWindow(source);
    shown.Sync();
    x = shown.XWindowOf(source);
    // The 8 takes in the NUL after the seven letters, since CF_TEXT data must end with one.
    g_drag_data = MakeDataObject({{CF_TEXT, std::string("dragged", 8)}});
    // Starting from a failure code, a drag that never began cannot pass for a finished one.
    g_drag_result = E_FAIL;
    g_drag_effect = 0;
  }
  void TearDown() override {
    RevokeDragDrop(target_window);
    if (g_drag_data) g_drag_data->Release();
    g_drag_data = nullptr;
    ScreenInputTest::TearDown();
  }
  // A button or move event at a screen point, sent to the X window x.
  void Pointer(int type, POINT at, unsigned state) {
    // The event goes to the source window even when the point lies over the target, as X itself
    // delivers events while a button is held down.
    XEvent ev{};
    ev.xany.type = type;
    ev.xbutton.window = x;
    ev.xbutton.root = DefaultRootWindow(peer);
    ev.xbutton.x_root = at.x;
    ev.xbutton.y_root = at.y;
    ev.xbutton.state = state;
    ev.xbutton.button = 1;
    ev.xbutton.same_screen = True;
    if (type == MotionNotify) {
      ev.xmotion.x_root = at.x;
      ev.xmotion.y_root = at.y;
      ev.xmotion.state = state;
    }
    XSendEvent(peer, x, False, NoEventMask, &ev);
  }
  POINT ClientPoint(HWND hwnd, int cx, int cy) {
    POINT p{cx, cy};
    ClientToScreen(hwnd, &p);
    return p;
  }

  HWND source = nullptr, target_window = nullptr;
  NotingTarget target;
};

TEST_F(ScreenDragTest, ADragFollowsThePointerToTheTargetUnderIt) {
  const POINT from = ClientPoint(source, 20, 20), to = ClientPoint(target_window, 40, 30);
  Pointer(ButtonPress, from, 0);
  Pointer(MotionNotify, ClientPoint(source, 60, 40), Button1Mask);
  Pointer(MotionNotify, to, Button1Mask);
  // A release still carries the pressed button in its state, because X reports the state just
  // before the event.
  Pointer(ButtonRelease, to, Button1Mask);
  XSync(peer, False);
  // All events are waiting before the layer handles the press. The drag runs inside this call, so
  // nothing could be sent after it began.
  shown.Sync();
  EXPECT_EQ(DRAGDROP_S_DROP, g_drag_result);
  EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), g_drag_effect);
  // The move within the source reaches no registered target, so the first thing heard is the entry
  // into the target window.
  EXPECT_EQ((std::vector<std::string>{"enter", "drop"}), target.heard);
  EXPECT_EQ(to.x, target.dropped_at.x);
  EXPECT_EQ(to.y, target.dropped_at.y);
  EXPECT_EQ(nullptr, GetCapture());
}

TEST_F(ScreenDragTest, EscapeCancelsADragOnTheWay) {
  const POINT from = ClientPoint(source, 20, 20), to = ClientPoint(target_window, 40, 30);
  Pointer(ButtonPress, from, 0);
  Pointer(MotionNotify, to, Button1Mask);
  // Button1Mask says that the mouse button is still held, so it is the key alone that ends the
  // drag.
  Key(KeyPress, XKeysymToKeycode(peer, XK_Escape), Button1Mask);
  Key(KeyRelease, XKeysymToKeycode(peer, XK_Escape), Button1Mask);
  // The button comes up over the target after the cancel, and this late release must not turn into
  // a drop.
  Pointer(ButtonRelease, to, Button1Mask);
  XSync(peer, False);
  shown.Sync();
  EXPECT_EQ(DRAGDROP_S_CANCEL, g_drag_result);
  EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), g_drag_effect);
  EXPECT_EQ((std::vector<std::string>{"enter", "leave"}), target.heard);
}

}  // namespace
}  // namespace tw::testing
