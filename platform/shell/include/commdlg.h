#pragma once
// The file choosers: GetOpenFileNameA and GetSaveFileNameA.
//
// A chooser shows the owner's user a modal dialog (class "#32770", its
// caption lpstrTitle or "Open" / "Save As"): the file name edit (id 1152)
// holding the initial folder's path and lpstrFile, the filter's
// descriptions in a combo (id 1136, nFilterIndex chosen), OK (IDOK) and
// Cancel. Under the test driver (platform/testing/chooser.h) the test
// answers each chooser; one that no test expects fails the test and is
// cancelled. A process that serves the control channel shows the dialog,
// which the channel's chooser requests read and answer.
//
// The answer becomes the full path: a relative name is taken in the initial
// folder (lpstrInitialDir, else the current folder), a Linux path as the
// drive's path; a name without an extension gets "." lpstrDefExt. Then:
// OFN_PATHMUSTEXIST refuses a missing folder, OFN_FILEMUSTEXIST a missing
// file (open), each with a warning box; OFN_OVERWRITEPROMPT asks "<name>
// already exists.\nDo you want to replace it?" (Yes/No) for an existing file
// (save), No going back to the chooser. A refused answer of a test or the
// channel leaves the dialog waiting (the test driver fails the test).
// On OK the path goes to lpstrFile (at most nMaxFile bytes: a longer path
// gives FALSE, CommDlgExtendedError FNERR_BUFFERTOOSMALL and the needed size
// in the buffer's first two bytes), the file name to lpstrFileTitle,
// nFileOffset and nFileExtension are set, and the function returns TRUE.
// Cancel returns FALSE with CommDlgExtendedError 0. The current folder never
// changes (as with OFN_NOCHANGEDIR).
//
// Not provided: hooks and templates (OFN_ENABLEHOOK, OFN_ENABLETEMPLATE:
// announced), multiple selection (OFN_ALLOWMULTISELECT: announced), the
// custom filter, read-only check box results.
#include <wintypes.h>

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_ENABLETEMPLATEHANDLE 0x00000080
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_SHAREAWARE 0x00004000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NOTESTFILECREATE 0x00010000
#define OFN_NONETWORKBUTTON 0x00020000
#define OFN_NOLONGNAMES 0x00040000
#define OFN_EXPLORER 0x00080000
#define OFN_NODEREFERENCELINKS 0x00100000
#define OFN_LONGNAMES 0x00200000
#define OFN_ENABLESIZING 0x00800000

#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define FNERR_SUBCLASSFAILURE 0x3001
#define FNERR_INVALIDFILENAME 0x3002
#define FNERR_BUFFERTOOSMALL 0x3003

typedef UINT_PTR(CALLBACK* LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagOFNA {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;  // pairs of description and pattern, each ending in '\0', the list in "\0\0"
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;  // 1-based
  LPSTR lpstrFile;
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
  void* pvReserved;
  DWORD dwReserved;
  DWORD FlagsEx;
} OPENFILENAMEA, *LPOPENFILENAMEA;
typedef OPENFILENAMEA OPENFILENAME;
typedef LPOPENFILENAMEA LPOPENFILENAME;

BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn);
BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn);
// The error of the last chooser of this thread; 0 after OK or Cancel.
DWORD CommDlgExtendedError();
inline BOOL GetOpenFileName(LPOPENFILENAMEA ofn) { return GetOpenFileNameA(ofn); }
inline BOOL GetSaveFileName(LPOPENFILENAMEA ofn) { return GetSaveFileNameA(ofn); }
