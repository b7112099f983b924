// Events of hosted controls: the sink object and the argument conversions
// of the event sink maps.
#include "mfc/src/occ_events.h"

namespace tw::mfc {

void* EventSink::Find(REFIID riid) {
  // Connection points ask the sink for their own interface.
  if (IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, m_iid)) return static_cast<IDispatch*>(this);
  return nullptr;
}

STDMETHODIMP EventSink::GetTypeInfoCount(UINT* count) {
  if (!count) return E_INVALIDARG;
  *count = 0;
  return S_OK;
}

STDMETHODIMP EventSink::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP EventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids) {
  for (UINT i = 0; ids && i < count; ++i) ids[i] = DISPID_UNKNOWN;
  return DISP_E_UNKNOWNNAME;
}

STDMETHODIMP EventSink::Invoke(DISPID member, REFIID riid, LCID, WORD, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO*, UINT*) {
  if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  if (result) VariantInit(result);
  AddRef();  // a handler may destroy the control and with it the site's reference
  if (m_site) m_site->FireEvent(member, params);
  Release();
  return S_OK;
}

VARIANT& event_arg(DISPPARAMS* params, UINT i) {
  // Each call of a handler gets fresh empties for the arguments it lacks;
  // a handful suffices for any one call's missing trailing arguments.
  static thread_local VARIANT empties[16];
  static thread_local UINT next = 0;
  if (params && i < params->cArgs) return params->rgvarg[params->cArgs - 1 - i];
  VARIANT& v = empties[next++ % 16];
  VariantInit(&v);
  return v;
}

LONG event_long(const VARIANT& v) {
  const VARTYPE base = v.vt & ~VT_BYREF;
  if (base == VT_BOOL) {
    const VARIANT_BOOL b = (v.vt & VT_BYREF) ? (v.pboolVal ? *v.pboolVal : VARIANT_FALSE) : v.boolVal;
    return b ? 1 : 0;
  }
  VARIANT out;
  VariantInit(&out);
  if (FAILED(VariantChangeType(&out, &v, 0, VT_I4))) return 0;
  return out.lVal;
}

double event_double(const VARIANT& v) {
  VARIANT out;
  VariantInit(&out);
  if (FAILED(VariantChangeType(&out, &v, 0, VT_R8))) return 0;
  return out.dblVal;
}

}  // namespace tw::mfc
