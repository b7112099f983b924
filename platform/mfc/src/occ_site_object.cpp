// The interfaces a control finds on its site.
#include "mfc/src/occ_site_object.h"

#include <winnls.h>

namespace tw::mfc {

// IUnknown gets the same pointer at each request, as COM identity demands. The casts pick the base
// the caller asked for, because ExternalQueryInterface hands the void pointer on without adjusting
// it.
void* SiteObject::Find(REFIID iid) {
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite)) return static_cast<IOleClientSite*>(this);
  // IOleInPlaceSiteEx extends the other two, so one pointer serves the three.
  if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceSite) ||
      IsEqualIID(iid, IID_IOleInPlaceSiteEx))
    return static_cast<IOleInPlaceSiteEx*>(this);
  if (IsEqualIID(iid, IID_IOleControlSite)) return static_cast<IOleControlSite*>(this);
  if (IsEqualIID(iid, IID_IDispatch)) return static_cast<IDispatch*>(this);
  return nullptr;
}

STDMETHODIMP SiteObject::GetMoniker(DWORD, DWORD, IMoniker** ppmk) {
  if (ppmk) *ppmk = nullptr;
  return E_NOTIMPL;
}

// Nulls the result even though the request fails, so the caller isn't left with a stray pointer.
STDMETHODIMP SiteObject::GetContainer(IOleContainer** ppContainer) {
  if (!ppContainer) return E_POINTER;
  *ppContainer = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP SiteObject::GetWindow(HWND* phwnd) {
  if (!phwnd) return E_POINTER;
  COleControlContainer* cont = m_site->m_pCtrlCont;
  *phwnd = (cont && cont->m_pWnd) ? cont->m_pWnd->GetSafeHwnd() : nullptr;
  // Once DestroyControl has cut the site from its container there is no host window, and the call
  // fails.
  return *phwnd ? S_OK : E_FAIL;
}

STDMETHODIMP SiteObject::OnInPlaceActivate() {
  // ReleaseControl clears this flag too, should the control leave without calling
  // OnInPlaceDeactivate.
  m_site->m_bInPlaceActive = TRUE;
  return S_OK;
}

STDMETHODIMP SiteObject::OnInPlaceActivateEx(BOOL* pfNoRedraw, DWORD) {
  // FALSE tells the control that it has to draw itself after activation.
  if (pfNoRedraw) *pfNoRedraw = FALSE;
  return OnInPlaceActivate();
}

STDMETHODIMP SiteObject::OnInPlaceDeactivate() {
  m_site->m_bInPlaceActive = FALSE;
  return S_OK;
}

STDMETHODIMP SiteObject::GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc,
                                          LPRECT lprcPosRect, LPRECT lprcClipRect,
                                          LPOLEINPLACEFRAMEINFO lpFrameInfo) {
  // The frame info is optional, unlike the other outputs.
  if (!ppFrame || !ppDoc || !lprcPosRect || !lprcClipRect) return E_POINTER;
  // The framework's sites offer no in-place frame or document window: the
  // control merges no menus and asks for no border space.
  *ppFrame = nullptr;
  *ppDoc = nullptr;
  *lprcPosRect = m_site->m_rect;
  *lprcClipRect = m_site->m_rect;
  if (lpFrameInfo) {
    CWnd* host = m_site->m_pCtrlCont ? m_site->m_pCtrlCont->m_pWnd : nullptr;
    CWnd* frame = host ? host->GetTopLevelParent() : nullptr;
    lpFrameInfo->fMDIApp = FALSE;
    lpFrameInfo->hwndFrame = frame ? frame->GetSafeHwnd() : nullptr;
    lpFrameInfo->haccel = nullptr;
    lpFrameInfo->cAccelEntries = 0;
  }
  return S_OK;
}

STDMETHODIMP SiteObject::OnPosRectChange(LPCRECT lprcPosRect) {
  if (!lprcPosRect) return E_POINTER;
  // MoveWindow stores the rectangle and passes it back to the control through SetObjectRects, or
  // moves the window itself.
  m_site->MoveWindow(*lprcPosRect);
  return S_OK;
}

STDMETHODIMP SiteObject::GetExtendedControl(IDispatch** ppDisp) {
  if (!ppDisp) return E_POINTER;
  *ppDisp = nullptr;
  return E_NOTIMPL;
}

// Zero announces that there is no type information, which matches GetTypeInfo's refusal.
STDMETHODIMP SiteObject::GetTypeInfoCount(UINT* count) {
  if (!count) return E_INVALIDARG;
  *count = 0;
  return S_OK;
}

STDMETHODIMP SiteObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP SiteObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids) {
  // Ambient properties are asked by number only.
  for (UINT i = 0; ids && i < count; ++i) ids[i] = DISPID_UNKNOWN;
  return DISP_E_UNKNOWNNAME;
}

STDMETHODIMP SiteObject::Invoke(DISPID member, REFIID riid, LCID, WORD flags, DISPPARAMS*, VARIANT* result,
                                EXCEPINFO*, UINT*) {
  // IDispatch reserves this argument, which has to be IID_NULL.
  if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  // The arguments are dropped, since ambient properties are read without parameters; AmbientInvoke
  // refuses calls that aren't property gets.
  return m_site->AmbientInvoke(member, flags, result);
}

}  // namespace tw::mfc
