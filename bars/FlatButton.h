#pragma once
// CFlatButton: the owner-drawn flat bitmap button of the address and search
// bars. It shows a thin raised frame while the mouse is over it (hot) and a
// sunken one while pressed, draws one of two transparent bitmaps centred,
// and can show a tooltip.
//
// Attach it with SubclassWindow / SubclassDlgItem or Create it as a
// BS_PUSHBUTTON: the type becomes BS_OWNERDRAW, a BS_DEFPUSHBUTTON is
// remembered as the default button. The parent still receives BN_CLICKED;
// a double-click counts as a second click.
// The button owns its bitmaps and masks and frees them on SetBitmaps and on
// destruction. The tooltip is made on first use; the bars' message loop
// must give the button PreTranslateMessage (the framework's walk does) so
// that the mouse reaches it.
#include <afxwin.h>

class CFlatButton : public CButton {
 public:
  CFlatButton();
  ~CFlatButton() override;

  // Result of SetBitmaps.
  enum { BTNST_OK = 0, BTNST_INVALIDRESOURCE = 1, BTNST_FAILEDMASK = 2 };
  // Frees the earlier images, takes hBitmap (and hBitmapOut, drawn while
  // neither hot nor pressed, NULL for none), builds their masks from the
  // transparent colours and repaints. On 1 (a bitmap cannot be read) or 2 (a
  // mask cannot be made) the button is left without images. The bitmaps
  // become the button's.
  DWORD SetBitmaps(HBITMAP hBitmap, COLORREF crTransColor, HBITMAP hBitmapOut = nullptr,
                   COLORREF crTransColorOut = 0);
  // The same with bitmaps of the program's resources; nBitmapOut 0 = none.
  DWORD SetBitmaps(int nBitmapIn, COLORREF crTransColor, int nBitmapOut = 0,
                   COLORREF crTransColorOut = 0);
  // Ignored for NULL. Creates the tooltip (inactive, tips up to 400 pixels
  // wide) on first use with one tool over the client rectangle.
  void SetTooltipText(LPCTSTR lpszText, BOOL bActivate = TRUE);
  // The parent's background is painted under the button from now on.
  void DrawTransparent(BOOL bRepaint = FALSE);
  void SetFlat(BOOL bFlat = TRUE, BOOL bRepaint = TRUE);
  void DrawBorder(BOOL bEnable = TRUE, BOOL bRepaint = TRUE);

  BOOL IsHot() const { return m_bMouseOnButton; }
  BOOL IsDefault() const { return m_bIsDefault; }
  CToolTipCtrl* GetToolTip() { return m_ToolTip.GetSafeHwnd() ? &m_ToolTip : nullptr; }

  BOOL PreTranslateMessage(MSG* pMsg) override;
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDIS);

  // Indexes of the six colours.
  enum { BTNST_COLOR_BK_IN = 0, BTNST_COLOR_FG_IN, BTNST_COLOR_BK_OUT, BTNST_COLOR_FG_OUT,
         BTNST_COLOR_BK_FOCUS, BTNST_COLOR_FG_FOCUS, BTNST_MAX_COLORS };

 protected:
  virtual DWORD OnDrawBackground(CDC* pDC, CRect* pRect);
  virtual DWORD OnDrawBorder(CDC* pDC, CRect* pRect);

  void PreSubclassWindow() override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg void OnEnable(BOOL bEnable);
  DECLARE_MESSAGE_MAP()

  struct Image {
    HBITMAP hBitmap = nullptr;
    HBITMAP hMask = nullptr;
    int cx = 0;
    int cy = 0;
  };
  void FreeImages();
  void CancelHover();
  void InitToolTip();
  void PaintParentBackground(CDC* pDC);
  void DrawImage(CDC* pDC, const CRect& rcItem, BOOL bPressed);
  static HBITMAP CreateMask(HBITMAP hSource, COLORREF crTrans);

  BOOL m_bIsFlat = TRUE;
  BOOL m_bMouseOnButton = FALSE;
  BOOL m_bIsPressed = FALSE;
  BOOL m_bIsFocused = FALSE;
  BOOL m_bIsDisabled = FALSE;
  BOOL m_bIsDefault = FALSE;
  BOOL m_bDrawBorder = TRUE;
  BOOL m_bDrawTransparent = FALSE;
  COLORREF m_crColors[BTNST_MAX_COLORS] = {};
  Image m_Images[2];
  CToolTipCtrl m_ToolTip;
};
