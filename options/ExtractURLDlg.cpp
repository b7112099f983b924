/*
 * Lists the addresses found in a page, lets filters or the user's own ticks choose among them, and
 * opens or copies the ticked ones. The caller's lists are only read: FillList merges them into the
 * check list, and opening and copying work from that list box alone. The filter commands set their
 * ticks through CheckMatching, which replaces the ticks already there. Filters are loaded when the
 * dialog opens, and a flag in SaveFilters lets the several ways of closing share one save.
 */
#include "options/ExtractURLDlg.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "browser/QuillmarView.h"
#include "browser/TabHost.h"
#include "core/Settings.h"
#include "core/SystemUtil.h"
#include "core/URLText.h"
#include "res/resource.h"

namespace {

// SaveFilters leaves out this many lines at the head of the combo. It must equal the number of
// entries in g_URLFilterBuiltIns, or built-in patterns would be saved as the user's, or the user's
// would be lost.
const int kBuiltInCount = 6;

void SplitPatterns(const CString& strText, CStringArray& patterns) {
  int nStart = 0;
  // The loop goes one step past the last character so that the final piece is added too. Empty
  // pieces are kept: "a;;b" gives "a", "" and "b", and an empty text gives one empty pattern.
  for (int i = 0; i <= strText.GetLength(); ++i)
    if (i == strText.GetLength() || strText[i] == ';') {
      patterns.Add(strText.Mid(nStart, i - nStart));
      nStart = i + 1;
    }
}

}  // namespace

LRESULT CExtractURLDlg::CFilterEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The dialog manager asks this before it acts on a key itself, with the pending message in
  // lParam. Claiming Enter brings the key to the edit; for other keys the base class answers, so
  // Tab and Esc work as usual.
  if (message == WM_GETDLGCODE && lParam) {
    const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
      return CWnd::WindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
  }
  if (message == WM_KEYDOWN && wParam == VK_RETURN) {
    // The dialog is the combo's parent.
    HWND hCombo = ::GetParent(m_hWnd);
    HWND hDialog = hCombo ? ::GetParent(hCombo) : nullptr;
    if (hDialog) ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(IDC_EXTRACT_APPLY, BN_CLICKED), 0);
    return 0;
  }
  // The same key press also yields this character, at which a single-line edit would beep.
  if (message == WM_CHAR && wParam == '\r') return 0;
  return CWnd::WindowProc(message, wParam, lParam);
}

BEGIN_MESSAGE_MAP(CExtractURLDlg, CDialog)
  ON_BN_CLICKED(IDC_EXTRACT_APPLY, &CExtractURLDlg::OnApplyFilter)
  ON_BN_CLICKED(IDC_EXTRACT_SAME_DIRECTORY, &CExtractURLDlg::OnSameDirectory)
  ON_BN_CLICKED(IDC_EXTRACT_ADD, &CExtractURLDlg::OnAdd)
  ON_BN_CLICKED(IDC_EXTRACT_INITIALIZE, &CExtractURLDlg::OnInitialize)
  ON_BN_CLICKED(IDC_EXTRACT_IMAGES, &CExtractURLDlg::OnImageTags)
  ON_BN_CLICKED(IDC_EXTRACT_OPEN_ALL, &CExtractURLDlg::OnOpenAll)
  ON_BN_CLICKED(IDC_EXTRACT_COPY, &CExtractURLDlg::OnCopy)
  ON_LBN_DBLCLK(IDC_EXTRACT_LIST, &CExtractURLDlg::OnListDoubleClick)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CExtractURLDlg::CExtractURLDlg(CWnd* pParent) : CDialog(IDD_EXTRACT_URL, pParent) {}

void CExtractURLDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_EXTRACT_IMAGES, m_bImageTags);
  DDX_Check(pDX, IDC_EXTRACT_CLOSE_AFTER_OPEN, m_bCloseAfterOpen);
}

