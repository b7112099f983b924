#pragma once
// Control bars: windows that a frame lays out along its sides (toolbars,
// status bars, rebars, docked side bars), CDockBar (the frame's docking
// strip at one side). CReBar is declared in afxrebar.h.
//
// Style. A bar keeps its bar style (the CBRS_ bits) in m_dwStyle, apart from
// its window style. A derived class's Create keeps `dwStyle & CBRS_ALL` in
// m_dwStyle and creates its window through CWnd::Create with the rest
// (BarWindowStyle): CBRS_GRIPPER shares its bit with a window style.
//
// Layout. A bar that is a child of the frame takes its share at the side
// its CBRS_ALIGN_ bit names when the frame lays out (RecalcLayout ->
// RepositionBars -> WM_SIZEPARENT), in the order of the frame's children
// (the first made is the outermost). A hidden bar (no WS_VISIBLE of its
// own) or one without an alignment bit takes nothing. The size comes from
// CalcDynamicLayout when the bar has CBRS_SIZE_DYNAMIC, else from
// CalcFixedLayout; it is cut to the room that is left.
//
// Docking. CFrameWnd::EnableDocking makes one CDockBar per side asked for
// (ids AFX_IDW_DOCKBAR_TOP ... RIGHT, made in the order top, bottom, left,
// right, so top and bottom run the whole width). DockControlBar moves a bar
// into the dock bar of its side: each docked bar takes a row of its own
// (top, bottom) or a column of its own (left, right), in docking order from
// the frame's edge inwards.
//
// Floating. CFrameWnd::FloatControlBar takes a bar out of its dock bar into
// a floating window of its own (a popup owned by the frame, class
// "AfxMiniFrame", with a caption): the bar fills the window's client area,
// at its size for the alignment given (CBRS_ALIGN_TOP or BOTTOM: its size
// along the top; LEFT or RIGHT: along the side), and the window's top left
// corner is at the point (screen). ShowControlBar shows and hides the
// floating window with the bar; DockControlBar docks the bar again and the
// floating window goes. Floating windows are not dragged or saved yet.
//
// Commands. WM_COMMAND and WM_NOTIFY that reach a bar and that it does not
// handle itself go on to the bar's owner (the frame), so buttons of a bar
// held in a rebar or a dock bar reach the frame. At idle time
// (WM_IDLEUPDATECMDUI) a visible bar runs OnUpdateCmdUI against its owner
// frame (else its parent frame).
#include <vector>

#include <afxwnd.h>

class CFrameWnd;
class CDockBar;

// Bar styles (CControlBar::m_dwStyle).
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_ALL 0x0040FFFFL
#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// CalcDynamicLayout modes.
#define LM_STRETCH 0x01
#define LM_HORZ 0x02
#define LM_MRUWIDTH 0x04
#define LM_HORZDOCK 0x08
#define LM_VERTDOCK 0x10
#define LM_LENGTHY 0x20
#define LM_COMMIT 0x40

// The frame's dock bars.
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E

// The extent a stretched bar asks for along its side; the layout cuts it.
#define AFX_BAR_STRETCH 32767

// What the frame saves of a bar (CFrameWnd::SaveBarState): its id, whether
// it is shown, the dock bar holding it (0: none) and the size the bar keeps
// for itself (0 x 0: a bar whose size follows from its content).
struct CControlBarInfo {
  UINT m_nBarID = 0;
  BOOL m_bVisible = FALSE;
  UINT m_uDockID = 0;
  CSize m_sizeBar = CSize(0, 0);
};

