/*
 * Implements the life cycle of a VARIANT: initialise, clear, copy, and copy through a reference. A
 * VT_BYREF variant points at storage it does not own, so clearing or copying it leaves that
 * storage alone; otherwise strings, interfaces and arrays are owned, and are duplicated or counted
 * on copy and released on clear. The type is validated before the payload is used. Both copy
 * functions build the new value in a local before they clear the destination, so a failed copy
 * leaves the destination as it was.
 */
#include <oleauto.h>

#include "com/src/variant_types.h"

namespace tw::com {

bool valid_base_type(VARTYPE base) {
  switch (base) {
    case VT_EMPTY: case VT_NULL: case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_CY:
    case VT_DATE: case VT_BSTR: case VT_DISPATCH: case VT_ERROR: case VT_BOOL: case VT_UNKNOWN:
    case VT_DECIMAL: case VT_I1: case VT_UI1: case VT_UI2: case VT_UI4: case VT_I8: case VT_UI8:
    case VT_INT: case VT_UINT:
      return true;
    default:
      return false;
  }
}

bool valid_variant_type(VARTYPE vt) {
  if (vt & (VT_VECTOR | VT_RESERVED)) return false;
  VARTYPE base = vt & VT_TYPEMASK;
  bool extended = (vt & (VT_BYREF | VT_ARRAY)) != 0;
  // A variant cannot directly contain a variant: VT_VARIANT | VT_BYREF and VT_VARIANT | VT_ARRAY
  // pass, VT_VARIANT alone does not.
  if (base == VT_VARIANT) return extended;
  if (!valid_base_type(base)) return false;
  // Empty and null have no storage to point at or to make arrays of.
  if (extended && (base == VT_EMPTY || base == VT_NULL)) return false;
  return true;
}

// Reads the value a VT_BYREF variant points at into *out as an owned value.
HRESULT deref_copy(VARIANT* out, const VARIANT* src) {
  VARTYPE base = src->vt & ~VT_BYREF;
  VariantInit(out);
  if (!src->byref) return E_INVALIDARG;
  if (base & VT_ARRAY) {
    SAFEARRAY* copy = nullptr;
    // A reference to a null array is valid and gives a null array of the same type.
    if (*src->pparray) {
      HRESULT hr = SafeArrayCopy(*src->pparray, &copy);
      if (FAILED(hr)) return hr;
    }
    out->parray = copy;
    out->vt = base;
    return S_OK;
  }
  switch (base) {
    case VT_I1: case VT_UI1: out->bVal = *src->pbVal; break;
    case VT_I2: case VT_UI2: out->iVal = *src->piVal; break;
    case VT_BOOL: out->boolVal = *src->pboolVal; break;
    // Types of equal width share a case, since the same bytes are moved whatever their meaning;
    // the type set at the end tells them apart.
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_ERROR: out->lVal = *src->plVal; break;
    case VT_R4: out->fltVal = *src->pfltVal; break;
    case VT_R8: out->dblVal = *src->pdblVal; break;
    case VT_DATE: out->date = *src->pdate; break;
    case VT_CY: out->cyVal = *src->pcyVal; break;
    case VT_I8: case VT_UI8: out->llVal = *src->pllVal; break;
    case VT_BSTR:
      if (*src->pbstrVal) {
        out->bstrVal = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(*src->pbstrVal),
                                             SysStringByteLen(*src->pbstrVal));
        if (!out->bstrVal) return E_OUTOFMEMORY;
      }
      break;
    case VT_UNKNOWN: case VT_DISPATCH:
      // Both interface kinds share this storage, and the added reference makes the result an
      // owner.
      out->punkVal = *src->ppunkVal;
      if (out->punkVal) out->punkVal->AddRef();
      break;
    case VT_VARIANT:
      // A variant reached by reference is itself never a reference.
      if (src->pvarVal->vt & VT_BYREF) return E_INVALIDARG;
      // Returns directly, because the type must come from the variant pointed at and not be set to
      // VT_VARIANT below.
      return VariantCopy(out, src->pvarVal);
    default:
      return DISP_E_BADVARTYPE;
  }
  // Set last, so that the failures above leave out as VT_EMPTY, owning nothing.
  out->vt = base;
  return S_OK;
}

}  // namespace tw::com

