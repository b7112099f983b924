/*
 * Supplies a complete IWebBrowser2 in which every member reports itself as missing, so a concrete
 * object overrides just the ones it supports. Calls through the interface reach the subclass by
 * ordinary virtual dispatch, and whatever it leaves out ends in one shared helper that logs the
 * member's name and fails. Interface queries pass through a lookup that answers for the whole
 * IWebBrowser2 inheritance chain with a single pointer. The template holds no state of its own, so
 * everything an override needs lives in the subclass.
 */
#pragma once
// The shape shared by the browser's object and its frames' objects:
// IWebBrowser2 whose members a subclass does not give answer E_NOTIMPL and
// announce the gap, and IDispatch over the subclass's member table
// (T::Members(), as tw::com::Dispatch takes it) so that scripts and event
// sinks can call the same members by name or DISPID.
#include <span>
#include <string_view>

#include <exdisp.h>

#include <com/dispatch.h>
#include <com/object.h>

#include "base/internal/fixme.h"

namespace tw::engine::com {

// `T` is the concrete class itself, passed down so that the base can reach its static member
// table. `More` lists further interfaces the object implements; this template gives no bodies for
// them and does not answer for their ids in Find, so the subclass has to do both.
template <class T, class... More>
class WebBrowserFace : public tw::com::DualDispatch<T, IWebBrowser2, More...> {
 public:
  // IDispatch is the table-driven one of the base (T::Members()).

