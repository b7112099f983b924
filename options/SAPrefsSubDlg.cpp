#include "options/SAPrefsSubDlg.h"

#include "core/Messages.h"

IMPLEMENT_DYNCREATE(CSAPrefsSubDlg, CDialog)

BEGIN_MESSAGE_MAP(CSAPrefsSubDlg, CDialog)
END_MESSAGE_MAP()

CSAPrefsSubDlg::CSAPrefsSubDlg(UINT nID) : CDialog(nID, nullptr), m_id(nID) {}

CSAPrefsSubDlg::~CSAPrefsSubDlg() {
  if (m_hWnd) DestroyWindow();
}

namespace {

// A focused window of the page that wants Enter for itself: a multi-line
// edit with ES_WANTRETURN.
bool WantsReturn(HWND hPage, HWND hFocus) {
  if (!hFocus || !::IsChild(hPage, hFocus)) return false;
  if (!(::GetWindowLongA(hFocus, GWL_STYLE) & ES_WANTRETURN)) return false;
  char name[10] = {};
  ::GetClassNameA(hFocus, name, sizeof name);
  return lstrcmpiA(name, "EDIT") == 0;
}

bool KeyDown(int nVirtKey) {
  return (static_cast<unsigned short>(::GetAsyncKeyState(nVirtKey)) & 0x8000) != 0;
}

}  // namespace

BOOL CSAPrefsSubDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    if (pMsg->wParam == VK_ESCAPE) return TRUE;
    if (pMsg->wParam == VK_RETURN) {
      HWND hFocus = ::GetFocus();
      if (WantsReturn(m_hWnd, hFocus)) {
        ::SendMessageA(hFocus, WM_CHAR, '\r', pMsg->lParam);
        return TRUE;
      }
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

void CSAPrefsSubDlg::EnableItem(int nID, BOOL bEnable) {
  if (CWnd* p = GetDlgItem(nID)) p->EnableWindow(bEnable);
}

void CSAPrefsSubDlg::SetUpSpin(CSpinButtonCtrl& spin, int nID, int nLower, int nUpper) {
  if (!spin.m_hWnd) spin.SubclassDlgItem(nID, this);
  spin.SetRange32(nLower, nUpper);
}

void CSAPrefsSubDlg::OnOK() { EndDialog(IDOK); }

void CSAPrefsSubDlg::OnCancel() { EndDialog(IDCANCEL); }

BOOL OptionPagePreTranslateMessage(CSAPrefsSubDlg* pPage, MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    HWND hContainer = ::GetParent(pPage->m_hWnd);
    if (pMsg->wParam == VK_ESCAPE) {
      if (hContainer) ::PostMessageA(hContainer, WM_SYSCOMMAND, SC_CLOSE, 0);
      return TRUE;
    }
    if (pMsg->wParam == VK_TAB && KeyDown(VK_CONTROL)) {
      if (hContainer)
        ::PostMessageA(hContainer, KeyDown(VK_SHIFT) ? WM_PREFS_PREV_PAGE : WM_PREFS_NEXT_PAGE, 0, 0);
      return TRUE;
    }
  }
  return pPage->CSAPrefsSubDlg::PreTranslateMessage(pMsg);
}
