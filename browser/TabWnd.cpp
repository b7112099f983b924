// CBCGTabWnd: the tab records and the operations on them.
#include "browser/TabWnd.h"

#include "browser/QuillmarView.h"
#include "core/Settings.h"

IMPLEMENT_DYNCREATE(CBCGTabWnd, CWnd)

const UINT BCGM_ONCHANGE_ACTIVE_TAB = ::RegisterWindowMessageA("BCGM_ONCHANGE_ACTIVE_TAB");
const UINT BCGM_ON_HSCROLL = ::RegisterWindowMessageA("BCGM_ON_HSCROLL");
const UINT BCGM_ON_RENAME_TAB = ::RegisterWindowMessageA("BCGM_ON_RENAME_TAB");
const UINT BCGM_ON_MOVE_TAB = ::RegisterWindowMessageA("BCGM_ON_MOVE_TAB");

BEGIN_MESSAGE_MAP(CBCGTabWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_MESSAGE(WM_CANCELMODE, &CBCGTabWnd::OnCancelMode)
END_MESSAGE_MAP()

CBCGTabWnd::CBCGTabWnd() = default;

CBCGTabWnd::~CBCGTabWnd() {
  for (CBCGTabInfo* tab : m_arTabs) delete tab;
  m_arTabs.RemoveAll();
}

BOOL CBCGTabWnd::Create(int nStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, int nLocation, BOOL bCloseBtn) {
  m_bScrollButtons = nStyle == STYLE_3D_SCROLLED;
  m_bCloseButton = bCloseBtn;
  m_bLocationTop = nLocation == LOCATION_TOP;
  LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW));
  return CWnd::Create(cls, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pParentWnd, nID);
}

int CBCGTabWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (m_bScrollButtons) {
    struct ButtonInfo {
      CTabStripButton* button;
      CTabStripButton::Kind kind;
      LPCTSTR glyph;
    };
    const ButtonInfo buttons[] = {{&m_btnScrollLeft, CTabStripButton::scrollLeft, "<"},
                          {&m_btnScrollRight, CTabStripButton::scrollRight, ">"},
                          {&m_btnClose, CTabStripButton::close, "x"},
                          {&m_btnMenu, CTabStripButton::menu, "v"}};
    for (const ButtonInfo& s : buttons) {
      s.button->m_kind = s.kind;
      if (!s.button->Create("BUTTON", s.glyph, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this,
                            static_cast<UINT>(-1)))
        return -1;
    }
  }
  if (m_wndToolTip.Create(this, TTS_ALWAYSTIP)) {
    if (m_bScrollButtons) {
      m_wndToolTip.AddTool(&m_btnScrollLeft, "Scroll Left");
      m_wndToolTip.AddTool(&m_btnScrollRight, "Scroll Right");
      m_wndToolTip.AddTool(&m_btnClose, "Close");
      m_wndToolTip.AddTool(&m_btnMenu, "Show hidden tabs");
    }
    m_wndToolTip.Activate(TRUE);
    m_wndToolTip.SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  MeasureRowHeight();
  return 0;
}

void CBCGTabWnd::OnDestroy() {
  for (CBCGTabInfo* tab : m_arTabs) delete tab;
  m_arTabs.RemoveAll();
  m_nTabs = 0;
  ++m_nTabsChange;
  m_nActiveTab = -1;
  if (m_wndToolTip.GetSafeHwnd()) m_wndToolTip.DestroyWindow();
  CWnd::OnDestroy();
}

LRESULT CBCGTabWnd::OnCancelMode(WPARAM, LPARAM) {
  if (GetCapture() == this) ::ReleaseCapture();
  return Default();
}

// --- records ----------------------------------------------------------------

int CBCGTabWnd::InsertTab(CWnd* pWnd, LPCTSTR lpszLabel, int nIndex, int iImage) {
  if (!pWnd) return -1;
  auto* tab = new CBCGTabInfo;
  tab->m_strText = lpszLabel ? lpszLabel : "";
  tab->m_iImage = iImage;
  tab->m_pWnd = pWnd;
  tab->m_uiID = m_uiNextID++;
  if (g_pSettings) {
    tab->m_clrText = static_cast<COLORREF>(g_pSettings->DeactiveTabString);
    tab->m_clrBack = static_cast<COLORREF>(g_pSettings->DeactiveTabColor);
  }
  char cls[256] = {};
  if (pWnd->GetSafeHwnd()) ::GetClassNameA(pWnd->GetSafeHwnd(), cls, 255);
  tab->m_bIsListView = lstrcmpA(cls, "SysListView32") == 0;

  CWnd* const previous = GetActiveWnd();
  if (nIndex < 0 || nIndex > m_nTabs) nIndex = m_nTabs;
  m_arTabs.InsertAt(nIndex, tab);
  ++m_nTabs;
  ++m_nTabsChange;
  // The active index keeps naming the same tab.
  if (m_nActiveTab >= nIndex) ++m_nActiveTab;
  if (m_wndToolTip.GetSafeHwnd()) m_wndToolTip.AddTool(this, tab->m_strText, CRect(0, 0, 0, 0), tab->m_uiID);
  RecalcLayout();
  if (m_nTabs == 1) SetActiveTab(0);
  // The active tab's window stays above the new one, and stays active.
  if (previous && previous->GetSafeHwnd())
    previous->SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return nIndex;
}

