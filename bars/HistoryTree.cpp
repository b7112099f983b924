/*
 * Shows the shell's history folder as a tree that is read one level at a time. OnCreate calls
 * Refill, which finds the root list and fills the top level; an expansion clears an item's
 * children and fills them afresh. Each item owns an absolute item list through its lParam, and
 * OnDeleteItem frees it. m_bBusy keeps the expansion handlers out while the tree is rebuilt or
 * torn down. The constructor and destructor also look after a work file in the user folder.
 */
#include "bars/HistoryTree.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstring>
#include <vector>

#include "bars/ExplorerBar.h"
#include "core/Paths.h"
#include "core/SkinBitmaps.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CHistoryTree, CTreeCtrl)

BEGIN_MESSAGE_MAP(CHistoryTree, CTreeCtrl)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_NOTIFY_REFLECT(NM_CLICK, &CHistoryTree::OnClick)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDINGA, &CHistoryTree::OnItemExpanding)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDEDA, &CHistoryTree::OnItemExpanded)
ON_NOTIFY_REFLECT(NM_RCLICK, &CHistoryTree::OnAnswerNothing)
ON_NOTIFY_REFLECT(NM_RETURN, &CHistoryTree::OnAnswerNothing)
ON_NOTIFY_REFLECT(NM_DBLCLK, &CHistoryTree::OnAnswerNothing)
ON_NOTIFY_REFLECT(TVN_GETDISPINFOA, &CHistoryTree::OnAnswerNothing)
ON_NOTIFY_REFLECT(TVN_DELETEITEMA, &CHistoryTree::OnDeleteItem)
END_MESSAGE_MAP()

namespace {

constexpr char kWorkFileName[] = "Working.html";

// The size field of the entry at p.
USHORT EntrySize(const BYTE* p) {
  // Copied bytewise because entries may start at odd addresses: after a first entry of 25 bytes
  // the next size field lies at offset 25.
  USHORT cb;
  std::memcpy(&cb, p, sizeof cb);
  return cb;
}

// The desktop folder's item list of a path; NULL when it cannot be parsed.
LPITEMIDLIST ParsePath(const CString& strPath) {
  IShellFolder* pDesktop = nullptr;
  if (FAILED(SHGetDesktopFolder(&pDesktop)) || !pDesktop) return nullptr;
  // The count includes the terminator. If the conversion fails, the buffer still holds one zero,
  // so the parser gets an empty string and not a null pointer.
  const int nWide = MultiByteToWideChar(CP_ACP, 0, strPath, -1, nullptr, 0);
  std::vector<WCHAR> wide(static_cast<size_t>(nWide > 0 ? nWide : 1), 0);
  if (nWide > 0) MultiByteToWideChar(CP_ACP, 0, strPath, -1, wide.data(), nWide);
  LPITEMIDLIST pidl = nullptr;
  ULONG nEaten = 0;
  if (FAILED(pDesktop->ParseDisplayName(nullptr, nullptr, wide.data(), &nEaten, &pidl, nullptr))) pidl = nullptr;
  pDesktop->Release();
  return pidl;
}

// The text a STRRET holds, in the program's code page; a wide string the
// shell allocated is freed.
CString TakeName(STRRET& name, LPCITEMIDLIST pidlChild) {
  switch (name.uType) {
    case STRRET_WSTR: {
      CString strName;
      if (name.pOleStr) {
        const int n = WideCharToMultiByte(CP_ACP, 0, name.pOleStr, -1, nullptr, 0, nullptr, nullptr);
        // A count of 1 is the terminator alone, which leaves the name empty.
        if (n > 1) {
          std::vector<char> buffer(static_cast<size_t>(n), '\0');
          WideCharToMultiByte(CP_ACP, 0, name.pOleStr, -1, buffer.data(), n, nullptr, nullptr);
          strName = buffer.data();
        }
        CoTaskMemFree(name.pOleStr);
        name.pOleStr = nullptr;
      }
      return strName;
    }
    case STRRET_OFFSET: {
      // Here the text lies inside the child's own entry, so the entry's size bounds the read. With
      // a 20-byte entry and offset 8, at most 12 characters are taken, terminated or not.
      const UINT cb = EntrySize(reinterpret_cast<const BYTE*>(pidlChild));
      if (name.uOffset >= cb) return CString();
      const char* pText = reinterpret_cast<const char*>(pidlChild) + name.uOffset;
      return CString(pText, static_cast<int>(strnlen(pText, cb - name.uOffset)));
    }
    case STRRET_CSTR: return CString(name.cStr, static_cast<int>(strnlen(name.cStr, sizeof name.cStr)));
  }
  return CString();
}

// What one child of a folder becomes.
struct ItemDescription {
  // Copies of this struct share pidl, and no destructor frees it: Fill passes it to a tree item or
  // frees it when the insertion fails.
  CString strText;
  int nImage = 0;
  BOOL bFolder = FALSE;
  LPITEMIDLIST pidl = nullptr;  // absolute
};

}  // namespace

