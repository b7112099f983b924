// CTabbedMDIClient: the strip's creation, the frame layout round it and the
// MDI messages that keep the tabs in step with the children.
#include "browser/TabbedMDIClient.h"

#include <unordered_map>
#include <vector>

#include "browser/QuillmarView.h"
#include "core/Paths.h"
#include "core/SkinBitmaps.h"
#include "core/Settings.h"
#include "res/resource.h"

// The MDI messages are caught as plain messages, so the handlers themselves choose whether the
// default processing runs, and before or after their own work.
BEGIN_MESSAGE_MAP(CTabbedMDIClient, CBCGMainClientAreaWnd)
  ON_MESSAGE(WM_MDICREATE, &CTabbedMDIClient::OnMDICreate)
  ON_MESSAGE(WM_UPDATE_TABS, &CTabbedMDIClient::OnUpdateTabsMessage)
  ON_MESSAGE(WM_MDIDESTROY, &CTabbedMDIClient::OnMDIDestroy)
  ON_MESSAGE(WM_MDISETMENU, &CTabbedMDIClient::OnMDISetMenu)
  ON_MESSAGE(WM_MDIREFRESHMENU, &CTabbedMDIClient::OnMDIRefreshMenu)
  ON_MESSAGE(WM_ERASEBKGND, &CTabbedMDIClient::OnEraseBackground)
END_MESSAGE_MAP()

namespace {

// Pixels of this colour in the icon bitmap become transparent when it is added to the image list.
constexpr COLORREF kMask = RGB(255, 0, 255);

// The class is checked before the cast. Callers must expect null, which comes back for no window,
// no parent or another kind of frame.
CBCGMDIFrameWnd* KitFrame(CWnd* pWnd) {
  CWnd* parent = pWnd && pWnd->GetSafeHwnd() ? pWnd->GetParent() : nullptr;
  if (!parent || !parent->IsKindOf(RUNTIME_CLASS(CBCGMDIFrameWnd))) return nullptr;
  return static_cast<CBCGMDIFrameWnd*>(parent);
}

}  // namespace

CTabbedMDIClient::CTabbedMDIClient() = default;
CTabbedMDIClient::~CTabbedMDIClient() = default;

// --- creation ------------------------------------------------------------------

void CTabbedMDIClient::PreSubclassWindow() {
  // The strip is created as a child of the client's parent, which makes it a sibling lying beneath
  // the client. If that fails, the rest of the set-up is skipped.
  CBCGMainClientAreaWnd::PreSubclassWindow();
  if (g_pSettings && g_pSettings->TabMode) ModifyStyle(WS_CLIPCHILDREN, 0);
  const int style = g_pSettings && g_pSettings->ScrollTab ? CBCGTabWnd::STYLE_3D_SCROLLED : CBCGTabWnd::STYLE_3D;
  if (!m_wndTabs.Create(style, CRect(0, 0, 0, 0), GetParent(), static_cast<UINT>(-1), m_nTabLocation, TRUE)) return;
  m_wndTabs.SetOwnerClient(this);
  m_wndTabs.AutoDestroyWindow(FALSE);
  m_wndTabs.SetFlatFrame(TRUE);
  m_wndTabs.SetNoErase(TRUE);
  // The client covers the strip's page area: the strip stays beneath it.
  m_wndTabs.SetWindowPos(&wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The strip is created visible, so a tab bar turned off earlier has to be hidden here.
  if (!m_bShowTabBar) m_wndTabs.ShowWindow(SW_HIDE);
  LoadTabIcons();
}

// The skin's "TabIcon.bmp", else the built-in strip.
void CTabbedMDIClient::LoadTabIcons() {
  // The bitmap may come from either source, but it is owned here in both cases and has to be
  // deleted on every path.
  auto bitmap = LoadSkinFile(_T("TabIcon.bmp"), 10, 16, 4);
  if (!bitmap)
    bitmap = static_cast<HBITMAP>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDB_TAB_ICONS), IMAGE_BITMAP,
                                               0, 0, LR_CREATEDIBSECTION));
  if (!m_imlTabIcons.Create(10, 16, ILC_COLOR8 | ILC_MASK, 0, 1)) {
    if (bitmap) ::DeleteObject(bitmap);
    return;
  }
  // Adding copies the pixels into the list, so the bitmap can go straight away. Without a bitmap
  // the list stays empty and the strip takes an icon size of 0.
  if (bitmap) {
    CBitmap image;
    image.Attach(bitmap);
    m_imlTabIcons.Add(&image, kMask);
    image.DeleteObject();
  }
  m_wndTabs.SetImageList(m_imlTabIcons.GetSafeHandle());
}

