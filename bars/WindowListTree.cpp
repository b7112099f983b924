#include "bars/WindowListTree.h"

#include <commctrl.h>

#include "browser/QuillmarView.h"
#include "core/Paths.h"
#include "core/SkinBitmaps.h"
#include "core/Settings.h"
#include "core/StringResource.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CWindowListTree, CTreeCtrl)

BEGIN_MESSAGE_MAP(CWindowListTree, CTreeCtrl)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_NOTIFY_REFLECT(NM_CLICK, &CWindowListTree::OnClick)
ON_NOTIFY_REFLECT(TVN_BEGINDRAGA, &CWindowListTree::OnBeginDrag)
ON_NOTIFY_REFLECT(TVN_KEYDOWN, &CWindowListTree::OnKeyDownNotify)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_MBUTTONUP()
ON_WM_TIMER()
ON_WM_CAPTURECHANGED()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {

// The page command each click action from Add to Favorites on posts to the tab.
constexpr UINT kActionCommands[] = {32846, 32883, 32836, 32985, 32834, 32872, 32873, 32838};

constexpr COLORREF kInsertMarkColour = 0x000000FF;

}  // namespace

CWindowListTree::CWindowListTree() : m_bParentMode(g_pSettings && g_pSettings->WindowParentMode != 0) {}

CWindowListTree::~CWindowListTree() = default;

int CWindowListTree::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTreeCtrl::OnCreate(lpCreateStruct) == -1) return -1;
  if (g_pSettings) m_bParentMode = g_pSettings->WindowParentMode != 0;
  SetInsertMarkColor(kInsertMarkColour);
  if (HIMAGELIST hImages = LoadSkinImageList(_T("WndList.bmp"), IDB_WINDOW_LIST, 16, 16, 5)) m_images.Attach(hImages);
  if (m_images.GetSafeHandle()) SetImageList(&m_images, TVSIL_NORMAL);
  DeleteAllItems();
  m_items.clear();
  m_hRoot = InsertItem(LoadStringResource(IDS_WINDOW_LIST_ROOT), 0, 0, TVI_ROOT, TVI_LAST);
  return 0;
}

void CWindowListTree::OnDestroy() {
  KillTimer(TIMER_FOCUS);
  m_pFocusView = nullptr;
  m_items.clear();
  m_hRoot = nullptr;
  m_bDragging = FALSE;
  m_hDragItem = nullptr;
  CTreeCtrl::OnDestroy();
}

// --- what the tabs tell -------------------------------------------------------------

HTREEITEM CWindowListTree::FindView(CQuillmarView* pView) const {
  auto it = m_items.find(pView);
  return it == m_items.end() ? nullptr : it->second;
}

CQuillmarView* CWindowListTree::GetItemView(HTREEITEM hItem) const {
  return hItem ? reinterpret_cast<CQuillmarView*>(GetItemData(hItem)) : nullptr;
}

void CWindowListTree::AddView(CQuillmarView* pView) {
  if (!pView || !m_hRoot || FindView(pView)) return;
  const CString strText = LoadStringResource(IDS_WINDOW_LIST_READING);
  HTREEITEM hParent = nullptr;
  if (m_bParentMode && pView->GetOpener()) hParent = FindView(pView->GetOpener());
  const CSettings* s = g_pSettings;
  const int nMode = !s || s->BatchOpen ? 0 : s->NewTabPosition;
  HTREEITEM hAfter = TVI_LAST;
  if (hParent) {
    if (nMode == 1 || nMode == 3) hAfter = TVI_FIRST;
  } else {
    hParent = m_hRoot;
    CQuillmarView* pActive = m_pHost ? m_pHost->GetActiveTabView() : nullptr;
    HTREEITEM hActive = pActive ? FindView(pActive) : nullptr;
    const BOOL bTopLevel = hActive && GetParentItem(hActive) == m_hRoot;
    switch (nMode) {
      case 1:
        hAfter = TVI_FIRST;
        break;
      case 2:
        if (bTopLevel) {
          HTREEITEM hPrev = GetPrevSiblingItem(hActive);
          hAfter = hPrev ? hPrev : TVI_FIRST;
        }
        break;
      case 3:
        hAfter = bTopLevel ? hActive : TVI_FIRST;
        break;
      default:
        break;
    }
  }
  HTREEITEM hItem = InsertItem(strText, 1, 1, hParent, hAfter);
  if (!hItem) return;
  SetItemData(hItem, reinterpret_cast<DWORD_PTR>(pView));
  m_items[pView] = hItem;
  Expand(hParent, TVE_EXPAND);
}

