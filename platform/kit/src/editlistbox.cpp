// The kit's edit-list box (contract in bcgeditlistbox.h).
#include <bcgeditlistbox.h>

#include "kit/internal/describe_bars.h"

namespace {

constexpr int kCaptionHeight = 20;
constexpr int kButtonWidth = 20;
constexpr UINT kFirstButtonId = 0x100;
constexpr UINT kListId = 0x200;
constexpr UINT kEditId = 0x201;
constexpr UINT kCaptionId = 0x202;
constexpr UINT kButtonBits[4] = {BGCEDITLISTBOX_BTN_NEW, BGCEDITLISTBOX_BTN_DELETE, BGCEDITLISTBOX_BTN_UP,
                                 BGCEDITLISTBOX_BTN_DOWN};

int ButtonSlot(UINT uiBtn) {
  for (int i = 0; i < 4; ++i)
    if (kButtonBits[i] == uiBtn) return i;
  return -1;
}

CString ListText(const CListBox& list, int i) {
  CString s;
  list.GetText(i, s);
  return s;
}

}  // namespace

// --- the inner list ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEditListBoxList, CListBox)
  ON_WM_KEYDOWN()
  ON_WM_SYSKEYDOWN()
END_MESSAGE_MAP()

void CEditListBoxList::OnKeyDown(UINT nChar, UINT, UINT) {
  if (m_pOwner && m_pOwner->OnListKey(nChar, FALSE)) return;
  Default();
}

void CEditListBoxList::OnSysKeyDown(UINT nChar, UINT, UINT) {
  if (m_pOwner) m_pOwner->OnListKey(nChar, TRUE);
  // The default handling still sees the key, so that letting Alt go after
  // it opens no menu.
  Default();
}

// --- the in-place edit ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEditListBoxEdit, CEdit)
  ON_WM_KEYDOWN()
  ON_WM_KILLFOCUS()
  ON_MESSAGE(WM_GETDLGCODE, &CEditListBoxEdit::OnGetDlgCode)
END_MESSAGE_MAP()

void CEditListBoxEdit::OnKeyDown(UINT nChar, UINT, UINT) {
  if (m_pOwner && (nChar == VK_RETURN || nChar == VK_ESCAPE)) {
    m_pOwner->EndEdit(nChar == VK_RETURN);
    return;
  }
  Default();
}

void CEditListBoxEdit::OnKillFocus(CWnd*) {
  Default();
  if (m_pOwner) m_pOwner->EndEdit(TRUE);
}

LRESULT CEditListBoxEdit::OnGetDlgCode(WPARAM, LPARAM) { return Default() | DLGC_WANTALLKEYS; }

// --- the box -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEditListBox, CWnd)
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_LBN_SELCHANGE(kListId, &CEditListBox::OnListSelChange)
  ON_LBN_DBLCLK(kListId, &CEditListBox::OnListDblClk)
  ON_CONTROL_RANGE(BN_CLICKED, kFirstButtonId, kFirstButtonId + 3, &CEditListBox::OnButton)
END_MESSAGE_MAP()

CEditListBox::CEditListBox() {
  m_wndList.m_pOwner = this;
  m_wndEdit.m_pOwner = this;
}

CEditListBox::~CEditListBox() {
  m_wndList.m_pOwner = nullptr;
  m_wndEdit.m_pOwner = nullptr;
}

