// The document object of a page: IHTMLDocument2 and IHTMLDocument3 over
// the model, the engine's dialog commands (IOleCommandTarget) and its
// services (IServiceProvider).
#include <oleauto.h>

#include "engine/src/com_html_object.h"
#include "base/internal/fixme.h"

namespace tw::engine::com {
namespace {

using tw::com::DispCall;
using tw::com::DispKind;
using tw::com::DispMember;

// ASCII letters only, independent of the locale; used here for charset names.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// ASCII letters only; used here to bring a caller's tag name to upper case before the search.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Searches depth first, so the result is the first match in document order. A matching child is
// taken before its own descendants are looked at, and the starting node itself is not tested.
Element* FirstElement(const Node& node, std::string_view upperTag) {
  for (const auto& child : node.children()) {
    Element* e = child->asElement();
    if (!e) continue;
    if (e->is(upperTag)) return e;
    if (Element* inner = FirstElement(*e, upperTag)) return inner;
  }
  return nullptr;
}

// Holds a reference that does not keep the document alive. Members therefore ask m_node.get() on
// each call and answer E_FAIL once the page is gone, so a caller may keep this object longer than
// its page.
class HtmlDocument : public HtmlObject<HtmlDocument, IHTMLDocument2, IID_IHTMLDocument2, IHTMLDocument3,
                                       IOleCommandTarget, IServiceProvider> {
 public:
  // Registering here lets DocumentFor find this object again, so that callers asking twice for the
  // same live document get the same COM identity.
  explicit HtmlDocument(Document* document) : m_node(document) {
    RememberObject(m_node.key(), ObjectKind::Document, Identity(), m_node.life());
  }
  // The document may have died before this object, when get() gives null; key() still names the
  // entry to remove.
  ~HtmlDocument() override { ForgetObject(m_node.key(), ObjectKind::Document, Identity()); }

  static std::span<const DispMember<HtmlDocument>> Members();

  // IHTMLDocument
  STDMETHODIMP get_Script(IDispatch** p) override { return Window(IID_IDispatch, p); }

  // IHTMLDocument2
  STDMETHODIMP get_all(IHTMLElementCollection** p) override {
    return Collection(p, [](Document& d) { return d.all(); });
  }
  STDMETHODIMP get_body(IHTMLElement** p) override {
    if (!p) return E_POINTER;
    *p = nullptr;
    Document* d = m_node.get();
    // A live document without a body gives S_OK and null, since ElementFor takes a null element as
    // a valid answer. E_FAIL is kept for a document that is gone.
    return d ? ElementFor(d->body(), IID_IHTMLElement, reinterpret_cast<void**>(p)) : E_FAIL;
  }
  STDMETHODIMP get_images(IHTMLElementCollection** p) override {
    return Collection(p, [](Document& d) { return d.images(); });
  }
  STDMETHODIMP get_links(IHTMLElementCollection** p) override {
    return Collection(p, [](Document& d) { return d.links(); });
  }
  STDMETHODIMP get_forms(IHTMLElementCollection** p) override {
    return Collection(p, [](Document& d) { return d.forms(); });
  }
  STDMETHODIMP put_title(BSTR v) override {
    Document* d = m_node.get();
    if (!d) return E_FAIL;
    // The whole document is searched, so a TITLE outside the head is found and changed too. Only
    // when there is none is a new one put into the head.
    Element* title = FirstElement(*d, "TITLE");
    if (!title) {
      Element* head = d->head();
      if (!head) return E_FAIL;
      // The tree takes ownership of the new element; title is a plain pointer to it. The cast
      // holds because the node just appended is an Element.
      title = static_cast<Element*>(head->appendChild(std::make_unique<Element>("title")));
    }
    title->setInnerText(Utf8(v));
    return S_OK;
  }
  STDMETHODIMP get_title(BSTR* p) override { return Text(p, [](Document& d) { return d.title(); }); }
  STDMETHODIMP get_selection(IHTMLSelectionObject** p) override {
    if (!p) return E_POINTER;
    *p = nullptr;
    Document* d = m_node.get();
    return d ? SelectionFor(d, IID_IHTMLSelectionObject, reinterpret_cast<void**>(p)) : E_FAIL;
  }
  STDMETHODIMP get_frames(IHTMLFramesCollection2** p) override { return Window(IID_IHTMLFramesCollection2, p); }
  STDMETHODIMP get_URL(BSTR* p) override { return Text(p, [](Document& d) { return d.url(); }); }
  STDMETHODIMP put_charset(BSTR v) override {
    Document* d = m_node.get();
    if (!d) return E_FAIL;
    // The name is passed on in lower case: "UTF-8" reaches the document as "utf-8".
    d->setCharset(Lower(Utf8(v)));
    return S_OK;
  }
  STDMETHODIMP get_charset(BSTR* p) override { return Text(p, [](Document& d) { return d.charset(); }); }
  STDMETHODIMP put_defaultCharset(BSTR v) override {
    Document* d = m_node.get();
    if (!d) return E_FAIL;
    d->setDefaultCharset(Lower(Utf8(v)));
    return S_OK;
  }
  STDMETHODIMP get_defaultCharset(BSTR* p) override {
    return Text(p, [](Document& d) { return d.defaultCharset(); });
  }
  STDMETHODIMP get_parentWindow(IHTMLWindow2** p) override { return Window(IID_IHTMLWindow2, p); }

  // IHTMLDocument3
  STDMETHODIMP get_documentElement(IHTMLElement** p) override {
    if (!p) return E_POINTER;
    *p = nullptr;
    Document* d = m_node.get();
    return d ? ElementFor(d->documentElement(), IID_IHTMLElement, reinterpret_cast<void**>(p)) : E_FAIL;
  }
  STDMETHODIMP getElementById(BSTR v, IHTMLElement** p) override {
    if (!p) return E_POINTER;
    *p = nullptr;
    Document* d = m_node.get();
    // When the model finds no element for the id, the caller gets S_OK with null.
    return d ? ElementFor(d->getElementById(Utf8(v)), IID_IHTMLElement, reinterpret_cast<void**>(p)) : E_FAIL;
  }
  STDMETHODIMP getElementsByTagName(BSTR v, IHTMLElementCollection** p) override {
    std::string tag = Upper(Utf8(v));
    // Capturing tag by reference is enough because Collection runs the function before it returns.
    return Collection(p, [&tag](Document& d) { return d.getElementsByTagName(tag); });
  }

  // IOleCommandTarget: the engine's dialogs.
  STDMETHODIMP QueryStatus(const GUID* group, ULONG count, OLECMD commands[], OLECMDTEXT*) override {
    if (!group || !IsEqualGUID(*group, CGID_IWebBrowser)) return UnknownGroup(group);
    // A null array is accepted when count is 0.
    if (count && !commands) return E_POINTER;
    for (ULONG i = 0; i < count; ++i) {
      // The range test takes the dialog ids as consecutive from find to options. A command added
      // to ShowEngineDialog must also fall in this range to be reported as supported.
      bool known = commands[i].cmdID >= HTMLID_FIND && commands[i].cmdID <= HTMLID_OPTIONS;
      // Zero means neither supported nor enabled. An unknown id and a document that is gone both
      // get it, while the call as a whole still succeeds.
      commands[i].cmdf = known && m_node.get() ? (OLECMDF_SUPPORTED | OLECMDF_ENABLED) : 0;
    }
    return S_OK;
  }
  // The execution option and both arguments are ignored. A document that is gone gives E_FAIL
  // before the id is looked at; an id without a dialog gives OLECMDERR_E_NOTSUPPORTED.
  STDMETHODIMP Exec(const GUID* group, DWORD id, DWORD, VARIANT*, VARIANT*) override {
    if (!group || !IsEqualGUID(*group, CGID_IWebBrowser)) return UnknownGroup(group);
    Document* d = m_node.get();
    if (!d) return E_FAIL;
    return ShowEngineDialog(id, *d) ? S_OK : OLECMDERR_E_NOTSUPPORTED;
  }

  // IServiceProvider
  STDMETHODIMP QueryService(REFGUID service, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // Both services need the live document, so this test comes before the service is compared.
    if (!m_node.get()) return E_FAIL;
    // The service id only selects the window; riid decides which of its interfaces comes back.
    if (IsEqualGUID(service, IID_IHTMLWindow2)) return Window(riid, reinterpret_cast<IUnknown**>(ppv));
    if (IsEqualGUID(service, IID_IEnumPrivacyRecords)) return CreatePrivacyRecords(*m_node.get(), riid, ppv);
    return E_NOINTERFACE;
  }

 protected:
  // Each interface sits in its own base of this object, so the pointer must be cast to exactly the
  // type asked for before it becomes void*. IHTMLDocument is reached through IHTMLDocument2, which
  // derives from it.
  void* FindMore(REFIID riid) override {
    if (IsEqualIID(riid, IID_IHTMLDocument)) return static_cast<IHTMLDocument*>(static_cast<IHTMLDocument2*>(this));
    if (IsEqualIID(riid, IID_IHTMLDocument3)) return static_cast<IHTMLDocument3*>(this);
    if (IsEqualIID(riid, IID_IOleCommandTarget)) return static_cast<IOleCommandTarget*>(this);
    if (IsEqualIID(riid, IID_IServiceProvider)) return static_cast<IServiceProvider*>(this);
    return nullptr;
  }

 private:
  // The standard group (NULL) holds no command of the document's.
  static HRESULT UnknownGroup(const GUID* group) {
    // A null group is known but has no such command, hence "not supported"; a foreign group is
    // "unknown group".
    return group ? OLECMDERR_E_UNKNOWNGROUP : OLECMDERR_E_NOTSUPPORTED;
  }
  // Shared by the members that hand out the window under different interfaces: Script, frames,
  // parentWindow and QueryService.
  template <class Out>
  HRESULT Window(REFIID riid, Out** p) {
    if (!p) return E_POINTER;
    *p = nullptr;
    Document* d = m_node.get();
    return d ? WindowFor(d, riid, reinterpret_cast<void**>(p)) : E_FAIL;
  }
  // Runs make on the live document and wraps its elements in a new collection. Reading the same
  // property twice thus gives two objects, each with the elements of its own moment.
  template <class Make>
  HRESULT Collection(IHTMLElementCollection** p, Make make) {
    if (!p) return E_POINTER;
    *p = nullptr;
    Document* d = m_node.get();
    return d ? CollectionFor(make(*d), IID_IHTMLElementCollection, reinterpret_cast<void**>(p)) : E_FAIL;
  }
  template <class Read>
  HRESULT Text(BSTR* p, Read read) {
    // Cleared before the document is tested, so that E_FAIL leaves null with the caller. A null p
    // is not refused here but passed on to ReturnBstr.
    if (p) *p = nullptr;
    Document* d = m_node.get();
    return d ? ReturnBstr(p, read(*d)) : E_FAIL;
  }

  NodeRef<Document> m_node;
};

std::span<const DispMember<HtmlDocument>> HtmlDocument::Members() {
  using D = HtmlDocument;
  using I = IHTMLDocument2;
  using I3 = IHTMLDocument3;
  // The property entries name the interface methods themselves, so late-bound callers run the same
  // code as callers of the interfaces. The numbers are dispatch ids and must stay distinct within
  // the table.
  static const std::vector<DispMember<D>> members = {
      ObjectProperty<D, IHTMLDocument>("Script", 1, &IHTMLDocument::get_Script),
      ObjectProperty<D, I>("all", 2, &I::get_all),
      ObjectProperty<D, I>("body", 3, &I::get_body),
      ObjectProperty<D, I>("images", 4, &I::get_images),
      ObjectProperty<D, I>("links", 5, &I::get_links),
      ObjectProperty<D, I>("forms", 6, &I::get_forms),
      StringProperty<D, I>("title", 7, &I::get_title, &I::put_title),
      ObjectProperty<D, I>("selection", 8, &I::get_selection),
      ObjectProperty<D, I>("frames", 9, &I::get_frames),
      StringProperty<D, I>("URL", 10, &I::get_URL),
      StringProperty<D, I>("charset", 11, &I::get_charset, &I::put_charset),
      StringProperty<D, I>("defaultCharset", 12, &I::get_defaultCharset, &I::put_defaultCharset),
      ObjectProperty<D, I>("parentWindow", 13, &I::get_parentWindow),
      ObjectProperty<D, I3>("documentElement", 14, &I3::get_documentElement),
      {"getElementById", 15, DispKind::Method, {VT_BSTR},
       [](D& self, DispCall& call) {
         IHTMLElement* found = nullptr;
         HRESULT hr = self.getElementById(call.args[0].bstrVal, &found);
         if (FAILED(hr)) return hr;
         // The reference got from getElementById becomes the result's, so there is no Release
         // here. No match is returned as VT_DISPATCH holding null.
         call.result->vt = VT_DISPATCH;
         call.result->pdispVal = found;
         return hr;
       }},
      {"getElementsByTagName", 16, DispKind::Method, {VT_BSTR},
       [](D& self, DispCall& call) {
         IHTMLElementCollection* found = nullptr;
         HRESULT hr = self.getElementsByTagName(call.args[0].bstrVal, &found);
         if (FAILED(hr)) return hr;
         // As above, the result takes over the only reference to the new collection.
         call.result->vt = VT_DISPATCH;
         call.result->pdispVal = found;
         return hr;
       }},
  };
  return members;
}

}  // namespace

// Gives the existing object of a document or makes one. A null document is answered with S_OK and
// null, so callers must test the pointer as well as the HRESULT.
HRESULT DocumentFor(Document* document, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (!document) return S_OK;
  // The cached pointer is only borrowed; QueryInterface takes the reference that the caller will
  // own.
  if (IUnknown* cached = CachedObject(document, ObjectKind::Document)) return cached->QueryInterface(riid, ppv);
  return tw::com::CreateInstance<HtmlDocument>(riid, ppv, document);
}

// Drops the HRESULT: a failure and a null document both come back as null. A returned object
// carries a reference that the caller must release.
IDispatch* DocumentObject(Document* document) {
  IDispatch* object = nullptr;
  DocumentFor(document, IID_IDispatch, reinterpret_cast<void**>(&object));
  return object;
}

}  // namespace tw::engine::com
