#pragma once
// CClosedURLList: the Closed URL panel of the explorer bar. Line i shows the
// title of closed page i of the host's lists (newest first); the user
// reopens pages (double-click, Enter, the menu) and forgets them (Delete).
// Several lines may be selected. Pages opened here stay in the list.
#include <deque>

#include "bars/IconListBox.h"
#include "bars/ListPanelHost.h"

class CClosedURLList : public CIconListBox {
 public:
  enum : int { IMAGE_PAGE = 0 };

  void SetHost(CListPanelHost* pHost) { m_pHost = pHost; }
  // A list box window; the panel adds the owner-drawn styles it needs.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(_T("LISTBOX"), nullptr, dwStyle, rect, pParentWnd, nID);
  }

  // The lines anew from the titles.
  void Fill(const std::deque<CString>& titles);
  // Opens the page of the line that has the focus, activated as
  // ActiveClosedURL says (2: as ActiveNewWindow).
  void OpenFocused();
  // Opens the page of each selected line in order, only the first activated.
  void OpenSelected();
  // The selected pages leave the lists and the panel.
  void DeleteSelected();

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL ActivateFirst() const;
  std::vector<int> SelectedLines() const;

  CListPanelHost* m_pHost = nullptr;
  CImageList m_images;
};
