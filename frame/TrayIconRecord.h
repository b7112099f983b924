#pragma once
// CTrayIconRecord: the main frame's icon in the notification area. Made when
// the frame is created (not shown yet), freed when it closes. The icon is
// shown while the window hides in the tray and removed when it comes back.
#include <afx.h>
#include <shellapi.h>
#include <windows.h>

#include "core/Messages.h"

class CTrayIconRecord {
 public:
  enum { kIconID = 1, kIconSize = 16 };

  // hWnd: the frame, which gets WM_TRAY_NOTIFY; nIconResource: the icon's
  // resource (TrayIconResource), loaded here.
  CTrayIconRecord(HWND hWnd, UINT nIconResource);
  // Removes the icon when it is shown, and frees it.
  ~CTrayIconRecord();
  CTrayIconRecord(const CTrayIconRecord&) = delete;
  CTrayIconRecord& operator=(const CTrayIconRecord&) = delete;

  // Shows the icon ("Tarnwick" as its tip) unless it is shown already.
  // FALSE when the shell refused it (the record stays not shown).
  BOOL Add();
  // Removes the icon when it is shown.
  void Remove();
  BOOL IsShown() const { return m_bShown; }
  UINT GetIconResource() const { return m_nIconResource; }

  HWND m_hWnd;
  NOTIFYICONDATAA m_nid;
  // The icon resource at 16 x 16, owned; NULL when it could not be loaded.
  HICON m_hIcon = nullptr;
  UINT m_uID = kIconID;
  UINT m_uCallbackMessage = WM_TRAY_NOTIFY;
  CString m_strTip;  // empty: the tip shown is "Tarnwick"

 private:
  UINT m_nIconResource;
  BOOL m_bShown = FALSE;
};

// The icon resource for the TrayIcon setting, clamped to 0..4 (below 0
// counts as 0, above 4 as 4); icon 0 has a variant for systems older than
// Windows XP.
UINT TrayIconResource(int nTrayIcon, BOOL bWindowsXP);
