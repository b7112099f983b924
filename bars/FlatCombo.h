#pragma once
// CFlatCombo: a drop-down combo box ("COMBOBOX", CBS_DROPDOWN) that paints
// its own flat frame and drop button, shows a hot frame while the mouse is
// over it, and can show a 16-pixel icon at the left of its edit box.
//
// The icon area exists while an image list is set (SetImageList): the edit
// box, the combo's first child, is moved 22 pixels right on every WM_SIZE.
// The image list is not owned; it must outlive the combo or be cleared.
// A press on the icon area followed by a move calls OnIconDrag; with
// m_bIconDblClick on, a double-click there opens the edit text in the
// address-bar application (or the system browser) as "<program> "<text>"",
// each '"' of the text written as %22 so the text stays one argument.
// Hover is tracked with window timer 1 (10 ms) while the flat look is on.
#include <afxwin.h>

class CFlatCombo : public CComboBox {
 public:
  CFlatCombo();

  // Sets or clears (NULL) the image list; not owned.
  void SetImageList(CImageList* pImageList);
  CImageList* GetImageList() const { return m_pImageList; }
  // Index of the image drawn in the icon area; out of range gives 0.
  // Nothing happens without an image list.
  void SetImage(int nImage);
  int GetImage() const { return m_nImage; }
  // The control paints its own frame and drop button while on (default).
  void SetFlat(BOOL bFlat);
  BOOL IsFlat() const { return m_bFlat; }
  BOOL IsHot() const { return m_bHot; }

  // Called once when a drag of the icon begins; empty here.
  virtual void OnIconDrag();

  // A double-click on the icon area opens the text outside the program.
  BOOL m_bIconDblClick = FALSE;

  // Width of the icon area at the left of the client rectangle.
  static constexpr int kIconAreaWidth = 22;
  // Presses left of this client x are on the icon.
  static constexpr int kIconHitWidth = 20;
  static constexpr UINT_PTR kHoverTimer = 1;

  // Frame states of DrawFrame.
  enum { FRAME_NORMAL = 1, FRAME_HOT = 2, FRAME_PRESSED = 4 };
  // The fill of the drop button while hot: the window colour tinted
  // towards the highlight colour.
  static COLORREF HotColor();

 protected:
  // Paints the icon area and, with the flat look, the frame and the drop
  // button in state nState with the outer frame colour clrFrame.
  void DrawFrame(int nState, COLORREF clrFrame);
  // The command line of the icon double-click: empty for an empty text.
  static CString IconCommandLine(const CString& strText);
  void OpenTextOutside();

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

  BOOL m_bSemiFlat = FALSE;  // taken from _SemiFlatComboStyle on WM_CREATE
  BOOL m_bEditShrunk = FALSE;  // ES_NOHIDESEL has been taken off the edit
  BOOL m_bFlat = TRUE;
  BOOL m_bLButtonDown = FALSE;
  BOOL m_bDragPending = FALSE;
  BOOL m_bHot = FALSE;
  CPoint m_ptPress{0, 0};
  CImageList* m_pImageList = nullptr;
  int m_nImage = 0;
};
