#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include <oleauto.h>

#include "base/internal/fixme.h"
#include "com/src/variant_types.h"

// VariantChangeType: every conversion goes through one number (long double
// holds any 64-bit integer exactly) or one string, always in the invariant
// form, so the result never depends on the user's locale.
namespace {

// number_of and number_to must handle the same types as this list, or a value would read as 0 or
// be refused as a target.
bool is_number_type(VARTYPE vt) {
  switch (vt) {
    case VT_I1: case VT_UI1: case VT_I2: case VT_UI2: case VT_I4: case VT_UI4: case VT_INT: case VT_UINT:
    case VT_I8: case VT_UI8: case VT_R4: case VT_R8: case VT_BOOL:
      return true;
    default:
      return false;
  }
}

long double number_of(const VARIANT& v) {
  switch (v.vt) {
    case VT_I1: return v.cVal;
    case VT_UI1: return v.bVal;
    case VT_I2: return v.iVal;
    case VT_UI2: return v.uiVal;
    case VT_I4: return v.lVal;
    case VT_INT: return v.intVal;
    case VT_UI4: return v.ulVal;
    case VT_UINT: return v.uintVal;
    case VT_I8: return v.llVal;
    case VT_UI8: return v.ullVal;
    case VT_R4: return v.fltVal;
    case VT_R8: return v.dblVal;
    case VT_BOOL: return v.boolVal ? -1 : 0;
    default: return 0;
  }
}

std::string ascii_of(BSTR s) {
  std::string out;
  UINT n = SysStringLen(s);
  out.reserve(n);
  // A character outside ASCII becomes 0x7F, which is no digit, sign, blank or letter, so the text
  // fails to parse. Cut to a byte instead, U+0131 would turn into 0x31, the digit 1.
  for (UINT i = 0; i < n; ++i) out.push_back(s[i] < 0x80 ? static_cast<char>(s[i]) : '\x7f');
  return out;
}

std::string_view trim(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

bool equals_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  return true;
}

// Reads an invariant number ("12", "-3.5", "+1e3"). DISP_E_TYPEMISMATCH when
// the text is no number.
HRESULT parse_number(BSTR s, long double* out) {
  std::string text = ascii_of(s);
  std::string_view t = trim(text);
  bool negative = false;
  // The sign is taken off by hand because from_chars accepts no leading plus, and its unsigned
  // form accepts no minus either.
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  // A second sign is refused here, since the floating-point from_chars would take the minus in
  // "+-5" and give -5.
  if (t.empty() || t.front() == '+' || t.front() == '-') return DISP_E_TYPEMISMATCH;
  const char* end = t.data() + t.size();
  unsigned long long whole = 0;
  // Whole numbers are tried first to keep all 64 bits: 9007199254740993 read as a double would
  // become 9007199254740992.
  auto r = std::from_chars(t.data(), end, whole);
  if (r.ec == std::errc() && r.ptr == end) {
    *out = negative ? -static_cast<long double>(whole) : static_cast<long double>(whole);
    return S_OK;
  }
  double d = 0;
  // Reached for fractions, exponents and digits beyond 64 bits: in "1e3" the integer parse stops
  // at the e, before the end.
  auto f = std::from_chars(t.data(), end, d, std::chars_format::general);
  // Leftover text is a mismatch even when the number is out of range: "1e999x" is a mismatch,
  // "1e999" an overflow.
  if (f.ptr != end || (f.ec != std::errc() && f.ec != std::errc::result_out_of_range)) return DISP_E_TYPEMISMATCH;
  if (f.ec == std::errc::result_out_of_range) return DISP_E_OVERFLOW;
  *out = negative ? -d : d;
  return S_OK;
}

BSTR bstr_of(std::string_view ascii) {
  BSTR s = SysAllocStringLen(nullptr, static_cast<UINT>(ascii.size()));
  if (s)
    for (std::size_t i = 0; i < ascii.size(); ++i) s[i] = static_cast<OLECHAR>(ascii[i]);
  return s;
}

std::string text_of_number(const VARIANT& v, USHORT flags) {
  char buf[64];
  std::to_chars_result r{};
  switch (v.vt) {
    case VT_BOOL:
      if (flags & (VARIANT_ALPHABOOL | VARIANT_LOCALBOOL)) return v.boolVal ? "True" : "False";
      return v.boolVal ? "-1" : "0";
    case VT_R4:
      // Seven significant digits hide the noise of a float widened to double: 0.1f is about
      // 0.10000000149 but prints as 0.1. VT_R8 gets 15 digits, so 0.1 + 0.2 prints as 0.3.
      r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v.fltVal), std::chars_format::general, 7);
      break;
    case VT_R8:
      r = std::to_chars(buf, buf + sizeof buf, v.dblVal, std::chars_format::general, 15);
      break;
    case VT_UI8:
      // Kept out of the default case because values above 9223372036854775807 do not fit its
      // signed long long.
      r = std::to_chars(buf, buf + sizeof buf, v.ullVal);
      break;
    default:
      r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(number_of(v)));
      break;
  }
  std::string out(buf, r.ptr);
  for (char& c : out)
    if (c == 'e') c = 'E';
  return out;
}

