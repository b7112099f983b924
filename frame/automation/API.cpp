// The automation object's class, its factory, its member table and the
// members that act on tabs, pages, the bars, keys and commands.
#include "frame/automation/API.h"

#include <mshtml.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browser/QuillmarView.h"
#include "browser/TabHost.h"
#include "browser/TabWnd.h"
#include "browser/TabbedMDIClient.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/SystemUtil.h"
#include "frame/MainFrame.h"

IMPLEMENT_DYNCREATE(CAPI, CCmdTarget)

namespace {

// {30D25217-D34E-457A-BAA3-909010C82A0B}
constexpr CLSID kClsidAPI = {0x30D25217, 0xD34E, 0x457A, {0xBA, 0xA3, 0x90, 0x90, 0x10, 0xC8, 0x2A, 0x0B}};

// The span-id prefix of the search bar's highlight, shared with Hilight.
constexpr LPCTSTR kHighlightPrefix = _T("Tarnwick_Search");
constexpr LONG kVersion = 140;
constexpr LONG kMaxAutoRefresh = 1000;

using tw::com::DispCall;
using tw::com::DispKind;
using Member = tw::com::DispMember<CAPI>;
using Handler = std::function<HRESULT(CAPI&, DispCall&)>;

// What a gated member answers while scripting is off.
enum class Neutral { Nothing, Zero, MinusOne, False, EmptyText, NullObject };

HRESULT ReturnNeutral(DispCall& c, Neutral n) {
  switch (n) {
    case Neutral::Zero: return c.ReturnLong(0);
    case Neutral::MinusOne: return c.ReturnLong(-1);
    case Neutral::False: return c.ReturnBool(false);
    case Neutral::EmptyText: return c.ReturnString(u"");
    case Neutral::NullObject: return c.ReturnDispatch(nullptr);
    case Neutral::Nothing: break;
  }
  return S_OK;
}

// Arguments, already of their declared types. Texts reach the members as
// ANSI text: a NUL ends them, as it ends any such text.
LONG Long(DispCall& c, std::size_t i) { return c.args[i].lVal; }
BOOL Bool(DispCall& c, std::size_t i) { return c.args[i].boolVal != VARIANT_FALSE; }
CString Text(DispCall& c, std::size_t i) { return CString(reinterpret_cast<const char16_t*>(c.args[i].bstrVal)); }
bool IsNullText(DispCall& c, std::size_t i) { return c.args[i].bstrVal == nullptr; }

HRESULT ReturnText(DispCall& c, const CString& s) {
  BSTR b = s.AllocSysString();
  if (!b) return E_OUTOFMEMORY;
  const HRESULT hr = c.ReturnString(std::u16string_view(reinterpret_cast<const char16_t*>(b), SysStringLen(b)));
  SysFreeString(b);
  return hr;
}

// The object goes to the client with the reference it came with.
HRESULT ReturnObject(DispCall& c, LPDISPATCH p) {
  const HRESULT hr = c.ReturnDispatch(p);
  if (p) p->Release();
  return hr;
}

// One row of the table as written below; Members() numbers the rows.
struct Row {
  const char* name;
  char kind;  // 'P' get and put, 'R' read-only (a put is accepted and ignored), 'M' method
  std::vector<VARTYPE> params;
  bool gated;
  Neutral neutral;
  Handler get;
  Handler put = {};
  VARTYPE value = VT_EMPTY;  // a put's type
};

Member MakeMember(const Row& row, DISPID id) {
  Member m{row.name, id, row.kind == 'M' ? DispKind::Method : DispKind::Property, row.params, {}, {}, row.value};
  const bool gated = row.gated;
  const Neutral neutral = row.neutral;
  Handler get = row.get;
  m.get = [gated, neutral, get](CAPI& api, DispCall& c) {
    if (gated && !CAPI::IsScriptEnabled()) return ReturnNeutral(c, neutral);
    return get(api, c);
  };
  if (row.kind == 'P') {
    Handler put = row.put;
    m.put = [gated, put](CAPI& api, DispCall& c) {
      if (gated && !CAPI::IsScriptEnabled()) return S_OK;
      return put(api, c);
    };
  } else if (row.kind == 'R') {
    m.put = [](CAPI&, DispCall&) { return S_OK; };
  }
  if (m.value == VT_EMPTY) m.value = VT_VARIANT;
  return m;
}

std::vector<Row> MakeRows();

// The tab's browser object, or NULL.
IWebBrowser2* BrowserOf(CQuillmarView* pView) { return pView ? pView->m_pBrowserApp : nullptr; }

}  // namespace

