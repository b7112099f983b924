#include "xproc_fixture.h"

#include <cstdlib>

namespace tw::testing {
namespace {

ChildProcess* g_me = nullptr;  // in a child: the line to the test
bool g_modal_done = false;

LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COPYDATA: {
      const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lp);
      // A NULL block is reported as "(null)", which sets it apart from a block that is there but
      // has no bytes.
      std::string bytes = cds->lpData ? std::string(static_cast<const char*>(cds->lpData), cds->cbData) : "(null)";
      g_me->Tell("copydata tag=" + std::to_string(cds->dwData) + " size=" + std::to_string(cds->cbData) + " " +
                 Escaped(bytes));
      return TRUE;
    }
    case WM_USER + 1: return static_cast<LRESULT>(wp + static_cast<WPARAM>(lp));
    case WM_USER + 2: g_me->Tell("posted " + std::to_string(wp)); return 0;
    case WM_USER + 3: {
      LRESULT back = SendMessageA(reinterpret_cast<HWND>(wp), WM_USER + 4, 0, 0);
      g_me->Tell("back " + std::to_string(back));
      return back + 1;
    }
    case WM_USER + 5: return InSendMessage();
    case WM_USER + 6: {
      // A modal loop of the handler's own, until WM_USER + 7 comes.
      g_modal_done = false;
      MSG m;
      while (!g_modal_done && GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
      g_me->Tell("modal ended");
      return 0;
    }
    case WM_USER + 7:
      // As a dialog's end does: a sent message does not end GetMessage, a post does.
      g_modal_done = true;
      PostMessageA(hwnd, WM_NULL, 0, 0);
      return 77;
    // Ends the process inside the handler, so the sender never gets a result.
    case WM_USER + 9: _exit(0);
    case WM_USER + 118: g_me->Tell("restore"); return 0;
    case WM_USER + 120: g_me->Tell("query"); return 1;
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE) g_me->Tell("activate");
      break;
    case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

std::string Hex(DWORD v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(v));
  return buf;
}

HWND ParseHandle(const std::string& text) {
  // Base 16 accepts the "0x" prefix that Hex writes; text without digits gives 0.
  return ValueToHandle<HWND>(static_cast<DWORD>(std::strtoul(text.c_str(), nullptr, 16)));
}

std::string Escaped(std::string_view bytes) {
  std::string out;
  if (bytes.size() > 64) {
    // Long blocks as their length and a hash of their bytes (FNV-1a).
    std::uint32_t h = 2166136261u;
    // The bytes have to be unsigned: a sign-extended 0xFF would change the upper bits of the hash.
    // The product wraps modulo 2^32.
    for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
    return "(" + std::to_string(bytes.size()) + " bytes, hash " + Hex(h) + ")";
  }
  for (unsigned char c : bytes) {
    // The backslash is escaped too, as \x5C, so a literal one cannot be mistaken for the start of
    // an escape.
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out;
}

void XprocTest::SetUp() {
  UserTest::SetUp();
  ASSERT_NE(0, Register(kChildClass, ChildProc));
}

int XprocTest::ServeWindow(ChildProcess& me, bool minimized) {
  g_me = &me;
  CrossProcessWaits waits(3000);
  HWND h = CreateWindowExA(0, kChildClass, "Child window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                           nullptr, nullptr, nullptr, nullptr);
  if (!h) return 2;
  if (minimized) ShowWindow(h, SW_MINIMIZE);
  SetPropA(h, "Exemplar-Mutex", reinterpret_cast<HANDLE>(1));
  me.Tell("ready " + Hex(HandleToValue(h)));
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}

HWND XprocTest::ChildWindow(ChildProcess& child) {
  // What the window told while it was made and shown comes first.
  for (std::string line; !(line = child.Hear()).empty();)
    if (line.rfind("ready ", 0) == 0) return ParseHandle(line.substr(6));
  return nullptr;
}

}  // namespace tw::testing
