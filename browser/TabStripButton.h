#pragma once
// CTabStripButton: a push button of the tab strip, with a glyph for a
// label. The scroll buttons repeat their click every 50 ms while the left
// button is held down on them.
#include <afxwin.h>

class CTabStripButton : public CButton {
 public:
  enum Kind { scrollLeft, scrollRight, close, menu };
  Kind m_kind = scrollLeft;

  static constexpr UINT_PTR kRepeatTimer = 1;
  static constexpr UINT kRepeatMs = 50;

 protected:
  BOOL IsScrollButton() const { return m_kind == scrollLeft || m_kind == scrollRight; }
  void StopRepeating();

  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  DECLARE_MESSAGE_MAP()

  BOOL m_bRepeating = FALSE;
};
