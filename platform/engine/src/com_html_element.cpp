// The element object (IHTMLElement, and IHTMLBodyElement for BODY) over a
// model element.
#include <oleauto.h>

#include "engine/src/com_html_object.h"
#include "engine/src/dom_text.h"
#include "engine/src/page_view.h"
#include "engine/src/range_edit.h"

namespace tw::engine::com {
namespace {

using tw::com::DispCall;
using tw::com::DispKind;
using tw::com::DispMember;

// Sets the out pointer to null before anything can fail, and accepts a null pointer itself, so
// members can call it first without a test.
template <class T>
void Clear(T** out) {
  if (out) *out = nullptr;
}

// Adds each element before its own descendants, which is document order, and leaves out node
// itself. For a list holding LI (with a B inside) and a second LI the result is LI, B, LI.
void CollectDescendants(const Node& node, std::vector<Element*>& out) {
  for (const auto& child : node.children()) {
    if (Element* e = child->asElement()) {
      out.push_back(e);
      CollectDescendants(*e, out);
    }
  }
}

// A node counts as inside itself. The walk goes up through the parents, so a null node or one in
// another tree gives false.
bool Contains(const Node& ancestor, const Node* node) {
  for (; node; node = node->parent())
    if (node == &ancestor) return true;
  return false;
}

// One class serves all tags. The IHTMLBodyElement base is present in every object, but FindMore
// hands it out only when the element is a BODY.
class HtmlElement : public HtmlObject<HtmlElement, IHTMLElement, IID_IHTMLElement, IHTMLBodyElement> {
 public:
  // Registered under the element and its kind, so that ElementFor returns this object while it
  // lives instead of making a second one.
  explicit HtmlElement(Element* element) : m_node(element) {
    RememberObject(m_node.key(), ObjectKind::Element, Identity(), m_node.life());
  }
  // Uses key() because the element may be destroyed before its object.
  ~HtmlElement() override { ForgetObject(m_node.key(), ObjectKind::Element, Identity()); }

  static std::span<const DispMember<HtmlElement>> Members();

