#pragma once
// Dispatch objects declared as a table of members, and calls of any
// IDispatch by name.
//
// A class T derives from Dispatch<T, MoreInterfaces...> and gives
//   static std::span<const DispMember<T>> Members();
// Invoke then finds the member by DISPID, checks the call's kind and argument
// count, takes the arguments left to right (DISPPARAMS holds them right to
// left), coerces each to its declared type as the platform's DispInvoke does
// and runs the member's handler. Errors of the call itself:
//   DISP_E_UNKNOWNINTERFACE  riid is not IID_NULL
//   DISP_E_MEMBERNOTFOUND    no such DISPID, a method called as a property or
//                            the other way round, a put of a read-only one
//   DISP_E_BADPARAMCOUNT     more arguments than declared, fewer than required
//   DISP_E_PARAMNOTOPTIONAL  a required argument passed as missing
//   DISP_E_TYPEMISMATCH      an argument that does not convert (*arg_err
//                            names it, as an index into rgvarg)
//   DISP_E_NONAMEDARGS       named arguments other than a put's value
//   DISP_E_PARAMNOTFOUND     a put without its DISPID_PROPERTYPUT value
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include <oleauto.h>

#include <com/object.h>

namespace tw::com {

enum class DispKind { Method, Property };

// What a member's handler sees. args are owned by the call and cleared after
// the handler returns: a handler that keeps one copies it.
struct DispCall {
  WORD flags;               // as invoked: DISPATCH_METHOD, _PROPERTYGET or _PROPERTYPUT
  std::span<VARIANT> args;  // left to right, of the declared types; a put's value last
  VARIANT* result;          // VT_EMPTY on entry; handed to the caller when it wants one
  EXCEPINFO* excep;         // may be null
  LCID lcid;

  // An optional argument the caller left out (VT_ERROR DISP_E_PARAMNOTFOUND).
  bool Missing(std::size_t i) const;
  // The put's value.
  VARIANT& Value() const { return args.back(); }

  HRESULT ReturnLong(LONG v);
  HRESULT ReturnBool(bool v);
  HRESULT ReturnString(std::u16string_view v);  // E_OUTOFMEMORY when no room
  HRESULT ReturnDispatch(IDispatch* v);         // AddRefs v; NULL gives VT_DISPATCH NULL
  // Fills excep (when given) with source and description and answers
  // DISP_E_EXCEPTION, as a member that fails with a message does.
  HRESULT Raise(std::u16string_view source, std::u16string_view description, SCODE scode = E_FAIL);
};

template <class T>
struct DispMember {
  std::string_view name;        // matched without regard to ASCII case
  DISPID dispid;
  DispKind kind;
  std::vector<VARTYPE> params;  // declared types, left to right; VT_VARIANT takes anything as passed
  std::function<HRESULT(T&, DispCall&)> get;       // a method's body, or a property's get
  std::function<HRESULT(T&, DispCall&)> put = {};  // a property's put; empty: read-only
  VARTYPE value = VT_VARIANT;   // type a put's value is coerced to
  UINT optional = 0;            // how many trailing params may be left out
};

// The table-independent parts of Dispatch.
struct DispShape {
  DispKind kind;
  std::span<const VARTYPE> params;
  UINT optional;
  VARTYPE value;
  bool has_put;
};
using DispRun = std::function<HRESULT(bool put, DispCall& call)>;
HRESULT dispatch_invoke(const DispShape& shape, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* excep, UINT* arg_err, const DispRun& run);
bool dispatch_name_matches(std::string_view name, LPCOLESTR candidate);

// The table-driven IDispatch of a dual interface Dual (IDispatch itself, or
// an interface derived from it); the subclass answers QueryInterface.
template <class T, class Dual, class... More>
class DualDispatch : public Object<Dual, More...> {
 public:
  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    if (!count) return E_INVALIDARG;
    *count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids || count == 0) return E_INVALIDARG;
    HRESULT hr = S_OK;
    ids[0] = DISPID_UNKNOWN;
    for (const DispMember<T>& m : T::Members()) {
      if (dispatch_name_matches(m.name, names[0])) {
        ids[0] = m.dispid;
        break;
      }
    }
    if (ids[0] == DISPID_UNKNOWN && FAILED(IdOfOtherName(names[0], &ids[0]))) {
      ids[0] = DISPID_UNKNOWN;
      hr = DISP_E_UNKNOWNNAME;
    }
    // Members take no named arguments.
    for (UINT i = 1; i < count; ++i) {
      ids[i] = DISPID_UNKNOWN;
      hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
  }
  STDMETHODIMP Invoke(DISPID member, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* excep, UINT* arg_err) override {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    for (const DispMember<T>& m : T::Members()) {
      if (m.dispid != member) continue;
      DispShape shape{m.kind, m.params, m.optional, m.value, static_cast<bool>(m.put)};
      T& self = static_cast<T&>(*this);
      return dispatch_invoke(shape, lcid, flags, params, result, excep, arg_err,
                             [&](bool put, DispCall& call) { return put ? m.put(self, call) : m.get(self, call); });
    }
    return InvokeOther(member, lcid, flags, params, result, excep, arg_err);
  }

 protected:
  // Members outside the table (a collection's items by number, names made
  // up at run time); by default there are none.
  virtual HRESULT IdOfOtherName(LPCOLESTR name, DISPID* id) { return DISP_E_UNKNOWNNAME; }
  virtual HRESULT InvokeOther(DISPID member, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                              EXCEPINFO* excep, UINT* arg_err) {
    return DISP_E_MEMBERNOTFOUND;
  }
};

template <class T, class... More>
class Dispatch : public DualDispatch<T, IDispatch, More...> {
 protected:
  void* Find(REFIID riid) override {
    return IsEqualIID(riid, IID_IDispatch) ? static_cast<IDispatch*>(this) : nullptr;
  }
};

// Calls on any IDispatch by member name. args are left to right and stay the
// caller's; result (may be null) receives the answer, which the caller clears.
HRESULT DispGetProperty(IDispatch* object, LPCOLESTR name, VARIANT* result);
HRESULT DispPutProperty(IDispatch* object, LPCOLESTR name, const VARIANT& value);
HRESULT DispCallMethod(IDispatch* object, LPCOLESTR name, std::span<const VARIANT> args, VARIANT* result);
// The same by DISPID; flags as Invoke takes them.
HRESULT DispInvokeId(IDispatch* object, DISPID id, WORD flags, std::span<const VARIANT> args, VARIANT* result);

}  // namespace tw::com
