// CTreeCtrl: each member sends its message to the control.
#include <afxcmn_tree.h>

#include <vector>

// Wraps the tree-view control: the members pack their arguments into a TVM_ message, send it to
// the window and cast the result back. The item setters and the insert overloads funnel into one
// SetItem and one InsertItem that take a structure, whose mask tells the control which fields
// count. The state lives in the control, except for m_wndEdit, which EditObject attaches to the
// label's edit window when that has no object of its own. The image list and tooltip members hand
// out objects found through FromHandle.
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {
// The control takes pointers and item handles in the message's LPARAM; HTREEITEM is itself a
// pointer type, so both go through here.
template <typename T>
LPARAM lp(T* p) {
  return reinterpret_cast<LPARAM>(p);
}
HTREEITEM item_of(LRESULT r) { return reinterpret_cast<HTREEITEM>(r); }
}  // namespace

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_TREEVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT lpInsertStruct) {
  return item_of(SendMessage(TVM_INSERTITEMA, 0, lp(lpInsertStruct)));
}

// Fills the structure for the overload above. The fields that nMask does not name are ignored,
// which is why the shorter overloads can pass zeros for them.
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  TVINSERTSTRUCTA is{};
  is.hParent = hParent;
  is.hInsertAfter = hInsertAfter;
  is.item.mask = nMask;
  // The control only reads the text of an insertion; the cast is there because the same structure
  // also serves for reading text back.
  is.item.pszText = const_cast<LPSTR>(lpszItem);
  is.item.iImage = nImage;
  is.item.iSelectedImage = nSelectedImage;
  is.item.state = nState;
  is.item.stateMask = nStateMask;
  is.item.lParam = lParam;
  return InsertItem(&is);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
  // Both image bits are needed: without TVIF_SELECTEDIMAGE the control would ignore
  // nSelectedImage.
  return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                    hInsertAfter);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) { return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, lp(hItem))); }
// Deleting the root handle removes the whole tree.
BOOL CTreeCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, lp(TVI_ROOT))); }
UINT CTreeCtrl::GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }
UINT CTreeCtrl::GetVisibleCount() const { return static_cast<UINT>(SendMessage(TVM_GETVISIBLECOUNT)); }

// nCode is a TVGN_ relation, such as TVGN_CHILD or TVGN_NEXT. For relations that start from no
// item, such as TVGN_ROOT, hItem does not matter.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const {
  return item_of(SendMessage(TVM_GETNEXTITEM, nCode, lp(hItem)));
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
  TVITEMA item{};
  item.mask = TVIF_CHILDREN | TVIF_HANDLE;
  item.hItem = hItem;
  return GetItem(&item) && item.cChildren != 0;
}

// nCode tells what to do with the item: TVGN_CARET selects it, TVGN_DROPHILITE marks it as a drop
// target, TVGN_FIRSTVISIBLE scrolls it to the top.
BOOL CTreeCtrl::Select(HTREEITEM hItem, UINT nCode) {
  return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, nCode, lp(hItem)));
}
BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) {
  return static_cast<BOOL>(SendMessage(TVM_EXPAND, nCode, lp(hItem)));
}
BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) {
  return static_cast<BOOL>(SendMessage(TVM_ENSUREVISIBLE, 0, lp(hItem)));
}

// The structure goes both ways: the caller sets mask and hItem, and for text also a buffer and its
// size, and the control fills in the rest.
BOOL CTreeCtrl::GetItem(TVITEM* pItem) const { return static_cast<BOOL>(SendMessage(TVM_GETITEMA, 0, lp(pItem))); }
BOOL CTreeCtrl::SetItem(TVITEM* pItem) { return static_cast<BOOL>(SendMessage(TVM_SETITEMA, 0, lp(pItem))); }

