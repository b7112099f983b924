#pragma once
// CIconListBox: an owner-drawn list box with a 16-pixel icon before each
// line; the base of the closed-page and window-snapshot panels. Each line's
// item data is the index of its image, -1 for none. The window needs
// LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT and a
// framework parent, which reflects WM_MEASUREITEM and WM_DRAWITEM to it.
// The image list is not owned; NULL shows no icons and no indent.
#include <afxwin.h>

class CIconListBox : public CListBox {
 public:
  CIconListBox() = default;

  void SetImageList(CImageList* pImageList) { m_pImageList = pImageList; }
  CImageList* GetImageList() const { return m_pImageList; }

  // Add or insert a line with its image; the new index or the list box's
  // negative error (LB_ERR, LB_ERRSPACE).
  int AddItem(LPCTSTR lpszText, int nImage);
  int InsertItem(int nIndex, LPCTSTR lpszText, int nImage);

  static constexpr int kItemHeight = 16;

  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMIS);
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDIS);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  CImageList* m_pImageList = nullptr;
};
