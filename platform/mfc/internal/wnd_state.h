#pragma once
// The framework's per-thread state behind CWnd and CMenu: the handle maps,
// the object being created, the message being handled, and what only the
// test driver may reach (pass-key).
#include <unordered_map>

#include <afxwin.h>

namespace tw::mfc {

struct WndState {
  std::unordered_map<HWND, CWnd*> windows;  // permanent: the objects are the program's
  std::unordered_map<HWND, CWnd*> temp_windows;  // temporary: owned here
  std::unordered_map<HMENU, CMenu*> menus;
  std::unordered_map<HMENU, CMenu*> temp_menus;
  // The object CreateEx is creating; joined to the window at its first
  // message (WM_NCCREATE). For a class of the platform, the class's own
  // procedure becomes the object's default (creating_super).
  CWnd* creating = nullptr;
  WNDPROC creating_super = nullptr;
  MSG current{};  // the message AfxWndProc is handling (Default)
  int depth = 0;  // window procedures of the framework running on the stack
  // The window whose data exchange is running: the notifications its
  // controls send it meanwhile are ignored (UpdateData).
  HWND lockout_notify = nullptr;

  WndState() = default;
  WndState(const WndState&) = delete;
  WndState& operator=(const WndState&) = delete;
  ~WndState();
};
WndState& wnd_state();

// What the framework's sources reach inside CWnd.
struct WndAccess {
  static WNDPROC& super(CWnd* w) { return w->m_pfnSuper; }
  // The end of a window's life at WM_NCDESTROY: the main window posts
  // WM_QUIT, the object is unsubclassed and detached, then PostNcDestroy.
  static void release_from_thread(CWnd* w);
  static void finish_nc_destroy(CWnd* w);
};

// Calls the object's WindowProc with `current` set for Default().
LRESULT call_wnd_proc(CWnd* wnd, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Creating a window of a class of the platform: the class's procedure is
// AfxWndProc for that one window, so the object sees WM_NCCREATE and
// WM_CREATE; it is put back at the window's first message (unhook_class),
// before anything else can make a window of the class. Returns the class's
// own procedure, nullptr for an unknown class. UI thread only.
WNDPROC hook_class_for_creation(LPCSTR class_name);
void unhook_class();  // does nothing when no class is hooked

// Framework class names, registered when first needed (again after a test
// session unregistered them).
extern const char kWndClass[];          // "AfxWnd": child windows
extern const char kFrameOrViewClass[];  // "AfxFrameOrView": frames and views
void register_framework_class(const char* name, UINT style);
bool is_framework_class(LPCSTR name);

// The update pass on one menu item: the framework's CCmdUI that only
// records whether the handler enabled the command.
class ProbeCmdUI : public CCmdUI {
 public:
  BOOL m_bEnabled = TRUE;
  void Enable(BOOL bOn) override {
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int) override {}
  void SetRadio(BOOL) override {}
  void SetText(LPCTSTR) override {}
};

// The width or height of a rectangle given to a Create call; a rectangle
// that starts at CW_USEDEFAULT asks for the default size as well.
inline int extent(LONG from, LONG to) {
  return from == CW_USEDEFAULT ? CW_USEDEFAULT : static_cast<int>(to - from);
}

// A window handle of a possibly null object.
inline HWND safe_hwnd(const CWnd* w) { return w ? w->m_hWnd : nullptr; }

}  // namespace tw::mfc