UINT CHistoryTree::GetIDListSize(LPCITEMIDLIST pidl) {
  if (!pidl) return 0;
  const BYTE* p = reinterpret_cast<const BYTE*>(pidl);
  UINT nSize = 0;
  // Entries of 20 and 30 bytes give 50, while the list takes 52 bytes with its terminator. The
  // walk has no other bound than the zero size, so the list must be well formed.
  for (USHORT cb = EntrySize(p); cb != 0; cb = EntrySize(p + nSize)) nSize += cb;
  return nSize;
}

LPITEMIDLIST CHistoryTree::CopyIDList(LPCITEMIDLIST pidl) {
  if (!pidl) return nullptr;
  const UINT nSize = GetIDListSize(pidl);
  auto* pCopy = static_cast<BYTE*>(CoTaskMemAlloc(nSize + sizeof(USHORT)));
  if (!pCopy) return nullptr;
  std::memcpy(pCopy, pidl, nSize + sizeof(USHORT));
  return reinterpret_cast<LPITEMIDLIST>(pCopy);
}

BOOL CHistoryTree::IsSameIDList(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) {
  if (!pidl1 || !pidl2) return !pidl1 && !pidl2;
  // A comparison of bytes, stricter than the shell's own: two lists the shell regards as the same
  // object may still differ here.
  const UINT nSize = GetIDListSize(pidl1);
  return nSize == GetIDListSize(pidl2) && std::memcmp(pidl1, pidl2, nSize) == 0;
}

LPITEMIDLIST CHistoryTree::AppendIDList(LPCITEMIDLIST pidlParent, LPCITEMIDLIST pidlChild) {
  // A NULL list counts as empty, so a NULL parent gives a copy of the child. Sizes 50 and 22
  // allocate 74 bytes, with the terminator at offset 72.
  const UINT nParent = GetIDListSize(pidlParent), nChild = GetIDListSize(pidlChild);
  auto* p = static_cast<BYTE*>(CoTaskMemAlloc(nParent + nChild + sizeof(USHORT)));
  if (!p) return nullptr;
  if (nParent) std::memcpy(p, pidlParent, nParent);
  if (nChild) std::memcpy(p + nParent, pidlChild, nChild);
  std::memset(p + nParent + nChild, 0, sizeof(USHORT));
  return reinterpret_cast<LPITEMIDLIST>(p);
}

CString CHistoryTree::GetWorkFilePath() const { return GetUserPath() + kWorkFileName; }

CHistoryTree::CHistoryTree() {
  const CString strPath = GetWorkFilePath();
  HANDLE hFile = CreateFileA(strPath, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile != INVALID_HANDLE_VALUE) {
    // OPEN_ALWAYS tells whether the file was there: only a file made here
    // is this panel's to delete.
    m_bCreatedWorkFile = GetLastError() != ERROR_ALREADY_EXISTS;
    CloseHandle(hFile);
  }
  // Parsed after the file has been made, since the shell normally refuses the path of a file that
  // does not exist.
  m_pidlWorkFile = ParsePath(strPath);
}