BOOL CExtractURLDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The list has to be subclassed before FillList, which sets check marks through m_list.
  m_list.SubclassDlgItem(IDC_EXTRACT_LIST, this);
  m_list.SetCheckStyle(BS_AUTOCHECKBOX);
  m_filter.SubclassDlgItem(IDC_EXTRACT_FILTER, this);
  // The edit is a child window of the combo. If there is none, Enter keeps its usual effect.
  if (HWND hEdit = ::GetWindow(m_filter.m_hWnd, GW_CHILD)) m_filterEdit.SubclassWindow(hEdit);
  FillList();
  LoadFilters();
  CString strTitle;
  GetWindowText(strTitle);
  SetWindowText(strTitle + " - " + m_strPageURL);
  return TRUE;
}

void CExtractURLDlg::FillList() { FillExtractedURLs(m_list, m_pLinks, m_pImages, m_bImageTags); }

void FillExtractedURLs(CCheckListBox& list, const CURLList* pLinks, const CURLList* pImages, BOOL bImages) {
  list.ResetContent();
  std::vector<CString> urls;
  std::set<std::string> taken;
  // insert reports true only for a text not yet taken, so an address that is both a link and an
  // image is listed once. Texts are compared byte by byte: "/A" and "/a" stay two lines.
  auto take = [&](const CURLList* pList) {
    if (!pList) return;
    for (int i = 0; i < pList->GetCount(); ++i)
      if (taken.insert(std::string(static_cast<LPCTSTR>(pList->GetAt(i)))).second) urls.push_back(pList->GetAt(i));
  };
  take(pLinks);
  if (bImages) take(pImages);
  // Byte order keeps a double-byte character's bytes together.
  std::sort(urls.begin(), urls.end(), [](const CString& a, const CString& b) {
    return std::strcmp(static_cast<LPCTSTR>(a), static_cast<LPCTSTR>(b)) < 0;
  });
  for (const CString& strURL : urls) {
    // The check goes to the index AddString returns, since a sorting list box chooses the place
    // itself; a negative index means that the line was not added.
    const int nIndex = list.AddString(strURL);
    if (nIndex >= 0) list.SetCheck(nIndex, 1);
  }
}

void CExtractURLDlg::LoadFilters() {
  CURLFilters filters;
  const BOOL bRead = LoadURLFilters(m_strFilterFile, filters);
  // A missing file may be created later by SaveFilters. The attribute test tells it from one that
  // is there but fails to load.
  m_bFiltersUnreadable = !bRead && !m_strFilterFile.IsEmpty() &&
                         ::GetFileAttributesA(m_strFilterFile) != INVALID_FILE_ATTRIBUTES;
  m_filter.ResetContent();
  for (const char* pszPattern : g_URLFilterBuiltIns) m_filter.AddString(pszPattern);
  for (INT_PTR i = 0; i < filters.userPatterns.GetSize(); ++i) m_filter.AddString(filters.userPatterns[i]);
  // A saved text that is a line of the combo is selected; any other is put into the edit as typed
  // text.
  const int nFound = filters.strText.IsEmpty() ? CB_ERR : m_filter.FindStringExact(-1, filters.strText);
  if (nFound != CB_ERR)
    m_filter.SetCurSel(nFound);
  else
    m_filter.SetWindowText(filters.strText);
}

CString CExtractURLDlg::GetFilterText() const {
  CString strText;
  m_filter.GetWindowText(strText);
  return strText;
}

void CExtractURLDlg::SaveFilters() {
  // OnOpenAll, OnCancel and OnDestroy can all call this for one closing, and only the first call
  // does the work. The patterns are read from the combo itself, so its window must still exist.
  if (m_bFiltersSaved || !m_filter.GetSafeHwnd()) return;
  m_bFiltersSaved = TRUE;
  if (m_bFiltersUnreadable || m_strFilterFile.IsEmpty()) return;
  CURLFilters filters;
  for (int i = kBuiltInCount; i < m_filter.GetCount(); ++i) {
    CString strPattern;
    m_filter.GetLBText(i, strPattern);
    filters.userPatterns.Add(strPattern);
  }
  filters.strText = GetFilterText();
  SaveURLFilters(m_strFilterFile, filters);
}

