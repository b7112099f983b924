#pragma once
// CBCGStatusBar: the kit's status bar, a control bar of panes laid out from
// the right edge leftwards; a pane with SBPS_STRETCH takes the room left.
//
// A pane shows its text and/or an image (a copy of the HICON or of the
// HBITMAP given, cut at the bitmap's height, drawn through the transparent
// colour) or a progress bar. Its width is its text width (cxText, or the
// text's width in the bar's font when the pane is set up from a string)
// plus the image's width, plus 2 pixels of margin each side. Pane 0 of
// SetIndicators stretches (SBPS_STRETCH | SBPS_NOBORDERS). Ids with a string
// take the string as their first text; 0 is the message pane (ID_SEPARATOR).
//
// Clicks: WM_LBUTTONDOWN, WM_LBUTTONDBLCLK and WM_RBUTTONDOWN call the
// virtual handlers, which a subclass overrides to turn a pane click into a
// command (HitTest gives the pane). At idle time each pane with an id takes
// its text and enabled state from the owner's update handlers (a disabled
// pane shows no text, SBPS_DISABLED); a pane without a handler keeps its
// state.
#include <afxwin.h>
#include <afxbar.h>
#include <afxgdi.h>

#include <deque>
#include <vector>

#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS 0x0100
#define SBPS_POPOUT 0x0200
#define SBPS_OWNERDRAW 0x1000
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

class CBCGStatusBar : public CControlBar {
  DECLARE_DYNAMIC(CBCGStatusBar)

 public:
  CBCGStatusBar();
  ~CBCGStatusBar() override;

  using CWnd::Create;
  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                      UINT nID = AFX_IDW_STATUS_BAR);
  // NULL lpIDArray: nIDCount panes with id 0. FALSE for a negative count.
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

  int GetCount() const override { return static_cast<int>(m_panes.size()); }
  // -1 when no pane has the id.
  int CommandToIndex(UINT nIDFind) const;
  UINT GetItemID(int nIndex) const;
  void GetItemRect(int nIndex, LPRECT lpRect) const;
  // The pane under a client point, or -1.
  int HitTest(CPoint pt) const;

  void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
  void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
  UINT GetPaneStyle(int nIndex) const;
  void SetPaneStyle(int nIndex, UINT nStyle);
  void SetPaneWidth(int nIndex, int cx);
  int GetPaneWidth(int nIndex) const;

  BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
  CString GetPaneText(int nIndex) const;
  // The last texts the pane was given, oldest first, the current one last
  // (at most kTextsKept; a text set again unchanged counts once): what a
  // person may have seen between two looks at the bar.
  static constexpr std::size_t kTextsKept = 8;
  std::vector<CString> GetPaneTextsShown(int nIndex) const;
  void SetTipText(int nIndex, LPCTSTR pszTipText);
  CString GetTipText(int nIndex) const;
  // The image is copied (the caller keeps hBmp / hIcon); NULL clears it.
  // clrTransparent: the bitmap colour not drawn (-1: none).
  void SetPaneIcon(int nIndex, HBITMAP hBmp, COLORREF clrTransparent = RGB(255, 0, 255), BOOL bUpdate = TRUE);
  void SetPaneIcon(int nIndex, HICON hIcon, BOOL bUpdate = TRUE);
  // The pane's image size, or 0 x 0 without one.
  CSize GetPaneIconSize(int nIndex) const;
  // Pixel of the pane's image (CLR_INVALID where transparent or outside).
  COLORREF GetPaneIconPixel(int nIndex, int x, int y) const;

  // A progress bar in the pane in place of its text: total steps (-1 ends
  // it), current position.
  void EnablePaneProgressBar(int nIndex, long nTotal = 100, BOOL bDisplayText = FALSE,
                             COLORREF clrBar = static_cast<COLORREF>(-1), COLORREF clrBarDest = static_cast<COLORREF>(-1),
                             COLORREF clrProgressText = static_cast<COLORREF>(-1));
  void SetPaneProgress(int nIndex, long nCurr, BOOL bUpdate = TRUE);
  // -1 when the pane shows no progress bar.
  long GetPaneProgress(int nIndex) const;
  long GetPaneProgressTotal(int nIndex) const;

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  // Recomputes the pane rectangles for the current client width.
  void RecalcLayout();
  // Paints the bar: button face, a sunken edge round each pane with
  // borders, the pane's image at its left, then its text (none while
  // disabled), or its progress as a filled part of the pane. WM_PAINT calls it.
  virtual void DoPaint(CDC* pDC);

  static constexpr int kHeight = 20;
  static constexpr int kPaneGap = 2;

 protected:
  afx_msg virtual void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg virtual void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  struct Pane {
    UINT nID = 0;
    UINT nStyle = SBPS_NORMAL;
    int cxText = 0;
    CString strText;
    std::deque<CString> shown;  // the texts given, oldest first
    CString strTip;
    CSize sizeIcon{0, 0};
    std::vector<COLORREF> icon;  // sizeIcon pixels; CLR_INVALID transparent
    long nProgressTotal = -1;
    long nProgressCurr = 0;
    CRect rect;
  };
  Pane* PaneAt(int nIndex);
  const Pane* PaneAt(int nIndex) const;
  int PaneExtent(const Pane& pane) const;
  std::vector<Pane> m_panes;
};
