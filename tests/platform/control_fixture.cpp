/*
 * Runs a small window in a forked child that tests drive with WM_COMMAND and watch through the
 * control channel. The class is registered before the fork; in the child, ServeDemo opens the
 * channel, builds the controls, tells "ready" with the frame's handle and runs the loop, while
 * DemoFrame picks that handle up in the parent. Most commands leave their result in pane 0 of the
 * status bar, where a test can wait for it. g_demo gives the window procedure and its threads the
 * child's line to the test.
 */
#include "control_fixture.h"

#include <cstdlib>
#include <thread>

namespace tw::testing {
namespace {

ChildProcess* g_demo = nullptr;
HWND Control(HWND parent, const char* cls, const char* text, DWORD style, int id, RECT r);
constexpr int kChainLength = 200;

void SetPane(HWND frame, int pane, const std::string& text) {
  SendMessageA(GetDlgItem(frame, kDemoStatus), SB_SETTEXTA, static_cast<WPARAM>(pane),
               reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT CALLBACK DemoProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      if (LOWORD(wp) == 200) SetPane(hwnd, 0, "command 200");
      if (LOWORD(wp) == 201)
        SetPane(hwnd, 0, "answer " + std::to_string(MessageBoxA(hwnd, "Save changes?", "Demo", MB_YESNO)));
      if (LOWORD(wp) == 203) {
        HMENU menu = CreatePopupMenu();
        AppendMenuA(menu, MF_STRING, 300, "&Open");
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING | MF_GRAYED, 301, "&Close");
        AppendMenuA(menu, MF_STRING | MF_CHECKED, 302, "&Lock");
        // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND. A menu
        // closed without a choice gives 0, told as "popup 0".
        const BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD, 60, 60, 0, hwnd, nullptr);
        DestroyMenu(menu);
        SetPane(hwnd, 0, "popup " + std::to_string(chosen));
      }
      if (LOWORD(wp) == 204) SetTimer(hwnd, 1, 100, nullptr);
      if (LOWORD(wp) == 205) PostMessageA(hwnd, WM_APP, 1, 0);
      if (LOWORD(wp) == 206) {
        // Begun before the thread starts, so there is no moment between the command and the thread
        // in which the child would count as idle.
        BeginOffThreadWork();
        std::thread([] {
          // Once the test's wait for idle has looked and is pending: the
          // end must wake it.
          if (g_demo->Hear(10000) == "end" && WaitForPendingControlWaits(1)) EndOffThreadWork();
        }).detach();
      }
      if (LOWORD(wp) == 208) {
        MessageBeep(MB_ICONHAND);
        MessageBeep(0);
      }
      if (LOWORD(wp) == 209) {
        HWND list = Control(hwnd, "ListBox", "", WS_VISIBLE | LBS_NOTIFY, kDemoList, {230, 10, 380, 80});
        for (const char* item : {"one", "two", "three"})
          SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
      }
      if (LOWORD(wp) == kDemoList && HIWORD(wp) == LBN_DBLCLK)
        SetPane(hwnd, 0,
                "list dblclk " + std::to_string(SendMessageA(reinterpret_cast<HWND>(lp), LB_GETCURSEL, 0, 0)));
      // The waiting is done on a thread of its own, because blocking here would stop the window's
      // message loop.
      if (LOWORD(wp) == 207)
        std::thread([] {
          if (WaitForPendingControlWaits(64, 10000)) g_demo->Tell("pending 64");
        }).detach();
      return 0;
    case WM_TIMER:
      if (wp == 1) {
        // A timer repeats until it is killed; without this another "Late" static would come every
        // 100 ms.
        KillTimer(hwnd, 1);
        SetPane(hwnd, 0, "later");
        Control(hwnd, "Static", "Late", WS_VISIBLE, kDemoLate, {10, 90, 110, 110});
      }
      return 0;
    case WM_APP:
      SetPane(hwnd, 0, "chain " + std::to_string(wp));
      // Command 205 posts 1 and each message posts the next: 199 still posts 200, and 200 posts
      // nothing, so pane 0 ends at "chain 200".
      if (wp < kChainLength) PostMessageA(hwnd, WM_APP, wp + 1, 0);
      return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

HWND Control(HWND parent, const char* cls, const char* text, DWORD style, int id, RECT r) {
  // For a child window the menu argument carries its id, by which GetDlgItem finds it later.
  return CreateWindowExA(0, cls, text, WS_CHILD | style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

}  // namespace

void RegisterDemoClass() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DemoProc;
  wc.lpszClassName = kDemoClass;
  RegisterClassExA(&wc);
}

int ServeDemo(ChildProcess& me) {
  g_demo = &me;
  ServeControlChannel(true);
  CrossProcessWaits waits(3000);
  HWND frame = CreateWindowExA(0, kDemoClass, "Demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400, 300, nullptr,
                               nullptr, nullptr, nullptr);
  if (!frame) return 2;
  HWND edit = Control(frame, "Edit", "", WS_VISIBLE | WS_TABSTOP, kDemoEdit, {10, 10, 210, 30});
  Control(frame, "Button", "Remember", WS_VISIBLE | BS_AUTOCHECKBOX, kDemoCheck, {10, 40, 130, 60});
  Control(frame, "Button", "Later", WS_VISIBLE | WS_DISABLED, kDemoLater, {140, 40, 220, 60});
  HWND progress = Control(frame, PROGRESS_CLASSA, "", 0, kDemoProgress, {10, 70, 210, 86});
  SendMessageA(progress, PBM_SETPOS, 40, 0);
  HWND status = Control(frame, STATUSCLASSNAMEA, "", WS_VISIBLE, kDemoStatus, {0, 0, 0, 0});
  // Right edges, not widths: the first pane ends at 150, and -1 runs the second to the bar's right
  // end.
  int edges[] = {150, -1};
  SendMessageA(status, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
  SetPane(frame, 0, "Ready");
  SetFocus(edit);
  me.Tell("ready " + Hex(HandleToValue(frame)));
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}

HWND DemoFrame(ChildProcess& child) {
  // Lines other than "ready " are read and dropped; an empty one ends the search with NULL.
  for (std::string line; !(line = child.Hear()).empty();)
    if (line.rfind("ready ", 0) == 0) return ParseHandle(line.substr(6));
  return nullptr;
}

}  // namespace tw::testing
