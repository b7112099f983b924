#pragma once
// What the document objects share: a base for objects that answer a dual
// interface (the interface's own methods plus IDispatch by name), weak
// references to model nodes, the cache that keeps one object per node, and
// the text conversions at the COM boundary.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <com/dispatch.h>
#include <engine/dom.h>
#include <mshtml.h>

namespace tw::engine::com {

// --- text ------------------------------------------------------------------
std::string Utf8(const OLECHAR* text);  // NULL reads as ""
std::u16string Utf16(std::string_view utf8);
// *out := a new BSTR of the text. E_POINTER for a null out, E_OUTOFMEMORY.
HRESULT ReturnBstr(BSTR* out, std::string_view utf8);
// A VARIANT's value as text (numbers and booleans converted); false when
// it has none (empty, null, an object).
bool VariantText(const VARIANT& v, std::string& text);

// --- nodes -----------------------------------------------------------------
// A pointer to a model node that knows when the node has been destroyed.
template <class N>
class NodeRef {
 public:
  NodeRef() = default;
  explicit NodeRef(N* node) : m_node(node) {
    if (node) m_life = node->lifetime();
  }
  // nullptr once the node is gone.
  N* get() const { return m_life.expired() ? nullptr : m_node; }
  // The address, for keys only: never dereferenced.
  const void* key() const { return m_node; }
  std::weak_ptr<const void> life() const { return m_life; }

 private:
  N* m_node = nullptr;
  std::weak_ptr<const void> m_life;
};

// One object per node and kind. Objects enter the cache when made and leave
// it at their end; an entry whose node died is ignored (the address may be
// reused by a new node).
enum class ObjectKind { Document, Window, Element, Style };
IUnknown* CachedObject(const void* node, ObjectKind kind);
void RememberObject(const void* node, ObjectKind kind, IUnknown* object, std::weak_ptr<const void> life);
void ForgetObject(const void* node, ObjectKind kind, IUnknown* object);

// --- dual interfaces -------------------------------------------------------
// T derives from HtmlObject<T, Dual, DualIid, More...> (Dual and More
// derive from IDispatch or IUnknown) and gives
//   static std::span<const tw::com::DispMember<T>> Members();
// IDispatch is answered by the Dual interface's, which every IDispatch
// base shares.
template <class T, class Dual, const IID& DualIid, class... More>
class HtmlObject : public tw::com::DualDispatch<T, Dual, More...> {
 protected:
  IUnknown* Identity() { return static_cast<Dual*>(this); }
  void* Find(REFIID riid) override {
    if (IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, DualIid)) return static_cast<Dual*>(this);
    return FindMore(riid);
  }
  virtual void* FindMore(REFIID riid) { return nullptr; }
};

// Table helpers: members that forward to the object's own interface
// methods, so IDispatch and the vtable answer alike.
template <class T, class I>
tw::com::DispMember<T> StringProperty(std::string_view name, DISPID id, HRESULT (I::*get)(BSTR*),
                                      HRESULT (I::*put)(BSTR) = nullptr) {
  tw::com::DispMember<T> m{name, id, tw::com::DispKind::Property, {}, [get](T& self, tw::com::DispCall& call) {
                             BSTR text = nullptr;
                             HRESULT hr = (static_cast<I&>(self).*get)(&text);
                             if (FAILED(hr)) return hr;
                             call.result->vt = VT_BSTR;
                             call.result->bstrVal = text;
                             return hr;
                           }};
  if (put) {
    m.put = [put](T& self, tw::com::DispCall& call) { return (static_cast<I&>(self).*put)(call.Value().bstrVal); };
    m.value = VT_BSTR;
  }
  return m;
}

template <class T, class I, class Out>
tw::com::DispMember<T> ObjectProperty(std::string_view name, DISPID id, HRESULT (I::*get)(Out**)) {
  return {name, id, tw::com::DispKind::Property, {}, [get](T& self, tw::com::DispCall& call) {
            Out* object = nullptr;
            HRESULT hr = (static_cast<I&>(self).*get)(&object);
            if (FAILED(hr)) return hr;
            call.result->vt = VT_DISPATCH;
            call.result->pdispVal = object;  // the reference moves to the result
            return hr;
          }};
}

// --- the objects -----------------------------------------------------------
// Each answers riid from the object of that node (made when there is none
// yet) into *ppv. A null node gives *ppv = NULL and S_OK.
HRESULT DocumentFor(Document* document, REFIID riid, void** ppv);
HRESULT WindowFor(Document* document, REFIID riid, void** ppv);
HRESULT ElementFor(Element* element, REFIID riid, void** ppv);
HRESULT StyleFor(Element* element, REFIID riid, void** ppv);
// A new collection over these elements (of document).
HRESULT CollectionFor(std::vector<Element*> elements, REFIID riid, void** ppv);
HRESULT RangeFor(const TextRange& range, REFIID riid, void** ppv);
HRESULT SelectionFor(Document* document, REFIID riid, void** ppv);

// The engine's own dialogs, as top-level windows: HTMLID_FIND,
// HTMLID_VIEWSOURCE, HTMLID_OPTIONS. false for another id.
bool ShowEngineDialog(DWORD id, Document& document);
// The document's privacy records (IEnumPrivacyRecords), and the report
// exported as "DoPrivacyDlg" of "shdocvw.dll".
HRESULT CreatePrivacyRecords(Document& document, REFIID riid, void** ppv);
HRESULT WINAPI DoPrivacyDlg(HWND owner, LPCWSTR url, IEnumPrivacyRecords* records, BOOL all_sites);

}  // namespace tw::engine::com
