#pragma once
// CMainFrameOwner: what the main frame asks of the application that made it.
// The application implements it; the frame finds it through
// GetMainFrameOwner, so the frame's folder never includes the application's
// headers. UI thread only.
#include <afxwin.h>

class CBCGMDIFrameWnd;
class CQuillmarView;
class CScriptMenu;
struct SharedData;

class CMainFrameOwner {
 public:
  // A new tab: its document, child frame and view, shown without
  // activation, activated when bActivate is set; the URL is not navigated
  // (the caller does it). NULL when no tab could be made.
  virtual CQuillmarView* CreateNewTab(LPCTSTR lpszURL, BOOL bActivate, CQuillmarView* pOpener) = 0;
  // The block shared with the favorites-editing tool; NULL while the
  // application holds none.
  virtual SharedData* GetSharedBlock() const = 0;
  // A session that ends reaches neither the kit frame's close nor the
  // application's exit: the kit's state of the frame and, after a complete
  // start, the kit's layout file are written now.
  virtual void SaveKitStateForSessionEnd(CBCGMDIFrameWnd* pFrame) = 0;
  // The exit's saves as one run: from the frame's close until the
  // application has written its last file (the kit's layout at exit), the
  // folders' entries reach the disk once instead of once per file. A close
  // that does not end the window calls EndExitSaves, which ends the run at
  // once; the application's exit ends it otherwise. Calls do not nest.
  virtual void BeginExitSaves() = 0;
  virtual void EndExitSaves() = 0;
  // The scripts the Script menu lists, kept for the application's run.
  virtual CScriptMenu& GetScriptMenu() = 0;

 protected:
  ~CMainFrameOwner() = default;
};

// The running application as the main frame's owner; NULL when there is no
// application or it is no owner (a test's own).
CMainFrameOwner* GetMainFrameOwner();
