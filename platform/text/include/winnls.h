#pragma once
// Code pages, conversions and ANSI string functions. The ANSI code page is a
// setting of the layer (1252 unless TWPLATFORM_ACP or the test driver says
// otherwise); every function here that speaks of "ANSI" follows it.
#include <wintypes.h>

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_UTF7 65000
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_NO_BEST_FIT_CHARS 0x00000400

UINT GetACP();
UINT GetOEMCP();
BOOL IsValidCodePage(UINT cp);

// Invalid input without MB_ERR_INVALID_CHARS becomes U+FFFD (to wide) or the
// default character '?' (to multibyte). A length of -1 includes the NUL.
// A destination size of 0 asks for the size needed.
int MultiByteToWideChar(UINT cp, DWORD flags, LPCSTR src, int src_len, LPWSTR dst, int dst_len);
int WideCharToMultiByte(UINT cp, DWORD flags, LPCWSTR src, int src_len, LPSTR dst, int dst_len,
                        LPCSTR default_char, LPBOOL used_default);

BOOL IsDBCSLeadByte(BYTE b);
BOOL IsDBCSLeadByteEx(UINT cp, BYTE b);
LPSTR CharNextA(LPCSTR p);
LPSTR CharPrevA(LPCSTR start, LPCSTR p);
LPSTR CharUpperA(LPSTR s);
LPSTR CharLowerA(LPSTR s);
DWORD CharUpperBuffA(LPSTR s, DWORD len);
DWORD CharLowerBuffA(LPSTR s, DWORD len);
BOOL IsCharAlphaA(CHAR c);
BOOL IsCharAlphaNumericA(CHAR c);
inline LPSTR CharNext(LPCSTR p) { return CharNextA(p); }
inline LPSTR CharPrev(LPCSTR s, LPCSTR p) { return CharPrevA(s, p); }
inline LPSTR CharUpper(LPSTR s) { return CharUpperA(s); }
inline LPSTR CharLower(LPSTR s) { return CharLowerA(s); }

// Case-blind comparison in the ANSI code page: letters of the code page fold
// (ASCII and, in 1252, the accented Latin letters); the result orders by the
// folded characters. Two strings compare equal exactly when CharLowerBuffW
// of their MultiByteToWideChar(CP_ACP) forms are equal unit for unit.
int lstrcmpiA(LPCSTR a, LPCSTR b);
// Lower-cases UTF-16 units in place with the fold lstrcmpi uses; returns len.
DWORD CharLowerBuffW(LPWSTR s, DWORD len);
int lstrcmpA(LPCSTR a, LPCSTR b);
int lstrlenA(LPCSTR s);
LPSTR lstrcpyA(LPSTR dst, LPCSTR src);
LPSTR lstrcpynA(LPSTR dst, LPCSTR src, int max_len);
LPSTR lstrcatA(LPSTR dst, LPCSTR src);
inline int lstrcmpi(LPCSTR a, LPCSTR b) { return lstrcmpiA(a, b); }
inline int lstrcmp(LPCSTR a, LPCSTR b) { return lstrcmpA(a, b); }
inline int lstrlen(LPCSTR s) { return lstrlenA(s); }
inline LPSTR lstrcpy(LPSTR d, LPCSTR s) { return lstrcpyA(d, s); }
inline LPSTR lstrcpyn(LPSTR d, LPCSTR s, int n) { return lstrcpynA(d, s, n); }
inline LPSTR lstrcat(LPSTR d, LPCSTR s) { return lstrcatA(d, s); }

// Locales: only the language matters to the layer (resources by language).
#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define LANG_JAPANESE 0x11
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SORT_DEFAULT 0x0
#define MAKELANGID(p, s) (static_cast<WORD>((static_cast<WORD>(s) << 10) | static_cast<WORD>(p)))
#define PRIMARYLANGID(l) (static_cast<WORD>(l) & 0x3ff)
#define SUBLANGID(l) (static_cast<WORD>(l) >> 10)
#define MAKELCID(l, s) (static_cast<DWORD>((static_cast<DWORD>(static_cast<WORD>(s)) << 16) | static_cast<DWORD>(static_cast<WORD>(l))))
#define LANGIDFROMLCID(l) (static_cast<WORD>(l))

LCID GetThreadLocale();
BOOL SetThreadLocale(LCID lcid);
LCID GetUserDefaultLCID();
LANGID GetUserDefaultLangID();
