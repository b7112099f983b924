// CQuillmarView: the decision point of every navigation (mail links, the
// URL filter, the navigation lock), the one call that navigates a tab, and
// the search box following a search engine's result page.
#include <cctype>
#include <cstring>
#include <vector>

#include <shellapi.h>

#include "browser/ChildFrame.h"
#include "browser/QuillmarView.h"
#include "browser/QuillmarViewInternal.h"
#include "browser/TabHost.h"
#include "core/JapaneseText.h"
#include "core/Settings.h"
#include "core/StringResource.h"
#include "core/URLText.h"
#include "res/resource.h"

namespace {

constexpr char kMailto[] = "mailto:";
constexpr int kMailtoLength = 7;
// The room stated to the converters. The buffer is one byte longer and filled with zeros, so a
// result that uses all the room still ends in a zero.
constexpr int kDecodedRoom = 4096;

// COM guarantees a stable pointer only for IUnknown; two other interface pointers of one object
// may differ. Both are therefore asked for IUnknown, and the references gained are released after
// the comparison. Null or a failed query gives FALSE.
BOOL SameObject(IUnknown* pA, IUnknown* pB) {
  if (!pA || !pB) return FALSE;
  IUnknown* pUnkA = nullptr;
  IUnknown* pUnkB = nullptr;
  pA->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pUnkA));
  pB->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pUnkB));
  const BOOL bSame = pUnkA && pUnkA == pUnkB;
  if (pUnkA) pUnkA->Release();
  if (pUnkB) pUnkB->Release();
  return bSame;
}

// The text of a (possibly by-reference) string argument.
CString VariantText(const VARIANT* pv) {
  if (!pv) return CString();
  // Event arguments may arrive as a reference to another VARIANT, so the helper calls itself on
  // the inner one.
  if (V_VT(pv) == (VT_BYREF | VT_VARIANT)) return VariantText(pv->pvarVal);
  if (V_VT(pv) == VT_BSTR) return CString(V_BSTR(pv));
  if (V_VT(pv) == (VT_BYREF | VT_BSTR) && pv->pbstrVal) return CString(*pv->pbstrVal);
  return CString();
}

DWORD VariantFlags(const VARIANT* pv) {
  if (!pv) return 0;
  if (V_VT(pv) == (VT_BYREF | VT_VARIANT)) return VariantFlags(pv->pvarVal);
  VARIANT n;
  VariantInit(&n);
  // Accepts any type that converts to a long, and a failure means no flags. The result is a plain
  // number, so it needs no VariantClear.
  if (FAILED(VariantChangeType(&n, pv, 0, VT_I4))) return 0;
  return static_cast<DWORD>(n.lVal);
}

// The one-dimensional contents of an array argument, byte for byte.
void VariantBytes(const VARIANT* pv, CByteArray& bytes) {
  bytes.RemoveAll();
  if (!pv) return;
  if (V_VT(pv) == (VT_BYREF | VT_VARIANT)) return VariantBytes(pv->pvarVal, bytes);
  SAFEARRAY* pArray = nullptr;
  if (V_VT(pv) & VT_ARRAY) pArray = (V_VT(pv) & VT_BYREF) ? (pv->pparray ? *pv->pparray : nullptr) : pv->parray;
  LONG nLow = 0, nHigh = -1;
  if (!pArray || SafeArrayGetDim(pArray) != 1 || FAILED(SafeArrayGetLBound(pArray, 1, &nLow)) ||
      FAILED(SafeArrayGetUBound(pArray, 1, &nHigh)) || nHigh < nLow)
    return;
  // Elements times element size: bounds 0 to 4 with two-byte elements give 5 * 2 = 10 bytes.
  const size_t nBytes = static_cast<size_t>(nHigh - nLow + 1) * SafeArrayGetElemsize(pArray);
  void* pData = nullptr;
  // The array stays locked until SafeArrayUnaccessData. The handler gets a copy, so changes to it
  // do not reach the engine's post data.
  if (FAILED(SafeArrayAccessData(pArray, &pData))) return;
  bytes.SetSize(static_cast<INT_PTR>(nBytes));
  std::memcpy(bytes.GetData(), pData, nBytes);
  SafeArrayUnaccessData(pArray);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;  // not a digit: counts as 0
}

BOOL IsKeptQueryByte(unsigned char c) {
  // The range test comes first because isalnum follows the locale and could accept bytes from 0x80
  // up.
  return (c < 0x80 && std::isalnum(c)) || c == '*' || c == '-' || c == '.' || c == '_';
}

// The part of a URL before its first '?', empty when it has none.
CString BeforeQuery(const CString& strURL) {
  const int nQuestion = strURL.Find('?');
  return nQuestion < 0 ? CString() : strURL.Left(nQuestion);
}

// The first place where the parameter name starts a parameter of the query:
// right after '?' or '&'. -1 when there is none.
int FindQueryParameter(const CString& strURL, const CString& strName) {
  for (int nPos = strURL.Find(strName); nPos >= 0; nPos = strURL.Find(strName, nPos + 1)) {
    if (nPos > 0 && (strURL[nPos - 1] == '?' || strURL[nPos - 1] == '&')) return nPos;
  }
  return -1;
}

