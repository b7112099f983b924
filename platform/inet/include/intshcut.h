#pragma once
// The shell's Internet Shortcut object: one URL kept in a ".url" file.
//
// CoCreateInstance(CLSID_InternetShortcut, in process) gives an object with
// IUniformResourceLocatorA (the URL) and IPersistFile (the file). A file is
// written in the standard layout
//   [InternetShortcut]<CR><LF>
//   URL=<the URL><CR><LF>
// through a temporary file beside the target that then takes the target's
// place, so a failed save leaves the previous file as it was. Load reads the
// value of the key URL in the section [InternetShortcut] (names case-blind,
// blanks and one pair of double quotes around the value dropped, other
// sections and keys ignored, a line ending in CR, LF or both, a value ending
// at a NUL byte); a file without that key loads as "no URL". Files larger
// than 1 MiB are refused.
// The URL is kept as the bytes given (ANSI); one holding CR or LF is refused,
// since it cannot be stored on one line.
//
// Inventory: SetURL, GetURL, InvokeCommand (verbs through ShellExecuteA);
// GetClassID, IsDirty, Load, Save, SaveCompleted, GetCurFile (done).
#include <objbase.h>

DEFINE_GUID(CLSID_InternetShortcut, 0xFBF23B40, 0xE3F0, 0x101B, 0x84, 0x88, 0x00, 0xAA, 0x00, 0x3E, 0x56, 0xF8);
DEFINE_GUID(IID_IUniformResourceLocatorA, 0xFBF23B80, 0xE3F0, 0x101B, 0x84, 0x88, 0x00, 0xAA, 0x00, 0x3E, 0x56,
            0xF8);
#define IID_IUniformResourceLocator IID_IUniformResourceLocatorA

// SetURL flags: without a scheme, guess one from the text ("www." gives
// "http://", "ftp." gives "ftp://"); with USE_DEFAULT_PROTOCOL any other text
// without a scheme gets "http://".
#define IURL_SETURL_FL_GUESS_PROTOCOL 0x0001
#define IURL_SETURL_FL_USE_DEFAULT_PROTOCOL 0x0002

#define IURL_INVOKECOMMAND_FL_ALLOW_UI 0x0001
#define IURL_INVOKECOMMAND_FL_USE_DEFAULT_VERB 0x0002

typedef struct urlinvokecommandinfoA {
  DWORD dwcbSize;
  DWORD dwFlags;
  HWND hwndParent;
  LPCSTR pcszVerb;  // ignored with IURL_INVOKECOMMAND_FL_USE_DEFAULT_VERB
} URLINVOKECOMMANDINFOA, *PURLINVOKECOMMANDINFOA;
typedef URLINVOKECOMMANDINFOA URLINVOKECOMMANDINFO;
typedef PURLINVOKECOMMANDINFOA PURLINVOKECOMMANDINFO;

// Methods in the platform's order.
struct IUniformResourceLocatorA : IUnknown {
  // NULL or "" clears the URL. E_INVALIDARG for a URL holding CR or LF.
  STDMETHOD(SetURL)(LPCSTR pcszURL, DWORD dwInFlags) PURE;
  // A copy from CoTaskMemAlloc that the caller frees with CoTaskMemFree;
  // S_FALSE with NULL when there is no URL.
  STDMETHOD(GetURL)(LPSTR* ppszURL) PURE;
  // Opens the URL with the verb (default "open"); E_FAIL when there is no URL
  // or the shell cannot open it.
  STDMETHOD(InvokeCommand)(PURLINVOKECOMMANDINFOA purlici) PURE;
};
typedef IUniformResourceLocatorA IUniformResourceLocator;
typedef IUniformResourceLocatorA* PIUniformResourceLocatorA;
