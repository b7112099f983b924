// The notification area as another process sees it through the control
// channel: the icons a program shows, and the user acting on one.
#include <shellapi.h>

#include <sstream>

#include "control_fixture.h"

namespace tw::testing {
namespace {

// Puts two notification icons up from a child process and checks how the control channel lists and
// clicks them. The child adds its icons, tells the parent its window handle and then runs a
// message loop; the parent sends requests through a ControlClient. A callback that reaches the
// child's window is told back as text, so the parent can see which clicks arrived.
constexpr const char* kTrayClass = "TrayHost";
// WM_USER is 0x400 and 117 is 0x75, which gives the 0x475 expected in the icon list.
constexpr UINT kCallback = WM_USER + 117;

// Gives TrayProc its way to the parent, as a window procedure has no parameter for it; ServeTray
// sets it before the window exists.
ChildProcess* g_me = nullptr;

// Tells "tray <id> <mouse message>" for each callback that comes.
LRESULT CALLBACK TrayProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kCallback) {
    g_me->Tell("tray " + std::to_string(wp) + " " + std::to_string(lp));
    return 1;
  }
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

bool AddIcon(HWND hwnd, UINT id, UINT flags, const char* tip) {
  NOTIFYICONDATAA d{};
  d.cbSize = sizeof d;
  d.hWnd = hwnd;
  d.uID = id;
  // The callback message is filled in for both icons, but without NIF_MESSAGE it does not count:
  // icon 2 is listed with msg=0x0.
  d.uFlags = flags;
  d.uCallbackMessage = kCallback;
  d.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  lstrcpynA(d.szTip, tip, sizeof d.szTip);
  return Shell_NotifyIconA(NIM_ADD, &d) != FALSE;
}

// The child: a window with icon 1 (callback, icon and tip "One") and icon 2
// (tip "Two" only). Tells "ready <window>".
int ServeTray(ChildProcess& me) {
  g_me = &me;
  ServeControlChannel(true);
  CrossProcessWaits waits(3000);
  HWND frame = CreateWindowExA(0, kTrayClass, "Tray", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  if (!AddIcon(frame, 1, NIF_MESSAGE | NIF_ICON | NIF_TIP, "One")) return 2;
  if (!AddIcon(frame, 2, NIF_TIP, "Two")) return 3;
  // Told after both icons are added, so the parent's first request finds them in place.
  me.Tell("ready " + Hex(HandleToValue(frame)));
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}

class ControlTray : public XprocTest {
 protected:
  void SetUp() override {
    XprocTest::SetUp();
    // The class is registered before the child starts, because ServeTray creates its window
    // without registering anything itself.
    ASSERT_NE(0, Register(kTrayClass, TrayProc));
    child = std::make_unique<ChildProcess>(ServeTray);
    const std::string line = child->Hear();
    ASSERT_EQ(0u, line.rfind("ready ", 0)) << "the child said: " << line;
    frame = ParseHandle(line.substr(6));
    ASSERT_TRUE(frame);
    control = std::make_unique<ControlClient>(static_cast<DWORD>(child->pid()));
  }
  std::unique_ptr<ChildProcess> child;
  std::unique_ptr<ControlClient> control;
  HWND frame = nullptr;
};

TEST_F(ControlTray, TheIconsAreListedInTheOrderAdded) {
  const ControlAnswer a = control->TrayIcons();
  ASSERT_TRUE(a) << a.text;
  const std::string window = Hex(HandleToValue(frame));
  EXPECT_EQ(window + " #1 msg=0x475 \"One\" icon\n" + window + " #2 msg=0x0 \"Two\"", a.text);
}

TEST_F(ControlTray, AClickPostsTheIconsCallbackAndIsAnsweredOnceHandled) {
  ControlAnswer a = control->ClickTrayIcon(frame, 1, WM_LBUTTONUP);
  ASSERT_TRUE(a) << a.text;
  // Hear(0) does not wait, so "tray 1 514" must have been told before the click was answered.
  EXPECT_EQ("tray 1 " + std::to_string(WM_LBUTTONUP), child->Hear(0)) << "told before the answer came";
  struct Case {
    const char* name;
    HWND hwnd;
    UINT id;
  };
  const Case refused[] = {
      {"no callback message", frame, 2},
      {"no such id", frame, 3},
      {"another window", ValueToHandle<HWND>(0x7FFFFFF0), 1},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    a = control->ClickTrayIcon(c.hwnd, c.id, WM_RBUTTONUP);
    EXPECT_FALSE(a);
    EXPECT_EQ(3, a.status) << a.text;
  }
  // None of the refused clicks led to a callback.
  EXPECT_EQ("", child->Hear(0));
}

}  // namespace
}  // namespace tw::testing
