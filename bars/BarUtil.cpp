// The bars' shared free functions.
#include "bars/BarUtil.h"

#include <cstring>

#include <winnls.h>

CString MakeValidFileName(LPCTSTR lpszText) {
  static const char kInvalid[] = "\\|:/?*<>,;\"";
  CString strOut;
  if (!lpszText) return strOut;
  for (LPCTSTR p = lpszText; *p;) {
    LPCTSTR pNext = CharNext(p);
    if (pNext == p + 1 && std::strchr(kInvalid, *p))
      strOut += '_';
    else
      strOut += CString(p, static_cast<int>(pNext - p));
    p = pNext;
  }
  return strOut;
}
