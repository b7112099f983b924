// The engine's document objects as COM: a page walked through its
// interfaces and by name, text ranges finding and highlighting, objects that
// outlive their nodes, frames, and the document's dialog commands.
#include <gtest/gtest.h>

#include <engine/dom.h>
#include <engine/parse.h>
#include <mshtml.h>
#include <oleauto.h>
#include <windows.h>

#include <com/dispatch.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/base.h"
#include "platform/testing/dialog.h"
#include "platform/testing/msgbox.h"
#include "platform/testing/user.h"

namespace {

using tw::engine::Document;
using tw::engine::com::DocumentObject;

// Owning pointer to an interface, released at scope end.
template <class I>
class Ptr {
 public:
  Ptr() = default;
  // Takes over the reference it is given and adds none, so the caller must hand in a pointer that
  // already carries a count for this object to release.
  explicit Ptr(I* p) : m_p(p) {}
  Ptr(const Ptr&) = delete;
  Ptr(Ptr&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
  Ptr& operator=(Ptr&& other) noexcept {
    // std::addressof is needed because the overloaded & below would release and empty `other`.
    // Without the self-check, moving a Ptr onto itself would drop its reference and leave it null.
    if (this != std::addressof(other)) {
      Reset();
      m_p = other.m_p;
      other.m_p = nullptr;
    }
    return *this;
  }
  ~Ptr() { Reset(); }
  void Reset() {
    if (m_p) m_p->Release();
    m_p = nullptr;
  }
  // Gives COM calls a slot for their out parameter. The old reference is released first, so one
  // Ptr can be filled repeatedly, but merely taking a Ptr's address empties it.
  I** operator&() {
    Reset();
    return &m_p;
  }
  I* operator->() const { return m_p; }
  I* get() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }
  template <class J>
  Ptr<J> As(REFIID iid) const {
    // `out` starts null, so an empty Ptr or a refused interface gives back an empty Ptr. Tests use
    // that to check that an object lacks an interface. On success QueryInterface has added a
    // reference, which the new Ptr owns.
    J* out = nullptr;
    if (m_p) m_p->QueryInterface(iid, reinterpret_cast<void**>(&out));
    return Ptr<J>(out);
  }

 private:
  I* m_p = nullptr;
};

// A BSTR made from UTF-8 text, freed at scope end.
class Bstr {
 public:
  // The length is passed explicitly, so the view needs no terminating zero.
  explicit Bstr(std::u16string_view text)
      : m_b(SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()))) {}
  ~Bstr() { SysFreeString(m_b); }
  // Lends the string without giving it away. A temporary Bstr in an argument list lives until the
  // whole call expression ends, so the callee can read it throughout the call.
  operator BSTR() const { return m_b; }

 private:
  BSTR m_b;
};

// Consumes the BSTR: the text is copied by its stored length and the original freed. Null gives an
// empty string, so callers cannot tell a null BSTR from an empty one here.
std::u16string Take(BSTR b) {
  std::u16string s = b ? std::u16string(reinterpret_cast<const char16_t*>(b), SysStringLen(b)) : u"";
  SysFreeString(b);
  return s;
}

// A string-valued getter's answer, or "<hr=...>" when it failed.
template <class I>
std::u16string Get(I* object, HRESULT (I::*get)(BSTR*)) {
  BSTR b = reinterpret_cast<BSTR>(0x1);  // sentinel: the callee must write
  HRESULT hr = (object->*get)(&b);
  // A failing getter has to set its output to null as well. If the sentinel is still there the
  // text differs from "<failed>", so tests comparing with "<failed>" check both the result code
  // and the output.
  if (FAILED(hr)) return b ? u"<failed, output not cleared>" : u"<failed>";
  return Take(b);
}

// Reads a property by name through IDispatch, as a script would, and turns the value into text. A
// numeric length of 2 therefore compares as "2".
std::u16string Prop(IDispatch* object, const char16_t* name) {
  VARIANT v;
  VariantInit(&v);
  if (FAILED(tw::com::DispGetProperty(object, reinterpret_cast<LPCOLESTR>(name), &v))) return u"<failed>";
  VARIANT s;
  VariantInit(&s);
  // If the value has no string form, `s` stays VT_EMPTY and the answer is an empty string rather
  // than "<failed>".
  VariantChangeType(&s, &v, 0, VT_BSTR);
  VariantClear(&v);
  // The BSTR inside `s` passes to Take, which frees it, so `s` must not be cleared as well.
  return Take(s.vt == VT_BSTR ? s.bstrVal : nullptr);
}

// COM requires every query for IUnknown on one object to give the same pointer, while its other
// interfaces may have different addresses. Comparing these results is thus the valid test for
// "same object". The argument must not be null.
IUnknown* Identity(IUnknown* object) {
  IUnknown* unknown = nullptr;
  object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown));
  unknown->Release();  // the object is held elsewhere; only the address matters
  return unknown;
}

// An integer VARIANT owns no memory, so callers may drop it without VariantClear.
VARIANT Int(long n) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = n;
  return v;
}

