// twdemo: a main window with an edit, a check box, a progress bar and a
// status bar, that behaves as a single-instance program does.
//
//   twdemo [--exit N] [ARG...]
//
// --exit N ends at once with code N. A start that finds a running demo
// hands its arguments over (WM_COPYDATA "%activate", then one per argument,
// in order) and ends with 0. Otherwise the window stays up:
//   WM_COMMAND 200   status pane 0 says "command 200"
//   WM_COMMAND 201   asks "Save changes?" (Yes/No); pane 0 says "answer <button>"
//   WM_COPYDATA      pane 1 says the text handed over
//   Ctrl+W           WM_COMMAND 202: closes the window
//   WM_COMMAND 203   arms timer 1 (300 ms) and timer 2 (500 ms); each tick
//                    adds "<id>@<GetTickCount>" to pane 1
//   WM_COMMAND 204   pane 0 says the local time "YYYY-MM-DD HH:MM:SS"
// Closing writes "closed.txt" (the edit's text) in the current folder and
// ends with code 7.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr char kClass[] = "TwDemoFrame";
constexpr int kEdit = 100, kCheck = 101, kStatus = 102, kProgress = 103;

void set_pane(HWND frame, int pane, const std::string& text) {
  SendMessageA(GetDlgItem(frame, kStatus), SB_SETTEXTA, static_cast<WPARAM>(pane),
               reinterpret_cast<LPARAM>(text.c_str()));
}

void on_create(HWND hwnd) {
  const DWORD child = WS_CHILD | WS_VISIBLE;
  HWND edit = CreateWindowExA(0, "Edit", "", child | WS_TABSTOP, 10, 10, 200, 20, hwnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEdit)), nullptr, nullptr);
  CreateWindowExA(0, "Button", "Remember", child | WS_TABSTOP | BS_AUTOCHECKBOX, 10, 40, 120, 20, hwnd,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCheck)), nullptr, nullptr);
  HWND progress = CreateWindowExA(0, PROGRESS_CLASSA, "", child, 10, 70, 200, 16, hwnd,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kProgress)), nullptr, nullptr);
  SendMessageA(progress, PBM_SETPOS, 40, 0);
  HWND status = CreateWindowExA(0, STATUSCLASSNAMEA, "", child, 0, 0, 0, 0, hwnd,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatus)), nullptr, nullptr);
  int edges[] = {150, -1};
  SendMessageA(status, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
  set_pane(hwnd, 0, "Ready");
  SetFocus(edit);
}

void on_close(HWND hwnd) {
  char text[1024] = {};
  GetWindowTextA(GetDlgItem(hwnd, kEdit), text, sizeof text);
  if (std::FILE* f = std::fopen("closed.txt", "wb")) {
    std::fputs(text, f);
    std::fclose(f);
  }
  DestroyWindow(hwnd);
}

LRESULT CALLBACK frame_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: on_create(hwnd); return 0;
    case WM_COMMAND:
      if (LOWORD(wp) == 200) set_pane(hwnd, 0, "command 200");
      if (LOWORD(wp) == 201)
        set_pane(hwnd, 0, "answer " + std::to_string(MessageBoxA(hwnd, "Save changes?", "Demo", MB_YESNO)));
      if (LOWORD(wp) == 202) on_close(hwnd);
      if (LOWORD(wp) == 203) {
        SetTimer(hwnd, 1, 300, nullptr);
        SetTimer(hwnd, 2, 500, nullptr);
      }
      if (LOWORD(wp) == 204) {
        SYSTEMTIME st{};
        GetLocalTime(&st);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u:%02u", st.wYear, st.wMonth, st.wDay, st.wHour,
                      st.wMinute, st.wSecond);
        set_pane(hwnd, 0, buf);
      }
      return 0;
    case WM_TIMER: {
      static std::string ticks;
      ticks += (ticks.empty() ? "" : " ") + std::to_string(wp) + "@" + std::to_string(GetTickCount());
      set_pane(hwnd, 1, ticks);
      return 0;
    }
    case WM_COPYDATA: {
      const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lp);
      if (cds->lpData && cds->cbData) set_pane(hwnd, 1, std::string(static_cast<const char*>(cds->lpData)));
      return TRUE;
    }
    case WM_CLOSE: on_close(hwnd); return 0;
    case WM_DESTROY: PostQuitMessage(7); return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// A running demo gets the arguments; true when there was one.
bool hand_over(int argc, char** argv) {
  HWND running = FindWindowA(kClass, nullptr);
  if (!running) return false;
  auto copy = [&](const char* text) {
    COPYDATASTRUCT cds{0, static_cast<DWORD>(std::strlen(text) + 1), const_cast<char*>(text)};
    SendMessageA(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
  };
  copy("%activate");
  for (int i = 1; i < argc; ++i) copy(argv[i]);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--exit") == 0) return std::atoi(argv[2]);
  if (hand_over(argc, argv)) return 0;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = frame_proc;
  wc.lpszClassName = kClass;
  if (!RegisterClassExA(&wc)) return 2;
  HWND frame = CreateWindowExA(0, kClass, "Demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300, nullptr,
                               nullptr, nullptr, nullptr);
  if (!frame) return 3;
  SetPropA(frame, "TwDemo-Instance", reinterpret_cast<HANDLE>(1));
  ACCEL close_key{FCONTROL | FVIRTKEY, 'W', 202};
  HACCEL accel = CreateAcceleratorTableA(&close_key, 1);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (TranslateAcceleratorA(frame, accel, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  DestroyAcceleratorTable(accel);
  return static_cast<int>(msg.wParam);
}
