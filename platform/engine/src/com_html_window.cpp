// The window object of a page (IHTMLWindow2), which is also the page's
// frames collection: its FRAME and IFRAME elements, each as the window of
// the document loaded into it.
#include <oleauto.h>

#include "engine/src/com_html_event.h"
#include "engine/src/com_html_object.h"

namespace tw::engine::com {
namespace {

using tw::com::DispCall;
using tw::com::DispKind;
using tw::com::DispMember;

// One object plays both the window and its frames collection, and the cache keeps it to one per
// document. It holds the document weakly, so a host may keep the window longer than the page; the
// methods then answer E_FAIL.
class HtmlWindow : public HtmlObject<HtmlWindow, IHTMLWindow2, IID_IHTMLWindow2> {
 public:
  explicit HtmlWindow(Document* document) : m_node(document) {
    // Registers itself so that WindowFor finds it next time. The destructor must pass the same
    // key, kind and pointer to take the entry out again.
    RememberObject(m_node.key(), ObjectKind::Window, Identity(), m_node.life());
  }
  // Uses the stored address instead of get(), because the document may have died first and get()
  // would then give nullptr.
  ~HtmlWindow() override { ForgetObject(m_node.key(), ObjectKind::Window, Identity()); }

  static std::span<const DispMember<HtmlWindow>> Members();

  // IHTMLFramesCollection2
  STDMETHODIMP item(VARIANT* index, VARIANT* result) override {
    if (!index || !result) return E_POINTER;
    // The result is an out value that may be uninitialised, so it is initialised, not cleared:
    // clearing would try to free whatever it happened to contain.
    VariantInit(result);
    Document* d = m_node.get();
    if (!d) return E_FAIL;
    Element* frame = FrameAt(*d, *index);
    Document* content = frame ? frame->contentDocument() : nullptr;
    // An unknown name, a position out of range and a frame with no document loaded are all refused
    // alike.
    if (!content) return E_INVALIDARG;
    IDispatch* window = nullptr;
    HRESULT hr = WindowFor(content, IID_IDispatch, reinterpret_cast<void**>(&window));
    if (FAILED(hr)) return hr;
    result->vt = VT_DISPATCH;
    result->pdispVal = window;
    return S_OK;
  }
  STDMETHODIMP get_length(long* p) override {
    if (!p) return E_POINTER;
    *p = 0;
    Document* d = m_node.get();
    if (!d) return E_FAIL;
    *p = static_cast<long>(d->frames().size());
    return S_OK;
  }

  // IHTMLWindow2
  STDMETHODIMP get_frames(IHTMLFramesCollection2** p) override {
    if (!p) return E_POINTER;
    *p = nullptr;
    if (!m_node.get()) return E_FAIL;
    // The collection is this same object under another interface. QueryInterface supplies the
    // reference the caller will release.
    return QueryInterface(IID_IHTMLFramesCollection2, reinterpret_cast<void**>(p));
  }
  STDMETHODIMP put_name(BSTR v) override {
    Document* d = m_node.get();
    if (!d) return E_FAIL;
    // A framed page's name is stored on its element in the parent document, which is where FrameAt
    // looks it up. A top page has no such element and keeps the name in this object.
    if (Element* frame = d->frameElement()) frame->setAttribute("name", Utf8(v));
    else m_name = Utf8(v);
    return S_OK;
  }
  STDMETHODIMP get_name(BSTR* p) override {
    if (p) *p = nullptr;
    Document* d = m_node.get();
    if (!d) return E_FAIL;
    Element* frame = d->frameElement();
    return ReturnBstr(p, frame ? frame->getAttribute("name").value_or("") : m_name);
  }
  STDMETHODIMP get_parent(IHTMLWindow2** p) override {
    if (!p) return E_POINTER;
    *p = nullptr;
    Document* d = m_node.get();
    if (!d) return E_FAIL;
    // A top window is its own parent, so a caller climbing through parents must stop when the
    // window repeats, not wait for NULL.
    return WindowFor(d->parentDocument() ? d->parentDocument() : d, IID_IHTMLWindow2, reinterpret_cast<void**>(p));
  }
  STDMETHODIMP get_top(IHTMLWindow2** p) override {
    if (!p) return E_POINTER;
    *p = nullptr;
    Document* d = m_node.get();
    if (!d) return E_FAIL;
    while (d->parentDocument()) d = d->parentDocument();
    return WindowFor(d, IID_IHTMLWindow2, reinterpret_cast<void**>(p));
  }
  STDMETHODIMP get_document(IHTMLDocument2** p) override {
    if (!p) return E_POINTER;
    *p = nullptr;
    Document* d = m_node.get();
    return d ? DocumentFor(d, IID_IHTMLDocument2, reinterpret_cast<void**>(p)) : E_FAIL;
  }
  STDMETHODIMP get_event(IHTMLEventObj** p) override {
    if (!p) return E_POINTER;
    *p = nullptr;
    // No script runs, so the only event is a script error being reported.
    return m_node.get() ? CurrentEventObject(p) : E_FAIL;
  }
  STDMETHODIMP focus() override { return m_node.get() ? S_OK : E_FAIL; }

