// Text ranges (IHTMLTxtRange) and the selection (IHTMLSelectionObject).
// A range object copies the model's range, which holds offsets only, and
// reaches the document through a weak reference.
#include <optional>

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

// Asked of a range to find its implementation; answered only by ours.
DEFINE_GUID(IID_HtmlRangeImpl, 0x7A3E51C0, 0x2B9D, 0x4F1A, 0x9C, 0x64, 0x15, 0xD2, 0x8E, 0x40, 0x77, 0x31);

// Turns plain text into HTML that shows the same characters. For example "a<b", CR, LF, "c"
// becomes "a&lt;b<BR>c". Working byte by byte is fine for UTF-8, since the bytes of a multi-byte
// character are all 0x80 or above and match none of the cases.
std::string EscapeText(std::string_view text) {
  std::string html;
  for (char c : text) {
    switch (c) {
      case '&': html += "&amp;"; break;
      case '<': html += "&lt;"; break;
      case '>': html += "&gt;"; break;
      // Dropped so that a CR LF pair gives one <BR> from its LF. A CR without LF leaves no break
      // at all.
      case '\r': break;
      case '\n': html += "<BR>"; break;
      default: html += c;
    }
  }
  return html;
}

// The search begins with the node itself, so an element is its own answer. A null node, or a chain
// without an element, gives nullptr.
const Element* ElementAround(const Node* node) {
  for (; node; node = node->parent())
    if (const Element* e = node->asElement()) return e;
  return nullptr;
}

// A node counts as containing itself, which parentElement relies on when an end lies directly in
// the candidate element.
bool Contains(const Node* ancestor, const Node* node) {
  for (; node; node = node->parent())
    if (node == ancestor) return true;
  return false;
}

// The methods reach the model through Range(), which gives nullptr once the document is destroyed;
// they then answer E_FAIL. Each object has its own TextRange, so moving one range leaves its
// duplicates where they were.
class HtmlRange : public HtmlObject<HtmlRange, IHTMLTxtRange, IID_IHTMLTxtRange> {
 public:
  explicit HtmlRange(const TextRange& range) : m_node(&range.document()), m_range(range) {}

  static std::span<const DispMember<HtmlRange>> Members();

  // Gets from an interface pointer to the C++ object behind it, to reach the other range's
  // TextRange. NULL and objects that don't know the private IID give nullptr, which the callers
  // report as E_INVALIDARG.
  static HtmlRange* From(IUnknown* other) {
    HtmlRange* impl = nullptr;
    if (!other || FAILED(other->QueryInterface(IID_HtmlRangeImpl, reinterpret_cast<void**>(&impl)))) return nullptr;
    impl->Release();  // the caller's reference keeps it
    return impl;
  }

