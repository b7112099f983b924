// CComboBoxEx: each member sends its message to the control.
#include <afxcmn_comboex.h>

// Wraps the extended combo box control by turning calls into CBEM_ messages and casting the
// replies back. The wrapper holds no copy of the items or images; the control is asked each time.
// The one thing it keeps is an object for the inner combo box, attached on request.
IMPLEMENT_DYNAMIC(CComboBoxEx, CWnd)

BOOL CComboBoxEx::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_COMBOBOXEX, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CComboBoxEx::InsertItem(const COMBOBOXEXITEM* pCBItem) {
  return static_cast<int>(SendMessage(CBEM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(pCBItem)));
}
int CComboBoxEx::DeleteItem(int iIndex) {
  return static_cast<int>(SendMessage(CBEM_DELETEITEM, static_cast<WPARAM>(iIndex)));
}
BOOL CComboBoxEx::GetItem(COMBOBOXEXITEM* pCBItem) {
  return static_cast<BOOL>(SendMessage(CBEM_GETITEMA, 0, reinterpret_cast<LPARAM>(pCBItem)));
}
BOOL CComboBoxEx::SetItem(const COMBOBOXEXITEM* pCBItem) {
  return static_cast<BOOL>(SendMessage(CBEM_SETITEMA, 0, reinterpret_cast<LPARAM>(pCBItem)));
}
// A null pImageList sends a null handle; the reply is wrapped as the list that was set before.
CImageList* CComboBoxEx::SetImageList(CImageList* pImageList) {
  HIMAGELIST list = pImageList ? pImageList->GetSafeHandle() : nullptr;
  return CImageList::FromHandle(
      reinterpret_cast<HIMAGELIST>(SendMessage(CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list))));
}
CImageList* CComboBoxEx::GetImageList() const {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(CBEM_GETIMAGELIST)));
}
CComboBox* CComboBoxEx::GetComboBoxCtrl() {
  HWND combo = reinterpret_cast<HWND>(SendMessage(CBEM_GETCOMBOCONTROL));
  if (!combo) return nullptr;
  // An object the program itself attached to the inner box takes precedence, and the result is
  // null if that object is no CComboBox.
  if (CWnd* own = CWnd::FromHandlePermanent(combo)) return dynamic_cast<CComboBox*>(own);
  // The member may still hold a handle from an earlier call and has to let go of it before it
  // attaches again.
  if (m_wndCombo.m_hWnd) m_wndCombo.Detach();
  return m_wndCombo.Attach(combo) ? &m_wndCombo : nullptr;
}
// The boxes here have no edit.
CEdit* CComboBoxEx::GetEditCtrl() { return nullptr; }
DWORD CComboBoxEx::GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(CBEM_GETEXTENDEDSTYLE)); }
DWORD CComboBoxEx::SetExtendedStyle(DWORD dwExMask, DWORD dwExStyles) {
  return static_cast<DWORD>(SendMessage(CBEM_SETEXTENDEDSTYLE, dwExMask, static_cast<LPARAM>(dwExStyles)));
}
