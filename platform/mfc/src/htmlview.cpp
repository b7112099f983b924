// CHtmlView: creation of the WebBrowser control and the calls on it.
#include <afxhtml.h>

#include <cstring>

// Hosts a WebBrowser control in a view and passes calls on to it through its IWebBrowser2
// interface. Create makes the view's window, then the control inside it, and keeps the interface
// pointer in m_pBrowserApp; OnDestroy or the destructor releases it. The members that call the
// browser check that pointer first, so without a browser they do nothing or return an empty, zero
// or failure value. Strings, numbers and bytes are packed into VARIANTs on the way in, and BSTRs
// are turned into CStrings on the way out.
IMPLEMENT_DYNCREATE(CHtmlView, CView)

BEGIN_MESSAGE_MAP(CHtmlView, CView)
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// A BSTR out of the browser as ANSI text; frees it.
CString take_bstr(BSTR b) {
  CString s(b);
  // The text has been copied into s by now, so the BSTR can go.
  SysFreeString(b);
  return s;
}

// Null text gives VT_EMPTY, which the browser takes as an argument left out. The caller must free
// the result with VariantClear.
VARIANT bstr_variant(LPCTSTR text) {
  VARIANT v;
  VariantInit(&v);
  if (text) {
    v.vt = VT_BSTR;
    v.bstrVal = CString(text).AllocSysString();
  }
  return v;
}

VARIANT long_variant(LONG n) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = n;
  return v;
}

// Copies the bytes into a new array, which the caller frees with VariantClear. No data, or a
// failure on the way, gives VT_EMPTY.
VARIANT bytes_variant(const void* data, DWORD size) {
  VARIANT v;
  VariantInit(&v);
  if (!data || size == 0) return v;
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, size);
  void* p = nullptr;
  if (!array || FAILED(SafeArrayAccessData(array, &p))) {
    if (array) SafeArrayDestroy(array);
    return v;
  }
  std::memcpy(p, data, size);
  // An array still locked by SafeArrayAccessData could not be destroyed by VariantClear.
  SafeArrayUnaccessData(array);
  v.vt = VT_ARRAY | VT_UI1;
  v.parray = array;
  return v;
}

// VARIANT_TRUE is -1, so a BOOL of 1 cannot be passed as it is.
VARIANT_BOOL to_variant_bool(BOOL b) { return b ? VARIANT_TRUE : VARIANT_FALSE; }

}  // namespace

CHtmlView::~CHtmlView() {
  // Still set only when OnDestroy has not released it already.
  if (m_pBrowserApp) m_pBrowserApp->Release();
  m_pBrowserApp = nullptr;
}

BOOL CHtmlView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  if (!CView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext)) return FALSE;
  CRect client;
  GetClientRect(&client);
  // The control gets the id AFX_IDW_PANE_FIRST, the same one the event sink map names; with
  // another id its events would not match the map's entries.
  if (m_wndBrowser.CreateControl(CLSID_WebBrowser, lpszWindowName, WS_VISIBLE | WS_CHILD, client, this,
                                 AFX_IDW_PANE_FIRST)) {
    IUnknown* unknown = m_wndBrowser.GetControlUnknown();
    // QueryInterface adds a reference, which this object owns from here on.
    if (!unknown || FAILED(unknown->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&m_pBrowserApp))))
      m_pBrowserApp = nullptr;
  }
  if (!m_pBrowserApp) {
    DestroyWindow();  // the control, if any, goes with its host
    return FALSE;
  }
  return TRUE;
}

BOOL CHtmlView::PreTranslateMessage(MSG* pMsg) {
  // Keys the page uses (Tab between links, Enter in a form) go to the
  // control before the frame's accelerators see them.
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_wndBrowser.m_pCtrlSite) {
    IOleInPlaceActiveObject* active = m_wndBrowser.m_pCtrlSite->m_pActiveObject;
    // Only S_OK means the key was used. Other results let it go on to the view's usual handling.
    if (active && active->TranslateAccelerator(pMsg) == S_OK) return TRUE;
  }
  return CView::PreTranslateMessage(pMsg);
}

// Nothing to draw: the control is a child window that covers the client area and paints itself.
void CHtmlView::OnDraw(CDC*) {}

void CHtmlView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  // A size message can arrive while the view's window is being created, before the control has
  // one.
  if (::IsWindow(m_wndBrowser.m_hWnd)) m_wndBrowser.MoveWindow(0, 0, cx, cy);
}

// Lets go of the browser while the windows still exist. The null pointer turns later calls into
// no-ops and keeps the destructor from releasing a second time.
void CHtmlView::OnDestroy() {
  if (m_pBrowserApp) m_pBrowserApp->Release();
  m_pBrowserApp = nullptr;
  CView::OnDestroy();
}

// --- navigation ----------------------------------------------------------------------------

void CHtmlView::Navigate2(LPCTSTR lpszURL, DWORD dwFlags, LPCTSTR lpszTargetFrameName, LPCTSTR lpszHeaders,
                          LPVOID lpvPostData, DWORD dwPostDataLen) {
  if (!m_pBrowserApp) return;
  VARIANT url = bstr_variant(lpszURL ? lpszURL : "");
  VARIANT flags = long_variant(static_cast<LONG>(dwFlags));
  VARIANT target = bstr_variant(lpszTargetFrameName);
  VARIANT post = bytes_variant(lpvPostData, dwPostDataLen);
  VARIANT headers = bstr_variant(lpszHeaders);
  m_pBrowserApp->Navigate2(&url, &flags, &target, &post, &headers);
  // The browser is handed pointers to these, so they are cleared only after the call. This frees
  // the strings and the byte array.
  for (VARIANT* v : {&url, &flags, &target, &post, &headers}) VariantClear(v);
}

