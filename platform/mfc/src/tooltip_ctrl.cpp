// CToolTipCtrl: each member is one TTM_ message.
#include <afxwin.h>

// Wraps the platform's tooltip control: a call fills a TOOLINFOA or takes plain values and sends
// one message to the control's window. Info decides how a tool is named, by its own window or by
// an id within a window, and adding, deleting, retitling and reading a tool go through it. So a
// tool is found again just when the same window and id are given as when it was added. Create must
// have succeeded before the other members are used.
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {
template <typename T>
LPARAM lp(T* p) {
  return reinterpret_cast<LPARAM>(p);
}
}  // namespace

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
  return CWnd::CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle, 0, 0, 0, 0,
                        pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr);
}

// With nIDTool 0 the tool is named by the pair of parent and own handle; a window with no parent
// stands in for both. Moving the window to another parent changes that pair.
TOOLINFOA CToolTipCtrl::Info(CWnd* pWnd, UINT_PTR nIDTool) const {
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  HWND hwnd = pWnd ? pWnd->m_hWnd : nullptr;
  if (nIDTool == 0) {
    // The window is the tool; the window above it hears about it.
    ti.uFlags = TTF_IDISHWND;
    ti.hwnd = hwnd ? ::GetParent(hwnd) : nullptr;
    if (!ti.hwnd) ti.hwnd = hwnd;
    ti.uId = reinterpret_cast<UINT_PTR>(hwnd);
  } else {
    ti.hwnd = hwnd;
    ti.uId = nIDTool;
  }
  return ti;
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  TOOLINFOA ti = Info(pWnd, nIDTool);
  // TTF_SUBCLASS lets the control watch the tool's mouse messages itself, so RelayEvent is not
  // needed for tools added here.
  ti.uFlags |= TTF_SUBCLASS;
  // The rectangle counts just for tools with an id; a tool that is a window covers that whole
  // window.
  if (lpRectTool)
    ti.rect = *lpRectTool;
  else if (pWnd && nIDTool != 0)
    ::GetClientRect(pWnd->m_hWnd, &ti.rect);
  ti.lpszText = const_cast<LPSTR>(lpszText);
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOLA, 0, lp(&ti)));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  CString text;
  // The string is a local, which is enough: the control copies the text during the send.
  text.LoadString(nIDText);
  return AddTool(pWnd, static_cast<LPCTSTR>(text), lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFOA ti = Info(pWnd, nIDTool);
  SendMessage(TTM_DELTOOLA, 0, lp(&ti));
}

void CToolTipCtrl::Activate(BOOL bActivate) { SendMessage(TTM_ACTIVATE, bActivate); }
void CToolTipCtrl::RelayEvent(LPMSG lpMsg) { SendMessage(TTM_RELAYEVENT, 0, lp(lpMsg)); }

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFOA ti = Info(pWnd, nIDTool);
  ti.lpszText = const_cast<LPSTR>(lpszText);
  SendMessage(TTM_UPDATETIPTEXTA, 0, lp(&ti));
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool) {
  CString text;
  text.LoadString(nIDText);
  UpdateTipText(static_cast<LPCTSTR>(text), pWnd, nIDTool);
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
  // The buffer starts zeroed, so a send that writes nothing gives an empty string.
  char buf[1024] = {};
  TOOLINFOA ti = Info(pWnd, nIDTool);
  ti.lpszText = buf;
  SendMessage(TTM_GETTEXTA, sizeof buf, lp(&ti));
  str = buf;
}

int CToolTipCtrl::GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
int CToolTipCtrl::SetMaxTipWidth(int iWidth) { return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, iWidth)); }
void CToolTipCtrl::SetDelayTime(UINT nDelay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, nDelay); }
void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime) {
  // Just the low 16 bits of the time travel: 70000 would arrive as 4464.
  SendMessage(TTM_SETDELAYTIME, dwDuration, MAKELONG(iTime, 0));
}
int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const {
  return static_cast<int>(SendMessage(TTM_GETDELAYTIME, dwDuration));
}
void CToolTipCtrl::Pop() { SendMessage(TTM_POP); }
