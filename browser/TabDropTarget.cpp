/*
 * Turns a drop on the tab strip into a navigation of the tab under the pointer. OnDragOver only
 * picks the cursor effect; OnDrop fetches the text through TakeText and passes it with a screen
 * point to DropURLOnTab, which finds the tab and its view. Windows that are no CBCGTabWnd, and
 * drops without a readable text, go to the base class.
 */
#include "browser/TabDropTarget.h"

#include "browser/QuillmarView.h"
#include "browser/TabWnd.h"
#include "browser/TabbedMDIClient.h"
#include "core/ScriptURL.h"

// Windows gives the same number for the same name each time, so registering again on every call
// does no harm.
CLIPFORMAT CTabBarDropTarget::URLFormat() {
  return static_cast<CLIPFORMAT>(::RegisterClipboardFormatA("UniformResourceLocator"));
}

// The block is freed even when it cannot be locked, so the caller must not touch the handle again.
// An empty text still counts as read.
BOOL CTabBarDropTarget::TakeText(HGLOBAL hGlobal, CString& strText) {
  if (!hGlobal) return FALSE;
  const char* p = static_cast<const char*>(::GlobalLock(hGlobal));
  BOOL read = FALSE;
  if (p) {
    // A block need not end in NUL: its size bounds the text.
    const SIZE_T size = ::GlobalSize(hGlobal);
    // Four bytes "abcd" without a NUL give n = 4; "ab", NUL, "x" gives 2.
    SIZE_T n = 0;
    while (n < size && p[n]) ++n;
    strText = CString(p, static_cast<int>(n));
    read = TRUE;
    ::GlobalUnlock(hGlobal);
  }
  ::GlobalFree(hGlobal);
  return read;
}

DROPEFFECT CTabBarDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  CBCGTabWnd* pStrip = dynamic_cast<CBCGTabWnd*>(pWnd);
  if (pStrip && pDataObject->IsDataAvailable(URLFormat()) && pStrip->TabFromPoint(point) >= 0)
    return DROPEFFECT_COPY;
  return COleDropTarget::OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

BOOL CTabBarDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
  CBCGTabWnd* pStrip = dynamic_cast<CBCGTabWnd*>(pWnd);
  if (!pStrip) return COleDropTarget::OnDrop(pWnd, pDataObject, dropEffect, point);
  CPoint ptScreen = point;
  pStrip->ClientToScreen(&ptScreen);
  CString strText;
  BOOL bText = pDataObject->IsDataAvailable(CF_TEXT) && TakeText(pDataObject->GetGlobalData(CF_TEXT), strText);
  if (!bText && pDataObject->IsDataAvailable(URLFormat()))
    bText = TakeText(pDataObject->GetGlobalData(URLFormat()), strText);
  if (!bText) return COleDropTarget::OnDrop(pWnd, pDataObject, dropEffect, point);
  DropURLOnTab(pStrip, ptScreen, strText);
  // The drop counts as handled even when DropURLOnTab found no tab or refused the text.
  return TRUE;
}

void CTabBarDropTarget::DropURLOnTab(CBCGTabWnd* pStrip, CPoint ptScreen, const CString& strURL) {
  // A page sets its own drag data: script dropped on another site's tab
  // would run in that site.
  if (!pStrip || IsScriptURL(std::string_view(strURL.GetString(), strURL.GetLength()))) return;
  CPoint ptClient = ptScreen;
  pStrip->ScreenToClient(&ptClient);
  const int nTab = pStrip->TabFromPoint(ptClient);
  CTabbedMDIClient* pClient = pStrip->GetOwnerClient();
  if (nTab < 0 || !pClient) return;
  if (CQuillmarView* pView = pClient->GetTabView(nTab)) pView->NavigateURL(strURL);
}
