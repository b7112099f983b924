#pragma once
// Private-profile (INI) files, with the Windows rules:
// - every call reads the file afresh, and a write replaces it whole: the new
//   content goes to "<file>.tmp", which then takes the file's place, so a
//   failed write leaves the old file as it was; a file that does not exist
//   is created by the first write that changes something. While the
//   framework saves its state, the writes to one file are held in memory
//   (and read back from there) and the file is replaced once at the end;
// - section and key names are trimmed of blanks and tabs and compare
//   case-blind in the ANSI code page; the first matching section, and in it
//   the first matching key, counts; lines starting with ';' are comments;
// - a value is read trimmed, and quotes around the whole of it (double or
//   single) are removed; written values are stored as given;
// - lines are written with CR LF; comments, blank lines and the order of
//   untouched lines are kept.
// A file name without a folder (no '\\', '/' or ':') names a file of the
// Windows folder (GetWindowsDirectoryA), which the first write makes when it
// is missing; any other name is used as given. NULL (the system's own
// profile) is a gap that announces itself.
//
// Buffers: with nSize 0 or no buffer nothing is written and 0 returned. A
// value that does not fit is cut to nSize - 1 characters and a NUL, and
// nSize - 1 is returned. Lists (section names, key names, a section's lines)
// are NUL-separated and end with a second NUL; a list that does not fit is
// cut to nSize - 2 characters followed by two NULs, and nSize - 2 is
// returned. Otherwise the result is the number of characters written before
// the final NUL. GetLastError: ERROR_FILE_NOT_FOUND when the file, section
// or key is missing (the default was used), ERROR_MORE_DATA when cut,
// otherwise ERROR_SUCCESS.
//
// Inventory: GetPrivateProfileStringA, GetPrivateProfileIntA,
// GetPrivateProfileSectionA, GetPrivateProfileSectionNamesA,
// WritePrivateProfileStringA, WritePrivateProfileSectionA: done. The
// win.ini functions (GetProfileString...) and the wide forms: not provided.
#include <wintypes.h>

// lpAppName NULL: the names of all sections. lpKeyName NULL: the names of
// the section's keys. lpDefault (NULL: "") is used with its trailing blanks
// removed.
DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                               DWORD nSize, LPCSTR lpFileName);
// The value as a number: leading blanks, a sign, decimal digits or "0x" and
// hexadecimal digits, up to the first other character (no digits: 0). A
// missing or empty value gives nDefault.
UINT GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName);
// The section's lines, "name=value" for keys, comments and blank lines left
// out.
DWORD GetPrivateProfileSectionA(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName);
DWORD GetPrivateProfileSectionNamesA(LPSTR lpszReturnBuffer, DWORD nSize, LPCSTR lpFileName);
// lpString NULL deletes the key; lpKeyName NULL deletes the section with all
// its lines. All three names NULL: writes what is held for the file now
// (nothing held: TRUE). FALSE with the
// platform's error when the file cannot be read or written.
BOOL WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName);
// lpString: "name=value" lines, each ended by a NUL, the last by two; they
// replace every line of the section (which is appended when missing). NULL
// deletes the section.
BOOL WritePrivateProfileSectionA(LPCSTR lpAppName, LPCSTR lpString, LPCSTR lpFileName);

inline DWORD GetPrivateProfileString(LPCSTR a, LPCSTR k, LPCSTR d, LPSTR r, DWORD n, LPCSTR f) {
  return GetPrivateProfileStringA(a, k, d, r, n, f);
}
inline UINT GetPrivateProfileInt(LPCSTR a, LPCSTR k, INT d, LPCSTR f) { return GetPrivateProfileIntA(a, k, d, f); }
inline DWORD GetPrivateProfileSection(LPCSTR a, LPSTR r, DWORD n, LPCSTR f) {
  return GetPrivateProfileSectionA(a, r, n, f);
}
inline DWORD GetPrivateProfileSectionNames(LPSTR r, DWORD n, LPCSTR f) {
  return GetPrivateProfileSectionNamesA(r, n, f);
}
inline BOOL WritePrivateProfileString(LPCSTR a, LPCSTR k, LPCSTR s, LPCSTR f) {
  return WritePrivateProfileStringA(a, k, s, f);
}
inline BOOL WritePrivateProfileSection(LPCSTR a, LPCSTR s, LPCSTR f) { return WritePrivateProfileSectionA(a, s, f); }