// Rounds to the nearest integer, halves to even, as the platform does.
long double round_even(long double x) {
  // The thread's rounding mode is saved and put back, so it neither affects the result nor changes
  // for the caller. 2.5 gives 2 and 3.5 gives 4.
  int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  long double r = std::nearbyintl(x);
  std::fesetround(mode);
  return r;
}

// Writes x to the union member that belongs to vt and sets out->vt last, so a failed call leaves
// the type as it was, which is VT_EMPTY when convert calls.
HRESULT number_to(long double x, VARTYPE vt, VARIANT* out) {
  if (std::isnan(x)) return DISP_E_OVERFLOW;
  auto fits = [](long double v, long double lo, long double hi) { return v >= lo && v <= hi; };
  if (vt == VT_R8) {
    if (!fits(x, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max())) return DISP_E_OVERFLOW;
    out->dblVal = static_cast<double>(x);
  } else if (vt == VT_R4) {
    if (!fits(x, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max())) return DISP_E_OVERFLOW;
    out->fltVal = static_cast<float>(x);
  } else if (vt == VT_BOOL) {
    // Tested without rounding, so 0.4 is true although it would become 0 as an integer.
    out->boolVal = x != 0 ? VARIANT_TRUE : VARIANT_FALSE;
  } else {
    // Rounding comes before the range tests: 255.4 becomes 255 and fits VT_UI1, while 255.5
    // becomes 256 and overflows.
    long double r = round_even(x);
    switch (vt) {
      case VT_I1: if (!fits(r, -128, 127)) return DISP_E_OVERFLOW; out->cVal = static_cast<CHAR>(r); break;
      case VT_UI1: if (!fits(r, 0, 255)) return DISP_E_OVERFLOW; out->bVal = static_cast<BYTE>(r); break;
      case VT_I2: if (!fits(r, -32768, 32767)) return DISP_E_OVERFLOW; out->iVal = static_cast<SHORT>(r); break;
      case VT_UI2: if (!fits(r, 0, 65535)) return DISP_E_OVERFLOW; out->uiVal = static_cast<USHORT>(r); break;
      case VT_I4: case VT_INT:
        if (!fits(r, -2147483648.0L, 2147483647.0L)) return DISP_E_OVERFLOW;
        out->lVal = static_cast<LONG>(r);
        break;
      case VT_UI4: case VT_UINT:
        if (!fits(r, 0, 4294967295.0L)) return DISP_E_OVERFLOW;
        out->ulVal = static_cast<ULONG>(r);
        break;
      case VT_I8:
        if (!fits(r, -9223372036854775808.0L, 9223372036854775807.0L)) return DISP_E_OVERFLOW;
        out->llVal = static_cast<LONGLONG>(r);
        break;
      case VT_UI8:
        if (!fits(r, 0, 18446744073709551615.0L)) return DISP_E_OVERFLOW;
        out->ullVal = static_cast<ULONGLONG>(r);
        break;
      default: return DISP_E_TYPEMISMATCH;
    }
  }
  out->vt = vt;
  return S_OK;
}

HRESULT convert(VARIANT* out, const VARIANT& src, USHORT flags, VARTYPE vt, LCID lcid, int depth);

// An object's value is its DISPID_VALUE property.
HRESULT object_value_to(VARIANT* out, IUnknown* object, USHORT flags, VARTYPE vt, LCID lcid, int depth) {
  // depth starts at 0, so at most five nested objects are asked; this ends a chain in which an
  // object's value is itself or another object.
  if (!object || (flags & VARIANT_NOVALUEPROP) || depth > 4) return DISP_E_TYPEMISMATCH;
  IDispatch* dispatch = nullptr;
  if (FAILED(object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)))) return DISP_E_TYPEMISMATCH;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT value;
  VariantInit(&value);
  HRESULT hr = dispatch->Invoke(DISPID_VALUE, IID_NULL, lcid, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr);
  dispatch->Release();
  if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
  hr = convert(out, value, flags, vt, lcid, depth + 1);
  // out has its own copy or reference by now, so the property's value can be released.
  VariantClear(&value);
  return hr;
}

