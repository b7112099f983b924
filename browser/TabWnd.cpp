// CBCGTabWnd: the tab records and the operations on them.
#include "browser/TabWnd.h"

#include "browser/TabbedMDIClient.h"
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
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONUP()
  ON_WM_MBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_CAPTURECHANGED()
  ON_MESSAGE(WM_DRAWITEM, &CBCGTabWnd::OnDrawButton)
  ON_MESSAGE(WM_CANCELMODE, &CBCGTabWnd::OnCancelMode)
END_MESSAGE_MAP()

CBCGTabWnd::CBCGTabWnd() { m_model.AddObserver(this); }

// Tabs can be added without a window, so OnDestroy may not have emptied the strip. Detaching first
// and freeing the records directly keeps notifications from reaching a strip that is being
// destroyed.
CBCGTabWnd::~CBCGTabWnd() {
  m_model.RemoveObserver(this);
  DeleteRecords();
}

// Frees only the picture's records, never the tab windows. m_nTabs and m_nActiveTab stay as they
// are, so a caller that goes on using the strip must refresh them.
void CBCGTabWnd::DeleteRecords() {
  for (CBCGTabInfo* tab : m_arTabs) delete tab;
  m_arTabs.RemoveAll();
}

BOOL CBCGTabWnd::Create(int nStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, int nLocation, BOOL bCloseBtn) {
  // The flags are set before CWnd::Create because OnCreate runs inside that call and reads
  // m_bScrollButtons.
  m_bScrollButtons = nStyle == STYLE_3D_SCROLLED;
  m_bCloseButton = bCloseBtn;
  m_bLocationTop = nLocation == LOCATION_TOP;
  // Without CS_DBLCLKS the window would receive a second press instead of WM_LBUTTONDBLCLK.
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
      // The four buttons share the id -1, so the id cannot tell them apart. They have no size
      // until layout places them. One failure returns -1, which fails the creation of the strip.
      if (!s.button->Create("BUTTON", s.glyph, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), this,
                            static_cast<UINT>(-1)))
        return -1;
    }
  }
  // A tooltip that cannot be made is tolerated: the strip works without tips, and later uses test
  // its handle first.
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
  // The tooltip goes first: the records then leave without touching it.
  if (m_wndToolTip.GetSafeHwnd()) m_wndToolTip.DestroyWindow();
  // Clearing through the model, not by DeleteRecords alone, also resets the counts and tells the
  // added observers, while the window still exists.
  m_model.Clear();
  CWnd::OnDestroy();
}

LRESULT CBCGTabWnd::OnCancelMode(WPARAM, LPARAM) {
  if (GetCapture() == this) ::ReleaseCapture();
  return Default();
}

// --- changes of the tabs --------------------------------------------------------

int CBCGTabWnd::InsertTab(CWnd* pWnd, LPCTSTR lpszLabel, int nIndex, int iImage) {
  // A null window would be stored as handle 0, which the model treats as no handle.
  if (!pWnd) return -1;
  TabStripTab tab;
  tab.label = lpszLabel ? lpszLabel : "";
  tab.image = iImage;
  tab.handle = reinterpret_cast<TabHandle>(pWnd);
  if (g_pSettings) {
    tab.textColour = static_cast<COLORREF>(g_pSettings->DeactiveTabString);
    tab.backColour = static_cast<COLORREF>(g_pSettings->DeactiveTabColor);
  }
  // The class is looked up once, here. A window not created yet leaves cls empty, so its tab is
  // not marked as a list view.
  char cls[256] = {};
  if (pWnd->GetSafeHwnd()) ::GetClassNameA(pWnd->GetSafeHwnd(), cls, 255);
  tab.isListView = lstrcmpA(cls, "SysListView32") == 0;

  // Read before the insertion, so it is null when the first tab arrives and the raise below is
  // skipped.
  CWnd* const previous = GetActiveWnd();
  const int inserted = m_model.Insert(nIndex, std::move(tab));
  if (inserted < 0) return -1;
  if (m_model.Count() == 1) ShowActiveWindow(0, FALSE);
  // The active tab's window stays above the new one, and stays active.
  if (previous && previous->GetSafeHwnd())
    previous->SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return inserted;
}

void CBCGTabWnd::RemoveAllTabs() { m_model.Clear(); }