class EngineHtmlCom : public ::testing::Test {
 protected:
  void Load(std::string_view html, std::string url = "http://a.test/page.html") {
    // On a second Load this destroys the earlier page while `document` still refers to its COM
    // object, which has to tolerate outliving its page.
    page = tw::engine::ParseHtml(html, std::move(url));
    // Emptied before the checks, so a failed load leaves no object of the previous page behind.
    document.Reset();
    Ptr<IDispatch> dispatch(DocumentObject(page.get()));
    ASSERT_TRUE(dispatch);
    dispatch->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&document));
    ASSERT_TRUE(document);
  }
  // Gives an empty Ptr when the lookup yields no element. Callers must check it before use if the
  // id might be absent.
  Ptr<IHTMLElement> ById(const char16_t* id) {
    Ptr<IHTMLDocument3> d3 = document.As<IHTMLDocument3>(IID_IHTMLDocument3);
    Ptr<IHTMLElement> element;
    d3->getElementById(Bstr(id), &element);
    return element;
  }
  // Goes from the document to its body, then to the body's own interface, which creates the range.
  // If either step yields nothing the result is empty, since As accepts an empty Ptr.
  Ptr<IHTMLTxtRange> BodyRange() {
    Ptr<IHTMLElement> body;
    document->get_body(&body);
    Ptr<IHTMLBodyElement> b = body.As<IHTMLBodyElement>(IID_IHTMLBodyElement);
    Ptr<IHTMLTxtRange> range;
    if (b) b->createTextRange(&range);
    return range;
  }

  tw::testing::ManualClock clock;
  tw::testing::UserSession session;
  // Owns the node tree; `document` below is only a COM reference to it. Members are destroyed in
  // reverse order, so the COM reference goes first, then the page, then the session and clock.
  std::unique_ptr<Document> page;
  Ptr<IHTMLDocument2> document;
};

// Several tests share this page and depend on its shape: ten elements, two P, one link, and IMG
// last. Adding or moving an element changes the lengths and indexes they expect. The extra blanks
// in the title are there to be collapsed.
constexpr std::string_view kPage =
    "<html><head><title> Pets  page </title></head><body>"
    "<div id=main class=box style='color: red'><p id=first>One <b id=bold>cat</b></p><p name=second>Two</p></div>"
    "<a id=link href=x.html>a cat link</a><img src=i.png></body></html>";