// Changes only what nMask names, so SetItemText, SetItemData, SetItemImage and SetItemState each
// touch one aspect of the item and leave the others as they were.
BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                        UINT nStateMask, LPARAM lParam) {
  TVITEMA item{};
  item.hItem = hItem;
  item.mask = nMask;
  item.pszText = const_cast<LPSTR>(lpszItem);
  item.iImage = nImage;
  item.iSelectedImage = nSelectedImage;
  item.state = nState;
  item.stateMask = nStateMask;
  item.lParam = lParam;
  return SetItem(&item);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
  // Grows the buffer until the text fits.
  for (int size = 256;; size *= 4) {
    std::vector<char> buffer(static_cast<std::size_t>(size), '\0');
    TVITEMA item{};
    item.mask = TVIF_TEXT | TVIF_HANDLE;
    item.hItem = hItem;
    item.pszText = buffer.data();
    item.cchTextMax = size;
    // A failed query, for instance for an invalid item, looks the same to the caller as an item
    // without text.
    if (!GetItem(&item)) return CString();
    const CString text(buffer.data());
    // Text that comes close to filling the buffer may have been cut, so it is read again with four
    // times the room: with 256, a length of 253 is accepted and 254 is not. The sizes go 256,
    // 1024, 4096 and so on; at 4194304 (1 << 22) the text is returned as it is, which ends the
    // loop.
    if (text.GetLength() < size - 2 || size >= (1 << 22)) return text;
  }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem) {
  return SetItem(hItem, TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
  TVITEMA item{};
  item.mask = TVIF_PARAM | TVIF_HANDLE;
  item.hItem = hItem;
  // The 0 for a failed query cannot be told from a stored 0.
  return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
  return SetItem(hItem, TVIF_PARAM, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(dwData));
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
  TVITEMA item{};
  item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
  item.hItem = hItem;
  // On failure the caller's two variables keep their values.
  if (!GetItem(&item)) return FALSE;
  nImage = item.iImage;
  nSelectedImage = item.iSelectedImage;
  return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
  return SetItem(hItem, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, nImage, nSelectedImage, 0, 0, 0);
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
  // This message takes the item in WPARAM and the mask in LPARAM, unlike its neighbours, which
  // pass the item in LPARAM.
  return static_cast<UINT>(SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(hItem), nStateMask));
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
  return SetItem(hItem, TVIF_STATE, nullptr, 0, 0, nState, nStateMask, 0);
}

// The rectangle carries the request as well as the answer: the item's handle is written over its
// first bytes, where the control looks for it. A caller must therefore not count on the old
// contents, even when the result is FALSE. With bTextOnly the rectangle covers the label only,
// otherwise the whole line.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const {
  if (!lpRect) return FALSE;
  *reinterpret_cast<HTREEITEM*>(lpRect) = hItem;
  return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, static_cast<WPARAM>(bTextOnly), lp(lpRect)));
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  TVHITTESTINFO info{};
  info.pt = pt;
  HTREEITEM item = HitTest(&info);
  // The flags tell which part was hit, such as the label, the icon or the button, or where outside
  // the items the point lies. The point is in client coordinates.
  if (pFlags) *pFlags = info.flags;
  return item;
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* pHitTestInfo) const {
  return item_of(SendMessage(TVM_HITTEST, 0, lp(pHitTestInfo)));
}

BOOL CTreeCtrl::SetInsertMark(HTREEITEM hItem, BOOL fAfter) {
  return static_cast<BOOL>(SendMessage(TVM_SETINSERTMARK, static_cast<WPARAM>(fAfter), lp(hItem)));
}
COLORREF CTreeCtrl::SetInsertMarkColor(COLORREF clrNew) {
  return static_cast<COLORREF>(SendMessage(TVM_SETINSERTMARKCOLOR, 0, static_cast<LPARAM>(clrNew)));
}
COLORREF CTreeCtrl::GetInsertMarkColor() const { return static_cast<COLORREF>(SendMessage(TVM_GETINSERTMARKCOLOR)); }

