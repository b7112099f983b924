/*
 * Shows the favorites and links models as two root items in one tree and edits both sides
 * together. Each item's data is a plain pointer to its model node; the folders own the nodes, so a
 * node must outlive its item. Items stand in the order of their folder's children, and IndexOf
 * turns an item's place into a child index, so an edit has to put node and item at the same
 * position. Edits first ask RefuseWhileEditorRuns, then change the model, then the items, then
 * tell the host which root changed. Mouse, key and menu handlers lead into OpenItem, Drop and
 * RunCommand.
 */
#include "bars/FavoritesTree.h"

#include <afxwin.h>

#include <utility>
#include <vector>

#include "browser/QuillmarView.h"
#include "core/Settings.h"
#include "core/StringResource.h"
#include "core/SystemUtil.h"
#include "favorites/FavoritesClipboard.h"
#include "favorites/SharedData.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CFavoritesTree, CTreeCtrl)

BEGIN_MESSAGE_MAP(CFavoritesTree, CTreeCtrl)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_MOUSEWHEEL()
ON_NOTIFY_REFLECT(TVN_BEGINDRAGA, &CFavoritesTree::OnBeginDrag)
ON_NOTIFY_REFLECT(NM_CLICK, &CFavoritesTree::OnClick)
END_MESSAGE_MAP()

namespace {

// The first nMax bytes of the text, one byte less when the cut would split
// a double-byte character.
CString CutWhole(const CString& strText, int nMax) {
  // Text that fits is returned unchanged. With nMax 512 and a lead byte at index 511, the pair
  // would end at 513, so the result has 511 bytes.
  if (strText.GetLength() <= nMax) return strText;
  int n = 0;
  while (n < nMax) {
    const int nChar = IsDBCSLeadByte(static_cast<BYTE>(strText[n])) && n + 1 < strText.GetLength() ? 2 : 1;
    if (n + nChar > nMax) break;
    n += nChar;
  }
  return strText.Left(n);
}

// Dereferenced without a check: the settings object must exist before the tree handles input.
const CSettings& Settings() { return *g_pSettings; }

}  // namespace

CFavoritesTree::CFavoritesTree() : m_nClipboardFormat(GetFavoritesClipboardFormat()) {}

CFavoritesTree::~CFavoritesTree() = default;

// TRUE means the caller must stop and change nothing; the user has already been told. FALSE lets
// the edit go on.
BOOL CFavoritesTree::RefuseWhileEditorRuns() {
  if (!IsMarkwrightRunning()) return FALSE;
  AfxMessageBox(LoadStringResource(IDS_FAVORITES_PENNWOLD_RUNNING), MB_ICONERROR);
  return TRUE;
}

int CFavoritesTree::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTreeCtrl::OnCreate(lpCreateStruct) == -1) return -1;
  SetInsertMarkColor(RGB(255, 0, 0));
  if (m_wndToolTip.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
    m_wndToolTip.Activate(TRUE);
    // A maximum width also makes the tooltip honour the line breaks that GetItemTipText puts in.
    m_wndToolTip.SetMaxTipWidth(400);
  }
  // Runs as long as the window does; OnTimer ignores its ticks unless a drag has set
  // m_bHoverExpand and the left button is down.
  SetTimer(TIMER_HOVER, 200, nullptr);
  return 0;
}

void CFavoritesTree::OnDestroy() {
  KillTimer(TIMER_HOVER);
  KillTimer(TIMER_FOCUS);
  if (m_wndToolTip.GetSafeHwnd()) m_wndToolTip.DestroyWindow();
  // The tool registered for this item went with the tooltip window.
  m_hTipItem = nullptr;
  CTreeCtrl::OnDestroy();
}

// --- The model behind the items ---------------------------------------------

CFavoriteNode* CFavoritesTree::GetItemNode(HTREEITEM hItem) const {
  return hItem ? reinterpret_cast<CFavoriteNode*>(GetItemData(hItem)) : nullptr;
}

HTREEITEM CFavoritesTree::GetOwnerRoot(HTREEITEM hItem) const {
  // Nesting is bounded by what the readers accept, so the walk up ends.
  while (hItem) {
    HTREEITEM hParent = GetParentItem(hItem);
    if (!hParent) return hItem;
    hItem = hParent;
  }
  return nullptr;
}

BOOL CFavoritesTree::IsLinksRootItem(HTREEITEM hRoot) const {
  return m_pHost && GetItemNode(hRoot) == &m_pHost->GetLinksRoot();
}

// The item an addition goes under: a folder is its own answer, a bookmark gives its parent, and
// null gives the first root, which Fill makes the favorites root.
HTREEITEM CFavoritesTree::FolderItemOf(HTREEITEM hItem) const {
  if (!hItem) hItem = GetRootItem();
  const CFavoriteNode* pNode = GetItemNode(hItem);
  if (pNode && !pNode->IsFolder()) hItem = GetParentItem(hItem);
  return hItem;
}

CFavoriteFolder* CFavoritesTree::FolderOf(HTREEITEM hItem) const {
  CFavoriteNode* pNode = GetItemNode(hItem);
  return pNode && pNode->IsFolder() ? static_cast<CFavoriteFolder*>(pNode) : nullptr;
}

// Counts the siblings before the item, so the first child gives 0. The result is used as an index
// into the folder's children, which holds just while tree and model have the same order.
int CFavoritesTree::IndexOf(HTREEITEM hItem) const {
  int nIndex = 0;
  for (HTREEITEM h = GetPrevSiblingItem(hItem); h; h = GetPrevSiblingItem(h)) ++nIndex;
  return nIndex;
}

// The roots are folders too, so they are tested before the folder case. A folder with m_nIcon 0
// gets image 4, with m_nIcon 3 image 7; a bookmark gets image 0.
int CFavoritesTree::ImageOf(const CFavoriteNode& node) const {
  if (m_pHost && &node == &m_pHost->GetFavoritesRoot()) return 2;
  if (m_pHost && &node == &m_pHost->GetLinksRoot()) return 3;
  if (node.IsFolder()) return static_cast<const CFavoriteFolder&>(node).m_nIcon + 4;
  return 0;
}

