#include "core/UsageData.h"

#include <urlhist.h>
#include <wininet.h>

#include <vector>

namespace {

constexpr DWORD kKeptTypes = COOKIE_CACHE_ENTRY | URLHISTORY_CACHE_ENTRY;

// Enumerates the entries of the pattern into a buffer that grows to the
// size the cache asks for (the same entry is then read again) and deletes
// those whose type the filter chooses.
BOOL DeleteEnumerated(LPCSTR lpszPattern, BOOL (*pfnChosen)(DWORD dwType)) {
  std::vector<BYTE> buffer(4096);
  auto info = [&] { return reinterpret_cast<LPINTERNET_CACHE_ENTRY_INFOA>(buffer.data()); };
  // A size asked for that is no larger than the buffer would loop for ever:
  // the enumeration is then broken.
  auto grow = [&](DWORD dwNeeded) {
    if (dwNeeded <= buffer.size()) return FALSE;
    buffer.resize(dwNeeded);
    return TRUE;
  };
  DWORD dwSize = static_cast<DWORD>(buffer.size());
  HANDLE hFind = FindFirstUrlCacheEntry(lpszPattern, info(), &dwSize);
  while (!hFind && GetLastError() == ERROR_INSUFFICIENT_BUFFER && grow(dwSize)) {
    dwSize = static_cast<DWORD>(buffer.size());
    hFind = FindFirstUrlCacheEntry(lpszPattern, info(), &dwSize);
  }
  if (!hFind) return GetLastError() == ERROR_NO_MORE_ITEMS;
  BOOL bAllDeleted = TRUE;
  DWORD dwEnd = ERROR_SUCCESS;
  for (;;) {
    if (pfnChosen(info()->CacheEntryType) && !DeleteUrlCacheEntry(info()->lpszSourceUrlName)) bAllDeleted = FALSE;
    dwSize = static_cast<DWORD>(buffer.size());
    BOOL bNext = FindNextUrlCacheEntry(hFind, info(), &dwSize);
    while (!bNext && GetLastError() == ERROR_INSUFFICIENT_BUFFER && grow(dwSize)) {
      dwSize = static_cast<DWORD>(buffer.size());
      bNext = FindNextUrlCacheEntry(hFind, info(), &dwSize);
    }
    if (!bNext) {
      dwEnd = GetLastError();
      break;
    }
  }
  FindCloseUrlCache(hFind);
  return dwEnd == ERROR_NO_MORE_ITEMS && bAllDeleted;
}

BOOL IsTemporaryEntry(DWORD dwType) { return (dwType & kKeptTypes) == 0; }
BOOL IsCookieEntry(DWORD dwType) { return (dwType & COOKIE_CACHE_ENTRY) != 0; }

}  // namespace

BOOL DeleteCacheEntries() { return DeleteEnumerated(nullptr, &IsTemporaryEntry); }

BOOL DeleteCookieEntries() { return DeleteEnumerated("cookie:", &IsCookieEntry); }

BOOL ClearIEHistory() {
  IUrlHistoryStg2* pHistory = nullptr;
  if (FAILED(CoCreateInstance(CLSID_CUrlHistory, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                              IID_IUrlHistoryStg2, reinterpret_cast<void**>(&pHistory))) ||
      !pHistory)
    return FALSE;
  const HRESULT hr = pHistory->ClearHistory();
  pHistory->Release();
  return SUCCEEDED(hr);
}
