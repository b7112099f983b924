#include "options/OptionPagesLists.h"

#include <utility>

#include "res/resource.h"

namespace {

constexpr UINT kAllButtons =
    BGCEDITLISTBOX_BTN_NEW | BGCEDITLISTBOX_BTN_DELETE | BGCEDITLISTBOX_BTN_UP | BGCEDITLISTBOX_BTN_DOWN;
constexpr int kListId = 1119;

// The seven boxes of the security page with the group's field each shows.
struct SecurityCheck {
  int nID;
  int CSecurityGroup::*pField;
  int CQVSecurityGroupDlg::*pMember;
};
const SecurityCheck kSecurityChecks[] = {
    {1044, &CSecurityGroup::JavaScript, &CQVSecurityGroupDlg::m_JavaScript},
    {1153, &CSecurityGroup::Java, &CQVSecurityGroupDlg::m_Java},
    {1046, &CSecurityGroup::RunActiveX, &CQVSecurityGroupDlg::m_RunActiveX},
    {1155, &CSecurityGroup::DownloadActiveX, &CQVSecurityGroupDlg::m_DownloadActiveX},
    {1148, &CSecurityGroup::Picture, &CQVSecurityGroupDlg::m_Picture},
    {1149, &CSecurityGroup::Sound, &CQVSecurityGroupDlg::m_Sound},
    {1150, &CSecurityGroup::Video, &CQVSecurityGroupDlg::m_Video},
};

template <class Vector>
bool IsIndexOf(const Vector& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size());
}

template <class Vector>
void SwapRecords(Vector& v, int i, int j) {
  if (IsIndexOf(v, i) && IsIndexOf(v, j)) std::swap(v[i], v[j]);
}

int SelectedItem(const CEditListBox& list) { return list.GetSafeHwnd() ? list.GetSelItem() : -1; }

}  // namespace

// --- the string lists ----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CQVStringListDlg, CSAPrefsSubDlg)

BOOL CQVStringListDlg::OnInitDialog() {
  CSAPrefsSubDlg::OnInitDialog();
  if (m_wndList.CreateOnPlaceHolder(this, kListId)) {
    m_wndList.SetStandardButtons(kAllButtons);
    for (const CString& str : Strings()) m_wndList.AddItem(str);
  }
  return TRUE;
}

void CQVStringListDlg::OnOK() {
  // Without its list the page shows nothing the user could have changed:
  // the strings stay as they came.
  if (m_wndList.GetSafeHwnd()) {
    std::vector<CString>& strings = Strings();
    strings.clear();
    const int nCount = m_wndList.GetCount();
    strings.reserve(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i) strings.push_back(m_wndList.GetItemText(i));
  }
  CSAPrefsSubDlg::OnOK();
}

IMPLEMENT_DYNCREATE(CQVStartupURLDlg, CQVStringListDlg)

CQVStartupURLDlg::CQVStartupURLDlg() : CQVStringListDlg(IDD_OPTIONS_STARTUP_URL) {}

void CQVStartupURLDlg::DoDataExchange(CDataExchange* pDX) {
  CQVStringListDlg::DoDataExchange(pDX);
  DDX_Check(pDX, 1120, m_StartupURL);
}

IMPLEMENT_DYNCREATE(CQVIgnoreTitleDlg, CQVStringListDlg)

CQVIgnoreTitleDlg::CQVIgnoreTitleDlg() : CQVStringListDlg(IDD_OPTIONS_IGNORE_TITLE) {}

void CQVIgnoreTitleDlg::DoDataExchange(CDataExchange* pDX) {
  CQVStringListDlg::DoDataExchange(pDX);
  DDX_Check(pDX, 1122, m_IgnoredTitle);
}

IMPLEMENT_DYNCREATE(CQVIgnoreURLDlg, CQVStringListDlg)