// {2E238A1F-A2AF-4900-8FDF-935EAB020655}
constexpr IID kIidAPI = {0x2E238A1F, 0xA2AF, 0x4900, {0x8F, 0xDF, 0x93, 0x5E, 0xAB, 0x02, 0x06, 0x55}};

CAPI::CAPI() { AfxOleLockApp(); }

CAPI::~CAPI() { AfxOleUnlockApp(); }

void* CAPI::Find(REFIID riid) {
  if (IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, kIidAPI)) return static_cast<IDispatch*>(this);
  return nullptr;
}

COleObjectFactory& CAPI::GetFactory() {
  static COleObjectFactory factory(kClsidAPI, RUNTIME_CLASS(CAPI), FALSE, _T("Tarnwick.API"));
  return factory;
}

std::span<const Member> CAPI::Members() {
  static const std::vector<Member> members = [] {
    std::vector<Member> out;
    const std::vector<Row> rows = MakeRows();
    for (std::size_t i = 0; i < rows.size(); ++i) out.push_back(MakeMember(rows[i], static_cast<DISPID>(i + 1)));
    return out;
  }();
  return members;
}

BOOL CAPI::IsScriptEnabled() { return g_pSettings && g_pSettings->EnableScript != 0; }

CMainFrame* CAPI::GetFrame() {
  CWinApp* pApp = AfxGetApp();
  CMainFrame* pFrame = pApp ? dynamic_cast<CMainFrame*>(pApp->m_pMainWnd) : nullptr;
  return pFrame && pFrame->GetSafeHwnd() ? pFrame : nullptr;
}

LONG CAPI::GetDocumentIDOf(CQuillmarView* pView) {
  if (!pView || !pView->GetSafeHwnd()) return 0;
  return static_cast<LONG>(reinterpret_cast<LONG_PTR>(pView->GetSafeHwnd()));
}

CQuillmarView* CAPI::FindViewByDocumentID(LONG nDocumentID) {
  if (nDocumentID == 0) return nullptr;
  std::vector<CQuillmarView*> views;
  GetAllBrowserViews(&views);
  for (CQuillmarView* pView : views)
    if (GetDocumentIDOf(pView) == nDocumentID) return pView;
  return nullptr;
}

// --- tabs and pages ----------------------------------------------------------------

namespace {

CString WindowText(CWnd* pWnd) {
  CString s;
  if (pWnd && pWnd->GetSafeHwnd()) pWnd->GetWindowText(s);
  return s;
}

void SetText(CWnd* pWnd, LPCTSTR lpszText) {
  if (pWnd && pWnd->GetSafeHwnd()) pWnd->SetWindowText(lpszText);
}

}  // namespace

CString CAPI::GetAddressBarString() {
  CMainFrame* pFrame = GetFrame();
  return pFrame ? WindowText(pFrame->GetAddressBar().GetEdit()) : CString();
}

void CAPI::SetAddressBarString(LPCTSTR lpszText) {
  if (CMainFrame* pFrame = GetFrame()) SetText(pFrame->GetAddressBar().GetEdit(), lpszText);
}

CString CAPI::GetSearchBarString() {
  CMainFrame* pFrame = GetFrame();
  return pFrame ? WindowText(pFrame->GetSearchBar().GetEdit()) : CString();
}

void CAPI::SetSearchBarString(LPCTSTR lpszText) {
  if (CMainFrame* pFrame = GetFrame()) SetText(pFrame->GetSearchBar().GetEdit(), lpszText);
}

