#pragma once
// CBCGKeyboardManager: keeps the main frame's accelerator table, the one
// its PreTranslateMessage uses, and saves / restores it through the store.
// A table the manager made (from a saved state or UpdateAcellTable) belongs
// to the manager; a resource table is never destroyed.
#include <afxwin.h>

class CBCGKeyboardManager : public CObject {
 public:
  CBCGKeyboardManager();
  ~CBCGKeyboardManager() override;

  // Restores pDefaultFrame's table (NULL: the main window's). A saved table
  // that cannot be made leaves the frame's.
  BOOL LoadState(LPCTSTR lpszProfileName = nullptr, CFrameWnd* pDefaultFrame = nullptr);
  BOOL SaveState(LPCTSTR lpszProfileName = nullptr, CFrameWnd* pDefaultFrame = nullptr);
  // The frame's table goes back to the one it was loaded with.
  void ResetAll();

  // Replaces the frame's table with these entries (nSize >= 1); the template
  // argument (documents' shared tables) is not used yet.
  static BOOL UpdateAcellTable(void* pTemplate, LPACCEL lpAccel, int nSize, CFrameWnd* pDefaultFrame = nullptr);
  static BOOL UpdateAcellTable(void* pTemplate, HACCEL hAccelNew, CFrameWnd* pDefaultFrame = nullptr);
  // The key text of the first entry for uiCmd ("Ctrl+N"), FALSE when none.
  static BOOL FindDefaultAccelerator(UINT uiCmd, CString& str, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame = TRUE);
};

extern CBCGKeyboardManager* g_pKeyboardManager;
