#pragma once
// The shell's light-weight helpers, module "SHLWAPI.DLL" of the layer's
// module table (LoadLibraryA / GetProcAddress find SHAutoComplete there).
//
// SHAutoComplete marks an edit box for the system's address completion with
// the sources the flags name. The layer keeps the flags on the edit (the
// control channel's description of the edit shows "autocomplete 0x<flags>")
// and offers no completion list of its own: the edit behaves as a plain
// edit. A window that is not an edit box: E_INVALIDARG.
#include <wintypes.h>

#define SHACF_DEFAULT 0x00000000
#define SHACF_FILESYSTEM 0x00000001
#define SHACF_URLHISTORY 0x00000002
#define SHACF_URLMRU 0x00000004
#define SHACF_USETAB 0x00000008
#define SHACF_FILESYS_ONLY 0x00000010
#define SHACF_FILESYS_DIRS 0x00000020
#define SHACF_URLALL (SHACF_URLHISTORY | SHACF_URLMRU)
#define SHACF_AUTOSUGGEST_FORCE_ON 0x10000000
#define SHACF_AUTOSUGGEST_FORCE_OFF 0x20000000
#define SHACF_AUTOAPPEND_FORCE_ON 0x40000000
#define SHACF_AUTOAPPEND_FORCE_OFF 0x80000000

HRESULT WINAPI SHAutoComplete(HWND hwndEdit, DWORD dwFlags);

// The window property that holds an edit's flags (plus one, so that
// SHACF_DEFAULT is seen too).
#define TW_AUTOCOMPLETE_PROP "TwAutoCompleteFlags"