// An empty array has size 0, so it becomes VT_EMPTY and no data is posted.
void CHtmlView::Navigate2(LPCTSTR lpszURL, DWORD dwFlags, CByteArray& baPostedData, LPCTSTR lpszTargetFrameName,
                          LPCTSTR lpszHeaders) {
  Navigate2(lpszURL, dwFlags, lpszTargetFrameName, lpszHeaders, baPostedData.GetData(),
            static_cast<DWORD>(baPostedData.GetSize()));
}

void CHtmlView::GoBack() {
  if (m_pBrowserApp) m_pBrowserApp->GoBack();
}
void CHtmlView::GoForward() {
  if (m_pBrowserApp) m_pBrowserApp->GoForward();
}
void CHtmlView::GoHome() {
  if (m_pBrowserApp) m_pBrowserApp->GoHome();
}
void CHtmlView::Stop() {
  if (m_pBrowserApp) m_pBrowserApp->Stop();
}
void CHtmlView::Refresh() {
  if (m_pBrowserApp) m_pBrowserApp->Refresh();
}
void CHtmlView::Refresh2(int nLevel) {
  if (!m_pBrowserApp) return;
  // A VT_I4 holds no memory, so it needs no VariantClear.
  VARIANT level = long_variant(nLevel);
  m_pBrowserApp->Refresh2(&level);
}

// --- state -----------------------------------------------------------------------------------

CString CHtmlView::GetLocationURL() const {
  BSTR b = nullptr;
  if (!m_pBrowserApp || FAILED(m_pBrowserApp->get_LocationURL(&b))) return CString();
  return take_bstr(b);
}

CString CHtmlView::GetLocationName() const {
  BSTR b = nullptr;
  if (!m_pBrowserApp || FAILED(m_pBrowserApp->get_LocationName(&b))) return CString();
  return take_bstr(b);
}

READYSTATE CHtmlView::GetReadyState() const {
  READYSTATE state = READYSTATE_UNINITIALIZED;
  if (!m_pBrowserApp || FAILED(m_pBrowserApp->get_ReadyState(&state))) return READYSTATE_UNINITIALIZED;
  return state;
}

BOOL CHtmlView::GetBusy() const {
  VARIANT_BOOL busy = VARIANT_FALSE;
  // The && chain turns VARIANT_TRUE, which is -1, into 1, and a failed call into FALSE.
  return m_pBrowserApp && SUCCEEDED(m_pBrowserApp->get_Busy(&busy)) && busy;
}

// The pointer comes with a reference that the caller must release.
LPDISPATCH CHtmlView::GetHtmlDocument() const {
  IDispatch* doc = nullptr;
  if (!m_pBrowserApp || FAILED(m_pBrowserApp->get_Document(&doc))) return nullptr;
  return doc;
}

// As with the document, the caller releases the result.
LPDISPATCH CHtmlView::GetApplication() const {
  IDispatch* app = nullptr;
  if (!m_pBrowserApp || FAILED(m_pBrowserApp->get_Application(&app))) return nullptr;
  return app;
}

// --- commands and switches ---------------------------------------------------------------------

HRESULT CHtmlView::ExecWB(OLECMDID cmdID, OLECMDEXECOPT cmdexecopt, VARIANT* pvaIn, VARIANT* pvaOut) {
  return m_pBrowserApp ? m_pBrowserApp->ExecWB(cmdID, cmdexecopt, pvaIn, pvaOut) : E_FAIL;
}

// Zero flags mean the command is not supported, which is also the answer when there is no browser
// or the call fails.
OLECMDF CHtmlView::QueryStatusWB(OLECMDID cmdID) const {
  OLECMDF flags = static_cast<OLECMDF>(0);
  if (!m_pBrowserApp || FAILED(m_pBrowserApp->QueryStatusWB(cmdID, &flags))) return static_cast<OLECMDF>(0);
  return flags;
}

void CHtmlView::SetRegisterAsBrowser(BOOL bNewValue) {
  if (m_pBrowserApp) m_pBrowserApp->put_RegisterAsBrowser(to_variant_bool(bNewValue));
}
void CHtmlView::SetRegisterAsDropTarget(BOOL bNewValue) {
  if (m_pBrowserApp) m_pBrowserApp->put_RegisterAsDropTarget(to_variant_bool(bNewValue));
}
void CHtmlView::SetSilent(BOOL bNewValue) {
  if (m_pBrowserApp) m_pBrowserApp->put_Silent(to_variant_bool(bNewValue));
}
void CHtmlView::SetOffline(BOOL bNewValue) {
  if (m_pBrowserApp) m_pBrowserApp->put_Offline(to_variant_bool(bNewValue));
}

BOOL CHtmlView::GetSilent() const {
  VARIANT_BOOL b = VARIANT_FALSE;
  return m_pBrowserApp && SUCCEEDED(m_pBrowserApp->get_Silent(&b)) && b;
}

BOOL CHtmlView::GetOffline() const {
  VARIANT_BOOL b = VARIANT_FALSE;
  return m_pBrowserApp && SUCCEEDED(m_pBrowserApp->get_Offline(&b)) && b;
}