CQVIgnoreURLDlg::CQVIgnoreURLDlg() : CQVStringListDlg(IDD_OPTIONS_IGNORE_URL) {}

void CQVIgnoreURLDlg::DoDataExchange(CDataExchange* pDX) {
  CQVStringListDlg::DoDataExchange(pDX);
  DDX_Check(pDX, 1123, m_IgnoredURL);
  DDX_Check(pDX, 1125, m_IgnoredURLCloseAdded);
  DDX_Check(pDX, 1124, m_IgnoredURLNewWindow);
}

// --- Search Engine -------------------------------------------------------------------

void CSearchEngineListBox::OnAfterAddItem(int iItem) {
  if (m_pDlg) m_pDlg->OnListAfterAdd(iItem);
}
void CSearchEngineListBox::OnAfterRenameItem(int iItem) {
  if (m_pDlg) m_pDlg->OnListAfterRename(iItem);
}
BOOL CSearchEngineListBox::OnBeforeRemoveItem(int iItem) {
  if (m_pDlg) m_pDlg->OnListBeforeRemove(iItem);
  return TRUE;
}
void CSearchEngineListBox::OnAfterMoveItemUp(int iItem) {
  if (m_pDlg) m_pDlg->OnListSwap(iItem, iItem + 1);
}
void CSearchEngineListBox::OnAfterMoveItemDown(int iItem) {
  if (m_pDlg) m_pDlg->OnListSwap(iItem, iItem - 1);
}
void CSearchEngineListBox::OnSelectionChanged() {
  if (m_pDlg) m_pDlg->OnListSelectionChanged();
}

IMPLEMENT_DYNCREATE(CQVSearchEngineDlg, CSAPrefsSubDlg)

BEGIN_MESSAGE_MAP(CQVSearchEngineDlg, CSAPrefsSubDlg)
  ON_EN_CHANGE(1050, &CQVSearchEngineDlg::OnFieldChanged)
  ON_EN_CHANGE(1051, &CQVSearchEngineDlg::OnFieldChanged)
  ON_BN_CLICKED(1045, &CQVSearchEngineDlg::OnFieldChanged)
  ON_CBN_SELCHANGE(1058, &CQVSearchEngineDlg::OnFieldChanged)
  ON_CBN_SELCHANGE(1199, &CQVSearchEngineDlg::OnFieldChanged)
END_MESSAGE_MAP()

CQVSearchEngineDlg::CQVSearchEngineDlg() : CSAPrefsSubDlg(IDD_OPTIONS_SEARCH_ENGINE) { m_wndList.m_pDlg = this; }

void CQVSearchEngineDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Text(pDX, 1050, m_strPrefix);
  DDX_Text(pDX, 1051, m_strSuffix);
  DDX_Check(pDX, 1045, m_nLock);
  DDX_CBIndex(pDX, 1058, m_nEncoding);
  DDX_CBIndex(pDX, 1199, m_nShortcut);
}

BOOL CQVSearchEngineDlg::OnInitDialog() {
  CSAPrefsSubDlg::OnInitDialog();
  if (CWnd* pCombo = GetDlgItem(1199)) {
    CString strNone;
    strNone.LoadString(IDS_CLICK_NOTHING);
    pCombo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LPCTSTR(strNone)));
    for (char ch = 'a'; ch <= 'z'; ++ch) {
      const char letter[2] = {ch, '\0'};
      pCombo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(letter));
    }
  }
  if (m_wndList.CreateOnPlaceHolder(this, kListId)) {
    m_wndList.SetStandardButtons(kAllButtons);
    for (const CSearchEngine& engine : m_searchEngines) m_wndList.AddItem(engine.Name);
  }
  UpdateControls();
  return TRUE;
}

void CQVSearchEngineDlg::UpdateControls() {
  UpdateData(TRUE);
  const int nSel = SelectedItem(m_wndList);
  const BOOL bAny = nSel >= 0;
  const BOOL bPlain = bAny && m_strPrefix.Left(6) != "group:";
  EnableItem(1050, bAny);
  EnableItem(1051, bPlain);
  EnableItem(1045, bPlain);
  EnableItem(1058, bPlain);
}

