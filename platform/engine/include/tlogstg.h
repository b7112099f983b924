#pragma once
// The travel log as a service of the WebBrowser control (IServiceProvider::
// QueryService(SID_STravelLogCursor, IID_ITravelLogStg)): the entries behind
// and ahead of the current page, each with its URL and title.
#include <objbase.h>
#include <unknwn.h>

DEFINE_GUID(IID_ITravelLogEntry, 0x7EBFDD87, 0xAD18, 0x11D3, 0xA4, 0xC5, 0x00, 0xC0, 0x4F, 0x72, 0xD6, 0xB8);
DEFINE_GUID(IID_IEnumTravelLogEntry, 0x7EBFDD85, 0xAD18, 0x11D3, 0xA4, 0xC5, 0x00, 0xC0, 0x4F, 0x72, 0xD6, 0xB8);
DEFINE_GUID(IID_ITravelLogStg, 0x7EBFDD80, 0xAD18, 0x11D3, 0xA4, 0xC5, 0x00, 0xC0, 0x4F, 0x72, 0xD6, 0xB8);
DEFINE_GUID(SID_STravelLogCursor, 0x7EBFDD97, 0xAD18, 0x11D3, 0xA4, 0xC5, 0x00, 0xC0, 0x4F, 0x72, 0xD6, 0xB8);

typedef DWORD TLENUMF;
#define TLEF_RELATIVE_INCLUDE_CURRENT 0x00000001
#define TLEF_RELATIVE_BACK 0x00000010
#define TLEF_RELATIVE_FORE 0x00000020
#define TLEF_INCLUDE_UNINVOKEABLE 0x00000040
#define TLEF_ABSOLUTE 0x00000031
#define TLEF_EXCLUDE_SUBFRAME_ENTRIES 0x00000080

struct ITravelLogEntry : IUnknown {
  // The strings are CoTaskMemAlloc'd for the caller (CoTaskMemFree).
  STDMETHOD(GetTitle)(LPWSTR* ppszTitle) PURE;
  STDMETHOD(GetURL)(LPWSTR* ppszURL) PURE;
};

struct IEnumTravelLogEntry : IUnknown {
  // S_FALSE when fewer than count entries were left.
  STDMETHOD(Next)(ULONG count, ITravelLogEntry** entries, ULONG* fetched) PURE;
  STDMETHOD(Skip)(ULONG count) PURE;
  STDMETHOD(Reset)() PURE;
  STDMETHOD(Clone)(IEnumTravelLogEntry** e) PURE;
};

struct ITravelLogStg : IUnknown {
  STDMETHOD(CreateEntry)(LPCWSTR pszUrl, LPCWSTR pszTitle, ITravelLogEntry* relativeTo, BOOL prepend,
                         ITravelLogEntry** entry) PURE;
  STDMETHOD(TravelTo)(ITravelLogEntry* entry) PURE;
  // Back entries and forward entries each come nearest the current page first.
  STDMETHOD(EnumEntries)(TLENUMF flags, IEnumTravelLogEntry** e) PURE;
  STDMETHOD(FindEntries)(TLENUMF flags, LPCWSTR pszUrl, IEnumTravelLogEntry** e) PURE;
  STDMETHOD(GetCount)(TLENUMF flags, DWORD* count) PURE;
  STDMETHOD(RemoveEntry)(ITravelLogEntry* entry) PURE;
  STDMETHOD(GetRelativeEntry)(int offset, ITravelLogEntry** entry) PURE;
};
