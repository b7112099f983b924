#pragma once
// The automation object as a client in this process sees it: the browser
// started with scripting on, one object made as the class factory makes
// it, and calls by member name with the answers printed as text.
#include "../browser/view_fixture.h"

#include <initializer_list>
#include <string>
#include <vector>

#include <com/dispatch.h>

#include "frame/automation/API.h"

namespace tw::testing {
namespace {

inline VARIANT Long(LONG n) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = n;
  return v;
}

inline VARIANT Bool(bool b) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

// ANSI bytes as the wide text a client passes (each byte one code unit of
// the ANSI code page's conversion).
inline std::u16string Wide(const std::string& s) {
  CString c(s.data(), static_cast<int>(s.size()));
  BSTR b = c.AllocSysString();
  std::u16string w(reinterpret_cast<const char16_t*>(b), SysStringLen(b));
  SysFreeString(b);
  return w;
}

// Owns the BSTR of a text argument.
struct Arg {
  VARIANT v;
  Arg(VARIANT x) : v(x) {}  // NOLINT: arguments read as values
  Arg(const char* s) : Arg(std::string(s)) {}
  Arg(const std::string& s) : Arg(Wide(s)) {}
  Arg(const std::u16string& s) {
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(s.data()), static_cast<UINT>(s.size()));
  }
  Arg(const Arg& o) {
    VariantInit(&v);
    VariantCopy(&v, &o.v);
  }
  ~Arg() { VariantClear(&v); }
};

// "I4 5", "BOOL 1", "BSTR text" (as ANSI), "DISPATCH null" / "DISPATCH",
// "EMPTY"; a failed call: "error 0x80020006".
// A row of a member table: a member called with its arguments, and what the
// client is shown.
struct MemberCase {
  const char* name;
  std::string member;
  std::vector<Arg> args;
  std::string shown;
};

inline std::string Show(HRESULT hr, const VARIANT& v) {
  char buf[32];
  if (FAILED(hr)) {
    std::snprintf(buf, sizeof buf, "error 0x%08X", static_cast<unsigned>(hr));
    return buf;
  }
  switch (v.vt) {
    case VT_EMPTY: return "EMPTY";
    case VT_I4: return "I4 " + std::to_string(v.lVal);
    case VT_BOOL: return std::string("BOOL ") + (v.boolVal ? "1" : "0");
    case VT_BSTR: return "BSTR " + std::string(CString(reinterpret_cast<const char16_t*>(v.bstrVal)));
    case VT_DISPATCH: return v.pdispVal ? "DISPATCH" : "DISPATCH null";
    default: return "vt " + std::to_string(v.vt);
  }
}

class AutomationTest : public ViewTest {
 protected:
  ~AutomationTest() override {
    if (api) api->Release();
  }
  // Starts the browser with scripting on (or as the lines say) and makes
  // the object a client would get.
  bool StartWithObject(const std::string& settings = "EnableScript=1\r\n") {
    if (!Start(settings)) return false;
    return MakeObject();
  }
  bool MakeObject() {
    if (api) api->Release();
    api = nullptr;
    return SUCCEEDED(com::CreateInstance<CAPI>(IID_IDispatch, reinterpret_cast<void**>(&api)));
  }
  DISPID IdOf(const std::u16string& name) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(reinterpret_cast<const OLECHAR*>(name.c_str()))};
    DISPID id = DISPID_UNKNOWN;
    api->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    return id;
  }
  // The member by name with the arguments left to right; the answer shown.
  std::string Call(const std::string& name, const std::vector<Arg>& args = {}, WORD flags = DISPATCH_METHOD) {
    std::vector<VARIANT> in;
    for (const Arg& a : args) in.push_back(a.v);
    VARIANT result;
    VariantInit(&result);
    const DISPID id = IdOf(Wide(name));
    const HRESULT hr = id == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : com::DispInvokeId(api, id, flags, in, &result);
    std::string shown = Show(hr, result);
    VariantClear(&result);
    return shown;
  }
  std::string Get(const std::string& name) { return Call(name, {}, DISPATCH_PROPERTYGET); }
  std::string Put(const std::string& name, const Arg& value) {
    return Call(name, {value}, DISPATCH_PROPERTYPUT);
  }
  LONG LongOf(const std::string& shown) { return shown.rfind("I4 ", 0) == 0 ? std::stol(shown.substr(3)) : -99; }
  static LONG IdOfView(CQuillmarView* pView) { return CAPI::GetDocumentIDOf(pView); }

  IDispatch* api = nullptr;
};

}  // namespace
}  // namespace tw::testing