BOOL CBCGTabWnd::RemoveTab(int nIndex) {
  // The client is asked only about an index that exists. A bad index or a missing client gives 0,
  // zOrderNext, and the overload below refuses the bad index.
  const BOOL known = nIndex >= 0 && nIndex < m_model.Count();
  const int choice = known && m_pClient ? m_pClient->ActiveTabClosedOf(nIndex) : 0;
  return RemoveTab(nIndex, CloseNeighbourFromSetting(choice));
}

BOOL CBCGTabWnd::RemoveTab(int nIndex, CloseNeighbour policy) {
  if (nIndex < 0 || nIndex >= m_model.Count()) return FALSE;
  // The only tab leaves through Clear and returns at once: no window is raised and the parent is
  // not sent BCGM_ONCHANGE_ACTIVE_TAB.
  if (m_model.Count() == 1) return m_model.Clear();
  // The tab of the window that follows the removed one in the Z order.
  CWnd* removed = GetTabWindow(nIndex);
  // Read before the removal, and only one step down the Z order. If that window is not a tab,
  // FindTabByWindow gives -1 and the handle passed on is 0, so zOrderNext leaves no tab active.
  const HWND next = removed && removed->GetSafeHwnd() ? ::GetWindow(removed->GetSafeHwnd(), GW_HWNDNEXT) : nullptr;
  const TabStripTab* nextTab = m_model.Tab(FindTabByWindow(next));
  // Must be read before Remove, which may change the active index.
  const BOOL wasActive = nIndex == m_model.Active();
  if (!m_model.Remove(nIndex, policy, nextTab ? nextTab->handle : 0)) return FALSE;
  // The active tab, new or not, is shown and raised again; the focus moves
  // only when it stayed the same tab.
  const int active = m_model.Active();
  // With tabs A, B, C and B active, removing A makes the active index 0, and B is raised with the
  // focus. Removing B under the right policy activates C at index 1 without moving the focus. With
  // only A and B, removing the inactive one skips this step.
  if (active >= 0 && !(m_model.Count() == 1 && !wasActive)) ShowActiveWindow(active, !wasActive);
  NotifyActiveChanged(active);
  return TRUE;
}

BOOL CBCGTabWnd::MoveTab(int nFrom, int nTo) { return m_model.Move(nFrom, nTo); }

BOOL CBCGTabWnd::SetActiveTab(int nIndex) {
  if (nIndex < 0 || nIndex >= m_model.Count()) return FALSE;
  // With several tabs, choosing the active one again is not a no-op: Activate succeeds unchanged
  // and the window is shown, raised and focused again.
  if (nIndex == m_model.Active() && m_model.Count() == 1) return TRUE;
  // Taken before Activate: when no tab was active, the new one is shown but the focus stays where
  // it is.
  const BOOL hadActive = m_model.Active() >= 0;
  if (!m_model.Activate(nIndex)) return FALSE;
  ShowActiveWindow(nIndex, hadActive);
  return TRUE;
}

void CBCGTabWnd::ShowActiveWindow(int nIndex, BOOL bMoveFocus) {
  CWnd* wnd = GetTabWindow(nIndex);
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
  if (bMoveFocus && wnd && wnd->GetSafeHwnd()) {
    // A view is made its frame's active view, so that the frame's own record of it stays right;
    // another window just gets the focus.
    CView* view = dynamic_cast<CView*>(wnd);
    CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
    if (view && frame)
      frame->SetActiveView(view);
    else
      wnd->SetFocus();
  }
}

void CBCGTabWnd::NotifyActiveChanged(int nIndex) {
  CWnd* parent = m_hWnd ? GetParent() : nullptr;
  // SendMessage runs the parent's handler before it returns, so callers finish their changes
  // first. An index of -1 travels as a WPARAM with all bits set and must be cast back to int.
  if (parent) parent->SendMessage(BCGM_ONCHANGE_ACTIVE_TAB, static_cast<WPARAM>(nIndex), 0);
}

// --- the picture follows the model ------------------------------------------------

