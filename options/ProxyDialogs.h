#pragma once
// The proxy list's two dialogs. CEditProxyListDlg (dialog 197) edits a copy
// of the whole list: the caller fills m_proxies, runs DoModal and takes
// m_proxies back after IDOK. CAddProxyDlg (dialog 235) takes lines of
// "host:port" and the switch that empties the list first.
#include <afxwin.h>
#include <bcgcb.h>

#include "core/ProxyList.h"

class CEditProxyListDlg;

// The list editor of dialog 197: its lines are the entries' titles, and
// each change of the lines goes to the dialog's copy.
class CProxyListBox : public CEditListBox {
 public:
  CEditProxyListDlg* m_pDlg = nullptr;

 protected:
  void OnAfterAddItem(int iItem) override;
  BOOL OnBeforeRemoveItem(int iItem) override;
  void OnAfterRenameItem(int iItem) override;
  void OnAfterMoveItemUp(int iItem) override;
  void OnAfterMoveItemDown(int iItem) override;
  void OnSelectionChanged() override;
};

class CEditProxyListDlg : public CDialog {
 public:
  explicit CEditProxyListDlg(CWnd* pParent = nullptr);

  // The working copy.
  CProxyList m_proxies;

  // The fields of the selected entry as the controls show them.
  CString m_strHTTP;
  int m_nHTTPPort = 0;
  CString m_strSecue;
  int m_nSecuePort = 0;
  CString m_strFTP;
  int m_nFTPPort = 0;
  CString m_strGopher;
  int m_nGopherPort = 0;
  CString m_strSocks;
  int m_nSocksPort = 0;
  int m_nSameSettings = 0;
  int m_nDisableLocal = 0;
  CString m_strDisableURL;

  CProxyListBox m_wndList;

  // What the list editor's hooks do to the copy.
  void OnListAfterAdd(int iItem);
  void OnListBeforeRemove(int iItem);
  void OnListAfterRename(int iItem);
  void OnListSwap(int iItem, int iOther);
  // The selected entry's values (a new record's with none) into the fields
  // and the controls, then the enabling.
  void OnListSelectionChanged();
  // The selected entry's index in the copy, -1 when none is.
  int GetSelectedEntry() const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // A field's control changed: that one field goes into the selected entry.
  // A port that holds no number keeps the entry's port; OK reports it.
  afx_msg void OnFieldChange(UINT nID);
  void ApplyEnabling();
  DECLARE_MESSAGE_MAP()

 private:
  BOOL m_bFilling = FALSE;  // the controls are being set from the fields
};

class CAddProxyDlg : public CDialog {
 public:
  explicit CAddProxyDlg(CWnd* pParent = nullptr);

  CString m_strText;
  int m_nInitialize = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
