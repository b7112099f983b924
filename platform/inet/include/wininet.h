#pragma once
// WinINet: the options of the Internet session that the program asks and
// sets, the user's URL cache and the zones' privacy preferences. The
// connected state is a process-wide value, connected at start, that "Work
// Offline" turns to disconnected by the user.
//
// Inventory: InternetQueryOptionA / InternetSetOptionA with
// INTERNET_OPTION_CONNECTED_STATE (done), the session options of
// wininet_session.h (done); any other option: FALSE with
// ERROR_INVALID_PARAMETER, announced once as a FIXME.
#include <wintypes.h>
#include <wininet_session.h>

typedef void* HINTERNET;

#define INTERNET_OPTION_CONNECTED_STATE 50

#define INTERNET_STATE_CONNECTED 0x00000001
#define INTERNET_STATE_DISCONNECTED 0x00000002
#define INTERNET_STATE_DISCONNECTED_BY_USER 0x00000010
#define INTERNET_STATE_IDLE 0x00000100
#define INTERNET_STATE_BUSY 0x00000200

#define ISO_FORCE_DISCONNECTED 0x00000001

typedef struct {
  DWORD dwConnectedState;
  DWORD dwFlags;
} INTERNET_CONNECTED_INFO, *LPINTERNET_CONNECTED_INFO;

// The connected state is a DWORD of INTERNET_STATE_ flags. hInternet must be
// NULL (the whole process). FALSE with ERROR_INSUFFICIENT_BUFFER and the
// size needed in *lpdwBufferLength when the buffer is too small.
BOOL InternetQueryOptionA(HINTERNET hInternet, DWORD dwOption, LPVOID lpBuffer, LPDWORD lpdwBufferLength);
// Takes an INTERNET_CONNECTED_INFO; its state replaces the process's.
BOOL InternetSetOptionA(HINTERNET hInternet, DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength);
#define InternetQueryOption InternetQueryOptionA
#define InternetSetOption InternetSetOptionA

// --- the user's URL cache ----------------------------------------------------
// Every page the engine fetched and every cookie it received, kept across
// runs in a file beside the layer's registry (memory only while the registry
// is). Entries are enumerated in the order of their source URLs.
//
// Inventory: FindFirstUrlCacheEntryA (patterns NULL, "" or "*.*": every entry;
// "cookie:": the cookie entries; "visited:": the URL history entries; any
// other: FIXME, ERROR_INVALID_PARAMETER), FindNextUrlCacheEntryA,
// FindCloseUrlCache, DeleteUrlCacheEntryA: done. The layer keeps no local
// copies: lpszLocalFileName, lpHeaderInfo and lpszFileExtension are NULL.
#define NORMAL_CACHE_ENTRY 0x00000001
#define STICKY_CACHE_ENTRY 0x00000004
#define COOKIE_CACHE_ENTRY 0x00100000
#define URLHISTORY_CACHE_ENTRY 0x00200000

typedef struct _INTERNET_CACHE_ENTRY_INFOA {
  DWORD dwStructSize;
  LPSTR lpszSourceUrlName;
  LPSTR lpszLocalFileName;
  DWORD CacheEntryType;
  DWORD dwUseCount;
  DWORD dwHitRate;
  DWORD dwSizeLow;
  DWORD dwSizeHigh;
  FILETIME LastModifiedTime;
  FILETIME ExpireTime;
  FILETIME LastAccessTime;
  FILETIME LastSyncTime;
  LPSTR lpHeaderInfo;
  DWORD dwHeaderInfoSize;
  LPSTR lpszFileExtension;
  DWORD dwExemptDelta;
} INTERNET_CACHE_ENTRY_INFOA, *LPINTERNET_CACHE_ENTRY_INFOA;

// The record is variable-size: the structure, then the strings it points at.
// A buffer (of *lpcbCacheEntryInfo bytes) too small for it gives
// ERROR_INSUFFICIENT_BUFFER with the size needed in *lpcbCacheEntryInfo, and
// the next call reads the same entry again. No entry (left):
// ERROR_NO_MORE_ITEMS. FindFirst returns NULL on any failure.
HANDLE FindFirstUrlCacheEntryA(LPCSTR lpszUrlSearchPattern, LPINTERNET_CACHE_ENTRY_INFOA lpFirstCacheEntryInfo,
                               LPDWORD lpcbCacheEntryInfo);
BOOL FindNextUrlCacheEntryA(HANDLE hEnumHandle, LPINTERNET_CACHE_ENTRY_INFOA lpNextCacheEntryInfo,
                            LPDWORD lpcbCacheEntryInfo);
BOOL FindCloseUrlCache(HANDLE hEnumHandle);
// Removes the entry of that source URL (a cookie entry's cookies are then no
// longer sent); FALSE with ERROR_FILE_NOT_FOUND when there is none, and with
// ERROR_SHARING_VIOLATION for an entry in use.
BOOL DeleteUrlCacheEntryA(LPCSTR lpszUrlName);
#define FindFirstUrlCacheEntry FindFirstUrlCacheEntryA
#define FindNextUrlCacheEntry FindNextUrlCacheEntryA
#define DeleteUrlCacheEntry DeleteUrlCacheEntryA
typedef INTERNET_CACHE_ENTRY_INFOA INTERNET_CACHE_ENTRY_INFO;
typedef LPINTERNET_CACHE_ENTRY_INFOA LPINTERNET_CACHE_ENTRY_INFO;

// --- privacy preferences -----------------------------------------------------
// A zone's cookie template for first-party (type 0) and third-party (type 1)
// cookies, kept in the user's registry; Medium until set. The templates are
// stored for the program to show; the engine's cookie handling follows the
// zone's URL action 0x1A02 only. Both are exported by "wininet.dll" for
// LoadLibraryA/GetProcAddress. Results are Win32 error codes.
#define PRIVACY_TEMPLATE_NO_COOKIES 0
#define PRIVACY_TEMPLATE_HIGH 1
#define PRIVACY_TEMPLATE_MEDIUM_HIGH 2
#define PRIVACY_TEMPLATE_MEDIUM 3
#define PRIVACY_TEMPLATE_MEDIUM_LOW 4
#define PRIVACY_TEMPLATE_LOW 5
#define PRIVACY_TEMPLATE_CUSTOM 100
#define PRIVACY_TEMPLATE_ADVANCED 101
#define PRIVACY_TYPE_FIRST_PARTY 0
#define PRIVACY_TYPE_THIRD_PARTY 1

// pszBuffer may be NULL (no preference text wanted); otherwise
// *pdwBufferLength is its size in characters and becomes the text's length.
DWORD PrivacyGetZonePreferenceW(DWORD dwZone, DWORD dwType, LPDWORD pdwTemplate, LPWSTR pszBuffer,
                                LPDWORD pdwBufferLength);
// pszPreference (the custom text) may be NULL.
DWORD PrivacySetZonePreferenceW(DWORD dwZone, DWORD dwType, DWORD dwTemplate, LPCWSTR pszPreference);
typedef DWORD(WINAPI* PFNPRIVACYGETZONEPREFERENCEW)(DWORD, DWORD, LPDWORD, LPWSTR, LPDWORD);
typedef DWORD(WINAPI* PFNPRIVACYSETZONEPREFERENCEW)(DWORD, DWORD, DWORD, LPCWSTR);
