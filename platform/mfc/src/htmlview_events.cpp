// CHtmlView: the WebBrowser control's events, from the sink map through the
// reflectors to the On... virtuals.
#include <afxhtml.h>

#include <cstring>

// Receives the WebBrowser control's events and turns their Automation arguments into plain
// strings, numbers, byte arrays and BOOLs for overridable handlers. The map picks a reflector by
// control id and dispatch id, and its VTS list must agree with the reflector's parameters, because
// the arguments are passed according to it. The reflector unpacks the values and calls the
// matching On... virtual. For events that can be cancelled it then writes the handler's answer
// back to the control. The default virtuals do nothing, so a derived view overrides just those it
// needs.
BEGIN_EVENTSINK_MAP(CHtmlView, CView)
  ON_EVENT(CHtmlView, AFX_IDW_PANE_FIRST, DISPID_STATUSTEXTCHANGE, StatusTextChange, VTS_BSTR)
  ON_EVENT(CHtmlView, AFX_IDW_PANE_FIRST, DISPID_PROGRESSCHANGE, ProgressChange, VTS_I4 VTS_I4)
  ON_EVENT(CHtmlView, AFX_IDW_PANE_FIRST, DISPID_COMMANDSTATECHANGE, CommandStateChange, VTS_I4 VTS_BOOL)
  ON_EVENT(CHtmlView, AFX_IDW_PANE_FIRST, DISPID_DOWNLOADBEGIN, DownloadBegin, VTS_NONE)
  ON_EVENT(CHtmlView, AFX_IDW_PANE_FIRST, DISPID_DOWNLOADCOMPLETE, DownloadComplete, VTS_NONE)
  ON_EVENT(CHtmlView, AFX_IDW_PANE_FIRST, DISPID_TITLECHANGE, TitleChange, VTS_BSTR)
  ON_EVENT(CHtmlView, AFX_IDW_PANE_FIRST, DISPID_PROPERTYCHANGE, PropertyChange, VTS_BSTR)
  ON_EVENT(CHtmlView, AFX_IDW_PANE_FIRST, DISPID_BEFORENAVIGATE2, BeforeNavigate2,
           VTS_DISPATCH VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PBOOL)
  ON_EVENT(CHtmlView, AFX_IDW_PANE_FIRST, DISPID_NEWWINDOW2, NewWindow2, VTS_PDISPATCH VTS_PBOOL)
  ON_EVENT(CHtmlView, AFX_IDW_PANE_FIRST, DISPID_NAVIGATECOMPLETE2, NavigateComplete2, VTS_DISPATCH VTS_PVARIANT)
  ON_EVENT(CHtmlView, AFX_IDW_PANE_FIRST, DISPID_DOCUMENTCOMPLETE, DocumentComplete, VTS_DISPATCH VTS_PVARIANT)
  ON_EVENT(CHtmlView, AFX_IDW_PANE_FIRST, DISPID_ONQUIT, OnQuitEvent, VTS_NONE)
  ON_EVENT(CHtmlView, AFX_IDW_PANE_FIRST, DISPID_ONVISIBLE, OnVisibleEvent, VTS_BOOL)
  ON_EVENT(CHtmlView, AFX_IDW_PANE_FIRST, DISPID_ONTOOLBAR, OnToolBarEvent, VTS_BOOL)
  ON_EVENT(CHtmlView, AFX_IDW_PANE_FIRST, DISPID_ONMENUBAR, OnMenuBarEvent, VTS_BOOL)
  ON_EVENT(CHtmlView, AFX_IDW_PANE_FIRST, DISPID_ONSTATUSBAR, OnStatusBarEvent, VTS_BOOL)
  ON_EVENT(CHtmlView, AFX_IDW_PANE_FIRST, DISPID_ONFULLSCREEN, OnFullScreenEvent, VTS_BOOL)
  ON_EVENT(CHtmlView, AFX_IDW_PANE_FIRST, DISPID_ONTHEATERMODE, OnTheaterModeEvent, VTS_BOOL)
  ON_EVENT(CHtmlView, AFX_IDW_PANE_FIRST, DISPID_NAVIGATEERROR, NavigateError,
           VTS_DISPATCH VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PBOOL)
