/*
 * Handles both ends of an IDispatch call. On the receiving end dispatch_invoke checks the flags
 * and argument count against the member's DispShape, converts the arguments into left-to-right
 * order and passes them to the run callback in a DispCall, whose helpers fill in the answer or the
 * exception. On the calling end the name-based helpers resolve a DISPID and DispInvokeId packs the
 * arguments right to left. The converted arguments belong to dispatch_invoke, which clears them
 * before it returns.
 */
#include <algorithm>

#include <com/dispatch.h>

namespace tw::com {
namespace {

// Automation marks an omitted argument this way. A VT_ERROR with another code is an ordinary
// value.
bool is_missing(const VARIANT& v) { return v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND; }

void set_missing(VARIANT* v) {
  VariantInit(v);
  v->vt = VT_ERROR;
  v->scode = DISP_E_PARAMNOTFOUND;
}

// Takes src as an argument of type vt into *out.
HRESULT take_argument(VARIANT* out, const VARIANT& src, VARTYPE vt, LCID lcid) {
  // A VT_VARIANT parameter gets the argument as passed, references included,
  // so that the member can write back through them.
  if (vt == VT_VARIANT) return VariantCopy(out, &src);
  HRESULT hr = VariantChangeTypeEx(out, &src, lcid, 0, vt);
  // These two codes reach the caller as they are and other failures become a type mismatch: 70000
  // taken as VT_I2 is an overflow, while the text "abc" taken as VT_I4 is a mismatch.
  if (hr == E_OUTOFMEMORY || hr == DISP_E_OVERFLOW) return hr;
  return FAILED(hr) ? DISP_E_TYPEMISMATCH : S_OK;
}

}  // namespace

// An index past the end counts as missing, so a member can ask about an optional argument without
// checking the count.
bool DispCall::Missing(std::size_t i) const { return i >= args.size() || is_missing(args[i]); }

// Clearing first, here and in the other Return helpers, frees an earlier answer, so a member may
// set its result more than once.
HRESULT DispCall::ReturnLong(LONG v) {
  VariantClear(result);
  result->vt = VT_I4;
  result->lVal = v;
  return S_OK;
}

HRESULT DispCall::ReturnBool(bool v) {
  VariantClear(result);
  result->vt = VT_BOOL;
  result->boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT DispCall::ReturnString(std::u16string_view v) {
  VariantClear(result);
  BSTR s = SysAllocStringLen(v.data(), static_cast<UINT>(v.size()));
  // The result was cleared above, so it is left empty on this failure.
  if (!s) return E_OUTOFMEMORY;
  result->vt = VT_BSTR;
  result->bstrVal = s;
  return S_OK;
}

HRESULT DispCall::ReturnDispatch(IDispatch* v) {
  VariantClear(result);
  // The result holds its own reference. A null object is still returned, as VT_DISPATCH with a
  // null pointer.
  if (v) v->AddRef();
  result->vt = VT_DISPATCH;
  result->pdispVal = v;
  return S_OK;
}

// The strings become the property of whoever receives excep. Without an excep the details are
// lost, but the call still fails with DISP_E_EXCEPTION.
HRESULT DispCall::Raise(std::u16string_view source, std::u16string_view description, SCODE scode) {
  if (excep) {
    *excep = EXCEPINFO{};
    excep->bstrSource = SysAllocStringLen(source.data(), static_cast<UINT>(source.size()));
    excep->bstrDescription = SysAllocStringLen(description.data(), static_cast<UINT>(description.size()));
    excep->scode = scode;
  }
  return DISP_E_EXCEPTION;
}

// Compares without regard to ASCII case, so "Value" matches "VALUE". A candidate character of 0x80
// or above is a mismatch.
bool dispatch_name_matches(std::string_view name, LPCOLESTR candidate) {
  if (!candidate) return false;
  std::size_t i = 0;
  for (; i < name.size(); ++i) {
    OLECHAR c = candidate[i];
    if (c == 0 || c >= 0x80) return false;
    auto lower = [](unsigned ch) { return ch >= 'A' && ch <= 'Z' ? ch + 32 : ch; };
    if (lower(c) != lower(static_cast<unsigned char>(name[i]))) return false;
  }
  // The candidate must end where the name ends: "Values" does not match "Value".
  return candidate[i] == 0;
}

HRESULT dispatch_invoke(const DispShape& shape, LCID lcid, WORD flags, DISPPARAMS* dp, VARIANT* result,
                        EXCEPINFO* excep, UINT* arg_err, const DispRun& run) {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  if (!dp) dp = &none;
  // Named arguments are counted within cArgs, so a larger cNamedArgs would make the subtraction
  // below wrap.
  if (dp->cNamedArgs > dp->cArgs || (dp->cArgs && !dp->rgvarg)) return E_INVALIDARG;
  const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  if (put) {
    if (shape.kind != DispKind::Property || !shape.has_put) return DISP_E_MEMBERNOTFOUND;
    if (dp->cNamedArgs == 0 || dp->cArgs == 0) return DISP_E_PARAMNOTFOUND;
    // A put carries exactly one named argument, the new value, under DISPID_PROPERTYPUT.
    if (dp->cNamedArgs != 1 || !dp->rgdispidNamedArgs || dp->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
      return DISP_E_NONAMEDARGS;
  } else {
    WORD wanted = shape.kind == DispKind::Method ? DISPATCH_METHOD : DISPATCH_PROPERTYGET;
    // One matching bit is enough, so a caller that sets both DISPATCH_METHOD and
    // DISPATCH_PROPERTYGET reaches a member of either kind.
    if (!(flags & wanted)) return DISP_E_MEMBERNOTFOUND;
    if (dp->cNamedArgs) return DISP_E_NONAMEDARGS;
  }
  const UINT given = dp->cArgs - dp->cNamedArgs;
  const UINT declared = static_cast<UINT>(shape.params.size());
  // With 3 declared and 1 optional, 2 are required, so 2 or 3 arguments pass and 1 fails. The min
  // keeps an optional count above the declared one from wrapping.
  const UINT required = declared - std::min(shape.optional, declared);
  if (given > declared || given < required) return DISP_E_BADPARAMCOUNT;

  // A put gets one more slot at the end for the new value. All slots are initialised before any
  // conversion, so clear_all also works on a half-filled list.
  std::vector<VARIANT> args(declared + (put ? 1 : 0));
  for (VARIANT& v : args) VariantInit(&v);
  auto clear_all = [&] {
    for (VARIANT& v : args) VariantClear(&v);
  };
  for (UINT i = 0; i < declared; ++i) {
    if (i >= given) {
      set_missing(&args[i]);
      continue;
    }
    // For an indexed put with 2 arguments, rgvarg[0] is the value and index 0 maps to slot 2 - 1 -
    // 0 = 1.
    UINT slot = dp->cArgs - 1 - i;  // rgvarg is right to left
    const VARIANT& src = dp->rgvarg[slot];
    HRESULT hr = S_OK;
    if (is_missing(src)) {
      if (i < required) hr = DISP_E_PARAMNOTOPTIONAL;
      else set_missing(&args[i]);
    } else {
      hr = take_argument(&args[i], src, shape.params[i], lcid);
    }
    if (FAILED(hr)) {
      // The caller is told the position in rgvarg, not the left-to-right one.
      if (arg_err) *arg_err = slot;
      clear_all();
      return hr;
    }
  }
  if (put) {
    // Named arguments come first in rgvarg, so the value of a put is at 0.
    HRESULT hr = take_argument(&args.back(), dp->rgvarg[0], shape.value, lcid);
    if (FAILED(hr)) {
      if (arg_err) *arg_err = 0;
      clear_all();
      return hr;
    }
  }

  VARIANT answer;
  VariantInit(&answer);
  DispCall call{static_cast<WORD>(put ? (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))
                                      : (shape.kind == DispKind::Method ? DISPATCH_METHOD : DISPATCH_PROPERTYGET)),
                args, &answer, excep, lcid};
  HRESULT hr = run(put, call);
  // The arguments are released here, so a callback that wants to keep one must take its own copy
  // or reference.
  clear_all();
  if (SUCCEEDED(hr) && result) {
    // The old contents of result are treated as uninitialised and not released. The answer moves
    // over bit by bit, so it must not be cleared afterwards; on failure result is left untouched.
    VariantInit(result);
    *result = answer;
  } else {
    VariantClear(&answer);
  }
  return hr;
}

// For a put the new value must be last in args: reversing (index, value) puts the value at
// rgvarg[0], where the single named id applies to it.
HRESULT DispInvokeId(IDispatch* object, DISPID id, WORD flags, std::span<const VARIANT> args, VARIANT* result) {
  if (!object) return E_POINTER;
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());  // shallow: the caller keeps ownership
  DISPID put_id = DISPID_PROPERTYPUT;
  bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  DISPPARAMS dp{reversed.empty() ? nullptr : reversed.data(), put ? &put_id : nullptr,
                static_cast<UINT>(reversed.size()), put ? 1u : 0u};
  UINT arg_err = 0;
  return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &dp, result, nullptr, &arg_err);
}

static HRESULT id_of(IDispatch* object, LPCOLESTR name, DISPID* id) {
  if (!object) return E_POINTER;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  return object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, id);
}

HRESULT DispGetProperty(IDispatch* object, LPCOLESTR name, VARIANT* result) {
  DISPID id;
  HRESULT hr = id_of(object, name, &id);
  return FAILED(hr) ? hr : DispInvokeId(object, id, DISPATCH_PROPERTYGET, {}, result);
}

HRESULT DispPutProperty(IDispatch* object, LPCOLESTR name, const VARIANT& value) {
  DISPID id;
  HRESULT hr = id_of(object, name, &id);
  return FAILED(hr) ? hr : DispInvokeId(object, id, DISPATCH_PROPERTYPUT, std::span(&value, 1), nullptr);
}

HRESULT DispCallMethod(IDispatch* object, LPCOLESTR name, std::span<const VARIANT> args, VARIANT* result) {
  DISPID id;
  HRESULT hr = id_of(object, name, &id);
  return FAILED(hr) ? hr : DispInvokeId(object, id, DISPATCH_METHOD, args, result);
}

}  // namespace tw::com
