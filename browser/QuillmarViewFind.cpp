// CQuillmarView: finding text in the page, highlighting search words and
// collecting the page's links.
#include <utility>
#include <vector>

#include <shellapi.h>

#include "browser/PageHighlight.h"
#include "browser/QuillmarView.h"
#include "browser/QuillmarViewInternal.h"
#include "browser/TabHost.h"
#include "core/LinkCollector.h"
#include "core/Paths.h"
#include "core/SaveFile.h"
#include "core/SystemUtil.h"
#include "core/URLText.h"
#include "core/Settings.h"
#include "core/StringResource.h"
#include "res/resource.h"

namespace {

const char kDefaultHighlightStyle[] = "color:black; font-weight:bold; background-color:yellow;";

// Covers the body of the top document only, so FindText does not look into frames. The caller
// releases the range; NULL means there is no HTML document or no range could be made.
IHTMLTxtRange* TopBodyRange(CHtmlView* pView) {
  IHTMLDocument2* pDocument = TakeHtmlDocument(pView->GetHtmlDocument());
  if (!pDocument) return nullptr;
  IHTMLTxtRange* pRange = CreateBodyTextRange(pDocument);
  pDocument->Release();
  return pRange;
}

}  // namespace

// Each call finds the next match. m_bstrFindBookmark marks the last match, and the search goes on
// from there; when nothing more is found, the method calls itself once to start over from the top.
// Returns TRUE with the match selected and scrolled into view.
BOOL CQuillmarView::FindText(LPCTSTR lpszText, long nFlags, BOOL bSilent) {
  CWaitCursor wait;
  if (!m_pBrowserApp || !lpszText || !*lpszText) return FALSE;
  const CString strURL = GetLocationURL();
  // Another text or another page makes the old bookmark useless, so the search starts at the top.
  // A change of nFlags alone keeps the bookmark.
  if (m_strFindText != lpszText || m_strFindURL != strURL) {
    if (m_bstrFindBookmark) SysFreeString(m_bstrFindBookmark);
    m_bstrFindBookmark = nullptr;
  }
  m_strFindText = lpszText;
  m_strFindURL = strURL;

  IHTMLTxtRange* pRange = TopBodyRange(this);
  if (!pRange) return FALSE;
  BSTR bstrCharacter = CString("Character").AllocSysString();
  BSTR bstrTextedit = CString("Textedit").AllocSysString();
  // Noted before the bookmark can be freed below, because the failure path still has to know that
  // this search did not start at the top.
  const BOOL bFromBookmark = m_bstrFindBookmark != nullptr;
  if (bFromBookmark) {
    VARIANT_BOOL bMoved = VARIANT_FALSE;
    long nMoved = 0;
    if (FAILED(pRange->moveToBookmark(m_bstrFindBookmark, &bMoved)) || !bMoved) {
      // The page changed under the bookmark: nothing is found from here,
      // and the search starts again from the top.
      SysFreeString(m_bstrFindBookmark);
      m_bstrFindBookmark = nullptr;
      // Moving the end and then the start to the end of the text leaves an empty range, so
      // findText fails and the retry below takes over.
      pRange->moveEnd(bstrTextedit, 1, &nMoved);
      pRange->moveStart(bstrTextedit, 1, &nMoved);
    } else {
      // After moveToBookmark the range is just the last match. Its start moves on by one
      // character, or the same match would be found again; its end moves to the end of the text.
      // Stepping one character rather than the whole match also finds overlaps: "aa" in "aaa" is
      // found at 0 and then at 1.
      pRange->moveStart(bstrCharacter, 1, &nMoved);
      pRange->moveEnd(bstrTextedit, 1, &nMoved);
    }
  }
  BSTR bstrText = CString(lpszText).AllocSysString();
  VARIANT_BOOL bFound = VARIANT_FALSE;
  if (FAILED(pRange->findText(bstrText, 0, nFlags, &bFound))) bFound = VARIANT_FALSE;
  SysFreeString(bstrText);
  SysFreeString(bstrCharacter);
  SysFreeString(bstrTextedit);
  if (bFound) {
    if (m_bstrFindBookmark) SysFreeString(m_bstrFindBookmark);
    m_bstrFindBookmark = nullptr;
    BSTR bstrBookmark = nullptr;
    // If no bookmark can be had, the member stays NULL and the next search starts at the top.
    if (SUCCEEDED(pRange->getBookmark(&bstrBookmark))) m_bstrFindBookmark = bstrBookmark;
    pRange->select();
    pRange->scrollIntoView(VARIANT_TRUE);
    pRange->Release();
    return TRUE;
  }
  pRange->Release();
  // The bookmark must be gone before the call below: the second run then has bFromBookmark FALSE
  // and cannot call itself again. It is silent, so a text that has vanished from the page gives a
  // beep but no message.
  if (bFromBookmark) {
    MessageBeep(1);
    if (m_bstrFindBookmark) SysFreeString(m_bstrFindBookmark);
    m_bstrFindBookmark = nullptr;
    return FindText(lpszText, nFlags, TRUE);
  }
  if (!bSilent) {
    // Without settings the message box is used.
    if (!g_pSettings || g_pSettings->_PageSearchModalDialog) {
      CString strMessage;
      strMessage.Format(LoadStringResource(IDS_FIND_NOT_FOUND_BOX), lpszText);
      AfxMessageBox(strMessage, MB_OK);
    } else {
      if (CTabHost* pHost = GetTabHost()) pHost->OnViewStatusText(this, LoadStringResource(IDS_FIND_NOT_FOUND_STATUS));
      MessageBeep(1);
    }
  }
  return FALSE;
}

