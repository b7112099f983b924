// RHtmlView: the engine's window of a tab.
#include "browser/HtmlView.h"

#include <exdisp.h>

IMPLEMENT_DYNCREATE(RHtmlView, CHtmlView)

BOOL RHtmlView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  // The context reaches the view's WM_CREATE, which joins the document.
  if (!CWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext)) return FALSE;

  CRect client;
  GetClientRect(&client);
  if (m_wndBrowser.CreateControl(CLSID_WebBrowser, lpszWindowName, WS_VISIBLE | WS_CHILD, client, this,
                                 AFX_IDW_PANE_FIRST)) {
    IUnknown* pUnknown = m_wndBrowser.GetControlUnknown();
    if (!pUnknown || FAILED(pUnknown->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&m_pBrowserApp))))
      m_pBrowserApp = nullptr;
  }

  SetWindowText("RHtmlView");
  // Double clicks reach the view; nothing else of the shared class's style
  // is wanted.
  ::SetClassLongPtrA(m_hWnd, GCL_STYLE, CS_DBLCLKS);

  if (!m_pBrowserApp) {
    // The control goes with its host window.
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