CString CAPI::GetURL() {
  CQuillmarView* pView = GetFrame() ? GetActiveBrowserView() : nullptr;
  return pView ? pView->GetLocationURL() : CString();
}

void CAPI::SetURL(LPCTSTR lpszURL) {
  CMainFrame* pFrame = GetFrame();
  if (!pFrame) return;
  if (CQuillmarView* pView = GetActiveBrowserView())
    pView->NavigateURL(lpszURL);
  else
    pFrame->OpenNewWindow(lpszURL, pFrame->GetSettings().ActiveNewWindow != 0);
}

LONG CAPI::GetActiveIndex() {
  CMainFrame* pFrame = GetFrame();
  if (!pFrame || pFrame->GetTabCount() == 0) return -1;
  return pFrame->GetTabbedClient().m_wndTabs.GetActiveTab();
}

void CAPI::SetActiveIndex(LONG nIndex) {
  if (CMainFrame* pFrame = GetFrame()) pFrame->ActivateTab(nIndex);
}

LONG CAPI::GetCount() {
  CMainFrame* pFrame = GetFrame();
  return pFrame ? pFrame->GetTabCount() : 0;
}

LONG CAPI::GetDocumentID(LONG nIndex) {
  CMainFrame* pFrame = GetFrame();
  return pFrame ? GetDocumentIDOf(pFrame->GetTabView(nIndex)) : 0;
}

LPDISPATCH CAPI::GetDocumentObject(LONG nDocumentID) {
  CQuillmarView* pView = FindViewByDocumentID(nDocumentID);
  return pView ? pView->GetHtmlDocument() : nullptr;
}

LPDISPATCH CAPI::GetWindowObject(LONG nDocumentID) {
  LPDISPATCH pDocument = GetDocumentObject(nDocumentID);
  if (!pDocument) return nullptr;
  IHTMLDocument2* pHtml = nullptr;
  IHTMLWindow2* pWindow = nullptr;
  if (SUCCEEDED(pDocument->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&pHtml))) && pHtml) {
    if (FAILED(pHtml->get_parentWindow(&pWindow))) pWindow = nullptr;
    pHtml->Release();
  }
  pDocument->Release();
  return pWindow;
}

LPDISPATCH CAPI::GetWebBrowserObject(LONG nDocumentID) {
  IWebBrowser2* pBrowser = BrowserOf(FindViewByDocumentID(nDocumentID));
  LPDISPATCH pDispatch = nullptr;
  if (pBrowser && FAILED(pBrowser->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pDispatch))))
    pDispatch = nullptr;
  return pDispatch;
}

LONG CAPI::NewWindow(LPCTSTR lpszURL, BOOL bActivate) {
  CMainFrame* pFrame = GetFrame();
  return pFrame ? GetDocumentIDOf(pFrame->OpenNewWindow(lpszURL, bActivate)) : 0;
}

void CAPI::Close(LONG nDocumentID) {
  CQuillmarView* pView = FindViewByDocumentID(nDocumentID);
  CWnd* pChild = pView ? pView->GetParent() : nullptr;
  if (pChild && pChild->GetSafeHwnd()) pChild->PostMessage(WM_CLOSE);
}

void CAPI::Navigate(LONG nDocumentID, LPCTSTR lpszURL) {
  if (CQuillmarView* pView = FindViewByDocumentID(nDocumentID)) pView->NavigateURL(lpszURL);
}

LONG CAPI::GetIndex(LONG nDocumentID) {
  CMainFrame* pFrame = GetFrame();
  CQuillmarView* pView = FindViewByDocumentID(nDocumentID);
  if (!pFrame || !pView) return -1;
  for (int i = 0; i < pFrame->GetTabCount(); ++i)
    if (pFrame->GetTabView(i) == pView) return i;
  return -1;
}

BOOL CAPI::IsBusy(LONG nDocumentID) {
  CQuillmarView* pView = FindViewByDocumentID(nDocumentID);
  if (!pView) return FALSE;
  return !BrowserOf(pView) || pView->GetReadyState() != READYSTATE_COMPLETE;
}

