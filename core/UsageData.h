#pragma once
// The engine's usage data the user can delete: the cache's pages, the
// cookies and the URL history. Each returns TRUE only when everything it was
// asked to delete is gone.
#include <windows.h>

// Every cache entry that is neither a cookie nor a URL history entry.
// FALSE when the enumeration failed before its end or an entry could not be
// deleted; what was deleted stays deleted.
BOOL DeleteCacheEntries();
// Every cookie entry, on the same terms.
BOOL DeleteCookieEntries();
// The engine's URL history through IUrlHistoryStg2::ClearHistory; FALSE
// when the history object cannot be made or the clearing fails.
BOOL ClearIEHistory();
