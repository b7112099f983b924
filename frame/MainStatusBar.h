#pragma once
// CMainStatusBar: the main frame's status bar, whose pane clicks act as
// commands once EnablePaneClicks switched them on. The one click that acts
// is the left double click, or with _StatusBarSingleToggle the left button
// going down: WM_COMMAND with the pane's id is posted to the bar's owner.
// The right button going down sends WM_STATUS_PANE_MENU to the main window
// with the pane's id and a pointer to the click point in screen
// coordinates, which the bar keeps (GetMenuPoint). The kit's own handling follows in each case.
#include <bcgstatusbar.h>

class CMainStatusBar : public CBCGStatusBar {
  DECLARE_DYNAMIC(CMainStatusBar)

 public:
  CMainStatusBar() = default;
  ~CMainStatusBar() override = default;

  void EnablePaneClicks(BOOL bEnable = TRUE) { m_bPaneClicks = bEnable; }
  BOOL ArePaneClicksEnabled() const { return m_bPaneClicks; }
  // Where the last right click on a pane was, in screen coordinates: what
  // WM_STATUS_PANE_MENU points at.
  const POINT* GetMenuPoint() const { return &m_ptMenu; }

 protected:
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;

 private:
  // Posts the pane's command when a pane is under the point.
  void PostPaneCommand(CPoint point);
  BOOL m_bPaneClicks = FALSE;
  POINT m_ptMenu = {};
};