void CWindowListTree::RemoveView(CQuillmarView* pView) {
  // A focus change still waiting must never reach a view that is gone.
  if (m_pFocusView == pView) {
    m_pFocusView = nullptr;
    if (GetSafeHwnd()) KillTimer(TIMER_FOCUS);
  }
  HTREEITEM hItem = FindView(pView);
  if (!hItem) return;
  m_items.erase(pView);
  // The panel may go before the tabs when the main window closes.
  if (!GetSafeHwnd()) return;
  if (m_hDragItem && IsInSubtree(m_hDragItem, hItem)) m_hDragItem = nullptr;
  HTREEITEM hParent = GetParentItem(hItem);
  HTREEITEM hAfter = hItem;
  for (HTREEITEM hChild = GetChildItem(hItem); hChild;) {
    HTREEITEM hNext = GetNextSiblingItem(hChild);
    hAfter = MoveItem(hChild, hParent, hAfter);
    DeleteItem(hChild);
    hChild = hNext;
  }
  DeleteItem(hItem);
}

HTREEITEM CWindowListTree::MoveItem(HTREEITEM hItem, HTREEITEM hParent, HTREEITEM hAfter) {
  TVITEMA item{};
  char szText[1024];
  item.hItem = hItem;
  item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_PARAM;
  item.stateMask = 0xFFFFFFFF;
  item.pszText = szText;
  item.cchTextMax = static_cast<int>(sizeof szText);
  GetItem(&item);
  const CString strText = GetItemText(hItem);
  TVINSERTSTRUCTA ins{};
  ins.hParent = hParent;
  ins.hInsertAfter = hAfter;
  ins.item = item;
  ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_PARAM;
  ins.item.pszText = const_cast<LPSTR>(static_cast<LPCTSTR>(strText));
  ins.item.state &= ~static_cast<UINT>(TVIS_DROPHILITED);
  HTREEITEM hNew = InsertItem(&ins);
  if (!hNew) return hAfter;
  if (CQuillmarView* pView = GetItemView(hItem)) m_items[pView] = hNew;
  for (HTREEITEM hChild = GetChildItem(hItem); hChild; hChild = GetNextSiblingItem(hChild))
    MoveItem(hChild, hNew, TVI_LAST);
  Expand(hNew, TVE_EXPAND);
  return hNew;
}

void CWindowListTree::SetViewTitle(CQuillmarView* pView, LPCTSTR lpszTitle) {
  if (HTREEITEM hItem = FindView(pView)) SetItemText(hItem, lpszTitle);
}

void CWindowListTree::SetViewImage(CQuillmarView* pView, int nImage) {
  if (HTREEITEM hItem = FindView(pView)) SetItemImage(hItem, nImage + 1, nImage + 1);
}

void CWindowListTree::SelectView(CQuillmarView* pView) {
  if (HTREEITEM hItem = FindView(pView)) Select(hItem, TVGN_CARET);
}

void CWindowListTree::SetSingleExpand(BOOL bOn) {
  ModifyStyle(bOn ? 0 : TVS_TRACKSELECT, bOn ? TVS_TRACKSELECT : 0);
}

void CWindowListTree::SetCollapseNonActive(BOOL bOn) {
  const BOOL bSet = bOn && g_pSettings && g_pSettings->WindowListSingleExpand;
  ModifyStyle(bSet ? 0 : TVS_SINGLEEXPAND, bSet ? TVS_SINGLEEXPAND : 0);
}