// Adds items for a node that is already in the model, with everything below it, and returns the
// top item. Null when that first insert fails.
HTREEITEM CFavoritesTree::InsertSubtree(CFavoriteNode* pNode, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  const int nImage = ImageOf(*pNode);
  HTREEITEM hTop = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, pNode->m_strName, nImage,
                              nImage, 0, 0, reinterpret_cast<LPARAM>(pNode), hParent, hInsertAfter);
  if (!hTop || !pNode->IsFolder()) return hTop;
  // Breadth of the stack, not depth of the call chain: any nesting the
  // readers accept fills without deep recursion.
  std::vector<std::pair<CFavoriteFolder*, HTREEITEM>> pending{{static_cast<CFavoriteFolder*>(pNode), hTop}};
  while (!pending.empty()) {
    auto [pFolder, hFolder] = pending.back();
    pending.pop_back();
    // Siblings are appended in model order in one go, so their order is right although the folders
    // on the stack are filled last-first.
    for (CFavoriteNode* pChild : pFolder->GetChildren()) {
      const int nChildImage = ImageOf(*pChild);
      HTREEITEM hChild = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, pChild->m_strName,
                                    nChildImage, nChildImage, 0, 0, reinterpret_cast<LPARAM>(pChild), hFolder,
                                    TVI_LAST);
      if (hChild && pChild->IsFolder()) pending.emplace_back(static_cast<CFavoriteFolder*>(pChild), hChild);
    }
  }
  return hTop;
}

HTREEITEM CFavoritesTree::InsertAfterFor(HTREEITEM hFolder, int nIndex) const {
  if (nIndex <= 0) return TVI_FIRST;
  HTREEITEM hAfter = GetChildItem(hFolder);
  for (int i = 1; i < nIndex && hAfter; ++i) hAfter = GetNextSiblingItem(hAfter);
  return hAfter ? hAfter : TVI_LAST;
}

void CFavoritesTree::ReportChange(HTREEITEM hItem) {
  // TRUE tells the host that the links side changed, FALSE the favorites side. The item must still
  // be in the tree, as its root is found by walking up.
  if (m_pHost) m_pHost->OnFavoritesTreeChanged(IsLinksRootItem(GetOwnerRoot(hItem)));
}

// Without a host the tree is left empty. The favorites root goes in first, so GetRootItem means
// favorites wherever it is the default target.
void CFavoritesTree::Fill() {
  DeleteAllItems();
  if (!m_pHost) return;
  SetImageList(m_pHost->GetFavoritesImages(), TVSIL_NORMAL);
  HTREEITEM hFavorites = InsertSubtree(&m_pHost->GetFavoritesRoot(), TVI_ROOT, TVI_LAST);
  SelectItem(hFavorites);
  Expand(hFavorites, TVE_EXPAND);
  InsertSubtree(&m_pHost->GetLinksRoot(), TVI_ROOT, TVI_LAST);
}

HTREEITEM CFavoritesTree::FindNodeItem(const CFavoriteNode* pNode) const {
  if (!pNode) return nullptr;
  // Depth first in the tree's order, by the items' own links: no recursion
  // and nothing allocated.
  for (HTREEITEM hRoot = GetRootItem(); hRoot; hRoot = GetNextSiblingItem(hRoot)) {
    HTREEITEM hItem = hRoot;
    while (hItem) {
      // Nodes are compared by address, so an equal copy of a node is not found.
      if (GetItemNode(hItem) == pNode) return hItem;
      if (HTREEITEM hChild = GetChildItem(hItem)) {
        hItem = hChild;
        continue;
      }
      while (hItem != hRoot && !GetNextSiblingItem(hItem)) hItem = GetParentItem(hItem);
      // Back at the root, this root's items are done and the outer loop takes the next one.
      // Otherwise the walk goes on with the sibling found while climbing.
      hItem = hItem == hRoot ? nullptr : GetNextSiblingItem(hItem);
    }
  }
  return nullptr;
}

// --- Edits --------------------------------------------------------------------

CFavoriteNode* CFavoritesTree::AddNode(const CFavoriteNode& node, HTREEITEM hItem) {
  if (RefuseWhileEditorRuns()) return nullptr;
  HTREEITEM hFolder = FolderItemOf(hItem);
  CFavoriteFolder* pFolder = FolderOf(hFolder);
  if (!pFolder) return nullptr;
  // The folder gets a copy and owns it; the caller keeps the node it passed in. The item must
  // point at the copy.
  CFavoriteNode* pClone = pFolder->AddChild(node);
  InsertSubtree(pClone, hFolder, TVI_LAST);
  if (pClone->IsFolder()) {
    CRect rect;
    if (GetItemRect(hFolder, &rect, FALSE)) InvalidateRect(&rect);
  }
  ReportChange(hFolder);
  return pClone;
}

// Inserts a copy relative to the selection, or under the first root when bAtRoot is set or nothing
// is selected. A folder as target takes the copy as its last child. Null when refused or when
// there is no target.
CFavoriteNode* CFavoritesTree::InsertNode(const CFavoriteNode& node, BOOL bAtRoot) {
  if (RefuseWhileEditorRuns()) return nullptr;
  HTREEITEM hTarget = bAtRoot ? nullptr : GetSelectedItem();
  if (!hTarget) hTarget = GetRootItem();
  CFavoriteNode* pTarget = GetItemNode(hTarget);
  if (!pTarget) return nullptr;
  HTREEITEM hFolder = hTarget;
  HTREEITEM hAfter = TVI_LAST;
  int nIndex = -1;
  if (!pTarget->IsFolder()) {
    hFolder = GetParentItem(hTarget);
    // A bookmark goes right after the target; a folder at the folder's end.
    if (!node.IsFolder()) {
      hAfter = hTarget;
      // Both positions name the same place: for a target at index 2, the model gets index 3 and
      // the item goes right after the target's item.
      nIndex = IndexOf(hTarget) + 1;
    }
  }
  CFavoriteFolder* pFolder = FolderOf(hFolder);
  if (!pFolder) return nullptr;
  CFavoriteNode* pClone = pFolder->AddChild(node, nIndex);
  InsertSubtree(pClone, hFolder, hAfter);
  ReportChange(hTarget);
  return pClone;
}

