#pragma once
// CExtractURLDlg: Extract URL (dialog 198). The page's links (and, on
// request, its images) once each, sorted, as a check list; filters check
// lines by wildcard or by the page's folder; the checked lines open in new
// tabs or go to the clipboard. The user's own filters live in
// "URLFiltr.ini" and are saved however the dialog ends.
#include <afxwin.h>

#include "core/URLList.h"
#include "options/URLFilterFile.h"

class CQuillmarView;

// Fills the check list with the links, then (with bImages) the images, each
// URL once, sorted, every line checked.
void FillExtractedURLs(CCheckListBox& list, const CURLList* pLinks, const CURLList* pImages, BOOL bImages);

class CExtractURLDlg : public CDialog {
 public:
  explicit CExtractURLDlg(CWnd* pParent = nullptr);

  // Given by the caller before DoModal.
  CString m_strPageURL;
  const CURLList* m_pLinks = nullptr;
  const CURLList* m_pImages = nullptr;
  CQuillmarView* m_pOpener = nullptr;
  CString m_strFilterFile;  // the path of "URLFiltr.ini"
  // The two check boxes, read back by the caller after DoModal.
  int m_bImageTags = 0;
  int m_bCloseAfterOpen = 0;

  // Checks the lines any of the ';'-separated patterns matches; the first
  // checked line becomes the current one.
  void ApplyFilter(const CString& strPatterns);

 protected:
  // The combo's edit: Enter in it applies the filter instead of pressing
  // the default button.
  class CFilterEdit : public CWnd {
   protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  };

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
  void OnOK() override;
  void FillList();
  void LoadFilters();
  void SaveFilters();
  void OpenLine(int nIndex, BOOL bActivate);
  void CheckMatching(const CStringArray& patterns);
  CString GetFilterText() const;

  afx_msg void OnApplyFilter();
  afx_msg void OnSameDirectory();
  afx_msg void OnAdd();
  afx_msg void OnInitialize();
  afx_msg void OnImageTags();
  afx_msg void OnOpenAll();
  afx_msg void OnCopy();
  afx_msg void OnListDoubleClick();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  CCheckListBox m_list;
  CComboBox m_filter;
  CFilterEdit m_filterEdit;
  BOOL m_bFiltersSaved = FALSE;
  // The file exists but could not be read: it is not written over.
  BOOL m_bFiltersUnreadable = FALSE;
};