void CQVSearchEngineDlg::OnFieldChanged() {
  UpdateData(TRUE);
  const int nSel = SelectedItem(m_wndList);
  if (IsIndexOf(m_searchEngines, nSel)) {
    CSearchEngine& engine = m_searchEngines[nSel];
    engine.First = m_strPrefix;
    engine.Last = m_strSuffix;
    engine.Lock = m_nLock;
    engine.Encode = m_nEncoding;
    engine.Shortcut = m_nShortcut;
  } else {
    m_strPrefix.Empty();
    m_strSuffix.Empty();
    m_nLock = m_nEncoding = m_nShortcut = 0;
    UpdateData(FALSE);
  }
  UpdateControls();
}

void CQVSearchEngineDlg::OnListSelectionChanged() {
  const int nSel = SelectedItem(m_wndList);
  UpdateData(TRUE);
  if (IsIndexOf(m_searchEngines, nSel)) {
    const CSearchEngine& engine = m_searchEngines[nSel];
    m_strPrefix = engine.First;
    m_strSuffix = engine.Last;
    m_nLock = engine.Lock;
    m_nEncoding = engine.Encode;
    m_nShortcut = engine.Shortcut;
    m_nCurrent = nSel;
  } else {
    m_strPrefix.Empty();
    m_strSuffix.Empty();
    m_nLock = m_nEncoding = m_nShortcut = 0;
    m_nCurrent = -1;
  }
  UpdateData(FALSE);
  UpdateControls();
}

void CQVSearchEngineDlg::OnListAfterAdd(int iItem) {
  CSearchEngine engine;
  engine.Name = m_wndList.GetItemText(iItem);
  m_searchEngines.push_back(engine);
  OnListSelectionChanged();
}

void CQVSearchEngineDlg::OnListAfterRename(int iItem) {
  if (IsIndexOf(m_searchEngines, iItem)) m_searchEngines[iItem].Name = m_wndList.GetItemText(iItem);
}

void CQVSearchEngineDlg::OnListBeforeRemove(int iItem) {
  if (!IsIndexOf(m_searchEngines, iItem)) return;
  m_searchEngines.erase(m_searchEngines.begin() + iItem);
  m_nCurrent = -1;
}

void CQVSearchEngineDlg::OnListSwap(int iItem, int iOther) {
  SwapRecords(m_searchEngines, iItem, iOther);
  OnListSelectionChanged();
}

// --- Security Group ------------------------------------------------------------------

void CSecurityGroupListBox::OnAfterAddItem(int iItem) {
  if (m_pDlg) m_pDlg->OnListAfterAdd(iItem);
}
void CSecurityGroupListBox::OnAfterRenameItem(int iItem) {
  if (m_pDlg) m_pDlg->OnListAfterRename(iItem);
}
BOOL CSecurityGroupListBox::OnBeforeRemoveItem(int iItem) {
  if (m_pDlg) m_pDlg->OnListBeforeRemove(iItem);
  return TRUE;
}
void CSecurityGroupListBox::OnAfterMoveItemUp(int iItem) {
  if (m_pDlg) m_pDlg->OnListSwap(iItem, iItem + 1);
}
void CSecurityGroupListBox::OnAfterMoveItemDown(int iItem) {
  if (m_pDlg) m_pDlg->OnListSwap(iItem, iItem - 1);
}
void CSecurityGroupListBox::OnSelectionChanged() {
  if (m_pDlg) m_pDlg->OnListSelectionChanged();
}

IMPLEMENT_DYNCREATE(CQVSecurityGroupDlg, CSAPrefsSubDlg)

