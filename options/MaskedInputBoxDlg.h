#pragma once
// CMaskedInputBoxDlg: the text prompt whose edit hides what is typed
// (dialog 286). The caller sets the caption, the prompt above the edit and
// the edit's first text, runs DoModal and reads m_strText after IDOK; Cancel
// leaves the members as they were.
#include "options/InputBoxDlg.h"

class CMaskedInputBoxDlg : public CInputBoxDlg {
 public:
  explicit CMaskedInputBoxDlg(CWnd* pParent = nullptr);
};