 protected:
  void* FindMore(REFIID riid) override {
    return IsEqualIID(riid, IID_IHTMLFramesCollection2) ? static_cast<IHTMLFramesCollection2*>(this) : nullptr;
  }

 private:
  // By position (a number in any form) or by the frame's name or id.
  static Element* FrameAt(Document& d, const VARIANT& index) {
    std::vector<Element*> frames = d.frames();
    // A string is taken as a name even if it looks like a number: "0" looks for a frame called 0,
    // not for the first frame. When several match, the first in document order wins.
    if (index.vt == VT_BSTR) {
      std::string name = Utf8(index.bstrVal);
      for (Element* frame : frames)
        if (frame->getAttribute("name").value_or("") == name || frame->id() == name) return frame;
      return nullptr;
    }
    VARIANT position;
    VariantInit(&position);
    // Accepts other numeric types by converting them, so a double 1.0 selects the second frame.
    // The converted value is a plain integer and needs no clearing.
    if (FAILED(VariantChangeType(&position, &index, 0, VT_I4))) return nullptr;
    // With two frames, positions 0 and 1 pass and 2 or -1 is refused. The negative test must come
    // before the cast to an unsigned index.
    if (position.lVal < 0 || position.lVal >= static_cast<long>(frames.size())) return nullptr;
    return frames[static_cast<std::size_t>(position.lVal)];
  }

  NodeRef<Document> m_node;
  std::string m_name;  // the top window's name; a frame's lives on its element
};

// Makes the entries for "self" and "window", which both answer this object. The reference added by
// QueryInterface moves to the result.
DispMember<HtmlWindow> Self(std::string_view name, DISPID id) {
  return {name, id, DispKind::Property, {}, [](HtmlWindow& self, DispCall& call) {
            IDispatch* me = nullptr;
            HRESULT hr = self.QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&me));
            if (FAILED(hr)) return hr;
            call.result->vt = VT_DISPATCH;
            call.result->pdispVal = me;
            return S_OK;
          }};
}

// The item entry has DISPID_VALUE, the default member, so a late-bound caller can index the window
// directly. Its lambda writes into the call's result through item() itself.
std::span<const DispMember<HtmlWindow>> HtmlWindow::Members() {
  using W = HtmlWindow;
  using I = IHTMLWindow2;
  static const std::vector<DispMember<W>> members = {
      {"item", DISPID_VALUE, DispKind::Method, {VT_VARIANT},
       [](W& self, DispCall& call) { return self.item(&call.args[0], call.result); }},
      {"length", 1, DispKind::Property, {},
       [](W& self, DispCall& call) {
         long n = 0;
         HRESULT hr = self.get_length(&n);
         return FAILED(hr) ? hr : call.ReturnLong(n);
       }},
      ObjectProperty<W, I>("frames", 2, &I::get_frames),
      StringProperty<W, I>("name", 3, &I::get_name, &I::put_name),
      ObjectProperty<W, I>("parent", 4, &I::get_parent),
      ObjectProperty<W, I>("top", 5, &I::get_top),
      ObjectProperty<W, I>("document", 6, &I::get_document),
      ObjectProperty<W, I>("event", 7, &I::get_event),
      {"focus", 8, DispKind::Method, {}, [](W& self, DispCall&) { return self.focus(); }},
      Self("self", 9),
      Self("window", 10),
  };
  return members;
}

}  // namespace

HRESULT WindowFor(Document* document, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (!document) return S_OK;
  // Querying the cached object adds the caller's reference and keeps one identity per live
  // document. A newly made window enters the cache from its constructor, so nothing is stored
  // here.
  if (IUnknown* cached = CachedObject(document, ObjectKind::Window)) return cached->QueryInterface(riid, ppv);
  return tw::com::CreateInstance<HtmlWindow>(riid, ppv, document);
}

}  // namespace tw::engine::com
