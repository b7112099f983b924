#pragma once
// The process's environment variables as the program reads them.
//
// ExpandEnvironmentStringsA replaces each %NAME% of src by the variable's
// value (the name matched exactly, else whatever its case); a name with no
// variable, and a "%" without its closing one, stay as written. USERPROFILE,
// when the environment has none, is the Windows path of the home folder.
// Returns the characters the result needs with its terminator; the result
// is written only when dst holds them all (0 with ERROR_INVALID_PARAMETER
// for a null src).
// GetEnvironmentVariableA copies the value (the name as above) and returns
// its length without the terminator, or the size needed with it when the
// buffer is too small; 0 with ERROR_ENVVAR_NOT_FOUND when there is none.
#include <wintypes.h>

#ifndef ERROR_ENVVAR_NOT_FOUND
#define ERROR_ENVVAR_NOT_FOUND 203L
#endif

DWORD ExpandEnvironmentStringsA(LPCSTR src, LPSTR dst, DWORD size);
DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size);
inline DWORD ExpandEnvironmentStrings(LPCSTR s, LPSTR d, DWORD n) { return ExpandEnvironmentStringsA(s, d, n); }
inline DWORD GetEnvironmentVariable(LPCSTR n, LPSTR b, DWORD s) { return GetEnvironmentVariableA(n, b, s); }