// --- layout --------------------------------------------------------------------

void CTabbedMDIClient::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType) {
  // The strip takes the whole rectangle offered by the frame, and the client is then shrunk to the
  // strip's page area, so the row and the margins stay uncovered.
  if (HasStrip() && m_bShowTabBar) {
    CRect before;
    m_wndTabs.GetWindowRect(&before);
    const CRect area(*lpClientRect);
    m_wndTabs.SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // Needed even after SetWindowPos: an unchanged size sends no WM_SIZE, yet the margin or the
    // row height may have changed.
    m_wndTabs.RecalcLayout();
    CRect client;
    m_wndTabs.GetClientRect(&client);
    const CRect& page = m_wndTabs.GetPageArea();
    // The page area is in the strip's coordinates and lpClientRect in the parent's, so only the
    // distances between edges are carried over. In a strip of 800 by 600 with a page area of (4,
    // 30, 796, 596), the edges move in by 4, 30, 4 and 4.
    lpClientRect->left += page.left - client.left;
    lpClientRect->top += page.top - client.top;
    lpClientRect->right -= client.right - page.right;
    lpClientRect->bottom -= client.bottom - page.bottom;
    m_wndTabs.ShowWindow(SW_SHOWNA);
    CRect after;
    m_wndTabs.GetWindowRect(&after);
    // Compared on screen, so the costly redraw with children happens only when the strip really
    // moved or changed size.
    if (!::EqualRect(&before, &after) && m_hWnd)
      RedrawWindow(nullptr, nullptr,
                   RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INTERNALPAINT | RDW_UPDATENOW);
  } else if (HasStrip()) {
    m_wndTabs.ShowWindow(SW_HIDE);
  }
  // The base class comes last and works on the rectangle already reduced by the strip.
  CBCGMainClientAreaWnd::CalcWindowRect(lpClientRect, nAdjustType);
}

// The frame's layout comes back to CalcWindowRect, where the strip and the client are fitted
// together again.
void CTabbedMDIClient::RelayoutFrame() {
  CWnd* parent = m_hWnd ? GetParent() : nullptr;
  if (parent && parent->IsFrameWnd()) static_cast<CFrameWnd*>(parent)->RecalcLayout();
}

void CTabbedMDIClient::RedrawAll(UINT nExtraFlags) {
  if (!m_hWnd) return;
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | nExtraFlags);
}

void CTabbedMDIClient::Configure(BOOL bShowTabBar, BOOL bShowIcons, int nLocation, BOOL bHideWhenNoTab,
                                 BOOL bHideWhenSingleTab) {
  // Kept even when there is no strip yet: PreSubclassWindow reads the location and the visibility
  // when it creates one.
  m_bShowTabIcons = bShowIcons;
  m_bShowTabBar = bShowTabBar;
  m_nTabLocation = nLocation;
  if (HasStrip()) {
    // Set directly instead of through SetLocation, which would lay the strip out before the margin
    // is known.
    m_wndTabs.m_bLocationTop = nLocation == CBCGTabWnd::LOCATION_TOP;
    m_wndTabs.HideNoTabs(bHideWhenNoTab);
    m_wndTabs.HideSingleTab(bHideWhenSingleTab);
    const int around = g_pSettings ? g_pSettings->HideAroundLine : 0;
    // HideAroundLine 0, or no settings, gives a margin of 3; 2 gives 2; any other value gives
    // none.
    m_wndTabs.SetBorderMargin(around == 0 ? 3 : around == 2 ? 2 : 0);
    if (m_bShowTabBar) UpdateTabs(TRUE);
    m_wndTabs.RecalcLayout();
  }
  CWnd* parent = m_hWnd ? GetParent() : nullptr;
  if (!parent) return;
  // The frame is laid out first, so that the redraws below show the final positions.
  RelayoutFrame();
  if (HasStrip())
    m_wndTabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_UPDATENOW);
  RedrawAll(RDW_UPDATENOW);
}

// m_bShowTabBar stays as it is, so leaving the preview shows the strip again only where it is
// meant to be shown.
void CTabbedMDIClient::OnSetPreviewMode(BOOL bPreview) {
  if (!HasStrip() || !m_bShowTabBar) return;
  m_wndTabs.ShowWindow(bPreview ? SW_HIDE : SW_SHOWNA);
}

// --- the tabs of the children ----------------------------------------------------

