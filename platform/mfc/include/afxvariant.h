#pragma once
// COleVariant: a VARIANT that frees what it holds, and COleException, which
// the framework's OLE wrappers throw with the failing SCODE.
//
// Strings go in as ANSI text (CString, LPCTSTR) and are held as BSTRs.
// ChangeType throws a COleException (throw new, caught as pointer, Delete)
// when the conversion fails; the value is then unchanged.
#include <afxexcept.h>
#include <afxstr.h>
#include <oleauto.h>

class COleException : public CException {
  DECLARE_DYNAMIC(COleException)

 public:
  explicit COleException(SCODE sc = S_OK) : m_sc(sc) {}
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
  static SCODE Process(const CException* e);  // the SCODE an exception stands for

  SCODE m_sc;
};
[[noreturn]] void AfxThrowOleException(SCODE sc);

class COleVariant : public tagVARIANT {
 public:
  COleVariant() { VariantInit(this); }
  COleVariant(const VARIANT& src);
  COleVariant(const COleVariant& src) : COleVariant(static_cast<const VARIANT&>(src)) {}
  COleVariant(LPCTSTR src);
  COleVariant(const CString& src) : COleVariant(static_cast<LPCTSTR>(src)) {}
  // vt: VT_I4, VT_BOOL (nonzero is VARIANT_TRUE) or VT_ERROR.
  COleVariant(long src, VARTYPE vt = VT_I4);
  COleVariant(int src, VARTYPE vt = VT_I4) : COleVariant(static_cast<long>(src), vt) {}
  COleVariant(short src, VARTYPE vt = VT_I2);
  COleVariant(BYTE src);
  COleVariant(float src);
  COleVariant(double src);
  ~COleVariant() { VariantClear(this); }

  COleVariant& operator=(const VARIANT& src);
  COleVariant& operator=(const COleVariant& src) { return *this = static_cast<const VARIANT&>(src); }
  COleVariant& operator=(LPCTSTR src);
  COleVariant& operator=(const CString& src) { return *this = static_cast<LPCTSTR>(src); }
  COleVariant& operator=(long src);
  COleVariant& operator=(double src);

  BOOL operator==(const VARIANT& other) const;  // same type and value (strings by content)
  BOOL operator==(const COleVariant& other) const { return *this == static_cast<const VARIANT&>(other); }

  void Clear() { VariantClear(this); }
  // Converts src (NULL: this variant) to vt into this variant.
  void ChangeType(VARTYPE vt, LPVARIANT src = nullptr);
  // Takes over src's value (src is left VT_EMPTY) / hands this one's over.
  void Attach(VARIANT& src);
  VARIANT Detach();

  operator LPVARIANT() { return this; }
  operator const VARIANT*() const { return this; }
};
