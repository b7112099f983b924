#pragma once
// CSAPrefsDlg: the options dialog's container. A tree of page captions at
// the left, the chosen page at the right under a caption bar. It knows
// nothing of settings: it keeps the pages with their captions and parents,
// makes a page's window when the page is first shown, switches pages on
// tree clicks and on Ctrl+Tab / Ctrl+Shift+Tab from a page, and on OK
// validates and ends every page that was made. The caller owns the pages.
#include <map>
#include <vector>

#include <afxwin.h>

#include "options/SAPrefsSubDlg.h"

// The caption bar above the page: the caption on a background that runs
// from the button face colour at the right end to black at the left,
// darkening with the square of the distance.
class CSAPrefsCaption : public CStatic {
 public:
  CSAPrefsCaption();

  // Fills pDC's bitmap of cx by cy with the gradient in the colour clr.
  static void RenderBackground(CDC* pDC, int cx, int cy, COLORREF clr);

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnPaint();
  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

  COLORREF m_textColour;
  CBitmap m_background;
  BOOL m_bRendered = FALSE;

  DECLARE_MESSAGE_MAP()
};

class CSAPrefsDlg : public CDialog {
 public:
  explicit CSAPrefsDlg(CWnd* pParent = nullptr);
  ~CSAPrefsDlg() override;

  // Appends a page under pParentPage (nullptr: at the root). FALSE once the
  // dialog's window exists.
  BOOL AddPage(CSAPrefsSubDlg& page, LPCTSTR pCaption, CSAPrefsSubDlg* pParentPage = nullptr);
  void SetTitle(const CString& strTitle) { m_strTitle = strTitle; }
  // Hides the page on show and shows page nIndex, making its window when it
  // has none. FALSE for an index outside the list. The caller makes the
  // index current.
  BOOL ShowPage(int nIndex);
  int GetCurrentPage() const { return m_iCurPage; }
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }

 protected:
  struct PageRecord {
    CSAPrefsSubDlg* pPage = nullptr;
    UINT nID = 0;
    CSAPrefsSubDlg* pParent = nullptr;
    CString strCaption;
  };

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  afx_msg LRESULT OnSelectPage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnNextPage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPrevPage(WPARAM wParam, LPARAM lParam);

  int FindPage(const PageRecord* pRecord) const;

  std::vector<PageRecord*> m_pages;
  int m_iCurPage = -1;
  CRect m_frameRect;
  CString m_strTitle;
  std::map<CSAPrefsSubDlg*, HTREEITEM> m_pageToItem;
  CTreeCtrl m_pageTree;
  CStatic m_boundingFrame;
  CSAPrefsCaption m_captionBar;

  DECLARE_MESSAGE_MAP()
};
