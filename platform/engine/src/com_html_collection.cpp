// Element collections: snapshots of elements in document order. An element
// the page has destroyed since drops out of its collections.
#include <oleauto.h>

#include "engine/src/com_html_object.h"

namespace tw::engine::com {
namespace {

using tw::com::DispCall;
using tw::com::DispKind;
using tw::com::DispMember;

// Changes ASCII letters only, whatever the locale; the bytes of other UTF-8 characters pass
// unchanged.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Automation passes a left-out optional argument as VT_ERROR with DISP_E_PARAMNOTFOUND; other
// error codes do not count as missing.
bool IsMissing(const VARIANT& v) {
  return v.vt == VT_EMPTY || (v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND);
}

// A number in any form but text, as an index.
bool IndexOf(const VARIANT& v, long& index) {
  // Text is refused even when it reads as a number: item("3") looks for an element with the id or
  // name 3, not for the fourth element.
  if (v.vt == VT_BSTR || IsMissing(v) || v.vt == VT_NULL) return false;
  VARIANT converted;
  VariantInit(&converted);
  // A double of 2.0 becomes index 2. The converted value is a plain number, so it needs no
  // VariantClear.
  if (FAILED(VariantChangeType(&converted, &v, 0, VT_I4))) return false;
  index = converted.lVal;
  return true;
}

class HtmlCollection : public HtmlObject<HtmlCollection, IHTMLElementCollection, IID_IHTMLElementCollection> {
 public:
  // The pointers must not be null. An empty list, or elements of different documents, leaves
  // m_owner null, and Live() then rebuilds its list on each call.
  explicit HtmlCollection(const std::vector<Element*>& elements) {
    for (Element* e : elements) m_items.emplace_back(e);
    // Elements in one document die only through a change of its tree, so
    // the live list is kept while the document's version stays.
    Document* owner = elements.empty() ? nullptr : elements.front()->ownerDocument();
    for (Element* e : elements)
      if (e->ownerDocument() != owner) owner = nullptr;
    m_owner = NodeRef<Document>(owner);
  }

  static std::span<const DispMember<HtmlCollection>> Members();

  STDMETHODIMP get_length(long* p) override {
    if (!p) return E_POINTER;
    *p = static_cast<long>(Live().size());
    return S_OK;
  }
  // A number in name is a position in the collection. Text selects the elements with that id or
  // name, and index then picks among those: with two matches for "a", item("a", 1) gives the
  // second.
  STDMETHODIMP item(VARIANT name, VARIANT index, IDispatch** pdisp) override {
    if (!pdisp) return E_POINTER;
    *pdisp = nullptr;
    // This refers to m_live itself, so it holds only until a later Live() rebuilds the list.
    const std::vector<Element*>& live = Live();
    long position = 0;
    if (IndexOf(name, position)) {
      // A position out of range is no error: the caller gets S_OK and a null object.
      if (position < 0 || position >= static_cast<long>(live.size())) return S_OK;
      return ElementFor(live[static_cast<std::size_t>(position)], IID_IDispatch, reinterpret_cast<void**>(pdisp));
    }
    std::string wanted;
    if (name.vt != VT_BSTR || !VariantText(name, wanted)) return S_OK;
    std::vector<Element*> named;
    for (Element* e : live)
      if (e->id() == wanted || e->getAttribute("name").value_or("") == wanted) named.push_back(e);
    if (IndexOf(index, position)) {
      if (position < 0 || position >= static_cast<long>(named.size())) return S_OK;
      return ElementFor(named[static_cast<std::size_t>(position)], IID_IDispatch, reinterpret_cast<void**>(pdisp));
    }
    // Without a usable index the number of matches decides: none gives null, one gives the element
    // itself, several give a new collection.
    if (named.empty()) return S_OK;
    if (named.size() == 1) return ElementFor(named.front(), IID_IDispatch, reinterpret_cast<void**>(pdisp));
    return CollectionFor(std::move(named), IID_IDispatch, reinterpret_cast<void**>(pdisp));
  }
  STDMETHODIMP tags(VARIANT tagName, IDispatch** pdisp) override {
    if (!pdisp) return E_POINTER;
    *pdisp = nullptr;
    std::string tag;
    if (!VariantText(tagName, tag)) return E_INVALIDARG;
    // The comparison below is exact, so "div" must become "DIV" first. No match gives an empty
    // collection here, not null as in item().
    tag = Upper(std::move(tag));
    std::vector<Element*> matching;
    for (Element* e : Live())
      if (e->tagName() == tag) matching.push_back(e);
    return CollectionFor(std::move(matching), IID_IDispatch, reinterpret_cast<void**>(pdisp));
  }

