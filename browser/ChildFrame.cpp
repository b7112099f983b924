// CChildFrame: a tab's MDI child frame: its window state in tab mode and
// the closing of the tab.
#include "browser/ChildFrame.h"

#include <bcgmdiframe.h>

#include "browser/HtmlView.h"
#include "browser/PageTitle.h"
#include "browser/QuillmarView.h"
#include "browser/TabHost.h"
#include "core/Settings.h"

// Keeps a tab maximized in tab mode and settles what is stored when it closes. OnSize and
// OnSysCommand drop minimize and restore while TabMode is set, and OnClose saves the window state,
// may refuse a locked tab, and hands title and URL to the tab host before the base closes the
// frame. GetFrameText and OnSetText share a cached text that the latter marks stale.
IMPLEMENT_DYNCREATE(CChildFrame, CBCGMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CBCGMDIChildWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_SIZE()
  ON_WM_SYSCOMMAND()
  ON_WM_MDIACTIVATE()
  ON_MESSAGE(WM_SETTEXT, &CChildFrame::OnSetText)
END_MESSAGE_MAP()

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs) {
  m_bRecordClosedURL = TRUE;
  if (g_pSettings) {
    // A minimum of zero or less leaves the size the framework proposed.
    if (g_pSettings->_MinChildWidth > 0) cs.cx = g_pSettings->_MinChildWidth;
    if (g_pSettings->_MinChildHeight > 0) cs.cy = g_pSettings->_MinChildHeight;
  }
  return CBCGMDIChildWnd::PreCreateWindow(cs);
}

CQuillmarView* CChildFrame::GetQuillmarView() const {
  CWnd* pView = GetActiveView<CView>();
  // FromHandlePermanent finds just objects already attached to a window, so the class test below
  // never sees a temporary wrapper.
  if (!pView) pView = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST));
  return pView && pView->IsKindOf(RUNTIME_CLASS(CQuillmarView)) ? static_cast<CQuillmarView*>(pView) : nullptr;
}

CString CChildFrame::GetFrameText() const {
  if (!m_bFrameTextRead) {
    m_strFrameText = CBCGMDIChildWnd::GetFrameText();
    m_bFrameTextRead = TRUE;
  }
  return m_strFrameText;
}

// The text is set, the copy read before is dropped, then the tabs are
// brought in step as the kit's frames do it.
LRESULT CChildFrame::OnSetText(WPARAM, LPARAM) {
  const LRESULT result = Default();
  // Cleared after Default, so that an old text read during the call is dropped too.
  m_bFrameTextRead = FALSE;
  CMDIFrameWnd* pFrame = GetMDIFrame();
  if (pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CBCGMDIFrameWnd)))
    static_cast<CBCGMDIFrameWnd*>(pFrame)->GetMainClientArea().UpdateTabs(TRUE);
  return result;
}

int CChildFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CBCGMDIChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  return 0;
}

void CChildFrame::OnClose() {
  CQuillmarView* pView = GetQuillmarView();
  // The next tab opens the way this one was.
  if (g_pSettings) g_pSettings->MaxChild = (GetStyle() & WS_MAXIMIZE) ? 1 : 0;

  // A refused close returns before the page is recorded, but MaxChild has already been saved.
  if (pView && pView->IsNavigationLocked() && g_pSettings && g_pSettings->DoNotCloseNavigateLocked) return;

  CTabHost* pHost = GetTabHost();
  if (m_bRecordClosedURL && pView && pHost) {
    const CString strTitle = GetPageTitle(pView);
    const CString strURL = pView->GetLocationURL();
    if (!strTitle.IsEmpty() && !strURL.IsEmpty()) pHost->RecordClosedPage(strTitle, strURL);
  }
  if (pHost) pHost->SetSessionChanged();

  CBCGMDIChildWnd::OnClose();
}

void CChildFrame::OnSize(UINT nType, int cx, int cy) {
  // In tab mode the tabs stay maximized.
  if (g_pSettings && g_pSettings->TabMode && (nType == SIZE_RESTORED || nType == SIZE_MINIMIZED)) return;
  CBCGMDIChildWnd::OnSize(nType, cx, cy);
}

void CChildFrame::OnSysCommand(UINT nID, LPARAM lParam) {
  // Windows uses the low four bits itself: 0xF122 masked gives 0xF120, which is SC_RESTORE.
  const UINT nCommand = nID & 0xFFF0;
  if (g_pSettings && g_pSettings->TabMode && (nCommand == SC_MINIMIZE || nCommand == SC_RESTORE)) return;
  CBCGMDIChildWnd::OnSysCommand(nID, lParam);
}

void CChildFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
  CBCGMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
}
