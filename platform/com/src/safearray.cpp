/*
 * Implements SAFEARRAY: creation, locking, bounds, element access, copying and destruction. The
 * internal create builds the descriptor and zeroed elements for the public creators and for
 * SafeArrayCopy. It records the element type in the header and sets the feature flags, which later
 * decide how an element is copied and freed: strings are duplicated, interfaces are reference
 * counted, variants go through VariantCopy and the rest is copied as bytes. Bounds are passed
 * leftmost first but stored in reverse in rgsabound, so code that crosses between the two must
 * turn them round.
 */
#include <cstdlib>
#include <cstring>
#include <limits>

#include <oleauto.h>

// The descriptor is allocated with a small header in front that records the
// element type (FADF_HAVEVARTYPE says it is there); the elements are a
// separate block. Elements lie with the first (leftmost) dimension varying
// fastest.
namespace {

struct Header {
  DWORD magic;
  VARTYPE vt;
};
constexpr DWORD kMagic = 0x53414652;  // "SAFR"
// The header needs less than this, but 16 bytes keep the descriptor behind it aligned for its
// pointer.
constexpr std::size_t kHeaderSize = 16;
static_assert(sizeof(Header) <= kHeaderSize);

// A size of 0 marks a type that cannot be an element, and create refuses it.
ULONG element_size(VARTYPE vt) {
  switch (vt) {
    case VT_I1: case VT_UI1: return 1;
    case VT_I2: case VT_UI2: case VT_BOOL: return 2;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_R4: case VT_ERROR: return 4;
    case VT_R8: case VT_DATE: case VT_CY: case VT_I8: case VT_UI8: return 8;
    case VT_BSTR: case VT_DISPATCH: case VT_UNKNOWN: return sizeof(void*);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
  }
}

// A result of 0 means that the elements own nothing and can be copied as bytes.
USHORT type_feature(VARTYPE vt) {
  switch (vt) {
    case VT_BSTR: return FADF_BSTR;
    case VT_DISPATCH: return FADF_DISPATCH;
    case VT_UNKNOWN: return FADF_UNKNOWN;
    case VT_VARIANT: return FADF_VARIANT;
    default: return 0;
  }
}

// The flag is tested before stepping back 16 bytes, as without it nothing says that a header lies
// there. Null makes SafeArrayDestroy refuse the array.
Header* header_of(SAFEARRAY* a) {
  if (!(a->fFeatures & FADF_HAVEVARTYPE)) return nullptr;
  auto* h = reinterpret_cast<Header*>(reinterpret_cast<BYTE*>(a) - kHeaderSize);
  return h->magic == kMagic ? h : nullptr;
}

// Multiplies the dimensions, and returns false when the product would not fit. A dimension of 0
// gives a count of 0, and testing e first avoids a division by zero.
bool element_count(const SAFEARRAY* a, std::size_t* count) {
  std::size_t n = 1;
  for (USHORT d = 0; d < a->cDims; ++d) {
    std::size_t e = a->rgsabound[d].cElements;
    if (e && n > std::numeric_limits<std::size_t>::max() / e) return false;
    n *= e;
  }
  *count = n;
  return true;
}

// Frees what the elements own and zeroes them.
void clear_elements(SAFEARRAY* a) {
  std::size_t n = 0;
  if (!a->pvData || !element_count(a, &n)) return;
  if (a->fFeatures & FADF_BSTR) {
    auto* p = static_cast<BSTR*>(a->pvData);
    for (std::size_t i = 0; i < n; ++i) SysFreeString(p[i]);
  } else if (a->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
    // IDispatch derives from IUnknown, so one branch can release both kinds.
    auto* p = static_cast<IUnknown**>(a->pvData);
    for (std::size_t i = 0; i < n; ++i)
      if (p[i]) p[i]->Release();
  } else if (a->fFeatures & FADF_VARIANT) {
    auto* p = static_cast<VARIANT*>(a->pvData);
    for (std::size_t i = 0; i < n; ++i) VariantClear(&p[i]);
  }
  std::memset(a->pvData, 0, n * a->cbElements);
}

// Byte offset of the element at indices, or false when one is out of range.
bool offset_of(SAFEARRAY* a, const LONG* indices, std::size_t* offset) {
  std::size_t index = 0;
  for (USHORT d = 0; d < a->cDims; ++d) {
    const SAFEARRAYBOUND& b = a->rgsabound[d];
    // Widened before subtracting, because the distance can exceed a LONG: index 2000000000 with a
    // lower bound of -2000000000 gives 4000000000.
    long long i = static_cast<long long>(indices[d]) - b.lLbound;
    if (i < 0 || i >= static_cast<long long>(b.cElements)) return false;
    // indices[d] goes with rgsabound[d], so the indices start at the rightmost dimension. For a 2
    // by 3 array rgsabound holds 3 then 2; indices {2, 1} give 0 * 3 + 2 = 2, then 2 * 2 + 1 = 5,
    // which is byte 20 for 4-byte elements.
    index = index * b.cElements + static_cast<std::size_t>(i);
  }
  *offset = index * a->cbElements;
  return true;
}

// Copies one element from `from` into the empty slot `to`.
HRESULT copy_element(USHORT features, ULONG size, const void* from, void* to) {
  // Whatever the slot held is overwritten without being released, so a caller replacing an element
  // must save the old one first.
  if (features & FADF_BSTR) {
    BSTR s = *static_cast<const BSTR*>(from);
    BSTR copy = nullptr;
    if (s) {
      // Copying by byte length keeps embedded zeros and an odd trailing byte.
      copy = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(s), SysStringByteLen(s));
      if (!copy) return E_OUTOFMEMORY;
    }
    *static_cast<BSTR*>(to) = copy;
  } else if (features & (FADF_UNKNOWN | FADF_DISPATCH)) {
    IUnknown* u = *static_cast<IUnknown* const*>(from);
    if (u) u->AddRef();
    *static_cast<IUnknown**>(to) = u;
  } else if (features & FADF_VARIANT) {
    auto* v = static_cast<VARIANT*>(to);
    // VariantCopy clears its destination first, so the slot must hold a valid type before the
    // call.
    VariantInit(v);
    return VariantCopy(v, static_cast<const VARIANT*>(from));
  } else {
    std::memcpy(to, from, size);
  }
  return S_OK;
}

