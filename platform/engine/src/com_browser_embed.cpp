// The control's embedding: the client site it is given, its in-place window
// inside the site's window, and the host's answers it reads through the
// site (ambient properties on the site's IDispatch, the HTML host
// interfaces and the host's command target).
#include <mshtmdid.h>
#include <mshtmhst.h>
#include <mshtml.h>
#include <olectl.h>
#include <windows.h>

#include "engine/src/com_browser.h"
#include "engine/src/com_browser_util.h"
#include "engine/src/com_html_event.h"
#include "engine/src/embedding.h"

namespace tw::engine::com {
namespace {

// DoVerb's answer for a verb the object does not have (a success code).
constexpr HRESULT kInvalidVerb = static_cast<HRESULT>(0x00040180L);

}  // namespace

template <class I>
I* WebBrowserObject::SiteInterface(REFIID iid) const {
  // A null result covers both a missing site and a site without the interface, so callers need one
  // check. A non-null result carries the reference QueryInterface added, and the caller must
  // release it. The cast is unchecked, so `iid` has to be the id of `I`.
  void* p = nullptr;
  if (!m_site || FAILED(m_site->QueryInterface(iid, &p))) return nullptr;
  return static_cast<I*>(p);
}

// --- IOleObject -------------------------------------------------------------

STDMETHODIMP WebBrowserObject::SetClientSite(IOleClientSite* site) {
  // The new site is referenced before the old one is released; with the same site passed again,
  // the reverse order could drop its last reference. Null is accepted and leaves the object
  // without a site.
  if (site) site->AddRef();
  if (m_site) m_site->Release();
  m_site = site;
  // The new host may want other content.
  m_browser->AmbientPropertyChanged(DISPID_AMBIENT_DLCONTROL);
  return S_OK;
}

// The caller gets its own reference. With no site set the answer is still S_OK, with a null
// pointer.
STDMETHODIMP WebBrowserObject::GetClientSite(IOleClientSite** site) {
  if (!site) return E_POINTER;
  *site = m_site;
  if (m_site) m_site->AddRef();
  return S_OK;
}

STDMETHODIMP WebBrowserObject::SetHostNames(LPCOLESTR, LPCOLESTR) { return S_OK; }

STDMETHODIMP WebBrowserObject::Close(DWORD) {
  // The save option is ignored. The client site stays set, so a later DoVerb can build a new
  // window in it.
  InPlaceDeactivate();
  return S_OK;
}

STDMETHODIMP WebBrowserObject::SetMoniker(DWORD, IMoniker*) { return Gap("IOleObject::SetMoniker"); }
STDMETHODIMP WebBrowserObject::GetMoniker(DWORD, DWORD, IMoniker** mk) {
  // The out pointer is cleared before the failure is returned, so a caller that looks at it finds
  // null and not an old value. The other unimplemented members with an out parameter do the same.
  if (mk) *mk = nullptr;
  return Gap("IOleObject::GetMoniker");
}
STDMETHODIMP WebBrowserObject::InitFromData(IDataObject*, BOOL, DWORD) { return Gap("IOleObject::InitFromData"); }
STDMETHODIMP WebBrowserObject::GetClipboardData(DWORD, IDataObject** data) {
  if (data) *data = nullptr;
  return Gap("IOleObject::GetClipboardData");
}

STDMETHODIMP WebBrowserObject::DoVerb(LONG verb, LPMSG, IOleClientSite* active_site, LONG, HWND parent,
                                      LPCRECT pos) {
  // The four activating verbs share one path: they show the window, creating it first if needed.
  // Hiding keeps the window, and hiding before there is one still succeeds.
  switch (verb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_INPLACEACTIVATE:
    case OLEIVERB_UIACTIVATE:
      break;
    case OLEIVERB_HIDE:
      if (m_window) ShowWindow(m_window, SW_HIDE);
      return S_OK;
    default:
      return kInvalidVerb;
  }
  // On a repeated activation the caller's site, parent and rectangle are ignored; moving the
  // window is left to SetObjectRects.
  if (m_window) {
    ShowWindow(m_window, SW_SHOW);
    return S_OK;
  }
  // This has to come before the SiteInterface calls below, which ask whichever site is stored in
  // m_site.
  if (active_site && active_site != m_site) SetClientSite(active_site);
  // Without a rectangle the place starts as 0,0,0,0, so the window has no size unless the site's
  // window context supplies one below.
  RECT place = pos ? *pos : RECT{};
  if (!parent) {
    // Without a window from the caller, the in-place site says where.
    IOleInPlaceSite* in_place = SiteInterface<IOleInPlaceSite>(IID_IOleInPlaceSite);
    // Neither a parent nor an in-place site leaves nowhere to put the window.
    if (!in_place) return E_INVALIDARG;
    // CanInPlaceActivate must answer exactly S_OK, since S_FALSE is a success code that means no.
    // A refusal leaves `parent` null and ends in E_FAIL below.
    if (in_place->CanInPlaceActivate() == S_OK && SUCCEEDED(in_place->GetWindow(&parent))) {
      IOleInPlaceFrame* frame = nullptr;
      IOleInPlaceUIWindow* doc = nullptr;
      RECT clip{};
      OLEINPLACEFRAMEINFO info{};
      info.cb = sizeof info;
      // The site writes its own rectangle into `place`, replacing the one taken from `pos`. The
      // clip rectangle and frame info are required by the call but not used afterwards.
      if (SUCCEEDED(in_place->GetWindowContext(&frame, &doc, &place, &clip, &info))) {
        // Both interfaces come back with a reference that belongs to this call, and either may be
        // null.
        if (frame) frame->Release();
        if (doc) doc->Release();
      }
    }
    in_place->Release();
    if (!parent) return E_FAIL;
  }
  RegisterEmbeddingClass();
  // The rectangle holds edges while the call wants a size: 10,20,210,120 gives a window at 10,20
  // that is 200 wide and 100 high.
  m_window = CreateWindowExA(0, kEmbeddingClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                             place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
                             nullptr, nullptr, nullptr);
  if (!m_window) return E_FAIL;
  // Browser and text size are handed over before the host hears of the activation, so a host that
  // reacts inside OnInPlaceActivate meets a window already set up. The text size may have been
  // chosen through ExecWB while no window existed.
  NoteEmbedding(m_window, m_browser.get());
  NoteTextSize(m_window, m_text_size);
  if (IOleInPlaceSite* in_place = SiteInterface<IOleInPlaceSite>(IID_IOleInPlaceSite)) {
    in_place->OnInPlaceActivate();
    in_place->Release();
  }
  return S_OK;
}

STDMETHODIMP WebBrowserObject::EnumVerbs(IEnumOLEVERB** e) {
  if (e) *e = nullptr;
  return Gap("IOleObject::EnumVerbs");
}
STDMETHODIMP WebBrowserObject::Update() { return S_OK; }
STDMETHODIMP WebBrowserObject::IsUpToDate() { return S_OK; }

STDMETHODIMP WebBrowserObject::GetUserClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_WebBrowser;
  return S_OK;
}

