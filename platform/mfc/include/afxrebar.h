#pragma once
// CReBar: a control bar whose window is a rebar control ("ReBarWindow32").
// Each band holds one child window, usually another control bar (a menu
// bar, a toolbar) or a dialog-like bar (an address bar).
//
// Layout. The frame gives the rebar the whole width of its side; its height
// is what its rows need (RB_GETBARHEIGHT) at that width. Before the size is
// asked for, the rebar is given the width it will get, so the rows are the
// rows of that width. A change of the rows' height outside the frame's
// layout (a band added, shown, hidden or dragged to another row) lays the
// frame out again (RBN_HEIGHTCHANGE). The rebar draws its own band borders:
// the bar's border bits add nothing to its size.
//
// Commands. WM_COMMAND and WM_NOTIFY from the bands' children that the
// rebar does not handle go to its owner (the frame), as for any bar; so do
// the keys the dialog manager turns into commands (Enter: IDOK).
//
// Children. AddBar makes the rebar the child's parent. A child that is a
// control bar loses its border lines (CBRS_BORDER_ANY, CBRS_BORDER_3D) and
// no longer takes a share of the frame; the frame still updates it at
// idle time. The rebar does not own its children.
#include <afxbar.h>
#include <afxcmn_ctrls.h>
#include <afxres.h>

class CReBar : public CControlBar {
  DECLARE_DYNAMIC(CReBar)

 public:
  CReBar();
  ~CReBar() override;

  using CWnd::Create;
  // dwCtrlStyle: the rebar's RBS_ styles; dwStyle: the window style and the
  // bar's CBRS_ bits. FALSE when the window cannot be made.
  BOOL Create(CWnd* pParentWnd, DWORD dwCtrlStyle = RBS_BANDBORDERS,
              DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
              UINT nID = AFX_IDW_REBAR);

  // Appends a band holding pBar, with a title (NULL: none), a background
  // bitmap (NULL: none; it must outlive the band) and the band's RBBS_
  // styles. The band's minimum child size is the bar's own size.
  BOOL AddBar(CWnd* pBar, LPCTSTR pszText = nullptr, CBitmap* pbmp = nullptr,
              DWORD dwStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
  // The same with the band's text and background colours.
  BOOL AddBar(CWnd* pBar, COLORREF clrFore, COLORREF clrBack, LPCTSTR pszText = nullptr,
              DWORD dwStyle = RBBS_GRIPPERALWAYS);

  // The control itself: the bar's window is the rebar.
  CReBarCtrl& GetReBarCtrl() const;

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  // The bands' children update themselves at idle time.
  void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

 protected:
  afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  afx_msg void OnHeightChange(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL InsertBar(CWnd* pBar, REBARBANDINFO& info);
  BOOL m_bInLayout = FALSE;  // the frame is placing the rebar right now
  mutable CReBarCtrl m_wndCtrl;  // GetReBarCtrl: this window, not owned
};
