/*
 * Builds the side bar and keeps its five panels behind one tab window. OnCreate makes the tabs,
 * then the panels as children of the tab window, then adds them in a fixed order that gives each
 * panel its index. ShowPanel works by that index, and sizing and focus are passed on to the tab
 * window and the panel in front. Settings are read at creation; later changes to the tabs' place,
 * the plus marks and the row selection come through the setters. OnNeedText serves the favorites
 * tree, which asks its parent for tooltip text.
 */
#include "bars/ExplorerBar.h"

#include <commctrl.h>

#include "core/Paths.h"
#include "core/SkinBitmaps.h"
#include "core/Settings.h"
#include "core/StringResource.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPanelBar, CBCGSizingControlBar)
IMPLEMENT_DYNAMIC(CExplorerBar, CPanelBar)

BEGIN_MESSAGE_MAP(CExplorerTabWnd, CBCGOriginalTabWnd)
ON_NOTIFY_EX(TTN_NEEDTEXTA, 0, &CExplorerTabWnd::OnNeedText)
ON_WM_PAINT()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CExplorerBar, CPanelBar)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

BOOL CExplorerTabWnd::OnNeedText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  // The text outlives the notification: one buffer of the program's.
  static char s_szText[4096];
  s_szText[0] = '\0';
  if (m_pBar) {
    CFavoritesTree& tree = m_pBar->GetFavoritesTree();
    CPoint point;
    GetCursorPos(&point);
    // The text is looked up by where the cursor is now, in the tree's coordinates, not by anything
    // in the notification.
    tree.ScreenToClient(&point);
    const CString strText = tree.GetToolTipText(point);
    int n = 0;
    // Cut at 4095 bytes without splitting a double-byte character.
    while (n < strText.GetLength()) {
      const int nChar = IsDBCSLeadByte(static_cast<BYTE>(strText[n])) && n + 1 < strText.GetLength() ? 2 : 1;
      // One byte is kept for the terminator. With 4094 bytes taken, a single byte still fits, but
      // a two-byte character would need 4096 and is left out whole.
      if (n + nChar > static_cast<int>(sizeof s_szText) - 1) break;
      n += nChar;
    }
    memcpy(s_szText, static_cast<LPCTSTR>(strText), static_cast<size_t>(n));
    s_szText[n] = '\0';
  }
  // Set even when the text is empty, so the asking tree gets a non-null answer.
  reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->lpszText = s_szText;
  *pResult = 0;
  return TRUE;
}