// Inserts a copy at a place given in the tree's terms. Unless hInsertAfter is TVI_FIRST or
// TVI_LAST, it must be a child of the folder that hParent leads to, since its sibling index
// becomes the model index.
CFavoriteNode* CFavoritesTree::InsertAt(const CFavoriteNode& node, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  if (RefuseWhileEditorRuns()) return nullptr;
  HTREEITEM hFolder = FolderItemOf(hParent);
  CFavoriteFolder* pFolder = FolderOf(hFolder);
  if (!pFolder) return nullptr;
  int nIndex = -1;
  if (hInsertAfter == TVI_FIRST)
    nIndex = 0;
  else if (hInsertAfter != TVI_LAST)
    nIndex = IndexOf(hInsertAfter) + 1;
  CFavoriteNode* pClone = pFolder->AddChild(node, nIndex);
  InsertSubtree(pClone, hFolder, hInsertAfter);
  ReportChange(hFolder);
  return pClone;
}

// Moves the node in the model alone; Drop rebuilds the items afterwards. The indices are read from
// the items, which must therefore still stand in the old order. Null, with nothing changed, when a
// parent is not a folder or the target lies in the dragged subtree.
CFavoriteNode* CFavoritesTree::MoveNode(HTREEITEM hDrag, HTREEITEM hNewParent, HTREEITEM hInsertAfter) {
  HTREEITEM hOldParent = GetParentItem(hDrag);
  CFavoriteFolder* pOld = FolderOf(hOldParent);
  CFavoriteFolder* pNew = FolderOf(hNewParent);
  if (!pOld || !pNew) return nullptr;
  // Never into itself or below itself.
  for (HTREEITEM h = hNewParent; h; h = GetParentItem(h))
    if (h == hDrag) return nullptr;
  const int nFrom = IndexOf(hDrag);
  int nTo = hInsertAfter == TVI_FIRST ? 0 : hInsertAfter == TVI_LAST ? -1 : IndexOf(hInsertAfter) + 1;
  if (pOld == pNew) {
    auto& children = pOld->GetChildren();
    CFavoriteNode* pNode = children[static_cast<size_t>(nFrom)];
    children.erase(children.begin() + nFrom);
    // nTo was counted with the node still in place. In A B C D, moving A after C gives nTo 3,
    // which becomes 2 once A is out: B C A D. Moving A after D gives 4, which is cut to the new
    // size 3, the end.
    if (nTo < 0 || nTo > static_cast<int>(children.size())) nTo = static_cast<int>(children.size());
    else if (nTo > nFrom) --nTo;
    children.insert(children.begin() + nTo, pNode);
    return pNode;
  }
  // Between two folders ownership is handed over without a copy. The target's children did not
  // shift, so nTo needs no correction here.
  std::unique_ptr<CFavoriteNode> pMoved = pOld->ReleaseChild(nFrom);
  return pNew->AdoptChild(std::move(pMoved), nTo);
}

// Deletes a node with its item, after a question if the settings ask for one. FALSE when refused,
// declined, or when the item is null or a root.
BOOL CFavoritesTree::DeleteItem(HTREEITEM hItem) {
  if (RefuseWhileEditorRuns()) return FALSE;
  if (!hItem || IsRootItem(hItem)) return FALSE;
  CFavoriteNode* pNode = GetItemNode(hItem);
  HTREEITEM hParent = GetParentItem(hItem);
  CFavoriteFolder* pFolder = FolderOf(hParent);
  if (!pNode || !pFolder) return FALSE;
  if (Settings().AlertRemoveFavorite) {
    CString strText;
    strText.Format(LoadStringResource(IDS_FAVTREE_DELETE_ASK),
                   static_cast<LPCTSTR>(LoadStringResource(pNode->IsFolder() ? IDS_FAVTREE_FOLDER : IDS_PANEL_FAVORITES)),
                   static_cast<LPCTSTR>(pNode->m_strName));
    if (AfxMessageBox(CutWhole(strText, 1024), MB_ICONWARNING | MB_YESNO) != IDYES) return FALSE;
  }
  // The index is read while the item is still in the tree. Node and item then go one after the
  // other, and from there on hItem is invalid, so the change is reported through the parent.
  pFolder->DeleteChild(IndexOf(hItem));
  CTreeCtrl::DeleteItem(hItem);
  Expand(hParent, TVE_EXPAND);
  ReportChange(hParent);
  return TRUE;
}

void CFavoritesTree::UpdateItem(HTREEITEM hItem) {
  CFavoriteNode* pNode = GetItemNode(hItem);
  if (!pNode) return;
  SetItemText(hItem, pNode->m_strName);
  // Roots have fixed images and bookmarks have the same one throughout; an edit can change the
  // image of an ordinary folder alone.
  if (pNode->IsFolder() && !IsRootItem(hItem)) {
    const int nImage = ImageOf(*pNode);
    SetItemImage(hItem, nImage, nImage);
  }
}

void CFavoritesTree::SetSingleExpand(BOOL bOn) {
  const DWORD dwBits = TVS_SINGLEEXPAND | TVS_TRACKSELECT;
  if (bOn)
    ModifyStyle(0, dwBits);
  else
    ModifyStyle(dwBits, 0);
}

// --- Opening ------------------------------------------------------------------

void CFavoritesTree::OpenItem(HTREEITEM hItem, int nMode) {
  CFavoriteNode* pNode = GetItemNode(hItem);
  if (!pNode || !m_pHost) return;
  if (pNode->IsFolder()) {
    m_pHost->BeforeOpenFolder();
    // The children are copied first: opening a page may reach the model.
    const std::vector<CFavoriteNode*> children = static_cast<CFavoriteFolder*>(pNode)->GetChildren();
    for (CFavoriteNode* pChild : children) {
      if (pChild->IsFolder() || pChild->IsSeparator()) continue;
      ++pChild->m_nVisitCount;
      m_pHost->OpenFavoriteItem(static_cast<CFavoriteItem&>(*pChild), 0);
    }
    return;
  }
  auto& item = static_cast<CFavoriteItem&>(*pNode);
  BOOL bNewWindow = nMode == 1;
  // Shift reverses the setting: with FavoriteNewWindow on, Shift opens in the active view, and
  // with it off, in a new window. Both sides are reduced to true or false first, as two different
  // non-zero values would compare as unequal.
  if (nMode == 2) bNewWindow = (Settings().FavoriteNewWindow != 0) != (IsShiftDown() != 0);
  if (bNewWindow) {
    // The value 2 defers to the general setting for new windows; other values are passed on as
    // they are.
    const int nActivate = Settings().ActiveFavorites == 2 ? Settings().ActiveNewWindow : Settings().ActiveFavorites;
    m_pHost->OpenFavoriteItem(item, nActivate);
  } else if (CQuillmarView* pView = m_pHost->GetActiveFavoritesView()) {
    m_pHost->NavigateFavoriteItem(pView, item);
  } else {
    m_pHost->OpenFavoriteItem(item, 0);
  }
  ++item.m_nVisitCount;
  ReportChange(hItem);
  if (Settings().FavoriteFocusPage) {
    CQuillmarView* pView = m_pHost->GetActiveFavoritesView();
    // The focus moves after 200 ms, in OnTimer. A view already waiting is not replaced by a later
    // opening.
    if (pView && !m_pPendingFocus) {
      m_pPendingFocus = pView;
      SetTimer(TIMER_FOCUS, 200, nullptr);
    }
  } else {
    SetFocus();
  }
}