// A frame of the page asks for its first page: the frameset or the page
// around it is still loading its own parts, nothing the page was left for.
BOOL IsFramesFirstPage(LPDISPATCH pDisp) {
  if (!pDisp) return FALSE;
  IWebBrowser2* pFrame = nullptr;
  if (FAILED(pDisp->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&pFrame))) || !pFrame) return FALSE;
  BSTR bstrURL = nullptr;
  const BOOL bFirst = SUCCEEDED(pFrame->get_LocationURL(&bstrURL)) && (!bstrURL || !*bstrURL);
  ::SysFreeString(bstrURL);
  pFrame->Release();
  return bFirst;
}

}  // namespace

// --- the event reflector --------------------------------------------------------------------

void CQuillmarView::BeforeNavigate2(LPDISPATCH pDisp, VARIANT* URL, VARIANT* Flags, VARIANT* TargetFrameName,
                                    VARIANT* PostData, VARIANT* Headers, VARIANT_BOOL* Cancel) {
  CByteArray baPostedData;
  VariantBytes(PostData, baPostedData);
  const CString strURL = VariantText(URL);
  const CString strTarget = VariantText(TargetFrameName);
  const CString strHeaders = VariantText(Headers);
  // The incoming value is passed on, and OnBeforeNavigate2Ex only ever sets TRUE, so an earlier
  // cancel survives.
  BOOL bCancel = (Cancel && *Cancel) ? TRUE : FALSE;
  OnBeforeNavigate2Ex(pDisp, strURL, VariantFlags(Flags), strTarget, baPostedData, strHeaders, &bCancel);
  if (Cancel) *Cancel = bCancel ? VARIANT_TRUE : VARIANT_FALSE;
}

void CQuillmarView::OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                                      CByteArray& baPostedData, LPCTSTR lpszHeaders, BOOL* pbCancel) {
  RHtmlView::OnBeforeNavigate2(lpszURL, nFlags, lpszTargetFrameName, baPostedData, lpszHeaders, pbCancel);
}

// --- the decision point ---------------------------------------------------------------------------

void CQuillmarView::OnBeforeNavigate2Ex(LPDISPATCH pDisp, LPCTSTR lpszURL, DWORD, LPCTSTR, CByteArray&, LPCTSTR,
                                        BOOL* pbCancel) {
  const CString strURL = lpszURL ? lpszURL : "";
  const BOOL bTopLevel = m_pBrowserApp && SameObject(pDisp, m_pBrowserApp);
  CTabHost* pHost = GetTabHost();

  // The control's sunken edge goes outside the view.
  if (m_bFirstNavigation && ::IsWindow(m_wndBrowser.m_hWnd)) {
    CRect rect;
    GetClientRect(&rect);
    ::AdjustWindowRectEx(&rect, m_wndBrowser.GetStyle(), FALSE, WS_EX_CLIENTEDGE);
    m_wndBrowser.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                              SWP_NOACTIVATE | SWP_NOZORDER);
  }
  m_bFirstNavigation = FALSE;

  // Mail links; the scheme in any letter case.
  if (strURL.GetLength() >= kMailtoLength && strURL.Left(kMailtoLength).CompareNoCase(kMailto) == 0 && g_pSettings) {
    if (g_pSettings->DoNotMailerMailto) {
      *pbCancel = TRUE;
      return;
    }
    if (g_pSettings->UserMailer) {
      StartMailer(strURL.Mid(kMailtoLength));
      *pbCancel = TRUE;
      return;
    }
  }

  // The URL filter, for the top-level page only.
  // With IgnoredURLNewWindow a page already shown may be left for a
  // filtered address; a blank tab that would show one closes.
  if (g_pSettings && g_pSettings->IgnoredURL && m_pBrowserApp && bTopLevel &&
      MatchesAnyPattern(g_pSettings->IgnoreURLList, strURL) && (!g_pSettings->IgnoredURLNewWindow || IsBlank())) {
    *pbCancel = TRUE;
    if (IsBlank()) CloseTab(FALSE);
    return;
  }

  // A locked tab stays as it is; its links open in new tabs. The frames
  // of the locked page itself still load.
  if (m_bNavigationLock && (bTopLevel || !IsFramesFirstPage(pDisp))) {
    *pbCancel = TRUE;
    if (g_pSettings && !g_pSettings->DoNotNewWindowLocked && pHost)
      pHost->OpenNewWindow(strURL, g_pSettings->ActiveNewWindow, this, TRUE, nullptr, nullptr);
    return;
  }

  // The navigation is taken.
  m_bTitleSet = FALSE;
  m_strURL = strURL;
  if (pHost) {
    pHost->StartThrobber();
    if (bTopLevel) pHost->OnViewNavigating(this, strURL);
  }
  if (g_pSettings && g_pSettings->_ParseSearchEngineRequest && IsActiveTab()) SyncSearchBoxFromURL(m_strURL);
  m_bLoading = TRUE;
}