TEST_F(EngineHtmlCom, APageWalkedThroughItsInterfaces) {
  Load(kPage);
  EXPECT_EQ(u"Pets page", Get(document.get(), &IHTMLDocument2::get_title));
  EXPECT_EQ(u"http://a.test/page.html", Get(document.get(), &IHTMLDocument2::get_URL));
  // The markup names no character set, so this is the default. The setter below accepts mixed case
  // and the getter answers in lower case.
  EXPECT_EQ(u"windows-1252", Get(document.get(), &IHTMLDocument2::get_charset));
  document->put_charset(Bstr(u"Shift_JIS"));
  EXPECT_EQ(u"shift_jis", Get(document.get(), &IHTMLDocument2::get_charset));
  document->put_title(Bstr(u"Renamed"));
  // Read from the engine's own page rather than through COM, to show that the setter changed the
  // document itself.
  EXPECT_EQ("Renamed", page->title());

  Ptr<IHTMLElement> body;
  ASSERT_EQ(S_OK, document->get_body(&body));
  EXPECT_EQ(u"BODY", Get(body.get(), &IHTMLElement::get_tagName));
  EXPECT_TRUE(body.As<IHTMLBodyElement>(IID_IHTMLBodyElement));

  // The same node always answers with the same object.
  Ptr<IHTMLElement> main = ById(u"main");
  Ptr<IHTMLElement> parent;
  Ptr<IHTMLElement> first = ById(u"first");
  first->get_parentElement(&parent);
  EXPECT_EQ(Identity(main.get()), Identity(parent.get()));
  EXPECT_FALSE(main.As<IHTMLBodyElement>(IID_IHTMLBodyElement));

  // `name` and `get` must denote the same member, because each row is checked twice: once through
  // the interface and once by name.
  struct Case {
    const char16_t* name;
    const char16_t* id;
    HRESULT (IHTMLElement::*get)(BSTR*);
    std::u16string expected;
  };
  // The expected markup is the engine's serialised form, not the source: tag names in upper case
  // and attribute values quoted, so <b id=bold> reads back as <B id="bold">. Inner text puts a CR
  // LF between the two paragraphs.
  const Case kCases[] = {
      {u"id", u"main", &IHTMLElement::get_id, u"main"},
      {u"className", u"main", &IHTMLElement::get_className, u"box"},
      {u"innerHTML", u"first", &IHTMLElement::get_innerHTML, u"One <B id=\"bold\">cat</B>"},
      {u"outerHTML", u"bold", &IHTMLElement::get_outerHTML, u"<B id=\"bold\">cat</B>"},
      {u"innerText", u"main", &IHTMLElement::get_innerText, u"One cat\r\nTwo"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
    Ptr<IHTMLElement> element = ById(c.id);
    ASSERT_TRUE(element);
    EXPECT_EQ(c.expected, Get(element.get(), c.get));
    // Scripts reach the same members by name.
    EXPECT_EQ(c.expected, Prop(element.get(), c.name));
  }

  // Attributes and the inline style.
  VARIANT value = Int(7);
  // The value goes in as the integer 7 and is expected back as the string "7".
  main->setAttribute(Bstr(u"data-n"), value, 0);
  VARIANT read;
  main->getAttribute(Bstr(u"data-n"), 0, &read);
  EXPECT_EQ(u"7", Take(read.vt == VT_BSTR ? read.bstrVal : nullptr));
  main->getAttribute(Bstr(u"absent"), 0, &read);
  // A missing attribute is reported as VT_NULL, which keeps it distinct from one that is present
  // but empty.
  EXPECT_EQ(VT_NULL, read.vt);
  Ptr<IHTMLStyle> style;
  main->get_style(&style);
  VARIANT zoom;
  VariantInit(&zoom);
  zoom.vt = VT_BSTR;
  zoom.bstrVal = SysAllocString(reinterpret_cast<const OLECHAR*>(u"1.5"));
  style->setAttribute(Bstr(u"zoom"), zoom, 0);
  VariantClear(&zoom);
  // Setting one property through the style object keeps those parsed from the markup: the red
  // colour stays and zoom is appended after it.
  EXPECT_EQ(u"color: red; zoom: 1.5", Get(style.get(), &IHTMLStyle::get_cssText));
  EXPECT_EQ(u"1.5", Prop(style.get(), u"zoom"));
}

TEST_F(EngineHtmlCom, CollectionsByIndexNameAndTag) {
  Load(kPage);
  Ptr<IHTMLElementCollection> all;
  document->get_all(&all);
  long length = 0;
  all->get_length(&length);
  EXPECT_EQ(10, length);  // HTML HEAD TITLE BODY DIV P B P A IMG

  struct Case {
    const char* name;
    VARIANT name_arg;
    VARIANT index_arg;
    std::u16string expected;  // tagName of the element, "n=<count>" for a collection, "" for nothing
  };
  auto text = [](const char16_t* s) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(reinterpret_cast<const OLECHAR*>(s));
    return v;
  };
  VARIANT none;
  VariantInit(&none);
  // Finding nothing is no error here. A position past the end and an unknown name both return S_OK
  // with a null object, which the loop turns into an empty string.
  Case cases[] = {
      {"by position", Int(0), none, u"HTML"},
      {"past the end", Int(99), none, u""},
      {"by id", text(u"bold"), none, u"B"},
      {"by name", text(u"second"), none, u"P"},
      {"unknown name", text(u"nobody"), none, u""},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ptr<IDispatch> found;
    ASSERT_EQ(S_OK, all->item(c.name_arg, c.index_arg, &found));
    std::u16string got = found ? Prop(found.get(), u"tagName") : u"";
    EXPECT_EQ(c.expected, got);
    // Frees the strings made by `text`; for the integer rows it releases nothing.
    VariantClear(&c.name_arg);
  }

  Ptr<IDispatch> paragraphs;
  // Asked for in lower case although tagName answers "P", so the tag match must ignore case.
  VARIANT tag = text(u"p");
  all->tags(tag, &paragraphs);
  VariantClear(&tag);
  EXPECT_EQ(u"2", Prop(paragraphs.get(), u"length"));
  Ptr<IHTMLElementCollection> links;
  document->get_links(&links);
  links->get_length(&length);
  EXPECT_EQ(1, length);
}

// A collection answers for the elements alive now: one taken out of the
// tree stays while something holds it and drops out when it dies, though
// the tree did not change again.
TEST_F(EngineHtmlCom, CollectionsFollowElementsTakenOutAndDestroyed) {
  Load(kPage);
  Ptr<IHTMLElementCollection> all;
  document->get_all(&all);
  long length = 0;
  all->get_length(&length);
  ASSERT_EQ(10, length);
  tw::engine::Element* div = page->getElementById("main");
  ASSERT_NE(div, nullptr);
  // Index 1 is the second paragraph, after P id=first. removeChild hands its ownership to `taken`,
  // so the node is out of the tree but still alive.
  std::unique_ptr<tw::engine::Node> taken = div->removeChild(1);  // P name=second
  all->get_length(&length);
  EXPECT_EQ(10, length);
  taken.reset();
  all->get_length(&length);
  // Only the P is lost from the count, from 10 to 9, since its child "Two" is text and not an
  // element.
  EXPECT_EQ(9, length);
  Ptr<IDispatch> last;
  // With nine elements left, 8 is the last index. IMG stood at 9 before, so this also shows that
  // the gap has closed.
  ASSERT_EQ(S_OK, all->item(Int(8), VARIANT{}, &last));
  EXPECT_EQ(u"IMG", last ? Prop(last.get(), u"tagName") : u"");
}

