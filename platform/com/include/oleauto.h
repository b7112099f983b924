#pragma once
// Automation helpers: BSTR strings, variants and safe arrays.
#include <oaidl.h>

#ifndef LOCALE_USER_DEFAULT
#define LOCALE_USER_DEFAULT 0x0400
#endif
#ifndef LOCALE_SYSTEM_DEFAULT
#define LOCALE_SYSTEM_DEFAULT 0x0800
#endif
#ifndef LOCALE_INVARIANT
#define LOCALE_INVARIANT 0x007F
#endif

// BSTR: a length-prefixed string. The 32-bit byte length sits just before the
// characters and a NUL character follows them; the string may hold NULs of
// its own. NULL is a valid BSTR and reads as the empty string. The caller owns
// what the allocators return and frees it with SysFreeString; they return NULL
// when memory runs out.
BSTR SysAllocString(const OLECHAR* text);  // NULL text: NULL
// len characters from text, or len uninitialised (zeroed) characters for NULL.
BSTR SysAllocStringLen(const OLECHAR* text, UINT len);
// len bytes from text (or zeroed), for strings that carry bytes.
BSTR SysAllocStringByteLen(LPCSTR text, UINT len);
// Replace *bstr with a copy of text (text may point into *bstr). FALSE when
// memory runs out; *bstr is then unchanged.
INT SysReAllocString(BSTR* bstr, const OLECHAR* text);
INT SysReAllocStringLen(BSTR* bstr, const OLECHAR* text, UINT len);
void SysFreeString(BSTR bstr);
UINT SysStringLen(BSTR bstr);
UINT SysStringByteLen(BSTR bstr);

// Variants. VariantInit makes an empty variant without looking at what it
// held; VariantClear frees what a variant owns and leaves it VT_EMPTY.
// Copies are deep: strings and arrays are duplicated, interfaces AddRef'd.
// On failure the destination is left VT_EMPTY (after it has been cleared).
void VariantInit(VARIANTARG* v);
HRESULT VariantClear(VARIANTARG* v);
HRESULT VariantCopy(VARIANTARG* dest, const VARIANTARG* src);
// As VariantCopy, but a VT_BYREF source yields a copy of what it points to.
HRESULT VariantCopyInd(VARIANT* dest, const VARIANTARG* src);

// Flags of VariantChangeType.
#define VARIANT_NOVALUEPROP 0x01
#define VARIANT_ALPHABOOL 0x02
#define VARIANT_NOUSEROVERRIDE 0x04
#define VARIANT_LOCALBOOL 0x10

// Converts src to type vt into dest (dest may be src). Numbers and strings
// convert in the invariant form ("1.5", "-3"), whatever the locale; a BOOL is
// VARIANT_TRUE (-1) or VARIANT_FALSE, reads from "True"/"False" or a number
// and writes as "-1"/"0" ("True"/"False" with VARIANT_ALPHABOOL). Interfaces
// convert by QueryInterface; an object converts to a value through its
// DISPID_VALUE property unless VARIANT_NOVALUEPROP. Errors:
// DISP_E_TYPEMISMATCH (no such conversion, or a string that is no number),
// DISP_E_OVERFLOW (out of range), DISP_E_BADVARTYPE; dest is then unchanged
// unless it is src.
HRESULT VariantChangeType(VARIANTARG* dest, const VARIANTARG* src, USHORT flags, VARTYPE vt);
HRESULT VariantChangeTypeEx(VARIANTARG* dest, const VARIANTARG* src, LCID lcid, USHORT flags, VARTYPE vt);

// Safe arrays of VT_UI1, VT_I2, VT_I4, VT_R4, VT_R8, VT_BOOL, VT_ERROR,
// VT_BSTR, VT_DISPATCH, VT_UNKNOWN or VT_VARIANT elements. bounds list the
// dimensions left to right. An array's elements belong to it: destroying it
// frees strings, releases interfaces and clears variants. Get/Put copy:
// Put takes a copy of the value (for VT_BSTR, VT_DISPATCH and VT_UNKNOWN the
// value itself is passed, otherwise a pointer to it), Get hands the caller a
// copy it owns. indices list the dimensions right to left (indices[0] is the
// last dimension), as the descriptor does. A locked array (AccessData or
// Lock) cannot be destroyed: DISP_E_ARRAYISLOCKED.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, SAFEARRAYBOUND* bounds);
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lower_bound, ULONG elements);
HRESULT SafeArrayDestroy(SAFEARRAY* array);
HRESULT SafeArrayGetElement(SAFEARRAY* array, LONG* indices, void* value);
HRESULT SafeArrayPutElement(SAFEARRAY* array, LONG* indices, void* value);
// dim counts from 1 (the first, leftmost dimension); others: DISP_E_BADINDEX.
HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dim, LONG* bound);
HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dim, LONG* bound);
UINT SafeArrayGetDim(SAFEARRAY* array);
UINT SafeArrayGetElemsize(SAFEARRAY* array);
HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* vt);
HRESULT SafeArrayLock(SAFEARRAY* array);
HRESULT SafeArrayUnlock(SAFEARRAY* array);  // E_UNEXPECTED when not locked
// Locks the array and hands out its element storage.
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
HRESULT SafeArrayUnaccessData(SAFEARRAY* array);
// A deep copy the caller owns; *out is NULL on failure.
HRESULT SafeArrayCopy(SAFEARRAY* array, SAFEARRAY** out);
