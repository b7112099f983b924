#pragma once
// Small system helpers: version tests, key state, starting programs, the
// version string of a file, plain-text clipboard access, the Internet
// zone's URL-action policies, and the system browser's path with the small
// registry reader behind it. None of them shows anything; each returns
// FALSE, 0 or an empty string when it fails. UI thread only.
#include <afx.h>

BOOL IsWindowsNT();
// The NT platform, version 5 with a minor version other than 0 (5.1, 5.2).
BOOL IsWindowsXP();

// TRUE while the key is held: its asynchronous state is neither 0 nor 1
// (a press since the last query alone does not count).
BOOL IsShiftDown();
BOOL IsCtrlDown();
BOOL IsAltDown();

// Starts the program (no inherited handles, default environment and
// folder, shown with nShowCmd) and closes its handles at once. The
// application name may be NULL or empty: the command line names it.
BOOL RunProgram(LPCTSTR lpszApplication, LPCTSTR lpszCommandLine, int nShowCmd);

// The "FileVersion" string of the file's version resource, in the first
// language of its translation table, at most nSize - 1 characters and
// NUL-terminated. FALSE, with the buffer untouched, when the file has no
// version resource, memory runs out or a query fails.
BOOL GetFileVersionString(LPTSTR lpszBuffer, int nSize, LPCTSTR lpszPath);

// The clipboard's CF_TEXT; bUseOle: through the OLE clipboard (needs OLE
// started). Empty when there is none or it cannot be read.
CString GetClipboardText(BOOL bUseOle);
// Puts the text on the clipboard as CF_TEXT, opened for hWndOwner (may be
// NULL). FALSE for an empty text, when memory cannot be had, or when the
// clipboard cannot be opened or take the data; the clipboard is then left
// as it was and no memory stays allocated.
BOOL SetClipboardText(LPCTSTR lpszText, HWND hWndOwner);

CString CopyString(LPCTSTR lpszText);

// The Internet zone's policy for a URL action (URLACTION_...), or 0 when the
// zone manager cannot be created or asked.
DWORD GetZonePolicy(DWORD dwAction);
BOOL IsZonePolicyDisallowed(DWORD dwAction);
// Sets the policy and marks the zone's security level as custom. TRUE only
// when every step succeeded; a failed step stops the rest.
BOOL SetZonePolicy(DWORD dwAction, DWORD dwPolicy);

// The system browser's executable, upper-cased, from the registry, or
// "C:\Program Files\Internet Explorer\IEXPLORE.EXE" when the registry does
// not say (or cannot be read and written, as for an ordinary user).
CString GetIEPath();

// One registry string named by a root key and a path: key names separated by
// backslashes, the text after the last backslash being the value's name
// (empty: the key's default value).
class CRegistryValue {
 public:
  CRegistryValue(HKEY hRoot, LPCTSTR lpszPath);
  virtual ~CRegistryValue();

  // Opens the first key with read and write access (failure: empty), opens
  // the further ones creating those that are missing, reads the value (at
  // most 256 bytes), closes every key. Empty when any step fails, the path
  // has more than ten key levels or a name of more than 255 characters, and
  // for the text "--NULLSTRING--".
  CString Read() const;

 private:
  HKEY m_hRoot;
  CString m_strPath;
};
