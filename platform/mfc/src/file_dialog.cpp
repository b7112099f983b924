// CFileDialog: m_ofn filled from the constructor's arguments, DoModal runs
// the platform's chooser.
#include <afxdlgs.h>

#include <afxapp.h>

#include <cstring>

// Collects the chooser's settings in m_ofn at construction, then hands that one structure to the
// open or save chooser in DoModal. The chooser writes the picked path into m_szFileName through
// m_ofn, and the Get functions cut their answers out of it on each call, so before DoModal they
// work on the initial name.
IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog) {
  m_pParentWnd = pParentWnd;
  m_ofn.lStructSize = sizeof m_ofn;
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = sizeof m_szFileName;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
  m_ofn.Flags = dwFlags | OFN_EXPLORER;
  m_ofn.nFilterIndex = 1;
  if (lpszDefExt) {
    m_strDefExt = lpszDefExt;
    // m_ofn keeps a pointer into m_strDefExt, so the string must stay unchanged while m_ofn is in
    // use.
    m_ofn.lpstrDefExt = m_strDefExt;
  }
  if (lpszFileName) {
    std::strncpy(m_szFileName, lpszFileName, sizeof m_szFileName - 1);
  }
  if (lpszFilter) {
    m_strFilter = lpszFilter;
    // The framework's separators become the platform's terminators; the
    // list ends in two of them.
    const int n = m_strFilter.GetLength();
    LPTSTR p = m_strFilter.GetBuffer(n + 1);
    for (int i = 0; i < n; ++i)
      if (p[i] == '|') p[i] = '\0';
    // The explicit length keeps the text behind the first terminator: "Text|*.txt||" stays 12
    // characters long.
    m_strFilter.ReleaseBuffer(n);
    m_ofn.lpstrFilter = m_strFilter;
  }
}

INT_PTR CFileDialog::DoModal() {
  CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  m_ofn.hwndOwner = owner ? owner->GetSafeHwnd() : nullptr;
  const BOOL ok = m_bOpenFileDialog ? GetOpenFileNameA(&m_ofn) : GetSaveFileNameA(&m_ofn);
  // A failed chooser gives IDCANCEL too, just like a cancelled one.
  return ok ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const { return CString(m_ofn.lpstrFile ? m_ofn.lpstrFile : ""); }

CString CFileDialog::GetFileName() const {
  const CString path = GetPathName();
  const int slash = path.ReverseFind('\\');
  return slash < 0 ? path : path.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  // Only the last dot counts: "a.tar.gz" gives "gz", and GetFileTitle gives "a.tar".
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const {
  const CString path = GetPathName();
  const int slash = path.ReverseFind('\\');
  // No trailing backslash: "C:\docs\a.txt" gives "C:\docs".
  return slash < 0 ? CString() : path.Left(slash);
}