// Returning -1 at any step makes the creation of the whole bar fail. The settings object must
// exist by now, as it is used without a check.
int CExplorerBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPanelBar::OnCreate(lpCreateStruct) == -1) return -1;
  const CSettings& s = *g_pSettings;
  SetCaptionStyle(s.ExplorerBarShowCaption != 0);
  // Set before the tab window exists, so OnNeedText can reach the tree from the first notification
  // on.
  m_wndTabs.m_pBar = this;
  if (!m_wndTabs.Create(CBCGOriginalTabWnd::STYLE_3D, CRect(0, 0, 0, 0), this, ID_TABS,
                        s.ExplorerBarBottomTab ? CBCGOriginalTabWnd::LOCATION_BOTTOM : CBCGOriginalTabWnd::LOCATION_TOP))
    return -1;
  if (s.VisualStudioDotNET && !m_wndTabs.IsFlatFrame()) m_wndTabs.SetFlatFrame(TRUE, TRUE);
  // The tab window keeps the skin's list as long as the bar lives.
  if (HBITMAP hBitmap = LoadSkinFile(_T("Explorer.bmp"), 16, 16, PANEL_COUNT)) {
    m_imagesTabs.Create(16, 16, ILC_COLOR8 | ILC_MASK, 0, 1);
    ImageList_AddMasked(m_imagesTabs.GetSafeHandle(), hBitmap, SKIN_MASK_COLOR);
    // The image list keeps its own copy of the pixels, so the bitmap can go at once.
    DeleteObject(hBitmap);
    m_wndTabs.SetImageList(m_imagesTabs.GetSafeHandle());
  } else
    m_wndTabs.SetImageList(238, 16, RGB(255, 0, 255));

  // TVS_NOTOOLTIPS turns off the control's own tips, because the favorites tree runs its own
  // tooltip window.
  DWORD dwStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TVS_SHOWSELALWAYS | TVS_NOTOOLTIPS | TVS_INFOTIP;
  if (s.ExplorerBarFullRowSelect) dwStyle |= TVS_FULLROWSELECT;
  if (s.ExplorerBarShowPlusMark) dwStyle |= TVS_HASBUTTONS | TVS_HASLINES;
  if (s.SingleExpand) dwStyle |= TVS_SINGLEEXPAND | TVS_TRACKSELECT;
  if (!m_wndFavorites.Create(dwStyle, CRect(0, 0, 0, 0), &m_wndTabs, ID_FAVORITES)) return -1;
  if (!m_wndClosedURLs.Create(WS_CHILD | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_WANTKEYBOARDINPUT |
                                  LBS_EXTENDEDSEL | LBS_DISABLENOSCROLL,
                              CRect(0, 0, 0, 0), &m_wndTabs, ID_CLOSED_URL))
    return -1;
  m_wndClosedURLs.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  if (!m_wndSnapshots.Create(WS_CHILD | WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT |
                                 LBS_WANTKEYBOARDINPUT | LBS_DISABLENOSCROLL,
                             CRect(0, 0, 0, 0), &m_wndTabs, ID_SNAPSHOTS))
    return -1;
  m_wndSnapshots.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  // The window list has its buttons whatever the plus mark setting says; the setting governs just
  // its lines, and ShowPlusMarks keeps to the same split.
  DWORD dwListStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TVS_SHOWSELALWAYS | TVS_HASBUTTONS;
  if (s.ExplorerBarFullRowSelect) dwListStyle |= TVS_FULLROWSELECT;
  if (s.ExplorerBarShowPlusMark) dwListStyle |= TVS_HASLINES;
  // The first setting wins: with both on, the tree gets TVS_SINGLEEXPAND and not TVS_TRACKSELECT.
  if (s.WindowCollapaseNonActive)
    dwListStyle |= TVS_SINGLEEXPAND;
  else if (s.WindowListSingleExpand)
    dwListStyle |= TVS_TRACKSELECT;
  if (!m_wndWindowList.Create(dwListStyle, CRect(0, 0, 0, 0), &m_wndTabs, ID_WINDOW_LIST)) return -1;
  m_wndHistory.SetExplorerBar(this);
  if (!m_wndHistory.Create(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TVS_SHOWSELALWAYS | TVS_NOTOOLTIPS |
                               TVS_INFOTIP | TVS_TRACKSELECT | TVS_FULLROWSELECT,
                           CRect(0, 0, 0, 0), &m_wndTabs, ID_HISTORY))
    return -1;

  // The labels and the panels array below run in parallel. Their order is the panel index used by
  // ShowPanel, the stored ExplorerPage and the tab's image number, so a change here must be made
  // in both arrays and in the images.
  const UINT labels[PANEL_COUNT] = {IDS_PANEL_FAVORITES, IDS_PANEL_WINDOW_SNAPSHOT, IDS_PANEL_WINDOW_LIST,
                                    IDS_PANEL_CLOSED_URL, IDS_HISTORY};
  CWnd* const panels[PANEL_COUNT] = {&m_wndFavorites, &m_wndSnapshots, &m_wndWindowList, &m_wndClosedURLs,
                                     &m_wndHistory};
  for (int i = 0; i < PANEL_COUNT; ++i) {
    CWnd* pPanel = panels[i];
    m_wndTabs.AddTab(pPanel, s.ExplorerBarShowTitle ? LoadStringResource(labels[i]) : CString());
  }
  for (int i = 0; i < PANEL_COUNT; ++i) m_wndTabs.SetTabIcon(i, static_cast<UINT>(i));
  // Comes after the tabs have been added, since it activates one of them.
  ShowPanel(s.ExplorerPage);
  return 0;
}

// An index out of range, such as -1 or 5, shows panel 0.
void CExplorerBar::ShowPanel(int nIndex) {
  if (nIndex < 0 || nIndex >= PANEL_COUNT) nIndex = 0;
  m_wndTabs.SetActiveTab(nIndex);
}

void CExplorerBar::SetTabsAtBottom(BOOL bBottom) {
  m_wndTabs.SetLocation(bBottom ? CBCGOriginalTabWnd::LOCATION_BOTTOM : CBCGOriginalTabWnd::LOCATION_TOP);
  m_wndTabs.RecalcLayout();
}

void CExplorerBar::ShowPlusMarks(BOOL bOn) {
  const DWORD dwBits = TVS_HASBUTTONS | TVS_HASLINES;
  // ModifyStyle takes the bits to remove, then the bits to add.
  m_wndFavorites.ModifyStyle(bOn ? 0 : dwBits, bOn ? dwBits : 0);
  m_wndWindowList.ModifyStyle(bOn ? 0 : TVS_HASLINES, bOn ? TVS_HASLINES : 0);
}

void CExplorerBar::SetFullRowSelect(BOOL bOn) {
  m_wndFavorites.ModifyStyle(bOn ? 0 : TVS_FULLROWSELECT, bOn ? TVS_FULLROWSELECT : 0);
  m_wndWindowList.ModifyStyle(bOn ? 0 : TVS_FULLROWSELECT, bOn ? TVS_FULLROWSELECT : 0);
}

void CExplorerBar::OnSize(UINT nType, int cx, int cy) {
  CPanelBar::OnSize(nType, cx, cy);
  // The size message can arrive before OnCreate has made the tab window.
  if (m_wndTabs.GetSafeHwnd())
    m_wndTabs.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
}

void CExplorerBar::OnSetFocus(CWnd*) {
  if (CWnd* pPanel = m_wndTabs.GetActiveWnd()) pPanel->SetFocus();
}
