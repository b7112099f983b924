/*
 * Accepts drags that offer a file list, ANSI text or a URL and makes the drop the window text of
 * the control under it. OnDragEnter and OnDragOver only test the formats on offer; OnDrop fetches
 * the data, trying files first, then text, then the URL. Text and URL blocks pass through
 * GlobalText, and other data goes to COleDropTarget.
 */
#include "bars/ComboDropTarget.h"

#include <shellapi.h>

namespace {

// The text of a global block, stopping at its first NUL or its end.
CString GlobalText(HGLOBAL hGlobal) {
  // Takes ownership of hGlobal: the block is freed below, so the caller must not use the handle
  // afterwards. A null handle gives an empty string.
  CString strText;
  if (!hGlobal) return strText;
  const char* p = static_cast<const char*>(::GlobalLock(hGlobal));
  if (p) {
    const SIZE_T size = ::GlobalSize(hGlobal);
    // The block may be larger than its text or lack a NUL, so both limits apply: 8 bytes starting
    // with abc and a NUL give n = 3.
    SIZE_T n = 0;
    while (n < size && p[n]) ++n;
    strText = CString(p, static_cast<int>(n));
  }
  ::GlobalUnlock(hGlobal);
  ::GlobalFree(hGlobal);
  return strText;
}

}  // namespace

CLIPFORMAT CComboDropTarget::URLFormat() {
  static const CLIPFORMAT cf = static_cast<CLIPFORMAT>(::RegisterClipboardFormatA("UniformResourceLocator"));
  return cf;
}

DROPEFFECT CComboDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                         CPoint point) {
  return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

DROPEFFECT CComboDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                        CPoint point) {
  if (pDataObject->IsDataAvailable(CF_HDROP) || pDataObject->IsDataAvailable(CF_TEXT) ||
      pDataObject->IsDataAvailable(URLFormat()))
    return DROPEFFECT_COPY;
  return COleDropTarget::OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

BOOL CComboDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
  if (pDataObject->IsDataAvailable(CF_HDROP)) {
    HGLOBAL hDrop = pDataObject->GetGlobalData(CF_HDROP);
    HDROP hDropInfo = static_cast<HDROP>(hDrop);
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT nFiles = hDrop ? ::DragQueryFile(hDropInfo, 0xFFFFFFFF, nullptr, 0) : 0;
    CString strFirst;
    for (UINT i = 0; i < nFiles; ++i) {
      char szPath[MAX_PATH + 1] = {};
      ::DragQueryFile(hDropInfo, i, szPath, MAX_PATH);
      if (i == 0) strFirst = szPath;
    }
    if (hDrop) ::GlobalFree(hDrop);
    // An empty file list falls through to the text formats.
    if (nFiles > 0) {
      pWnd->SetWindowText(strFirst);
      return TRUE;
    }
  }
  if (pDataObject->IsDataAvailable(CF_TEXT)) {
    pWnd->SetWindowText(GlobalText(pDataObject->GetGlobalData(CF_TEXT)));
    return TRUE;
  }
  if (pDataObject->IsDataAvailable(URLFormat())) {
    pWnd->SetWindowText(GlobalText(pDataObject->GetGlobalData(URLFormat())));
    return TRUE;
  }
  return COleDropTarget::OnDrop(pWnd, pDataObject, dropEffect, point);
}