END_EVENTSINK_MAP()

namespace {

// The text of a (possibly by-reference) string argument.
CString variant_text(const VARIANT* v) {
  if (!v) return CString();
  // An argument may be a reference to another VARIANT, so the function follows it inward. A null
  // inner pointer ends at the check above.
  if (v->vt == (VT_BYREF | VT_VARIANT)) return variant_text(v->pvarVal);
  if (v->vt == VT_BSTR) return CString(v->bstrVal);
  if (v->vt == (VT_BYREF | VT_BSTR) && v->pbstrVal) return CString(*v->pbstrVal);
  // Other types, numbers among them, are not converted and give an empty string.
  return CString();
}

// Unlike variant_text this converts: a VT_I2 of 5 or a string "5" both give 5. What cannot be
// converted gives 0.
LONG variant_long(const VARIANT* v) {
  if (!v) return 0;
  if (v->vt == (VT_BYREF | VT_VARIANT)) return variant_long(v->pvarVal);
  VARIANT out;
  VariantInit(&out);
  if (FAILED(VariantChangeType(&out, v, 0, VT_I4))) return 0;
  return out.lVal;
}

// The bytes of a VT_ARRAY|VT_UI1 argument (empty for anything else).
void variant_bytes(const VARIANT* v, CByteArray& out) {
  // Cleared first, so each early return below leaves an empty array and not old contents.
  out.RemoveAll();
  if (!v) return;
  if (v->vt == (VT_BYREF | VT_VARIANT)) return variant_bytes(v->pvarVal, out);
  SAFEARRAY* array = nullptr;
  if (v->vt == (VT_ARRAY | VT_UI1)) array = v->parray;
  if (v->vt == (VT_BYREF | VT_ARRAY | VT_UI1) && v->pparray) array = *v->pparray;
  // Bounds are inclusive, so these starting values describe an empty array. Bounds 0 and 4 mean 5
  // bytes, hence the + 1 below.
  LONG lo = 0, hi = -1;
  if (!array || FAILED(SafeArrayGetLBound(array, 1, &lo)) || FAILED(SafeArrayGetUBound(array, 1, &hi)) || hi < lo)
    return;
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) return;
  out.SetSize(hi - lo + 1);
  std::memcpy(out.GetData(), data, static_cast<size_t>(hi - lo + 1));
  // Each successful SafeArrayAccessData needs this call, or the browser's array stays locked.
  SafeArrayUnaccessData(array);
}

// Turns VARIANT_TRUE, which is -1, into TRUE, which is 1, so handlers may compare with TRUE.
BOOL is_true(VARIANT_BOOL b) { return b ? TRUE : FALSE; }

}  // namespace

// --- reflectors ------------------------------------------------------------------------------

void CHtmlView::BeforeNavigate2(LPDISPATCH, VARIANT* URL, VARIANT* Flags, VARIANT* TargetFrameName,
                                VARIANT* PostData, VARIANT* Headers, VARIANT_BOOL* Cancel) {
  CByteArray posted;
  // The handler gets a copy of the posted data; changing it does not change what the browser
  // sends.
  variant_bytes(PostData, posted);
  BOOL cancel = FALSE;
  // The strings are temporaries that live until this call returns, so a handler that needs them
  // later must copy them.
  OnBeforeNavigate2(variant_text(URL), static_cast<DWORD>(variant_long(Flags)), variant_text(TargetFrameName),
                    posted, variant_text(Headers), &cancel);
  // Written whether or not the handler touched the flag; FALSE lets the navigation go on.
  if (Cancel) *Cancel = cancel ? VARIANT_TRUE : VARIANT_FALSE;
}

void CHtmlView::NavigateComplete2(LPDISPATCH, VARIANT* URL) { OnNavigateComplete2(variant_text(URL)); }

// A page with frames raises this event for its frames as well as for itself. The dispatch pointer
// that tells them apart is not passed on, so the handler has just the address to go by.
void CHtmlView::DocumentComplete(LPDISPATCH, VARIANT* URL) { OnDocumentComplete(variant_text(URL)); }

