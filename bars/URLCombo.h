#pragma once
// CURLCombo: the flat combo of the address bar and of the search bar's
// keyword and engine boxes.
//
// Before the combo's default processing (PreTranslateMessage, so the keys
// of its edit box count too):
// - WM_MOUSEWHEEL with m_bForwardWheel goes to the application's main
//   window instead (same wParam, lParam);
// - Enter posts WM_COMMAND m_nEnterCommand to m_hWndCommand when both are
//   set, and is eaten;
// - Tab without Ctrl gives the focus to m_hWndNext (Shift+Tab:
//   m_hWndPrev) when that is set, and is eaten;
// - Ctrl+Down posts m_nCtrlDownCommand to m_hWndCommand when both are set.
// Anything else gets the default processing.
//
// With m_bDragEnabled, dragging the icon writes an Internet shortcut of the
// shown page (the active tab, else the combo text) into the hidden
// "~shortcuts" folder of the user folder and offers it as a file (CF_HDROP)
// and as text (CF_TEXT, the URL). The combo owns those files: it deletes
// them, and the folder when it is then empty, when it is destroyed.
#include <vector>

#include "bars/FlatCombo.h"

class CURLCombo : public CFlatCombo {
 public:
  CURLCombo();
  ~CURLCombo() override;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnIconDrag() override;

  // Set by the owners right after creation; none of the windows is owned.
  HWND m_hWndNext = nullptr;  // gets the focus on Tab
  HWND m_hWndPrev = nullptr;  // gets the focus on Shift+Tab
  WORD m_nEnterCommand = 0;  // posted on Enter; 0 = none
  WORD m_nCtrlDownCommand = 0;  // posted on Ctrl+Down; 0 = none
  HWND m_hWndCommand = nullptr;  // receives both commands as WM_COMMAND
  BOOL m_bDragEnabled = FALSE;
  BOOL m_bForwardWheel = FALSE;

  // Paths of the shortcut files the drags of this run have written.
  const std::vector<CString>& GetShortcutFiles() const { return m_arrShortcutFiles; }

  // Writes the shortcut of the shown page into "~shortcuts" and returns its
  // path; empty (and nothing written) when the title or the URL is empty.
  // bFailed is set when the file could not be written.
  CString CreateDragShortcut(CString& strURL, BOOL& bFailed);

 protected:
  void DeleteShortcutFiles();
  std::vector<CString> m_arrShortcutFiles;
};