void CFavoritesTree::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == TIMER_FOCUS) {
    KillTimer(TIMER_FOCUS);
    // The view is looked up again: the tab may have closed meanwhile.
    CQuillmarView* pView = m_pHost ? m_pHost->GetActiveFavoritesView() : nullptr;
    // The stored pointer is compared and never dereferenced; the focus goes to the view the host
    // names now, if it is still the same one.
    if (pView && pView == m_pPendingFocus) pView->SetFocus();
    m_pPendingFocus = nullptr;
    return;
  }
  if (nIDEvent == TIMER_HOVER) {
    if (!IsWindowVisible() || !m_bHoverExpand || !(GetKeyState(VK_LBUTTON) & 0x8000)) return;
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    HTREEITEM hItem = HitTest(point);
    if (!hItem || !ItemHasChildren(hItem)) {
      m_nHoverTicks = 0;
    } else if (hItem != m_hHoverItem) {
      m_hHoverItem = hItem;
      // The first tick over an item records it and the next three count 1, 2, 3. The third exceeds
      // 2 and expands the folder, so it opens about 600 ms after it was recorded.
      m_nHoverTicks = 0;
    } else if (++m_nHoverTicks > 2) {
      m_nHoverTicks = 0;
      // The mark is taken away before expanding moves the rows under it.
      SetInsertMark(nullptr);
      Expand(hItem, TVE_EXPAND);
    }
    return;
  }
  CTreeCtrl::OnTimer(nIDEvent);
}

// Finds the settings that apply to a bookmark: its own, else those of the nearest folder above
// that has individual ones. If both the parent and the grandparent have them, the parent's are
// used. On FALSE the record is left untouched, and a folder gives FALSE.
BOOL CFavoritesTree::GetEffectiveSettings(HTREEITEM hItem, SecurityRecord& record) const {
  const CFavoriteNode* pNode = GetItemNode(hItem);
  if (!pNode || pNode->IsFolder()) return FALSE;
  if (pNode->m_bIndividual == 1) {
    record = pNode->m_security;
    return TRUE;
  }
  for (HTREEITEM h = GetParentItem(hItem); h; h = GetParentItem(h)) {
    const CFavoriteNode* pFolder = GetItemNode(h);
    if (pFolder && pFolder->m_bIndividual == 1) {
      record = pFolder->m_security;
      return TRUE;
    }
  }
  return FALSE;
}

// --- Tooltips -------------------------------------------------------------------

BOOL CFavoritesTree::IsOnLabel(HTREEITEM hItem, CPoint point, int nWiden) const {
  CRect rect;
  if (!hItem || !GetItemRect(hItem, &rect, TRUE)) return FALSE;
  // Widens to the left only: with a label starting at 60 and nWiden 20, points from 40 on count,
  // which takes in the area of the icon.
  rect.left -= nWiden;
  return rect.PtInRect(point);
}

CString CFavoritesTree::GetToolTipText(CPoint ptClient) const {
  HTREEITEM hItem = HitTest(ptClient);
  if (!IsOnLabel(hItem, ptClient, 0)) return CString();
  return GetItemTipText(hItem);
}

CString CFavoritesTree::GetItemTipText(HTREEITEM hItem) const {
  const CFavoriteNode* pNode = GetItemNode(hItem);
  if (!pNode) return CString();
  CString strTip = pNode->m_strName;
  if (!pNode->IsFolder()) {
    CString strVisited;
    strVisited.Format(LoadStringResource(IDS_FAVTREE_VISITED), pNode->m_nVisitCount);
    strTip += "\r\nURL=" + static_cast<const CFavoriteItem*>(pNode)->m_strURL + "\r\n" + strVisited;
  }
  if (pNode->m_bIndividual == 1) {
    const SecurityRecord& s = pNode->m_security;
    const std::pair<int, CString> switches[] = {
        {s.JavaScript, "JavaScript"},
        {s.Java, "Java"},
        {s.RunActiveX, "Run ActiveX"},
        {s.DownloadActiveX, "DL ActiveX"},
        {s.Picture, LoadStringResource(IDS_FAVTREE_PICTURES)},
        {s.Sound, LoadStringResource(IDS_FAVTREE_SOUNDS)},
        {s.Video, LoadStringResource(IDS_FAVTREE_VIDEOS)},
        {s.NavigationLock, LoadStringResource(IDS_FAVTREE_NAVIGATION_LOCK)},
    };
    CString strOn;
    for (const auto& [nValue, strName] : switches) {
      if (!nValue) continue;
      // The separator goes before each name but the first, so JavaScript and Java give
      // "JavaScript/Java". The refresh entry below follows the same rule.
      if (!strOn.IsEmpty()) strOn += "/";
      strOn += strName;
    }
    if (s.AutoRefresh) {
      CString strRefresh;
      strRefresh.Format(LoadStringResource(IDS_FAVTREE_REFRESH), s.AutoRefresh);
      if (!strOn.IsEmpty()) strOn += "/";
      strOn += strRefresh;
    }
    strTip += "\r\n";
    // Individual settings with none of these switches on and no refresh get a text of their own
    // instead of an empty list.
    strTip += strOn.IsEmpty() ? LoadStringResource(IDS_FAVTREE_DISABLE_ALL)
                              : LoadStringResource(IDS_FAVTREE_INDIVIDUAL) + strOn;
  }
  if (!pNode->m_strComment.IsEmpty()) strTip += "\r\n\r\n" + CutWhole(pNode->m_strComment, 512);
  return strTip;
}