// --- actions ------------------------------------------------------------------------

void CWindowListTree::ActivateItem(HTREEITEM hItem) {
  if (!m_pHost) return;
  if (CQuillmarView* pView = GetItemView(hItem)) {
    const int nTabs = m_pHost->GetTabCount();
    for (int i = 0; i < nTabs; ++i)
      if (m_pHost->GetTabView(i) == pView) {
        m_pHost->ActivateTab(i);
        break;
      }
  }
  if (g_pSettings && g_pSettings->WindowListFocusPage) {
    CQuillmarView* pActive = m_pHost->GetActiveTabView();
    if (pActive && !m_pFocusView) {
      m_pFocusView = pActive;
      SetTimer(TIMER_FOCUS, 200, nullptr);
    }
  } else {
    SetFocus();
  }
}

void CWindowListTree::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != TIMER_FOCUS) {
    CTreeCtrl::OnTimer(nIDEvent);
    return;
  }
  KillTimer(TIMER_FOCUS);
  CQuillmarView* pView = m_pFocusView;
  m_pFocusView = nullptr;
  if (pView && pView->GetSafeHwnd()) pView->SetFocus();
}

void CWindowListTree::CollectDescendants(HTREEITEM hItem, std::vector<CQuillmarView*>& views) const {
  for (HTREEITEM hChild = GetChildItem(hItem); hChild; hChild = GetNextSiblingItem(hChild)) {
    if (CQuillmarView* pView = GetItemView(hChild)) views.push_back(pView);
    CollectDescendants(hChild, views);
  }
}

void CWindowListTree::CloseViews(const std::vector<CQuillmarView*>& views) {
  if (!m_pHost) return;
  for (CQuillmarView* pView : views) m_pHost->CloseTab(pView);
}

void CWindowListTree::RunAction(int nAction, HTREEITEM hItem) {
  m_pFocusView = nullptr;
  DoAction(nAction, hItem);
}

void CWindowListTree::DoAction(int nAction, HTREEITEM hItem) {
  if (!hItem || nAction <= ACTION_NOTHING || nAction >= ACTION_COUNT) return;
  CQuillmarView* pView = GetItemView(hItem);
  std::vector<CQuillmarView*> views;
  switch (nAction) {
    case ACTION_MENU:
      RunContextMenu(hItem);
      return;
    case ACTION_CLOSE:
      if (pView) views.push_back(pView);
      break;
    case ACTION_CLOSE_ALL:
      if (pView) views.push_back(pView);
      CollectDescendants(hItem, views);
      break;
    case ACTION_CLOSE_CHILDREN:
      CollectDescendants(hItem, views);
      break;
    default:
      if (pView && m_pHost) m_pHost->SendTabCommand(pView, kActionCommands[nAction - ACTION_ADD_FAVORITES]);
      return;
  }
  CloseViews(views);
}

