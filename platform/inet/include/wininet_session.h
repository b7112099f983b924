#pragma once
// WinINet: the session options the HTML engine fetches with. They are one
// process-wide set shared with the URL-moniker session options (urlmon.h),
// read at the start of every fetch.
//
// Inventory: InternetSetOptionA / InternetQueryOptionA with
// INTERNET_OPTION_PROXY (INTERNET_PROXY_INFO), INTERNET_OPTION_USER_AGENT
// (a string), INTERNET_OPTION_SETTINGS_CHANGED and INTERNET_OPTION_REFRESH
// (accepted, nothing to do: the options are read at each fetch) (done).
#include <wintypes.h>

#define INTERNET_OPTION_REFRESH 37
#define INTERNET_OPTION_PROXY 38
#define INTERNET_OPTION_SETTINGS_CHANGED 39
#define INTERNET_OPTION_USER_AGENT 41

#define INTERNET_OPEN_TYPE_PRECONFIG 0
#define INTERNET_OPEN_TYPE_DIRECT 1
#define INTERNET_OPEN_TYPE_PROXY 3

// lpszProxy: "host:port" for every scheme, or "scheme=host:port" entries
// separated by blanks or ';'. lpszProxyBypass: host names (a leading "*"
// matches any prefix) separated by blanks or ';'; "<local>" stands for
// names without a dot.
typedef struct {
  DWORD dwAccessType;
  LPCSTR lpszProxy;
  LPCSTR lpszProxyBypass;
} INTERNET_PROXY_INFO, *LPINTERNET_PROXY_INFO;
