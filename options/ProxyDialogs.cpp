// The proxy list's dialogs.
#include "options/ProxyDialogs.h"

#include <utility>

#include "res/resource.h"

namespace {

// Each field's control, the entry's member it shows, and whether it is
// one of the four protocols that the same-settings switch turns off.
struct TextField {
  UINT nID;
  CString CProxyEntry::*pEntry;
  CString CEditProxyListDlg::*pMember;
  bool bOther;
};
struct NumberField {
  UINT nID;
  int CProxyEntry::*pEntry;
  int CEditProxyListDlg::*pMember;
  bool bOther;
};

const TextField kTextFields[] = {
    {IDC_PROXY_HTTP, &CProxyEntry::HTTP, &CEditProxyListDlg::m_strHTTP, false},
    {IDC_PROXY_SECUE, &CProxyEntry::Secue, &CEditProxyListDlg::m_strSecue, true},
    {IDC_PROXY_FTP, &CProxyEntry::FTP, &CEditProxyListDlg::m_strFTP, true},
    {IDC_PROXY_GOPHER, &CProxyEntry::Gopher, &CEditProxyListDlg::m_strGopher, true},
    {IDC_PROXY_SOCKS, &CProxyEntry::Socks, &CEditProxyListDlg::m_strSocks, true},
    {IDC_PROXY_DISABLE_URL, &CProxyEntry::DisableURL, &CEditProxyListDlg::m_strDisableURL, false},
};
const NumberField kPortFields[] = {
    {IDC_PROXY_HTTP_PORT, &CProxyEntry::HTTPPort, &CEditProxyListDlg::m_nHTTPPort, false},
    {IDC_PROXY_SECUE_PORT, &CProxyEntry::SecuePort, &CEditProxyListDlg::m_nSecuePort, true},
    {IDC_PROXY_FTP_PORT, &CProxyEntry::FTPPort, &CEditProxyListDlg::m_nFTPPort, true},
    {IDC_PROXY_GOPHER_PORT, &CProxyEntry::GopherPort, &CEditProxyListDlg::m_nGopherPort, true},
    {IDC_PROXY_SOCKS_PORT, &CProxyEntry::SocksPort, &CEditProxyListDlg::m_nSocksPort, true},
};
const NumberField kCheckFields[] = {
    {IDC_PROXY_SAME_SETTINGS, &CProxyEntry::SameSettings, &CEditProxyListDlg::m_nSameSettings, false},
    {IDC_PROXY_DISABLE_LOCAL, &CProxyEntry::DisableLocal, &CEditProxyListDlg::m_nDisableLocal, false},
};

}  // namespace

// --- the list editor -------------------------------------------------------------

void CProxyListBox::OnAfterAddItem(int iItem) {
  if (m_pDlg) m_pDlg->OnListAfterAdd(iItem);
}

BOOL CProxyListBox::OnBeforeRemoveItem(int iItem) {
  if (m_pDlg) m_pDlg->OnListBeforeRemove(iItem);
  return TRUE;
}

void CProxyListBox::OnAfterRenameItem(int iItem) {
  if (m_pDlg) m_pDlg->OnListAfterRename(iItem);
}

void CProxyListBox::OnAfterMoveItemUp(int iItem) {
  if (m_pDlg) m_pDlg->OnListSwap(iItem, iItem + 1);
}

void CProxyListBox::OnAfterMoveItemDown(int iItem) {
  if (m_pDlg) m_pDlg->OnListSwap(iItem, iItem - 1);
}

void CProxyListBox::OnSelectionChanged() {
  if (m_pDlg) m_pDlg->OnListSelectionChanged();
}

// --- Edit Proxy List -------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEditProxyListDlg, CDialog)
  ON_CONTROL_RANGE(EN_CHANGE, IDC_PROXY_SECUE, IDC_PROXY_SOCKS_PORT, &CEditProxyListDlg::OnFieldChange)
  ON_CONTROL_RANGE(EN_CHANGE, IDC_PROXY_HTTP, IDC_PROXY_HTTP_PORT, &CEditProxyListDlg::OnFieldChange)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_PROXY_SAME_SETTINGS, IDC_PROXY_DISABLE_LOCAL, &CEditProxyListDlg::OnFieldChange)
END_MESSAGE_MAP()

CEditProxyListDlg::CEditProxyListDlg(CWnd* pParent) : CDialog(IDD_EDIT_PROXY_LIST, pParent) { m_wndList.m_pDlg = this; }

void CEditProxyListDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_PROXY_HTTP, m_strHTTP);
  DDX_Text(pDX, IDC_PROXY_HTTP_PORT, m_nHTTPPort);
  DDX_Text(pDX, IDC_PROXY_SECUE, m_strSecue);
  DDX_Text(pDX, IDC_PROXY_SECUE_PORT, m_nSecuePort);
  DDX_Text(pDX, IDC_PROXY_FTP, m_strFTP);
  DDX_Text(pDX, IDC_PROXY_FTP_PORT, m_nFTPPort);
  DDX_Text(pDX, IDC_PROXY_GOPHER, m_strGopher);
  DDX_Text(pDX, IDC_PROXY_GOPHER_PORT, m_nGopherPort);
  DDX_Text(pDX, IDC_PROXY_SOCKS, m_strSocks);
  DDX_Text(pDX, IDC_PROXY_SOCKS_PORT, m_nSocksPort);
  DDX_Check(pDX, IDC_PROXY_SAME_SETTINGS, m_nSameSettings);
  DDX_Check(pDX, IDC_PROXY_DISABLE_LOCAL, m_nDisableLocal);
  DDX_Text(pDX, IDC_PROXY_DISABLE_URL, m_strDisableURL);
}

