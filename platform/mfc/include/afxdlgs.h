#pragma once
// The framework's file chooser, CFileDialog, over GetOpenFileNameA /
// GetSaveFileNameA (commdlg.h says who answers it and what it checks).
// The filter is given in the framework's form, "Text files|*.txt|All|*.*||";
// m_ofn may be changed between construction and DoModal (the initial
// folder, the title).
#include <commdlg.h>

#include <afxdlg.h>
#include <afxstr.h>

class CFileDialog : public CDialog {
  DECLARE_DYNAMIC(CFileDialog)

 public:
  explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr);
  CFileDialog(const CFileDialog&) = delete;
  CFileDialog& operator=(const CFileDialog&) = delete;

  // IDOK with the chosen path, IDCANCEL on Cancel or a failure.
  INT_PTR DoModal() override;

  CString GetPathName() const;   // the full path
  CString GetFileName() const;   // its name with the extension
  CString GetFileExt() const;    // the extension without the dot
  CString GetFileTitle() const;  // the name without the extension
  CString GetFolderPath() const; // the folder, without the last backslash

  OPENFILENAMEA m_ofn{};

 private:
  BOOL m_bOpenFileDialog;
  CString m_strDefExt;
  CString m_strFilter;  // the filter with its '|' turned into '\0'
  char m_szFileName[4096] = {};
  char m_szFileTitle[1024] = {};
};