// --- Drag and drop --------------------------------------------------------------

FavoritesDropPlace CFavoritesTree::GetDropPlace(CPoint ptClient, HTREEITEM* phItem) const {
  HTREEITEM hItem = HitTest(ptClient);
  *phItem = hItem;
  CRect rect;
  if (!hItem || !GetItemRect(hItem, &rect, FALSE)) return FAVORITES_DROP_NONE;
  // Nothing can be placed beside a root, so the whole row means into it.
  if (IsRootItem(hItem)) return FAVORITES_DROP_INTO;
  const CFavoriteNode* pNode = GetItemNode(hItem);
  if (pNode && pNode->IsFolder()) {
    // For a folder row from 100 to 118, y 100 and 101 mean before, 102 to 114 into, and 115 to 117
    // after. A bookmark row of the same size splits at 109.
    if (ptClient.y < rect.top + 2) return FAVORITES_DROP_BEFORE;
    if (ptClient.y >= rect.bottom - 3) return FAVORITES_DROP_AFTER;
    return FAVORITES_DROP_INTO;
  }
  return ptClient.y >= (rect.top + rect.bottom) / 2 ? FAVORITES_DROP_AFTER : FAVORITES_DROP_BEFORE;
}

BOOL CFavoritesTree::DragOver(CPoint ptScreen) {
  if (IsMarkwrightRunning()) return FALSE;
  // The old marks go first, so at most one mark shows and a point over no item leaves none.
  SetInsertMark(nullptr);
  SelectDropTarget(nullptr);
  CPoint point = ptScreen;
  ScreenToClient(&point);
  HTREEITEM hItem = nullptr;
  switch (GetDropPlace(point, &hItem)) {
    case FAVORITES_DROP_NONE:
      return TRUE;
    case FAVORITES_DROP_INTO:
      SelectDropTarget(hItem);
      break;
    case FAVORITES_DROP_BEFORE:
      SetInsertMark(hItem, FALSE);
      break;
    case FAVORITES_DROP_AFTER:
      SetInsertMark(hItem, TRUE);
      break;
  }
  ::SetCursor(::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_FAVORITES_DRAG)));
  return TRUE;
}

void CFavoritesTree::ClearDropMarks() {
  SetInsertMark(nullptr);
  SelectDropTarget(nullptr);
}

// Ends a drag at a screen point. With pOutside a copy of that node is inserted; without it, the
// item stored by BeginDrag is moved. FALSE means nothing was inserted or moved.
BOOL CFavoritesTree::Drop(CPoint ptScreen, const CFavoriteNode* pOutside) {
  if (RefuseWhileEditorRuns()) return FALSE;
  ClearDropMarks();
  CPoint point = ptScreen;
  ScreenToClient(&point);
  HTREEITEM hTarget = nullptr;
  const FavoritesDropPlace place = GetDropPlace(point, &hTarget);
  if (place == FAVORITES_DROP_NONE) return FALSE;
  if (!pOutside && (!m_hDragItem || hTarget == m_hDragItem)) return FALSE;
  HTREEITEM hParent = hTarget;
  HTREEITEM hAfter = TVI_LAST;
  if (place != FAVORITES_DROP_INTO) {
    hParent = GetParentItem(hTarget);
    if (place == FAVORITES_DROP_AFTER) {
      hAfter = hTarget;
    } else {
      HTREEITEM hPrev = GetPrevSiblingItem(hTarget);
      // The tree can insert only after something, so before the target means after its previous
      // sibling, or TVI_FIRST when the target is the first child.
      hAfter = hPrev ? hPrev : TVI_FIRST;
    }
  }
  if (pOutside) return InsertAt(*pOutside, hParent, hAfter) != nullptr;

  HTREEITEM hDrag = m_hDragItem;
  // A dropped item right after itself or right before its next sibling
  // stays where it is, and the tree handle it names stays valid.
  if (hAfter == hDrag) return FALSE;
  // The roots are found now because hDrag is deleted before the host is told.
  const HTREEITEM hFromRoot = GetOwnerRoot(hDrag);
  const HTREEITEM hToRoot = GetOwnerRoot(hParent);
  // The model moves first. If MoveNode refuses, for example for a folder dropped into its own
  // subtree, the items have not been touched.
  CFavoriteNode* pMoved = MoveNode(hDrag, hParent, hAfter);
  if (!pMoved) return FALSE;
  // The items follow the model: a copy of the dragged item's items at the
  // new place, with their states, showing the nodes now in place.
  struct Pending {
    HTREEITEM hSource;
    CFavoriteNode* pNode;
    HTREEITEM hParent;
    HTREEITEM hAfter;
  };
  HTREEITEM hNew = nullptr;
  std::vector<Pending> pending{{hDrag, pMoved, hParent, hAfter}};
  while (!pending.empty()) {
    Pending p = pending.back();
    pending.pop_back();
    // An entry without a source is a request to expand. These are put at the front of the vector
    // and taken from the back, so they run after all copies are made, an outer folder before the
    // folders inside it.
    if (!p.hSource) {
      Expand(p.hParent, TVE_EXPAND);
      continue;
    }
    TVITEM tvi = {};
    char szText[1024] = {};
    tvi.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
    tvi.hItem = p.hSource;
    tvi.stateMask = TVIS_EXPANDED;
    tvi.pszText = szText;
    tvi.cchTextMax = sizeof szText;
    GetItem(&tvi);
    HTREEITEM hCopy = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, p.pNode->m_strName,
                                 tvi.iImage, tvi.iSelectedImage, 0, 0, reinterpret_cast<LPARAM>(p.pNode), p.hParent,
                                 p.hAfter);
    if (!hNew) hNew = hCopy;
    if (!hCopy || !p.pNode->IsFolder()) continue;
    const auto& children = static_cast<CFavoriteFolder*>(p.pNode)->GetChildren();
    std::vector<Pending> next;
    size_t i = 0;
    // Source items and model children are paired by position, which works because the move left
    // the order inside the dragged subtree alone.
    for (HTREEITEM h = GetChildItem(p.hSource); h && i < children.size(); h = GetNextSiblingItem(h), ++i)
      next.push_back({h, children[i], hCopy, TVI_LAST});
    // Children are inserted in order, so they leave the stack first-first.
    pending.insert(pending.end(), next.rbegin(), next.rend());
    if (tvi.state & TVIS_EXPANDED) {
      // Expanded once the children are there.
      pending.insert(pending.begin(), Pending{nullptr, nullptr, hCopy, nullptr});
    }
  }
  // Not before the copy is complete, as the loop reads images, states and children from the old
  // items.
  CTreeCtrl::DeleteItem(hDrag);
  m_hDragItem = nullptr;
  SelectItem(hNew);
  const BOOL bFromLinks = IsLinksRootItem(hFromRoot), bToLinks = IsLinksRootItem(hToRoot);
  if (m_pHost) {
    // A move within links reports TRUE alone, one within favorites FALSE alone, and one between
    // the two roots reports both.
    if (bFromLinks || bToLinks) m_pHost->OnFavoritesTreeChanged(TRUE);
    if (!bFromLinks || !bToLinks) m_pHost->OnFavoritesTreeChanged(FALSE);
  }
  return TRUE;
}