CHistoryTree::~CHistoryTree() {
  // Destroyed here, while the tree is still this class, so that its items'
  // lists are freed.
  if (GetSafeHwnd()) DestroyWindow();
  const CString strPath = GetWorkFilePath();
  if (LPITEMIDLIST pidl = ParsePath(strPath)) CoTaskMemFree(pidl);
  DeleteWorkFile();
  // CoTaskMemFree accepts NULL, so lists that were never obtained need no test.
  CoTaskMemFree(m_pidlWorkFile);
  CoTaskMemFree(m_pidlRoot);
}

void CHistoryTree::DeleteWorkFile() {
  if (!m_bCreatedWorkFile) return;
  DeleteFileA(GetWorkFilePath());
  // Cleared even if the deletion failed, so a later call, such as the destructor's, does not try
  // again.
  m_bCreatedWorkFile = FALSE;
}

int CHistoryTree::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTreeCtrl::OnCreate(lpCreateStruct) == -1) return -1;
  // m_images owns the attached list and has to outlive the window that draws from it; the
  // destructor destroys the window before the members go. If loading fails, the tree works without
  // images.
  if (HIMAGELIST hImages = LoadSkinImageList(_T("History.bmp"), IDB_HISTORY, 16, 16, 3)) m_images.Attach(hImages);
  if (m_images.GetSafeHandle()) SetImageList(&m_images, TVSIL_NORMAL);
  Refill();
  SetItemHeight(static_cast<SHORT>(GetItemHeight() + 2));
  return 0;
}

void CHistoryTree::Refill() {
  // Holds off the expansion handlers but not OnDeleteItem, so the old items' lists are still
  // freed.
  m_bBusy = TRUE;
  DeleteChildren(TVI_ROOT);
  CoTaskMemFree(m_pidlRoot);
  m_pidlRoot = nullptr;
  LPITEMIDLIST pidl = nullptr;
  if (SUCCEEDED(SHGetSpecialFolderLocation(m_hWnd, CSIDL_HISTORY, &pidl)) && pidl) {
    m_pidlRoot = CopyIDList(pidl);
    CoTaskMemFree(pidl);
  }
  // If the history folder was not found, m_pidlRoot is NULL here and the tree stays empty.
  Fill(nullptr);
  SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  m_bBusy = FALSE;
}

void CHistoryTree::OnDestroy() {
  m_bBusy = TRUE;
  // Done before the base handler, while the deletions are still reflected to OnDeleteItem.
  DeleteChildren(TVI_ROOT);
  CTreeCtrl::OnDestroy();
}

void CHistoryTree::DeleteChildren(HTREEITEM hParent) {
  // Each deleted item's list is freed when the tree tells of the deletion.
  if (hParent == TVI_ROOT) {
    DeleteAllItems();
    return;
  }
  // Collected before deleting, because a deleted item can no longer be asked for its sibling.
  std::vector<HTREEITEM> children;
  for (HTREEITEM hChild = GetChildItem(hParent); hChild; hChild = GetNextSiblingItem(hChild)) children.push_back(hChild);
  // The last first, so that each deletion leaves the others where they are.
  for (auto it = children.rbegin(); it != children.rend(); ++it) DeleteItem(*it);
}

void CHistoryTree::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult) {
  // However an item goes, its item list goes with it.
  const auto* pInfo = reinterpret_cast<const NMTREEVIEWA*>(pNMHDR);
  CoTaskMemFree(reinterpret_cast<void*>(pInfo->itemOld.lParam));
  *pResult = 0;
}