// Initialises out without freeing what it held, so the caller must pass a variant that owns
// nothing.
HRESULT convert(VARIANT* out, const VARIANT& src, USHORT flags, VARTYPE vt, LCID lcid, int depth) {
  VariantInit(out);
  // The same-type copy must come first: arrays, currency, dates and decimals are refused below but
  // can still be copied unchanged.
  if (vt == src.vt) return VariantCopy(out, &src);
  if (vt == VT_EMPTY) return S_OK;
  if ((vt & VT_ARRAY) || (src.vt & VT_ARRAY)) return DISP_E_TYPEMISMATCH;
  for (VARTYPE t : {vt, src.vt}) {
    if (t == VT_CY || t == VT_DATE || t == VT_DECIMAL) {
      tw::detail::fixme(t == VT_CY ? "VariantChangeType VT_CY" : t == VT_DATE ? "VariantChangeType VT_DATE"
                                                                               : "VariantChangeType VT_DECIMAL");
      return DISP_E_TYPEMISMATCH;
    }
  }
  switch (src.vt) {
    case VT_NULL:
    case VT_ERROR:
      return DISP_E_TYPEMISMATCH;
    case VT_EMPTY:
      if (vt == VT_BSTR) {
        out->bstrVal = SysAllocStringLen(nullptr, 0);
        if (!out->bstrVal) return E_OUTOFMEMORY;
        out->vt = VT_BSTR;
        return S_OK;
      }
      if (is_number_type(vt)) return number_to(0, vt, out);
      return DISP_E_TYPEMISMATCH;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      if (vt == VT_DISPATCH || vt == VT_UNKNOWN) {
        out->punkVal = nullptr;
        if (src.punkVal) {
          HRESULT hr = src.punkVal->QueryInterface(vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown,
                                                   reinterpret_cast<void**>(&out->punkVal));
          if (FAILED(hr)) return E_NOINTERFACE;
        }
        out->vt = vt;
        return S_OK;
      }
      return object_value_to(out, src.punkVal, flags, vt, lcid, depth);
    case VT_BSTR: {
      if (!is_number_type(vt)) return DISP_E_TYPEMISMATCH;
      if (vt == VT_BOOL) {
        std::string text = ascii_of(src.bstrVal);
        std::string_view t = trim(text);
        // The words are tried before the number, and other text falls through to parse_number: "
        // True " and "2" both give VARIANT_TRUE, "yes" is a mismatch.
        if (equals_nocase(t, "true") || equals_nocase(t, "false")) {
          out->boolVal = equals_nocase(t, "true") ? VARIANT_TRUE : VARIANT_FALSE;
          out->vt = VT_BOOL;
          return S_OK;
        }
      }
      long double x = 0;
      HRESULT hr = parse_number(src.bstrVal, &x);
      if (FAILED(hr)) return hr;
      return number_to(x, vt, out);
    }
    default:
      break;
  }
  // Source types without a route end here, so number_of and text_of_number see only types they
  // handle.
  if (!is_number_type(src.vt)) return DISP_E_BADVARTYPE;
  if (vt == VT_BSTR) {
    out->bstrVal = bstr_of(text_of_number(src, flags));
    if (!out->bstrVal) return E_OUTOFMEMORY;
    out->vt = VT_BSTR;
    return S_OK;
  }
  if (!is_number_type(vt)) return DISP_E_TYPEMISMATCH;
  if (src.vt == VT_UI8 && vt == VT_UI8) return VariantCopy(out, &src);
  return number_to(number_of(src), vt, out);
}

}  // namespace

HRESULT VariantChangeTypeEx(VARIANTARG* dest, const VARIANTARG* src, LCID lcid, USHORT flags, VARTYPE vt) {
  if (!dest || !src) return E_INVALIDARG;
  if (!tw::com::valid_variant_type(src->vt)) return DISP_E_BADVARTYPE;
  if (vt & VT_BYREF) return DISP_E_TYPEMISMATCH;
  if (vt != VT_EMPTY && vt != VT_NULL && !tw::com::valid_variant_type(vt)) return DISP_E_BADVARTYPE;
  VARIANT value;
  VariantInit(&value);
  if (src->vt & VT_BYREF) {
    HRESULT hr = tw::com::deref_copy(&value, src);
    if (FAILED(hr)) return hr;
  } else {
    value = *src;  // borrowed, never cleared
  }
  VARIANT result;
  // VT_NULL is settled without calling convert, so result stays uninitialised until the block
  // below fills it.
  HRESULT hr = (vt == VT_NULL) ? ((value.vt == VT_NULL || value.vt == VT_EMPTY) ? S_OK : DISP_E_TYPEMISMATCH)
                               : convert(&result, value, flags, vt, lcid, 0);
  if (vt == VT_NULL && SUCCEEDED(hr)) {
    VariantInit(&result);
    result.vt = VT_NULL;
  }
  // Only the by-reference route made an owned copy; clearing a borrowed value would free the
  // caller's source.
  if (src->vt & VT_BYREF) VariantClear(&value);
  if (FAILED(hr)) return hr;
  // dest is cleared only now that result is complete, so a failed conversion leaves it untouched
  // and dest may be the same variant as src.
  hr = VariantClear(dest);
  if (FAILED(hr)) {
    VariantClear(&result);
    return hr;
  }
  *dest = result;
  return S_OK;
}

HRESULT VariantChangeType(VARIANTARG* dest, const VARIANTARG* src, USHORT flags, VARTYPE vt) {
  return VariantChangeTypeEx(dest, src, LOCALE_USER_DEFAULT, flags, vt);
}