// Starts a drag if the settings allow it and the other editor is not running. A root cannot be
// dragged and gives a beep. The handle stored here is what Drop moves.
BOOL CFavoritesTree::BeginDrag(HTREEITEM hItem) {
  if (IsMarkwrightRunning() || !Settings().EditDragAndDrop || !hItem) return FALSE;
  if (IsRootItem(hItem)) {
    MessageBeep(MB_OK);
    return FALSE;
  }
  m_hDragItem = hItem;
  m_bDragging = TRUE;
  // With the capture, moves and the button release reach this window even when the cursor has left
  // it.
  SetCapture();
  m_bHoverExpand = TRUE;
  return TRUE;
}

void CFavoritesTree::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult) {
  BeginDrag(reinterpret_cast<NMTREEVIEW*>(pNMHDR)->itemNew.hItem);
  *pResult = 0;
}

void CFavoritesTree::EndDrag() {
  m_bDragging = FALSE;
  m_hDragItem = nullptr;
  // Capture that another window has taken meanwhile is left alone.
  if (GetCapture() == this) ReleaseCapture();
  m_bHoverExpand = FALSE;
}

void CFavoritesTree::OnMouseMove(UINT nFlags, CPoint point) {
  UpdateTipTool(point);
  if (m_bDragging) {
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    DragOver(ptScreen);
    // During a drag the control does not see the move.
    return;
  }
  CTreeCtrl::OnMouseMove(nFlags, point);
}

void CFavoritesTree::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_bDragging) {
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    Drop(ptScreen);
    // Drop returns before clearing the marks when the edit is refused, so they are cleared here
    // too. EndDrag comes last because Drop needs m_hDragItem.
    ClearDropMarks();
    EndDrag();
    return;
  }
  CTreeCtrl::OnLButtonUp(nFlags, point);
}

// --- Mouse and keys ---------------------------------------------------------------

BOOL CFavoritesTree::ClickOpen(CPoint point) {
  HTREEITEM hItem = HitTest(point);
  const CFavoriteNode* pNode = GetItemNode(hItem);
  if (!pNode) return FALSE;
  if (pNode->IsFolder() && !Settings().DblClkOpenAllItem) return FALSE;
  if (!Settings().ExplorerBarFullRowSelect && !IsOnLabel(hItem, point, 20)) return FALSE;
  OpenItem(hItem, 2);
  return TRUE;
}

void CFavoritesTree::OnClick(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  if (!Settings().SingleExpand || m_bDragging) return;
  // The notification carries no position, so the cursor is asked.
  CPoint point;
  GetCursorPos(&point);
  ScreenToClient(&point);
  ClickOpen(point);
}

void CFavoritesTree::OnLButtonDown(UINT nFlags, CPoint point) {
  if (Settings().DblClkOpenAllItem && Settings().SingleExpand) {
    HTREEITEM hItem = HitTest(point);
    const CFavoriteNode* pNode = GetItemNode(hItem);
    if (pNode && pNode->IsFolder() && IsOnLabel(hItem, point, 0)) {
      OpenItem(hItem, 2);
      // The control does not get this press, so it sends no NM_CLICK that would open the folder a
      // second time through OnClick.
      return;
    }
  }
  CTreeCtrl::OnLButtonDown(nFlags, point);
}

void CFavoritesTree::OnLButtonDblClk(UINT nFlags, CPoint point) {
  HTREEITEM hItem = HitTest(point);
  const CFavoriteNode* pNode = GetItemNode(hItem);
  // In this mode a single click already opens, so a double click just toggles a folder and does
  // nothing on a bookmark.
  if (Settings().SingleExpand) {
    if (pNode && pNode->IsFolder()) Expand(hItem, TVE_TOGGLE);
    return;
  }
  if (pNode && IsOnLabel(hItem, point, 0) && (!pNode->IsFolder() || Settings().DblClkOpenAllItem)) {
    OpenItem(hItem, 2);
    return;
  }
  CTreeCtrl::OnLButtonDblClk(nFlags, point);
}

void CFavoritesTree::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  HTREEITEM hItem = GetSelectedItem();
  switch (nChar) {
    case VK_RETURN:
    case VK_SPACE:
      if (const CFavoriteNode* pNode = GetItemNode(hItem)) {
        if (pNode->IsFolder() && !Settings().DblClkOpenAllItem)
          Expand(hItem, TVE_TOGGLE);
        else
          OpenItem(hItem, 2);
      }
      return;
    case VK_DELETE:
      DeleteItem(hItem);
      // The question box in DeleteItem may have taken the focus; the tree takes it back whether or
      // not the item was deleted.
      SetFocus();
      return;
    case VK_TAB:
      if (m_pHost) m_pHost->ShowNextPanel(!IsShiftDown());
      return;
  }
  CTreeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Keeps at most one tool in the tooltip: the label under the cursor, with the item handle as its