TEST_F(EngineHtmlCom, FindAndHighlightEveryOccurrence) {
  Load("<body><p>A cat, a Cat and a <i>cat</i>.</p><p>Concatenate.</p></body>");
  Ptr<IHTMLTxtRange> range = BodyRange();
  ASSERT_TRUE(range);

  // The highlight loop of a find-all: find, wrap the hit, go on from just
  // after the hit's start to the end of the text.
  int hits = 0;
  VARIANT_BOOL found = VARIANT_FALSE;
  // No match-case flag is given, so "Cat" is a hit too, while whole-word keeps "Concatenate" out.
  // The limit of ten ends the loop if the range stops advancing and keeps finding the same word.
  while (SUCCEEDED(range->findText(Bstr(u"cat"), 0, tw::engine::kFindWholeWord, &found)) && found &&
         hits < 10) {
    // The text is read back from the range, not taken from the search word, so the replacement
    // keeps the page's own spelling: "Cat" stays "Cat".
    std::u16string hit = Get(range.get(), &IHTMLTxtRange::get_text);
    range->pasteHTML(Bstr(u"<SPAN class=hl>" + hit + u"</SPAN>"));
    long moved = 0;
    // Moving the start past the "c" stops the next search from matching the word just wrapped. The
    // range now covers only the hit, so its end must then be moved out to the end of the text, or
    // nothing further could be found.
    range->moveStart(Bstr(u"Character"), 1, &moved);
    range->moveEnd(Bstr(u"Textedit"), 1, &moved);
    ++hits;
  }
  EXPECT_EQ(3, hits);
  Ptr<IHTMLElement> body;
  document->get_body(&body);
  EXPECT_EQ(u"<P>A <SPAN class=\"hl\">cat</SPAN>, a <SPAN class=\"hl\">Cat</SPAN> and a <I><SPAN "
            u"class=\"hl\">cat</SPAN></I>.</P><P>Concatenate.</P>",
            Get(body.get(), &IHTMLElement::get_innerHTML));

  // Match case finds only the capitalised one; the range's parent is its span.
  range = BodyRange();
  range->findText(Bstr(u"Cat"), 0, tw::engine::kFindMatchCase | tw::engine::kFindWholeWord, &found);
  ASSERT_EQ(VARIANT_TRUE, found);
  Ptr<IHTMLElement> parent;
  range->parentElement(&parent);
  EXPECT_EQ(u"SPAN", Get(parent.get(), &IHTMLElement::get_tagName));

  // A bookmark brings a moved range back; moving the ends by characters.
  BSTR mark = nullptr;
  range->getBookmark(&mark);
  long moved = 0;
  // Two characters back from "Cat" are the blank and the "a", so the range becomes "a Cat". The
  // distance moved is reported with its sign.
  range->moveStart(Bstr(u"Character"), -2, &moved);
  EXPECT_EQ(-2, moved);
  EXPECT_EQ(u"a Cat", Get(range.get(), &IHTMLTxtRange::get_text));
  // Changes the other end too, so the bookmark has to restore both. The unit is in lower case here
  // and capitalised above; both spellings are accepted.
  range->moveEnd(Bstr(u"textedit"), 1, &moved);
  VARIANT_BOOL back = VARIANT_FALSE;
  range->moveToBookmark(mark, &back);
  SysFreeString(mark);
  EXPECT_EQ(VARIANT_TRUE, back);
  EXPECT_EQ(u"Cat", Get(range.get(), &IHTMLTxtRange::get_text));

  // Selecting makes it the selection; the selection's range covers it.
  range->select();
  Ptr<IHTMLSelectionObject> selection;
  document->get_selection(&selection);
  EXPECT_EQ(u"Text", Get(selection.get(), &IHTMLSelectionObject::get_type));
  Ptr<IDispatch> selected;
  selection->createRange(&selected);
  Ptr<IHTMLTxtRange> selectedRange = selected.As<IHTMLTxtRange>(IID_IHTMLTxtRange);
  VARIANT_BOOL equal = VARIANT_FALSE;
  selectedRange->isEqual(range.get(), &equal);
  EXPECT_EQ(VARIANT_TRUE, equal);
  selection->empty();
  EXPECT_EQ(u"None", Get(selection.get(), &IHTMLSelectionObject::get_type));

  // The same loop by name, as a script runs it.
  Ptr<IHTMLTxtRange> scripted = BodyRange();
  // The arguments stand in the order of the method's parameters: text, count, flags. The first
  // slot is filled in below because it needs an allocated string.
  VARIANT args[] = {{}, Int(0), Int(0)};
  VariantInit(&args[0]);
  args[0].vt = VT_BSTR;
  args[0].bstrVal = SysAllocString(reinterpret_cast<const OLECHAR*>(u"Concatenate"));
  VARIANT answer;
  VariantInit(&answer);
  ASSERT_EQ(S_OK, tw::com::DispCallMethod(scripted.get(), reinterpret_cast<LPCOLESTR>(u"findText"), args, &answer));
  VariantClear(&args[0]);
  // Called by name, the method delivers its out parameter as the return value, a boolean VARIANT.
  EXPECT_EQ(VT_BOOL, answer.vt);
  EXPECT_EQ(VARIANT_TRUE, answer.boolVal);
  EXPECT_EQ(u"Concatenate", Prop(scripted.get(), u"text"));
}

