// CQuillmarDoc: the page title of a tab.
#include "browser/QuillmarDoc.h"

#include <winnls.h>

IMPLEMENT_DYNCREATE(CQuillmarDoc, CDocument)

int CQuillmarDoc::CutTitleLength(LPCTSTR lpszTitle, int nMaxBytes) {
  if (!lpszTitle) return 0;
  // Character boundaries are only known walking from the start: a trail
  // byte may lie in the lead-byte range.
  LPCTSTR p = lpszTitle;
  while (*p) {
    LPCTSTR pNext = CharNext(p);
    if (pNext - lpszTitle > nMaxBytes) break;
    p = pNext;
  }
  return static_cast<int>(p - lpszTitle);
}

void CQuillmarDoc::SetTitle(LPCTSTR lpszTitle) {
  CString strTitle(lpszTitle ? lpszTitle : "");
  CDocument::SetTitle(strTitle.Left(CutTitleLength(strTitle, kMaxTitleBytes)));
}

BOOL CQuillmarDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  SetTitle("");
  return TRUE;
}