SAFEARRAY* create(VARTYPE vt, UINT dims, const SAFEARRAYBOUND* bounds_left_to_right) {
  ULONG size = element_size(vt);
  // cDims is 16 bits wide, so a larger dimension count could not be stored.
  if (!size || dims == 0 || dims > 0xFFFF || !bounds_left_to_right) return nullptr;
  // SAFEARRAY already contains one bound, so 3 dimensions need room for 2 more.
  std::size_t descriptor = sizeof(SAFEARRAY) + (dims - 1) * sizeof(SAFEARRAYBOUND);
  // Header and descriptor share one block, and freeing the header therefore frees both.
  auto* block = static_cast<BYTE*>(std::calloc(1, kHeaderSize + descriptor));
  if (!block) return nullptr;
  auto* header = reinterpret_cast<Header*>(block);
  header->magic = kMagic;
  header->vt = vt;
  auto* a = reinterpret_cast<SAFEARRAY*>(block + kHeaderSize);
  a->cDims = static_cast<USHORT>(dims);
  a->fFeatures = FADF_HAVEVARTYPE | type_feature(vt);
  a->cbElements = size;
  // Turns the order round: with 2 dimensions the leftmost bound lands in rgsabound[1].
  for (UINT d = 0; d < dims; ++d) a->rgsabound[dims - 1 - d] = bounds_left_to_right[d];
  std::size_t n = 0;
  // Keeps the total byte size within half of what size_t can hold, so the later offset products
  // cannot overflow.
  if (!element_count(a, &n) || n > std::numeric_limits<std::size_t>::max() / size / 2) {
    std::free(block);
    return nullptr;
  }
  // At least one element is allocated, so null means failure even for an empty array. Zeroed
  // memory makes valid empty elements: null strings, null interfaces and VT_EMPTY variants.
  a->pvData = std::calloc(n ? n : 1, size);
  if (!a->pvData) {
    std::free(block);
    return nullptr;
  }
  return a;
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, SAFEARRAYBOUND* bounds) { return create(vt, dims, bounds); }

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lower_bound, ULONG elements) {
  SAFEARRAYBOUND bound{elements, lower_bound};
  return create(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
  if (!array) return S_OK;
  Header* header = header_of(array);
  if (!header) return E_INVALIDARG;
  // A lock means that someone may still be using pvData, so the array is left whole.
  if (array->cLocks) return DISP_E_ARRAYISLOCKED;
  clear_elements(array);
  // The elements go before the header block, because the pointer to them lies inside that block.
  std::free(array->pvData);
  header->magic = 0;
  std::free(header);
  return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* array) { return array ? array->cDims : 0; }
UINT SafeArrayGetElemsize(SAFEARRAY* array) { return array ? array->cbElements : 0; }

HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* vt) {
  if (!array || !vt) return E_INVALIDARG;
  if (Header* h = header_of(array)) {
    *vt = h->vt;
    return S_OK;
  }
  // Without a header the type can be told only for kinds that have a feature flag. Plain numeric
  // elements end in E_INVALIDARG.
  if (array->fFeatures & FADF_BSTR) *vt = VT_BSTR;
  else if (array->fFeatures & FADF_DISPATCH) *vt = VT_DISPATCH;
  else if (array->fFeatures & FADF_UNKNOWN) *vt = VT_UNKNOWN;
  else if (array->fFeatures & FADF_VARIANT) *vt = VT_VARIANT;
  else return E_INVALIDARG;
  return S_OK;
}