  // --- IWebBrowser2: the members a subclass leaves out ---------------------------
  STDMETHODIMP GoBack() override { return Gap("IWebBrowser2::GoBack"); }
  // The strings passed to Gap are the only trace of which member was called, so each must match
  // the member it stands in.
  STDMETHODIMP GoForward() override { return Gap("IWebBrowser2::GoForward"); }
  STDMETHODIMP GoHome() override { return Gap("IWebBrowser2::GoHome"); }
  STDMETHODIMP GoSearch() override { return Gap("IWebBrowser2::GoSearch"); }
  // Navigate and Navigate2 do not forward to each other, and neither do Refresh and Refresh2.
  // Overriding one leaves the other failing.
  STDMETHODIMP Navigate(BSTR, VARIANT*, VARIANT*, VARIANT*, VARIANT*) override { return Gap("IWebBrowser2::Navigate"); }
  STDMETHODIMP Refresh() override { return Gap("IWebBrowser2::Refresh"); }
  STDMETHODIMP Refresh2(VARIANT*) override { return Gap("IWebBrowser2::Refresh2"); }
  STDMETHODIMP Stop() override { return Gap("IWebBrowser2::Stop"); }
  // The getters return without writing their out parameter. A caller must test the HRESULT before
  // it uses the value, since the variable still holds whatever it held before the call.
  STDMETHODIMP get_Application(IDispatch**) override { return Gap("IWebBrowser2::get_Application"); }
  STDMETHODIMP get_Parent(IDispatch**) override { return Gap("IWebBrowser2::get_Parent"); }
  STDMETHODIMP get_Container(IDispatch**) override { return Gap("IWebBrowser2::get_Container"); }
  STDMETHODIMP get_Document(IDispatch**) override { return Gap("IWebBrowser2::get_Document"); }
  STDMETHODIMP get_TopLevelContainer(VARIANT_BOOL*) override { return Gap("IWebBrowser2::get_TopLevelContainer"); }
  STDMETHODIMP get_Type(BSTR*) override { return Gap("IWebBrowser2::get_Type"); }
  STDMETHODIMP get_Left(LONG*) override { return Gap("IWebBrowser2::get_Left"); }
  // Getter and setter are separate members: a subclass that overrides just the getter gets a
  // property that can be read but fails on writing.
  STDMETHODIMP put_Left(LONG) override { return Gap("IWebBrowser2::put_Left"); }
  STDMETHODIMP get_Top(LONG*) override { return Gap("IWebBrowser2::get_Top"); }
  STDMETHODIMP put_Top(LONG) override { return Gap("IWebBrowser2::put_Top"); }
  STDMETHODIMP get_Width(LONG*) override { return Gap("IWebBrowser2::get_Width"); }
  STDMETHODIMP put_Width(LONG) override { return Gap("IWebBrowser2::put_Width"); }
  STDMETHODIMP get_Height(LONG*) override { return Gap("IWebBrowser2::get_Height"); }
  STDMETHODIMP put_Height(LONG) override { return Gap("IWebBrowser2::put_Height"); }
  STDMETHODIMP get_LocationName(BSTR*) override { return Gap("IWebBrowser2::get_LocationName"); }
  STDMETHODIMP get_LocationURL(BSTR*) override { return Gap("IWebBrowser2::get_LocationURL"); }
  STDMETHODIMP get_Busy(VARIANT_BOOL*) override { return Gap("IWebBrowser2::get_Busy"); }
  // The default does not close or release anything; an object that can be quit has to override
  // this.
  STDMETHODIMP Quit() override { return Gap("IWebBrowser2::Quit"); }
  STDMETHODIMP ClientToWindow(int*, int*) override { return Gap("IWebBrowser2::ClientToWindow"); }
  STDMETHODIMP PutProperty(BSTR, VARIANT) override { return Gap("IWebBrowser2::PutProperty"); }
  STDMETHODIMP GetProperty(BSTR, VARIANT*) override { return Gap("IWebBrowser2::GetProperty"); }
  STDMETHODIMP get_Name(BSTR*) override { return Gap("IWebBrowser2::get_Name"); }
  // The handle is typed as an integer as wide as a pointer, so an override has to convert its HWND
  // and not cut it to 32 bits.
  STDMETHODIMP get_HWND(SHANDLE_PTR*) override { return Gap("IWebBrowser2::get_HWND"); }
  STDMETHODIMP get_FullName(BSTR*) override { return Gap("IWebBrowser2::get_FullName"); }
  STDMETHODIMP get_Path(BSTR*) override { return Gap("IWebBrowser2::get_Path"); }
  // Flags in this interface are VARIANT_BOOL, where true is -1. An override should answer
  // VARIANT_TRUE or VARIANT_FALSE, because callers may compare with VARIANT_TRUE and a plain 1
  // would not match.
  STDMETHODIMP get_Visible(VARIANT_BOOL*) override { return Gap("IWebBrowser2::get_Visible"); }
  STDMETHODIMP put_Visible(VARIANT_BOOL) override { return Gap("IWebBrowser2::put_Visible"); }
  STDMETHODIMP get_StatusBar(VARIANT_BOOL*) override { return Gap("IWebBrowser2::get_StatusBar"); }
  STDMETHODIMP put_StatusBar(VARIANT_BOOL) override { return Gap("IWebBrowser2::put_StatusBar"); }
  STDMETHODIMP get_StatusText(BSTR*) override { return Gap("IWebBrowser2::get_StatusText"); }
  STDMETHODIMP put_StatusText(BSTR) override { return Gap("IWebBrowser2::put_StatusText"); }
  // Unlike the neighbouring flags, the toolbar is passed as an int, so an override has to keep
  // that type to match the interface.
  STDMETHODIMP get_ToolBar(int*) override { return Gap("IWebBrowser2::get_ToolBar"); }
  STDMETHODIMP put_ToolBar(int) override { return Gap("IWebBrowser2::put_ToolBar"); }
  STDMETHODIMP get_MenuBar(VARIANT_BOOL*) override { return Gap("IWebBrowser2::get_MenuBar"); }
  STDMETHODIMP put_MenuBar(VARIANT_BOOL) override { return Gap("IWebBrowser2::put_MenuBar"); }
  STDMETHODIMP get_FullScreen(VARIANT_BOOL*) override { return Gap("IWebBrowser2::get_FullScreen"); }
  STDMETHODIMP put_FullScreen(VARIANT_BOOL) override { return Gap("IWebBrowser2::put_FullScreen"); }
  STDMETHODIMP Navigate2(VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*) override { return Gap("IWebBrowser2::Navigate2"); }
  // This fails with E_NOTIMPL, which differs from OLECMDERR_E_NOTSUPPORTED, the code for a single
  // command that an implemented version does not know.
  STDMETHODIMP QueryStatusWB(OLECMDID, OLECMDF*) override { return Gap("IWebBrowser2::QueryStatusWB"); }
  STDMETHODIMP ExecWB(OLECMDID, OLECMDEXECOPT, VARIANT*, VARIANT*) override { return Gap("IWebBrowser2::ExecWB"); }
  STDMETHODIMP ShowBrowserBar(VARIANT*, VARIANT*, VARIANT*) override { return Gap("IWebBrowser2::ShowBrowserBar"); }
  STDMETHODIMP get_ReadyState(READYSTATE*) override { return Gap("IWebBrowser2::get_ReadyState"); }
  STDMETHODIMP get_Offline(VARIANT_BOOL*) override { return Gap("IWebBrowser2::get_Offline"); }
  STDMETHODIMP put_Offline(VARIANT_BOOL) override { return Gap("IWebBrowser2::put_Offline"); }
  STDMETHODIMP get_Silent(VARIANT_BOOL*) override { return Gap("IWebBrowser2::get_Silent"); }
  STDMETHODIMP put_Silent(VARIANT_BOOL) override { return Gap("IWebBrowser2::put_Silent"); }
  STDMETHODIMP get_RegisterAsBrowser(VARIANT_BOOL*) override { return Gap("IWebBrowser2::get_RegisterAsBrowser"); }
  STDMETHODIMP put_RegisterAsBrowser(VARIANT_BOOL) override { return Gap("IWebBrowser2::put_RegisterAsBrowser"); }
  STDMETHODIMP get_RegisterAsDropTarget(VARIANT_BOOL*) override { return Gap("IWebBrowser2::get_RegisterAsDropTarget"); }
  STDMETHODIMP put_RegisterAsDropTarget(VARIANT_BOOL) override { return Gap("IWebBrowser2::put_RegisterAsDropTarget"); }
  STDMETHODIMP get_TheaterMode(VARIANT_BOOL*) override { return Gap("IWebBrowser2::get_TheaterMode"); }
  STDMETHODIMP put_TheaterMode(VARIANT_BOOL) override { return Gap("IWebBrowser2::put_TheaterMode"); }
  STDMETHODIMP get_AddressBar(VARIANT_BOOL*) override { return Gap("IWebBrowser2::get_AddressBar"); }
  STDMETHODIMP put_AddressBar(VARIANT_BOOL) override { return Gap("IWebBrowser2::put_AddressBar"); }
  STDMETHODIMP get_Resizable(VARIANT_BOOL*) override { return Gap("IWebBrowser2::get_Resizable"); }
  STDMETHODIMP put_Resizable(VARIANT_BOOL) override { return Gap("IWebBrowser2::put_Resizable"); }

 protected:
  // A subclass with more interfaces should test for its own ids and then fall back to this
  // version, or the browser interfaces can no longer be queried. Null means the id is not known
  // here; no reference is added in this function.
  void* Find(REFIID riid) override {
    // IWebBrowser2 derives from IWebBrowserApp, that from IWebBrowser, and that from IDispatch, so
    // one pointer serves all four ids. The cast names IWebBrowser2 explicitly because the result
    // travels as void*: a plain `this` could point at a different part of the object, and with
    // another dispatch interface in `More` a cast to IDispatch would be ambiguous.
    if (IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, IID_IWebBrowser) ||
        IsEqualIID(riid, IID_IWebBrowserApp) || IsEqualIID(riid, IID_IWebBrowser2))
      return static_cast<IWebBrowser2*>(this);
    return nullptr;
  }
  // It is static and needs no object state, so any member can return its result directly. The
  // result is always a failure, and a caller using SUCCEEDED never mistakes a gap for an answer.
  static HRESULT Gap(std::string_view what) {
    tw::detail::fixme(what);
    return E_NOTIMPL;
  }
};

}  // namespace tw::engine::com
