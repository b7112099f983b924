#include "browser/PageHighlight.h"

#include <string>
#include <vector>

#include <oleauto.h>

namespace {

class BSTRText {
 public:
  explicit BSTRText(LPCTSTR lpszText) : m_bstr(CString(lpszText).AllocSysString()) {}
  ~BSTRText() { SysFreeString(m_bstr); }
  BSTRText(const BSTRText&) = delete;
  BSTRText& operator=(const BSTRText&) = delete;
  operator BSTR() const { return m_bstr; }

 private:
  BSTR m_bstr;
};

CString TakeText(BSTR bstr) {
  CString text(bstr);
  if (bstr) SysFreeString(bstr);
  return text;
}

// The body's text length in characters, as far as a range over it can
// move: a bound on how many occurrences there can be.
long RangeLength(IHTMLTxtRange* pRange) {
  IHTMLTxtRange* pCopy = nullptr;
  if (FAILED(pRange->duplicate(&pCopy)) || !pCopy) return 0;
  const BSTRText character("Character");
  long nMoved = 0;
  pCopy->collapse(VARIANT_TRUE);
  pCopy->moveEnd(character, 0x7FFFFFFF, &nMoved);
  pCopy->Release();
  return nMoved;
}

// One pass: the spans are gathered first, then unwrapped last first, so
// that a span inside another is unwrapped before the one around it. The
// count of spans unwrapped.
int UnwrapSpans(IHTMLDocument2* pDocument, const CString& strPrefix, int* pnLeft) {
  *pnLeft = 0;
  IHTMLElementCollection* pAll = nullptr;
  if (FAILED(pDocument->get_all(&pAll)) || !pAll) return 0;
  long nCount = 0;
  pAll->get_length(&nCount);
  std::vector<IHTMLElement*> spans;
  for (long i = 0; i < nCount; ++i) {
    VARIANT index, none;
    VariantInit(&index);
    VariantInit(&none);
    V_VT(&index) = VT_I4;
    V_I4(&index) = i;
    IDispatch* pDisp = nullptr;
    if (FAILED(pAll->item(index, none, &pDisp)) || !pDisp) continue;
    IHTMLElement* pElement = nullptr;
    pDisp->QueryInterface(IID_IHTMLElement, reinterpret_cast<void**>(&pElement));
    pDisp->Release();
    if (!pElement) continue;
    BSTR bstrId = nullptr, bstrTag = nullptr;
    const bool bOurs = SUCCEEDED(pElement->get_id(&bstrId)) && TakeText(bstrId) == strPrefix &&
                       SUCCEEDED(pElement->get_tagName(&bstrTag)) && TakeText(bstrTag) == "SPAN";
    if (bOurs)
      spans.push_back(pElement);
    else
      pElement->Release();
  }
  pAll->Release();
  int nUnwrapped = 0;
  for (auto it = spans.rbegin(); it != spans.rend(); ++it) {
    IHTMLElement* pElement = *it;
    BSTR bstrInner = nullptr;
    if (SUCCEEDED(pElement->get_innerHTML(&bstrInner)) && SUCCEEDED(pElement->put_outerHTML(bstrInner)))
      ++nUnwrapped;
    else
      ++*pnLeft;
    if (bstrInner) SysFreeString(bstrInner);
    pElement->Release();
  }
  return nUnwrapped;
}

}  // namespace

namespace {

// A program text in the engine's characters.
std::u16string WideText(const CString& text) {
  const BSTRText bstr(text);
  return std::u16string(bstr, SysStringLen(bstr));
}

}  // namespace

void HighlightDocument(IHTMLDocument2* pDocument, const CStringArray& words, const CStringArray& styles,
                       LPCTSTR lpszPrefix, long nFlags) {
  if (!pDocument || words.GetSize() == 0) return;
  const BSTRText textedit("Textedit");
  for (INT_PTR i = 0; i < words.GetSize(); ++i) {
    const CString& strStyle = styles.GetSize() > 0 ? styles[i % styles.GetSize()] : CString();
    IHTMLTxtRange* pRange = CreateBodyTextRange(pDocument);
    if (!pRange) return;
    const long nBound = RangeLength(pRange) + 1;
    const BSTRText word(words[i]);
    // The occurrence's HTML goes into the span as the engine gave it: a
    // tag it cuts may hold characters no code page has.
    const std::u16string strOpen = WideText("<span id='" + CString(lpszPrefix) + "' style='" + strStyle + "'>");
    const std::u16string strClose = u"</span>";
    // Each pass wraps one occurrence; the text gets no longer, so the
    // bound is never met by a sound page.
    for (long nPass = 0; nPass < nBound; ++nPass) {
      VARIANT_BOOL bFound = VARIANT_FALSE;
      if (FAILED(pRange->findText(word, 0, nFlags, &bFound)) || !bFound) break;
      BSTR bstrHTML = nullptr;
      if (FAILED(pRange->get_htmlText(&bstrHTML))) break;
      std::u16string strSpan = strOpen;
      if (bstrHTML) strSpan.append(bstrHTML, SysStringLen(bstrHTML));
      strSpan += strClose;
      SysFreeString(bstrHTML);
      BSTR bstrSpan = SysAllocStringLen(strSpan.data(), static_cast<UINT>(strSpan.size()));
      const HRESULT hrPaste = bstrSpan ? pRange->pasteHTML(bstrSpan) : E_OUTOFMEMORY;
      SysFreeString(bstrSpan);
      if (FAILED(hrPaste)) break;
      // On after the occurrence just wrapped: the next one may follow it
      // at once.
      long nMoved = 0;
      pRange->collapse(VARIANT_FALSE);
      pRange->moveEnd(textedit, 1, &nMoved);
    }
    pRange->Release();
  }
}

void RemoveHighlightDocument(IHTMLDocument2* pDocument, LPCTSTR lpszPrefix) {
  if (!pDocument) return;
  const CString strPrefix(lpszPrefix);
  // One pass takes them all; another runs only while one keeps going.
  for (int nPass = 0; nPass < 8; ++nPass) {
    int nLeft = 0;
    if (UnwrapSpans(pDocument, strPrefix, &nLeft) == 0 || nLeft == 0) break;
  }
}

IHTMLTxtRange* CreateBodyTextRange(IHTMLDocument2* pDocument) {
  IHTMLElement* pBody = nullptr;
  if (FAILED(pDocument->get_body(&pBody)) || !pBody) return nullptr;
  IHTMLBodyElement* pBodyElement = nullptr;
  pBody->QueryInterface(IID_IHTMLBodyElement, reinterpret_cast<void**>(&pBodyElement));
  pBody->Release();
  if (!pBodyElement) return nullptr;
  IHTMLTxtRange* pRange = nullptr;
  if (FAILED(pBodyElement->createTextRange(&pRange))) pRange = nullptr;
  pBodyElement->Release();
  return pRange;
}
