// The handle map of windows, the framework's window procedure and its
// window classes.
#include <cstdio>
#include <deque>
#include <string>

#include <afxwin.h>

#include "mfc/internal/wnd_state.h"

namespace tw::mfc {

// Temporary wrappers do not own their windows. Their handles are cleared before the delete;
// otherwise the CWnd destructor would look them up in the very state that is being destroyed.
WndState::~WndState() {
  for (auto& [h, w] : temp_windows) {
    w->m_hWnd = nullptr;
    delete w;
  }
  for (auto& [h, m] : temp_menus) {
    m->m_hMenu = nullptr;
    delete m;
  }
}

// Each thread has its own state, so an object attached on one thread is not found from another.
// CreateEx and the window procedure can pass an object through it because creation messages arrive
// on the creating thread.
WndState& wnd_state() {
  static thread_local WndState state;
  return state;
}

const char kWndClass[] = "AfxWnd";
const char kFrameOrViewClass[] = "AfxFrameOrView";

void register_framework_class(const char* name, UINT style) {
  WNDCLASSA wc{};
  // The first registration of a name settles its style; later calls change nothing.
  if (::GetClassInfoA(nullptr, name, &wc)) return;
  wc.style = style;
  wc.lpfnWndProc = AfxWndProc;
  wc.hInstance = AfxGetInstanceHandle();
  wc.lpszClassName = name;
  ::RegisterClassA(&wc);
}

// Judged by the procedure, not the name, so classes from AfxRegisterWndClass count too. A null or
// unregistered name gives false.
bool is_framework_class(LPCSTR name) {
  WNDCLASSA wc{};
  return name && ::GetClassInfoA(nullptr, name, &wc) && wc.lpfnWndProc == AfxWndProc;
}

LRESULT call_wnd_proc(CWnd* wnd, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WndState& st = wnd_state();
  // Puts back the outer message on every way out, exceptions included. A WM_SIZE handler that
  // sends another message finds WM_SIZE current again afterwards, so its later Default call is
  // right.
  struct Restore {
    MSG saved;
    ~Restore() {
      wnd_state().current = saved;
      --wnd_state().depth;
    }
  } restore{st.current};
  ++st.depth;
  st.current = MSG{hwnd, msg, wParam, lParam, static_cast<DWORD>(::GetMessageTime()), {}};
  const DWORD pos = ::GetMessagePos();
  // The halves are read as signed, so a point 10 pixels left of the primary screen comes out as
  // -10, not 65526.
  st.current.pt = POINT{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
  // The object may delete itself in this call; below, it is looked up afresh by handle.
  const LRESULT result = wnd->WindowProc(msg, wParam, lParam);
  // A WM_NCDESTROY handler that did not call the base leaves the object
  // mapped to a window that is gone: finish its detaching here.
  if (msg == WM_NCDESTROY) {
    if (CWnd* still = CWnd::FromHandlePermanent(hwnd)) {
      WndAccess::release_from_thread(still);
      WndAccess::finish_nc_destroy(still);
    }
  }
  return result;
}

}  // namespace tw::mfc

using tw::mfc::wnd_state;
using tw::mfc::WndAccess;

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  tw::mfc::WndState& st = wnd_state();
  CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
  if (!wnd) {
    // The first message of a window that CreateEx is making joins it to
    // its object; a window made without one gets the platform's default.
    if (!st.creating || nMsg != WM_NCCREATE) return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    wnd = st.creating;
    // Cleared before any handler runs: windows made by the handlers must not join this object, and
    // CreateEx reads the change as proof that the object was reached.
    st.creating = nullptr;
    tw::mfc::unhook_class();
    // The handle and the super procedure are set before the first dispatch, because WM_NCCREATE's
    // handler may already call Default.
    wnd->Attach(hWnd);
    WndAccess::super(wnd) = st.creating_super;
    st.creating_super = nullptr;
  }
  return tw::mfc::call_wnd_proc(wnd, hWnd, nMsg, wParam, lParam);
}

