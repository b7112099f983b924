// The members scripts and event handlers reach by name or DISPID on the
// browser's object and on a frame's, with the control's DISPIDs.
#include <array>

#include "engine/src/com_browser.h"
#include "engine/src/com_browser_frame.h"

namespace tw::engine::com {
namespace {

using tw::com::DispCall;
using tw::com::DispKind;

// Event handlers and compiled callers may bind by these numbers instead of by name, so a changed
// value breaks them even though every name still resolves. Refresh, HWND and ReadyState are
// negative because Automation keeps negative ids for standard members; the rest belong to the
// control's own interface.
constexpr DISPID kGoBack = 100, kGoForward = 101, kGoHome = 102, kNavigate = 104, kRefresh2 = 105, kStop = 106,
                 kRefresh = -550, kApplication = 200, kParent = 201, kDocument = 203, kTopLevelContainer = 204,
                 kLocationName = 210, kLocationURL = 211, kBusy = 212, kHWND = -515, kVisible = 402,
                 kNavigate2 = 500, kExecWB = 502, kReadyState = -525, kOffline = 550, kSilent = 551,
                 kRegisterAsBrowser = 552, kRegisterAsDropTarget = 553;

// Runs a string getter and moves its BSTR into the call's result, which then owns it; nothing is
// copied or freed here. When the getter fails, the result is left untouched and the error goes
// back as it came.
template <class T>
HRESULT ReturnBstr(DispCall& call, HRESULT (T::*get)(BSTR*), T& self) {
  BSTR s = nullptr;
  HRESULT hr = (self.*get)(&s);
  if (FAILED(hr)) return hr;
  V_VT(call.result) = VT_BSTR;
  V_BSTR(call.result) = s;
  return S_OK;
}

// The reference the getter hands out passes to the result, so no further AddRef is needed. A
// getter that succeeds with a null pointer still yields VT_DISPATCH, which a script sees as an
// empty object reference and not as a missing value.
template <class T>
HRESULT ReturnObject(DispCall& call, HRESULT (T::*get)(IDispatch**), T& self) {
  IDispatch* d = nullptr;
  HRESULT hr = (self.*get)(&d);
  if (FAILED(hr)) return hr;
  V_VT(call.result) = VT_DISPATCH;
  V_DISPATCH(call.result) = d;
  return S_OK;
}

// Compares with VARIANT_FALSE and not with VARIANT_TRUE, so a getter that stores 1 instead of -1
// still counts as true.
template <class T>
HRESULT ReturnBool(DispCall& call, HRESULT (T::*get)(VARIANT_BOOL*), T& self) {
  VARIANT_BOOL b = VARIANT_FALSE;
  HRESULT hr = (self.*get)(&b);
  if (FAILED(hr)) return hr;
  return call.ReturnBool(b != VARIANT_FALSE);
}

// Turns the argument list into the five pointers Navigate2 takes. Positions past the end become
// null: with two arguments in the list, at(0) and at(1) point into it and at(2) to at(4) are null.
// The pointers refer to the call's own variants and hold only while it runs.
template <class T>
HRESULT Navigate2Call(T& self, DispCall& call) {
  auto at = [&](std::size_t i) -> VARIANT* { return i < call.args.size() ? &call.args[i] : nullptr; };
  return self.Navigate2(at(0), at(1), at(2), at(3), at(4));
}

template <class T>
HRESULT ReadyStateCall(T& self, DispCall& call) {
  READYSTATE state = READYSTATE_UNINITIALIZED;
  HRESULT hr = self.get_ReadyState(&state);
  return FAILED(hr) ? hr : call.ReturnLong(state);
}

// Both navigation names use this list in both tables, and both end in Navigate2, so the BSTR form
// of Navigate is not reached from here. The tables read the list when they are first built, so
// Members() must not run from another source file's static initializer, where the list may not
// exist yet.
const std::vector<VARTYPE> kNavigateParams{VT_VARIANT, VT_VARIANT, VT_VARIANT, VT_VARIANT, VT_VARIANT};

}  // namespace

std::span<const tw::com::DispMember<WebBrowserObject>> WebBrowserObject::Members() {
  using W = WebBrowserObject;
  using M = tw::com::DispMember<W>;
  // Builds the setter for a writable flag from its put_ method. The inner lambda captures the
  // method pointer by value because it outlives this call inside the static table. It reads the
  // value with V_BOOL, which is why each row using it also names VT_BOOL.
  auto flag = [](HRESULT (W::*put)(VARIANT_BOOL)) {
    return [put](W& w, DispCall& c) { return (w.*put)(V_BOOL(&c.Value())); };
  };
  // The size must follow the rows: one row too many fails to compile, but one too few leaves an
  // empty entry at the end without any error.
  static const std::array<M, 21> members{{
      {"GoBack", kGoBack, DispKind::Method, {}, [](W& w, DispCall&) { return w.GoBack(); }},
      {"GoForward", kGoForward, DispKind::Method, {}, [](W& w, DispCall&) { return w.GoForward(); }},
      {"GoHome", kGoHome, DispKind::Method, {}, [](W& w, DispCall&) { return w.GoHome(); }},
      {"Navigate", kNavigate, DispKind::Method, kNavigateParams, &Navigate2Call<W>, {}, VT_VARIANT, 4},
      {"Navigate2", kNavigate2, DispKind::Method, kNavigateParams, &Navigate2Call<W>, {}, VT_VARIANT, 4},
      {"Refresh", kRefresh, DispKind::Method, {}, [](W& w, DispCall&) { return w.Refresh(); }},
      {"Refresh2", kRefresh2, DispKind::Method, {VT_VARIANT},
       [](W& w, DispCall& c) { return w.Refresh2(c.Missing(0) ? nullptr : &c.args[0]); }, {}, VT_VARIANT, 1},
      {"Stop", kStop, DispKind::Method, {}, [](W& w, DispCall&) { return w.Stop(); }},
      {"ExecWB", kExecWB, DispKind::Method, {VT_I4, VT_I4, VT_VARIANT},
       [](W& w, DispCall& c) {
         // The first two arguments are read as VT_I4 with no check, relying on the types the row
         // declares; only the third may be absent. The call's result doubles as the command's
         // output variant.
         return w.ExecWB(static_cast<OLECMDID>(V_I4(&c.args[0])), static_cast<OLECMDEXECOPT>(V_I4(&c.args[1])),
                         c.args.size() > 2 && !c.Missing(2) ? &c.args[2] : nullptr, c.result);
       },
       {}, VT_VARIANT, 1},
      {"Application", kApplication, DispKind::Property, {},
       [](W& w, DispCall& c) { return ReturnObject(c, &W::get_Application, w); }},
      {"Document", kDocument, DispKind::Property, {},
       [](W& w, DispCall& c) { return ReturnObject(c, &W::get_Document, w); }},
      {"TopLevelContainer", kTopLevelContainer, DispKind::Property, {},
       [](W& w, DispCall& c) { return ReturnBool(c, &W::get_TopLevelContainer, w); }},
      {"LocationName", kLocationName, DispKind::Property, {},
       [](W& w, DispCall& c) { return ReturnBstr(c, &W::get_LocationName, w); }},
      {"LocationURL", kLocationURL, DispKind::Property, {},
       [](W& w, DispCall& c) { return ReturnBstr(c, &W::get_LocationURL, w); }},
      {"Busy", kBusy, DispKind::Property, {}, [](W& w, DispCall& c) { return ReturnBool(c, &W::get_Busy, w); }},
      {"HWND", kHWND, DispKind::Property, {},
       [](W& w, DispCall& c) {
         // Window handles carry only 32 significant bits even in a 64-bit process, so the cast to
         // LONG loses nothing.
         SHANDLE_PTR h = 0;
         w.get_HWND(&h);
         return c.ReturnLong(static_cast<LONG>(h));
       }},
      {"ReadyState", kReadyState, DispKind::Property, {}, &ReadyStateCall<W>},
      {"Visible", kVisible, DispKind::Property, {},
       [](W& w, DispCall& c) { return ReturnBool(c, &W::get_Visible, w); }, flag(&W::put_Visible), VT_BOOL},
      {"Offline", kOffline, DispKind::Property, {},
       [](W& w, DispCall& c) { return ReturnBool(c, &W::get_Offline, w); }, flag(&W::put_Offline), VT_BOOL},
      {"Silent", kSilent, DispKind::Property, {},
       [](W& w, DispCall& c) { return ReturnBool(c, &W::get_Silent, w); }, flag(&W::put_Silent), VT_BOOL},
      {"RegisterAsBrowser", kRegisterAsBrowser, DispKind::Property, {},
       [](W& w, DispCall& c) { return ReturnBool(c, &W::get_RegisterAsBrowser, w); },
       flag(&W::put_RegisterAsBrowser), VT_BOOL},
  }};
  return members;
}

// A frame offers navigation and its own properties, but no history, Stop or flags. Members it
// shares with the browser keep the same DISPIDs, so a sink can use either object by number alike.
// Parent appears in this table only.
std::span<const tw::com::DispMember<FrameObject>> FrameObject::Members() {
  using F = FrameObject;
  using M = tw::com::DispMember<F>;
  static const std::array<M, 7> members{{
      {"Navigate", kNavigate, DispKind::Method, kNavigateParams, &Navigate2Call<F>, {}, VT_VARIANT, 4},
      {"Navigate2", kNavigate2, DispKind::Method, kNavigateParams, &Navigate2Call<F>, {}, VT_VARIANT, 4},
      {"Application", kApplication, DispKind::Property, {},
       [](F& f, DispCall& c) { return ReturnObject(c, &F::get_Application, f); }},
      {"Parent", kParent, DispKind::Property, {},
       [](F& f, DispCall& c) { return ReturnObject(c, &F::get_Parent, f); }},
      {"Document", kDocument, DispKind::Property, {},
       [](F& f, DispCall& c) { return ReturnObject(c, &F::get_Document, f); }},
      {"LocationName", kLocationName, DispKind::Property, {},
       [](F& f, DispCall& c) { return ReturnBstr(c, &F::get_LocationName, f); }},
      {"LocationURL", kLocationURL, DispKind::Property, {},
       [](F& f, DispCall& c) { return ReturnBstr(c, &F::get_LocationURL, f); }},
  }};
  return members;
}

}  // namespace tw::engine::com
