// Thread hooks: WH_GETMESSAGE and WH_MOUSE run before dispatch.
#include <string>
#include <vector>

#include "user_fixture.h"

namespace tw::testing {
namespace {

// Hooks and the window procedure share this list, so it shows their order relative to each other.
std::vector<std::string> g_events;
// Hook procedures receive no context argument, so the handles they pass to CallNextHookEx are kept
// in globals.
HHOOK g_newer = nullptr;
HHOOK g_older = nullptr;
HHOOK g_mouse = nullptr;
bool g_pass_on = true;
bool g_unhook_self = false;
bool g_eat_mouse = false;

LRESULT CALLBACK LoggingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Other messages are left out. A mouse move therefore shows up in the hook entries but never as
  // a "proc" entry.
  if (msg == WM_USER || msg == WM_USER + 1 || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP)
    g_events.push_back("proc " + MessageName(msg));
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// For WH_GETMESSAGE, wParam tells whether the message is being taken from the queue or only looked
// at.
std::string Removal(WPARAM wp) { return wp == PM_REMOVE ? "remove" : "keep"; }

LRESULT CALLBACK NewerHook(int code, WPARAM wp, LPARAM lp) {
  auto* msg = reinterpret_cast<MSG*>(lp);
  g_events.push_back("newer " + MessageName(msg->message) + " " + Removal(wp));
  // The entry above is written before the change, so this hook logs WM_USER+5 while the older hook
  // and the procedure see WM_USER+1.
  if (msg->message == WM_USER + 5) msg->message = WM_USER + 1;  // hooks may change what is dispatched
  HHOOK self = g_newer;
  // The hook removes itself in the middle of its call; the chain must still go on from its old
  // handle in the next line.
  if (g_unhook_self) UnhookWindowsHookEx(self);
  // Returning 0 without CallNextHookEx keeps the older hook from running, but the message is still
  // dispatched.
  return g_pass_on ? CallNextHookEx(self, code, wp, lp) : 0;
}

LRESULT CALLBACK OlderHook(int code, WPARAM wp, LPARAM lp) {
  auto* msg = reinterpret_cast<MSG*>(lp);
  g_events.push_back("older " + MessageName(msg->message) + " " + Removal(wp));
  return CallNextHookEx(g_older, code, wp, lp);
}

LRESULT CALLBACK MouseHook(int code, WPARAM wp, LPARAM lp) {
  auto* info = reinterpret_cast<MOUSEHOOKSTRUCT*>(lp);
  // For a mouse hook, wParam is the message and lParam points to its details, with the point in
  // screen coordinates.
  g_events.push_back("mouse " + MessageName(static_cast<UINT>(wp)) + (code == HC_ACTION ? " action" : " noremove") +
                     " hit " + std::to_string(info->wHitTestCode) + " at " + std::to_string(info->pt.x) + "," +
                     std::to_string(info->pt.y));
  // A nonzero result discards the message. Only the press is eaten, so the move and the release
  // still get through.
  if (g_eat_mouse && wp == WM_LBUTTONDOWN) return 1;
  return CallNextHookEx(g_mouse, code, wp, lp);
}

class Hooks : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_NE(0, Register("Logging", LoggingProc));
    w = Top("w", {100, 100, 300, 300}, WS_POPUP | WS_VISIBLE, "Logging");
    ValidateRect(w, nullptr);  // the hooks would see its WM_PAINT too
    g_events.clear();
    g_pass_on = true;
    g_unhook_self = false;
    g_eat_mouse = false;
    // The hook installed last runs first, so the order of these two calls decides which one is
    // "newer".
    g_older = SetWindowsHookExA(WH_GETMESSAGE, OlderHook, nullptr, GetCurrentThreadId());
    g_newer = SetWindowsHookExA(WH_GETMESSAGE, NewerHook, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(g_older && g_newer);
  }
  HWND w = nullptr;
};

TEST_F(Hooks, MessageHooksSeeEveryMessageBeforeItIsDispatched) {
  PostMessageA(w, WM_USER, 0, 0);
  MSG msg{};
  // Looking without removing runs the hooks once with "keep"; the pump then runs them again with
  // "remove". The procedure runs once.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  PumpMessages();
  const std::vector<std::string> kExpected = {
      "newer WM_USER keep", "older WM_USER keep", "newer WM_USER remove", "older WM_USER remove", "proc WM_USER",
  };
  EXPECT_EQ(kExpected, g_events);
}

TEST_F(Hooks, AHookMayChangeTheMessage) {
  PostMessageA(w, WM_USER + 5, 0, 0);
  PumpMessages();
  const std::vector<std::string> kExpected = {"newer WM_USER+5 remove", "older WM_USER+1 remove", "proc WM_USER+1"};
  EXPECT_EQ(kExpected, g_events);
}

TEST_F(Hooks, TheChainEndsWhereAHookDoesNotPassOn) {
  struct Case {
    const char* name;
    bool pass_on, unhook_self;
    std::vector<std::string> events;
  };
  // The rows depend on each other: the second removes the newer hook for good, and the third
  // relies on that.
  const Case kCases[] = {
      {"not passed on", false, false, {"newer WM_USER remove", "proc WM_USER"}},
      {"passed on after unhooking itself", true, true,
       {"newer WM_USER remove", "older WM_USER remove", "proc WM_USER"}},
      {"the removed hook is gone", true, false, {"older WM_USER remove", "proc WM_USER"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    g_events.clear();
    g_pass_on = c.pass_on;
    g_unhook_self = c.unhook_self;
    PostMessageA(w, WM_USER, 0, 0);
    PumpMessages();
    EXPECT_EQ(c.events, g_events);
  }
  SetLastError(0);
  // The hook already removed itself in the second case, so its handle is invalid now. The older
  // one is still installed and can be removed.
  EXPECT_FALSE(UnhookWindowsHookEx(g_newer));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HOOK_HANDLE), GetLastError());
  EXPECT_TRUE(UnhookWindowsHookEx(g_older));
}

TEST_F(Hooks, MouseHooksRunBeforeTheMessageHooksAndMayEatTheMessage) {
  // Leaves one message hook, which is enough to show the order against the mouse hook.
  UnhookWindowsHookEx(g_older);
  g_mouse = SetWindowsHookExA(WH_MOUSE, MouseHook, nullptr, GetCurrentThreadId());
  ASSERT_TRUE(g_mouse);
  g_eat_mouse = true;
  Click(POINT{150, 120});
  // Hit code 1 is HTCLIENT: (150,120) lies inside the popup at (100,100)-(300,300), which has no
  // border. A click starts with a move, and only the eaten press lacks a "newer" entry.
  const std::vector<std::string> kExpected = {
      "mouse WM_MOUSEMOVE action hit 1 at 150,120", "newer WM_MOUSEMOVE remove",
      "mouse WM_LBUTTONDOWN action hit 1 at 150,120",  // eaten: no message hook, no procedure
      "mouse WM_LBUTTONUP action hit 1 at 150,120",  "newer WM_LBUTTONUP remove", "proc WM_LBUTTONUP",
  };
  EXPECT_EQ(kExpected, g_events);
}

TEST_F(Hooks, InvalidAndUnsupportedHooks) {
  SetLastError(0);
  // A null procedure is refused before any hook is made.
  EXPECT_EQ(nullptr, SetWindowsHookExA(WH_MOUSE, nullptr, nullptr, GetCurrentThreadId()));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_FILTER_PROC), GetLastError());
  // Installing WH_CBT succeeds but is reported. OlderHook reads lParam as a MSG, which suits this
  // test only because the hook is never called.
  session.ExpectFixme("SetWindowsHookEx WH_CBT (never called)");
  HHOOK cbt = SetWindowsHookExA(WH_CBT, OlderHook, nullptr, GetCurrentThreadId());
  EXPECT_NE(nullptr, cbt);
  EXPECT_TRUE(UnhookWindowsHookEx(cbt));
}

}  // namespace
}  // namespace tw::testing