void CHtmlView::NavigateError(LPDISPATCH, VARIANT* URL, VARIANT* Frame, VARIANT* StatusCode, VARIANT_BOOL* Cancel) {
  BOOL cancel = FALSE;
  // The code can be an HTTP status such as 404 or a failing HRESULT. The latter is negative as a
  // LONG, and the cast keeps its bits.
  OnNavigateError(variant_text(URL), variant_text(Frame), static_cast<DWORD>(variant_long(StatusCode)), &cancel);
  if (Cancel) *Cancel = cancel ? VARIANT_TRUE : VARIANT_FALSE;
}

void CHtmlView::StatusTextChange(BSTR text) { OnStatusTextChange(CString(text)); }
void CHtmlView::ProgressChange(long progress, long progressMax) { OnProgressChange(progress, progressMax); }
void CHtmlView::CommandStateChange(long command, VARIANT_BOOL enable) { OnCommandStateChange(command, is_true(enable)); }
void CHtmlView::DownloadBegin() { OnDownloadBegin(); }
void CHtmlView::DownloadComplete() { OnDownloadComplete(); }
void CHtmlView::TitleChange(BSTR text) { OnTitleChange(CString(text)); }
void CHtmlView::PropertyChange(BSTR property) { OnPropertyChange(CString(property)); }

// ppDisp goes to the handler as it came, so an override can store another browser's dispatch
// pointer there to have the new window's content open in it.
void CHtmlView::NewWindow2(LPDISPATCH* ppDisp, VARIANT_BOOL* Cancel) {
  BOOL cancel = FALSE;
  OnNewWindow2(ppDisp, &cancel);
  if (Cancel) *Cancel = cancel ? VARIANT_TRUE : VARIANT_FALSE;
}

// This and the reflectors below have names ending in Event, which keeps them apart from the
// virtuals they call.
void CHtmlView::OnQuitEvent() { OnQuit(); }
void CHtmlView::OnVisibleEvent(VARIANT_BOOL on) { OnVisible(is_true(on)); }
void CHtmlView::OnToolBarEvent(VARIANT_BOOL on) { OnToolBar(is_true(on)); }
void CHtmlView::OnMenuBarEvent(VARIANT_BOOL on) { OnMenuBar(is_true(on)); }
void CHtmlView::OnStatusBarEvent(VARIANT_BOOL on) { OnStatusBar(is_true(on)); }
void CHtmlView::OnFullScreenEvent(VARIANT_BOOL on) { OnFullScreen(is_true(on)); }
void CHtmlView::OnTheaterModeEvent(VARIANT_BOOL on) { OnTheaterMode(is_true(on)); }

// --- the virtuals' defaults --------------------------------------------------------------------

void CHtmlView::OnNavigateComplete2(LPCTSTR) {}
// Leaves the cancel flag at the FALSE set by the reflector, so navigation proceeds unless an
// override says otherwise.
void CHtmlView::OnBeforeNavigate2(LPCTSTR, DWORD, LPCTSTR, CByteArray&, LPCTSTR, BOOL*) {}
void CHtmlView::OnStatusTextChange(LPCTSTR) {}
void CHtmlView::OnProgressChange(long, long) {}
void CHtmlView::OnCommandStateChange(long, BOOL) {}
void CHtmlView::OnDownloadBegin() {}
void CHtmlView::OnDownloadComplete() {}
void CHtmlView::OnTitleChange(LPCTSTR) {}
void CHtmlView::OnPropertyChange(LPCTSTR) {}
// Touches neither argument: the new window is not cancelled and no other browser is offered for
// it.
void CHtmlView::OnNewWindow2(LPDISPATCH*, BOOL*) {}
void CHtmlView::OnDocumentComplete(LPCTSTR) {}
void CHtmlView::OnQuit() {}
void CHtmlView::OnVisible(BOOL) {}
void CHtmlView::OnToolBar(BOOL) {}
void CHtmlView::OnMenuBar(BOOL) {}
void CHtmlView::OnStatusBar(BOOL) {}
void CHtmlView::OnFullScreen(BOOL) {}
void CHtmlView::OnTheaterMode(BOOL) {}
// The flag stays FALSE here too, so the control carries on with its own handling of the error.
void CHtmlView::OnNavigateError(LPCTSTR, LPCTSTR, DWORD, BOOL*) {}