STDMETHODIMP WebBrowserObject::GetUserType(DWORD, LPOLESTR* type) {
  if (type) *type = nullptr;
  return Gap("IOleObject::GetUserType");
}

STDMETHODIMP WebBrowserObject::SetExtent(DWORD aspect, SIZEL* size) {
  if (!size) return E_POINTER;
  // Only the content aspect has an extent; icon, thumbnail and print aspects are refused here and
  // in GetExtent.
  if (aspect != DVASPECT_CONTENT) return E_INVALIDARG;
  // The extent is only stored for GetExtent to return. The window keeps its size, which
  // SetObjectRects changes.
  m_extent = *size;
  return S_OK;
}

STDMETHODIMP WebBrowserObject::GetExtent(DWORD aspect, SIZEL* size) {
  if (!size) return E_POINTER;
  if (aspect != DVASPECT_CONTENT) return E_INVALIDARG;
  *size = m_extent;
  return S_OK;
}

STDMETHODIMP WebBrowserObject::Advise(IAdviseSink*, DWORD* connection) {
  if (connection) *connection = 0;
  return Gap("IOleObject::Advise");
}
STDMETHODIMP WebBrowserObject::Unadvise(DWORD) { return Gap("IOleObject::Unadvise"); }
STDMETHODIMP WebBrowserObject::EnumAdvise(IEnumSTATDATA** e) {
  if (e) *e = nullptr;
  return Gap("IOleObject::EnumAdvise");
}

