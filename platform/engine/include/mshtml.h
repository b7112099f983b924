#pragma once
// The HTML engine's document objects: the page, its elements, element
// collections, inline styles, text ranges, the selection, frames and the
// windows that show them. Each is also an IDispatch whose members carry the
// names scripts use ("body", "innerHTML", "findText"...).
//
// Strings are BSTRs the caller frees; interface pointers handed out are
// AddRef'd and the caller releases them. The same page node always gives
// the same object (compare IUnknowns). An object whose node the page has
// since destroyed (innerHTML replaced, another page loaded) answers E_FAIL
// and leaves its outputs empty; it never reaches the freed node.
// All of it runs on the UI thread.
#include <docobj.h>
#include <oaidl.h>
#include <servprov.h>

DEFINE_GUID(IID_IHTMLDocument, 0x626FC520, 0xA41E, 0x11CF, 0xA7, 0x31, 0x00, 0xA0, 0xC9, 0x08, 0x26, 0x37);
DEFINE_GUID(IID_IHTMLDocument2, 0x332C4425, 0x26CB, 0x11D0, 0xB4, 0x83, 0x00, 0xC0, 0x4F, 0xD9, 0x01, 0x19);
DEFINE_GUID(IID_IHTMLDocument3, 0x3050F485, 0x98B5, 0x11CF, 0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B);
DEFINE_GUID(IID_IHTMLElement, 0x3050F1FF, 0x98B5, 0x11CF, 0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B);
DEFINE_GUID(IID_IHTMLElementCollection, 0x3050F21F, 0x98B5, 0x11CF, 0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE,
            0x0B);
DEFINE_GUID(IID_IHTMLStyle, 0x3050F25E, 0x98B5, 0x11CF, 0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B);
DEFINE_GUID(IID_IHTMLBodyElement, 0x3050F1D8, 0x98B5, 0x11CF, 0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B);
DEFINE_GUID(IID_IHTMLTxtRange, 0x3050F220, 0x98B5, 0x11CF, 0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B);
DEFINE_GUID(IID_IHTMLSelectionObject, 0x3050F25A, 0x98B5, 0x11CF, 0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B);
DEFINE_GUID(IID_IHTMLFramesCollection2, 0x332C4426, 0x26CB, 0x11D0, 0xB4, 0x83, 0x00, 0xC0, 0x4F, 0xD9, 0x01,
            0x19);
DEFINE_GUID(IID_IHTMLWindow2, 0x332C4427, 0x26CB, 0x11D0, 0xB4, 0x83, 0x00, 0xC0, 0x4F, 0xD9, 0x01, 0x19);
DEFINE_GUID(IID_IHTMLEventObj, 0x3050F32D, 0x98B5, 0x11CF, 0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B);
// The privacy report's records: the document's IServiceProvider hands them
// out as the service IID_IEnumPrivacyRecords.
DEFINE_GUID(IID_IEnumPrivacyRecords, 0x3050F844, 0x98B5, 0x11CF, 0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B);

// A record's cookie state, in the low bits of its flags.
#define COOKIEACTION_NONE 0x00000000
#define PRIVACY_URLISTOPLEVEL 0x00010000
#define PRIVACY_URLHASCOMPACTPOLICY 0x00020000
#define PRIVACY_URLHASPOLICYREFLINK 0x00040000

// One record per address the page loaded, the page's own first. The engine
// keeps no cookies and reads no policies: the policy reference is empty and
// the cookie state COOKIEACTION_NONE.
struct IEnumPrivacyRecords : IUnknown {
  STDMETHOD(Reset)() PURE;
  STDMETHOD(GetSize)(ULONG* size) PURE;
  // FALSE: nothing the engine loaded was restricted.
  STDMETHOD(GetPrivacyImpacted)(BOOL* impacted) PURE;
  // The next record (new BSTRs the caller frees); S_FALSE after the last.
  STDMETHOD(Next)(BSTR* url, BSTR* policy, LONG* reserved, DWORD* flags) PURE;
};