// A null pImageList takes the list away from the control. The result is the list that was set
// before; its object may be a temporary one, which CWinThread::OnIdle discards, so it should not
// be kept.
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageList) {
  HIMAGELIST list = pImageList ? pImageList->GetSafeHandle() : nullptr;
  return CImageList::FromHandle(
      reinterpret_cast<HIMAGELIST>(SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(nImageList), lp(list))));
}
CImageList* CTreeCtrl::GetImageList(UINT nImageList) const {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, nImageList)));
}
UINT CTreeCtrl::GetIndent() const { return static_cast<UINT>(SendMessage(TVM_GETINDENT)); }
void CTreeCtrl::SetIndent(UINT nIndent) { SendMessage(TVM_SETINDENT, nIndent); }
SHORT CTreeCtrl::GetItemHeight() const { return static_cast<SHORT>(SendMessage(TVM_GETITEMHEIGHT)); }
SHORT CTreeCtrl::SetItemHeight(SHORT cyHeight) {
  // Going through USHORT stops the sign from spreading over the wider WPARAM: -1 is sent as
  // 0xFFFF.
  return static_cast<SHORT>(SendMessage(TVM_SETITEMHEIGHT, static_cast<WPARAM>(static_cast<USHORT>(cyHeight))));
}
COLORREF CTreeCtrl::SetBkColor(COLORREF clr) {
  return static_cast<COLORREF>(SendMessage(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(clr)));
}
COLORREF CTreeCtrl::GetBkColor() const { return static_cast<COLORREF>(SendMessage(TVM_GETBKCOLOR)); }
COLORREF CTreeCtrl::SetTextColor(COLORREF clr) {
  return static_cast<COLORREF>(SendMessage(TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(clr)));
}
COLORREF CTreeCtrl::GetTextColor() const { return static_cast<COLORREF>(SendMessage(TVM_GETTEXTCOLOR)); }
CWnd* CTreeCtrl::GetToolTips() const { return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(TVM_GETTOOLTIPS))); }
CWnd* CTreeCtrl::SetToolTips(CWnd* pWndTip) {
  HWND tip = pWndTip ? pWndTip->m_hWnd : nullptr;
  return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(TVM_SETTOOLTIPS, reinterpret_cast<WPARAM>(tip))));
}

CEdit* CTreeCtrl::EditObject(HWND hEdit) {
  if (!hEdit) return nullptr;
  // An edit window that already has a permanent object is returned as that object, or as null if
  // the object is not a CEdit.
  if (CWnd* own = CWnd::FromHandlePermanent(hEdit)) return dynamic_cast<CEdit*>(own);
  // m_wndEdit serves one label edit after another, so it lets go of the earlier window before it
  // takes the new one. A pointer from an earlier call then refers to the new edit window.
  if (m_wndEdit.m_hWnd) m_wndEdit.Detach();
  return m_wndEdit.Attach(hEdit) ? &m_wndEdit : nullptr;
}
CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem) {
  return EditObject(reinterpret_cast<HWND>(SendMessage(TVM_EDITLABELA, 0, lp(hItem))));
}
CEdit* CTreeCtrl::GetEditControl() const {
  // EditObject may attach m_wndEdit, which a const member cannot do directly.
  return const_cast<CTreeCtrl*>(this)->EditObject(reinterpret_cast<HWND>(SendMessage(TVM_GETEDITCONTROL)));
}
BOOL CTreeCtrl::EndEditLabelNow(BOOL fCancelWithoutSave) {
  return static_cast<BOOL>(SendMessage(TVM_ENDEDITLABELNOW, static_cast<WPARAM>(fCancelWithoutSave)));
}
BOOL CTreeCtrl::SortChildren(HTREEITEM hItem) { return static_cast<BOOL>(SendMessage(TVM_SORTCHILDREN, 0, lp(hItem))); }
// The structure names the parent item, the comparison function and a value passed to it; the
// function receives the lParam values of two items, so these must be set to something it can
// compare.
BOOL CTreeCtrl::SortChildrenCB(LPTVSORTCB pSort) {
  return static_cast<BOOL>(SendMessage(TVM_SORTCHILDRENCB, 0, lp(pSort)));
}
CImageList* CTreeCtrl::CreateDragImage(HTREEITEM hItem) {
  SendMessage(TVM_CREATEDRAGIMAGE, 0, lp(hItem));
  return nullptr;
}
