/*
 * Gives the automation tests small building blocks: two COM objects to put into variants, one-line
 * makers for VARIANT values, and a printer that turns a variant into text. A test builds a variant
 * with a maker, passes it to an automation call and compares Show() of the result with a literal
 * such as "I4:5". The makers return plain VARIANTs, which have no destructor, so whoever receives
 * one that holds a string must call VariantClear on it.
 */
#pragma once
// Small COM objects the automation tests share.
#include <functional>
#include <string>

#include <oleauto.h>

#include <com/dispatch.h>
#include <com/object.h>

namespace comtest {

// Release returns the count left after its decrement, so the pair reads the count without changing
// it: 1 goes to 2, back to 1, and 1 is returned. The caller must hold a live reference.
inline ULONG RefCount(IUnknown* p) {
  p->AddRef();
  return p->Release();
}

// An object whose value (DISPID_VALUE) is a number.
class Valued : public tw::com::Dispatch<Valued> {
 public:
  explicit Valued(LONG value) : m_value(value) {}
  static std::span<const tw::com::DispMember<Valued>> Members() {
    // Built once on the first call; being static, it outlives the span returned over it.
    static const std::vector<tw::com::DispMember<Valued>> members = {
        {"Value", DISPID_VALUE, tw::com::DispKind::Property, {},
         [](Valued& self, tw::com::DispCall& call) { return call.ReturnLong(self.m_value); }},
    };
    return members;
  }

 private:
  LONG m_value;
};

// An object with IUnknown only.
class Plain : public tw::com::Object<IUnknown> {};

// Text of a variant, "I4:5", "BSTR:abc", "BOOL:-1", for one-line checks.
inline std::string Show(const VARIANT& v) {
  switch (v.vt) {
    case VT_EMPTY: return "EMPTY";
    case VT_NULL: return "NULL";
    case VT_I1: return "I1:" + std::to_string(v.cVal);
    case VT_UI1: return "UI1:" + std::to_string(v.bVal);
    case VT_I2: return "I2:" + std::to_string(v.iVal);
    case VT_UI2: return "UI2:" + std::to_string(v.uiVal);
    case VT_I4: return "I4:" + std::to_string(v.lVal);
    case VT_UI4: return "UI4:" + std::to_string(v.ulVal);
    case VT_INT: return "INT:" + std::to_string(v.intVal);
    case VT_UINT: return "UINT:" + std::to_string(v.uintVal);
    // std::to_string prints six decimals, so -2.5 as a double shows as "R8:-2.500000".
    case VT_R4: return "R4:" + std::to_string(v.fltVal);
    case VT_R8: return "R8:" + std::to_string(v.dblVal);
    case VT_BOOL: return "BOOL:" + std::to_string(v.boolVal);
    case VT_ERROR: return "ERROR:" + std::to_string(v.scode);
    case VT_BSTR: {
      std::string s;
      // Narrows each UTF-16 unit to one char, so only ASCII text reads back as written. A null
      // BSTR has length 0 and prints as "BSTR:".
      for (UINT i = 0; i < SysStringLen(v.bstrVal); ++i) s.push_back(static_cast<char>(v.bstrVal[i]));
      return "BSTR:" + s;
    }
    case VT_DISPATCH: return v.pdispVal ? "DISPATCH" : "DISPATCH:null";
    case VT_UNKNOWN: return v.punkVal ? "UNKNOWN" : "UNKNOWN:null";
    // By-reference types land here too: VT_I4 | VT_BYREF is 0x4003 and prints "vt16387".
    default: return "vt" + std::to_string(v.vt);
  }
}

inline VARIANT I4(LONG x) { VARIANT v; VariantInit(&v); v.vt = VT_I4; v.lVal = x; return v; }
inline VARIANT R8(double x) { VARIANT v; VariantInit(&v); v.vt = VT_R8; v.dblVal = x; return v; }
inline VARIANT R4(float x) { VARIANT v; VariantInit(&v); v.vt = VT_R4; v.fltVal = x; return v; }
inline VARIANT Bool(bool x) { VARIANT v; VariantInit(&v); v.vt = VT_BOOL; v.boolVal = x ? VARIANT_TRUE : VARIANT_FALSE; return v; }
inline VARIANT UI1(BYTE x) { VARIANT v; VariantInit(&v); v.vt = VT_UI1; v.bVal = x; return v; }
inline VARIANT Of(VARTYPE vt) { VARIANT v; VariantInit(&v); v.vt = vt; return v; }
inline VARIANT Str(const char16_t* s) { VARIANT v; VariantInit(&v); v.vt = VT_BSTR; v.bstrVal = SysAllocString(s); return v; }
// An error variant with this code is how automation marks an optional argument that was left out.
inline VARIANT Missing() { VARIANT v; VariantInit(&v); v.vt = VT_ERROR; v.scode = DISP_E_PARAMNOTFOUND; return v; }

}  // namespace comtest