// "DoPrivacyDlg" of "shdocvw.dll": the modal privacy report over the records
// (class "#32770", caption "Privacy Report", the addresses in list box TW_PRIVACY_REPORT_LIST).
typedef HRESULT(WINAPI* DOPRIVACYDLG)(HWND owner, LPCWSTR url, IEnumPrivacyRecords* records, BOOL all_sites);
#define TW_PRIVACY_REPORT_LIST 100

// The document's command group for the engine's own dialogs.
#ifndef TW_CGID_IWEBBROWSER_DEFINED
#define TW_CGID_IWEBBROWSER_DEFINED
DEFINE_GUID(CGID_IWebBrowser, 0xED016940, 0xBD5B, 0x11CF, 0xBA, 0x4E, 0x00, 0xC0, 0x4F, 0xD7, 0x08, 0x16);
#define HTMLID_FIND 1
#define HTMLID_VIEWSOURCE 2
#define HTMLID_OPTIONS 3
#endif

struct IHTMLDocument2;
struct IHTMLElement;
struct IHTMLElementCollection;
struct IHTMLStyle;
struct IHTMLTxtRange;
struct IHTMLSelectionObject;
struct IHTMLFramesCollection2;
struct IHTMLWindow2;
struct IHTMLEventObj;

// An element's inline style (its "style" attribute). Attribute names are
// CSS property names ("zoom", "color"); values read back as VT_BSTR, and an
// absent one as an empty VT_BSTR.
struct IHTMLStyle : IDispatch {
  STDMETHOD(put_cssText)(BSTR v) PURE;
  STDMETHOD(get_cssText)(BSTR* p) PURE;
  // flags: 1 = the name's case counts; the layer compares case-blind always.
  STDMETHOD(setAttribute)(BSTR strAttributeName, VARIANT AttributeValue, LONG lFlags) PURE;
  STDMETHOD(getAttribute)(BSTR strAttributeName, LONG lFlags, VARIANT* AttributeValue) PURE;
  STDMETHOD(removeAttribute)(BSTR strAttributeName, LONG lFlags, VARIANT_BOOL* pfSuccess) PURE;
};

struct IHTMLElement : IDispatch {
  // Values are set as text (numbers and booleans converted); getAttribute of
  // an absent attribute gives VT_NULL.
  STDMETHOD(setAttribute)(BSTR strAttributeName, VARIANT AttributeValue, LONG lFlags) PURE;
  STDMETHOD(getAttribute)(BSTR strAttributeName, LONG lFlags, VARIANT* AttributeValue) PURE;
  STDMETHOD(removeAttribute)(BSTR strAttributeName, LONG lFlags, VARIANT_BOOL* pfSuccess) PURE;
  STDMETHOD(put_className)(BSTR v) PURE;
  STDMETHOD(get_className)(BSTR* p) PURE;
  STDMETHOD(put_id)(BSTR v) PURE;
  STDMETHOD(get_id)(BSTR* p) PURE;
  // Upper case: "DIV".
  STDMETHOD(get_tagName)(BSTR* p) PURE;
  // NULL (S_OK) at the root.
  STDMETHOD(get_parentElement)(IHTMLElement** p) PURE;
  STDMETHOD(get_style)(IHTMLStyle** p) PURE;
  STDMETHOD(get_document)(IDispatch** p) PURE;
  STDMETHOD(scrollIntoView)(VARIANT varargStart) PURE;
  // Replacing the inner or outer HTML destroys the old descendants (and,
  // for outerHTML, this element): their objects answer E_FAIL from then on.
  STDMETHOD(put_innerHTML)(BSTR v) PURE;
  STDMETHOD(get_innerHTML)(BSTR* p) PURE;
  STDMETHOD(put_innerText)(BSTR v) PURE;
  STDMETHOD(get_innerText)(BSTR* p) PURE;
  STDMETHOD(put_outerHTML)(BSTR v) PURE;
  STDMETHOD(get_outerHTML)(BSTR* p) PURE;
  // IHTMLElementCollection: the child elements, and every descendant.
  STDMETHOD(get_children)(IDispatch** p) PURE;
  STDMETHOD(get_all)(IDispatch** p) PURE;
};

