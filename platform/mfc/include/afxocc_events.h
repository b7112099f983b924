#pragma once
// Event sink maps: a hosting window receives its controls' events as calls
// of typed member functions.
//
//   class CMyView : public CHtmlView {
//     void OnSetSecureLockIcon(long nIcon);
//     DECLARE_EVENTSINK_MAP()
//   };
//   BEGIN_EVENTSINK_MAP(CMyView, CHtmlView)
//     ON_EVENT(CMyView, AFX_IDW_PANE_FIRST, 269, OnSetSecureLockIcon, VTS_I4)
//   END_EVENTSINK_MAP()
//
// An entry names the control (its child id), the event's DISPID and the
// handler. The handler's own parameter types say how each argument is
// taken, left to right (the VTS_ list is kept for the reader only):
//   integers and bool   coerced from the argument (VT_BOOL gives 0 or 1)
//   double              coerced
//   BSTR                the argument's string (by value or by reference)
//   IDispatch*, IUnknown*        the object (by value or by reference)
//   IDispatch**         the caller's slot of a VT_BYREF|VT_DISPATCH argument
//   VARIANT*            the VT_BYREF|VT_VARIANT target, else the argument itself
//   VARIANT_BOOL*, short*, long* the by-reference slot (else the argument's
//                       own field), so the handler's writes reach the control
// A missing argument arrives as VT_EMPTY. A handler returns void (handled)
// or BOOL (FALSE passes the event on to the next matching entry, in the
// base class's map).
//
// Look-up: the class's entries in order, then its base class's map.
#include <type_traits>

#include <oaidl.h>
#include <oleauto.h>

class CCmdTarget;

struct AFX_EVENTSINKMAP_ENTRY {
  UINT nCtrlID;
  DISPID dispid;
  BOOL (*pfn)(CCmdTarget* target, DISPPARAMS* params);  // nullptr ends the table
};

struct AFX_EVENTSINKMAP {
  const AFX_EVENTSINKMAP* pBaseMap;  // nullptr: the chain ends
  const AFX_EVENTSINKMAP_ENTRY* lpEntries;
};

// Parameter type strings, for the reader of a map.
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R8 "\x05"
#define VTS_BSTR "\x08"
#define VTS_DISPATCH "\x09"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_UNKNOWN "\x0D"
#define VTS_PI4 "\x43"
#define VTS_PBOOL "\x4B"
#define VTS_PVARIANT "\x4C"
#define VTS_PDISPATCH "\x49"
#define VTS_NONE ""

namespace tw::mfc {

// The argument i (left to right) of an event, or a VT_EMPTY one.
VARIANT& event_arg(DISPPARAMS* params, UINT i);
LONG event_long(const VARIANT& v);
double event_double(const VARIANT& v);

template <class P>
P event_take(VARIANT& v) {
  if constexpr (std::is_same_v<P, VARIANT*>) {
    return (v.vt == (VT_BYREF | VT_VARIANT)) ? v.pvarVal : &v;
  } else if constexpr (std::is_same_v<P, IDispatch*>) {
    if (v.vt == VT_DISPATCH) return v.pdispVal;
    if (v.vt == (VT_BYREF | VT_DISPATCH)) return v.ppdispVal ? *v.ppdispVal : nullptr;
    return nullptr;
  } else if constexpr (std::is_same_v<P, IUnknown*>) {
    if (v.vt == VT_UNKNOWN || v.vt == VT_DISPATCH) return v.punkVal;
    if (v.vt == (VT_BYREF | VT_UNKNOWN) || v.vt == (VT_BYREF | VT_DISPATCH)) return v.ppunkVal ? *v.ppunkVal : nullptr;
    return nullptr;
  } else if constexpr (std::is_same_v<P, IDispatch**>) {
    return (v.vt & VT_BYREF) ? v.ppdispVal : &v.pdispVal;
  } else if constexpr (std::is_same_v<P, BSTR>) {
    if (v.vt == VT_BSTR) return v.bstrVal;
    if (v.vt == (VT_BYREF | VT_BSTR)) return v.pbstrVal ? *v.pbstrVal : nullptr;
    return nullptr;
  } else if constexpr (std::is_same_v<P, VARIANT_BOOL*> || std::is_same_v<P, short*>) {
    return (v.vt & VT_BYREF) ? v.pboolVal : &v.boolVal;
  } else if constexpr (std::is_same_v<P, LONG*>) {
    return (v.vt & VT_BYREF) ? v.plVal : &v.lVal;
  } else if constexpr (std::is_floating_point_v<P>) {
    return static_cast<P>(event_double(v));
  } else {
    static_assert(std::is_integral_v<P>, "an event handler's parameter of a type events do not carry");
    return static_cast<P>(event_long(v));
  }
}

template <class T>
struct EventHandlerTraits;
template <class C, class R, class... P>
struct EventHandlerTraits<R (C::*)(P...)> {
  using Class = C;
  using Result = R;
  template <class T, auto Fn, std::size_t... I>
  static BOOL Call(CCmdTarget* target, DISPPARAMS* params, std::index_sequence<I...>) {
    T* self = static_cast<T*>(target);
    if constexpr (std::is_void_v<R>) {
      (self->*Fn)(event_take<P>(event_arg(params, I))...);
      return TRUE;
    } else {
      return (self->*Fn)(event_take<P>(event_arg(params, I))...) ? TRUE : FALSE;
    }
  }
  static constexpr std::size_t kArity = sizeof...(P);
};

template <class T, auto Fn>
BOOL EventThunk(CCmdTarget* target, DISPPARAMS* params) {
  using Traits = EventHandlerTraits<decltype(Fn)>;
  return Traits::template Call<T, Fn>(target, params, std::make_index_sequence<Traits::kArity>{});
}

}  // namespace tw::mfc

#define DECLARE_EVENTSINK_MAP() \
 protected:                     \
  const AFX_EVENTSINKMAP* GetEventSinkMap() const override;

#define BEGIN_EVENTSINK_MAP(theClass, baseClass)                  \
  const AFX_EVENTSINKMAP* theClass::GetEventSinkMap() const {     \
    using ThisClass [[maybe_unused]] = theClass;                  \
    using TheBaseClass = baseClass;                               \
    static const AFX_EVENTSINKMAP_ENTRY _eventEntries[] = {
#define END_EVENTSINK_MAP()                                                                      \
      {0, 0, nullptr}};                                                                         \
    static const AFX_EVENTSINKMAP eventMap = {this->TheBaseClass::GetEventSinkMap(), &_eventEntries[0]}; \
    return &eventMap;                                                                            \
  }

#define ON_EVENT(theClass, id, dispid, pfn, vtsParams) \
  {static_cast<UINT>(id), static_cast<DISPID>(dispid), &::tw::mfc::EventThunk<theClass, &theClass::pfn>},