STDMETHODIMP WebBrowserObject::GetMiscStatus(DWORD, DWORD* status) {
  if (!status) return E_POINTER;
  *status = 0;
  return S_OK;
}

STDMETHODIMP WebBrowserObject::SetColorScheme(tagLOGPALETTE*) { return Gap("IOleObject::SetColorScheme"); }

// --- IOleInPlaceObject ----------------------------------------------------------

STDMETHODIMP WebBrowserObject::GetWindow(HWND* hwnd) {
  if (!hwnd) return E_POINTER;
  *hwnd = m_window;
  // Before activation and after deactivation the caller gets a null handle together with E_FAIL.
  return m_window ? S_OK : E_FAIL;
}

STDMETHODIMP WebBrowserObject::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

STDMETHODIMP WebBrowserObject::InPlaceDeactivate() {
  // Repeated calls do nothing, so the host hears one deactivation for each window destroyed. Close
  // and the page's own quit both come through here.
  if (!m_window) return S_OK;
  HWND window = m_window;
  // The member is cleared before DestroyWindow because destruction sends messages synchronously. A
  // host that calls back in meanwhile then finds no window, and a nested call returns at the check
  // above.
  m_window = nullptr;
  DestroyWindow(window);
  if (IOleInPlaceSite* in_place = SiteInterface<IOleInPlaceSite>(IID_IOleInPlaceSite)) {
    in_place->OnInPlaceDeactivate();
    in_place->Release();
  }
  return S_OK;
}

STDMETHODIMP WebBrowserObject::UIDeactivate() { return S_OK; }

STDMETHODIMP WebBrowserObject::SetObjectRects(LPCRECT pos, LPCRECT) {
  if (!pos) return E_POINTER;
  // The position is not remembered when there is no window; DoVerb takes its rectangle from its
  // own caller or the site.
  if (m_window) MoveWindow(m_window, pos->left, pos->top, pos->right - pos->left, pos->bottom - pos->top, TRUE);
  return S_OK;
}

STDMETHODIMP WebBrowserObject::ReactivateAndUndo() { return E_NOTIMPL; }

// --- IOleControl -------------------------------------------------------------------

STDMETHODIMP WebBrowserObject::GetControlInfo(CONTROLINFO* info) {
  if (!info) return E_POINTER;
  // An empty accelerator table tells the host that the control has no mnemonics to route to it.
  info->hAccel = nullptr;
  info->cAccel = 0;
  info->dwFlags = 0;
  return S_OK;
}

STDMETHODIMP WebBrowserObject::OnMnemonic(tagMSG*) { return E_NOTIMPL; }

STDMETHODIMP WebBrowserObject::OnAmbientPropertyChange(DISPID dispid) {
  // DISPID_UNKNOWN is how a host says that several properties may have changed, so it counts as a
  // change of the download flags too.
  if (dispid == DISPID_AMBIENT_DLCONTROL || dispid == DISPID_UNKNOWN)
    m_browser->AmbientPropertyChanged(DISPID_AMBIENT_DLCONTROL);
  return S_OK;
}

STDMETHODIMP WebBrowserObject::FreezeEvents(BOOL freeze) {
  // Freezes nest: two TRUE calls and one FALSE leave the count at 1. A FALSE without a matching
  // TRUE stops at 0, so it cannot cancel a later freeze.
  m_freeze += freeze ? 1 : (m_freeze > 0 ? -1 : 0);
  return S_OK;
}

// --- the host's answers -----------------------------------------------------------------

std::optional<DWORD> WebBrowserObject::Bridge::AmbientDownloadControl() {
  std::optional<DWORD> value;
  // An absent site, a failed Invoke or a result that does not convert to a number all leave
  // `value` empty, which is different from a host that answers 0.
  if (IDispatch* ambient = o.SiteInterface<IDispatch>(IID_IDispatch)) {
    DISPPARAMS none{};
    VARIANT result;
    VariantInit(&result);
    if (SUCCEEDED(ambient->Invoke(DISPID_AMBIENT_DLCONTROL, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result,
                                  nullptr, nullptr))) {
      if (std::optional<LONG> n = ArgLong(&result)) value = static_cast<DWORD>(*n);
    }
    VariantClear(&result);
    ambient->Release();
  }
  // Without silent or offline set, the host's answer passes through unchanged, including no answer
  // at all.
  if (!o.m_silent && !o.m_offline) return value;
  // The added flags need a base when the host gave none: images, videos and sounds stay on. A
  // silent control with no host answer thus yields 0x70 | 0x40000000 = 0x40000070, while a host's
  // 0 would yield only 0x40000000.
  DWORD flags = value.value_or(DLCTL_DLIMAGES | DLCTL_VIDEOS | DLCTL_BGSOUNDS);
  if (o.m_silent) flags |= DLCTL_SILENT;
  if (o.m_offline) flags |= DLCTL_FORCEOFFLINE;
  return flags;
}

