#pragma once
// CBCGToolBar: the kit's toolbar, a control bar of buttons laid out in one
// row (horizontal) or column.
//
// Images. Every toolbar indexes the kit's shared images (GetImages(), the
// second set GetColdImages(), the disabled set GetDisabledImages()) and,
// for user buttons, the user images (SetUserImages). LoadToolBar adds its
// bitmaps to the shared lists through the virtual LoadBitmap, which sets
// m_iImagesOffset (where this toolbar's first image is) and the offsets of
// its second and disabled sets in their own lists (m_iColdImagesOffset,
// m_iDisabledImagesOffset; -1: the toolbar has no such set), which differ
// from the main offset when the lists hold other bitmaps before this one's.
// A subclass may load other bitmaps there (skin files) and set the offsets
// itself. A button's image in another set is its main image moved from the
// main offset to that set's; a disabled button whose disabled image is not
// there is drawn from the main set, greyed. Then the
// toolbar resource (type 241) gives the image size (the static image size
// becomes it and the button size 6 pixels more each way) and one button
// per id taking the next image from the offset on (separators none).
// LoadToolBar fails, leaving the buttons as they were, when the resource or
// a bitmap it names cannot be loaded.
//
// Messages. After LoadToolBar (and ResetAll) the frame is sent the
// registered message "BCGTOOLBAR_RESETTOOLBAR" (BCGM_RESETTOOLBAR) with
// wParam = the resource id, so it can replace buttons. A right click on the
// bar sends the frame "BCGTOOLBAR_POPUPMENU" (BCGM_TOOLBARMENU) with
// lParam = the point in screen coordinates (MAKELPARAM).
//
// Commands. A left click (down and up on the same enabled button) posts
// WM_COMMAND with the button's id to the owner (the frame for a bar in a
// rebar). A disabled button does nothing. A drop-down button (a
// CBCGToolbarMenuButton) opens its popup through the kit's popup menu: the
// frame's OnShowPopupMenu sees it first. At idle time the buttons take
// their enabled and checked state from the owner's update handlers.
//
// Tooltips. Each button that is no separator is a tool of the bar's own
// tooltip window (its command id, its rectangle, kept with the layout).
// When a tip is about to show, the bar's owner (the frame) is sent the
// WM_NOTIFY TTN_NEEDTEXT (TTN_GETDISPINFOA) it asks, idFrom the button's id;
// a text left empty there becomes the button's tip (GetButtonTip).
// GetToolTip gives the tooltip window (NULL before the bar is made).
//
// A text button's image and text stand side by side, the image first.
//
// State: SaveState/LoadState keep the button ids (and -1 for separators)
// under the kit's store, per toolbar id.
#include <afxwin.h>
#include <afxbar.h>
#include <afxgdi.h>

#include <bcgtoolbarbutton.h>
#include <bcgtoolbarimages.h>

#include <vector>

class CBCGPopupMenu;

// The registered messages (values of RegisterWindowMessage).
extern const UINT BCGM_RESETTOOLBAR;  // "BCGTOOLBAR_RESETTOOLBAR"
extern const UINT BCGM_TOOLBARMENU;   // "BCGTOOLBAR_POPUPMENU"

// CreateEx control styles.
#define TBSTYLE_FLAT 0x0800
#define TBSTYLE_LIST 0x1000
#define TBSTYLE_TRANSPARENT 0x8000

class CBCGToolBar : public CControlBar {
  DECLARE_SERIAL(CBCGToolBar)

 public:
  CBCGToolBar();
  ~CBCGToolBar() override;