  STDMETHODIMP setAttribute(BSTR name, VARIANT value, LONG) override {
    Element* e = m_node.get();
    if (!e) return E_FAIL;
    std::string text;
    VariantText(value, text);
    e->setAttribute(Utf8(name), std::move(text));
    return S_OK;
  }
  STDMETHODIMP getAttribute(BSTR name, LONG, VARIANT* value) override {
    if (!value) return E_POINTER;
    VariantInit(value);
    Element* e = m_node.get();
    if (!e) return E_FAIL;
    std::optional<std::string> found = e->getAttribute(Utf8(name));
    // A missing attribute is VT_NULL, which callers can tell from one that is present but empty.
    if (!found) {
      value->vt = VT_NULL;
      return S_OK;
    }
    value->vt = VT_BSTR;
    return ReturnBstr(&value->bstrVal, *found);
  }
  STDMETHODIMP removeAttribute(BSTR name, LONG, VARIANT_BOOL* success) override {
    Element* e = m_node.get();
    // With the element gone, removed stays false; success is then still written, along with
    // E_FAIL.
    bool removed = e && e->removeAttribute(Utf8(name));
    if (success) *success = removed ? VARIANT_TRUE : VARIANT_FALSE;
    return e ? S_OK : E_FAIL;
  }
  STDMETHODIMP put_className(BSTR v) override { return SetAttributeText("class", v); }
  STDMETHODIMP get_className(BSTR* p) override { return AttributeText("class", p); }
  STDMETHODIMP put_id(BSTR v) override { return SetAttributeText("id", v); }
  STDMETHODIMP get_id(BSTR* p) override { return AttributeText("id", p); }
  STDMETHODIMP get_tagName(BSTR* p) override {
    Clear(p);
    Element* e = m_node.get();
    return e ? ReturnBstr(p, e->tagName()) : E_FAIL;
  }
  STDMETHODIMP get_parentElement(IHTMLElement** p) override {
    Clear(p);
    Element* e = m_node.get();
    // An element without a parent element gives S_OK and null.
    return e ? ElementFor(e->parentElement(), IID_IHTMLElement, reinterpret_cast<void**>(p)) : E_FAIL;
  }
  STDMETHODIMP get_style(IHTMLStyle** p) override {
    Clear(p);
    Element* e = m_node.get();
    return e ? StyleFor(e, IID_IHTMLStyle, reinterpret_cast<void**>(p)) : E_FAIL;
  }
  STDMETHODIMP get_document(IDispatch** p) override {
    Clear(p);
    Element* e = m_node.get();
    // Goes through DocumentFor, so elements of one document hand out the same document object
    // while it is alive.
    return e ? DocumentFor(e->ownerDocument(), IID_IDispatch, reinterpret_cast<void**>(p)) : E_FAIL;
  }
  STDMETHODIMP scrollIntoView(VARIANT start) override {
    Element* e = m_node.get();
    Document* d = e ? e->ownerDocument() : nullptr;
    // E_FAIL covers both an element that is gone and one that belongs to no document.
    if (!d) return E_FAIL;
    // The request names the element's stretch of the body text.
    const TextMap& map = DocumentText(*d);
    ScrollRequest request;
    // Only an explicit boolean false turns top alignment off. A left-out argument, or a number 0,
    // still aligns to the top.
    request.alignTop = !(start.vt == VT_BOOL && start.boolVal == VARIANT_FALSE);
    bool seen = false;
    // The first run inside the element sets the start and later ones move the end. If runs 5 to 9
    // and 9 to 14 lie inside, the request is 5 to 14. An element without text runs leaves the
    // request's initial positions as they were.
    map.forEachRun([&](std::size_t first, std::size_t last, const TreePoint& point) {
      if (!Contains(*e, point.container)) return;
      if (!seen) request.start = first;
      request.end = last;
      seen = true;
    });
    // The request is stored in the document before the view is told, and the view also gets the
    // element itself.
    d->recordScroll(request);
    PageScrollRequested(*d, e);
    return S_OK;
  }
  STDMETHODIMP put_innerHTML(BSTR v) override {
    Element* e = m_node.get();
    if (!e) return E_FAIL;
    e->setInnerHTML(Utf8(v));
    return S_OK;
  }
  STDMETHODIMP get_innerHTML(BSTR* p) override {
    Clear(p);
    Element* e = m_node.get();
    return e ? ReturnBstr(p, e->innerHTML()) : E_FAIL;
  }
  STDMETHODIMP put_innerText(BSTR v) override {
    Element* e = m_node.get();
    if (!e) return E_FAIL;
    e->setInnerText(Utf8(v));
    return S_OK;
  }
  STDMETHODIMP get_innerText(BSTR* p) override {
    Clear(p);
    Element* e = m_node.get();
    return e ? ReturnBstr(p, e->innerText()) : E_FAIL;
  }
  // The element pointer must not be used after a successful replacement. Later calls on this
  // object find no node and answer E_FAIL.
  STDMETHODIMP put_outerHTML(BSTR v) override {
    Element* e = m_node.get();
    if (!e) return E_FAIL;
    // This object's node dies here when the replacement succeeds.
    return e->setOuterHTML(Utf8(v)) ? S_OK : E_FAIL;
  }
  STDMETHODIMP get_outerHTML(BSTR* p) override {
    Clear(p);
    Element* e = m_node.get();
    return e ? ReturnBstr(p, e->outerHTML()) : E_FAIL;
  }
  STDMETHODIMP get_children(IDispatch** p) override {
    Clear(p);
    Element* e = m_node.get();
    if (!e) return E_FAIL;
    std::vector<Element*> children;
    // Direct children only; text and other nodes that are not elements are left out.
    for (const auto& child : e->children())
      if (Element* c = child->asElement()) children.push_back(c);
    return CollectionFor(std::move(children), IID_IDispatch, reinterpret_cast<void**>(p));
  }
  STDMETHODIMP get_all(IDispatch** p) override {
    Clear(p);
    Element* e = m_node.get();
    if (!e) return E_FAIL;
    std::vector<Element*> all;
    // Takes descendants at every depth, where get_children stops at the first level.
    CollectDescendants(*e, all);
    return CollectionFor(std::move(all), IID_IDispatch, reinterpret_cast<void**>(p));
  }

