// COleControlSite: creating, activating and destroying one hosted control.
#include <afxocc.h>

#include <exdisp.h>
#include <winnls.h>

#include "mfc/src/occ_events.h"
#include "mfc/src/occ_site_object.h"

namespace {

// OLE extents are in HIMETRIC (0.01 mm); the screen has 96 pixels an inch.
LONG pixels_to_himetric(LONG px) { return px * 2540 / 96; }

template <class I>
void release(I*& p) {
  if (p) p->Release();
  p = nullptr;
}

}  // namespace

COleControlSite::COleControlSite(COleControlContainer* pCtrlCont)
    : m_pCtrlCont(pCtrlCont), m_pSiteObject(new tw::mfc::SiteObject(this)) {}

COleControlSite::~COleControlSite() {
  // The control has to let go of the site object before that is deleted; after DestroyControl
  // there is nothing left to release.
  ReleaseControl();
  delete m_pSiteObject;
}

IOleClientSite* COleControlSite::GetClientSite() { return m_pSiteObject->client_site(); }

HRESULT COleControlSite::ExternalQueryInterface(REFIID iid, void** ppvObj) {
  if (!ppvObj) return E_POINTER;
  void* p = m_pSiteObject->Find(iid);
  // Asked just for interfaces the site object lacks, so an override can add some but not replace
  // the built-in ones. The reference is added below, so the hook returns its pointer without one.
  if (!p) p = GetInterfaceHook(iid);
  *ppvObj = p;
  if (!p) return E_NOINTERFACE;
  static_cast<IUnknown*>(p)->AddRef();
  return S_OK;
}

DWORD COleControlSite::ExternalAddRef() { return ++m_dwRef; }

DWORD COleControlSite::ExternalRelease() {
  const DWORD n = --m_dwRef;
  if (n == 0) delete this;
  return n;
}

LPUNKNOWN COleControlSite::GetInterfaceHook(REFIID) { return nullptr; }

// Creates the object, gives it this site, then a size, an event sink and in-place activation, and
// last ties pWndCtrl to a window. A failure on the way is undone through ReleaseControl and clears
// m_pWndCtrl; the container then destroys the site.
HRESULT COleControlSite::CreateControl(CWnd* pWndCtrl, REFCLSID clsid, LPCTSTR lpszWindowName, DWORD dwStyle,
                                       const RECT& rect, UINT nID) {
  if (!pWndCtrl || pWndCtrl->m_hWnd || !m_pCtrlCont || !m_pCtrlCont->m_pWnd) return E_INVALIDARG;
  m_pWndCtrl = pWndCtrl;
  m_nID = nID;
  m_rect = rect;
  m_clsid = clsid;
  CWnd* host = m_pCtrlCont->m_pWnd;

  HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                reinterpret_cast<void**>(&m_pObject));
  if (SUCCEEDED(hr)) hr = m_pObject->SetClientSite(GetClientSite());
  if (SUCCEEDED(hr)) {
    // 96 pixels become 2540 and 100 become 2645, the fraction being cut off. The result of
    // SetExtent is ignored, so a control that refuses the size is still activated.
    SIZEL extent{pixels_to_himetric(m_rect.Width()), pixels_to_himetric(m_rect.Height())};
    m_pObject->SetExtent(DVASPECT_CONTENT, &extent);
    // Connected before activation, so events fired while the control activates already reach the
    // host.
    ConnectSink();
    hr = m_pObject->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, GetClientSite(), 0, host->GetSafeHwnd(), &m_rect);
  }
  if (FAILED(hr)) {
    ReleaseControl();
    m_pWndCtrl = nullptr;
    return hr;
  }
  // Both interfaces are optional: a control without them leaves the pointers null, and their users
  // check for that.
  m_pObject->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&m_pInPlaceObject));
  m_pObject->QueryInterface(IID_IOleInPlaceActiveObject, reinterpret_cast<void**>(&m_pActiveObject));

  HWND hWndControl = nullptr;
  if (m_pInPlaceObject && FAILED(m_pInPlaceObject->GetWindow(&hWndControl))) hWndControl = nullptr;
  BOOL ok;
  if (hWndControl) {
    // The control's own window: routed through pWndCtrl from now on, and
    // known to its parent by the id it was given.
    ok = pWndCtrl->SubclassWindow(hWndControl);
    if (ok) {
      ::SetWindowLongPtrA(hWndControl, GWLP_ID, static_cast<LONG_PTR>(nID));
      if (lpszWindowName) pWndCtrl->SetWindowText(lpszWindowName);
      if (dwStyle & WS_VISIBLE) pWndCtrl->ShowWindow(SW_SHOWNA);
    }
  } else {
    m_bOwnWindow = TRUE;
    ok = pWndCtrl->CreateEx(0, nullptr, lpszWindowName, dwStyle | WS_CHILD, rect, host, nID);
  }
  if (!ok) {
    ReleaseControl();
    m_pWndCtrl = nullptr;
    return E_FAIL;
  }
  m_hWnd = pWndCtrl->m_hWnd;
  // Set last, once a window exists; through this link occ_release finds the site when the window
  // goes.
  pWndCtrl->m_pCtrlSite = this;
  return S_OK;
}