// Marks the words in the page and all frames that can be reached. Old marks with the same prefix
// go first, so an empty text simply removes the highlighting.
void CQuillmarView::HighlightWords(LPCTSTR lpszText, long nFlags, LPCTSTR lpszStyles, LPCTSTR lpszPrefix) {
  CWaitCursor wait;
  if (!m_pBrowserApp) return;
  RemoveHighlight(lpszPrefix);
  if (!lpszText || !*lpszText) return;
  CStringArray words;
  SplitSearchWords(lpszText, words);
  if (words.GetSize() == 0) return;
  CStringArray styles;
  const CString strStyles(lpszStyles);
  if (!strStyles.IsEmpty()) {
    int nStart = 0;
    // Splits the styles at '|'. The loop runs one step past the last character to add the final
    // piece: "a|b" gives "a" at i = 1 and "b" at i = 3. Empty pieces are kept, so "a|" gives two
    // styles.
    for (int i = 0; i <= strStyles.GetLength(); ++i)
      if (i == strStyles.GetLength() || strStyles[i] == '|') {
        styles.Add(strStyles.Mid(nStart, i - nStart));
        nStart = i + 1;
      }
  }
  // Reached with no styles only when lpszStyles is null or empty, since any other string yields at
  // least one piece.
  if (styles.GetSize() == 0) styles.Add(kDefaultHighlightStyle);
  WalkBrowserDocuments(m_pBrowserApp, [&](IHTMLDocument2* pDocument) {
    HighlightDocument(pDocument, words, styles, lpszPrefix, nFlags);
  });
}

void CQuillmarView::RemoveHighlight(LPCTSTR lpszPrefix) {
  // The walk does nothing without a browser, so no check is needed here.
  WalkBrowserDocuments(m_pBrowserApp,
                       [&](IHTMLDocument2* pDocument) { RemoveHighlightDocument(pDocument, lpszPrefix); });
}

// --- the links of the page for Extract URL --------------------------------------------------------

namespace {

// The selection's range of the document; NULL without one.
IHTMLTxtRange* SelectionRange(IHTMLDocument2* pDocument) {
  IHTMLSelectionObject* pSelection = nullptr;
  if (FAILED(pDocument->get_selection(&pSelection)) || !pSelection) return nullptr;
  IDispatch* pDisp = nullptr;
  pSelection->createRange(&pDisp);
  pSelection->Release();
  IHTMLTxtRange* pRange = nullptr;
  if (pDisp) {
    // A selection of controls, such as a picture, gives a range object that is no text range; the
    // query then leaves pRange NULL. The caller releases the result.
    pDisp->QueryInterface(IID_IHTMLTxtRange, reinterpret_cast<void**>(&pRange));
    pDisp->Release();
  }
  return pRange;
}

// The selection's plain text, or its HTML, and the document's address.
BOOL SelectionOf(IHTMLDocument2* pDocument, BOOL bHTML, CString& strOut, CString& strURL) {
  // Returns FALSE when the selection holds no text, as with a bare caret, so callers see only
  // documents with something selected.
  IHTMLTxtRange* pRange = SelectionRange(pDocument);
  if (!pRange) return FALSE;
  BSTR bstr = nullptr;
  const HRESULT hr = bHTML ? pRange->get_htmlText(&bstr) : pRange->get_text(&bstr);
  pRange->Release();
  strOut = CString(bstr);
  if (bstr) SysFreeString(bstr);
  BSTR bstrURL = nullptr;
  pDocument->get_URL(&bstrURL);
  strURL = CString(bstrURL);
  if (bstrURL) SysFreeString(bstrURL);
  return SUCCEEDED(hr) && !strOut.IsEmpty();
}

}  // namespace

