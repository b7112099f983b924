/*
 * Wraps a VARIANT in a class that manages its contents, and carries OLE failure codes as MFC
 * exceptions. COleVariant is itself the VARIANT: its constructors call VariantInit before anything
 * else, because copying and assigning first clear what is there and would otherwise read garbage.
 * Results of the copying and converting calls go through check, which turns a failure into a
 * thrown exception. COleException::Process goes the other way, from a caught exception to a code.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include <afxvariant.h>

IMPLEMENT_DYNAMIC(COleException, CException)

BOOL COleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  if (!lpszError || nMaxError == 0) return FALSE;
  char text[64];
  std::snprintf(text, sizeof text, "OLE error 0x%08X", static_cast<unsigned>(m_sc));
  // A short buffer cuts the text: with nMaxError 10 the caller gets "OLE error". strncpy does not
  // terminate a cut string, hence the line after it.
  std::strncpy(lpszError, text, nMaxError - 1);
  lpszError[nMaxError - 1] = '\0';
  return TRUE;
}

// Maps an exception to a code for a COM caller. An exception of none of the three known kinds, or
// a null pointer, gives E_UNEXPECTED.
SCODE COleException::Process(const CException* e) {
  if (const auto* ole = dynamic_cast<const COleException*>(e)) return ole->m_sc;
  if (dynamic_cast<const CMemoryException*>(e)) return E_OUTOFMEMORY;
  if (dynamic_cast<const CNotSupportedException*>(e)) return E_NOTIMPL;
  return E_UNEXPECTED;
}

void AfxThrowOleException(SCODE sc) { throw new COleException(sc); }

namespace {

// Out of memory becomes the memory exception, other failures a COleException. Success codes such
// as S_FALSE pass.
void check(HRESULT hr) {
  if (hr == E_OUTOFMEMORY) AfxThrowMemoryException();
  if (FAILED(hr)) AfxThrowOleException(hr);
}

}  // namespace

COleVariant::COleVariant(const VARIANT& src) {
  VariantInit(this);
  check(VariantCopy(this, &src));
}

COleVariant::COleVariant(LPCTSTR src) {
  VariantInit(this);
  *this = src;
}

COleVariant::COleVariant(long src, VARTYPE vt) {
  VariantInit(this);
  if (vt == VT_BOOL) {
    // The parameter vt hides the member of the same name, so the member needs this->.
    this->vt = VT_BOOL;
    // A VARIANT boolean is -1 or 0, so a source of 1 must be stored as VARIANT_TRUE, not as 1.
    boolVal = src ? VARIANT_TRUE : VARIANT_FALSE;
  } else {
    this->vt = vt == VT_ERROR ? VT_ERROR : VT_I4;
    lVal = src;
  }
}

COleVariant::COleVariant(short src, VARTYPE vt) {
  VariantInit(this);
  if (vt == VT_BOOL) {
    this->vt = VT_BOOL;
    boolVal = src ? VARIANT_TRUE : VARIANT_FALSE;
  } else {
    this->vt = VT_I2;
    iVal = src;
  }
}

COleVariant::COleVariant(BYTE src) {
  VariantInit(this);
  vt = VT_UI1;
  bVal = src;
}

COleVariant::COleVariant(float src) {
  VariantInit(this);
  vt = VT_R4;
  fltVal = src;
}

COleVariant::COleVariant(double src) {
  VariantInit(this);
  vt = VT_R8;
  dblVal = src;
}

COleVariant& COleVariant::operator=(const VARIANT& src) {
  check(VariantCopy(this, &src));
  return *this;
}

COleVariant& COleVariant::operator=(LPCTSTR src) {
  // The new string is allocated before the old value is cleared, so a failed allocation throws
  // with the variant unchanged. A null source becomes an empty string.
  BSTR s = CString(src ? src : "").AllocSysString();
  if (!s) AfxThrowMemoryException();
  VariantClear(this);
  vt = VT_BSTR;
  bstrVal = s;
  return *this;
}

COleVariant& COleVariant::operator=(long src) {
  VariantClear(this);
  vt = VT_I4;
  lVal = src;
  return *this;
}

COleVariant& COleVariant::operator=(double src) {
  VariantClear(this);
  vt = VT_R8;
  dblVal = src;
  return *this;
}

// Types are not converted: a VT_I2 of 5 differs from a VT_I4 of 5. Interface pointers compare by
// address.
BOOL COleVariant::operator==(const VARIANT& other) const {
  if (vt != other.vt) return FALSE;
  switch (vt) {
    case VT_EMPTY: case VT_NULL: return TRUE;
    case VT_BSTR:
      // Byte lengths are compared first, so memcmp stays within both strings and embedded nulls
      // count. A null BSTR has length 0 and equals an empty one.
      return SysStringByteLen(bstrVal) == SysStringByteLen(other.bstrVal) &&
             std::memcmp(bstrVal ? bstrVal : u"", other.bstrVal ? other.bstrVal : u"", SysStringByteLen(bstrVal)) == 0;
    case VT_BOOL: return boolVal == other.boolVal;
    case VT_I1: case VT_UI1: return bVal == other.bVal;
    case VT_I2: case VT_UI2: return iVal == other.iVal;
    case VT_R4: return fltVal == other.fltVal;
    case VT_R8: return dblVal == other.dblVal;
    case VT_I8: case VT_UI8: return llVal == other.llVal;
    case VT_DISPATCH: case VT_UNKNOWN: return punkVal == other.punkVal;
    default: return lVal == other.lVal;
  }
}

// Without src the variant is converted in place.
void COleVariant::ChangeType(VARTYPE type, LPVARIANT src) {
  check(VariantChangeType(this, src ? src : this, 0, type));
}

void COleVariant::Attach(VARIANT& src) {
  VariantClear(this);
  *static_cast<VARIANT*>(this) = src;
  // The contents were moved bit by bit, so the source is emptied without freeing; otherwise both
  // would own the same string or interface.
  VariantInit(&src);
}

// The caller takes over the contents and must clear them with VariantClear.
VARIANT COleVariant::Detach() {
  VARIANT out = *this;
  VariantInit(this);
  return out;
}
