/*
 * Implements the control that the containment tests host. The container gives it a site, sizes it
 * and activates it; the control answers through that site, asking it for ambient properties, its
 * parent window and its rectangle. Calls worth checking append to one static log, which tests
 * compare as a single string, so the order of calls is part of the result. The log, the behaviour
 * switches, the live count and the last-made pointer are shared by all instances and have to be
 * reset between tests.
 */
#include "occ_test_control.h"

#include <cstdio>

namespace tw::testing {

TestControl* TestControl::last = nullptr;
TestControlBehaviour TestControl::behaviour;
std::string TestControl::log;
int TestControl::alive = 0;

namespace {
// The separator goes in front of an entry only when the log already has text, so two entries read
// "a / b".
void add(const std::string& line) { TestControl::log += (TestControl::log.empty() ? "" : " / ") + line; }
}  // namespace

TestControl::TestControl() {
  // The events interface has to be known to m_points before a container looks for it through
  // FindConnectionPoint.
  m_points.Add(DIID_TestControlEvents);
  last = this;
  ++alive;
}

TestControl::~TestControl() {
  // Covers a control that is released without a final SetClientSite(NULL).
  if (m_site) m_site->Release();
  // An older control that dies after a newer one was made must not clear the newer one's pointer.
  if (last == this) last = nullptr;
  --alive;
}

// Each cast matters: the bases lie at different addresses, so returning plain this would hand out
// the wrong table. IOleWindow and IProvideClassInfo are served by the interfaces derived from
// them.
void* TestControl::Find(REFIID riid) {
  if (IsEqualIID(riid, IID_IOleObject)) return static_cast<IOleObject*>(this);
  if (IsEqualIID(riid, IID_IOleWindow) || IsEqualIID(riid, IID_IOleInPlaceObject))
    return static_cast<IOleInPlaceObject*>(this);
  if (IsEqualIID(riid, IID_IOleControl)) return static_cast<IOleControl*>(this);
  if (IsEqualIID(riid, IID_IConnectionPointContainer)) return static_cast<IConnectionPointContainer*>(this);
  if (IsEqualIID(riid, IID_IProvideClassInfo) || IsEqualIID(riid, IID_IProvideClassInfo2))
    return static_cast<IProvideClassInfo2*>(this);
  return nullptr;
}

std::string TestControl::Ambient(DISPID id) {
  IDispatch* disp = nullptr;
  if (!m_site || FAILED(m_site->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&disp)))) return "no dispatch";
  VARIANT v;
  VariantInit(&v);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  // No arguments are passed, and a property the site doesn't know shows up as a failing hr, which
  // is reported as text rather than dropped.
  const HRESULT hr = disp->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &v, nullptr, nullptr);
  disp->Release();
  char buf[64];
  if (FAILED(hr))
    std::snprintf(buf, sizeof buf, "hr=0x%08X", static_cast<unsigned>(hr));
  else if (v.vt == VT_BOOL)
    std::snprintf(buf, sizeof buf, "bool=%d", v.boolVal ? 1 : 0);
  else if (v.vt == VT_I4)
    std::snprintf(buf, sizeof buf, "i4=0x%X", static_cast<unsigned>(v.lVal));
  else
    std::snprintf(buf, sizeof buf, "vt=%d", v.vt);
  VariantClear(&v);
  return buf;
}

STDMETHODIMP TestControl::SetClientSite(IOleClientSite* pClientSite) {
  add(pClientSite ? "SetClientSite" : "SetClientSite(NULL)");
  // The new site is counted before the old one is released, so setting the same site again cannot
  // free it in between.
  if (pClientSite) pClientSite->AddRef();
  if (m_site) m_site->Release();
  m_site = pClientSite;
  return S_OK;
}

STDMETHODIMP TestControl::GetClientSite(IOleClientSite** pp) {
  if (!pp) return E_POINTER;
  *pp = m_site;
  if (m_site) m_site->AddRef();
  return S_OK;
}