void CBCGTabWnd::RemoveAllTabs() {
  for (CBCGTabInfo* tab : m_arTabs) {
    if (m_wndToolTip.GetSafeHwnd()) m_wndToolTip.DelTool(this, tab->m_uiID);
    delete tab;
  }
  m_arTabs.RemoveAll();
  m_nTabs = 0;
  ++m_nTabsChange;
  m_nActiveTab = -1;
  m_uiNextID = 1;
  m_nScrollOffset = 0;
  RecalcLayout();
}

// The ActiveTabClosed choice of the tab's view; 0 for a window that is no
// browser tab.
int CBCGTabWnd::ActiveTabAfterClose(CWnd* pRemoved) const {
  if (!pRemoved || !pRemoved->IsFrameWnd()) return 0;
  CView* view = static_cast<CFrameWnd*>(pRemoved)->GetActiveView();
  if (!view && pRemoved->GetSafeHwnd())
    view = dynamic_cast<CView*>(pRemoved->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
  if (!view || !view->IsKindOf(RUNTIME_CLASS(CQuillmarView))) return 0;
  return static_cast<CQuillmarView*>(view)->GetActiveTabAfterClose();
}

BOOL CBCGTabWnd::RemoveTab(int nIndex) {
  if (nIndex < 0 || nIndex >= m_nTabs) return FALSE;
  if (m_nTabs == 1) {
    RemoveAllTabs();
    return TRUE;
  }
  CBCGTabInfo* tab = m_arTabs[nIndex];
  CWnd* removed = tab->m_pWnd;
  const int choice = ActiveTabAfterClose(removed);
  HWND next = removed && removed->GetSafeHwnd() ? ::GetWindow(removed->GetSafeHwnd(), GW_HWNDNEXT) : nullptr;
  if (m_wndToolTip.GetSafeHwnd()) m_wndToolTip.DelTool(this, tab->m_uiID);
  delete tab;
  m_arTabs.RemoveAt(nIndex);
  --m_nTabs;
  ++m_nTabsChange;

  const int n = m_nTabs;
  int active = m_nActiveTab;
  if (nIndex == m_nActiveTab) {
    switch (choice) {
      case 1: active = 0; break;
      case 2: active = n - 1; break;
      case 3: active = nIndex > 0 ? nIndex - 1 : 0; break;
      case 4: active = nIndex < n ? nIndex : n - 1; break;
      default: active = next ? FindTabByWindow(next) : -1; break;
    }
    // No tab is active until the new one is chosen, so that the choice is
    // not taken for the tab that already was.
    m_nActiveTab = -1;
  } else if (nIndex < m_nActiveTab) {
    active = m_nActiveTab - 1;
    m_nActiveTab = active;
  }
  RecalcLayout();
  if (active >= 0) SetActiveTab(active);
  NotifyActiveChanged(m_nActiveTab);
  return TRUE;
}

BOOL CBCGTabWnd::SetActiveTab(int nIndex) {
  if (nIndex < 0 || nIndex >= m_nTabs) return FALSE;
  if (nIndex == m_nActiveTab && m_nTabs == 1) return TRUE;
  const BOOL hadActive = m_nActiveTab >= 0;
  m_nActiveTab = nIndex;
  CWnd* wnd = m_arTabs[nIndex]->m_pWnd;
  if (wnd && wnd->GetSafeHwnd()) {
    wnd->ShowWindow(SW_SHOW);
    // Raising an MDI child makes it the active child.
    wnd->BringWindowToTop();
  }
  EnsureVisible(nIndex);
  if (m_hWnd) {
    Invalidate();
    UpdateWindow();
  }
  if (hadActive && wnd && wnd->GetSafeHwnd()) {
    CView* view = dynamic_cast<CView*>(wnd);
    CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
    if (view && frame)
      frame->SetActiveView(view);
    else
      wnd->SetFocus();
  }
  return TRUE;
}

void CBCGTabWnd::NotifyActiveChanged(int nIndex) {
  CWnd* parent = m_hWnd ? GetParent() : nullptr;
  if (parent) parent->SendMessage(BCGM_ONCHANGE_ACTIVE_TAB, static_cast<WPARAM>(nIndex), 0);
}

// --- getters and setters ----------------------------------------------------------

const CBCGTabInfo* CBCGTabWnd::GetTabInfo(int nIndex) const {
  return nIndex >= 0 && nIndex < m_nTabs ? m_arTabs[nIndex] : nullptr;
}

CWnd* CBCGTabWnd::GetTabWindow(int nIndex) const {
  const CBCGTabInfo* tab = GetTabInfo(nIndex);
  return tab ? tab->m_pWnd : nullptr;
}

int CBCGTabWnd::FindTabByWindow(HWND hWnd) const {
  if (!hWnd) return -1;
  for (int i = 0; i < m_nTabs; ++i)
    if (m_arTabs[i]->m_pWnd && m_arTabs[i]->m_pWnd->GetSafeHwnd() == hWnd) return i;
  return -1;
}

int CBCGTabWnd::TabFromPoint(CPoint point) const {
  for (int i = 0; i < m_nTabs; ++i)
    if (m_arTabs[i]->m_bVisible && m_arTabs[i]->m_rect.PtInRect(point)) return i;
  return -1;
}

int CBCGTabWnd::CountVisibleTabs() const {
  int count = 0;
  for (const CBCGTabInfo* tab : m_arTabs) count += tab->m_bVisible ? 1 : 0;
  return count;
}

BOOL CBCGTabWnd::GetTabRect(int nIndex, CRect& rect) const {
  const CBCGTabInfo* tab = GetTabInfo(nIndex);
  if (!tab || !tab->m_bVisible) {
    rect.SetRectEmpty();
    return FALSE;
  }
  rect = tab->m_rect;
  return TRUE;
}

BOOL CBCGTabWnd::GetTabLabel(int nIndex, CString& strLabel) const {
  const CBCGTabInfo* tab = GetTabInfo(nIndex);
  if (!tab) return FALSE;
  strLabel = tab->m_strText;
  return TRUE;
}

CString CBCGTabWnd::GetTabLabel(int nIndex) const {
  CString label;
  GetTabLabel(nIndex, label);
  return label;
}

BOOL CBCGTabWnd::SetTabLabel(int nIndex, LPCTSTR lpszLabel) {
  if (nIndex < 0 || nIndex >= m_nTabs || !lpszLabel || !*lpszLabel) return FALSE;
  CBCGTabInfo* tab = m_arTabs[nIndex];
  tab->m_strText = lpszLabel;
  tab->m_nTextWidth = -1;
  if (m_wndToolTip.GetSafeHwnd()) m_wndToolTip.UpdateTipText(lpszLabel, this, tab->m_uiID);
  RecalcLayout();
  return TRUE;
}

int CBCGTabWnd::GetTabImage(int nIndex) const {
  const CBCGTabInfo* tab = GetTabInfo(nIndex);
  return tab ? tab->m_iImage : -1;
}

BOOL CBCGTabWnd::SetTabImage(int nIndex, int iImage) {
  if (nIndex < 0 || nIndex >= m_nTabs) return FALSE;
  m_arTabs[nIndex]->m_iImage = iImage;
  return TRUE;
}

BOOL CBCGTabWnd::SetTabTextColor(int nIndex, COLORREF clr) {
  if (nIndex < 0 || nIndex >= m_nTabs) return FALSE;
  m_arTabs[nIndex]->m_clrText = clr;
  return TRUE;
}

BOOL CBCGTabWnd::SetTabBkColor(int nIndex, COLORREF clr) {
  if (nIndex < 0 || nIndex >= m_nTabs) return FALSE;
  m_arTabs[nIndex]->m_clrBack = clr;
  return TRUE;
}

COLORREF CBCGTabWnd::GetTabTextColor(int nIndex) const {
  const CBCGTabInfo* tab = GetTabInfo(nIndex);
  return tab ? tab->m_clrText : static_cast<COLORREF>(-1);
}

COLORREF CBCGTabWnd::GetTabBkColor(int nIndex) const {
  const CBCGTabInfo* tab = GetTabInfo(nIndex);
  return tab ? tab->m_clrBack : static_cast<COLORREF>(-1);
}

int CBCGTabWnd::GetTabSavedState(int nIndex) const {
  const CBCGTabInfo* tab = GetTabInfo(nIndex);
  return tab ? tab->m_nSavedState : -1;
}

BOOL CBCGTabWnd::SetTabSavedState(int nIndex, int nState) {
  if (nIndex < 0 || nIndex >= m_nTabs) return FALSE;
  m_arTabs[nIndex]->m_nSavedState = nState;
  return TRUE;
}

CTabStripButton* CBCGTabWnd::GetButton(CTabStripButton::Kind kind) {
  if (!m_bScrollButtons) return nullptr;
  switch (kind) {
    case CTabStripButton::scrollLeft: return &m_btnScrollLeft;
    case CTabStripButton::scrollRight: return &m_btnScrollRight;
    case CTabStripButton::close: return &m_btnClose;
    case CTabStripButton::menu: return &m_btnMenu;
  }
  return nullptr;
}
