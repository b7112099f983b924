#pragma once
// RHtmlView: the window that creates a tab's WebBrowser control and keeps
// its IWebBrowser2 pointer (m_pBrowserApp of the base); every tab view
// derives from it. It differs from the framework's view only in how it
// creates itself: the window text "RHtmlView" and the class style
// CS_DBLCLKS, and nothing left behind when the control cannot be made.
#include <afxhtml.h>

class RHtmlView : public CHtmlView {
  DECLARE_DYNCREATE(RHtmlView)

 public:
  RHtmlView() = default;
  ~RHtmlView() override = default;

  // Makes the window, then the control as a child filling the client area
  // (id AFX_IDW_PANE_FIRST) and takes its IWebBrowser2. FALSE, with the
  // window destroyed and no control or pointer kept, when any step fails.
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;
};