// A snapshot of elements in document order, taken when the collection was
// made.
struct IHTMLElementCollection : IDispatch {
  STDMETHOD(get_length)(long* p) PURE;
  // name VT_I4 (or a number in any form): the element at that position;
  // VT_BSTR: the elements whose id or name is that text: one gives the
  // element, several a collection of them (index, when VT_I4, picks one).
  // Nothing found: S_OK with *pdisp NULL.
  STDMETHOD(item)(VARIANT name, VARIANT index, IDispatch** pdisp) PURE;
  // The elements of that tag name (any case), as a collection.
  STDMETHOD(tags)(VARIANT tagName, IDispatch** pdisp) PURE;
};

// A stretch of the body's text. Units "character" and "textedit" (any case);
// findText flags 2 whole word, 4 match case.
struct IHTMLTxtRange : IDispatch {
  STDMETHOD(get_htmlText)(BSTR* p) PURE;
  STDMETHOD(put_text)(BSTR v) PURE;
  STDMETHOD(get_text)(BSTR* p) PURE;
  // The innermost element holding the whole range.
  STDMETHOD(parentElement)(IHTMLElement** parent) PURE;
  STDMETHOD(duplicate)(IHTMLTxtRange** Duplicate) PURE;
  STDMETHOD(inRange)(IHTMLTxtRange* Range, VARIANT_BOOL* InRange) PURE;
  STDMETHOD(isEqual)(IHTMLTxtRange* Range, VARIANT_BOOL* IsEqual) PURE;
  STDMETHOD(scrollIntoView)(VARIANT_BOOL fStart) PURE;
  STDMETHOD(collapse)(VARIANT_BOOL Start) PURE;
  STDMETHOD(moveStart)(BSTR Unit, long Count, long* ActualCount) PURE;
  STDMETHOD(moveEnd)(BSTR Unit, long Count, long* ActualCount) PURE;
  STDMETHOD(select)() PURE;
  STDMETHOD(pasteHTML)(BSTR html) PURE;
  STDMETHOD(findText)(BSTR String, long count, long Flags, VARIANT_BOOL* Success) PURE;
  STDMETHOD(getBookmark)(BSTR* Boolmark) PURE;
  STDMETHOD(moveToBookmark)(BSTR Bookmark, VARIANT_BOOL* Success) PURE;
  // how: "StartToStart", "StartToEnd", "EndToStart", "EndToEnd".
  STDMETHOD(compareEndPoints)(BSTR how, IHTMLTxtRange* SourceRange, long* ret) PURE;
};

struct IHTMLSelectionObject : IDispatch {
  // An IHTMLTxtRange over the selection (collapsed when nothing is selected).
  STDMETHOD(createRange)(IDispatch** range) PURE;
  STDMETHOD(empty)() PURE;
  // "None" or "Text".
  STDMETHOD(get_type)(BSTR* p) PURE;
};

// The FRAME and IFRAME elements of a page, in document order, as windows.
struct IHTMLFramesCollection2 : IDispatch {
  // pvarIndex VT_I4: the frame at that position (VT_BSTR: the frame of that
  // name), as VT_DISPATCH of its IHTMLWindow2. A frame not loaded yet, or an
  // index out of range: E_INVALIDARG.
  STDMETHOD(item)(VARIANT* pvarIndex, VARIANT* pvarResult) PURE;
  STDMETHOD(get_length)(long* p) PURE;
};