TEST_F(EngineHtmlCom, ObjectsOfDestroyedNodesAnswerSafely) {
  Load(kPage);
  Ptr<IHTMLElement> main = ById(u"main");
  Ptr<IHTMLElement> bold = ById(u"bold");
  Ptr<IHTMLStyle> boldStyle;
  bold->get_style(&boldStyle);
  Ptr<IDispatch> children;
  // Taken while main holds P, B and P. The collection does not pick up the B put in later, so its
  // length falls from 3 to 0 once those three are destroyed.
  main->get_all(&children);
  EXPECT_EQ(u"3", Prop(children.get(), u"length"));

  // Destroys all the old children of main. The replacement reuses the id "bold" on purpose, so a
  // lookup by id could confuse it with the dead element.
  main->put_innerHTML(Bstr(u"<b id=bold>new</b>"));

  // Every member of the dead element's objects fails and writes nothing.
  EXPECT_EQ(u"<failed>", Get(bold.get(), &IHTMLElement::get_tagName));
  EXPECT_EQ(u"<failed>", Get(bold.get(), &IHTMLElement::get_innerHTML));
  EXPECT_EQ(u"<failed>", Get(boldStyle.get(), &IHTMLStyle::get_cssText));
  EXPECT_EQ(E_FAIL, bold->put_innerHTML(Bstr(u"x")));
  // Starts as a non-null dummy so that the check below proves the failing call stored null.
  IHTMLElement* parent = reinterpret_cast<IHTMLElement*>(0x1);
  EXPECT_EQ(E_FAIL, bold->get_parentElement(&parent));
  EXPECT_EQ(nullptr, parent);
  EXPECT_EQ(u"<failed>", Prop(bold.get(), u"id"));
  // The collection holds only what still lives; the new node has a new object.
  EXPECT_EQ(u"0", Prop(children.get(), u"length"));
  Ptr<IHTMLElement> fresh = ById(u"bold");
  // The comparison is meaningful because `bold` still holds the old object, so its address cannot
  // have been reused for the new one.
  EXPECT_NE(Identity(fresh.get()), Identity(bold.get()));
  EXPECT_EQ(u"new", Get(fresh.get(), &IHTMLElement::get_innerText));

  // outerHTML replaces the element itself.
  EXPECT_EQ(S_OK, main->put_outerHTML(Bstr(u"<p>gone</p>")));
  // Unlike innerHTML above, this destroys main itself, so the object held for it now fails.
  EXPECT_EQ(u"<failed>", Get(main.get(), &IHTMLElement::get_id));

  // A page that is gone leaves its document, window and ranges failing.
  Ptr<IHTMLTxtRange> range = BodyRange();
  Ptr<IHTMLWindow2> window;
  document->get_parentWindow(&window);
  // The COM references taken above stay held, so each call below reaches an object whose page no
  // longer exists.
  page.reset();
  EXPECT_EQ(u"<failed>", Get(document.get(), &IHTMLDocument2::get_title));
  EXPECT_EQ(u"<failed>", Get(range.get(), &IHTMLTxtRange::get_text));
  EXPECT_EQ(u"<failed>", Get(window.get(), &IHTMLWindow2::get_name));
  // Set to true beforehand, so that the false expected below must have been written by the failing
  // call.
  VARIANT_BOOL found = VARIANT_TRUE;
  EXPECT_EQ(E_FAIL, range->findText(Bstr(u"cat"), 0, 0, &found));
  EXPECT_EQ(VARIANT_FALSE, found);
  Ptr<IHTMLElement> body;
  EXPECT_EQ(E_FAIL, document->get_body(&body));
  EXPECT_FALSE(body);
}

