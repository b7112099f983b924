#pragma once
// CBarHost: what a bar or panel asks of the window that owns it. The main
// frame implements it; a bar finds it through GetBarHost, so the bars'
// folder never includes the frame's headers. Bars report intent and never
// open or close tabs themselves. UI thread only.
#include <afxwin.h>

class CQuillmarView;
struct SecurityRecord;

class CBarHost {
 public:
  // The one door for new tabs; NULL when no tab was made. bUserChosen: the
  // address was typed or chosen by the user.
  virtual CQuillmarView* OpenNewWindow(LPCTSTR lpszURL, BOOL bActivate, CQuillmarView* pOpener = nullptr,
                                       BOOL bNewWindowRequest = FALSE, LPDISPATCH* ppDisp = nullptr,
                                       const SecurityRecord* pSecurity = nullptr, BOOL bUserChosen = FALSE) = 0;

 protected:
  ~CBarHost() = default;
};

// The thread's main window as the bars' owner; NULL when there is none or it
// is another window (a test's own).
CBarHost* GetBarHost();