 private:
  // Gives the elements still alive, in their stored order. With m_kept set and the version still 7
  // as at the last build, m_live is returned as it is; at version 8 it is built again from
  // m_items.
  const std::vector<Element*>& Live() const {
    Document* owner = m_owner.get();
    if (owner && m_kept && m_keptVersion == owner->version()) return m_live;
    m_live.clear();
    // Kept only while every element is in the document: one taken out
    // could die later without the document changing again.
    bool attached = owner != nullptr;
    for (const NodeRef<Element>& ref : m_items)
      if (Element* e = ref.get()) {
        // Destroyed elements are skipped and the positions close up: once element 1 of three is
        // gone, the former element 2 has index 1.
        m_live.push_back(e);
        attached = attached && e->ownerDocument() == owner;
      }
    m_kept = attached;
    if (owner) m_keptVersion = owner->version();
    return m_live;
  }

  // The fixed membership; m_live is what remains of it. These references do not keep the elements
  // alive.
  std::vector<NodeRef<Element>> m_items;
  NodeRef<Document> m_owner;
  // Plain pointers, to be reused only when Live() finds m_kept set and the version unchanged.
  mutable std::vector<Element*> m_live;
  mutable bool m_kept = false;
  mutable std::uint64_t m_keptVersion = 0;
};

// The caller's reference passes into the result without an AddRef, so object must not be released
// afterwards. A null object is returned as VT_DISPATCH holding null.
HRESULT ReturnObject(DispCall& call, IDispatch* object) {
  call.result->vt = VT_DISPATCH;
  call.result->pdispVal = object;
  return S_OK;
}

std::span<const DispMember<HtmlCollection>> HtmlCollection::Members() {
  using C = HtmlCollection;
  // Built on the first call and kept for good, because the returned span points into it.
  // DISPID_VALUE makes item the default member, the one reached by calling the object itself.
  static const std::vector<DispMember<C>> members = {
      {"item", DISPID_VALUE, DispKind::Method, {VT_VARIANT, VT_VARIANT},
       [](C& self, DispCall& call) {
         IDispatch* found = nullptr;
         HRESULT hr = self.item(call.args[0], call.args[1], &found);
         return FAILED(hr) ? hr : ReturnObject(call, found);
       },
       {}, VT_VARIANT, 2},
      {"length", 1, DispKind::Property, {},
       [](C& self, DispCall& call) {
         long n = 0;
         self.get_length(&n);
         return call.ReturnLong(n);
       }},
      {"tags", 2, DispKind::Method, {VT_VARIANT},
       [](C& self, DispCall& call) {
         IDispatch* found = nullptr;
         HRESULT hr = self.tags(call.args[0], &found);
         return FAILED(hr) ? hr : ReturnObject(call, found);
       }},
  };
  return members;
}

}  // namespace

// Makes a new object on each call; unlike documents and elements, collections are not looked up
// among existing objects.
HRESULT CollectionFor(std::vector<Element*> elements, REFIID riid, void** ppv) {
  return tw::com::CreateInstance<HtmlCollection>(riid, ppv, elements);
}

}  // namespace tw::engine::com