void CBCGTabWnd::CopyFromModel(int nIndex) {
  // The index must be valid in both the model and m_arTabs; neither is checked. The rectangles and
  // the width belong to layout and are left alone.
  const TabStripTab* from = m_model.Tab(nIndex);
  CBCGTabInfo* to = m_arTabs[nIndex];
  // Compared before the text is overwritten: the measured width is kept unless the label really
  // changed.
  if (to->m_strText != from->label.c_str()) to->m_nTextWidth = -1;
  to->m_strText = from->label.c_str();
  to->m_iImage = from->image;
  to->m_bVisible = from->visible ? TRUE : FALSE;
  to->m_pWnd = reinterpret_cast<CWnd*>(from->handle);
  to->m_bIsListView = from->isListView ? TRUE : FALSE;
  to->m_nSavedState = from->savedState;
  to->m_uiID = from->id;
  to->m_clrText = from->textColour;
  to->m_clrBack = from->backColour;
  to->m_bLocked = from->locked ? TRUE : FALSE;
}

// Keeps m_arTabs parallel to the model, one record per tab in the same order. The model has
// already changed on entry, so the two differ until the switch has run. The count and active index
// are copied next, and layout comes last so that it works on matching data.
void CBCGTabWnd::OnTabStripChanged(const TabStripModel& model, const TabStripChange& change) {
  using Kind = TabStripChange::Kind;
  const BOOL tips = m_wndToolTip.GetSafeHwnd() != nullptr;
  BOOL relayout = FALSE;
  switch (change.kind) {
    case Kind::inserted:
      m_arTabs.InsertAt(change.index, new CBCGTabInfo);
      CopyFromModel(change.index);
      // The tool is keyed by the tab's id, not its position, so it stays right when tabs shift.
      // Its rectangle starts empty.
      if (tips) m_wndToolTip.AddTool(this, m_arTabs[change.index]->m_strText, CRect(0, 0, 0, 0), m_arTabs[change.index]->m_uiID);
      ++m_nTabsChange;
      relayout = TRUE;
      break;
    case Kind::removed:
      // The model no longer holds the tab, so the id comes from the record carried by the change.
      if (tips) m_wndToolTip.DelTool(this, change.removed.id);
      delete m_arTabs[change.index];
      m_arTabs.RemoveAt(change.index);
      ++m_nTabsChange;
      relayout = TRUE;
      break;
    case Kind::cleared:
      if (tips)
        for (const CBCGTabInfo* tab : m_arTabs) m_wndToolTip.DelTool(this, tab->m_uiID);
      // Freed only after the loop above, which reads the tool ids from these records.
      DeleteRecords();
      ++m_nTabsChange;
      m_nScrollOffset = 0;
      relayout = TRUE;
      break;
    case Kind::moved: {
      // The target index counts in the final order, so removing first needs no correction. In A,
      // B, C, D, moving 0 to 2 gives B, C, D and then B, C, A, D. The same record is reused, which
      // keeps its measured width.
      CBCGTabInfo* tab = m_arTabs[change.from];
      m_arTabs.RemoveAt(change.from);
      m_arTabs.InsertAt(change.index, tab);
      ++m_nTabsChange;
      relayout = TRUE;
      break;
    }
    case Kind::label:
      CopyFromModel(change.index);
      if (tips) m_wndToolTip.UpdateTipText(m_arTabs[change.index]->m_strText, this, m_arTabs[change.index]->m_uiID);
      relayout = TRUE;
      break;
    case Kind::image:
    case Kind::savedState:
    case Kind::colours:
      // Whoever changes these repaints what it needs.
      CopyFromModel(change.index);
      break;
    case Kind::locked: {
      // The lock changes the tab's image and label: the tab is drawn again.
      CopyFromModel(change.index);
      CRect rect;
      if (m_hWnd && GetTabRect(change.index, rect)) InvalidateRect(&rect, FALSE);
      break;
    }
    // Only the active index below is updated; SetActiveTab does the showing and repainting through
    // ShowActiveWindow afterwards.
    case Kind::activated:
      break;
  }
  m_nTabs = model.Count();
  m_nActiveTab = model.Active();
  if (relayout) RecalcLayout();
}

// --- getters and setters ----------------------------------------------------------

const CBCGTabInfo* CBCGTabWnd::GetTabInfo(int nIndex) const {
  // Bounded by the records rather than m_nTabs, which is still the old count while a change is
  // being followed.
  return nIndex >= 0 && nIndex < Records() ? m_arTabs[nIndex] : nullptr;
}