CQuillmarView* CTabbedMDIClient::ViewOf(CWnd* pWnd) {
  // Takes any window and answers null for one that is gone, is no frame or holds another kind of
  // view. The class check is what makes the final cast valid.
  if (!pWnd || !pWnd->GetSafeHwnd() || !pWnd->IsFrameWnd()) return nullptr;
  CView* view = static_cast<CFrameWnd*>(pWnd)->GetActiveView();
  // Before the frame's first activation its view is its first pane.
  if (!view) view = dynamic_cast<CView*>(pWnd->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
  if (!view || !view->IsKindOf(RUNTIME_CLASS(CQuillmarView))) return nullptr;
  return static_cast<CQuillmarView*>(view);
}

CQuillmarView* CTabbedMDIClient::TabView(int nIndex) const { return ViewOf(m_wndTabs.GetTabWindow(nIndex)); }

// The result -2 means the child has no view of the right class and UpdateTabs inserts no tab;
// other values go to InsertTab as they are. With tab 2 active, position 1 gives 0, position 2
// gives 2 and position 3 gives 3.
int CTabbedMDIClient::NewTabIndex(CWnd* pChild) const {
  CQuillmarView* view = ViewOf(pChild);
  if (!view) return -2;
  // While a batch is being opened the view's own wish for a position is ignored.
  if (g_pSettings && g_pSettings->BatchOpen) return -1;
  const int active = m_wndTabs.m_nActiveTab;
  switch (view->GetNewTabPosition()) {
    case 1: return 0;
    case 2: return active;
    case 3: return active + 1;
    default: return -1;
  }
}

// UpdateTabs asks once for each child, so the indexes are kept in a table instead of searching the
// strip each time. It is valid only as long as the strip's change counter stands still.
int CTabbedMDIClient::FindTab(HWND hWnd) {
  // The table is made again only after tabs came or went.
  if (m_nTabTableChange != m_wndTabs.GetTabsChange()) {
    m_tabOf.clear();
    for (int i = 0; i < m_wndTabs.m_nTabs; ++i)
      if (CWnd* wnd = m_wndTabs.GetTabWindow(i)) m_tabOf.emplace(wnd->GetSafeHwnd(), i);
    m_nTabTableChange = m_wndTabs.GetTabsChange();
  }
  const auto it = m_tabOf.find(hWnd);
  return it == m_tabOf.end() ? -1 : it->second;
}

// Brings the tabs in line with the children. A visible child without a tab gets one, a visible
// child with a tab has its label and icon refreshed, a hidden child loses its tab, and a hidden
// child without one is passed over.
void CTabbedMDIClient::UpdateTabs(BOOL bActivateNew) {
  if (!HasStrip() || !m_hWnd) return;
  // Taken first: activation below changes the Z order being walked.
  std::vector<HWND> children;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);

  BOOL changed = FALSE;
  for (HWND child : children) {
    // A window destroyed meanwhile has left the permanent map.
    CWnd* wnd = CWnd::FromHandlePermanent(child);
    if (!wnd) continue;
    const int index = FindTab(child);
    // The child's own style bit is read because IsWindowVisible would also be false while a parent
    // is hidden, and every tab would then be removed.
    const BOOL visible = (wnd->GetStyle() & WS_VISIBLE) != 0;
    if (index < 0 && !visible) continue;
    CString label;
    if (wnd->IsKindOf(RUNTIME_CLASS(CBCGMDIChildWnd)))
      label = static_cast<CBCGMDIChildWnd*>(wnd)->GetFrameText();
    else
      wnd->GetWindowText(label);

    if (index < 0 && visible) {
      const int at = NewTabIndex(wnd);
      if (at == -2) {
        m_wndTabs.SetActiveTab(0);
        continue;
      }
      const int inserted = m_wndTabs.InsertTab(wnd, label, at, m_bShowTabIcons ? 1 : -1);
      // A view locked while it had no tab (hidden) brings its lock along.
      if (const CQuillmarView* view = ViewOf(wnd); view && view->IsNavigationLocked())
        m_wndTabs.SetTabLocked(inserted, TRUE);
      // The strip kept its active index on the tab that was active. That
      // tab stays active as it is: selecting it again would take the focus
      // from wherever the user is typing.
      const int previous = m_wndTabs.m_nActiveTab;
      if (bActivateNew || previous < 0)
        m_wndTabs.SetActiveTab(inserted);
      else
        m_wndTabs.EnsureVisible(previous);
      changed = TRUE;
    } else if (index >= 0 && visible) {
      // The label is compared first, so an unchanged caption causes neither a strip update nor a
      // new frame layout.
      if (label.Compare(m_wndTabs.GetTabInfo(index)->m_strText) != 0 && m_wndTabs.SetTabLabel(index, label))
        changed = TRUE;
      const int image = m_wndTabs.GetTabImage(index);
      // An image of -1 means no icon. These two branches carry a changed icon setting over to tabs
      // that already exist, which is why Configure calls this method.
      if (m_bShowTabIcons && image == -1) {
        m_wndTabs.SetTabImage(index, 3);
        changed = TRUE;
      } else if (!m_bShowTabIcons && image != -1) {
        m_wndTabs.SetTabImage(index, -1);
        changed = TRUE;
      }
    } else if (index >= 0) {
      // The child is hidden but still exists; once it is visible again, the next update inserts a
      // new tab for it.
      m_wndTabs.RemoveTab(index);
      changed = TRUE;
    }
  }
  // Without a change the frame is not laid out again, which keeps frequent calls cheap.
  if (!changed) return;
  RelayoutFrame();
  // Two is the count at which a row hidden for a single tab appears, so the client is redrawn at
  // once.
  if (m_wndTabs.m_nTabs == 2) RedrawAll(RDW_UPDATENOW);
}