  STDMETHODIMP get_htmlText(BSTR* p) override {
    // Cleared before the document is checked, so the caller sees NULL on E_FAIL too. A null p is
    // left for ReturnBstr to refuse.
    if (p) *p = nullptr;
    TextRange* r = Range();
    return r ? ReturnBstr(p, r->htmlText()) : E_FAIL;
  }
  STDMETHODIMP put_text(BSTR v) override {
    TextRange* r = Range();
    if (!r) return E_FAIL;
    // The text is inserted by way of pasteHTML, so it must be escaped first or a "<" in it would
    // be read as markup. A NULL string counts as empty text.
    r->pasteHTML(EscapeText(Utf8(v)));
    return S_OK;
  }
  STDMETHODIMP get_text(BSTR* p) override {
    if (p) *p = nullptr;
    TextRange* r = Range();
    return r ? ReturnBstr(p, r->text()) : E_FAIL;
  }
  STDMETHODIMP parentElement(IHTMLElement** parent) override {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    TextRange* r = Range();
    if (!r) return E_FAIL;
    // The innermost element that holds both ends.
    const TextMap& map = DocumentText(r->document());
    // The walk starts at the element around the start and climbs until it also contains the end.
    // With the start in a B and the end in an I, both children of one P, it goes from B to P.
    const Element* around = ElementAround(map.pointAt(r->start()).container);
    // A collapsed range uses the start's container for both ends, so the climb stops at once with
    // the start's own element.
    const Node* last = r->end() > r->start() ? map.pointAfter(r->end()).container : map.pointAt(r->start()).container;
    while (around && !Contains(around, last)) around = ElementAround(around->parent());
    // If no element holds both ends, around is null here and the caller gets NULL with S_OK. The
    // cast is needed because the walk uses const nodes while ElementFor takes a mutable one.
    return ElementFor(const_cast<Element*>(around), IID_IHTMLElement, reinterpret_cast<void**>(parent));
  }
  STDMETHODIMP duplicate(IHTMLTxtRange** copy) override {
    if (!copy) return E_POINTER;
    *copy = nullptr;
    TextRange* r = Range();
    return r ? RangeFor(r->duplicate(), IID_IHTMLTxtRange, reinterpret_cast<void**>(copy)) : E_FAIL;
  }
  STDMETHODIMP inRange(IHTMLTxtRange* other, VARIANT_BOOL* answer) override {
    // The test gets this object's range first and the argument's second, an order that matters for
    // containment.
    return Compare(other, answer, [](TextRange& a, TextRange& b) { return a.inRange(b); });
  }
  STDMETHODIMP isEqual(IHTMLTxtRange* other, VARIANT_BOOL* answer) override {
    return Compare(other, answer, [](TextRange& a, TextRange& b) { return a.isEqual(b); });
  }
  STDMETHODIMP scrollIntoView(VARIANT_BOOL start) override {
    TextRange* r = Range();
    if (!r) return E_FAIL;
    // Compared with VARIANT_FALSE and not VARIANT_TRUE, which is -1, so a caller passing 1 is also
    // taken as true.
    r->scrollIntoView(start != VARIANT_FALSE);
    PageScrollRequested(r->document());
    return S_OK;
  }
  STDMETHODIMP collapse(VARIANT_BOOL start) override {
    TextRange* r = Range();
    if (!r) return E_FAIL;
    r->collapse(start != VARIANT_FALSE);
    return S_OK;
  }
  STDMETHODIMP moveStart(BSTR unit, long count, long* moved) override {
    return Move(unit, count, moved, &TextRange::moveStart);
  }
  STDMETHODIMP moveEnd(BSTR unit, long count, long* moved) override {
    return Move(unit, count, moved, &TextRange::moveEnd);
  }
  STDMETHODIMP select() override {
    TextRange* r = Range();
    if (!r) return E_FAIL;
    r->select();
    // Told after the model's select, so the page hears of a selection that is already in place.
    PageSelectionChanged(r->document());
    return S_OK;
  }
  STDMETHODIMP pasteHTML(BSTR html) override {
    TextRange* r = Range();
    if (!r) return E_FAIL;
    r->pasteHTML(Utf8(html));
    return S_OK;
  }
  STDMETHODIMP findText(BSTR text, long count, long flags, VARIANT_BOOL* success) override {
    if (success) *success = VARIANT_FALSE;
    TextRange* r = Range();
    if (!r) return E_FAIL;
    std::string wanted = Utf8(text);
    // An empty search text, which a NULL BSTR also gives, counts as not found and never reaches
    // the model.
    bool found = !wanted.empty() && r->findText(wanted, count, flags);
    // Not finding the text is a normal outcome: the call still gives S_OK and only the flag says
    // so.
    if (success) *success = found ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  STDMETHODIMP getBookmark(BSTR* bookmark) override {
    if (bookmark) *bookmark = nullptr;
    TextRange* r = Range();
    return r ? ReturnBstr(bookmark, r->getBookmark()) : E_FAIL;
  }
  STDMETHODIMP moveToBookmark(BSTR bookmark, VARIANT_BOOL* success) override {
    if (success) *success = VARIANT_FALSE;
    TextRange* r = Range();
    if (!r) return E_FAIL;
    // A bookmark the model can't go to is reported through success with S_OK; E_FAIL is kept for a
    // document that is gone.
    bool moved = r->moveToBookmark(Utf8(bookmark));
    if (success) *success = moved ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  STDMETHODIMP compareEndPoints(BSTR how, IHTMLTxtRange* other, long* answer) override {
    if (!answer) return E_POINTER;
    *answer = 0;
    TextRange* r = Range();
    // The argument is judged before the document, so an unknown range object gives E_INVALIDARG
    // even when this range's document no longer exists.
    HtmlRange* o = From(other);
    if (!o) return E_INVALIDARG;
    TextRange* rr = o->Range();
    if (!r || !rr) return E_FAIL;
    std::string which = Utf8(how);
    // The names must match exactly, including case: "starttostart" gives E_INVALIDARG. The model
    // is thus asked only with one of these four.
    static constexpr std::string_view kKinds[] = {"StartToStart", "StartToEnd", "EndToStart", "EndToEnd"};
    bool known = false;
    for (std::string_view k : kKinds) known = known || which == k;
    if (!known) return E_INVALIDARG;
    *answer = r->compareEndPoints(which, *rr);
    return S_OK;
  }

 protected:
  // The pointer must be the HtmlRange itself and not one of its interfaces, because From reads the
  // void* back as HtmlRange*.
  void* FindMore(REFIID riid) override { return IsEqualIID(riid, IID_HtmlRangeImpl) ? this : nullptr; }

 private:
  // nullptr once the document is gone.
  TextRange* Range() { return m_node.get() ? &*m_range : nullptr; }

  // Shared by inRange and isEqual. Once answer is known to be non-null it is set to VARIANT_FALSE,
  // so each later failure leaves a defined value. Both ranges need a living document, and the test
  // runs only after both are confirmed.
  template <class Test>
  HRESULT Compare(IHTMLTxtRange* other, VARIANT_BOOL* answer, Test test) {
    if (!answer) return E_POINTER;
    *answer = VARIANT_FALSE;
    HtmlRange* o = From(other);
    if (!o) return E_INVALIDARG;
    TextRange* r = Range();
    TextRange* rr = o->Range();
    if (!r || !rr) return E_FAIL;
    *answer = test(*r, *rr) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  // Shared by moveStart and moveEnd, which differ only in the model method passed as move. The
  // moved output is optional and is zeroed first, so a failed call reads as no movement.
  HRESULT Move(BSTR unit, long count, long* moved, long (TextRange::*move)(std::string_view, long)) {
    if (moved) *moved = 0;
    TextRange* r = Range();
    if (!r) return E_FAIL;
    long n = ((*r).*move)(Utf8(unit), count);
    if (moved) *moved = n;
    return S_OK;
  }

  // Guards m_range: the model range is used only while this reference still finds the document.
  NodeRef<Document> m_node;
  // Filled by the constructor and not reset afterwards, so Range() dereferences it without a test
  // of its own.
  std::optional<TextRange> m_range;
};

// Passes an object from an interface method to the IDispatch result. The reference moves into the
// result, so there is no AddRef here and the method must not release it. Out has to derive from
// IDispatch for the assignment to pdispVal. A null object with a success code becomes a
// VT_DISPATCH holding NULL.
template <class Out>
HRESULT ReturnObject(DispCall& call, HRESULT hr, Out* object) {
  if (FAILED(hr)) return hr;
  call.result->vt = VT_DISPATCH;
  call.result->pdispVal = object;
  return hr;
}

// Gives nullptr for a NULL argument or one that isn't a text range; From then turns that into
// E_INVALIDARG in the method called. The pointer is good only during the call.
IHTMLTxtRange* RangeArgument(DispCall& call, std::size_t i) {
  IDispatch* d = call.args[i].pdispVal;
  IHTMLTxtRange* range = nullptr;
  if (d && SUCCEEDED(d->QueryInterface(IID_IHTMLTxtRange, reinterpret_cast<void**>(&range)))) range->Release();
  return range;  // borrowed: the call's argument holds it
}

std::span<const DispMember<HtmlRange>> HtmlRange::Members() {
  using R = HtmlRange;
  using I = IHTMLTxtRange;
  // Builds the entries for moveStart and moveEnd, with start choosing the method. Only the second
  // argument, the count, may be left out.
  auto moving = [](std::string_view name, DISPID id, bool start) {
    return DispMember<R>{name, id, DispKind::Method, {VT_BSTR, VT_I4}, [start](R& self, DispCall& call) {
                           long moved = 0;
                           // A script that leaves out the count moves by one unit: moveEnd("word")
                           // acts as moveEnd("word", 1).
                           long count = call.Missing(1) ? 1 : call.args[1].lVal;
                           HRESULT hr = start ? self.moveStart(call.args[0].bstrVal, count, &moved)
                                              : self.moveEnd(call.args[0].bstrVal, count, &moved);
                           return FAILED(hr) ? hr : call.ReturnLong(moved);
                         },
                         {}, VT_VARIANT, 1};
  };
  // Builds the entries for isEqual and inRange. Both take one range and return a boolean, so equal
  // only picks the method.
  auto comparing = [](std::string_view name, DISPID id, bool equal) {
    return DispMember<R>{name, id, DispKind::Method, {VT_DISPATCH}, [equal](R& self, DispCall& call) {
                           VARIANT_BOOL answer = VARIANT_FALSE;
                           IHTMLTxtRange* other = RangeArgument(call, 0);
                           HRESULT hr = equal ? self.isEqual(other, &answer) : self.inRange(other, &answer);
                           return FAILED(hr) ? hr : call.ReturnBool(answer == VARIANT_TRUE);
                         }};
  };
  // Built on the first call and kept for the life of the program, so the returned span stays
  // valid. The numbers are the DISPIDs callers may hold on to, so each must stay unique within
  // this table.
  static const std::vector<DispMember<R>> members = {
      StringProperty<R, I>("htmlText", 1, &I::get_htmlText),
      StringProperty<R, I>("text", 2, &I::get_text, &I::put_text),
      {"parentElement", 3, DispKind::Method, {},
       [](R& self, DispCall& call) {
         IHTMLElement* parent = nullptr;
         HRESULT hr = self.parentElement(&parent);
         return ReturnObject(call, hr, parent);
       }},
      {"duplicate", 4, DispKind::Method, {},
       [](R& self, DispCall& call) {
         IHTMLTxtRange* copy = nullptr;
         HRESULT hr = self.duplicate(&copy);
         return ReturnObject(call, hr, copy);
       }},
      comparing("inRange", 5, false),
      comparing("isEqual", 6, true),
      {"scrollIntoView", 7, DispKind::Method, {VT_BOOL},
       [](R& self, DispCall& call) {
         // Without an argument the range's start is brought into view; collapse below defaults to
         // the start in the same way.
         return self.scrollIntoView(call.Missing(0) ? VARIANT_TRUE : call.args[0].boolVal);
       },
       {}, VT_VARIANT, 1},
      {"collapse", 8, DispKind::Method, {VT_BOOL},
       [](R& self, DispCall& call) { return self.collapse(call.Missing(0) ? VARIANT_TRUE : call.args[0].boolVal); },
       {}, VT_VARIANT, 1},
      moving("moveStart", 9, true),
      moving("moveEnd", 10, false),
      {"select", 11, DispKind::Method, {}, [](R& self, DispCall&) { return self.select(); }},
      {"pasteHTML", 12, DispKind::Method, {VT_BSTR},
       [](R& self, DispCall& call) { return self.pasteHTML(call.args[0].bstrVal); }},
      {"findText", 13, DispKind::Method, {VT_BSTR, VT_I4, VT_I4},
       [](R& self, DispCall& call) {
         VARIANT_BOOL found = VARIANT_FALSE;
         // Omitted count and flags are passed as 0, the same as a vtable caller giving 0 for both.
         HRESULT hr = self.findText(call.args[0].bstrVal, call.Missing(1) ? 0 : call.args[1].lVal,
                                    call.Missing(2) ? 0 : call.args[2].lVal, &found);
         return FAILED(hr) ? hr : call.ReturnBool(found == VARIANT_TRUE);
       },
       {}, VT_VARIANT, 2},
      {"getBookmark", 14, DispKind::Method, {},
       [](R& self, DispCall& call) {
         BSTR bookmark = nullptr;
         HRESULT hr = self.getBookmark(&bookmark);
         if (FAILED(hr)) return hr;
         // The string moves to the result and is not freed here. On failure the result is left
         // untouched.
         call.result->vt = VT_BSTR;
         call.result->bstrVal = bookmark;
         return hr;
       }},
      {"moveToBookmark", 15, DispKind::Method, {VT_BSTR},
       [](R& self, DispCall& call) {
         VARIANT_BOOL moved = VARIANT_FALSE;
         HRESULT hr = self.moveToBookmark(call.args[0].bstrVal, &moved);
         return FAILED(hr) ? hr : call.ReturnBool(moved == VARIANT_TRUE);
       }},
      {"compareEndPoints", 16, DispKind::Method, {VT_BSTR, VT_DISPATCH},
       [](R& self, DispCall& call) {
         long answer = 0;
         // The range is the second argument, hence index 1. An unknown comparison name and an
         // unusable range both come back as E_INVALIDARG.
         HRESULT hr = self.compareEndPoints(call.args[0].bstrVal, RangeArgument(call, 1), &answer);
         return FAILED(hr) ? hr : call.ReturnLong(answer);
       }},
  };
  return members;
}

// --- the selection ---------------------------------------------------------

class HtmlSelection : public HtmlObject<HtmlSelection, IHTMLSelectionObject, IID_IHTMLSelectionObject> {
 public:
  // Keeps no selection state of its own. Each method asks the document for its current selection,
  // so an object held for long still answers for the present one, or E_FAIL once the document is
  // gone.
  explicit HtmlSelection(Document* document) : m_node(document) {}

  static std::span<const DispMember<HtmlSelection>> Members();

  STDMETHODIMP createRange(IDispatch** range) override {
    if (!range) return E_POINTER;
    *range = nullptr;
    Document* d = m_node.get();
    // The new object copies the range made at this moment, so it doesn't follow later changes of
    // the selection.
    return d ? RangeFor(d->selection().createRange(), IID_IDispatch, reinterpret_cast<void**>(range)) : E_FAIL;
  }
  STDMETHODIMP empty() override {
    Document* d = m_node.get();
    if (!d) return E_FAIL;
    d->selection().empty();
    return S_OK;
  }
  STDMETHODIMP get_type(BSTR* p) override {
    if (p) *p = nullptr;
    Document* d = m_node.get();
    return d ? ReturnBstr(p, d->selection().type()) : E_FAIL;
  }

 private:
  NodeRef<Document> m_node;
};

std::span<const DispMember<HtmlSelection>> HtmlSelection::Members() {
  using S = HtmlSelection;
  using I = IHTMLSelectionObject;
  // These DISPIDs belong to this table alone and may repeat those of HtmlRange, since an id is
  // looked up on one object.
  static const std::vector<DispMember<S>> members = {
      {"createRange", 1, DispKind::Method, {},
       [](S& self, DispCall& call) {
         IDispatch* range = nullptr;
         HRESULT hr = self.createRange(&range);
         return ReturnObject(call, hr, range);
       }},
      {"empty", 2, DispKind::Method, {}, [](S& self, DispCall&) { return self.empty(); }},
      StringProperty<S, I>("type", 3, &I::get_type),
  };
  return members;
}

}  // namespace

// Makes a new object on each call, since ranges are not kept in the per-node cache: several may
// exist for one document, each with its own position.
HRESULT RangeFor(const TextRange& range, REFIID riid, void** ppv) {
  return tw::com::CreateInstance<HtmlRange>(riid, ppv, range);
}

HRESULT SelectionFor(Document* document, REFIID riid, void** ppv) {
  // Checked and cleared here because the path for a null document returns before CreateInstance is
  // reached.
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (!document) return S_OK;
  return tw::com::CreateInstance<HtmlSelection>(riid, ppv, document);
}

}  // namespace tw::engine::com