BOOL CEditListBox::CreateOnPlaceHolder(CWnd* pParent, UINT nID) {
  if (!pParent) return FALSE;
  HWND hPlace = ::GetDlgItem(pParent->GetSafeHwnd(), static_cast<int>(nID));
  if (!hPlace) return FALSE;
  RECT rect;
  ::GetWindowRect(hPlace, &rect);
  ::MapWindowPoints(nullptr, pParent->GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
  CString strCaption;
  const int n = ::GetWindowTextLengthA(hPlace);
  ::GetWindowTextA(hPlace, strCaption.GetBuffer(n + 1), n + 1);
  strCaption.ReleaseBuffer();
  // The box goes where the static was in the tab order.
  HWND hBefore = ::GetWindow(hPlace, GW_HWNDPREV);
  ::DestroyWindow(hPlace);
  if (!Create(strCaption, rect, pParent, nID)) return FALSE;
  ::SetWindowPos(m_hWnd, hBefore ? hBefore : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return TRUE;
}

BOOL CEditListBox::Create(LPCTSTR lpszCaption, const RECT& rect, CWnd* pParent, UINT nID) {
  tw::kit::register_bar_describers();
  m_strCaption = lpszCaption ? lpszCaption : "";
  if (!CWnd::CreateEx(WS_EX_CONTROLPARENT, nullptr, m_strCaption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN, rect,
                      pParent, nID))
    return FALSE;
  const RECT none{0, 0, 0, 0};
  CWnd caption;
  if (caption.Create("Static", m_strCaption, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, none, this, kCaptionId))
    caption.Detach();
  if (!m_wndList.Create("ListBox", "",
                        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_CLIPSIBLINGS | LBS_NOTIFY |
                            LBS_NOINTEGRALHEIGHT,
                        none, this, kListId))
    return FALSE;
  if (!m_wndEdit.Create("Edit", "", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, none, this, kEditId)) return FALSE;
  Layout();
  return TRUE;
}

BOOL CEditListBox::SetStandardButtons(UINT uiBtns) {
  if (!m_hWnd) return FALSE;
  m_uiButtons = uiBtns & 0x0F;
  const RECT none{0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    const bool want = (m_uiButtons & kButtonBits[i]) != 0;
    CButton& button = m_wndButtons[i];
    if (want && !button.GetSafeHwnd())
      button.Create("Button", GetButtonTip(kButtonBits[i]), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, none, this,
                    kFirstButtonId + static_cast<UINT>(i));
    if (!want && button.GetSafeHwnd()) button.DestroyWindow();
  }
  Layout();
  return TRUE;
}

CWnd* CEditListBox::GetButton(UINT uiBtn) {
  const int slot = ButtonSlot(uiBtn);
  return slot >= 0 && m_wndButtons[slot].GetSafeHwnd() ? &m_wndButtons[slot] : nullptr;
}

CString CEditListBox::GetButtonTip(UINT uiBtn) {
  switch (uiBtn) {
    case BGCEDITLISTBOX_BTN_NEW: return "New (Insert)";
    case BGCEDITLISTBOX_BTN_DELETE: return "Delete (Delete)";
    case BGCEDITLISTBOX_BTN_UP: return "Move Item Up (Alt+Up)";
    case BGCEDITLISTBOX_BTN_DOWN: return "Move Item Down (Alt+Down)";
    default: return "";
  }
}

void CEditListBox::Layout() {
  if (!m_hWnd) return;
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  const int cx = client.right, cy = client.bottom;
  int x = cx;
  for (int i = 3; i >= 0; --i) {
    if (!m_wndButtons[i].GetSafeHwnd()) continue;
    x -= kButtonWidth;
    ::MoveWindow(m_wndButtons[i].GetSafeHwnd(), x, 1, kButtonWidth, kCaptionHeight - 2, TRUE);
  }
  if (HWND hCaption = ::GetDlgItem(m_hWnd, kCaptionId)) ::MoveWindow(hCaption, 2, 4, x > 4 ? x - 4 : 0, 14, TRUE);
  ::MoveWindow(m_wndList.GetSafeHwnd(), 0, kCaptionHeight, cx, cy > kCaptionHeight ? cy - kCaptionHeight : 0, TRUE);
}

void CEditListBox::OnSize(UINT, int, int) { Layout(); }

// The box is the dialog's tab stop; its list takes the focus.
void CEditListBox::OnSetFocus(CWnd*) {
  if (m_wndList.GetSafeHwnd()) m_wndList.SetFocus();
}

int CEditListBox::AddItem(const CString& strText, DWORD_PTR dwData, int iIndex) {
  if (!m_wndList.GetSafeHwnd()) return -1;
  const int n = m_wndList.GetCount();
  if (iIndex < 0 || iIndex > n) iIndex = n;
  const int at = m_wndList.InsertString(iIndex, strText);
  if (at < 0) return -1;
  m_wndList.SetItemData(at, dwData);
  if (m_nEditItem >= at) ++m_nEditItem;
  m_nLastSel = m_wndList.GetCurSel();
  return at;
}

BOOL CEditListBox::RemoveItem(int iIndex) {
  if (iIndex < 0 || iIndex >= GetCount()) return FALSE;
  if (iIndex == m_nEditItem) {
    // The edited item goes: its edit ends without a hook.
    m_nEditItem = -1;
    m_bEditNew = FALSE;
    m_wndEdit.ShowWindow(SW_HIDE);
  } else if (m_nEditItem > iIndex) {
    --m_nEditItem;
  }
  m_wndList.DeleteString(static_cast<UINT>(iIndex));
  m_nLastSel = m_wndList.GetCurSel();
  return TRUE;
}

void CEditListBox::RemoveAllItems() {
  while (GetCount() > 0) RemoveItem(GetCount() - 1);
}

int CEditListBox::GetCount() const { return m_wndList.GetSafeHwnd() ? m_wndList.GetCount() : 0; }

CString CEditListBox::GetItemText(int iIndex) const {
  if (iIndex < 0 || iIndex >= GetCount()) return "";
  return ListText(m_wndList, iIndex);
}

DWORD_PTR CEditListBox::GetItemData(int iIndex) const {
  if (iIndex < 0 || iIndex >= GetCount()) return 0;
  return m_wndList.GetItemData(iIndex);
}

void CEditListBox::SetItemText(int iIndex, const CString& strText) {
  if (iIndex < 0 || iIndex >= GetCount()) return;
  const DWORD_PTR dwData = m_wndList.GetItemData(iIndex);
  const int nSel = m_wndList.GetCurSel();
  m_wndList.DeleteString(static_cast<UINT>(iIndex));
  m_wndList.InsertString(iIndex, strText);
  m_wndList.SetItemData(iIndex, dwData);
  if (nSel >= 0) m_wndList.SetCurSel(nSel);
}

void CEditListBox::SetItemData(int iIndex, DWORD_PTR dwData) {
  if (iIndex >= 0 && iIndex < GetCount()) m_wndList.SetItemData(iIndex, dwData);
}

int CEditListBox::GetSelItem() const { return m_wndList.GetSafeHwnd() ? m_wndList.GetCurSel() : -1; }

BOOL CEditListBox::SelectItem(int iItem) {
  if (iItem >= GetCount()) return FALSE;
  m_wndList.SetCurSel(iItem < 0 ? -1 : iItem);
  NotifySelection(FALSE);
  return TRUE;
}

void CEditListBox::NotifySelection(BOOL bForce) {
  const int nSel = GetSelItem();
  if (!bForce && nSel == m_nLastSel) return;
  m_nLastSel = nSel;
  OnSelectionChanged();
}

void CEditListBox::OnListSelChange() { NotifySelection(FALSE); }

void CEditListBox::OnListDblClk() {
  const int nSel = GetSelItem();
  if (nSel >= 0) EditItem(nSel);
}

void CEditListBox::OnButton(UINT nID) {
  switch (nID - kFirstButtonId) {
    case 0: OnNew(); break;
    case 1: OnDelete(); break;
    case 2: OnMoveUp(); break;
    case 3: OnMoveDown(); break;
    default: break;
  }
}

BOOL CEditListBox::OnListKey(UINT nChar, BOOL bAlt) {
  if (bAlt) {
    if (nChar == VK_UP && (m_uiButtons & BGCEDITLISTBOX_BTN_UP)) {
      OnMoveUp();
      return TRUE;
    }
    if (nChar == VK_DOWN && (m_uiButtons & BGCEDITLISTBOX_BTN_DOWN)) {
      OnMoveDown();
      return TRUE;
    }
    return FALSE;
  }
  switch (nChar) {
    case VK_INSERT:
      if (!(m_uiButtons & BGCEDITLISTBOX_BTN_NEW)) return FALSE;
      OnNew();
      return TRUE;
    case VK_DELETE:
      if (!(m_uiButtons & BGCEDITLISTBOX_BTN_DELETE)) return FALSE;
      OnDelete();
      return TRUE;
    case VK_F2:
      if (GetSelItem() < 0) return FALSE;
      EditItem(GetSelItem());
      return TRUE;
    default: return FALSE;
  }
}

BOOL CEditListBox::EditItem(int iIndex) {
  if (iIndex < 0 || iIndex >= GetCount()) return FALSE;
  if (m_nEditItem >= 0) EndEdit(TRUE);
  if (iIndex >= GetCount()) return FALSE;
  RECT item{};
  if (m_wndList.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(iIndex), reinterpret_cast<LPARAM>(&item)) == LB_ERR)
    return FALSE;
  ::MapWindowPoints(m_wndList.GetSafeHwnd(), m_hWnd, reinterpret_cast<POINT*>(&item), 2);
  m_nEditItem = iIndex;
  m_wndEdit.SetWindowText(GetItemText(iIndex));
  ::SetWindowPos(m_wndEdit.GetSafeHwnd(), HWND_TOP, item.left, item.top - 2, item.right - item.left,
                 item.bottom - item.top + 4, SWP_SHOWWINDOW);
  m_wndEdit.SetFocus();
  m_wndEdit.SetSel(0, -1);
  return TRUE;
}

void CEditListBox::EndEdit(BOOL bKeep) {
  if (m_bEnding || m_nEditItem < 0) return;
  m_bEnding = TRUE;
  CString strText;
  m_wndEdit.GetWindowText(strText);
  const int nItem = m_nEditItem;
  const BOOL bNew = m_bEditNew;
  m_nEditItem = -1;
  m_bEditNew = FALSE;
  if (::GetFocus() == m_wndEdit.GetSafeHwnd()) m_wndList.SetFocus();
  m_wndEdit.ShowWindow(SW_HIDE);
  m_bEnding = FALSE;
  if (bNew) {
    if (bKeep && !strText.IsEmpty()) {
      SetItemText(nItem, strText);
      OnAfterAddItem(nItem);
      return;
    }
    RemoveItem(nItem);
    const int nCount = GetCount();
    m_wndList.SetCurSel(nCount == 0 ? -1 : (nItem > 0 ? nItem - 1 : 0));
    NotifySelection(TRUE);
    return;
  }
  if (bKeep && !strText.IsEmpty() && strText != GetItemText(nItem)) {
    SetItemText(nItem, strText);
    OnAfterRenameItem(nItem);
  }
}

void CEditListBox::OnNew() {
  if (m_nEditItem >= 0) EndEdit(TRUE);
  const int nItem = AddItem("", 0, -1);
  if (nItem < 0) return;
  SelectItem(nItem);
  if (EditItem(nItem)) m_bEditNew = TRUE;
}

void CEditListBox::OnDelete() {
  if (m_nEditItem >= 0) EndEdit(TRUE);
  const int nItem = GetSelItem();
  if (nItem < 0 || !OnBeforeRemoveItem(nItem)) return;
  if (nItem >= GetCount()) return;
  RemoveItem(nItem);
  const int nCount = GetCount();
  m_wndList.SetCurSel(nCount == 0 ? -1 : (nItem < nCount ? nItem : nCount - 1));
  NotifySelection(TRUE);
  m_wndList.SetFocus();
}

void CEditListBox::OnMoveUp() {
  if (m_nEditItem >= 0) EndEdit(TRUE);
  const int nItem = GetSelItem();
  if (nItem <= 0) return;
  const CString strText = GetItemText(nItem);
  const DWORD_PTR dwData = GetItemData(nItem);
  m_wndList.DeleteString(static_cast<UINT>(nItem));
  m_wndList.InsertString(nItem - 1, strText);
  m_wndList.SetItemData(nItem - 1, dwData);
  m_wndList.SetCurSel(nItem - 1);
  NotifySelection(TRUE);
  OnAfterMoveItemUp(nItem - 1);
  m_wndList.SetFocus();
}

void CEditListBox::OnMoveDown() {
  if (m_nEditItem >= 0) EndEdit(TRUE);
  const int nItem = GetSelItem();
  if (nItem < 0 || nItem + 1 >= GetCount()) return;
  const CString strText = GetItemText(nItem);
  const DWORD_PTR dwData = GetItemData(nItem);
  m_wndList.DeleteString(static_cast<UINT>(nItem));
  m_wndList.InsertString(nItem + 1, strText);
  m_wndList.SetItemData(nItem + 1, dwData);
  m_wndList.SetCurSel(nItem + 1);
  NotifySelection(TRUE);
  OnAfterMoveItemDown(nItem + 1);
  m_wndList.SetFocus();
}