void CQuillmarView::StartMailer(const CString& strAddress) {
  CString strArgument = g_pSettings->MailerArgument;
  if (strArgument.IsEmpty()) strArgument = "mailto:%M";
  // The address keeps its own query ("?subject=...") and escapes; only bytes
  // that are no URI characters are encoded, so that it cannot leave its
  // argument.
  strArgument.Replace("%M", EncodeNonURIBytes(strAddress));
  const HINSTANCE hResult =
      ::ShellExecute(m_hWnd, "open", g_pSettings->MailerPath, strArgument, nullptr, SW_SHOWNORMAL);
  if (reinterpret_cast<INT_PTR>(hResult) <= 32) AfxMessageBox(LoadStringResource(IDS_MAILER_FAILED), MB_ICONERROR);
}

BOOL CQuillmarView::IsBlank() const {
  // Asks the control, not m_strURL: while a navigation is being decided this is still the page on
  // show.
  const CString strLocation = GetLocationURL();
  return strLocation.IsEmpty() || strLocation == "about:blank";
}

// --- navigating a tab ----------------------------------------------------------------------------

void CQuillmarView::NavigateURL(LPCTSTR lpszURL, DWORD dwFlags, LPCTSTR lpszTargetFrameName, LPCTSTR lpszHeaders,
                                BOOL bUserChosen) {
  if (!::IsWindow(m_hWnd)) return;
  CFrameWnd* pFrame = GetParentFrame();
  if (!pFrame || !::IsWindow(pFrame->m_hWnd) || m_bNavigationLock) return;
  CString strURL;
  PrepareOnLoadScript(lpszURL, strURL, bUserChosen);
  if (CTabHost* pHost = GetTabHost()) pHost->OnViewNavigating(this, strURL);
  Navigate2(strURL, dwFlags, lpszTargetFrameName, lpszHeaders, nullptr, 0);
}

// --- the search box --------------------------------------------------------------------------------

CString CQuillmarView::DecodeQueryValue(LPCTSTR lpszValue, int nEncode) {
  const char* p = lpszValue ? lpszValue : "";
  const size_t nLength = std::strlen(p);
  std::vector<char> bytes;
  for (size_t i = 0; i < nLength; ++i) {
    const unsigned char c = static_cast<unsigned char>(p[i]);
    if (c == '%') {
      // "%41" gives 4 * 16 + 1 = 65, the letter A. In a final "%4" only the '%' is lost and the 4
      // is kept as a digit.
      if (i + 2 < nLength) {
        bytes.push_back(static_cast<char>(HexValue(p[i + 1]) * 16 + HexValue(p[i + 2])));
        i += 2;
      }
      // A '%' without two bytes after it is dropped.
    } else if (c == '+') {
      bytes.push_back(' ');
    } else if (IsKeptQueryByte(c)) {
      bytes.push_back(static_cast<char>(c));
    } else {
      // One byte outside the set, such as a raw '/', discards everything decoded so far.
      return CString();
    }
  }
  const CString strBytes(bytes.data(), static_cast<int>(bytes.size()));
  // The encodings 0 and 1 end here with the same bytes; only UTF-8 and EUC-JP need converting.
  if (nEncode != 2 && nEncode != 3) return strBytes;
  std::vector<char> converted(kDecodedRoom + 1, '\0');
  if (nEncode == 2) Utf8ToAnsi(strBytes, converted.data(), kDecodedRoom);
  else EucToSjis(strBytes, converted.data(), kDecodedRoom);
  return CString(converted.data());
}

BOOL CQuillmarView::SyncSearchBoxFromURL(LPCTSTR lpszURL) {
  CTabHost* pHost = GetTabHost();
  if (!pHost || !g_pSettings) return FALSE;
  const CSearchEngineList& engines = pHost->GetSearchEngines();
  const int nIndex = g_pSettings->SearchEngineIndex;
  if (nIndex < 0 || nIndex >= static_cast<int>(engines.size())) return FALSE;
  const CSearchEngine& engine = engines[static_cast<size_t>(nIndex)];
  const CString strFirst = engine.First;
  const CString strURL = lpszURL ? lpszURL : "";
  if (BeforeQuery(strFirst) != BeforeQuery(strURL)) return TRUE;

  int nStart = strFirst.ReverseFind('&');
  if (nStart < 0) nStart = strFirst.ReverseFind('?');
  const CString strParameter = strFirst.Mid(nStart + 1);
  const int nEquals = strParameter.Find('=');
  if (nEquals <= 0) return TRUE;
  const CString strName = strParameter.Left(nEquals + 1);

  const int nFound = FindQueryParameter(strURL, strName);
  if (nFound < 0) return TRUE;
  CString strValue = strURL.Mid(nFound + strName.GetLength());
  const int nAmp = strValue.Find('&');
  if (nAmp >= 0) strValue = strValue.Left(nAmp);

  const CString strText = DecodeQueryValue(strValue, engine.Encode);
  if (pHost->GetSearchBoxText() != strText) {
    pHost->SetSearchBoxText(strText);
    pHost->AddSearchHistory(strText);
  }
  return TRUE;
}