// Applies to the tabs present at the time of the call.
void CTabbedMDIClient::SetTabColors(COLORREF clrBack, COLORREF clrText, BOOL bRepaint) {
  if (!HasStrip()) return;
  for (int i = 0; i < m_wndTabs.m_nTabs; ++i) {
    m_wndTabs.SetTabBkColor(i, clrBack);
    m_wndTabs.SetTabTextColor(i, clrText);
  }
  if (bRepaint) m_wndTabs.Invalidate();
}

void CTabbedMDIClient::SetActiveTabColors(COLORREF, COLORREF, BOOL bRepaint) {
  if (HasStrip() && bRepaint) m_wndTabs.Invalidate();
}

void CTabbedMDIClient::ActivateNextTab() {
  const int n = m_wndTabs.m_nTabs;
  if (!HasStrip() || n < 2) return;
  const int a = m_wndTabs.m_nActiveTab;
  // Wraps round: with three tabs, 2 goes to 0. With none active the index is -1 and the first tab
  // is taken.
  m_wndTabs.SetActiveTab(a >= n - 1 ? 0 : a + 1);
}

void CTabbedMDIClient::ActivatePrevTab() {
  const int n = m_wndTabs.m_nTabs;
  if (!HasStrip() || n < 2) return;
  const int a = m_wndTabs.m_nActiveTab;
  // Wraps the other way: with three tabs, 0 goes to 2. With none active the last tab is taken.
  m_wndTabs.SetActiveTab(a <= 0 ? n - 1 : a - 1);
}

void CTabbedMDIClient::SetTabIcon(CWnd* pWnd, int nState) {
  const int index = pWnd && HasStrip() ? m_wndTabs.FindTabByWindow(pWnd->GetSafeHwnd()) : -1;
  if (index < 0) return;
  // With icons off the image has to stay -1, so the state is stored beside it, where GetTabIcon
  // reads it.
  if (!m_bShowTabIcons) {
    m_wndTabs.SetTabSavedState(index, nState);
    return;
  }
  // An unchanged state ends here, and a changed one repaints just the one tab, so repeated reports
  // of the same state cause no flicker.
  if (m_wndTabs.GetTabImage(index) == nState) return;
  m_wndTabs.SetTabImage(index, nState);
  CRect rect;
  if (m_wndTabs.GetTabRect(index, rect)) m_wndTabs.InvalidateRect(&rect, FALSE);
}

// Reads from the place SetTabIcon wrote to, depending on whether icons are shown. A window without
// a tab gives -1.
int CTabbedMDIClient::GetTabIcon(CWnd* pWnd) const {
  const int index = pWnd && HasStrip() ? m_wndTabs.FindTabByWindow(pWnd->GetSafeHwnd()) : -1;
  if (index < 0) return -1;
  return m_bShowTabIcons ? m_wndTabs.GetTabImage(index) : m_wndTabs.GetTabSavedState(index);
}

// Does nothing for a window without a tab. UpdateTabs asks the view for its lock when it inserts
// the tab later.
void CTabbedMDIClient::SetTabLocked(CWnd* pWnd, BOOL bLocked) {
  const int index = pWnd && HasStrip() ? m_wndTabs.FindTabByWindow(pWnd->GetSafeHwnd()) : -1;
  if (index >= 0) m_wndTabs.SetTabLocked(index, bLocked);
}

// A tab whose window has no suitable view answers 0.
int CTabbedMDIClient::ActiveTabClosedOf(int nIndex) const {
  CQuillmarView* view = TabView(nIndex);
  return view ? view->GetActiveTabAfterClose() : 0;
}

