#pragma once
// URL monikers: the session options (user agent, proxy) shared with
// WinINet's (wininet_session.h).
//
// Inventory: UrlMkSetSessionOption with URLMON_OPTION_USERAGENT (a string of
// dwBufferLength bytes, an empty one restores the default),
// URLMON_OPTION_USERAGENT_REFRESH (restores the default) and
// INTERNET_OPTION_PROXY (done); UrlMkGetSessionOption with
// URLMON_OPTION_USERAGENT (done). Any other option: E_INVALIDARG, announced.
#include <wininet_session.h>
#include <wintypes.h>

#define URLMON_OPTION_USERAGENT 0x10000001
#define URLMON_OPTION_USERAGENT_REFRESH 0x10000002

HRESULT UrlMkSetSessionOption(DWORD dwOption, LPVOID pBuffer, DWORD dwBufferLength, DWORD dwReserved);
// Copies the option with its terminating NUL; E_OUTOFMEMORY (and the size
// needed in *pdwBufferLengthOut) when the buffer is too small.
HRESULT UrlMkGetSessionOption(DWORD dwOption, LPVOID pBuffer, DWORD dwBufferLength, DWORD* pdwBufferLengthOut,
                              DWORD dwReserved);
