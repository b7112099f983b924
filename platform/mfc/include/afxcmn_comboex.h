#pragma once
// The framework's extended combo box: a CComboBox of one "ComboBoxEx32"
// window (commctrl_comboex.h); the CB_ members reach its combo child.
#include <commctrl.h>

#include <afxdlg.h>
#include <afximagelist.h>

class CComboBoxEx : public CComboBox {
  DECLARE_DYNAMIC(CComboBoxEx)

 public:
  CComboBoxEx() = default;
  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // The index given, or -1.
  int InsertItem(const COMBOBOXEXITEM* pCBItem);
  int DeleteItem(int iIndex);
  BOOL GetItem(COMBOBOXEXITEM* pCBItem);
  BOOL SetItem(const COMBOBOXEXITEM* pCBItem);
  CImageList* SetImageList(CImageList* pImageList);  // the previous list
  CImageList* GetImageList() const;
  CComboBox* GetComboBoxCtrl();
  CEdit* GetEditCtrl();
  DWORD GetExtendedStyle() const;
  DWORD SetExtendedStyle(DWORD dwExMask, DWORD dwExStyles);

 private:
  // The child combo as a CComboBox: its own object when it has one, else
  // this control's, joined to it.
  CComboBox m_wndCombo;
};