STDMETHODIMP TestControl::Close(DWORD dwSaveOption) {
  add("Close " + std::to_string(dwSaveOption));
  // The window may already be gone, for instance with its parent, so the handle is checked before
  // it is destroyed.
  if (m_hwnd && ::IsWindow(m_hwnd)) ::DestroyWindow(m_hwnd);
  m_hwnd = nullptr;
  return S_OK;
}

STDMETHODIMP TestControl::DoVerb(LONG iVerb, LPMSG, IOleClientSite*, LONG, HWND hwndParent, LPCRECT) {
  // Logged before the failure switch is looked at, so a refused activation leaves an entry too. It
  // also proves that the site answers ambient queries before activation.
  add("DoVerb " + std::to_string(iVerb) + " usermode " + Ambient(DISPID_AMBIENT_USERMODE));
  if (FAILED(behaviour.do_verb)) return behaviour.do_verb;
  IOleInPlaceSite* in_place = nullptr;
  if (!m_site || FAILED(m_site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&in_place))))
    return E_UNEXPECTED;
  HWND parent = nullptr;
  in_place->GetWindow(&parent);
  IOleInPlaceFrame* frame = nullptr;
  IOleInPlaceUIWindow* doc = nullptr;
  RECT pos{}, clip{};
  OLEINPLACEFRAMEINFO info{};
  info.cb = sizeof info;
  // The site's rectangle, in the parent's client coordinates, sets where the window goes.
  in_place->GetWindowContext(&frame, &doc, &pos, &clip, &info);
  in_place->OnInPlaceActivate();
  in_place->Release();
  // Silent when the two agree, so that a mismatch breaks the exact log comparison in the tests.
  if (parent != hwndParent) add("parent differs");
  // Created without WS_VISIBLE and without an id; both are left to the container.
  if (behaviour.make_window)
    m_hwnd = ::CreateWindowExA(0, "Static", "control", WS_CHILD, pos.left, pos.top, pos.right - pos.left,
                               pos.bottom - pos.top, parent, nullptr, nullptr, nullptr);
  return S_OK;
}

STDMETHODIMP TestControl::GetUserClassID(CLSID* p) {
  if (!p) return E_POINTER;
  *p = CLSID_TestControl;
  return S_OK;
}

STDMETHODIMP TestControl::SetExtent(DWORD, SIZEL* psizel) {
  if (psizel) add("SetExtent " + std::to_string(psizel->cx) + "x" + std::to_string(psizel->cy));
  return S_OK;
}

STDMETHODIMP TestControl::GetMiscStatus(DWORD, DWORD* p) {
  if (p) *p = 0;
  return S_OK;
}

STDMETHODIMP TestControl::GetWindow(HWND* phwnd) {
  if (!phwnd) return E_POINTER;
  *phwnd = m_hwnd;
  // E_FAIL tells the container that this control has no window, as when make_window is false.
  return m_hwnd ? S_OK : E_FAIL;
}

STDMETHODIMP TestControl::InPlaceDeactivate() {
  add("InPlaceDeactivate");
  return S_OK;
}

STDMETHODIMP TestControl::SetObjectRects(LPCRECT pos, LPCRECT) {
  if (!pos) return E_POINTER;
  if (m_hwnd) ::MoveWindow(m_hwnd, pos->left, pos->top, pos->right - pos->left, pos->bottom - pos->top, TRUE);
  return S_OK;
}

STDMETHODIMP TestControl::OnAmbientPropertyChange(DISPID id) {
  add("AmbientChanged " + std::to_string(id) + " dlcontrol " + Ambient(DISPID_AMBIENT_DLCONTROL));
  return S_OK;
}

STDMETHODIMP TestControl::GetGUID(DWORD kind, GUID* p) {
  // The default source interface is how the container learns which events to connect to;
  // GetClassInfo offers no type information here.
  if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID || !p) return E_INVALIDARG;
  *p = DIID_TestControlEvents;
  return S_OK;
}

}  // namespace tw::testing
