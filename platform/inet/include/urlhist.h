#pragma once
// The user's URL history: every page the browser showed at the top level,
// with its title, the time of the last visit and the number of visits.
//
// CoCreateInstance(CLSID_CUrlHistory, in process) gives an object with
// IUrlHistoryStg2 (and IUrlHistoryStg). Every object of the process reads
// and writes one store, kept across runs in the file "urlhistory" beside
// the layer's registry file (in memory only while the registry is); a file
// another process replaced is read again before the next use. A damaged
// file is begun afresh, with one line on stderr. The HTML engine enters
// every top-level page it completes (not "about:" pages, "data:" addresses
// or its own error pages); the shell's history folder (CSIDL_HISTORY,
// shlobj.h) shows the store by day and site.
//
// Inventory: AddUrl (the time of the visit is the layer's clock; a title
// given replaces the stored one, an empty or null one keeps it;
// ADDURL_ADDTOCACHE alone adds nothing), DeleteUrl, QueryUrl (STATURL_
// QUERYFLAG_NOURL and _NOTITLE leave those fields null; the strings are
// the caller's to free with CoTaskMemFree), EnumUrls (a snapshot, newest
// visit first; SetFilter with a URL prefix), AddUrlAndNotify (as AddUrl),
// ClearHistory (done); BindToObject: E_NOTIMPL.
#include <docobj.h>
#include <objbase.h>

DEFINE_GUID(CLSID_CUrlHistory, 0x3C374A40, 0xBAE4, 0x11CF, 0xBF, 0x7D, 0x00, 0xAA, 0x00, 0x69, 0x46, 0xEE);
DEFINE_GUID(IID_IUrlHistoryStg, 0x3C374A41, 0xBAE4, 0x11CF, 0xBF, 0x7D, 0x00, 0xAA, 0x00, 0x69, 0x46, 0xEE);
DEFINE_GUID(IID_IUrlHistoryStg2, 0xAFA0DC11, 0xC313, 0x11D0, 0x83, 0x1A, 0x00, 0xC0, 0x4F, 0xD5, 0xAE, 0x38);
DEFINE_GUID(IID_IEnumSTATURL, 0x3C374A42, 0xBAE4, 0x11CF, 0xBF, 0x7D, 0x00, 0xAA, 0x00, 0x69, 0x46, 0xEE);

#define STATURL_QUERYFLAG_ISCACHED 0x00010000
#define STATURL_QUERYFLAG_NOURL 0x00020000
#define STATURL_QUERYFLAG_NOTITLE 0x00040000
#define STATURL_QUERYFLAG_TOPLEVEL 0x00080000

#define STATURLFLAG_ISCACHED 0x00000001
#define STATURLFLAG_ISTOPLEVEL 0x00000002

#define ADDURL_ADDTOHISTORYANDCACHE 0
#define ADDURL_ADDTOCACHE 1

typedef struct _STATURL {
  DWORD cbSize;
  LPWSTR pwcsUrl;
  LPWSTR pwcsTitle;
  FILETIME ftLastVisited;
  FILETIME ftLastUpdated;
  FILETIME ftExpires;
  DWORD dwFlags;
} STATURL, *LPSTATURL;

// Methods in the platform's order.
struct IEnumSTATURL : IUnknown {
  STDMETHOD(Next)(ULONG celt, LPSTATURL rgelt, ULONG* pceltFetched) PURE;
  STDMETHOD(Skip)(ULONG celt) PURE;
  STDMETHOD(Reset)() PURE;
  STDMETHOD(Clone)(IEnumSTATURL** ppenum) PURE;
  STDMETHOD(SetFilter)(LPCOLESTR poszFilter, DWORD dwFlags) PURE;
};

struct IUrlHistoryStg : IUnknown {
  STDMETHOD(AddUrl)(LPCOLESTR pocsUrl, LPCOLESTR pocsTitle, DWORD dwFlags) PURE;
  STDMETHOD(DeleteUrl)(LPCOLESTR pocsUrl, DWORD dwFlags) PURE;
  STDMETHOD(QueryUrl)(LPCOLESTR pocsUrl, DWORD dwFlags, LPSTATURL lpSTATURL) PURE;
  STDMETHOD(BindToObject)(LPCOLESTR pocsUrl, REFIID riid, void** ppvOut) PURE;
  STDMETHOD(EnumUrls)(IEnumSTATURL** ppEnum) PURE;
};

struct IUrlHistoryStg2 : IUrlHistoryStg {
  STDMETHOD(AddUrlAndNotify)(LPCOLESTR pocsUrl, LPCOLESTR pocsTitle, DWORD dwFlags, BOOL fWriteHistory,
                             IOleCommandTarget* poctNotify, IUnknown* punkISFolder) PURE;
  STDMETHOD(ClearHistory)() PURE;
};