BOOL CAPI::IsRead(LONG nDocumentID) {
  CQuillmarView* pView = FindViewByDocumentID(nDocumentID);
  CMainFrame* pFrame = GetFrame();
  if (!pView || !pFrame || IsBusy(nDocumentID)) return FALSE;
  return pFrame->IsTabSeen(pView);
}

void CAPI::SetSecurity(LONG nDocumentID, BOOL bJavaScript, BOOL bJava, BOOL bRunActiveX, BOOL bDownloadActiveX,
                       BOOL bPicture, BOOL bSound, BOOL bVideo) {
  CQuillmarView* pView = FindViewByDocumentID(nDocumentID);
  if (!pView) return;
  // The view keeps sound before picture.
  pView->SetSecurity(bJavaScript, bJava, bRunActiveX, bDownloadActiveX, bSound, bPicture, bVideo);
  pView->ApplySecurity();
}

BOOL CAPI::IsSecurityEnabled(LONG nDocumentID, int nSwitch) {
  CQuillmarView* pView = FindViewByDocumentID(nDocumentID);
  if (!pView) return FALSE;
  BOOL b[7] = {};
  pView->GetSecurity(&b[0], &b[1], &b[2], &b[3], &b[5], &b[4], &b[6]);
  return nSwitch >= 0 && nSwitch < 7 ? b[nSwitch] : FALSE;
}

BOOL CAPI::IsNavigateLock(LONG nDocumentID) {
  CQuillmarView* pView = FindViewByDocumentID(nDocumentID);
  return pView ? pView->IsNavigationLocked() : FALSE;
}

void CAPI::SetNavigateLock(LONG nDocumentID, BOOL bLock) {
  // The view tells its host, which redraws the tab's icon.
  if (CQuillmarView* pView = FindViewByDocumentID(nDocumentID)) pView->SetNavigationLock(bLock);
}

void CAPI::SetAutoRefresh(LONG nDocumentID, LONG nSeconds) {
  if (CQuillmarView* pView = FindViewByDocumentID(nDocumentID))
    pView->SetAutoRefresh(static_cast<int>(std::clamp(nSeconds, static_cast<LONG>(0), kMaxAutoRefresh)));
}

LONG CAPI::GetAutoRefresh(LONG nDocumentID) {
  CQuillmarView* pView = FindViewByDocumentID(nDocumentID);
  return pView ? pView->m_nAutoRefresh : 0;
}

BOOL CAPI::Search(LONG nDocumentID, LPCTSTR lpszText) {
  // The client learns the result; nothing is shown when nothing is found.
  CQuillmarView* pView = FindViewByDocumentID(nDocumentID);
  return pView ? pView->FindText(lpszText, 0, TRUE) : FALSE;
}

void CAPI::Hilight(LONG nDocumentID, LPCTSTR lpszText) {
  CQuillmarView* pView = FindViewByDocumentID(nDocumentID);
  if (pView && g_pSettings) pView->HighlightWords(lpszText, 0, g_pSettings->HilightStyle, kHighlightPrefix);
}

// --- the frame, keys and commands ----------------------------------------------------

LONG CAPI::GetHandle() {
  CMainFrame* pFrame = GetFrame();
  return pFrame ? static_cast<LONG>(reinterpret_cast<LONG_PTR>(pFrame->GetSafeHwnd())) : 0;
}

void CAPI::ExecCommand(LONG nID) {
  // The command has run when this returns. A close it asks for during a
  // modal loop waits for the loop's end, as every close of the frame does.
  if (CMainFrame* pFrame = GetFrame())
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(LOWORD(static_cast<DWORD>(nID)), 0), 0);
}

// --- the table -----------------------------------------------------------------------