BOOL CEditProxyListDlg::OnInitDialog() {
  m_bFilling = TRUE;
  CDialog::OnInitDialog();
  m_bFilling = FALSE;
  if (m_wndList.CreateOnPlaceHolder(this, IDC_PROXY_LIST)) {
    m_wndList.SetStandardButtons();
    for (const CProxyEntry& entry : m_proxies) m_wndList.AddItem(entry.Title);
  }
  if (!m_proxies.empty() && m_wndList.GetSafeHwnd())
    m_wndList.SelectItem(0);
  else
    OnListSelectionChanged();
  return TRUE;
}

int CEditProxyListDlg::GetSelectedEntry() const {
  const int nSel = m_wndList.GetSafeHwnd() ? m_wndList.GetSelItem() : -1;
  return nSel >= 0 && nSel < static_cast<int>(m_proxies.size()) ? nSel : -1;
}

void CEditProxyListDlg::OnListAfterAdd(int) {
  // A new line is the list's last, as the new entry is the copy's.
  CProxyEntry entry;
  const int nCount = m_wndList.GetCount();
  entry.Title = m_wndList.GetItemText(nCount - 1);
  m_proxies.push_back(entry);
  OnListSelectionChanged();
}

void CEditProxyListDlg::OnListBeforeRemove(int iItem) {
  if (iItem >= 0 && iItem < static_cast<int>(m_proxies.size())) m_proxies.erase(m_proxies.begin() + iItem);
}

void CEditProxyListDlg::OnListAfterRename(int iItem) {
  if (iItem >= 0 && iItem < static_cast<int>(m_proxies.size())) m_proxies[iItem].Title = m_wndList.GetItemText(iItem);
}

void CEditProxyListDlg::OnListSwap(int iItem, int iOther) {
  const int nCount = static_cast<int>(m_proxies.size());
  if (iItem >= 0 && iItem < nCount && iOther >= 0 && iOther < nCount) std::swap(m_proxies[iItem], m_proxies[iOther]);
  OnListSelectionChanged();
}

void CEditProxyListDlg::OnListSelectionChanged() {
  const int nSel = GetSelectedEntry();
  const CProxyEntry entry = nSel >= 0 ? m_proxies[nSel] : CProxyEntry();
  for (const TextField& f : kTextFields) this->*f.pMember = entry.*f.pEntry;
  for (const NumberField& f : kPortFields) this->*f.pMember = entry.*f.pEntry;
  for (const NumberField& f : kCheckFields) this->*f.pMember = entry.*f.pEntry;
  if (m_hWnd) {
    m_bFilling = TRUE;
    UpdateData(FALSE);
    m_bFilling = FALSE;
    ApplyEnabling();
  }
}

void CEditProxyListDlg::ApplyEnabling() {
  const int nSel = GetSelectedEntry();
  const BOOL bAny = nSel >= 0;
  const BOOL bOthers = bAny && m_proxies[nSel].SameSettings == 0;
  auto enable = [this](UINT nID, BOOL bEnable) {
    if (HWND h = ::GetDlgItem(m_hWnd, static_cast<int>(nID))) ::EnableWindow(h, bEnable);
  };
  for (const TextField& f : kTextFields) enable(f.nID, f.bOther ? bOthers : bAny);
  for (const NumberField& f : kPortFields) enable(f.nID, f.bOther ? bOthers : bAny);
  for (const NumberField& f : kCheckFields) enable(f.nID, bAny);
}

void CEditProxyListDlg::OnFieldChange(UINT nID) {
  if (m_bFilling) return;
  const int nSel = GetSelectedEntry();
  if (nSel < 0) return;
  CProxyEntry& entry = m_proxies[nSel];
  for (const TextField& f : kTextFields) {
    if (f.nID != nID) continue;
    CString strText;
    if (CWnd* pEdit = GetDlgItem(static_cast<int>(nID))) pEdit->GetWindowText(strText);
    this->*f.pMember = strText;
    entry.*f.pEntry = strText;
    return;
  }
  for (const NumberField& f : kPortFields) {
    if (f.nID != nID) continue;
    BOOL bNumber = FALSE;
    const int nPort = static_cast<int>(::GetDlgItemInt(m_hWnd, static_cast<int>(nID), &bNumber, TRUE));
    if (!bNumber) return;
    this->*f.pMember = nPort;
    entry.*f.pEntry = nPort;
    return;
  }
  for (const NumberField& f : kCheckFields) {
    if (f.nID != nID) continue;
    const int nCheck = ::IsDlgButtonChecked(m_hWnd, static_cast<int>(nID)) == BST_CHECKED ? 1 : 0;
    this->*f.pMember = nCheck;
    entry.*f.pEntry = nCheck;
    if (nID == IDC_PROXY_SAME_SETTINGS) ApplyEnabling();
    return;
  }
}

// --- Add to Proxy List -----------------------------------------------------------

CAddProxyDlg::CAddProxyDlg(CWnd* pParent) : CDialog(IDD_ADD_PROXY, pParent) {}

void CAddProxyDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_ADD_PROXY_TEXT, m_strText);
  DDX_Check(pDX, IDC_ADD_PROXY_INITIALIZE, m_nInitialize);
}