void CHistoryTree::Fill(HTREEITEM hParent) {
  LPCITEMIDLIST pidlFolder = hParent ? GetItemIDList(hParent) : m_pidlRoot;
  if (!pidlFolder) return;
  IShellFolder* pDesktop = nullptr;
  if (FAILED(SHGetDesktopFolder(&pDesktop)) || !pDesktop) return;
  IShellFolder* pFolder = nullptr;
  if (FAILED(pDesktop->BindToObject(pidlFolder, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&pFolder))) ||
      !pFolder) {
    pFolder = nullptr;
    LPITEMIDLIST pidlDesktop = nullptr;
    // Binding the desktop folder to its own empty list may fail. In that case the desktop folder
    // itself is used, with an extra reference so that both Release calls below balance.
    if (SUCCEEDED(SHGetSpecialFolderLocation(m_hWnd, CSIDL_DESKTOP, &pidlDesktop)) &&
        IsSameIDList(pidlFolder, pidlDesktop)) {
      pFolder = pDesktop;
      pFolder->AddRef();
    }
    CoTaskMemFree(pidlDesktop);
  }
  pDesktop->Release();
  if (!pFolder) return;

  std::vector<ItemDescription> items;
  IEnumIDList* pEnum = nullptr;
  // EnumObjects may succeed with S_FALSE and no enumerator, hence the test of the pointer as well.
  if (SUCCEEDED(pFolder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &pEnum)) && pEnum) {
    LPITEMIDLIST pidlChild = nullptr;
    ULONG nFetched = 0;
    while (pEnum->Next(1, &pidlChild, &nFetched) == S_OK && nFetched == 1 && pidlChild) {
      LPCITEMIDLIST pidlConst = pidlChild;
      // Goes in as the question and comes back as the answer: the shell is asked about this one
      // flag and clears it for a page.
      SFGAOF attributes = SFGAO_FOLDER;
      const BOOL bFolder = SUCCEEDED(pFolder->GetAttributesOf(1, &pidlConst, &attributes)) &&
                           (attributes & SFGAO_FOLDER) != 0;
      ItemDescription d;
      STRRET name{};
      if (SUCCEEDED(pFolder->GetDisplayNameOf(pidlChild, SHGDN_NORMAL, &name))) d.strText = TakeName(name, pidlChild);
      d.bFolder = bFolder;
      d.nImage = !bFolder ? IMAGE_PAGE : hParent ? IMAGE_FOLDER : IMAGE_TOP_FOLDER;
      // The child's list is relative to its folder. Storing the absolute one lets a later
      // expansion or click use the item without walking up its parents.
      d.pidl = AppendIDList(pidlFolder, pidlChild);
      CoTaskMemFree(pidlChild);
      pidlChild = nullptr;
      if (!d.pidl) break;  // out of memory: the fill ends here
      items.push_back(d);
    }
    pEnum->Release();
  }
  pFolder->Release();

  for (const ItemDescription& d : items) {
    TVINSERTSTRUCTA is{};
    is.hParent = hParent ? hParent : TVI_ROOT;
    // The top level keeps the shell's order; deeper levels are sorted by text.
    is.hInsertAfter = hParent ? TVI_SORT : TVI_LAST;
    // The child count of 1 gives a folder its expand button before any child has been read, and
    // OnClick tells folders from pages by it.
    is.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | (d.bFolder ? TVIF_CHILDREN : 0);
    is.item.pszText = const_cast<LPSTR>(static_cast<LPCSTR>(d.strText));
    is.item.iImage = is.item.iSelectedImage = d.nImage;
    is.item.cChildren = d.bFolder ? 1 : 0;
    is.item.lParam = reinterpret_cast<LPARAM>(d.pidl);
    // After a successful insertion the item owns the list; only a failed one leaves it to be freed
    // here.
    if (!InsertItem(&is)) CoTaskMemFree(d.pidl);
  }
}

void CHistoryTree::OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* pInfo = reinterpret_cast<const NMTREEVIEWA*>(pNMHDR);
  *pResult = 0;
  // Lets through a plain expansion: TVE_EXPAND is 2 and TVE_COLLAPSE is 1, so the low two bits
  // must be exactly 2.
  if (m_bBusy || (pInfo->action & TVE_EXPAND) != TVE_EXPAND || (pInfo->action & TVE_COLLAPSE)) return;
  const HTREEITEM hItem = pInfo->itemNew.hItem;
  // Clears what an earlier fill may have left, which would otherwise appear twice. The
  // notification comes before the tree opens the item, so the new children are there in time.
  DeleteChildren(hItem);
  Fill(hItem);
}