void CExtractURLDlg::CheckMatching(const CStringArray& patterns) {
  int nFirst = -1;
  for (int i = 0; i < m_list.GetCount(); ++i) {
    CString strURL;
    m_list.GetText(i, strURL);
    const BOOL bMatch = MatchesAnyPattern(patterns, strURL);
    // A line that does not match loses its tick, even one the user set by hand. With no match at
    // all, the current line stays where it was.
    m_list.SetCheck(i, bMatch ? 1 : 0);
    if (bMatch && nFirst < 0) nFirst = i;
  }
  if (nFirst >= 0) m_list.SetCurSel(nFirst);
}

void CExtractURLDlg::ApplyFilter(const CString& strPatterns) {
  CStringArray patterns;
  SplitPatterns(strPatterns, patterns);
  CheckMatching(patterns);
}

void CExtractURLDlg::OnApplyFilter() { ApplyFilter(GetFilterText()); }

void CExtractURLDlg::OnSameDirectory() {
  const CString strURL = m_strPageURL;
  const bool bLocal = strURL.GetLength() > 2 && strURL[1] == ':' && strURL[2] == '\\';
  const int nCut = strURL.ReverseFind(bLocal ? '\\' : '/');
  if (nCut < 0) return;
  CStringArray patterns;
  patterns.Add(strURL.Left(nCut + 1) + "*");
  CheckMatching(patterns);
}

void CExtractURLDlg::OnAdd() {
  const CString strText = GetFilterText();
  if (strText.IsEmpty() || m_filter.FindString(-1, strText) != CB_ERR) return;
  m_filter.AddString(strText);
}

void CExtractURLDlg::OnInitialize() {
  // The user's patterns go too, so a save after this writes only those added since.
  m_filter.ResetContent();
  for (const char* pszPattern : g_URLFilterBuiltIns) m_filter.AddString(pszPattern);
  m_filter.SetCurSel(0);
}

void CExtractURLDlg::OnImageTags() {
  // Brings the new state of the box into m_bImageTags, which FillList tests. The refilled list has
  // every line ticked again.
  UpdateData(TRUE);
  FillList();
}

void CExtractURLDlg::OpenLine(int nIndex, BOOL bActivate) {
  CString strURL;
  m_list.GetText(nIndex, strURL);
  if (CTabHost* pHost = GetTabHost()) pHost->OpenNewWindow(strURL, bActivate, m_pOpener, TRUE);
}

void CExtractURLDlg::OnOpenAll() {
  UpdateData(TRUE);
  // The ticked lines are gathered before the first tab opens, so the choice is settled by then.
  std::vector<int> checked;
  for (int i = 0; i < m_list.GetCount(); ++i)
    if (m_list.GetCheck(i) == 1) checked.push_back(i);
  for (int nIndex : checked) OpenLine(nIndex, FALSE);
  if (m_bCloseAfterOpen) {
    SaveFilters();
    EndDialog(IDOK);
  }
}

void CExtractURLDlg::OnCopy() {
  UpdateData(TRUE);
  CString strText;
  int nChecked = 0;
  for (int i = 0; i < m_list.GetCount(); ++i)
    if (m_list.GetCheck(i) == 1) {
      CString strURL;
      m_list.GetText(i, strURL);
      strText += strURL + "\n";
      ++nChecked;
    }
  // With nothing ticked the clipboard keeps what it had.
  if (nChecked > 0) SetClipboardText(strText, m_hWnd);
}

void CExtractURLDlg::OnListDoubleClick() {
  const int nIndex = m_list.GetCurSel();
  // Opens the current line whether or not it is ticked.
  if (nIndex >= 0) OpenLine(nIndex, g_pSettings ? g_pSettings->ActiveNewWindow : FALSE);
}

void CExtractURLDlg::OnOK() {
  // Enter with no default button taking it: the same as the default button.
  OnOpenAll();
}

void CExtractURLDlg::OnCancel() {
  // CDialog::OnCancel does no data exchange, so the two check boxes are read here for the caller.
  UpdateData(TRUE);
  SaveFilters();
  CDialog::OnCancel();
}

void CExtractURLDlg::OnDestroy() {
  // However the dialog ends, the filters are kept.
  SaveFilters();
  CDialog::OnDestroy();
}