  // IHTMLBodyElement
  STDMETHODIMP createTextRange(IHTMLTxtRange** range) override {
    Clear(range);
    Element* e = m_node.get();
    Document* d = e ? e->ownerDocument() : nullptr;
    if (!d) return E_FAIL;
    // The range comes from the document, not from this element. The limit to BODY is not tested
    // here but in FindMore and in the dispatch entry.
    return RangeFor(d->createTextRange(), IID_IHTMLTxtRange, reinterpret_cast<void**>(range));
  }

 protected:
  void* FindMore(REFIID riid) override {
    // Needs the live element to know its tag, so an object whose element is gone no longer answers
    // for IHTMLBodyElement.
    Element* e = m_node.get();
    if (e && e->is("BODY") && IsEqualIID(riid, IID_IHTMLBodyElement)) return static_cast<IHTMLBodyElement*>(this);
    return nullptr;
  }

 private:
  HRESULT SetAttributeText(std::string_view name, BSTR v) {
    Element* e = m_node.get();
    if (!e) return E_FAIL;
    e->setAttribute(name, Utf8(v));
    return S_OK;
  }
  // A missing attribute reads as an empty string here, so className and id never give the VT_NULL
  // of getAttribute.
  HRESULT AttributeText(std::string_view name, BSTR* p) {
    Clear(p);
    Element* e = m_node.get();
    return e ? ReturnBstr(p, e->getAttribute(name).value_or("")) : E_FAIL;
  }
  // For the dispatch table, whose entries are the same for all tags; false also when the element
  // is gone.
  bool IsBody() {
    Element* e = m_node.get();
    return e && e->is("BODY");
  }

  NodeRef<Element> m_node;
};

std::span<const DispMember<HtmlElement>> HtmlElement::Members() {
  using E = HtmlElement;
  using I = IHTMLElement;
  // The entries that take a flags argument pass 0 instead of the caller's value, and the methods
  // themselves leave that parameter unused.
  static const std::vector<DispMember<E>> members = {
      {"setAttribute", 1, DispKind::Method, {VT_BSTR, VT_VARIANT, VT_I4},
       [](E& self, DispCall& call) { return self.setAttribute(call.args[0].bstrVal, call.args[1], 0); }, {}, VT_VARIANT,
       1},
      {"getAttribute", 2, DispKind::Method, {VT_BSTR, VT_I4},
       [](E& self, DispCall& call) { return self.getAttribute(call.args[0].bstrVal, 0, call.result); }, {}, VT_VARIANT,
       1},
      {"removeAttribute", 3, DispKind::Method, {VT_BSTR, VT_I4},
       [](E& self, DispCall& call) {
         VARIANT_BOOL removed = VARIANT_FALSE;
         HRESULT hr = self.removeAttribute(call.args[0].bstrVal, 0, &removed);
         return FAILED(hr) ? hr : call.ReturnBool(removed == VARIANT_TRUE);
       },
       {}, VT_VARIANT, 1},
      StringProperty<E, I>("className", 4, &I::get_className, &I::put_className),
      StringProperty<E, I>("id", 5, &I::get_id, &I::put_id),
      StringProperty<E, I>("tagName", 6, &I::get_tagName),
      ObjectProperty<E, I>("parentElement", 7, &I::get_parentElement),
      ObjectProperty<E, I>("style", 8, &I::get_style),
      ObjectProperty<E, I>("document", 9, &I::get_document),
      {"scrollIntoView", 10, DispKind::Method, {VT_VARIANT},
       [](E& self, DispCall& call) { return self.scrollIntoView(call.args[0]); }, {}, VT_VARIANT, 1},
      StringProperty<E, I>("innerHTML", 11, &I::get_innerHTML, &I::put_innerHTML),
      StringProperty<E, I>("innerText", 12, &I::get_innerText, &I::put_innerText),
      StringProperty<E, I>("outerHTML", 13, &I::get_outerHTML, &I::put_outerHTML),
      ObjectProperty<E, I>("children", 14, &I::get_children),
      ObjectProperty<E, I>("all", 15, &I::get_all),
      {"createTextRange", 16, DispKind::Method, {},
       [](E& self, DispCall& call) {
         // The name is in the table for any element, so the tag must be tested at the call; other
         // tags answer as if they had no such member.
         if (!self.IsBody()) return DISP_E_MEMBERNOTFOUND;
         IHTMLTxtRange* range = nullptr;
         HRESULT hr = self.createTextRange(&range);
         if (FAILED(hr)) return hr;
         // The result takes over the reference from createTextRange, so it is not released here.
         call.result->vt = VT_DISPATCH;
         call.result->pdispVal = range;
         return hr;
       }},
  };
  return members;
}

// --- the inline style ------------------------------------------------------

class HtmlStyle : public HtmlObject<HtmlStyle, IHTMLStyle, IID_IHTMLStyle> {
 public:
  // Style objects are registered under the same element as its HtmlElement; the kind keeps the two
  // entries apart.
  explicit HtmlStyle(Element* element) : m_node(element) {
    RememberObject(m_node.key(), ObjectKind::Style, Identity(), m_node.life());
  }
  ~HtmlStyle() override { ForgetObject(m_node.key(), ObjectKind::Style, Identity()); }