void CQuillmarView::OnFileOpenSelectedString() {
  CTabHost* pHost = GetTabHost();
  if (!pHost) return;
  // The texts are gathered first and opened afterwards, so the walk holds no document or frame
  // pointers while the host opens windows.
  std::vector<CString> texts;
  WalkBrowserDocuments(m_pBrowserApp, [&](IHTMLDocument2* pDocument) {
    CString strText, strURL;
    if (SelectionOf(pDocument, FALSE, strText, strURL)) texts.push_back(strText);
  });
  for (const CString& strText : texts) {
    // Text in which no address is found is handed to the host as it stands.
    const CString strURL = ExtractURLFromText(strText);
    pHost->OpenNewWindow(strURL.IsEmpty() ? strText : strURL, g_pSettings ? g_pSettings->ActiveNewWindow : FALSE);
  }
}

void CQuillmarView::OnEditFindSelectedString() {
  CTabHost* pHost = GetTabHost();
  if (!pHost) return;
  CString strText;
  WalkBrowserDocuments(m_pBrowserApp, [&](IHTMLDocument2* pDocument) {
    // The walk cannot be stopped early, so once a text is found the remaining documents are passed
    // over.
    if (!strText.IsEmpty()) return;
    CString strPiece, strURL;
    if (SelectionOf(pDocument, FALSE, strPiece, strURL)) strText = strPiece;
  });
  if (strText.IsEmpty()) return;
  pHost->SetSearchBoxText(strText);
  pHost->SearchSearchBoxText();
}

void CQuillmarView::OnFileOpenSelectedLink() {
  CTabHost* pHost = GetTabHost();
  if (!pHost) return;
  std::vector<std::pair<CString, CString>> pieces;
  WalkBrowserDocuments(m_pBrowserApp, [&](IHTMLDocument2* pDocument) {
    CString strHTML, strURL;
    // The HTML is kept with the address of its own document, which in a frame differs from that of
    // the top page.
    if (SelectionOf(pDocument, TRUE, strHTML, strURL)) pieces.emplace_back(strHTML, strURL);
  });
  for (const auto& [strHTML, strURL] : pieces) {
    CURLList links;
    ExtractLinkURLs(links, strHTML, strURL);
    // Nine links open without a question, ten ask first. Without settings the question is asked
    // too.
    if (links.GetCount() >= 10 && (!g_pSettings || g_pSettings->AlertOpenSelectedLink)) {
      CString strAsk;
      strAsk.Format(LoadStringResource(IDS_OPEN_SELECTED_LINKS_ASK), links.GetCount());
      // Refusing skips this document's links only. With 12 links selected in one frame and 3 in
      // another, a No to the 12 still opens the 3.
      if (AfxMessageBox(strAsk, MB_ICONWARNING | MB_YESNO) != IDYES) continue;
    }
    for (int i = 0; i < links.GetCount(); ++i) pHost->OpenNewWindow(links[i], FALSE, this, TRUE);
  }
}

void CQuillmarView::OnEditCopyURLSelectedArea() {
  std::vector<std::pair<CString, CString>> pieces;
  WalkBrowserDocuments(m_pBrowserApp, [&](IHTMLDocument2* pDocument) {
    CString strHTML, strURL;
    if (SelectionOf(pDocument, TRUE, strHTML, strURL)) pieces.emplace_back(strHTML, strURL);
  });
  HWND hOwner = AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : m_hWnd;
  // Each document with a selection replaces what an earlier one put there.
  for (const auto& [strHTML, strURL] : pieces) {
    CURLList links;
    ExtractLinkURLs(links, strHTML, strURL);
    CString strText;
    // Each address ends its own line, the last one included.
    for (int i = 0; i < links.GetCount(); ++i) strText += links[i] + "\r\n";
    SetClipboardText(strText, hOwner);
  }
}

