#pragma once
// The system's auto-completion of addresses for an edit box, taken from
// "SHLWAPI.DLL" at run time: a system without the library or the function
// simply offers none.
#include <afx.h>

// Flags of the library's SHAutoComplete: the URL history and the list of
// recently used addresses.
constexpr DWORD kAutoCompleteURLFlags = 0x2 | 0x4;

// Applies the auto-completion with dwFlags to the edit box. FALSE when the
// library or the function is missing or the call fails; nothing else
// happens then.
BOOL ApplyAutoComplete(HWND hwndEdit, DWORD dwFlags = kAutoCompleteURLFlags);
