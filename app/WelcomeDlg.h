#pragma once
// CWelcomeDlg: the welcome dialog of a user folder's first start (dialog
// 248). It asks for the two imports, the toolbar image size and the mouse
// gesture preset; its members are bound to the controls by data exchange.
//
// Only OK ends it: Cancel (Esc) does nothing and the dialog has no close
// box. The area right of the picture, down to the hidden control 1182, is
// painted white and the labels sit on white.
#include <afxwin.h>

#include "app/FirstRun.h"

class CWelcomeDlg : public CDialog {
 public:
  explicit CWelcomeDlg(CWnd* pParent = nullptr);

  // The choices. Construction gives 0, 0, 0 and -1; the caller sets what
  // the dialog shows first.
  BOOL m_bImportSystemFavorites;  // check box 1048
  BOOL m_bImportBookmarkFile;     // check box 1049
  BOOL m_bLargeToolBar;           // check box 1183
  int m_nGesturePreset;           // combo box 1058, the selected index

  // The members from and into the first-run choices.
  void SetChoices(const CFirstRunChoices& choices);
  CFirstRunChoices GetChoices() const;

  // The area painted white, in client coordinates: from the client top to
  // the bottom of control 1182, from its left edge to the client's right.
  CRect GetWhiteArea() const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;

  afx_msg void OnPaint();
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()

 private:
  // The picture at the left; the dialog owns it while it lives.
  HBITMAP m_hPicture = nullptr;
  afx_msg void OnDestroy();
};