bool WebBrowserObject::Bridge::ShowContextMenu(int kind, POINT screen) {
  IDocHostUIHandler* handler = o.SiteInterface<IDocHostUIHandler>(IID_IDocHostUIHandler);
  if (!handler) return false;
  const HRESULT hr = handler->ShowContextMenu(static_cast<DWORD>(kind), &screen, nullptr, nullptr);
  handler->Release();
  // Only S_OK means the host dealt with the menu; S_FALSE is also a success code but counts as not
  // handled.
  return hr == S_OK;
}

bool WebBrowserObject::Bridge::ShowScriptError(long line, long character, long code, const std::string& message,
                                               const std::string& url, bool& keep_running) {
  // The host reads the details from the document's event object.
  const ScriptErrorDetails details{line, character, code, message, url};
  // The event must stay in scope until Exec has returned, because the host reads the error during
  // that call.
  ScopedScriptErrorEvent event(details);
  IOleCommandTarget* target = o.SiteInterface<IOleCommandTarget>(IID_IOleCommandTarget);
  if (!target) return false;
  VARIANT in, out;
  VariantInit(&in);
  VariantInit(&out);
  if (IDispatch* document = DocumentObject(o.m_browser->top().document())) {
    // The variant takes over the reference to the document, and VariantClear releases it on both
    // ways out. Without a document the argument stays VT_EMPTY.
    V_VT(&in) = VT_UNKNOWN;
    V_UNKNOWN(&in) = document;
  }
  const HRESULT hr =
      target->Exec(&CGID_DocHostCommandHandler, OLECMDID_SHOWSCRIPTERROR, OLECMDEXECOPT_DODEFAULT, &in, &out);
  target->Release();
  // These two codes mean that the host does not know the command, so the error counts as
  // unhandled. `keep_running` then keeps the caller's value.
  if (hr == OLECMDERR_E_NOTSUPPORTED || hr == OLECMDERR_E_UNKNOWNGROUP) {
    VariantClear(&in);
    VariantClear(&out);
    return false;
  }
  // The host's answer is taken only when it is a boolean; otherwise `keep_running` stays as the
  // caller set it.
  if (V_VT(&out) == VT_BOOL) keep_running = V_BOOL(&out) != VARIANT_FALSE;
  VariantClear(&in);
  VariantClear(&out);
  return true;
}

bool WebBrowserObject::Bridge::ShowMessage(const std::string& text, const std::string& caption, UINT type) {
  // The command target is asked first, and an S_OK there ends the matter. Any other answer falls
  // through to IDocHostShowUI, which receives the text and caption.
  if (IOleCommandTarget* target = o.SiteInterface<IOleCommandTarget>(IID_IOleCommandTarget)) {
    const HRESULT hr = target->Exec(&CGID_DocHostCommandHandler, OLECMDID_SHOWMESSAGE, OLECMDEXECOPT_DODEFAULT,
                                    nullptr, nullptr);
    target->Release();
    if (hr == S_OK) return true;
  }
  IDocHostShowUI* show = o.SiteInterface<IDocHostShowUI>(IID_IDocHostShowUI);
  if (!show) return false;
  BSTR wide_text = Utf8ToBstr(text), wide_caption = Utf8ToBstr(caption);
  LRESULT result = 0;
  const HRESULT hr = show->ShowMessage(o.m_window, wide_text, wide_caption, type, nullptr, 0, &result);
  SysFreeString(wide_text);
  SysFreeString(wide_caption);
  show->Release();
  return hr == S_OK;
}

}  // namespace tw::engine::com