TEST_F(EngineHtmlCom, FramesThroughTheCollection) {
  // The three frames differ on purpose: one has a name, one only an id, and the third is given no
  // document.
  Load("<title>Top</title><iframe name=left src=l.html></iframe><iframe id=right src=r.html></iframe>"
       "<iframe src=never.html></iframe>");
  std::vector<tw::engine::Element*> frames = page->frames();
  ASSERT_EQ(3u, frames.size());
  // The test attaches the frame documents itself. The left one is a frameset with one frame of its
  // own, used for the nested check at the end.
  frames[0]->setContentDocument(tw::engine::ParseHtml("<title>Left</title><frameset><frame name=inner></frameset>",
                                                      "http://a.test/l.html"));
  frames[1]->setContentDocument(tw::engine::ParseHtml("<title>Right</title>", "http://a.test/r.html"));

  Ptr<IHTMLFramesCollection2> collection;
  ASSERT_EQ(S_OK, document->get_frames(&collection));
  long length = 0;
  collection->get_length(&length);
  EXPECT_EQ(3, length);

  struct Case {
    const char* name;
    VARIANT index;
    HRESULT hr;
    std::u16string title;
    std::u16string windowName;
  };
  VARIANT byName;
  VariantInit(&byName);
  byName.vt = VT_BSTR;
  byName.bstrVal = SysAllocString(reinterpret_cast<const OLECHAR*>(u"right"));
  // A frame can be looked up by its id, but its window name comes only from the name attribute, so
  // "right" is found while its window name is empty. The frame without a document counts in the
  // length of 3, yet asking for it fails just as an index out of range does.
  Case cases[] = {
      {"first", Int(0), S_OK, u"Left", u"left"},
      {"second", Int(1), S_OK, u"Right", u""},
      {"by id", byName, S_OK, u"Right", u""},
      {"not loaded", Int(2), E_INVALIDARG, u"", u""},
      {"out of range", Int(3), E_INVALIDARG, u"", u""},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    VARIANT result;
    VariantInit(&result);
    ASSERT_EQ(c.hr, collection->item(&c.index, &result));
    if (FAILED(c.hr)) continue;
    ASSERT_EQ(VT_DISPATCH, result.vt);
    // Takes over the reference held in `result`, which is why that VARIANT is not cleared
    // afterwards.
    Ptr<IDispatch> dispatch(result.pdispVal);
    Ptr<IHTMLWindow2> window = dispatch.As<IHTMLWindow2>(IID_IHTMLWindow2);
    Ptr<IHTMLDocument2> frameDocument;
    window->get_document(&frameDocument);
    EXPECT_EQ(c.title, Get(frameDocument.get(), &IHTMLDocument2::get_title));
    EXPECT_EQ(c.windowName, Get(window.get(), &IHTMLWindow2::get_name));
    EXPECT_EQ(S_OK, window->focus());
    Ptr<IHTMLWindow2> parent;
    window->get_parent(&parent);
    // The document's frames collection and its window are one COM object, so a frame's parent has
    // the identity of the collection itself.
    EXPECT_EQ(Identity(collection.get()), Identity(parent.get()));
  }
  // The "by id" row holds a plain copy of this VARIANT and so shares its string. It must be freed
  // once, and only after the loop.
  VariantClear(&byName);

  // Recursively: the left frame's frames, and its window's top.
  VARIANT first = Int(0);
  VARIANT result;
  collection->item(&first, &result);
  Ptr<IDispatch> left(result.pdispVal);
  // The same object, asked by name, counts the left frame's own frames: the single one called
  // inner.
  EXPECT_EQ(u"1", Prop(left.get(), u"length"));
  Ptr<IHTMLWindow2> top;
  left.As<IHTMLWindow2>(IID_IHTMLWindow2)->get_top(&top);
  Ptr<IHTMLWindow2> topWindow;
  document->get_parentWindow(&topWindow);
  EXPECT_EQ(Identity(topWindow.get()), Identity(top.get()));
}