// The event in progress. The layer runs no scripts, so get_event answers
// S_OK with NULL except while the engine reports a script error to its host:
// then the error's details are read from it by name through IDispatch
// ("errorLine", "errorCharacter", "errorCode", "errorMessage", "errorUrl").
struct IHTMLEventObj : IDispatch {
  STDMETHOD(get_type)(BSTR* p) PURE;
  STDMETHOD(get_srcElement)(IHTMLElement** p) PURE;
};

// The window of a page: the top page's or a frame's. The same document
// always gives the same window.
struct IHTMLWindow2 : IHTMLFramesCollection2 {
  STDMETHOD(get_frames)(IHTMLFramesCollection2** p) PURE;
  // The frame's name ("" for the top window).
  STDMETHOD(put_name)(BSTR v) PURE;
  STDMETHOD(get_name)(BSTR* p) PURE;
  // The window itself at the top.
  STDMETHOD(get_parent)(IHTMLWindow2** p) PURE;
  STDMETHOD(get_top)(IHTMLWindow2** p) PURE;
  STDMETHOD(get_document)(IHTMLDocument2** p) PURE;
  STDMETHOD(get_event)(IHTMLEventObj** p) PURE;
  STDMETHOD(focus)() PURE;
};

struct IHTMLDocument : IDispatch {
  // The page's script object: its window, as IDispatch.
  STDMETHOD(get_Script)(IDispatch** p) PURE;
};

// The document object also answers IHTMLDocument3, IOleCommandTarget (group
// CGID_IWebBrowser: HTMLID_FIND, HTMLID_VIEWSOURCE, HTMLID_OPTIONS show the
// engine's dialogs as top-level windows) and IServiceProvider.
struct IHTMLDocument2 : IHTMLDocument {
  STDMETHOD(get_all)(IHTMLElementCollection** p) PURE;
  // NULL (S_OK) when the page has no body.
  STDMETHOD(get_body)(IHTMLElement** p) PURE;
  STDMETHOD(get_images)(IHTMLElementCollection** p) PURE;
  STDMETHOD(get_links)(IHTMLElementCollection** p) PURE;
  STDMETHOD(get_forms)(IHTMLElementCollection** p) PURE;
  STDMETHOD(put_title)(BSTR v) PURE;
  STDMETHOD(get_title)(BSTR* p) PURE;
  STDMETHOD(get_selection)(IHTMLSelectionObject** p) PURE;
  STDMETHOD(get_frames)(IHTMLFramesCollection2** p) PURE;
  STDMETHOD(get_URL)(BSTR* p) PURE;
  // The page's charset ("utf-8", "shift_jis"); put sets what the next load
  // of the page reads its bytes as.
  STDMETHOD(put_charset)(BSTR v) PURE;
  STDMETHOD(get_charset)(BSTR* p) PURE;
  STDMETHOD(put_defaultCharset)(BSTR v) PURE;
  STDMETHOD(get_defaultCharset)(BSTR* p) PURE;
  STDMETHOD(get_parentWindow)(IHTMLWindow2** p) PURE;
};

struct IHTMLDocument3 : IDispatch {
  STDMETHOD(get_documentElement)(IHTMLElement** p) PURE;
  // NULL (S_OK) when no element has that id.
  STDMETHOD(getElementById)(BSTR v, IHTMLElement** pel) PURE;
  STDMETHOD(getElementsByTagName)(BSTR v, IHTMLElementCollection** pelColl) PURE;
};

// Answered by the BODY element's object (asked from its IHTMLElement).
struct IHTMLBodyElement : IDispatch {
  STDMETHOD(createTextRange)(IHTMLTxtRange** range) PURE;
};

namespace tw::engine {
class Document;
namespace com {
// The document object of a page (its IDispatch, AddRef'd: the caller
// releases it); nullptr for nullptr. The object lives as long as it is
// referenced; once the page is destroyed it answers E_FAIL.
IDispatch* DocumentObject(Document* document);
}  // namespace com
}  // namespace tw::engine