// id. Moving to another item replaces the tool; leaving the labels removes it.
void CFavoritesTree::UpdateTipTool(CPoint ptClient) {
  if (!m_wndToolTip.GetSafeHwnd()) return;
  HTREEITEM hItem = HitTest(ptClient);
  if (!IsOnLabel(hItem, ptClient, 0)) hItem = nullptr;
  CRect rect;
  if (hItem && !GetItemRect(hItem, &rect, TRUE)) hItem = nullptr;
  if (hItem == m_hTipItem) {
    // The same item; its label may have moved (a scroll, an edit).
    if (hItem) {
      TOOLINFOA ti{};
      ti.cbSize = sizeof ti;
      ti.hwnd = m_hWnd;
      ti.uId = reinterpret_cast<UINT_PTR>(hItem);
      ti.rect = rect;
      m_wndToolTip.SendMessage(TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&ti));
    }
    return;
  }
  if (m_hTipItem) m_wndToolTip.DelTool(this, reinterpret_cast<UINT_PTR>(m_hTipItem));
  m_hTipItem = hItem;
  // The text is fetched when the tip is about to show, through the notification that OnNotify
  // answers, so it reflects the node at that moment.
  if (hItem) m_wndToolTip.AddTool(this, LPSTR_TEXTCALLBACK, &rect, reinterpret_cast<UINT_PTR>(hItem));
}

BOOL CFavoritesTree::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
  // Everything that does not come from the tree's own tooltip window goes the usual way.
  if (!pHdr || !m_wndToolTip.GetSafeHwnd() || pHdr->hwndFrom != m_wndToolTip.m_hWnd)
    return CTreeCtrl::OnNotify(wParam, lParam, pResult);
  if (pHdr->code == TTN_SHOW) {
    // Raised above other windows without moving, resizing or activating it.
    m_wndToolTip.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    *pResult = 0;
    return TRUE;
  }
  if (pHdr->code == TTN_GETDISPINFOA) {
    // The parent answers for control id 0 with the text of the item under
    // the cursor; without an answer the panel gives that text itself.
    auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(lParam);
    // The parent is asked with a copy, so the tooltip's own structure stays unchanged until there
    // is an answer.
    NMTTDISPINFOA ask = *pInfo;
    ask.hdr.idFrom = 0;
    ask.lpszText = nullptr;
    ask.szText[0] = '\0';
    if (CWnd* pParent = GetParent()) pParent->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&ask));
    // CExplorerTabWnd::OnNeedText answers with a pointer to its static buffer, which stays valid
    // after this call. Even an empty text there counts as an answer.
    if (ask.lpszText && !IS_INTRESOURCE(ask.lpszText)) {
      pInfo->lpszText = ask.lpszText;
    } else if (ask.szText[0]) {
      // This text sits in the local copy, which ends with the function, so it is moved into the
      // tooltip's own buffer.
      memcpy(pInfo->szText, ask.szText, sizeof pInfo->szText);
      pInfo->lpszText = pInfo->szText;
    } else {
      CPoint point;
      ::GetCursorPos(&point);
      ScreenToClient(&point);
      // Kept in a member because the tooltip receives just the pointer and reads it after this
      // function has returned.
      m_strTip = GetToolTipText(point);
      pInfo->lpszText = const_cast<LPSTR>(static_cast<LPCTSTR>(m_strTip));
    }
    *pResult = 0;
    return TRUE;
  }
  return CTreeCtrl::OnNotify(wParam, lParam, pResult);
}

BOOL CFavoritesTree::PreTranslateMessage(MSG* pMsg) {
  // The tooltip sees the mouse first, its tool already on the item under it.
  if (pMsg->hwnd == m_hWnd && pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST &&
      m_wndToolTip.GetSafeHwnd()) {
    // The coordinates are read as signed values, since during a drag the cursor can be left of or
    // above the window.
    if (pMsg->message == WM_MOUSEMOVE) UpdateTipTool(CPoint(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)));
    m_wndToolTip.RelayEvent(pMsg);
  }
  // Enter, Space and Tab would otherwise be taken by the dialog-like
  // handling of the frame.
  if (pMsg->message == WM_KEYDOWN &&
      (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_SPACE || pMsg->wParam == VK_TAB)) {
    OnKeyDown(static_cast<UINT>(pMsg->wParam), 1, 0);
    // The message ends here, so the key is handled once and is not translated into a character
    // message.
    return TRUE;
  }
  return CTreeCtrl::PreTranslateMessage(pMsg);
}

BOOL CFavoritesTree::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  // Without a vertical scroll bar there is nothing to scroll, and the wheel message is consumed
  // here.
  if (!(GetStyle() & WS_VSCROLL)) return TRUE;
  return CTreeCtrl::OnMouseWheel(nFlags, zDelta, pt);
}

void CFavoritesTree::OnRButtonDown(UINT, CPoint point) {
  if (m_bDragging) return;
  ShowContextMenu(point);
}

