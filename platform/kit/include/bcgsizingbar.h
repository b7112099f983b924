#pragma once
// CBCGSizingControlBar: a side bar docked at an edge of its frame (the
// program's explorer and output bars derive from it). The program puts its
// own windows inside and lays them out in its OnSize.
//
// Frame of the bar (its non-client part, WM_NCCALCSIZE): a caption with the
// gripper along the top of a bar docked left or right, along the left of a
// bar docked top or bottom (only with bHasGripper), and the sizing edge,
// m_cxEdge pixels, on the side that faces the frame's client area (docked
// left: the right side; right: the left; top: the bottom; bottom: the top).
// Dragging the edge with the left button resizes the bar across its side,
// live, never beyond the frame's client area nor below the caption and edge.
//
// Size. The bar keeps one size for docking at the top or bottom (its height
// counts) and one for the left or right (its width counts); both start as
// the default size of Create. CalcFixedLayout and CalcDynamicLayout answer
// the size of the side the bar is at; along its side it takes the length
// the frame gives it.
//
// Saved state (SaveState / LoadState): the docked side, both sizes and the
// visibility, in the kit's store below "<root>ControlBars\<id>\". A value
// that is missing or out of range keeps the bar's current one.
//
// Painting: OnNcPaint draws the caption (the text only while the kit's
// caption style says so, SetCaptionStyle) and the edge; a derived bar may
// paint the frame itself and use GetEdgeRect for the edges.
#include <afxwin.h>

class CBCGSizingControlBar : public CControlBar {
  DECLARE_DYNAMIC(CBCGSizingControlBar)

 public:
  CBCGSizingControlBar();
  ~CBCGSizingControlBar() override;

  using CWnd::Create;
  // dwStyle: window style and CBRS_ bits (the side it starts at). FALSE when
  // the window cannot be made.
  virtual BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper, UINT nID,
                      DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP);

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
  void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
  void GetBarInfo(CControlBarInfo* pInfo) override;
  void SetBarInfo(const CControlBarInfo* pInfo) override;

  // The sizes kept for the two orientations.
  CSize GetHorzSize() const { return m_szHorz; }
  CSize GetVertSize() const { return m_szVert; }
  BOOL HasGripper() const { return m_bHasGripper; }

  // lpszProfileName: the store's root (NULL: the workspace's); uiID (UINT)-1:
  // the bar's window id. FALSE when the store refused or held nothing.
  virtual BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = static_cast<UINT>(-1));
  virtual BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = static_cast<UINT>(-1));

  // Whether captions show their text; repaints the frames of every sizing
  // bar that exists.
  static void SetCaptionStyle(BOOL bDrawText);
  static BOOL IsDrawCaption() { return m_bCaptionText; }

  // The insets of the bar's frame (caption, gripper, edge) in a window of
  // its present side.
  CRect GetFrameInsets() const;

 protected:
  int m_cxEdge = 6;       // width of the sizing edge
  CSize m_szHorz;         // docked top or bottom
  CSize m_szVert;         // docked left or right
  BOOL m_bHasGripper = TRUE;

  // The sizing edge on one side (HTLEFT, HTTOP, HTRIGHT, HTBOTTOM) in window
  // coordinates; empty when the bar has no edge on that side.
  CRect GetEdgeRect(UINT nSide) const;
  // The caption with the gripper in window coordinates; empty without one.
  CRect GetCaptionRect() const;
  // The side the edge is on (HTLEFT ... HTBOTTOM), or HTNOWHERE.
  UINT GetEdgeSide() const;

  // Paints the caption and the edge on the window's context.
  virtual void OnNcPaint();
  // Paints the frame onto pDC (window coordinates); OnNcPaint's drawing.
  virtual void DrawFrame(CDC* pDC);

  afx_msg LRESULT OnNcCalcSizeMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnNcHitTestMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnNcLButtonDownMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnNcPaintMsg(WPARAM wParam, LPARAM lParam);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void TrackTo(CPoint screen);
  CString StateKey(LPCTSTR lpszProfileName, UINT uiID) const;

  BOOL m_bTracking = FALSE;
  CPoint m_ptTrackStart;
  CSize m_szTrackStart;
  static BOOL m_bCaptionText;
};