  using CWnd::Create;
  using CWnd::CreateEx;
  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
  virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(1, 1, 1, 1),
                        UINT nID = AFX_IDW_TOOLBAR);

  virtual BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                           UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0);
  // Adds the bitmaps to the shared lists and sets m_iImagesOffset. FALSE
  // when one of the named bitmaps cannot be loaded.
  virtual BOOL LoadBitmap(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                          UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0);

  // Sizes shared by every toolbar (buttons 23 x 22 and images 16 x 15
  // until set); the menu bar and popup menus use the menu sizes.
  static BOOL SetSizes(SIZE sizeButton, SIZE sizeImage);
  static void SetMenuSizes(SIZE sizeButton, SIZE sizeImage);
  // This bar's own sizes instead of the shared ones (the link bar's images
  // are 16 x 15, or 0 x 15 without icons). FALSE when the image is larger
  // than the button.
  BOOL SetLockedSizes(SIZE sizeButton, SIZE sizeImage);
  CSize GetLockedButtonSize() const { return m_bLockedSizes ? m_sizeButtonLocked : s_sizeButton; }
  CSize GetLockedImageSize() const { return m_bLockedSizes ? m_sizeImageLocked : s_sizeImage; }
  static CSize GetButtonSize() { return s_sizeButton; }
  static CSize GetImageSize() { return s_sizeImage; }
  static CSize GetMenuButtonSize() { return s_sizeMenuButton; }
  static CSize GetMenuImageSize() { return s_sizeMenuImage; }
  static CBCGToolBarImages* GetImages() { return &s_Images; }
  static CBCGToolBarImages* GetColdImages() { return &s_ColdImages; }
  static CBCGToolBarImages* GetDisabledImages() { return &s_DisabledImages; }
  // The user images (the caller keeps the list; NULL: none). FALSE for a
  // list without images.
  static BOOL SetUserImages(CBCGToolBarImages* pUserImages);
  static CBCGToolBarImages* GetUserImages() { return s_pUserImages; }
  // Alt-drag moves buttons between toolbars when on.
  static void EnableQuickCustomization(BOOL bEnable = TRUE) { s_bAltCustomization = bEnable; }
  static BOOL IsQuickCustomization() { return s_bAltCustomization; }
  // The kit's customise mode: on while the customise sheet is open.
  static BOOL IsCustomizeMode() { return s_bCustomizeMode; }
  static void SetCustomizeMode(BOOL bOn) { s_bCustomizeMode = bOn; }
  // Every toolbar made so far and not yet destroyed, in creation order.
  static const std::vector<CBCGToolBar*>& GetAllToolbars();

  // The customise button at the end of the bar (uiCustomizeCmd 0: no
  // command; the text is its label).
  void EnableCustomizeButton(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeText);
  BOOL IsCustomizeButton() const { return m_bCustomizeButton; }

  int GetCount() const override { return static_cast<int>(m_Buttons.size()); }
  CBCGToolbarButton* GetButton(int iIndex) const;
  // -1 when no button has the id.
  int CommandToIndex(UINT nIDFind, int iIndexFirst = 0) const;
  UINT GetItemID(int nIndex) const;
  void GetItemRect(int nIndex, LPRECT lpRect) const;
  // The button under a client point, or -1.
  int HitTest(CPoint point) const;
  // The bar takes ownership of pButton. iInsertAt -1: at the end. Returns
  // the index or -1.
  int InsertButton(CBCGToolbarButton* pButton, int iInsertAt = -1);
  int InsertSeparator(int iInsertAt = -1);
  BOOL RemoveButton(int iIndex);
  void RemoveAllButtons();
  // Replaces every button with id uiCmd by a copy of button; returns how many.
  int ReplaceButton(UINT uiCmd, const CBCGToolbarButton& button);
  void SetButtonStyle(int nIndex, UINT nStyle);
  UINT GetButtonStyle(int nIndex) const;
  // The tooltip of a button: the part after "\n" of the string with its id.
  CString GetButtonTip(int nIndex) const;
  // The buttons from the last loaded resource again.
  virtual void ResetAll();
  UINT GetResourceID() const { return m_uiResID; }

  virtual BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = static_cast<UINT>(-1));
  virtual BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = static_cast<UINT>(-1));

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
  // The size for a layout mode (LM_ bits) and length; lays the buttons out
  // when dwMode has LM_COMMIT. A subclass may change it (the menu bar).
  virtual CSize CalcLayout(DWORD dwMode, int nLength = -1);
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  // Lays the buttons out in the bar's client area now.
  void AdjustLayout();
  CToolTipCtrl* GetToolTip() { return m_wndToolTip.GetSafeHwnd() ? &m_wndToolTip : nullptr; }

  // Opens the popup of a drop-down button; FALSE when it has none or the
  // frame refused it.
  virtual BOOL OnDropDown(int iButton);
  // A text button (m_bText with a text) is as wide as its text (the "&"
  // marks taken as the menus take them) plus 6 pixels, and its image's width
  // plus 4 before it when it shows one of a width above 0; others are the
  // button size.
  // Paints the bar in the classic look: button face, each button's image
  // (the disabled set, or the image greyed, for a disabled button; the user
  // images for a user button) centred in its rectangle, its text for a text
  // button, a sunken edge when pressed or checked, a groove for a separator
  // and an arrow on drop-down buttons. WM_PAINT calls it.
  virtual void DoPaint(CDC* pDC);

 protected:
  // The size of one button as laid out (separators are narrow).
  virtual CSize GetButtonExtent(const CBCGToolbarButton& button, BOOL bHorz) const;
  virtual void OnButtonClick(int iButton);

  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  // A quick second click presses the button again.
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  DECLARE_MESSAGE_MAP()

  // The tooltip's tools again, one per button as laid out.
  void UpdateTools();
  // The disabled set's index for a main image of this toolbar, -1 when the
  // toolbar has no disabled image for it.
  int DisabledImageOf(int iImage) const;
  CToolTipCtrl m_wndToolTip;
  std::vector<UINT> m_ToolIds;  // the tools added, by button id
  BOOL m_bLockedSizes = FALSE;
  CSize m_sizeButtonLocked;
  CSize m_sizeImageLocked;

  std::vector<CBCGToolbarButton*> m_Buttons;  // owned
  int m_iImagesOffset = 0;
  int m_iColdImagesOffset = -1;
  int m_iDisabledImagesOffset = -1;
  UINT m_uiResID = 0;
  std::vector<UINT> m_ResetIDs;  // the resource's ids (0: separator)
  BOOL m_bLocked = FALSE;
  BOOL m_bCustomizeButton = FALSE;
  UINT m_uiCustomizeCmd = 0;
  CString m_strCustomizeText;
  DWORD m_dwCtrlStyle = 0;
  int m_iPressed = -1;

  static CBCGToolBarImages s_Images;
  static CBCGToolBarImages s_ColdImages;
  static CBCGToolBarImages s_DisabledImages;
  static CBCGToolBarImages* s_pUserImages;
  static CSize s_sizeButton;
  static CSize s_sizeImage;
  static CSize s_sizeMenuButton;
  static CSize s_sizeMenuImage;
  static BOOL s_bAltCustomization;
  static BOOL s_bCustomizeMode;

  static constexpr int kSeparatorWidth = 8;
};