int CWindowListTree::RunContextMenu(HTREEITEM hItem) {
  CMenu menu;
  if (!menu.LoadMenu(IDR_WINDOW_LIST_MENU)) return 0;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return 0;
  const BOOL bRoot = hItem == m_hRoot;
  static const UINT kIds[] = {ID_TAB_CLOSE,   ID_TAB_CLOSE_ALL,   ID_TAB_ADD_FAVORITES, ID_TAB_SAVE_AS,
                              ID_TAB_REFRESH, ID_TAB_REFRESH_COMPLETELY, ID_TAB_STOP, ID_TAB_COPY_TITLE,
                              ID_TAB_COPY_URL, ID_TAB_NAVIGATION_LOCK};
  if (bRoot)
    for (UINT nID : kIds) pPopup->EnableMenuItem(nID, MF_BYCOMMAND | MF_GRAYED);
  CPoint pt;
  GetCursorPos(&pt);
  const UINT nID = static_cast<UINT>(::TrackPopupMenu(pPopup->GetSafeHmenu(), TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                      pt.x, pt.y, 0, GetSafeHwnd(), nullptr));
  struct Command {
    UINT nMenu;
    int nAction;
  };
  static const Command kCommands[] = {
      {ID_TAB_CLOSE, ACTION_CLOSE},           {ID_TAB_CLOSE_ALL, ACTION_CLOSE_ALL},
      {ID_TAB_CLOSE_CHILDREN, ACTION_CLOSE_CHILDREN}, {ID_TAB_ADD_FAVORITES, ACTION_ADD_FAVORITES},
      {ID_TAB_SAVE_AS, ACTION_SAVE_AS},       {ID_TAB_REFRESH, ACTION_REFRESH},
      {ID_TAB_REFRESH_COMPLETELY, ACTION_REFRESH_COMPLETELY}, {ID_TAB_STOP, ACTION_STOP},
      {ID_TAB_COPY_TITLE, ACTION_COPY_TITLE}, {ID_TAB_COPY_URL, ACTION_COPY_URL},
      {ID_TAB_NAVIGATION_LOCK, ACTION_NAVIGATION_LOCK}};
  for (const Command& c : kCommands)
    if (c.nMenu == nID) {
      // The root has no tab of its own: only Close Children acts there.
      if (!bRoot || c.nAction == ACTION_CLOSE_CHILDREN) DoAction(c.nAction, hItem);
      break;
    }
  return static_cast<int>(nID);
}

// --- mouse --------------------------------------------------------------------------

HTREEITEM CWindowListTree::ItemAtCursor() const {
  CPoint pt;
  GetCursorPos(&pt);
  ScreenToClient(&pt);
  UINT nFlags = 0;
  HTREEITEM hItem = HitTest(pt, &nFlags);
  return hItem && (nFlags & (TVHT_ONITEM | TVHT_ONITEMRIGHT | TVHT_ONITEMINDENT | TVHT_ONITEMBUTTON)) ? hItem
                                                                                                      : nullptr;
}

void CWindowListTree::OnClick(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  if (g_pSettings && g_pSettings->WindowListSingleExpand)
    if (HTREEITEM hItem = ItemAtCursor()) ActivateItem(hItem);
}

void CWindowListTree::OnLButtonDblClk(UINT, CPoint) {
  if (g_pSettings && g_pSettings->WindowListSingleExpand)
    RunAction(g_pSettings->WindowListLButtonDblClk, ItemAtCursor());
  else if (HTREEITEM hItem = ItemAtCursor())
    ActivateItem(hItem);
}

void CWindowListTree::OnMButtonUp(UINT, CPoint) {
  if (m_bDragging || !g_pSettings) return;
  RunAction(g_pSettings->WindowListMButtonDown, ItemAtCursor());
}

void CWindowListTree::OnRButtonUp(UINT, CPoint) {
  if (m_bDragging || !g_pSettings) return;
  HTREEITEM hItem = ItemAtCursor();
  if (hItem && GetSelectedItem() != hItem) Select(hItem, TVGN_CARET);
  RunAction(g_pSettings->WindowListRButtonDown, hItem);
}

void CWindowListTree::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  if (!m_bParentMode) return;
  const NMTREEVIEWA* pTree = reinterpret_cast<const NMTREEVIEWA*>(pNMHDR);
  HTREEITEM hItem = HitTest(pTree->ptDrag);
  if (!hItem) hItem = pTree->itemNew.hItem;
  if (!hItem) return;
  if (hItem == m_hRoot) {
    MessageBeep(1);
    return;
  }
  m_hDragItem = hItem;
  m_bDragging = TRUE;
  m_bDragCancelled = FALSE;
  SetCapture();
}

void CWindowListTree::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_bDragging || m_bDragCancelled) {
    CTreeCtrl::OnMouseMove(nFlags, point);
    return;
  }
  SetInsertMark(nullptr);
  if (HTREEITEM hItem = HitTest(point)) {
    SelectDropTarget(hItem);
    ::SetCursor(::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_FAVORITES_DRAG)));
  }
}