void COleControlSite::DestroyControl() {
  // Closing the control or destroying its window can lead back here; the flag ends the nested
  // call.
  if (m_bDestroying) return;
  m_bDestroying = TRUE;
  ExternalAddRef();  // lives to the end of this call
  CWnd* wnd = m_pWndCtrl;
  HWND hWnd = m_hWnd;
  // Unlinked before the window is destroyed, so that occ_release finds no site to destroy.
  if (wnd && wnd->m_pCtrlSite == this) wnd->m_pCtrlSite = nullptr;
  m_pWndCtrl = nullptr;
  m_hWnd = nullptr;
  ReleaseControl();  // the control drops its own window here
  // Whatever window outlived the release goes now, such as one the site created itself.
  if (hWnd && ::IsWindow(hWnd)) ::DestroyWindow(hWnd);
  if (COleControlContainer* cont = m_pCtrlCont) {
    m_pCtrlCont = nullptr;
    cont->RemoveSite(this);
    ExternalRelease();  // the container's reference
  }
  // Balances the ExternalAddRef above and may delete the site, so nothing may follow it.
  ExternalRelease();
}

void COleControlSite::MoveWindow(const RECT& rect) {
  m_rect = rect;
  if (!m_bOwnWindow && m_pInPlaceObject && SUCCEEDED(m_pInPlaceObject->SetObjectRects(&rect, &rect))) return;
  if (m_hWnd) ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

// Runs on failed creation, destruction and deletion, so its steps accept members that are already
// null. The event sink is cut off first, so that closing the control fires nothing into the host.
void COleControlSite::ReleaseControl() {
  DisconnectSink();
  release(m_pActiveObject);
  if (m_pInPlaceObject) m_pInPlaceObject->InPlaceDeactivate();
  release(m_pInPlaceObject);
  if (m_pObject) {
    IOleObject* object = m_pObject;
    // Cleared before Close, so a nested call can't close and release the object twice.
    m_pObject = nullptr;
    object->Close(OLECLOSE_NOSAVE);
    object->SetClientSite(nullptr);
    object->Release();
  }
  m_bInPlaceActive = FALSE;
}

// --- ambient properties ------------------------------------------------------------------

HRESULT COleControlSite::AmbientInvoke(DISPID dispid, WORD flags, VARIANT* pvarResult) {
  if (!(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
  VARIANT v;
  VariantInit(&v);
  CWnd* host = m_pCtrlCont ? m_pCtrlCont->m_pWnd : nullptr;
  // The host window answers first; the built-in values serve what it leaves open.
  if (!(host && host->OnAmbientProperty(this, dispid, &v)) && !GetAmbientProperty(dispid, &v)) {
    VariantClear(&v);
    return DISP_E_MEMBERNOTFOUND;
  }
  if (pvarResult) {
    VariantClear(pvarResult);
    *pvarResult = v;  // handed over
  } else {
    VariantClear(&v);
  }
  return S_OK;
}

BOOL COleControlSite::GetAmbientProperty(DISPID dispid, VARIANT* pvar) {
  switch (dispid) {
    case DISPID_AMBIENT_USERMODE:
      pvar->vt = VT_BOOL;
      pvar->boolVal = VARIANT_TRUE;
      return TRUE;
    case DISPID_AMBIENT_UIDEAD:
    case DISPID_AMBIENT_SHOWHATCHING:
    case DISPID_AMBIENT_SHOWGRABHANDLES:
      pvar->vt = VT_BOOL;
      pvar->boolVal = VARIANT_FALSE;
      return TRUE;
    case DISPID_AMBIENT_LOCALEID:
      pvar->vt = VT_I4;
      pvar->lVal = static_cast<LONG>(GetUserDefaultLCID());
      return TRUE;
    default:
      return FALSE;
  }
}

// --- events ------------------------------------------------------------------------------

BOOL COleControlSite::GetEventIID(IID* piid) {
  IProvideClassInfo2* info = nullptr;
  if (m_pObject &&
      SUCCEEDED(m_pObject->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&info)))) {
    const HRESULT hr = info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, piid);
    info->Release();
    if (SUCCEEDED(hr)) return TRUE;
  }
  // Controls known to fire on a fixed interface without saying so.
  if (IsEqualCLSID(m_clsid, CLSID_WebBrowser)) {
    *piid = DIID_DWebBrowserEvents2;
    return TRUE;
  }
  return FALSE;
}

