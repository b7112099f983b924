/*
 * Converts text, numbers and byte blocks between the engine's UTF-8 strings and COM's types. The
 * Arg functions first pass their VARIANT through Arg, which follows references and sorts out
 * missing values, and then copy the result, so nothing they return points into the caller's data.
 */
#include "engine/src/com_browser_util.h"

#include <algorithm>

#include <winnls.h>

namespace tw::engine::com {

BSTR Utf8ToBstr(const std::string& text) {
  // MultiByteToWideChar fails on a length of 0, so empty text is handled apart and gives a BSTR of
  // length 0, not null.
  if (text.empty()) return SysAllocStringLen(u"", 0);
  // The first call measures, the second converts. The length is explicit, so n counts no
  // terminator (SysAllocStringLen adds it): "é" is 2 bytes and gives n = 1.
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  BSTR out = SysAllocStringLen(nullptr, static_cast<UINT>(n));
  if (!out) return nullptr;
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out, n);
  return out;
}

// length counts UTF-16 units, not characters or bytes; embedded zeros are kept.
std::string BstrToUtf8(const OLECHAR* text, UINT length) {
  if (!text || length == 0) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), out.data(), n, nullptr, nullptr);
  return out;
}

const VARIANT* Arg(const VARIANT* v) {
  // A chain of references ends at a value; a loop cannot be built from
  // VT_BYREF variants that point at each other without a cycle of storage,
  // but a bound keeps a hostile one from spinning.
  for (int depth = 0; v && V_VT(v) == (VT_BYREF | VT_VARIANT) && depth < 8; ++depth) v = V_VARIANTREF(v);
  if (!v) return nullptr;
  // A chain still at a reference after 8 steps is treated as missing. The result is borrowed from
  // the caller.
  switch (V_VT(v)) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_ERROR:
    case VT_BYREF | VT_VARIANT:
      return nullptr;
    default:
      return v;
  }
}

std::optional<std::string> ArgString(const VARIANT* v) {
  v = Arg(v);
  if (!v) return std::nullopt;
  if (V_VT(v) == VT_BSTR) return BstrToUtf8(V_BSTR(v));
  VARIANT s;
  VariantInit(&s);
  // Converts into a temporary, leaving the caller's VARIANT alone: VT_I4 42 gives "42".
  if (FAILED(VariantChangeType(&s, v, 0, VT_BSTR))) return std::nullopt;
  std::string out = BstrToUtf8(V_BSTR(&s));
  VariantClear(&s);
  return out;
}

std::optional<LONG> ArgLong(const VARIANT* v) {
  v = Arg(v);
  if (!v) return std::nullopt;
  VARIANT n;
  VariantInit(&n);
  if (FAILED(VariantChangeType(&n, v, 0, VT_I4))) return std::nullopt;
  // A VT_I4 owns no memory, so nothing needs clearing. Text "12" gives 12; a value too large for a
  // LONG fails above.
  return V_I4(&n);
}

std::string ArgBytes(const VARIANT* v) {
  v = Arg(v);
  if (!v) return {};
  if (V_VT(v) == VT_BSTR) return BstrToUtf8(V_BSTR(v));
  SAFEARRAY* array = nullptr;
  if (V_VT(v) == (VT_ARRAY | VT_UI1)) array = V_ARRAY(v);
  else if (V_VT(v) == (VT_BYREF | VT_ARRAY | VT_UI1) && V_ARRAYREF(v)) array = *V_ARRAYREF(v);
  if (!array || SafeArrayGetDim(array) != 1) return {};
  LONG lower = 0, upper = -1;
  if (FAILED(SafeArrayGetLBound(array, 1, &lower)) || FAILED(SafeArrayGetUBound(array, 1, &upper))) return {};
  if (upper < lower) return {};
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) return {};
  // Bounds are inclusive and need not start at 0: 1 to 4 is 4 bytes. The copy has to be made
  // before the data is unlocked.
  std::string out(static_cast<const char*>(data), static_cast<std::size_t>(upper - lower + 1));
  SafeArrayUnaccessData(array);
  return out;
}

SAFEARRAY* BytesToArray(const std::string& bytes) {
  if (bytes.empty()) return nullptr;
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
  if (!array) return nullptr;
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) {
    // The array has not reached the caller yet, so it is destroyed here.
    SafeArrayDestroy(array);
    return nullptr;
  }
  std::copy(bytes.begin(), bytes.end(), static_cast<char*>(data));
  SafeArrayUnaccessData(array);
  return array;
}

}  // namespace tw::engine::com