void CWindowListTree::OnRButtonDown(UINT, CPoint) {
  if (!m_bDragging) return;
  m_bDragCancelled = TRUE;
  SetInsertMark(nullptr);
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void CWindowListTree::EndDrag() {
  m_bDragging = FALSE;
  if (GetCapture() == this) ReleaseCapture();
  SetInsertMark(nullptr);
  SelectDropTarget(nullptr);
}

void CWindowListTree::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!m_bDragging) {
    CTreeCtrl::OnLButtonUp(nFlags, point);
    return;
  }
  EndDrag();
  HTREEITEM hTarget = HitTest(point);
  HTREEITEM hDrag = m_hDragItem;
  m_hDragItem = nullptr;
  if (m_bDragCancelled || !hTarget || !hDrag || hTarget == hDrag) {
    m_bDragCancelled = FALSE;
    return;
  }
  if (IsInSubtree(hTarget, hDrag)) return;
  HTREEITEM hNew = MoveItem(hDrag, hTarget, TVI_LAST);
  Expand(hTarget, TVE_EXPAND);
  Select(hNew, TVGN_CARET);
  DeleteItem(hDrag);
}

void CWindowListTree::OnCaptureChanged(CWnd* pWnd) {
  // Losing the mouse ends a drag as a cancelled one, so no later click
  // moves an item nobody dragged.
  if (m_bDragging && pWnd != this) {
    m_bDragging = FALSE;
    m_bDragCancelled = FALSE;
    m_hDragItem = nullptr;
    SetInsertMark(nullptr);
    SelectDropTarget(nullptr);
  }
  CTreeCtrl::OnCaptureChanged(pWnd);
}

BOOL CWindowListTree::IsInSubtree(HTREEITEM hItem, HTREEITEM hTop) const {
  for (HTREEITEM h = hItem; h; h = GetParentItem(h))
    if (h == hTop) return TRUE;
  return FALSE;
}

BOOL CWindowListTree::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  if (!(GetStyle() & WS_VSCROLL)) return TRUE;
  return CTreeCtrl::OnMouseWheel(nFlags, zDelta, pt);
}

void CWindowListTree::OnKeyDownNotify(NMHDR*, LRESULT* pResult) { *pResult = 0; }

// --- keys ---------------------------------------------------------------------------

BOOL CWindowListTree::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->hwnd == m_hWnd && pMsg->message == WM_MOUSEWHEEL && !(GetStyle() & WS_VSCROLL)) return TRUE;
  if (pMsg->message != WM_KEYDOWN || !IsWindowVisible()) return CTreeCtrl::PreTranslateMessage(pMsg);
  const BOOL bShift = GetKeyState(VK_SHIFT) < 0;
  const BOOL bCtrl = GetKeyState(VK_CONTROL) < 0;
  switch (pMsg->wParam) {
    case VK_TAB:
      if (m_pHost) m_pHost->ShowNextPanel(!bShift);
      return TRUE;
    case VK_RETURN:
    case VK_SPACE:
      if (HTREEITEM hItem = GetSelectedItem()) {
        ActivateItem(hItem);
        return TRUE;
      }
      break;
    case VK_DELETE:
      if (HTREEITEM hItem = GetSelectedItem()) {
        DoAction(bCtrl ? ACTION_CLOSE_CHILDREN : bShift ? ACTION_CLOSE_ALL : ACTION_CLOSE, hItem);
        return TRUE;
      }
      break;
    default:
      break;
  }
  return CTreeCtrl::PreTranslateMessage(pMsg);
}

BOOL CWindowListTree::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const BOOL bDone = CTreeCtrl::OnNotify(wParam, lParam, pResult);
  const NMHDR* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
  if (pNMHDR && pNMHDR->code == TTN_SHOW) {
    CWnd* pTips = GetToolTips();
    if (pTips && pTips->GetSafeHwnd() == pNMHDR->hwndFrom)
      pTips->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return bDone;
}