CWnd* CBCGTabWnd::GetTabWindow(int nIndex) const {
  const CBCGTabInfo* tab = GetTabInfo(nIndex);
  return tab ? tab->m_pWnd : nullptr;
}

int CBCGTabWnd::FindTabByWindow(HWND hWnd) const {
  // A window not created yet also has a null handle, so a null argument would otherwise match its
  // tab.
  if (!hWnd) return -1;
  for (int i = 0; i < Records(); ++i)
    if (m_arTabs[i]->m_pWnd && m_arTabs[i]->m_pWnd->GetSafeHwnd() == hWnd) return i;
  return -1;
}

int CBCGTabWnd::TabFromPoint(CPoint point) const {
  // PtInRect leaves out the right and bottom edges: with tabs at 0 to 50 and 50 to 100, x = 50
  // hits the second. The tab area is not checked here; ClickedTab adds that.
  for (int i = 0; i < Records(); ++i)
    if (m_arTabs[i]->m_bVisible && m_arTabs[i]->m_rect.PtInRect(point)) return i;
  return -1;
}

int CBCGTabWnd::CountVisibleTabs() const {
  int count = 0;
  // Counts the visible flag, not whether a tab is scrolled into view.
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
  // A bad index leaves strLabel untouched; the overload returning a CString then gives an empty
  // one.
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
  // Stopped here because building a std::string from a null pointer is undefined.
  if (!lpszLabel) return FALSE;
  return m_model.SetLabel(nIndex, lpszLabel);
}

int CBCGTabWnd::GetTabImage(int nIndex) const {
  const TabStripTab* tab = m_model.Tab(nIndex);
  return tab ? tab->image : -1;
}

BOOL CBCGTabWnd::SetTabImage(int nIndex, int iImage) { return m_model.SetImage(nIndex, iImage); }

BOOL CBCGTabWnd::SetTabTextColor(int nIndex, COLORREF clr) {
  const TabStripTab* tab = m_model.Tab(nIndex);
  // The model sets both colours together, so the other one is passed back as it stands.
  return tab && m_model.SetColours(nIndex, clr, tab->backColour);
}

BOOL CBCGTabWnd::SetTabBkColor(int nIndex, COLORREF clr) {
  const TabStripTab* tab = m_model.Tab(nIndex);
  return tab && m_model.SetColours(nIndex, tab->textColour, clr);
}

COLORREF CBCGTabWnd::GetTabTextColor(int nIndex) const {
  const TabStripTab* tab = m_model.Tab(nIndex);
  // The answer for a bad index equals kAutoColour, so a caller cannot tell it from a tab without a
  // colour of its own.
  return tab ? tab->textColour : static_cast<COLORREF>(-1);
}

COLORREF CBCGTabWnd::GetTabBkColor(int nIndex) const {
  const TabStripTab* tab = m_model.Tab(nIndex);
  return tab ? tab->backColour : static_cast<COLORREF>(-1);
}

int CBCGTabWnd::GetTabSavedState(int nIndex) const {
  const TabStripTab* tab = m_model.Tab(nIndex);
  return tab ? tab->savedState : -1;
}

BOOL CBCGTabWnd::SetTabSavedState(int nIndex, int nState) { return m_model.SetSavedState(nIndex, nState); }

BOOL CBCGTabWnd::IsTabLocked(int nIndex) const {
  const TabStripTab* tab = m_model.Tab(nIndex);
  return tab && tab->locked;
}

BOOL CBCGTabWnd::SetTabLocked(int nIndex, BOOL bLocked) { return m_model.SetLocked(nIndex, bLocked != FALSE); }

CTabStripButton* CBCGTabWnd::GetButton(CTabStripButton::Kind kind) {
  // Without the scrolled style the button members exist but have no windows, so none is handed
  // out.
  if (!m_bScrollButtons) return nullptr;
  switch (kind) {
    case CTabStripButton::scrollLeft: return &m_btnScrollLeft;
    case CTabStripButton::scrollRight: return &m_btnScrollRight;
    case CTabStripButton::close: return &m_btnClose;
    case CTabStripButton::menu: return &m_btnMenu;
  }
  return nullptr;
}