// Dimensions count from 1 at the left: with 2 of them, dim 1 reads rgsabound[1]. A lower bound of
// 1 with 5 elements gives an upper bound of 1 + 5 - 1 = 5, and an empty dimension gives one below
// its lower bound.
static HRESULT get_bound(SAFEARRAY* array, UINT dim, LONG* bound, bool upper) {
  if (!array || !bound) return E_INVALIDARG;
  if (dim == 0 || dim > array->cDims) return DISP_E_BADINDEX;
  const SAFEARRAYBOUND& b = array->rgsabound[array->cDims - dim];
  *bound = upper ? static_cast<LONG>(b.lLbound + static_cast<long long>(b.cElements) - 1) : b.lLbound;
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dim, LONG* bound) { return get_bound(array, dim, bound, false); }
HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dim, LONG* bound) { return get_bound(array, dim, bound, true); }

HRESULT SafeArrayLock(SAFEARRAY* array) {
  if (!array) return E_INVALIDARG;
  // One more lock would wrap the 16-bit count to 0 and make a locked array look free to destroy.
  if (array->cLocks == 0xFFFF) return E_UNEXPECTED;
  ++array->cLocks;
  return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* array) {
  if (!array) return E_INVALIDARG;
  if (array->cLocks == 0) return E_UNEXPECTED;
  --array->cLocks;
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data) {
  if (!array || !data) return E_INVALIDARG;
  // The lock stays until SafeArrayUnaccessData, so each successful call needs its partner.
  HRESULT hr = SafeArrayLock(array);
  *data = SUCCEEDED(hr) ? array->pvData : nullptr;
  return hr;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) { return SafeArrayUnlock(array); }

HRESULT SafeArrayGetElement(SAFEARRAY* array, LONG* indices, void* value) {
  if (!array || !indices || !value) return E_INVALIDARG;
  std::size_t offset;
  if (!offset_of(array, indices, &offset)) return DISP_E_BADINDEX;
  // The caller receives an owned element, to be freed or released by it. What value held before is
  // overwritten, not released.
  return copy_element(array->fFeatures, array->cbElements, static_cast<BYTE*>(array->pvData) + offset, value);
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, LONG* indices, void* value) {
  if (!array || !indices) return E_INVALIDARG;
  std::size_t offset;
  if (!offset_of(array, indices, &offset)) return DISP_E_BADINDEX;
  void* slot = static_cast<BYTE*>(array->pvData) + offset;
  USHORT f = array->fFeatures;
  if (f & (FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH)) {
    // The value itself is passed for strings and interfaces.
    void* previous = *static_cast<void**>(slot);
    // The pointer itself is the element, so its address serves as the source. The old element is
    // freed only after the copy: a failure leaves the slot as it was, and storing the slot's own
    // string again still works.
    HRESULT hr = copy_element(f, array->cbElements, &value, slot);
    if (FAILED(hr)) return hr;
    if (f & FADF_BSTR)
      SysFreeString(static_cast<BSTR>(previous));
    else if (previous)
      static_cast<IUnknown*>(previous)->Release();
    return S_OK;
  }
  if (!value) return E_INVALIDARG;
  // VariantCopy releases the old contents of the slot itself.
  if (f & FADF_VARIANT) return VariantCopy(static_cast<VARIANT*>(slot), static_cast<VARIANT*>(value));
  std::memcpy(slot, value, array->cbElements);
  return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* array, SAFEARRAY** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!array) return S_OK;
  VARTYPE vt;
  HRESULT hr = SafeArrayGetVartype(array, &vt);
  if (FAILED(hr)) return hr;
  SAFEARRAYBOUND bounds[64];
  if (array->cDims > 64) return E_INVALIDARG;
  // Restores the leftmost-first order, because create reverses the bounds again.
  for (USHORT d = 0; d < array->cDims; ++d) bounds[d] = array->rgsabound[array->cDims - 1 - d];
  SAFEARRAY* copy = create(vt, array->cDims, bounds);
  if (!copy) return E_OUTOFMEMORY;
  std::size_t n = 0;
  element_count(array, &n);
  auto* from = static_cast<const BYTE*>(array->pvData);
  auto* to = static_cast<BYTE*>(copy->pvData);
  for (std::size_t i = 0; i < n; ++i) {
    hr = copy_element(array->fFeatures, array->cbElements, from + i * array->cbElements, to + i * array->cbElements);
    if (FAILED(hr)) {
      // Slots not yet reached are still zero, so destroying the partial copy frees just the
      // elements already copied.
      SafeArrayDestroy(copy);
      return hr;
    }
  }
  *out = copy;
  return S_OK;
}
