#pragma once
// The sink a site advises on its control's event interface: each event the
// control fires becomes COleControlSite::FireEvent, which runs the hosting
// window's event sink map.
#include <afxocc.h>
#include <com/object.h>

namespace tw::mfc {

class EventSink final : public tw::com::Object<IDispatch> {
 public:
  EventSink(COleControlSite* site, REFIID iid) : m_site(site), m_iid(iid) {}
  IUnknown* unknown() { return static_cast<IDispatch*>(this); }
  // The site is going: later events are dropped.
  void Detach() { m_site = nullptr; }

  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids) override;
  STDMETHODIMP Invoke(DISPID member, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO*, UINT*) override;

 protected:
  void* Find(REFIID riid) override;

 private:
  COleControlSite* m_site;
  IID m_iid;
};

}  // namespace tw::mfc
