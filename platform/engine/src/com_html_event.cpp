// The event object of a script error report.
#include "engine/src/com_html_event.h"

#include <atomic>

#include <oleauto.h>

#include "engine/src/com_browser_util.h"

namespace tw::engine::com {
namespace {

// Offers the details of the script error being reported as an event object. A
// ScopedScriptErrorEvent makes its details current for the thread during its lifetime, and
// CurrentEventObject copies them into a new object for each caller. Scripts then find a property's
// id by name in GetIDsOfNames and read its value through Invoke.
thread_local const ScriptErrorDetails* t_current = nullptr;

enum ErrorProperty : DISPID { kLine = 1, kCharacter, kCode, kMessage, kUrl };

struct NamedProperty {
  const char* name;
  DISPID id;
};
constexpr NamedProperty kProperties[] = {
    {"errorLine", kLine}, {"errorCharacter", kCharacter}, {"errorCode", kCode},
    {"errorMessage", kMessage}, {"errorUrl", kUrl},
};

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Names are matched without letter case, as script names are.
bool SameNameNoCase(const OLECHAR* wide, const char* name) {
  if (!wide) return false;
  size_t i = 0;
  for (; name[i]; ++i) {
    // The range test must come before the narrowing cast: 0x0165 would otherwise shrink to 0x65
    // and pass for the letter e.
    if (wide[i] == 0 || wide[i] > 0x7F) return false;
    if (LowerAscii(static_cast<char>(wide[i])) != LowerAscii(name[i])) return false;
  }
  // The wide name must end here too, which rejects "errorLines" for "errorLine".
  return wide[i] == 0;
}

// A copy of the details: the report may end while a host keeps the object.
class ScriptErrorEvent final : public IHTMLEventObj {
 public:
  explicit ScriptErrorEvent(const ScriptErrorDetails& details) : m_details(details) {}

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, IID_IHTMLEventObj)) {
      *ppv = static_cast<IHTMLEventObj*>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++m_ref; }
  STDMETHODIMP_(ULONG) Release() override {
    // The count is kept in a local because m_ref is gone once the object deletes itself.
    const ULONG left = --m_ref;
    if (left == 0) delete this;
    return left;
  }

  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (!names || !ids) return E_POINTER;
    HRESULT hr = S_OK;
    for (UINT i = 0; i < count; ++i) {
      ids[i] = DISPID_UNKNOWN;
      // Names after the first stand for arguments, and these properties have none, so they stay
      // unknown and the call returns DISP_E_UNKNOWNNAME.
      if (i == 0)
        for (const NamedProperty& p : kProperties)
          if (SameNameNoCase(names[0], p.name)) ids[0] = p.id;
      if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
  }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                      UINT*) override {
    // The properties are read-only; a put or a plain method call is refused before result is
    // looked at.
    if (!(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
    if (!result) return E_POINTER;
    VariantInit(result);
    switch (id) {
      case kLine: return Long(result, m_details.line);
      case kCharacter: return Long(result, m_details.character);
      case kCode: return Long(result, m_details.code);
      case kMessage: return Text(result, m_details.message);
      case kUrl: return Text(result, m_details.url);
      default: return DISP_E_MEMBERNOTFOUND;
    }
  }

  // IHTMLEventObj: a script error has neither a type name nor an element.
  STDMETHODIMP get_type(BSTR* p) override {
    if (!p) return E_POINTER;
    *p = Utf8ToBstr("error");
    return S_OK;
  }
  STDMETHODIMP get_srcElement(IHTMLElement** p) override {
    if (!p) return E_POINTER;
    *p = nullptr;
    return S_OK;
  }

 private:
  static HRESULT Long(VARIANT* v, long n) {
    V_VT(v) = VT_I4;
    V_I4(v) = n;
    return S_OK;
  }
  static HRESULT Text(VARIANT* v, const std::string& s) {
    V_VT(v) = VT_BSTR;
    V_BSTR(v) = Utf8ToBstr(s);
    return V_BSTR(v) ? S_OK : E_OUTOFMEMORY;
  }
  ScriptErrorDetails m_details;
  // Starts at one, the reference that CurrentEventObject hands to its caller.
  std::atomic<ULONG> m_ref{1};
};

}  // namespace

// Keeps the address of the details, which must therefore outlive this scope. Saving the previous
// pointer lets a report nested in another restore the outer one, provided that scopes end in
// reverse order.
ScopedScriptErrorEvent::ScopedScriptErrorEvent(const ScriptErrorDetails& details) : m_previous(t_current) {
  t_current = &details;
}

ScopedScriptErrorEvent::~ScopedScriptErrorEvent() { t_current = m_previous; }

HRESULT CurrentEventObject(IHTMLEventObj** p) {
  if (!p) return E_POINTER;
  *p = t_current ? new ScriptErrorEvent(*t_current) : nullptr;
  return S_OK;
}

}  // namespace tw::engine::com
