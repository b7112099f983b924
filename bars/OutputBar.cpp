#include "bars/OutputBar.h"

#include "core/Paths.h"
#include "core/ScriptFile.h"

IMPLEMENT_DYNAMIC(COutputBar, CPanelBar)

BEGIN_MESSAGE_MAP(COutputListBox, CListBox)
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(COutputBar, CPanelBar)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

void COutputListBox::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (m_pBar) m_pBar->RunScriptForSelection();
  CListBox::OnLButtonDblClk(nFlags, point);
}

int COutputBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPanelBar::OnCreate(lpCreateStruct) == -1) return -1;
  m_wndList.m_pBar = this;
  if (!m_wndList.CWnd::Create(_T("LISTBOX"), nullptr,
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT |
                                  LBS_DISABLENOSCROLL,
                              CRect(0, 0, 0, 0), this, ID_LIST))
    return -1;
  m_font.CreateStockObject(DEFAULT_GUI_FONT);
  m_wndList.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), FALSE);
  return 0;
}

void COutputBar::OnSize(UINT nType, int cx, int cy) {
  CPanelBar::OnSize(nType, cx, cy);
  if (m_wndList.GetSafeHwnd()) m_wndList.MoveWindow(0, 0, cx, cy);
}

int COutputBar::GetCount() const { return m_wndList.GetSafeHwnd() ? m_wndList.GetCount() : 0; }

void COutputBar::ResetContent() {
  if (m_wndList.GetSafeHwnd()) m_wndList.ResetContent();
}

int COutputBar::InsertString(int nIndex, LPCTSTR lpszText) {
  if (!m_wndList.GetSafeHwnd()) return LB_ERR;
  const int nLine = m_wndList.InsertString(nIndex < 0 ? -1 : nIndex, lpszText ? lpszText : "");
  if (nLine >= 0) m_wndList.SetCurSel(nLine);
  return nLine;
}

int COutputBar::AddString(LPCTSTR lpszText) {
  if (!m_wndList.GetSafeHwnd()) return LB_ERR;
  CString strText = lpszText ? lpszText : "";
  if (!strText.IsEmpty() && strText[strText.GetLength() - 1] == '\n') strText = strText.Left(strText.GetLength() - 1);
  const int nLine = m_wndList.AddString(strText);
  m_wndList.SetCurSel(m_wndList.GetCount() - 1);
  return nLine;
}

CString COutputBar::GetString(int nIndex) const {
  CString strText;
  if (nIndex >= 0 && nIndex < GetCount()) m_wndList.GetText(nIndex, strText);
  return strText;
}

int COutputBar::GetCurSel() const { return m_wndList.GetSafeHwnd() ? m_wndList.GetCurSel() : LB_ERR; }

void COutputBar::SetCurSel(int nIndex) {
  if (nIndex < GetCount()) m_wndList.SetCurSel(nIndex);
}

void COutputBar::DeleteString(int nIndex) {
  if (nIndex >= 0 && nIndex < GetCount()) m_wndList.DeleteString(static_cast<UINT>(nIndex));
}

CString COutputBar::GetDoubleClickCommand() const {
  if (m_strScriptName.IsEmpty()) return CString();
  const CString strFolder = GetScriptPath();
  // The name comes from a script: it runs only as a script file of the
  // scripts folder, as one quoted argument.
  if (!IsRunnableScriptName(strFolder, m_strScriptName)) return CString();
  CString strCommand;
  strCommand.Format("wscript.exe \"%s%s\" /output:%d", static_cast<LPCTSTR>(strFolder),
                    static_cast<LPCTSTR>(m_strScriptName), GetCurSel());
  return strCommand;
}

void COutputBar::RunScriptForSelection() {
  const CString strCommand = GetDoubleClickCommand();
  if (!strCommand.IsEmpty()) ::WinExec(strCommand, SW_SHOWNORMAL);
}
