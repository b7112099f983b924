#pragma once
// The shell's folder chooser: SHBrowseForFolderA and SHGetPathFromIDListA;
// the desktop folder: SHGetSpecialFolderPathA.
//
// The chooser is answered as the file choosers are (commdlg.h): a modal
// dialog (class "#32770", caption "Browse For Folder") with lpszTitle in a
// static (id 0x3742) and the folder's path in an edit (id 0x3744), OK and
// Cancel; under the test driver the test answers it (platform/testing/
// chooser.h); in a process that serves the control channel the channel does.
// The callback (lpfn) hears BFFM_INITIALIZED with the chooser's window first,
// where BFFM_SETSELECTIONA (wParam TRUE, lParam the path) sets the folder
// shown, BFFM_SETSTATUSTEXTA and BFFM_ENABLEOK are taken; then
// BFFM_SELCHANGED with the item list of the folder shown.
//
// An answer must name an existing folder (else a warning box and the chooser
// stays; a test's answer is refused). On OK the function returns an item
// list of the folder (free it with CoTaskMemFree) and copies the folder's
// name to pszDisplayName (MAX_PATH bytes); Cancel returns NULL.
// SHGetPathFromIDListA copies the list's full path (at most MAX_PATH bytes
// with its terminator); FALSE for a null or foreign list.
//
// Not provided: pidlRoot other than NULL (announced), the new dialog
// style's edit box and new-folder button (the flags are taken as given).
#include <wintypes.h>

typedef struct _SHITEMID {
  USHORT cb;
  BYTE abID[1];
} SHITEMID;
typedef struct _ITEMIDLIST {
  SHITEMID mkid;
} ITEMIDLIST, *LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;
typedef LPITEMIDLIST PIDLIST_ABSOLUTE;
typedef LPCITEMIDLIST PCIDLIST_ABSOLUTE;

typedef int(CALLBACK* BFFCALLBACK)(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

typedef struct _browseinfoA {
  HWND hwndOwner;
  LPCITEMIDLIST pidlRoot;
  LPSTR pszDisplayName;
  LPCSTR lpszTitle;
  UINT ulFlags;
  BFFCALLBACK lpfn;
  LPARAM lParam;
  int iImage;
} BROWSEINFOA, *PBROWSEINFOA, *LPBROWSEINFOA;
typedef BROWSEINFOA BROWSEINFO;
typedef LPBROWSEINFOA LPBROWSEINFO;

#define BIF_RETURNONLYFSDIRS 0x00000001
#define BIF_DONTGOBELOWDOMAIN 0x00000002
#define BIF_STATUSTEXT 0x00000004
#define BIF_RETURNFSANCESTORS 0x00000008
#define BIF_EDITBOX 0x00000010
#define BIF_VALIDATE 0x00000020
#define BIF_NEWDIALOGSTYLE 0x00000040
#define BIF_USENEWUI (BIF_NEWDIALOGSTYLE | BIF_EDITBOX)
#define BIF_NONEWFOLDERBUTTON 0x00000200

#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2
#define BFFM_VALIDATEFAILEDA 3
#define BFFM_SETSTATUSTEXTA (WM_USER + 100)
#define BFFM_ENABLEOK (WM_USER + 101)
#define BFFM_SETSELECTIONA (WM_USER + 102)
#define BFFM_SETSTATUSTEXT BFFM_SETSTATUSTEXTA
#define BFFM_SETSELECTION BFFM_SETSELECTIONA

LPITEMIDLIST SHBrowseForFolderA(LPBROWSEINFOA bi);
BOOL SHGetPathFromIDListA(LPCITEMIDLIST pidl, LPSTR path);
inline LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFOA bi) { return SHBrowseForFolderA(bi); }
inline BOOL SHGetPathFromIDList(LPCITEMIDLIST pidl, LPSTR path) { return SHGetPathFromIDListA(pidl, path); }

// The special folders: only the user's desktop (CSIDL_DESKTOP and
// CSIDL_DESKTOPDIRECTORY name the same folder): the folder
// TWPLATFORM_SHELL_DESKTOP names, else "Desktop" in the home folder (the test
// driver's ShellDesktop overrides both). The Windows path is copied to
// pszPath (MAX_PATH bytes). A missing folder is made when fCreate or
// CSIDL_FLAG_CREATE asks, else FALSE; another folder id gives FALSE.
#define CSIDL_DESKTOP 0x0000
#define CSIDL_DESKTOPDIRECTORY 0x0010
#define CSIDL_FLAG_CREATE 0x8000
BOOL SHGetSpecialFolderPathA(HWND hwnd, LPSTR pszPath, int csidl, BOOL fCreate);
inline BOOL SHGetSpecialFolderPath(HWND hwnd, LPSTR pszPath, int csidl, BOOL fCreate) {
  return SHGetSpecialFolderPathA(hwnd, pszPath, csidl, fCreate);
}
