#pragma once
// CLinkStatic: a static text shown as a hyperlink in the about and bug
// report dialogs. Subclass it onto the dialog's static control
// (SubclassDlgItem / DDX_Control): it adds SS_NOTIFY, takes its URL from the
// text when none was set (and shows the URL when the text is empty), fits
// itself to its text, shows the hand cursor and a tooltip with the URL.
// While the mouse is over it the text is underlined in the hover colour;
// timer 100 (100 ms) notices the mouse leaving. A click opens the URL in a
// new, active tab through the main frame and posts SC_CLOSE to the parent,
// which closes the dialog.
// The colours take effect only under a framework parent (the parent
// reflects WM_CTLCOLORSTATIC to the control).
#include <afxwin.h>

class CLinkStatic : public CStatic {
 public:
  CLinkStatic();
  ~CLinkStatic() override;

  // Stores the URL; with a window, refits it and updates the tooltip.
  void SetURL(LPCTSTR lpszURL);
  const CString& GetURL() const { return m_strURL; }
  BOOL IsHot() const { return m_bHot; }
  BOOL IsVisited() const { return m_bVisited; }

  BOOL DestroyWindow() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  COLORREF m_crLink = 0x00EE0000;
  COLORREF m_crVisited = 0x008B1A55;
  COLORREF m_crHover = 0x000000FF;
  BOOL m_bFitToText = TRUE;
  static constexpr UINT_PTR kHoverTimer = 100;

 protected:
  void PreSubclassWindow() override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  void FitToText();
  void LoadHandCursor();
  void OnClicked();

  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

  CString m_strURL;
  BOOL m_bHot = FALSE;
  BOOL m_bVisited = FALSE;
  CFont m_fontNormal;
  CFont m_fontUnderline;
  HCURSOR m_hHandCursor = nullptr;
  CToolTipCtrl m_ToolTip;
};