// Called by the strip when the right button is released on a tab. The view carries out the action;
// a tab without one ignores the click.
void CTabbedMDIClient::OnTabRightClick(int nIndex) {
  if (CQuillmarView* view = TabView(nIndex)) view->DoTabRightClickAction();
}

void CTabbedMDIClient::OnTabDoubleClick(int nIndex) {
  if (CQuillmarView* view = TabView(nIndex)) view->DoTabDoubleClickAction();
}

void CTabbedMDIClient::OnTabMiddleClick(int nIndex) {
  if (CQuillmarView* view = TabView(nIndex)) view->DoTabMiddleClickAction();
}

BOOL CTabbedMDIClient::PreTranslateMessage(MSG* pMsg) {
  // The strip is a sibling and not a parent of the pages, so key messages bound for a page would
  // not pass through it. They are offered to it here for Ctrl+PgUp and Ctrl+PgDn, and TRUE means
  // the key was used up.
  if (pMsg->message == WM_KEYDOWN && HasStrip() && m_bShowTabBar && m_wndTabs.PreTranslateMessage(pMsg)) return TRUE;
  return CBCGMainClientAreaWnd::PreTranslateMessage(pMsg);
}

// The opposite direction to a click on a tab: a child activated by other means has its tab
// selected.
void CTabbedMDIClient::OnChildActivated(CWnd* pWnd) {
  const int index = pWnd && HasStrip() ? m_wndTabs.FindTabByWindow(pWnd->GetSafeHwnd()) : -1;
  if (index >= 0) m_wndTabs.SetActiveTab(index);
}

// --- messages ----------------------------------------------------------------------

LRESULT CTabbedMDIClient::OnMDICreate(WPARAM, LPARAM) {
  // The default processing creates the child, so it must run before the tabs are updated. The
  // update is sent, not posted, so the tab exists before the creator gets its result.
  const LRESULT result = Default();
  SendMessage(WM_UPDATE_TABS);
  return result;
}

LRESULT CTabbedMDIClient::OnUpdateTabsMessage(WPARAM, LPARAM) {
  UpdateTabs(TRUE);
  return 0;
}

// The tab goes before the child, so that the strip picks the next tab
// while the child's view can still be asked.
LRESULT CTabbedMDIClient::OnMDIDestroy(WPARAM wParam, LPARAM) {
  // Closing a child can empty the row or leave a single tab, and either may hide it. The height is
  // compared before and after, so the frame is laid out again only when the row appeared or went.
  const int before = HasStrip() ? m_wndTabs.GetTabsHeight() : 0;
  const int index = HasStrip() ? m_wndTabs.FindTabByWindow(reinterpret_cast<HWND>(wParam)) : -1;
  if (index >= 0) m_wndTabs.RemoveTab(index);
  const LRESULT result = Default();
  const int after = HasStrip() ? m_wndTabs.GetTabsHeight() : 0;
  if (before != after) RelayoutFrame();
  return result;
}

// A kit frame with a menu bar shows the frame menu on its bar, not as the
// window's menu.
LRESULT CTabbedMDIClient::OnMDISetMenu(WPARAM wParam, LPARAM lParam) {
  // A null frame menu tells the default processing to leave the frame's menu alone. The window
  // menu in lParam is still passed on.
  auto frameMenu = reinterpret_cast<HMENU>(wParam);
  CBCGMDIFrameWnd* frame = KitFrame(this);
  if (!frame || !frame->GetSafeHwnd()) {
    frameMenu = nullptr;
  } else if (frame->GetMenuBar() && frameMenu) {
    ::SetMenu(frame->GetSafeHwnd(), nullptr);
    frame->OnUpdateFrameMenu(frameMenu);
    frameMenu = nullptr;
  }
  // Default() would repeat the message with its original parameters and put the menu back on the
  // window, so the changed one is passed explicitly.
  return DefWindowProc(WM_MDISETMENU, reinterpret_cast<WPARAM>(frameMenu), lParam);
}

LRESULT CTabbedMDIClient::OnMDIRefreshMenu(WPARAM, LPARAM) {
  const LRESULT result = Default();
  if (CBCGMDIFrameWnd* frame = KitFrame(this))
    if (frame->GetMenuBar()) frame->GetWindowMenuPopup(frame->GetMenuBarMenu());
  return result;
}

// With tabs the active child covers the client: nothing to erase.
LRESULT CTabbedMDIClient::OnEraseBackground(WPARAM, LPARAM) {
  CBCGMDIFrameWnd* frame = KitFrame(this);
  // The result 1 reports the background as erased. With no active child the client is in sight and
  // the default erase runs.
  if (g_pSettings && g_pSettings->TabMode && frame && frame->MDIGetActive()) return 1;
  return Default();
}