// An early return leaves the control without events but doesn't fail its creation.
void COleControlSite::ConnectSink() {
  IID iid;
  if (!m_pObject || !GetEventIID(&iid)) return;
  IConnectionPointContainer* cpc = nullptr;
  if (FAILED(m_pObject->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&cpc)))) return;
  IConnectionPoint* point = nullptr;
  const HRESULT hr = cpc->FindConnectionPoint(iid, &point);
  cpc->Release();
  if (FAILED(hr) || !point) return;
  auto* sink = new tw::mfc::EventSink(this, iid);
  DWORD cookie = 0;
  if (FAILED(point->Advise(sink->unknown(), &cookie))) {
    sink->Detach();
    sink->Release();
    point->Release();
    return;
  }
  // Stored after Advise has succeeded, so DisconnectSink has a valid cookie whenever m_pEventPoint
  // is set.
  m_pEventPoint = point;
  m_dwEventCookie = cookie;
  m_pEventSink = sink;
}

void COleControlSite::DisconnectSink() {
  if (m_pEventPoint) m_pEventPoint->Unadvise(m_dwEventCookie);
  release(m_pEventPoint);
  m_dwEventCookie = 0;
  if (m_pEventSink) {
    // The control may still hold the sink; detaching keeps it from calling a site that is gone.
    m_pEventSink->Detach();
    m_pEventSink->Release();
    m_pEventSink = nullptr;
  }
}

void COleControlSite::FireEvent(DISPID dispid, DISPPARAMS* pParams) {
  CWnd* host = m_pCtrlCont ? m_pCtrlCont->m_pWnd : nullptr;
  if (!host) return;
  // A handler may destroy the control; this reference keeps the site's members readable until the
  // walk ends.
  ExternalAddRef();
  const UINT id = m_nID;
  // Goes from the host's own map to its base maps and stops at the first handler that returns
  // nonzero. If a derived handler returns FALSE, the next match, in this map or a base one, gets
  // the event.
  for (const AFX_EVENTSINKMAP* map = host->GetEventSinkMap(); map && m_pCtrlCont; map = map->pBaseMap) {
    bool handled = false;
    for (const AFX_EVENTSINKMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
      if (e->nCtrlID != id || e->dispid != dispid) continue;
      if (e->pfn(host, pParams)) handled = true;
      // A handler may have destroyed the control (and its host).
      if (handled || !m_pCtrlCont) break;
    }
    if (handled) break;
  }
  ExternalRelease();
}
