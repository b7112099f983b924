#pragma once
// The framework's OLE start-up: AfxOleInit and the application's OLE
// message filter.
//
// AfxOleInit starts COM/OLE on the UI thread once; later calls only report
// whether the first one succeeded. The message filter keeps the two dialogs
// the framework would show while an outgoing call waits (server busy, not
// responding); the layer never shows them, it only remembers the switches.
// Control containment (AfxEnableControlContainer) is declared in afxocc.h.
#include <afx.h>
#include <afxvariant.h>

class COleMessageFilter : public CObject {
 public:
  COleMessageFilter() = default;
  ~COleMessageFilter() override = default;

  void EnableBusyDialog(BOOL bEnable = TRUE) { m_bEnableBusy = bEnable; }
  void EnableNotRespondingDialog(BOOL bEnable = TRUE) { m_bEnableNotResponding = bEnable; }
  BOOL IsBusyDialogEnabled() const { return m_bEnableBusy; }
  BOOL IsNotRespondingDialogEnabled() const { return m_bEnableNotResponding; }

 private:
  BOOL m_bEnableBusy = TRUE;
  BOOL m_bEnableNotResponding = TRUE;
};

// TRUE when OLE runs on this thread (started now or earlier).
BOOL AfxOleInit();
// Ends what AfxOleInit started; the application's exit calls it, so a
// later start in the same process begins from a thread without OLE.
void AfxOleTerm(BOOL bJustRevoke = FALSE);
// The filter AfxOleInit installed; NULL before it succeeded.
COleMessageFilter* AfxOleGetMessageFilter();