void CHistoryTree::OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* pInfo = reinterpret_cast<const NMTREEVIEWA*>(pNMHDR);
  *pResult = 0;
  // TVE_TOGGLE is 3 and serves as the mask for both action bits; a bare collapse leaves 1.
  if (m_bBusy || (pInfo->action & TVE_TOGGLE) != TVE_COLLAPSE) return;
  const HTREEITEM hItem = pInfo->itemNew.hItem;
  DeleteChildren(hItem);
  // The tree tells of later expansions only while the item has never been
  // expanded: clearing that mark makes the next expansion read the folder
  // again, whoever expands it.
  SetItemState(hItem, 0, TVIS_EXPANDEDONCE);
  HideHorizontalScrollBar();
}

void CHistoryTree::OnClick(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
  *pResult = 0;
  const DWORD dwPos = GetMessagePos();
  // The halves are signed: on a monitor left of the primary one, 0xFFF6 means x = -10 and not
  // 65526.
  CPoint point(static_cast<short>(LOWORD(dwPos)), static_cast<short>(HIWORD(dwPos)));
  ScreenToClient(&point);
  UINT nFlags = 0;
  const HTREEITEM hItem = HitTest(point, &nFlags);
  // The expand button is left out because the tree handles it itself; toggling here as well would
  // undo its work.
  if (!hItem || !(nFlags & (TVHT_ONITEM | TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT))) return;

  TVITEMA item{};
  item.mask = TVIF_CHILDREN | TVIF_HANDLE;
  item.hItem = hItem;
  GetItem(&item);
  if (item.cChildren == 1) {
    const HTREEITEM hParent = GetParentItem(hItem);
    // Opening or closing a folder by a click closes its open siblings, at the top level too.
    // CollapseFolder deletes a sibling's children but not the sibling, so the walk can go on.
    for (HTREEITEM hSibling = hParent ? GetChildItem(hParent) : GetRootItem(); hSibling;
         hSibling = GetNextSiblingItem(hSibling)) {
      if (hSibling != hItem && ItemHasChildren(hSibling) && (GetItemState(hSibling, TVIS_EXPANDED) & TVIS_EXPANDED))
        CollapseFolder(hSibling);
    }
    if (GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED)
      CollapseFolder(hItem);
    else
      Expand(hItem, TVE_EXPAND);
    return;
  }
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  // Makes the shell act on lpIDList, through the item's context menu handler, in place of a file
  // name.
  info.fMask = SEE_MASK_INVOKEIDLIST;
  info.hwnd = m_hWnd;
  info.lpVerb = "";
  info.lpFile = "";
  info.lpParameters = "";
  info.lpDirectory = "";
  info.nShow = SW_SHOWNORMAL;
  info.hInstApp = AfxGetInstanceHandle();
  // Lent for the call; the tree item keeps ownership.
  info.lpIDList = const_cast<LPITEMIDLIST>(GetItemIDList(hItem));
  ShellExecuteExA(&info);
}

void CHistoryTree::CollapseFolder(HTREEITEM hItem) {
  // A collapse the panel asks for is told to it only the first time; the
  // children go and the folder is read again at its next expansion.
  Expand(hItem, TVE_COLLAPSE);
  // Children still present mean that OnItemExpanded was not told of this collapse, so its work is
  // done here.
  if (GetChildItem(hItem)) {
    DeleteChildren(hItem);
    SetItemState(hItem, 0, TVIS_EXPANDEDONCE);
    HideHorizontalScrollBar();
  }
}

void CHistoryTree::HideHorizontalScrollBar() {
  if (GetStyle() & WS_HSCROLL) ModifyStyle(WS_HSCROLL, 0);
}

// Zero leaves the tree's default handling in place. Being handled by reflection, these
// notifications do not go on to the parent.
void CHistoryTree::OnAnswerNothing(NMHDR* /*pNMHDR*/, LRESULT* pResult) { *pResult = 0; }

BOOL CHistoryTree::PreTranslateMessage(MSG* pMsg) {
  // Taken before the normal key handling. While the tree is hidden or has no bar, Tab goes the
  // usual way.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && IsWindowVisible() && m_pBar) {
    if (GetKeyState(VK_SHIFT) < 0)
      m_pBar->PrevPanel();
    else
      m_pBar->NextPanel();
    return TRUE;
  }
  return CTreeCtrl::PreTranslateMessage(pMsg);
}