  static std::span<const DispMember<HtmlStyle>> Members();

  STDMETHODIMP put_cssText(BSTR v) override {
    Element* e = m_node.get();
    if (!e) return E_FAIL;
    std::string text = Utf8(v);
    // Empty text removes the attribute altogether, so the element is not left with an empty style
    // attribute.
    if (text.empty()) e->removeAttribute("style");
    else e->setAttribute("style", std::move(text));
    return S_OK;
  }
  STDMETHODIMP get_cssText(BSTR* p) override {
    Clear(p);
    Element* e = m_node.get();
    if (!e) return E_FAIL;
    std::string text;
    // Rebuilt from the declarations the model holds, not from the attribute as written. Two of
    // them give "color: red; zoom: 2", without a closing semicolon.
    for (const auto& [name, value] : e->styleDeclarations()) {
      if (!text.empty()) text += "; ";
      text += name + ": " + value;
    }
    return ReturnBstr(p, text);
  }
  STDMETHODIMP setAttribute(BSTR name, VARIANT value, LONG) override {
    Element* e = m_node.get();
    if (!e) return E_FAIL;
    std::string text;
    VariantText(value, text);
    // Names are brought to lower case in all three attribute methods, so "Color" and "color" mean
    // the same property.
    e->setStyleProperty(Lower(Utf8(name)), text);
    return S_OK;
  }
  STDMETHODIMP getAttribute(BSTR name, LONG, VARIANT* value) override {
    if (!value) return E_POINTER;
    VariantInit(value);
    Element* e = m_node.get();
    if (!e) return E_FAIL;
    value->vt = VT_BSTR;
    // A property that is not set gives an empty string, unlike HtmlElement::getAttribute, which
    // gives VT_NULL.
    return ReturnBstr(&value->bstrVal, e->styleProperty(Lower(Utf8(name))).value_or(""));
  }
  STDMETHODIMP removeAttribute(BSTR name, LONG, VARIANT_BOOL* success) override {
    Element* e = m_node.get();
    std::string property = Lower(Utf8(name));
    // Looked up before the change, because afterwards it could not be told whether the property
    // had been set.
    bool had = e && e->styleProperty(property).has_value();
    // Setting an empty value is how a property is taken out of the style.
    if (had) e->setStyleProperty(property, "");
    if (success) *success = had ? VARIANT_TRUE : VARIANT_FALSE;
    return e ? S_OK : E_FAIL;
  }