// Releases nothing, so it suits raw storage or a value whose ownership has moved elsewhere. A live
// variant needs VariantClear.
void VariantInit(VARIANTARG* v) {
  if (!v) return;
  v->vt = VT_EMPTY;
  v->wReserved1 = v->wReserved2 = v->wReserved3 = 0;
  v->llVal = 0;
}

HRESULT VariantClear(VARIANTARG* v) {
  if (!v) return E_INVALIDARG;
  if (!tw::com::valid_variant_type(v->vt)) return DISP_E_BADVARTYPE;
  if (!(v->vt & VT_BYREF)) {
    if (v->vt & VT_ARRAY) {
      if (v->parray) {
        HRESULT hr = SafeArrayDestroy(v->parray);
        // A locked array cannot be destroyed. The variant then stays unchanged and still owns it.
        if (FAILED(hr)) return hr;
      }
    } else if (v->vt == VT_BSTR) {
      SysFreeString(v->bstrVal);
    } else if (v->vt == VT_DISPATCH || v->vt == VT_UNKNOWN) {
      if (v->punkVal) v->punkVal->Release();
    }
  }
  VariantInit(v);
  return S_OK;
}

HRESULT VariantCopy(VARIANTARG* dest, const VARIANTARG* src) {
  if (!dest || !src) return E_INVALIDARG;
  if (dest == src) return S_OK;
  if (!tw::com::valid_variant_type(src->vt)) return DISP_E_BADVARTYPE;
  // The plain copy is already complete for numbers and references. The branches below replace or
  // count just the payloads that are owned.
  VARIANT copy = *src;
  if (!(src->vt & VT_BYREF)) {
    if (src->vt & VT_ARRAY) {
      copy.parray = nullptr;
      if (src->parray) {
        HRESULT hr = SafeArrayCopy(src->parray, &copy.parray);
        if (FAILED(hr)) return hr;
      }
    } else if (src->vt == VT_BSTR && src->bstrVal) {
      copy.bstrVal = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(src->bstrVal), SysStringByteLen(src->bstrVal));
      if (!copy.bstrVal) return E_OUTOFMEMORY;
    } else if ((src->vt == VT_DISPATCH || src->vt == VT_UNKNOWN) && src->punkVal) {
      src->punkVal->AddRef();
    }
  }
  // Cleared only now, because src may lie inside something dest owns, such as an element of its
  // array. dest must already hold a valid variant.
  HRESULT hr = VariantClear(dest);
  if (FAILED(hr)) {
    VariantClear(&copy);
    return hr;
  }
  *dest = copy;
  return S_OK;
}

HRESULT VariantCopyInd(VARIANT* dest, const VARIANTARG* src) {
  if (!dest || !src) return E_INVALIDARG;
  if (!(src->vt & VT_BYREF)) return VariantCopy(dest, src);
  if (!tw::com::valid_variant_type(src->vt)) return DISP_E_BADVARTYPE;
  VARIANT value;
  // The value is read before dest is cleared, since src may point at storage that dest owns.
  HRESULT hr = tw::com::deref_copy(&value, src);
  if (FAILED(hr)) return hr;
  // With dest equal to src the reference is resolved in place: a VT_BYREF | VT_I4 pointing at 7
  // becomes a VT_I4 holding 7.
  if (dest != src) {
    hr = VariantClear(dest);
    if (FAILED(hr)) {
      VariantClear(&value);
      return hr;
    }
  }
  *dest = value;  // a reference owns nothing, so overwriting src loses nothing
  return S_OK;
}