BEGIN_MESSAGE_MAP(CQVSecurityGroupDlg, CSAPrefsSubDlg)
  ON_BN_CLICKED(1044, &CQVSecurityGroupDlg::OnCheckChanged)
  ON_BN_CLICKED(1153, &CQVSecurityGroupDlg::OnCheckChanged)
  ON_BN_CLICKED(1046, &CQVSecurityGroupDlg::OnCheckChanged)
  ON_BN_CLICKED(1155, &CQVSecurityGroupDlg::OnCheckChanged)
  ON_BN_CLICKED(1148, &CQVSecurityGroupDlg::OnCheckChanged)
  ON_BN_CLICKED(1149, &CQVSecurityGroupDlg::OnCheckChanged)
  ON_BN_CLICKED(1150, &CQVSecurityGroupDlg::OnCheckChanged)
END_MESSAGE_MAP()

CQVSecurityGroupDlg::CQVSecurityGroupDlg() : CSAPrefsSubDlg(IDD_OPTIONS_SECURITY_GROUP) { m_wndList.m_pDlg = this; }

void CQVSecurityGroupDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  for (const SecurityCheck& c : kSecurityChecks) DDX_Check(pDX, c.nID, this->*c.pMember);
}

BOOL CQVSecurityGroupDlg::OnInitDialog() {
  CSAPrefsSubDlg::OnInitDialog();
  if (m_wndList.CreateOnPlaceHolder(this, kListId)) {
    m_wndList.SetStandardButtons(kAllButtons);
    for (const CSecurityGroup& group : m_securityGroups) m_wndList.AddItem(group.Name);
  }
  UpdateData(TRUE);
  EnableChecks();
  return TRUE;
}

void CQVSecurityGroupDlg::EnableChecks() {
  const BOOL bAny = SelectedItem(m_wndList) >= 0;
  for (const SecurityCheck& c : kSecurityChecks)
    EnableItem(c.nID, bAny);
}

void CQVSecurityGroupDlg::OnCheckChanged() {
  UpdateData(TRUE);
  const int nSel = SelectedItem(m_wndList);
  if (IsIndexOf(m_securityGroups, nSel)) {
    CSecurityGroup& group = m_securityGroups[nSel];
    for (const SecurityCheck& c : kSecurityChecks) group.*c.pField = this->*c.pMember;
  } else {
    for (const SecurityCheck& c : kSecurityChecks) this->*c.pMember = 0;
    UpdateData(FALSE);
  }
  UpdateData(TRUE);
  EnableChecks();
}

void CQVSecurityGroupDlg::OnListSelectionChanged() {
  const int nSel = SelectedItem(m_wndList);
  UpdateData(TRUE);
  const bool bRecord = IsIndexOf(m_securityGroups, nSel);
  for (const SecurityCheck& c : kSecurityChecks) this->*c.pMember = bRecord ? m_securityGroups[nSel].*c.pField : 0;
  m_nCurrent = bRecord ? nSel : -1;
  UpdateData(FALSE);
  EnableChecks();
}

void CQVSecurityGroupDlg::OnListAfterAdd(int iItem) {
  CSecurityGroup group;
  group.Name = m_wndList.GetItemText(iItem);
  m_securityGroups.push_back(group);
  OnListSelectionChanged();
}

void CQVSecurityGroupDlg::OnListAfterRename(int iItem) {
  if (IsIndexOf(m_securityGroups, iItem)) m_securityGroups[iItem].Name = m_wndList.GetItemText(iItem);
}

void CQVSecurityGroupDlg::OnListBeforeRemove(int iItem) {
  if (!IsIndexOf(m_securityGroups, iItem)) return;
  m_securityGroups.erase(m_securityGroups.begin() + iItem);
  m_nCurrent = -1;
}

void CQVSecurityGroupDlg::OnListSwap(int iItem, int iOther) {
  SwapRecords(m_securityGroups, iItem, iOther);
  OnListSelectionChanged();
}
