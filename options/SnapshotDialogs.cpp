#include "options/SnapshotDialogs.h"

#include <utility>

#include "res/resource.h"

namespace {

constexpr int kRefreshSeconds[] = {0, 15, 30, 60, 120, 300};
constexpr int kRefreshChoices = 6;
constexpr int kRefreshBit = 0x100;

}  // namespace

// --- Edit URL ---------------------------------------------------------------------

CEditURLDlg::CEditURLDlg(CWnd* pParent) : CDialog(IDD_EDIT_URL, pParent) {}

int CEditURLDlg::RefreshIndexFromSeconds(int nSeconds) {
  if (nSeconds <= 0) return 0;
  for (int i = 1; i < kRefreshChoices - 1; ++i)
    if (nSeconds <= kRefreshSeconds[i]) return i;
  return kRefreshChoices - 1;
}

int CEditURLDlg::SecondsOfRefreshIndex(int nIndex) {
  return nIndex >= 0 && nIndex < kRefreshChoices ? kRefreshSeconds[nIndex] : 0;
}

void CEditURLDlg::FromPage(const CSessionPage& page) {
  m_strURL = page.strURL;
  int* const switches[] = {&m_bJavaScript, &m_bJava,   &m_bActiveX, &m_bDownloadActiveX,
                           &m_bSounds,     &m_bImages, &m_bVideos,  &m_bNavigationLock};
  for (int bit = 0; bit < 8; ++bit) *switches[bit] = (page.nSecurity >> bit) & 1;
  m_nRefresh = (page.nSecurity & kRefreshBit) ? RefreshIndexFromSeconds(page.nAutoRefresh) : 0;
}

CSessionPage CEditURLDlg::ToPage() const {
  const int switches[] = {m_bJavaScript, m_bJava,   m_bActiveX, m_bDownloadActiveX,
                          m_bSounds,     m_bImages, m_bVideos,  m_bNavigationLock};
  CSessionPage page;
  page.strURL = m_strURL;
  for (int bit = 0; bit < 8; ++bit)
    if (switches[bit]) page.nSecurity |= 1 << bit;
  if (m_nRefresh >= 1) page.nSecurity |= kRefreshBit;
  page.nAutoRefresh = SecondsOfRefreshIndex(m_nRefresh);
  return page;
}

void CEditURLDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_FAV_DOWNLOAD_ACTIVEX, m_bDownloadActiveX);
  DDX_Check(pDX, IDC_FAV_JAVA, m_bJava);
  DDX_Check(pDX, IDC_FAV_JAVASCRIPT, m_bJavaScript);
  DDX_Check(pDX, IDC_FAV_NAVIGATION_LOCK, m_bNavigationLock);
  DDX_Check(pDX, IDC_FAV_PICTURE, m_bImages);
  DDX_Check(pDX, IDC_FAV_RUN_ACTIVEX, m_bActiveX);
  DDX_Check(pDX, IDC_FAV_SOUND, m_bSounds);
  DDX_Check(pDX, IDC_FAV_VIDEO, m_bVideos);
  DDX_CBIndex(pDX, IDC_FAV_REFRESH, m_nRefresh);
  DDX_Text(pDX, IDC_FAV_URL, m_strURL);
}

// --- Edit Window Snapshot -----------------------------------------------------------

const char CEditSnapshotDlg::kNewPageURL[] = "http://www.";

BEGIN_MESSAGE_MAP(CEditSnapshotDlg, CDialog)
ON_BN_CLICKED(IDC_EDIT_SNAPSHOT_ADD, &CEditSnapshotDlg::OnAdd)
ON_BN_CLICKED(IDC_EDIT_SNAPSHOT_EDIT, &CEditSnapshotDlg::OnEdit)
ON_BN_CLICKED(IDC_EDIT_SNAPSHOT_DELETE, &CEditSnapshotDlg::OnDelete)
ON_BN_CLICKED(IDC_EDIT_SNAPSHOT_UP, &CEditSnapshotDlg::OnUp)
ON_BN_CLICKED(IDC_EDIT_SNAPSHOT_DOWN, &CEditSnapshotDlg::OnDown)
END_MESSAGE_MAP()

CEditSnapshotDlg::CEditSnapshotDlg(CWnd* pParent) : CDialog(IDD_EDIT_SNAPSHOT, pParent) {}

void CEditSnapshotDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_EDIT_SNAPSHOT_PAGES, m_wndPages);
  DDX_Text(pDX, IDC_SNAPSHOT_NAME, m_strName);
}

BOOL CEditSnapshotDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const CSessionPage& page : m_snapshot.pages) m_wndPages.AddString(page.strURL);
  return TRUE;
}

void CEditSnapshotDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_snapshot.strName = m_strName;
  EndDialog(IDOK);
}

int CEditSnapshotDlg::SelectedPage() const {
  const int nLine = m_wndPages.GetCurSel();
  return nLine >= 0 && nLine < static_cast<int>(m_snapshot.pages.size()) ? nLine : -1;
}

void CEditSnapshotDlg::SetLine(int nIndex, const CString& strURL) {
  m_wndPages.DeleteString(static_cast<UINT>(nIndex));
  m_wndPages.InsertString(nIndex, strURL);
}

void CEditSnapshotDlg::OnAdd() {
  CEditURLDlg dlg(this);
  dlg.m_strURL = kNewPageURL;
  dlg.m_nRefresh = 0;
  if (dlg.DoModal() != IDOK) return;
  m_snapshot.pages.push_back(dlg.ToPage());
  m_wndPages.SetCurSel(m_wndPages.AddString(dlg.m_strURL));
}

void CEditSnapshotDlg::OnEdit() {
  const int i = SelectedPage();
  if (i < 0) return;
  CEditURLDlg dlg(this);
  dlg.FromPage(m_snapshot.pages[static_cast<size_t>(i)]);
  if (dlg.DoModal() != IDOK) return;
  m_snapshot.pages[static_cast<size_t>(i)] = dlg.ToPage();
  SetLine(i, dlg.m_strURL);
  m_wndPages.SetCurSel(i);
}

void CEditSnapshotDlg::OnDelete() {
  const int i = SelectedPage();
  if (i < 0) return;
  m_wndPages.DeleteString(static_cast<UINT>(i));
  m_wndPages.SetCurSel(i < m_wndPages.GetCount() ? i : -1);
  m_snapshot.pages.erase(m_snapshot.pages.begin() + i);
}

void CEditSnapshotDlg::OnUp() {
  const int i = SelectedPage();
  if (i < 1) return;
  std::swap(m_snapshot.pages[static_cast<size_t>(i - 1)], m_snapshot.pages[static_cast<size_t>(i)]);
  SetLine(i - 1, m_snapshot.pages[static_cast<size_t>(i - 1)].strURL);
  SetLine(i, m_snapshot.pages[static_cast<size_t>(i)].strURL);
  m_wndPages.SetCurSel(i - 1);
}

void CEditSnapshotDlg::OnDown() {
  const int i = SelectedPage();
  if (i < 0 || i + 1 >= static_cast<int>(m_snapshot.pages.size())) return;
  std::swap(m_snapshot.pages[static_cast<size_t>(i)], m_snapshot.pages[static_cast<size_t>(i + 1)]);
  SetLine(i, m_snapshot.pages[static_cast<size_t>(i)].strURL);
  SetLine(i + 1, m_snapshot.pages[static_cast<size_t>(i + 1)].strURL);
  m_wndPages.SetCurSel(i + 1);
}