 private:
  static std::string Lower(std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  }
  // style.zoom and the like, through IDispatch.
  HRESULT Property(std::string_view name, DispCall& call) {
    // The methods below take a BSTR, so the table's UTF-8 name is converted for the call and freed
    // after it.
    std::u16string wide = Utf16(name);
    BSTR bname = SysAllocString(reinterpret_cast<const OLECHAR*>(wide.c_str()));
    // One function serves both directions: the put flag stores call.Value(), anything else reads
    // into the result.
    HRESULT hr = call.flags & DISPATCH_PROPERTYPUT ? setAttribute(bname, call.Value(), 0)
                                                    : getAttribute(bname, 0, call.result);
    SysFreeString(bname);
    return hr;
  }

  NodeRef<Element> m_node;
};

std::span<const DispMember<HtmlStyle>> HtmlStyle::Members() {
  using S = HtmlStyle;
  using I = IHTMLStyle;
  // Builds a table entry for one CSS property, with the same function as getter and setter. The
  // captured view does not copy its text, so name must be a literal or something else that
  // outlives the static table.
  auto css = [](std::string_view name, DISPID id) {
    auto run = [name](S& self, DispCall& call) { return self.Property(name, call); };
    return DispMember<S>{name, id, DispKind::Property, {}, run, run, VT_VARIANT};
  };
  // Only the properties listed at the end can be reached by name, as in style.zoom; others go
  // through setAttribute and getAttribute.
  static const std::vector<DispMember<S>> members = {
      StringProperty<S, I>("cssText", 1, &I::get_cssText, &I::put_cssText),
      {"setAttribute", 2, DispKind::Method, {VT_BSTR, VT_VARIANT, VT_I4},
       [](S& self, DispCall& call) { return self.setAttribute(call.args[0].bstrVal, call.args[1], 0); }, {}, VT_VARIANT,
       1},
      {"getAttribute", 3, DispKind::Method, {VT_BSTR, VT_I4},
       [](S& self, DispCall& call) { return self.getAttribute(call.args[0].bstrVal, 0, call.result); }, {}, VT_VARIANT,
       1},
      {"removeAttribute", 4, DispKind::Method, {VT_BSTR, VT_I4},
       [](S& self, DispCall& call) {
         VARIANT_BOOL removed = VARIANT_FALSE;
         HRESULT hr = self.removeAttribute(call.args[0].bstrVal, 0, &removed);
         return FAILED(hr) ? hr : call.ReturnBool(removed == VARIANT_TRUE);
       },
       {}, VT_VARIANT, 1},
      css("zoom", 5),
      css("color", 6),
      css("display", 7),
  };
  return members;
}

// Returns the one object of an element for this kind, or makes it. W's constructor must register
// itself under the same kind, or the lookup would miss it and a second object would appear.
template <class W>
HRESULT ObjectFor(Element* element, ObjectKind kind, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  // Null stands for "no such element", such as a missing parent, and is a successful answer.
  if (!element) return S_OK;
  // The cached pointer is borrowed; QueryInterface adds the reference handed to the caller and
  // fails if the object lacks riid.
  if (IUnknown* cached = CachedObject(element, kind)) return cached->QueryInterface(riid, ppv);
  return tw::com::CreateInstance<W>(riid, ppv, element);
}

}  // namespace

HRESULT ElementFor(Element* element, REFIID riid, void** ppv) {
  return ObjectFor<HtmlElement>(element, ObjectKind::Element, riid, ppv);
}

// The style object is separate from the element's object and refers to the element directly, so
// either may be released first.
HRESULT StyleFor(Element* element, REFIID riid, void** ppv) {
  return ObjectFor<HtmlStyle>(element, ObjectKind::Style, riid, ppv);
}

}  // namespace tw::engine::com
