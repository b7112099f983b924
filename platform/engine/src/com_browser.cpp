// The WebBrowser object: its interfaces, the navigation verbs and the
// properties it keeps.
#include "engine/src/com_browser.h"

#include <algorithm>
#include <vector>

#include <engine/frame.h>
#include <mshtmdid.h>
#include <mshtml.h>
#include <tlogstg.h>

#include "engine/src/com_browser_frame.h"
#include "engine/src/com_browser_travel.h"
#include "engine/src/com_browser_util.h"

namespace tw::engine::com {
namespace {

VARIANT_BOOL Bool(bool b) { return b ? VARIANT_TRUE : VARIANT_FALSE; }

// The caller owns the BSTR and frees it. A null result from the conversion is reported as lack of
// memory.
HRESULT PutString(BSTR* out, const std::string& text) {
  if (!out) return E_POINTER;
  *out = Utf8ToBstr(text);
  return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

// The bridge serves as both observer and host, so the engine's notifications and its questions to
// the host arrive at one object. The destructor undoes both registrations.
WebBrowserObject::WebBrowserObject() : m_browser(std::make_unique<Browser>()) {
  m_points.Add(DIID_DWebBrowserEvents2);
  m_browser->AddObserver(&m_bridge);
  m_browser->SetHost(&m_bridge);
}

// The bridge is unhooked first, so that the browser no longer calls into this object while the
// frames, window and site are taken down.
WebBrowserObject::~WebBrowserObject() {
  m_browser->RemoveObserver(&m_bridge);
  m_browser->SetHost(nullptr);
  for (auto& [frame, object] : m_frames) {
    // Clients may still hold references to a frame object, so it is detached from this owner
    // before the map's reference is given up.
    object->Detach();
    object->Release();
  }
  m_frames.clear();
  if (m_window) DestroyWindow(m_window);
  if (m_site) m_site->Release();
  if (m_new_window) m_new_window->Release();
}

// Returns the pointer without an AddRef. Each cast selects the base subobject whose vtable matches
// the interface asked for, so a plain "this" would not do. IOleWindow is answered through
// IOleInPlaceObject, which derives from it.
void* WebBrowserObject::Find(REFIID riid) {
  if (void* face = WebBrowserFace::Find(riid)) return face;
  if (IsEqualIID(riid, IID_IServiceProvider)) return static_cast<IServiceProvider*>(this);
  if (IsEqualIID(riid, IID_IConnectionPointContainer)) return static_cast<IConnectionPointContainer*>(this);
  if (IsEqualIID(riid, IID_IOleObject)) return static_cast<IOleObject*>(this);
  if (IsEqualIID(riid, IID_IOleWindow) || IsEqualIID(riid, IID_IOleInPlaceObject))
    return static_cast<IOleInPlaceObject*>(this);
  if (IsEqualIID(riid, IID_IOleControl)) return static_cast<IOleControl*>(this);
  return nullptr;
}

// Walks the live frame tree from the top and compares addresses only. The argument is never
// dereferenced, so PruneFrames can pass the key of a frame already destroyed.
bool WebBrowserObject::FrameAlive(const Frame* frame) {
  std::vector<const Frame*> pending{&m_browser->top()};
  while (!pending.empty()) {
    const Frame* f = pending.back();
    pending.pop_back();
    if (f == frame) return true;
    for (const auto& child : f->children()) pending.push_back(child.get());
  }
  return false;
}

void WebBrowserObject::PruneFrames() {
  for (auto it = m_frames.begin(); it != m_frames.end();) {
    if (FrameAlive(it->first)) {
      ++it;
      continue;
    }
    it->second->Detach();
    it->second->Release();
    // erase gives the next valid iterator; incrementing the erased one would be undefined.
    it = m_frames.erase(it);
  }
}

// Hands out a counted reference that the caller releases. The top frame is represented by the
// control itself, other frames by a FrameObject made on first request and reused afterwards.
IDispatch* WebBrowserObject::FrameDispatch(Frame& frame) {
  if (frame.is_top()) {
    AddRef();
    return static_cast<IWebBrowser2*>(this);
  }
  // The lookup inserts a null slot for a new frame, which the next line fills through the
  // reference. The map keeps the object's first reference until PruneFrames or the destructor
  // releases it; the AddRef below is the caller's.
  FrameObject*& object = m_frames[&frame];
  if (!object) object = new FrameObject(this, &frame);
  object->AddRef();
  return object;
}

void WebBrowserObject::Fire(DISPID dispid, std::span<VARIANT> args) {
  // Events raised while frozen are dropped, not queued for later.
  if (m_freeze > 0) return;
  // A sink may drop the last reference to this object while it is called.
  AddRef();
  m_points.Fire(DIID_DWebBrowserEvents2, dispid, args);
  Release();
}

// --- navigation -------------------------------------------------------------

STDMETHODIMP WebBrowserObject::GoBack() { return m_browser->GoBack() ? S_OK : E_FAIL; }
STDMETHODIMP WebBrowserObject::GoForward() { return m_browser->GoForward() ? S_OK : E_FAIL; }
STDMETHODIMP WebBrowserObject::GoHome() {
  m_browser->GoHome();
  return S_OK;
}

// Wraps the address in a VARIANT for Navigate2. The VARIANT only borrows the BSTR, which still
// belongs to the caller, so it is not cleared here.
STDMETHODIMP WebBrowserObject::Navigate(BSTR url, VARIANT* flags, VARIANT* target, VARIANT* post_data,
                                        VARIANT* headers) {
  VARIANT v;
  V_VT(&v) = VT_BSTR;
  V_BSTR(&v) = url;
  return Navigate2(&v, flags, target, post_data, headers);
}

STDMETHODIMP WebBrowserObject::Navigate2(VARIANT* url, VARIANT* flags, VARIANT* target, VARIANT* post_data,
                                         VARIANT* headers) {
  // Only the address is required. Absent flags become 0, and an absent target or headers become
  // empty strings.
  const std::optional<std::string> address = ArgString(url);
  if (!address) return E_INVALIDARG;
  m_browser->Navigate(*address, static_cast<DWORD>(ArgLong(flags).value_or(0)), ArgString(target).value_or(""),
                      ArgBytes(post_data), ArgString(headers).value_or(""));
  // S_OK says the request was handed to the browser, not that the page loaded.
  return S_OK;
}

STDMETHODIMP WebBrowserObject::Refresh() {
  m_browser->Refresh();
  return S_OK;
}

STDMETHODIMP WebBrowserObject::Refresh2(VARIANT* level) {
  // A missing level means REFRESH_NORMAL. Levels 0 to 3 pass the check; -1 or 4 gives E_INVALIDARG
  // without touching the page.
  const LONG n = ArgLong(level).value_or(REFRESH_NORMAL);
  if (n < REFRESH_NORMAL || n > REFRESH_COMPLETELY) return E_INVALIDARG;
  m_browser->Refresh2(n);
  return S_OK;
}

STDMETHODIMP WebBrowserObject::Stop() {
  m_browser->Stop();
  return S_OK;
}

// --- what the page is ---------------------------------------------------------

STDMETHODIMP WebBrowserObject::get_Application(IDispatch** disp) {
  if (!disp) return E_POINTER;
  // The reference is for the caller, as with any interface pointer handed out.
  AddRef();
  *disp = static_cast<IWebBrowser2*>(this);
  return S_OK;
}

STDMETHODIMP WebBrowserObject::get_Document(IDispatch** disp) {
  if (!disp) return E_POINTER;
  *disp = tw::engine::com::DocumentObject(m_browser->top().document());
  // DocumentObject has already counted the caller's reference, so none is added. With no document
  // the output is null and the answer S_FALSE, which SUCCEEDED() accepts; callers must test the
  // pointer.
  return *disp ? S_OK : S_FALSE;
}

STDMETHODIMP WebBrowserObject::get_TopLevelContainer(VARIANT_BOOL* value) {
  if (!value) return E_POINTER;
  *value = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP WebBrowserObject::get_LocationName(BSTR* name) { return PutString(name, m_browser->LocationName()); }
STDMETHODIMP WebBrowserObject::get_LocationURL(BSTR* url) { return PutString(url, m_browser->LocationURL()); }

STDMETHODIMP WebBrowserObject::get_Busy(VARIANT_BOOL* value) {
  if (!value) return E_POINTER;
  *value = Bool(m_browser->Busy());
  return S_OK;
}

STDMETHODIMP WebBrowserObject::get_ReadyState(READYSTATE* state) {
  if (!state) return E_POINTER;
  *state = static_cast<READYSTATE>(m_browser->ReadyState());
  return S_OK;
}

STDMETHODIMP WebBrowserObject::get_HWND(SHANDLE_PTR* hwnd) {
  if (!hwnd) return E_POINTER;
  *hwnd = reinterpret_cast<SHANDLE_PTR>(m_window);
  // A control that is not in place has no window to give.
  return m_window ? S_OK : E_FAIL;
}

// --- properties it keeps ----------------------------------------------------------

STDMETHODIMP WebBrowserObject::get_Visible(VARIANT_BOOL* value) {
  if (!value) return E_POINTER;
  *value = Bool(m_visible);
  return S_OK;
}

STDMETHODIMP WebBrowserObject::put_Visible(VARIANT_BOOL value) {
  const bool visible = value != VARIANT_FALSE;
  // Setting the same value again raises no event. Any nonzero value counts as true, so 1 and
  // VARIANT_TRUE (-1) are the same here.
  if (visible == m_visible) return S_OK;
  // Stored before the event fires, so a handler that reads get_Visible sees the new value.
  m_visible = visible;
  VARIANT arg;
  V_VT(&arg) = VT_BOOL;
  V_BOOL(&arg) = Bool(visible);
  Fire(DISPID_ONVISIBLE, std::span(&arg, 1));
  return S_OK;
}

STDMETHODIMP WebBrowserObject::get_Offline(VARIANT_BOOL* value) {
  if (!value) return E_POINTER;
  *value = Bool(m_offline);
  return S_OK;
}

STDMETHODIMP WebBrowserObject::put_Offline(VARIANT_BOOL value) {
  // The flag must change before the notification, or an engine reading the value during the call
  // would get the old setting.
  m_offline = value != VARIANT_FALSE;
  // Offline and silent ride on the download-control value the engine reads.
  m_browser->AmbientPropertyChanged(DISPID_AMBIENT_DLCONTROL);
  return S_OK;
}

STDMETHODIMP WebBrowserObject::get_Silent(VARIANT_BOOL* value) {
  if (!value) return E_POINTER;
  *value = Bool(m_silent);
  return S_OK;
}

STDMETHODIMP WebBrowserObject::put_Silent(VARIANT_BOOL value) {
  // Same order as in put_Offline: store first, then notify. Both properties announce the one
  // ambient DISPID.
  m_silent = value != VARIANT_FALSE;
  m_browser->AmbientPropertyChanged(DISPID_AMBIENT_DLCONTROL);
  return S_OK;
}

STDMETHODIMP WebBrowserObject::get_RegisterAsBrowser(VARIANT_BOOL* value) {
  if (!value) return E_POINTER;
  *value = Bool(m_register_as_browser);
  return S_OK;
}

STDMETHODIMP WebBrowserObject::put_RegisterAsBrowser(VARIANT_BOOL value) {
  // Only remembered for get_RegisterAsBrowser; no event is fired and the browser is not told.
  m_register_as_browser = value != VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP WebBrowserObject::get_RegisterAsDropTarget(VARIANT_BOOL* value) {
  if (!value) return E_POINTER;
  *value = Bool(m_register_as_drop_target);
  return S_OK;
}

STDMETHODIMP WebBrowserObject::put_RegisterAsDropTarget(VARIANT_BOOL value) {
  m_register_as_drop_target = value != VARIANT_FALSE;
  return S_OK;
}

// --- services and events -----------------------------------------------------------

STDMETHODIMP WebBrowserObject::QueryService(REFGUID service, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  // The log can be asked for by its service id or by its interface id. It works on the browser's
  // own travel log and is given this control along with it.
  if (IsEqualGUID(service, SID_STravelLogCursor) || IsEqualGUID(service, IID_ITravelLogStg))
    return CreateTravelLogStg(m_browser->travel_log(), static_cast<IWebBrowser2*>(this), riid, ppv);
  // These services are the control itself, so riid may name any interface it answers, and
  // QueryInterface counts the reference.
  if (IsEqualGUID(service, IID_IWebBrowserApp) || IsEqualGUID(service, IID_IWebBrowser2))
    return QueryInterface(riid, ppv);
  return E_NOINTERFACE;
}

STDMETHODIMP WebBrowserObject::EnumConnectionPoints(IEnumConnectionPoints** e) {
  if (e) *e = nullptr;
  return Gap("IConnectionPointContainer::EnumConnectionPoints");
}

STDMETHODIMP WebBrowserObject::FindConnectionPoint(REFIID riid, IConnectionPoint** point) {
  return m_points.Find(riid, point);
}

// --- creation ------------------------------------------------------------------------

HRESULT CreateWebBrowser(REFIID riid, void** ppv) { return tw::com::CreateInstance<WebBrowserObject>(riid, ppv); }

// Finds the engine browser behind a COM object, whether that is the control or one of its frame
// objects, which lead to their owner's browser. Gives nullptr for null, for a foreign object and
// for a frame object without an owner. The pointer is borrowed: it is valid only while the control
// lives.
Browser* BrowserOf(IUnknown* object) {
  if (!object) return nullptr;
  if (auto* browser = dynamic_cast<WebBrowserObject*>(object)) return &browser->browser();
  if (auto* frame = dynamic_cast<FrameObject*>(object)) return frame->owner() ? &frame->owner()->browser() : nullptr;
  return nullptr;
}

}  // namespace tw::engine::com