namespace {

HRESULT Nothing(HRESULT) { return S_OK; }

std::vector<Row> MakeRows() {
  const VARTYPE L = VT_I4, B = VT_BOOL, S = VT_BSTR;
  using N = Neutral;
  auto doc = [](BOOL (CAPI::*f)(LONG)) {
    return [f](CAPI& a, DispCall& c) { return c.ReturnBool((a.*f)(Long(c, 0)) != FALSE); };
  };
  auto security = [](int n) {
    return [n](CAPI& a, DispCall& c) { return c.ReturnBool(a.IsSecurityEnabled(Long(c, 0), n) != FALSE); };
  };
  // The table is the contract: a row's place is its DISPID.
  return {
      {"Result", 'P', {}, false, N::Zero, [](CAPI& a, DispCall& c) { return c.ReturnLong(a.m_nResult); },
       [](CAPI& a, DispCall& c) { return a.m_nResult = c.Value().lVal, S_OK; }, L},
      {"AddressBarString", 'P', {}, true, N::EmptyText,
       [](CAPI& a, DispCall& c) { return ReturnText(c, a.GetAddressBarString()); },
       [](CAPI& a, DispCall& c) { return a.SetAddressBarString(Text(c, c.args.size() - 1)), S_OK; }, S},
      {"SearchBarString", 'P', {}, true, N::EmptyText,
       [](CAPI& a, DispCall& c) { return ReturnText(c, a.GetSearchBarString()); },
       [](CAPI& a, DispCall& c) { return a.SetSearchBarString(Text(c, c.args.size() - 1)), S_OK; }, S},
      {"URL", 'P', {}, true, N::EmptyText, [](CAPI& a, DispCall& c) { return ReturnText(c, a.GetURL()); },
       [](CAPI& a, DispCall& c) { return a.SetURL(Text(c, c.args.size() - 1)), S_OK; }, S},
      {"ActiveIndex", 'P', {}, true, N::MinusOne,
       [](CAPI& a, DispCall& c) { return c.ReturnLong(a.GetActiveIndex()); },
       [](CAPI& a, DispCall& c) { return a.SetActiveIndex(c.Value().lVal), S_OK; }, L},
      {"FavoriteFile", 'P', {}, false, N::EmptyText,
       [](CAPI& a, DispCall& c) { return ReturnText(c, a.GetFavoriteFile()); },
       [](CAPI& a, DispCall& c) { return a.SetFavoriteFile(Text(c, c.args.size() - 1)), S_OK; }, S},
      {"AppPath", 'R', {}, false, N::EmptyText, [](CAPI&, DispCall& c) { return ReturnText(c, GetAppPath()); }},
      {"ScriptPath", 'R', {}, false, N::EmptyText,
       [](CAPI&, DispCall& c) { return ReturnText(c, GetScriptPath()); }},
      {"ResourcePath", 'R', {}, false, N::EmptyText,
       [](CAPI&, DispCall& c) { return ReturnText(c, GetResourcePath()); }},
      {"UserPath", 'R', {}, false, N::EmptyText, [](CAPI&, DispCall& c) { return ReturnText(c, GetUserPath()); }},
      {"UserAgent", 'P', {}, false, N::EmptyText,
       [](CAPI& a, DispCall& c) { return ReturnText(c, a.GetUserAgent()); },
       [](CAPI& a, DispCall& c) { return a.SetUserAgent(Text(c, c.args.size() - 1)), S_OK; }, S},
      {"Handle", 'R', {}, false, N::Zero, [](CAPI& a, DispCall& c) { return c.ReturnLong(a.GetHandle()); }},
      {"Version", 'R', {}, true, N::Zero, [](CAPI&, DispCall& c) { return c.ReturnLong(kVersion); }},
      {"ShiftDown", 'R', {}, true, N::False, [](CAPI&, DispCall& c) { return c.ReturnBool(IsShiftDown() != FALSE); }},
      {"CtrlDown", 'R', {}, true, N::False, [](CAPI&, DispCall& c) { return c.ReturnBool(IsCtrlDown() != FALSE); }},
      {"AltDown", 'R', {}, true, N::False, [](CAPI&, DispCall& c) { return c.ReturnBool(IsAltDown() != FALSE); }},
      {"OutputVisible", 'P', {}, true, N::False,
       [](CAPI& a, DispCall& c) { return c.ReturnBool(a.GetOutputVisible() != FALSE); },
       [](CAPI& a, DispCall& c) { return a.SetOutputVisible(c.Value().boolVal != VARIANT_FALSE), S_OK; }, B},
      {"OutputCurSel", 'P', {}, true, N::MinusOne,
       [](CAPI& a, DispCall& c) { return c.ReturnLong(a.GetOutputCurSel()); },
       [](CAPI& a, DispCall& c) { return a.SetOutputCurSel(c.Value().lVal), S_OK; }, L},
      {"OutputScript", 'P', {}, true, N::EmptyText,
       [](CAPI& a, DispCall& c) { return ReturnText(c, a.GetOutputScript()); },
       [](CAPI& a, DispCall& c) { return a.SetOutputScript(Text(c, c.args.size() - 1)), S_OK; }, S},
      {"GetCount", 'M', {}, true, N::Zero, [](CAPI& a, DispCall& c) { return c.ReturnLong(a.GetCount()); }},
      {"GetDocumentID", 'M', {L}, true, N::Zero,
       [](CAPI& a, DispCall& c) { return c.ReturnLong(a.GetDocumentID(Long(c, 0))); }},
      {"GetWindowObject", 'M', {L}, true, N::NullObject,
       [](CAPI& a, DispCall& c) { return ReturnObject(c, a.GetWindowObject(Long(c, 0))); }},
      {"GetDocumentObject", 'M', {L}, true, N::NullObject,
       [](CAPI& a, DispCall& c) { return ReturnObject(c, a.GetDocumentObject(Long(c, 0))); }},
      {"GetWebBrowserObject", 'M', {L}, true, N::NullObject,
       [](CAPI& a, DispCall& c) { return ReturnObject(c, a.GetWebBrowserObject(Long(c, 0))); }},
      {"NewWindow", 'M', {S, B}, true, N::Zero,
       [](CAPI& a, DispCall& c) { return c.ReturnLong(a.NewWindow(Text(c, 0), Bool(c, 1))); }},
      {"Close", 'M', {L}, true, N::Nothing, [](CAPI& a, DispCall& c) { return a.Close(Long(c, 0)), S_OK; }},
      {"Navigate", 'M', {L, S}, true, N::Nothing,
       [](CAPI& a, DispCall& c) { return a.Navigate(Long(c, 0), Text(c, 1)), S_OK; }},
      {"GetIndex", 'M', {L}, true, N::MinusOne,
       [](CAPI& a, DispCall& c) { return c.ReturnLong(a.GetIndex(Long(c, 0))); }},
      {"MessageBox", 'M', {S}, true, N::Nothing, [](CAPI& a, DispCall& c) { return a.MessageBox(Text(c, 0)), S_OK; }},
      {"Beep", 'M', {}, true, N::Nothing, [](CAPI&, DispCall&) { return Nothing(MessageBeep(0xFFFFFFFF)); }},
      {"IsBusy", 'M', {L}, true, N::False, doc(&CAPI::IsBusy)},
      {"SetSecurity", 'M', {L, B, B, B, B, B, B, B}, true, N::Nothing,
       [](CAPI& a, DispCall& c) {
         a.SetSecurity(Long(c, 0), Bool(c, 1), Bool(c, 2), Bool(c, 3), Bool(c, 4), Bool(c, 5), Bool(c, 6),
                       Bool(c, 7));
         return S_OK;
       }},
      {"IsJavaScriptEnabled", 'M', {L}, true, N::False, security(0)},
      {"IsJavaEnabled", 'M', {L}, true, N::False, security(1)},
      {"IsRunActiveXEnabled", 'M', {L}, true, N::False, security(2)},
      {"IsDownloadActiveXEnabled", 'M', {L}, true, N::False, security(3)},
      {"IsPictureEnabled", 'M', {L}, true, N::False, security(4)},
      {"IsSoundEnabled", 'M', {L}, true, N::False, security(5)},
      {"IsVideoEnabled", 'M', {L}, true, N::False, security(6)},
      {"IsNavigateLock", 'M', {L}, true, N::False, doc(&CAPI::IsNavigateLock)},
      {"SetNavigateLock", 'M', {L, B}, true, N::Nothing,
       [](CAPI& a, DispCall& c) { return a.SetNavigateLock(Long(c, 0), Bool(c, 1)), S_OK; }},
      {"SaveFavorite", 'M', {S}, false, N::False,
       [](CAPI& a, DispCall& c) { return c.ReturnBool(a.SaveFavorite(Text(c, 0)) != FALSE); }},
      {"SaveClosedURL", 'M', {}, false, N::Nothing, [](CAPI& a, DispCall&) { return a.SaveClosedURL(), S_OK; }},
      {"Search", 'M', {L, S}, true, N::False,
       [](CAPI& a, DispCall& c) { return c.ReturnBool(a.Search(Long(c, 0), Text(c, 1)) != FALSE); }},
      {"Hilight", 'M', {L, S}, true, N::Nothing,
       [](CAPI& a, DispCall& c) { return a.Hilight(Long(c, 0), Text(c, 1)), S_OK; }},
      {"WriteProfileInt", 'M', {S, S, L}, true, N::Nothing,
       [](CAPI&, DispCall& c) {
         CString s;
         s.Format(_T("%d"), static_cast<int>(Long(c, 2)));
         CAPI::WriteProfileText(Text(c, 0), Text(c, 1), s, CAPI::GetScriptProfilePath());
         return S_OK;
       }},
      {"WriteProfileString", 'M', {S, S, S}, true, N::Nothing,
       [](CAPI&, DispCall& c) {
         CAPI::WriteProfileText(Text(c, 0), Text(c, 1), Text(c, 2), CAPI::GetScriptProfilePath());
         return S_OK;
       }},
      {"GetProfileInt", 'M', {S, S, L}, true, N::Zero,
       [](CAPI&, DispCall& c) {
         CString s;
         s.Format(_T("%d"), static_cast<int>(Long(c, 2)));
         return c.ReturnLong(
             CAPI::LeadingInteger(CAPI::GetProfileText(Text(c, 0), Text(c, 1), s, CAPI::GetScriptProfilePath())));
       }},
      {"GetProfileString", 'M', {S, S, S}, true, N::EmptyText,
       [](CAPI&, DispCall& c) {
         return ReturnText(c, CAPI::GetProfileText(Text(c, 0), Text(c, 1), Text(c, 2), CAPI::GetScriptProfilePath()));
       }},
      {"WriteProfileStringCipher", 'M', {S, S, S}, true, N::Nothing,
       [](CAPI& a, DispCall& c) { return a.WriteProfileStringCipher(Text(c, 0), Text(c, 1), Text(c, 2)), S_OK; }},
      {"GetProfileStringCipher", 'M', {S, S, S}, true, N::EmptyText,
       [](CAPI& a, DispCall& c) {
         return ReturnText(c, a.GetProfileStringCipher(Text(c, 0), Text(c, 1), Text(c, 2)));
       }},
      {"WriteProfileIntCipher", 'M', {S, S, L}, true, N::Nothing,
       [](CAPI& a, DispCall& c) { return a.WriteProfileIntCipher(Text(c, 0), Text(c, 1), Long(c, 2)), S_OK; }},
      {"GetProfileIntCipher", 'M', {S, S, L}, true, N::Zero,
       [](CAPI& a, DispCall& c) {
         return c.ReturnLong(a.GetProfileIntCipher(Text(c, 0), Text(c, 1), Long(c, 2)));
       }},
      {"IsRead", 'M', {L}, true, N::False, doc(&CAPI::IsRead)},
      {"InputBox", 'M', {S, S}, true, N::EmptyText,
       [](CAPI& a, DispCall& c) { return ReturnText(c, a.InputBox(Text(c, 0), Text(c, 1), FALSE)); }},
      {"SetAutoRefresh", 'M', {L, L}, true, N::Nothing,
       [](CAPI& a, DispCall& c) { return a.SetAutoRefresh(Long(c, 0), Long(c, 1)), S_OK; }},
      {"GetAutoRefresh", 'M', {L}, true, N::Zero,
       [](CAPI& a, DispCall& c) { return c.ReturnLong(a.GetAutoRefresh(Long(c, 0))); }},
      {"OutputGetCount", 'M', {}, true, N::Zero, [](CAPI& a, DispCall& c) { return c.ReturnLong(a.OutputGetCount()); }},
      {"OutputAddString", 'M', {S}, true, N::Nothing,
       [](CAPI& a, DispCall& c) { return a.OutputAddString(Text(c, 0)), S_OK; }},
      {"OutputInsertString", 'M', {L, S}, true, N::Nothing,
       [](CAPI& a, DispCall& c) { return a.OutputInsertString(Long(c, 0), Text(c, 1)), S_OK; }},
      {"OutputClear", 'M', {}, true, N::Nothing, [](CAPI& a, DispCall&) { return a.OutputClear(), S_OK; }},
      {"OutputGetString", 'M', {L}, true, N::EmptyText,
       [](CAPI& a, DispCall& c) { return ReturnText(c, a.OutputGetString(Long(c, 0))); }},
      {"OutputDeleteString", 'M', {L}, true, N::Nothing,
       [](CAPI& a, DispCall& c) { return a.OutputDeleteString(Long(c, 0)), S_OK; }},
      {"MaskedInputBox", 'M', {S, S}, true, N::EmptyText,
       [](CAPI& a, DispCall& c) { return ReturnText(c, a.InputBox(Text(c, 0), Text(c, 1), TRUE)); }},
      {"DeleteProfileKey", 'M', {S, S}, true, N::Nothing,
       [](CAPI&, DispCall& c) {
         CAPI::WriteProfileText(Text(c, 0), Text(c, 1), nullptr, CAPI::GetScriptProfilePath());
         return S_OK;
       }},
      {"MsgBox", 'M', {S, S, L}, false, N::Zero,
       [](CAPI& a, DispCall& c) { return c.ReturnLong(a.MsgBox(Text(c, 0), Text(c, 1), Long(c, 2))); }},
      {"WriteProfileIntEx", 'M', {S, S, L, S}, true, N::Nothing,
       [](CAPI&, DispCall& c) {
         CString s;
         s.Format(_T("%d"), static_cast<int>(Long(c, 2)));
         CAPI::WriteProfileText(Text(c, 0), Text(c, 1), s, Text(c, 3));
         return S_OK;
       }},
      {"WriteProfileStringEx", 'M', {S, S, S, S}, true, N::Nothing,
       [](CAPI&, DispCall& c) { return CAPI::WriteProfileText(Text(c, 0), Text(c, 1), Text(c, 2), Text(c, 3)), S_OK; }},
      {"GetProfileIntEx", 'M', {S, S, L, S}, true, N::Zero,
       [](CAPI&, DispCall& c) {
         CString s;
         s.Format(_T("%d"), static_cast<int>(Long(c, 2)));
         return c.ReturnLong(CAPI::LeadingInteger(CAPI::GetProfileText(Text(c, 0), Text(c, 1), s, Text(c, 3))));
       }},
      {"GetProfileStringEx", 'M', {S, S, S, S}, true, N::EmptyText,
       [](CAPI&, DispCall& c) {
         return ReturnText(c, CAPI::GetProfileText(Text(c, 0), Text(c, 1), Text(c, 2), Text(c, 3)));
       }},
      {"ReloadClosedURL", 'M', {}, true, N::Nothing, [](CAPI& a, DispCall&) { return a.ReloadClosedURL(), S_OK; }},
      {"AddSearchBarHistory", 'M', {S}, true, N::Nothing,
       [](CAPI& a, DispCall& c) {
         if (!IsNullText(c, 0)) a.AddSearchBarHistory(Text(c, 0));
         return S_OK;
       }},
      {"ExecCommand", 'M', {L}, true, N::Nothing, [](CAPI& a, DispCall& c) { return a.ExecCommand(Long(c, 0)), S_OK; }},
  };
}

}  // namespace
