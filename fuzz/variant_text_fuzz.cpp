// Text that scripts hand to automation members: every conversion from a
// string and back must neither crash nor leak.
#include <cstddef>
#include <cstdint>

#include <oleauto.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  BSTR text = SysAllocStringByteLen(reinterpret_cast<const char*>(data), static_cast<UINT>(size & ~std::size_t(1)));
  if (!text) return 0;
  VARIANT src;
  VariantInit(&src);
  src.vt = VT_BSTR;
  src.bstrVal = text;
  static const VARTYPE kTypes[] = {VT_I1, VT_UI1, VT_I2, VT_UI2, VT_I4, VT_UI4, VT_INT, VT_UINT,
                                   VT_I8, VT_UI8, VT_R4, VT_R8, VT_BOOL, VT_DISPATCH, VT_EMPTY, VT_NULL};
  for (VARTYPE vt : kTypes) {
    VARIANT out, back;
    VariantInit(&out);
    VariantInit(&back);
    if (SUCCEEDED(VariantChangeType(&out, &src, 0, vt))) VariantChangeType(&back, &out, VARIANT_ALPHABOOL, VT_BSTR);
    VariantClear(&back);
    VariantClear(&out);
  }
  VariantClear(&src);
  return 0;
}
