#pragma once
// CBCGOriginalTabWnd: the kit's plain tab window. A row of tabs (label and
// image) at the top or the bottom; each tab holds a window (made a child of
// the tab window by its creator), and the active tab's window fills the rest
// of the client area while the others are hidden.
//
// Layout: the tab row is 22 pixels high (or the image height + 6 when
// taller); a tab is 12 pixels plus its image's width and 4 (when it has an
// image) plus its label's width, tabs standing side by side from 2 pixels in.
// The windows' area is the client area less the row and, in the 3-D style,
// a 2-pixel frame (1 pixel with the flat frame). RecalcLayout places them;
// WM_SIZE does it too.
//
// Activation: SetActiveTab shows the tab's window, hides the previous one,
// and sends the parent the registered message BCGM_CHANGE_ACTIVE_TAB
// ("BCGM_ONCHANGE_ACTIVE_TAB", wParam the new index, lParam the tab window)
// when the active tab changed; a left click on a tab does the same.
// Images: SetImageList of a list (kept, the caller's) or of a bitmap
// resource cut into images of the width given, with the transparent colour
// (the kit's own list). Painting: the face colour, each tab's edge (the
// active one raised and joined to the windows' area), its image and label.
#include <afxwin.h>

#include <string>
#include <vector>

extern const UINT BCGM_CHANGE_ACTIVE_TAB;  // "BCGM_ONCHANGE_ACTIVE_TAB"

class CBCGOriginalTabWnd : public CWnd {
  DECLARE_DYNCREATE(CBCGOriginalTabWnd)

 public:
  enum Style { STYLE_3D = 0, STYLE_FLAT = 1, STYLE_3D_SCROLLED = 2, STYLE_FLAT_SHARED_HORZ_SCROLL = 3 };
  enum Location { LOCATION_BOTTOM = 0, LOCATION_TOP = 1 };

  CBCGOriginalTabWnd();
  ~CBCGOriginalTabWnd() override;

  using CWnd::Create;
  BOOL Create(Style style, const RECT& rect, CWnd* pParentWnd, UINT nID, Location location = LOCATION_BOTTOM,
              BOOL bCloseBtn = FALSE);

  // uiImageId (UINT)-1: no image. The first tab added becomes active.
  void AddTab(CWnd* pTabWnd, LPCTSTR lpszTabLabel, UINT uiImageId = static_cast<UINT>(-1), BOOL bDetachable = TRUE);
  BOOL RemoveTab(int iTab);
  int GetTabsNum() const { return static_cast<int>(m_Tabs.size()); }
  CWnd* GetTabWnd(int iTab) const;
  BOOL GetTabLabel(int iTab, CString& strLabel) const;
  BOOL SetTabLabel(int iTab, const CString& strLabel);
  BOOL SetTabIcon(int iTab, UINT uiIcon);
  UINT GetTabIcon(int iTab) const;
  BOOL GetTabRect(int iTab, CRect& rect) const;
  int GetTabFromPoint(CPoint pt) const;  // -1 outside every tab

  BOOL SetActiveTab(int iTab);
  int GetActiveTab() const { return m_iActiveTab; }
  CWnd* GetActiveWnd() const { return GetTabWnd(m_iActiveTab); }

  BOOL SetImageList(UINT uiID, int cx = 15, COLORREF clrTransp = RGB(255, 0, 255));
  BOOL SetImageList(HIMAGELIST hImageList);
  HIMAGELIST GetImageList() const { return m_hImages; }

  void SetLocation(Location location);
  Location GetLocation() const { return m_location; }
  void SetFlatFrame(BOOL bFlat = TRUE, BOOL bRepaint = TRUE);
  BOOL IsFlatFrame() const { return m_bFlatFrame; }
  Style GetStyle3D() const { return m_style; }
  // The windows' area, client coordinates.
  void GetWndArea(CRect& rect) const;
  virtual void RecalcLayout();

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  struct Tab {
    CWnd* wnd = nullptr;
    std::string label;
    UINT image = static_cast<UINT>(-1);
    CRect rect;
  };
  int RowHeight() const;
  CRect RowRect() const;
  std::vector<Tab> m_Tabs;
  int m_iActiveTab = -1;
  Style m_style = STYLE_3D;
  Location m_location = LOCATION_BOTTOM;
  BOOL m_bFlatFrame = FALSE;
  HIMAGELIST m_hImages = nullptr;
  HIMAGELIST m_hOwnImages = nullptr;  // made from a bitmap resource
};