class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)

 public:
  CControlBar() = default;
  ~CControlBar() override;

  // Spaces kept inside the bar round its content.
  int m_cxLeftBorder = 2;
  int m_cxRightBorder = 2;
  int m_cyTopBorder = 2;
  int m_cyBottomBorder = 2;
  DWORD m_dwStyle = 0;           // CBRS_ bits
  DWORD m_dwDockStyle = 0;       // the sides it may dock at (EnableDocking)
  CFrameWnd* m_pDockSite = nullptr;  // the frame that lays it out (set at creation)
  CDockBar* m_pDockBar = nullptr;    // the dock bar holding it, or NULL
  CWnd* m_pMiniFrame = nullptr;      // the floating window holding it, or NULL
  BOOL m_bAutoDelete = FALSE;    // PostNcDestroy deletes the object

  // The window style for CWnd::Create of a bar created with dwStyle.
  static DWORD BarWindowStyle(DWORD dwStyle) { return (dwStyle & ~static_cast<DWORD>(CBRS_ALL)) | WS_CHILD; }

  DWORD GetBarStyle() const { return m_dwStyle; }
  virtual void SetBarStyle(DWORD dwStyle);
  void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
  void SetBorders(LPCRECT lpBorders);
  CRect GetBorders() const;
  // The sides the bar may dock at (CBRS_ALIGN_ bits); 0: it never docks.
  void EnableDocking(DWORD dwDockStyle);
  CFrameWnd* GetDockingFrame() const { return m_pDockSite; }
  BOOL IsFloating() const { return m_pMiniFrame != nullptr; }
  // The floating window holding the bar, or NULL while it is docked.
  CWnd* GetFloatingFrame() const { return m_pMiniFrame; }
  BOOL IsHorizontal() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
  // The bar's own WS_VISIBLE, whatever its frame shows.
  virtual BOOL IsVisible() const;
  // The owner and the frames above it translate first (their accelerators
  // win); then the system's dialog-key handling runs for the bar, so Enter
  // in an edit inside the bar becomes WM_COMMAND IDOK, which the bar passes
  // to its owner like every command it does not handle itself.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  virtual BOOL IsDockBar() const { return FALSE; }
  // Items of the bar (buttons, panes); 0 here.
  virtual int GetCount() const { return 0; }

  // Size wanted: bStretch asks for the whole length of the side; bHorz:
  // along the top or bottom. The base bar has only its borders.
  virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
  // nLength: the length to fit (-1: any); nMode: LM_ bits. The base calls
  // CalcFixedLayout with LM_STRETCH and LM_HORZ.
  virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
  // Takes the borders, the border lines and the gripper off rect.
  virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;
  // The update pass of the bar's items against pTarget's route.
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
  // Shows or hides now; the frame lays out at its next idle time.
  virtual void DelayShow(BOOL bShow);
  // The bar's saved state. SetBarInfo takes the size only (a bar without a
  // size of its own ignores it); the frame applies docking and visibility.
  virtual void GetBarInfo(CControlBarInfo* pInfo);
  virtual void SetBarInfo(const CControlBarInfo* pInfo);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

// The docking strip of one side of a frame: lays its bars out in rows
// (top, bottom) or columns (left, right), in docking order from the edge.
class CDockBar : public CControlBar {
  DECLARE_DYNAMIC(CDockBar)

 public:
  CDockBar() = default;
  ~CDockBar() override;

  using CWnd::Create;
  // dwStyle: the CBRS_ALIGN_ bit of the side; nID: its AFX_IDW_DOCKBAR_ id.
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
  // Moves pBar into this strip (its parent becomes the strip), last row.
  void DockControlBar(CControlBar* pBar);
  // Takes pBar out of the strip (it stays a child of the strip's window).
  void RemoveControlBar(CControlBar* pBar);
  const std::vector<CControlBar*>& GetBars() const { return m_arrBars; }

  BOOL IsDockBar() const override { return TRUE; }
  int GetCount() const override { return static_cast<int>(m_arrBars.size()); }
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

 protected:
  afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // The visible bars and their extents across the strip.
  std::vector<std::pair<CControlBar*, CSize>> MeasureBars(CSize room) const;
  std::vector<CControlBar*> m_arrBars;
};
