#pragma once
// CAppWindowCommandHost: the dialogs the frame's window commands open and
// that live above it: File > Open's open-location dialog (with the frame's
// address history), Help > Bug Report and the kit's keyboard map. The
// application hands one to its main frame before the frame is created. UI thread only.
#include "frame/WindowCommandHost.h"

class CAppWindowCommandHost : public CWindowCommandHost {
 public:
  BOOL RunOpenLocationDialog(CWnd* pParent, CString& strText) override;
  void RunBugReportDialog(CWnd* pParent) override;
  void RunKeyboardMapDialog(CFrameWnd* pFrame) override;
};