WNDPROC AfxGetAfxWndProc() { return AfxWndProc; }

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  // Names live as long as the process; one per set of attributes.
  static std::deque<std::string> names;
  // Equal attributes give equal names: style 3 with no handles gives Afx:3:0:0:0.
  char name[96];
  std::snprintf(name, sizeof name, "Afx:%x:%lx:%lx:%lx", nClassStyle,
                static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(hCursor)),
                static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(hbrBackground)),
                static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(hIcon)));
  const std::string* kept = nullptr;
  for (const std::string& n : names)
    if (n == name) kept = &n;
  // Adding at the end of a deque leaves its elements in place, so pointers handed out earlier stay
  // valid.
  if (!kept) kept = &names.emplace_back(name);
  WNDCLASSA wc{};
  if (!::GetClassInfoA(nullptr, kept->c_str(), &wc)) {
    wc.style = nClassStyle;
    wc.lpfnWndProc = AfxWndProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = kept->c_str();
    if (!::RegisterClassA(&wc)) return nullptr;
  }
  return kept->c_str();
}

// --- the map ------------------------------------------------------------------------------

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  if (!hWnd) return nullptr;
  auto& map = wnd_state().windows;
  auto it = map.find(hWnd);
  return it == map.end() ? nullptr : it->second;
}

// A permanent object wins over a temporary one. The wrapper made here lasts until DeleteTempMap,
// so callers should keep the handle, not the pointer.
CWnd* CWnd::FromHandle(HWND hWnd) {
  if (!hWnd) return nullptr;
  if (CWnd* w = FromHandlePermanent(hWnd)) return w;
  auto& temps = wnd_state().temp_windows;
  auto it = temps.find(hWnd);
  if (it != temps.end()) return it->second;
  CWnd* w = new CWnd;
  // The handle is set directly and not by Attach, which keeps the wrapper out of the permanent
  // map.
  w->m_hWnd = hWnd;
  temps.emplace(hWnd, w);
  return w;
}

void CWnd::DeleteTempMap() {
  auto& temps = wnd_state().temp_windows;
  // The entries are moved out first, so the map is already empty while the wrappers are deleted.
  auto doomed = std::move(temps);
  temps.clear();
  for (auto& [h, w] : doomed) {
    w->m_hWnd = nullptr;
    delete w;
  }
}

BOOL CWnd::Attach(HWND hWndNew) {
  // Keeps one object to one window: neither side may already be taken.
  if (!hWndNew || m_hWnd || FromHandlePermanent(hWndNew)) return FALSE;
  m_hWnd = hWndNew;
  wnd_state().windows[hWndNew] = this;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h) {
    auto& map = wnd_state().windows;
    auto it = map.find(h);
    // A temporary wrapper has no entry here, and another object's entry for the same handle must
    // stay.
    if (it != map.end() && it->second == this) map.erase(it);
  }
  m_hWnd = nullptr;
  return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  // Attached before the procedure is exchanged, so AfxWndProc finds the object from its first
  // message on.
  if (!::IsWindow(hWnd) || !Attach(hWnd)) return FALSE;
  PreSubclassWindow();
  const auto old = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(hWnd, GWLP_WNDPROC,
                                                                 reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  // A window of a framework class had no object: its default is the platform's.
  m_pfnSuper = old == &AfxWndProc ? nullptr : old;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  HWND control = pParent ? ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) : nullptr;
  return control ? SubclassWindow(control) : FALSE;
}

// The window lives on with its former procedure. That is restored first, since Detach clears the
// handle; the handle is returned to the caller.
HWND CWnd::UnsubclassWindow() {
  if (!m_hWnd) return nullptr;
  ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper ? m_pfnSuper : &AfxWndProc));
  m_pfnSuper = nullptr;
  return Detach();
}