void CQuillmarView::OnViewSourceForSelectedArea() {
  // The first document of the walk with a selection; later ones are not shown.
  CString strHTML;
  WalkBrowserDocuments(m_pBrowserApp, [&](IHTMLDocument2* pDocument) {
    if (!strHTML.IsEmpty()) return;
    CString strPiece, strURL;
    if (SelectionOf(pDocument, TRUE, strPiece, strURL)) strHTML = strPiece;
  });
  if (strHTML.IsEmpty()) return;
  // Lines end in CR LF in the file, as a text file's do here.
  strHTML.Replace("\r\n", "\n");
  // Existing CR LF pairs were reduced to LF just before; otherwise this step would turn "\r\n"
  // into "\r\r\n".
  strHTML.Replace("\n", "\r\n");
  const CString strPath = GetUserPath() + "_SelSrc.txt";
  if (!SaveFileContents(strPath, static_cast<LPCTSTR>(strHTML), static_cast<size_t>(strHTML.GetLength()))) return;
  const HINSTANCE hResult = ::ShellExecuteA(m_hWnd, "open", strPath, nullptr, nullptr, SW_SHOWNORMAL);
  // ShellExecute reports success with a value above 32; values up to 32 are error codes.
  if (reinterpret_cast<INT_PTR>(hResult) <= 32) AfxMessageBox(LoadStringResource(IDS_ADDRMENU_LAUNCH_FAILED), MB_ICONERROR);
}

// Gathers the links and images of the whole page, or with bSelection those of the selected parts,
// over the top document and its frames. The HTML is copied during the walk and searched only after
// it.
void CQuillmarView::CollectPageURLs(BOOL bSelection, CURLList& links, CURLList& images) {
  // Each document's HTML and address, in walk order.
  std::vector<std::pair<CString, CString>> pieces;
  WalkBrowserDocuments(m_pBrowserApp, [&](IHTMLDocument2* pDocument) {
    BSTR bstrURL = nullptr;
    pDocument->get_URL(&bstrURL);
    CString strURL(bstrURL);
    if (bstrURL) SysFreeString(bstrURL);
    BSTR bstrHTML = nullptr;
    if (bSelection) {
      IHTMLSelectionObject* pSelection = nullptr;
      // This return leaves the lambda only: a document without a selection is skipped and the walk
      // goes on to the next.
      if (FAILED(pDocument->get_selection(&pSelection)) || !pSelection) return;
      IDispatch* pDisp = nullptr;
      pSelection->createRange(&pDisp);
      pSelection->Release();
      IHTMLTxtRange* pRange = nullptr;
      if (pDisp) {
        pDisp->QueryInterface(IID_IHTMLTxtRange, reinterpret_cast<void**>(&pRange));
        pDisp->Release();
      }
      if (!pRange) return;
      pRange->get_htmlText(&bstrHTML);
      pRange->Release();
    } else {
      IHTMLElement* pBody = nullptr;
      if (FAILED(pDocument->get_body(&pBody)) || !pBody) return;
      // The inner HTML has the body's contents but not the body tag itself, so attributes of that
      // tag are not searched.
      pBody->get_innerHTML(&bstrHTML);
      pBody->Release();
    }
    CString strHTML(bstrHTML);
    if (bstrHTML) SysFreeString(bstrHTML);
    pieces.emplace_back(strHTML, strURL);
  });
  // All documents feed the same two lists, each piece with its own document's address.
  for (const auto& [strHTML, strURL] : pieces) ExtractLinkURLs(links, strHTML, strURL);
  for (const auto& [strHTML, strURL] : pieces) ExtractImageURLs(images, strHTML, strURL);
}

void CQuillmarView::OnToolsExtractURL() {
  CURLList links, images;
  {
    // The inner block ends the wait cursor before the host shows the result.
    CWaitCursor wait;
    CollectPageURLs(FALSE, links, images);
  }
  if (CTabHost* pHost = GetTabHost()) pHost->ShowExtractURL(this, links, images);
}

void CQuillmarView::OnToolsExtractURLFromSelected() {
  CURLList links, images;
  {
    CWaitCursor wait;
    // Differs from OnToolsExtractURL only in this TRUE. With nothing selected the host is still
    // called.
    CollectPageURLs(TRUE, links, images);
  }
  if (CTabHost* pHost = GetTabHost()) pHost->ShowExtractURL(this, links, images);
}
