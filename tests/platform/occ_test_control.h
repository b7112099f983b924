#pragma once
// A small control for the containment tests: it activates in place with a
// window of its own (or none), reads ambient properties from its site,
// fires events on a dispinterface of its own and logs what its container
// does to it.
#include <string>

#include <afxocc.h>
#include <com/connection.h>
#include <com/object.h>
#include <mshtmdid.h>

#include "platform/testing/occ.h"

namespace tw::testing {

DEFINE_GUID(CLSID_TestControl, 0x6A1F3C10, 0x2B4D, 0x4E5F, 0x90, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77);
DEFINE_GUID(DIID_TestControlEvents, 0x6A1F3C11, 0x2B4D, 0x4E5F, 0x90, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77);

struct TestControlBehaviour {
  bool make_window = true;   // a window of its own at activation
  HRESULT do_verb = S_OK;    // what DoVerb answers
};

class TestControl final : public tw::com::Object<IOleObject, IOleInPlaceObject, IOleControl,
                                                 IConnectionPointContainer, IProvideClassInfo2> {
 public:
  TestControl();
  // The one made last by CoCreateInstance of CLSID_TestControl (nullptr when
  // it is gone), its behaviour and its log (" / " between entries).
  static TestControl* last;
  static TestControlBehaviour behaviour;
  static std::string log;
  static int alive;

  // Reads an ambient property through the site's IDispatch: "VT=value" or
  // the failing HRESULT as "hr=0x...".
  std::string Ambient(DISPID id);
  // Fires an event on the sinks; args left to right.
  void Fire(DISPID id, std::span<VARIANT> args) { m_points.Fire(DIID_TestControlEvents, id, args); }
  IOleClientSite* site() const { return m_site; }
  HWND window() const { return m_hwnd; }

  static HRESULT Create(REFIID riid, void** ppv) { return tw::com::CreateInstance<TestControl>(riid, ppv); }

  // IOleObject
  STDMETHODIMP SetClientSite(IOleClientSite* pClientSite) override;
  STDMETHODIMP GetClientSite(IOleClientSite** pp) override;
  STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  STDMETHODIMP Close(DWORD dwSaveOption) override;
  STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
  STDMETHODIMP DoVerb(LONG iVerb, LPMSG, IOleClientSite*, LONG, HWND hwndParent, LPCRECT lprcPosRect) override;
  STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
  STDMETHODIMP Update() override { return S_OK; }
  STDMETHODIMP IsUpToDate() override { return S_OK; }
  STDMETHODIMP GetUserClassID(CLSID* p) override;
  STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
  STDMETHODIMP SetExtent(DWORD, SIZEL* psizel) override;
  STDMETHODIMP GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
  STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
  STDMETHODIMP GetMiscStatus(DWORD, DWORD* p) override;
  STDMETHODIMP SetColorScheme(tagLOGPALETTE*) override { return E_NOTIMPL; }
  // IOleWindow, IOleInPlaceObject
  STDMETHODIMP GetWindow(HWND* phwnd) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP InPlaceDeactivate() override;
  STDMETHODIMP UIDeactivate() override { return S_OK; }
  STDMETHODIMP SetObjectRects(LPCRECT pos, LPCRECT) override;
  STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }
  // IOleControl
  STDMETHODIMP GetControlInfo(CONTROLINFO*) override { return E_NOTIMPL; }
  STDMETHODIMP OnMnemonic(tagMSG*) override { return E_NOTIMPL; }
  STDMETHODIMP OnAmbientPropertyChange(DISPID id) override;
  STDMETHODIMP FreezeEvents(BOOL) override { return S_OK; }
  // IConnectionPointContainer
  STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
  STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** pp) override { return m_points.Find(riid, pp); }
  // IProvideClassInfo2
  STDMETHODIMP GetClassInfo(ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetGUID(DWORD kind, GUID* p) override;

 protected:
  ~TestControl() override;
  void* Find(REFIID riid) override;

 private:
  IOleClientSite* m_site = nullptr;
  HWND m_hwnd = nullptr;
  tw::com::ConnectionPoints m_points{this};
};

}  // namespace tw::testing
