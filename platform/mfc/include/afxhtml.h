#pragma once
// CHtmlView: a view that hosts the WebBrowser control.
//
// Create makes the view's window, then the control as its child
// (CWnd::CreateControl of CLSID_WebBrowser, id AFX_IDW_PANE_FIRST, filling
// the client area; control containment must be enabled), and keeps the
// control's IWebBrowser2 in m_pBrowserApp. When either fails, nothing is
// left: the window is destroyed and Create answers FALSE. The control
// follows the view's size; the pointer is released at WM_DESTROY.
//
// The members below call the browser; without one they do nothing and
// answer empty, 0 or FALSE. Strings cross as ANSI text (the code page).
//
// Events: the view's event sink map takes the control's DWebBrowserEvents2
// events. Each reaches an event reflector with the raw arguments (the
// frame's IDispatch first where the event has one), which a class may
// override, and the reflector calls the On... virtual with plain ones. A
// class receives other events of the control with its own event sink map
// (ON_EVENT with AFX_IDW_PANE_FIRST); its entries come before the view's.
#include <afxcoll.h>
#include <afxocc.h>
#include <afxview.h>
#include <exdisp.h>
#include <mshtmhst.h>

class CHtmlView : public CView {
  DECLARE_DYNCREATE(CHtmlView)

 public:
  CHtmlView() = default;
  ~CHtmlView() override;

  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // --- navigation -------------------------------------------------------------
  void Navigate2(LPCTSTR lpszURL, DWORD dwFlags = 0, LPCTSTR lpszTargetFrameName = nullptr,
                 LPCTSTR lpszHeaders = nullptr, LPVOID lpvPostData = nullptr, DWORD dwPostDataLen = 0);
  void Navigate2(LPCTSTR lpszURL, DWORD dwFlags, CByteArray& baPostedData, LPCTSTR lpszTargetFrameName = nullptr,
                 LPCTSTR lpszHeaders = nullptr);
  void GoBack();
  void GoForward();
  void GoHome();
  void Stop();
  void Refresh();
  void Refresh2(int nLevel);  // RefreshConstants

  // --- state ------------------------------------------------------------------
  CString GetLocationURL() const;
  CString GetLocationName() const;
  READYSTATE GetReadyState() const;  // READYSTATE_UNINITIALIZED without a browser
  BOOL GetBusy() const;
  // AddRef'd for the caller; NULL when there is none.
  LPDISPATCH GetHtmlDocument() const;
  LPDISPATCH GetApplication() const;

  // --- commands and switches ----------------------------------------------------
  HRESULT ExecWB(OLECMDID cmdID, OLECMDEXECOPT cmdexecopt, VARIANT* pvaIn, VARIANT* pvaOut);
  OLECMDF QueryStatusWB(OLECMDID cmdID) const;  // 0 without a browser
  void SetRegisterAsBrowser(BOOL bNewValue);
  void SetRegisterAsDropTarget(BOOL bNewValue);
  void SetSilent(BOOL bNewValue);
  void SetOffline(BOOL bNewValue);
  BOOL GetSilent() const;
  BOOL GetOffline() const;

  // --- event virtuals (defaults do nothing) -------------------------------------
  virtual void OnNavigateComplete2(LPCTSTR strURL);
  // *pbCancel = TRUE stops the navigation.
  virtual void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                                 CByteArray& baPostedData, LPCTSTR lpszHeaders, BOOL* pbCancel);
  virtual void OnStatusTextChange(LPCTSTR lpszText);
  virtual void OnProgressChange(long nProgress, long nProgressMax);
  virtual void OnCommandStateChange(long nCommand, BOOL bEnable);
  virtual void OnDownloadBegin();
  virtual void OnDownloadComplete();
  virtual void OnTitleChange(LPCTSTR lpszText);
  virtual void OnPropertyChange(LPCTSTR lpszProperty);
  // *ppDisp: the browser that takes the new window; *Cancel = TRUE: none.
  virtual void OnNewWindow2(LPDISPATCH* ppDisp, BOOL* Cancel);
  virtual void OnDocumentComplete(LPCTSTR lpszURL);
  virtual void OnQuit();
  virtual void OnVisible(BOOL bVisible);
  virtual void OnToolBar(BOOL bToolBar);
  virtual void OnMenuBar(BOOL bMenuBar);
  virtual void OnStatusBar(BOOL bStatusBar);
  virtual void OnFullScreen(BOOL bFullScreen);
  virtual void OnTheaterMode(BOOL bTheaterMode);
  // *pbCancel = TRUE: the control does not show its error page.
  virtual void OnNavigateError(LPCTSTR lpszURL, LPCTSTR lpszFrame, DWORD dwError, BOOL* pbCancel);

  // --- event reflectors (raw arguments) ------------------------------------------
  virtual void BeforeNavigate2(LPDISPATCH pDisp, VARIANT* URL, VARIANT* Flags, VARIANT* TargetFrameName,
                               VARIANT* PostData, VARIANT* Headers, VARIANT_BOOL* Cancel);
  virtual void NavigateComplete2(LPDISPATCH pDisp, VARIANT* URL);
  virtual void DocumentComplete(LPDISPATCH pDisp, VARIANT* URL);
  virtual void NavigateError(LPDISPATCH pDisp, VARIANT* URL, VARIANT* Frame, VARIANT* StatusCode,
                             VARIANT_BOOL* Cancel);

  IWebBrowser2* m_pBrowserApp = nullptr;  // owned reference
  CWnd m_wndBrowser;                      // the control's window

 protected:
  void OnDraw(CDC* pDC) override;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  // Reflectors of the events with simple arguments.
  void StatusTextChange(BSTR text);
  void ProgressChange(long progress, long progressMax);
  void CommandStateChange(long command, VARIANT_BOOL enable);
  void DownloadBegin();
  void DownloadComplete();
  void TitleChange(BSTR text);
  void PropertyChange(BSTR property);
  void NewWindow2(LPDISPATCH* ppDisp, VARIANT_BOOL* Cancel);
  void OnQuitEvent();
  void OnVisibleEvent(VARIANT_BOOL visible);
  void OnToolBarEvent(VARIANT_BOOL on);
  void OnMenuBarEvent(VARIANT_BOOL on);
  void OnStatusBarEvent(VARIANT_BOOL on);
  void OnFullScreenEvent(VARIANT_BOOL on);
  void OnTheaterModeEvent(VARIANT_BOOL on);
  DECLARE_EVENTSINK_MAP()
};