// Selects the item under the point, adapts the menu to it and runs the chosen command. No menu
// appears when no item is hit.
void CFavoritesTree::ShowContextMenu(CPoint point) {
  HTREEITEM hItem = HitTest(point);
  const CFavoriteNode* pNode = GetItemNode(hItem);
  if (!pNode) return;
  // Selecting must not expand the item under single-expand.
  const BOOL bSingle = (GetStyle() & TVS_SINGLEEXPAND) != 0;
  if (bSingle) ModifyStyle(TVS_SINGLEEXPAND, 0);
  SelectItem(hItem);
  if (bSingle) ModifyStyle(0, TVS_SINGLEEXPAND);

  CMenu menu;
  if (!menu.LoadMenu(IDR_FAVTREE_MENU)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  auto grey = [pPopup](std::initializer_list<UINT> ids) {
    for (UINT nID : ids) pPopup->EnableMenuItem(nID, MF_BYCOMMAND | MF_GRAYED);
  };
  if (pNode->IsFolder()) {
    // For a folder, opening in the active window becomes opening all its items, so the separate
    // entry for a new window is removed.
    pPopup->ModifyMenu(ID_FAVTREE_OPEN_ACTIVE_WINDOW, MF_BYCOMMAND | MF_STRING, ID_FAVTREE_OPEN_ACTIVE_WINDOW,
                       LoadStringResource(IDS_OPEN_ALL_FOLDER_ITEMS));
    pPopup->DeleteMenu(ID_FAVTREE_OPEN_NEW_WINDOW, MF_BYCOMMAND);
    grey({ID_FAVTREE_COPY_TITLE, ID_FAVTREE_COPY_URL, ID_FAVTREE_WAYBACK_MACHINE, ID_FAVTREE_TRANSLATE_JPN_ENG,
          ID_FAVTREE_TRANSLATE_ENG_JPN});
    if (IsRootItem(hItem)) grey({ID_FAVTREE_COPY, ID_FAVTREE_CUT, ID_FAVTREE_DELETE});
    if (!IsClipboardFormatAvailable(m_nClipboardFormat)) grey({ID_FAVTREE_PASTE});
  }
  // These commands change the favorites and are greyed for any item while the other editor runs.
  // Opening and copying stay available.
  if (IsMarkwrightRunning())
    grey({ID_FAVTREE_PASTE, ID_FAVTREE_CUT, ID_FAVTREE_DELETE, ID_FAVTREE_NEW_FAVORITE, ID_FAVTREE_NEW_FOLDER,
          ID_FAVTREE_PROPERTIES});
  CPoint ptScreen = point;
  ClientToScreen(&ptScreen);
  const UINT nID = static_cast<UINT>(
      ::TrackPopupMenu(pPopup->GetSafeHmenu(), TPM_RETURNCMD | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, 0,
                       GetSafeHwnd(), nullptr));
  // 0 means the menu was dismissed.
  if (nID) RunCommand(nID, hItem);
}

// --- Commands -----------------------------------------------------------------------

void CFavoritesTree::Copy(HTREEITEM hItem) {
  if (const CFavoriteNode* pNode = GetItemNode(hItem)) CopyFavoriteToClipboard(GetSafeHwnd(), *pNode);
}

void CFavoritesTree::Cut(HTREEITEM hItem) {
  if (RefuseWhileEditorRuns()) return;
  const CFavoriteNode* pNode = GetItemNode(hItem);
  if (!pNode || IsRootItem(hItem)) return;
  // The node goes only once a good copy of it is on the clipboard.
  if (!CopyFavoriteToClipboard(GetSafeHwnd(), *pNode)) return;
  CSettings& settings = *g_pSettings;
  // The question is switched off for this one deletion, since the node can be pasted back from the
  // clipboard. The old value is restored whether or not DeleteItem succeeds.
  const int nAlert = settings.AlertRemoveFavorite;
  settings.AlertRemoveFavorite = 0;
  DeleteItem(hItem);
  settings.AlertRemoveFavorite = nAlert;
}

void CFavoritesTree::Paste(HTREEITEM hItem) {
  if (RefuseWhileEditorRuns()) return;
  std::unique_ptr<CFavoriteNode> pNode;
  if (PasteFavoriteFromClipboard(GetSafeHwnd(), &pNode) != FAVORITES_PASTE_READ || !pNode) return;
  // InsertNode takes the selection as its target, so the item the command was given for is
  // selected first. It inserts a copy, and the node read from the clipboard is freed on return.
  SelectItem(hItem);
  InsertNode(*pNode, FALSE);
}

void CFavoritesTree::RunCommand(UINT nID, HTREEITEM hItem) {
  CFavoriteNode* pNode = GetItemNode(hItem);
  if (!pNode || !m_pHost) return;
  const BOOL bItem = !pNode->IsFolder();
  const CString strURL = bItem ? static_cast<CFavoriteItem*>(pNode)->m_strURL : CString();
  switch (nID) {
    case ID_FAVTREE_OPEN_ACTIVE_WINDOW:
      OpenItem(hItem, 0);
      break;
    case ID_FAVTREE_OPEN_NEW_WINDOW:
      OpenItem(hItem, 1);
      break;
    case ID_FAVTREE_ADD_ACTIVE_PAGE:
      if (RefuseWhileEditorRuns()) break;
      if (CQuillmarView* pView = m_pHost->GetActiveFavoritesView())
        AddNode(CFavoriteItem(m_pHost->GetViewTitle(pView), m_pHost->GetViewURL(pView)), hItem);
      break;
    case ID_FAVTREE_NEW_FAVORITE: {
      // Asked before the dialog so that nobody fills it in for nothing. AddNode asks again, as the
      // other editor may have been started while the dialog was open.
      if (RefuseWhileEditorRuns()) break;
      CFavoriteItem item(LoadStringResource(IDS_FAVTREE_NEW_FAVORITE), "http://www.");
      if (m_pHost->EditFavoriteOptions(item)) AddNode(item, hItem);
      break;
    }
    case ID_FAVTREE_NEW_FOLDER: {
      if (RefuseWhileEditorRuns()) break;
      CFavoriteFolder folder(LoadStringResource(IDS_FAVTREE_NEW_FOLDER), "", 0);
      if (m_pHost->EditFolderOptions(folder, FALSE)) AddNode(folder, hItem);
      break;
    }
    case ID_FAVTREE_PROPERTIES: {
      if (RefuseWhileEditorRuns()) break;
      // The host is given the node itself, not a copy, so the item is refreshed and the change
      // reported once the dialog is confirmed.
      const BOOL bDone = bItem ? m_pHost->EditFavoriteOptions(static_cast<CFavoriteItem&>(*pNode))
                               : m_pHost->EditFolderOptions(static_cast<CFavoriteFolder&>(*pNode), IsRootItem(hItem));
      if (bDone) {
        UpdateItem(hItem);
        ReportChange(hItem);
      }
      break;
    }
    case ID_FAVTREE_COPY_TITLE:
      if (bItem) SetClipboardText(pNode->m_strName, GetSafeHwnd());
      break;
    case ID_FAVTREE_COPY_URL:
      if (bItem) SetClipboardText(strURL, GetSafeHwnd());
      break;
    case ID_FAVTREE_TRANSLATE_JPN_ENG:
    case ID_FAVTREE_TRANSLATE_ENG_JPN:
      if (bItem) m_pHost->OpenTranslatedPage(strURL, nID == ID_FAVTREE_TRANSLATE_JPN_ENG);
      break;
    case ID_FAVTREE_WAYBACK_MACHINE:
      if (bItem) m_pHost->OpenArchivedPage(strURL);
      break;
    case ID_FAVTREE_COPY:
      if (!IsRootItem(hItem)) Copy(hItem);
      break;
    case ID_FAVTREE_CUT:
      Cut(hItem);
      break;
    case ID_FAVTREE_PASTE:
      Paste(hItem);
      break;
    case ID_FAVTREE_DELETE:
      DeleteItem(hItem);
      break;
  }
}
