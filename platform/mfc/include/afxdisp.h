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
#include <afxcmd.h>
#include <objbase.h>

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

// The application lock: every automation object a client holds takes it.
// While it is held the application must not end: AfxOleCanExitApp is FALSE,
// and a main window closed meanwhile is only hidden by its owner, which
// takes the application out of the user's control (AfxOleSetUserCtrl
// FALSE). The last unlock then closes the main window of an application
// out of the user's control, so that it ends as its user asked; a window
// the user merely hid (in the tray, say) stays.
void AfxOleLockApp();
void AfxOleUnlockApp();
BOOL AfxOleCanExitApp();
// TRUE (the start) while the user controls the application.
void AfxOleSetUserCtrl(BOOL bUserCtrl);
BOOL AfxOleGetUserCtrl();

// A class factory for a framework class whose objects answer IDispatch (the
// class derives from CCmdTarget and from an IDispatch implementation, such
// as tw::com::Dispatch). Factories are static objects; RegisterAll hands
// every one to COM as the class object of a local server, RevokeAll takes
// them back. bMultiInstance FALSE: the running program serves every client
// (multiple use); TRUE: each client would start a program of its own, which
// the layer does not do, so such a factory registers for single use.
class COleObjectFactory : public CCmdTarget {
 public:
  COleObjectFactory(REFCLSID clsid, CRuntimeClass* pRuntimeClass, BOOL bMultiInstance, LPCTSTR lpszProgID);
  ~COleObjectFactory() override;
  COleObjectFactory(const COleObjectFactory&) = delete;
  COleObjectFactory& operator=(const COleObjectFactory&) = delete;

  BOOL Register();
  void Revoke();
  BOOL IsRegistered() const { return m_dwRegister != 0; }
  REFCLSID GetClassID() const { return m_clsid; }
  LPCTSTR GetProgID() const { return m_lpszProgID; }

  static BOOL RegisterAll();
  static void RevokeAll();
  // Writes (or with FALSE removes) the registry entries of every factory:
  // HKEY_CLASSES_ROOT\<ProgID>\CLSID, HKEY_CLASSES_ROOT\CLSID\{...}\ProgID and
  // \LocalServer32 (the program's file).
  static BOOL UpdateRegistryAll(BOOL bRegister = TRUE);
  BOOL UpdateRegistry(BOOL bRegister = TRUE);

  // Makes the object a client asks for; NULL when it cannot.
  virtual CObject* OnCreateObject();

 private:
  class ClassObject;
  CLSID m_clsid;
  CRuntimeClass* m_pRuntimeClass;
  BOOL m_bMultiInstance;
  LPCTSTR m_lpszProgID;
  DWORD m_dwRegister = 0;
  COleObjectFactory* m_pNextFactory = nullptr;
};