TEST_F(EngineHtmlCom, CommandTargetShowsTheEngineDialogs) {
  Load("<title>T</title><p>x</p>");
  Ptr<IOleCommandTarget> target = document.As<IOleCommandTarget>(IID_IOleCommandTarget);
  ASSERT_TRUE(target);
  struct Case {
    const char* name;
    DWORD id;
    const char* caption;
  };
  constexpr Case kCases[] = {
      {"find", HTMLID_FIND, "Find"},
      {"view source", HTMLID_VIEWSOURCE, "http://a.test/page.html - Source"},
      {"options", HTMLID_OPTIONS, "Internet Options"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(S_OK, target->Exec(&CGID_IWebBrowser, c.id, 0, nullptr, nullptr));
    // The dialogs share one window class and are told apart by caption; the source window's
    // caption begins with the page's address.
    HWND dialog = FindWindowA("Internet Explorer_TridentDlgFrame", c.caption);
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(IsWindowVisible(dialog));
    DestroyWindow(dialog);
  }
  // The three refusals differ: an unknown id in a known group is not supported, a foreign group is
  // an unknown group, and a null group counts as not supported even with a valid id.
  EXPECT_EQ(OLECMDERR_E_NOTSUPPORTED, target->Exec(&CGID_IWebBrowser, 4, 0, nullptr, nullptr));
  EXPECT_EQ(OLECMDERR_E_UNKNOWNGROUP, target->Exec(&IID_IHTMLDocument2, HTMLID_FIND, 0, nullptr, nullptr));
  EXPECT_EQ(OLECMDERR_E_NOTSUPPORTED, target->Exec(nullptr, HTMLID_FIND, 0, nullptr, nullptr));

  // The last entry starts with its flags filled in, so the zero expected below shows that the
  // query clears them for a command it does not know.
  OLECMD commands[] = {{HTMLID_FIND, 0}, {HTMLID_OPTIONS, 0}, {9, 0xFF}};
  ASSERT_EQ(S_OK, target->QueryStatus(&CGID_IWebBrowser, 3, commands, nullptr));
  EXPECT_EQ(static_cast<DWORD>(OLECMDF_SUPPORTED | OLECMDF_ENABLED), commands[0].cmdf);
  EXPECT_EQ(static_cast<DWORD>(OLECMDF_SUPPORTED | OLECMDF_ENABLED), commands[1].cmdf);
  EXPECT_EQ(0u, commands[2].cmdf);

}

// Null reads as an empty string. Each unit is cut to one char, so only ASCII text comes through
// unchanged.
std::string Ascii(const OLECHAR* text) {
  std::string out;
  for (; text && *text; ++text) out += static_cast<char>(*text);
  return out;
}

// The records as a caller reads them: every address, then S_FALSE.
std::vector<std::string> ReadRecords(IEnumPrivacyRecords* records) {
  std::vector<std::string> urls;
  for (;;) {
    BSTR url = nullptr, policy = nullptr;
    // Starts at a conspicuous value, so flags that Next left unwritten would show up in the text
    // compared.
    DWORD flags = 0xFFFF;
    // Any result other than S_OK ends the list, so an error looks the same as the normal end.
    if (records->Next(&url, &policy, nullptr, &flags) != S_OK) break;
    urls.push_back(Ascii(url) + " " + std::to_string(flags) + " \"" +
                   Ascii(policy) + "\"");
    // Next hands both strings to the caller, who must free them for each record.
    SysFreeString(url);
    SysFreeString(policy);
  }
  return urls;
}

Ptr<IEnumPrivacyRecords> RecordsOf(const Ptr<IHTMLDocument2>& document) {
  Ptr<IServiceProvider> services = document.As<IServiceProvider>(IID_IServiceProvider);
  Ptr<IEnumPrivacyRecords> records;
  // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value. Callers
  // therefore test the returned Ptr themselves.
  EXPECT_EQ(S_OK, services->QueryService(IID_IEnumPrivacyRecords, IID_IEnumPrivacyRecords,
                                         reinterpret_cast<void**>(&records)));
  return records;
}

TEST_F(EngineHtmlCom, ThePrivacyRecordsNameThePageLoaded) {
  Load("<p>x</p>");
  Ptr<IEnumPrivacyRecords> records = RecordsOf(document);
  ASSERT_TRUE(records);
  ULONG size = 0;
  ASSERT_EQ(S_OK, records->GetSize(&size));
  EXPECT_EQ(1u, size);
  BOOL impacted = TRUE;
  ASSERT_EQ(S_OK, records->GetPrivacyImpacted(&impacted));
  EXPECT_FALSE(impacted);
  const std::string top = "http://a.test/page.html " + std::to_string(PRIVACY_URLISTOPLEVEL) + " \"\"";
  EXPECT_EQ(std::vector<std::string>{top}, ReadRecords(records.get()));
  // The first read left the enumerator at its end, so a second yields nothing until Reset rewinds
  // it.
  EXPECT_TRUE(ReadRecords(records.get()).empty());
  ASSERT_EQ(S_OK, records->Reset());
  EXPECT_EQ(std::vector<std::string>{top}, ReadRecords(records.get()));
  EXPECT_EQ(E_POINTER, records->Next(nullptr, nullptr, nullptr, nullptr));

  // A page without an address still provides the enumerator, but it has no record to give.
  Load("<p>x</p>", "");
  Ptr<IEnumPrivacyRecords> none = RecordsOf(document);
  ASSERT_TRUE(none);
  EXPECT_TRUE(ReadRecords(none.get()).empty());
}

TEST_F(EngineHtmlCom, ThePrivacyReportListsTheRecordsModally) {
  Load("<p>x</p>");
  Ptr<IEnumPrivacyRecords> records = RecordsOf(document);
  ASSERT_TRUE(records);
  HMODULE module = LoadLibraryA("shdocvw.dll");
  ASSERT_NE(nullptr, module);
  auto show = reinterpret_cast<DOPRIVACYDLG>(GetProcAddress(module, "DoPrivacyDlg"));
  ASSERT_NE(nullptr, show);
  HWND owner = CreateWindowExA(0, "Static", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                               nullptr, nullptr, nullptr);
  std::vector<std::string> listed;
  bool owner_enabled = true;
  tw::testing::Dialogs dialogs;
  // Has to be registered before the dialog is shown: the call below is modal and returns only once
  // this handler has pressed OK. The owner's state is sampled here because it is disabled only
  // while the dialog is open.
  dialogs.Expect("Privacy Report", [&](tw::testing::DialogDriver& d) {
    listed = d.Items(TW_PRIVACY_REPORT_LIST);
    owner_enabled = IsWindowEnabled(owner) != FALSE;
    d.Press(IDOK);
  });
  EXPECT_EQ(S_OK, show(owner, u"http://a.test/page.html", records.get(), FALSE));
  EXPECT_EQ(std::vector<std::string>{"http://a.test/page.html"}, listed);
  EXPECT_FALSE(owner_enabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  // The function pointer `show` must not be used after this, since it belongs to the module.
  EXPECT_TRUE(FreeLibrary(module));
  DestroyWindow(owner);
}

TEST(LayerModules, LoadFindAndFree) {
  struct Case {
    const char* module;
    const char* name;
    DWORD load_error;  // 0: loads
    DWORD proc_error;  // 0: found
  };
  // A module is found without its extension, with a full path and in any letter case, whereas an
  // export name must match exactly: "doprivacydlg" is not found.
  constexpr Case kCases[] = {
      {"shdocvw.dll", "DoPrivacyDlg", 0, 0},
      {"SHDOCVW", "DoPrivacyDlg", 0, 0},
      {"C:\\Windows\\System32\\ShDocVw.DLL", "DoPrivacyDlg", 0, 0},
      {"shdocvw.dll", "doprivacydlg", 0, ERROR_PROC_NOT_FOUND},
      {"shdocvw.dll", "NoSuchExport", 0, ERROR_PROC_NOT_FOUND},
      {"nosuch.dll", nullptr, ERROR_MOD_NOT_FOUND, 0},
      {"", nullptr, ERROR_MOD_NOT_FOUND, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.module);
    // Cleared so that an error code left by an earlier row cannot satisfy the check.
    SetLastError(0);
    HMODULE module = LoadLibraryA(c.module);
    if (c.load_error) {
      EXPECT_EQ(nullptr, module);
      EXPECT_EQ(c.load_error, GetLastError());
      // Rows that fail to load have a null export name, so they must not go on to GetProcAddress.
      continue;
    }
    ASSERT_NE(nullptr, module);
    SetLastError(0);
    FARPROC f = GetProcAddress(module, c.name);
    EXPECT_EQ(c.proc_error == 0, f != nullptr);
    if (c.proc_error) EXPECT_EQ(c.proc_error, GetLastError());
    EXPECT_TRUE(FreeLibrary(module));
  }
  // Two loads, two frees; after the last the handle is dead.
  HMODULE a = LoadLibraryA("shdocvw.dll");
  HMODULE b = LoadLibraryA("shdocvw");
  EXPECT_EQ(a, b);
  EXPECT_TRUE(FreeLibrary(a));
  // One load is still outstanding after the first free, so the shared handle keeps working.
  EXPECT_NE(nullptr, GetProcAddress(b, "DoPrivacyDlg"));
  EXPECT_TRUE(FreeLibrary(b));
  EXPECT_EQ(nullptr, GetProcAddress(a, "DoPrivacyDlg"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  EXPECT_FALSE(FreeLibrary(a));
}

TEST_F(EngineHtmlCom, TheFindWindowSelectsEachOccurrenceInTurn) {
  Load("<p>Cat one cat</p><p>two CAT and cat</p>");
  Ptr<IOleCommandTarget> target = document.As<IOleCommandTarget>(IID_IOleCommandTarget);
  ASSERT_EQ(S_OK, target->Exec(&CGID_IWebBrowser, HTMLID_FIND, 0, nullptr, nullptr));
  HWND dialog = FindWindowA("Internet Explorer_TridentDlgFrame", "Find");
  ASSERT_NE(nullptr, dialog);
  tw::testing::MessageBoxes boxes;
  auto check = [&](int id, bool on) {
    SendMessageA(GetDlgItem(dialog, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
  };
  // Each step: the text typed, match case, searching up, then the selection
  // it leaves as start-end offsets ("" for none).
  struct Step {
    const char* what;
    bool matchCase;
    bool up;
    const char* selected;
    bool notFound;
  };
  // Offsets count the paragraph break as two characters. "Cat one cat" fills 0 to 11, so the
  // second paragraph starts at 13 and its CAT, four characters in, is 17-20; the last cat is
  // 25-28. Each step searches from the selection the previous one left, so the rows cannot be
  // reordered.
  constexpr Step kSteps[] = {
      {"cat", false, false, "0-3", false},   // from the top
      {"cat", false, false, "8-11", false},  // on after the selection
      {"cat", false, false, "17-20", false},
      {"cat", true, false, "25-28", false},  // CAT passed over
      {"cat", true, false, "25-28", true},   // nothing after: said, selection kept
      {"cat", false, true, "17-20", false},  // back up
      {"Cat", true, true, "0-3", false},
      {"dog", false, false, "0-3", true},
  };
  for (const Step& step : kSteps) {
    SCOPED_TRACE(std::string(step.what) + " " + step.selected);
    SetWindowTextA(GetDlgItem(dialog, 1152), step.what);
    check(1041, step.matchCase);
    check(1056, step.up);
    // Sending BM_SETCHECK to one button does not clear the other, so both directions are set
    // explicitly.
    check(1057, !step.up);
    // An answer is queued only when a message is expected, and it must be queued first because the
    // box opens inside the SendMessage below. The pending count of zero then shows that the box
    // really appeared.
    if (step.notFound) boxes.Answer(IDOK, std::string("\"") + step.what + "\"");
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(0u, boxes.pending());
    tw::engine::TextRange range = page->selection().createRange();
    EXPECT_EQ("Text", page->selection().type());
    EXPECT_EQ(step.selected, std::to_string(range.start()) + "-" + std::to_string(range.end()));
  }
  // The page gone, Find Next does nothing.
  page.reset();
  // The dialog outlives the page, so its button can still be pressed. No message box answer is
  // queued for this, and Cancel afterwards still closes the window.
  SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(IsWindow(dialog));
}

}  // namespace
