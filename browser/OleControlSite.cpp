// ROleControlSite: the program's answers to the engine's host questions.
#include "browser/OleControlSite.h"

#include <mshtml.h>
#include <oleauto.h>

#include "core/Messages.h"
#include "core/Settings.h"
#include "core/SystemUtil.h"

// Answers the HTML engine's questions to its host: which menu to show, which host flags apply, and
// what to do about script errors and messages. The engine reaches the three nested objects through
// GetInterfaceHook, and they pass the real work on to the site's own methods. A script error
// travels from Exec to ReportScriptError, which reads the page's event object and sends one text
// line to AddOutputLine. Flags, double-click mode, sink and stored lines are static, so all sites
// share them.
DWORD ROleControlSite::m_dwHostFlags = 0;
DWORD ROleControlSite::m_dwHostDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
CStringArray ROleControlSite::s_scriptErrorLines;

namespace {

// A function-local static is built on first use, so a sink can be set at any point of start-up
// without depending on the order of static construction.
ROleControlSite::OutputLineSink& OutputSink() {
  static ROleControlSite::OutputLineSink sink;
  return sink;
}

}  // namespace

// --- the nested interfaces: each forwards its identity to the site ------------------------

class ROleControlSite::XDocHostUIHandler final : public IDocHostUIHandler {
 public:
  explicit XDocHostUIHandler(ROleControlSite* pThis) : m_pThis(pThis) {}
  // Asking any nested object for an interface gives the same answer as asking the site, as COM's
  // identity rule demands.
  STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override { return m_pThis->ExternalQueryInterface(iid, ppv); }
  STDMETHODIMP_(ULONG) AddRef() override { return m_pThis->ExternalAddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return m_pThis->ExternalRelease(); }

  STDMETHODIMP ShowContextMenu(DWORD dwID, POINT* ppt, IUnknown*, IDispatch*) override {
    return m_pThis->ShowContextMenu(dwID, ppt);
  }
  STDMETHODIMP GetHostInfo(DOCHOSTUIINFO* pInfo) override { return m_pThis->GetHostInfo(pInfo); }
  STDMETHODIMP ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                      IOleInPlaceUIWindow*) override {
    // S_OK tells the engine that the host has its own menus and toolbars, so it does not put up
    // any.
    return S_OK;
  }
  STDMETHODIMP HideUI() override { return S_OK; }
  STDMETHODIMP UpdateUI() override { return S_OK; }
  // From here on E_NOTIMPL means the host has no wish of its own and the engine keeps its default
  // behaviour.
  STDMETHODIMP EnableModeless(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP OnDocWindowActivate(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP OnFrameWindowActivate(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP TranslateAccelerator(LPMSG, const GUID*, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP GetOptionKeyPath(LPOLESTR*, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP GetDropTarget(IDropTarget*, IDropTarget**) override { return E_NOTIMPL; }
  STDMETHODIMP GetExternal(IDispatch**) override { return E_NOTIMPL; }
  STDMETHODIMP TranslateUrl(DWORD, OLECHAR*, OLECHAR**) override { return E_NOTIMPL; }
  STDMETHODIMP FilterDataObject(IDataObject*, IDataObject**) override { return E_NOTIMPL; }

 private:
  // Not counted: the site owns this object, and a counted pointer back would form a cycle that
  // keeps both alive.
  ROleControlSite* m_pThis;
};

class ROleControlSite::XDocHostShowUI final : public IDocHostShowUI {
 public:
  explicit XDocHostShowUI(ROleControlSite* pThis) : m_pThis(pThis) {}
  STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override { return m_pThis->ExternalQueryInterface(iid, ppv); }
  STDMETHODIMP_(ULONG) AddRef() override { return m_pThis->ExternalAddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return m_pThis->ExternalRelease(); }

  // The engine shows its own boxes and help.
  STDMETHODIMP ShowMessage(HWND, LPOLESTR, LPOLESTR, DWORD, LPOLESTR, DWORD, LRESULT*) override {
    return E_NOTIMPL;
  }
  STDMETHODIMP ShowHelp(HWND, LPOLESTR, UINT, DWORD, POINT, IDispatch*) override { return E_NOTIMPL; }

 private:
  ROleControlSite* m_pThis;
};

class ROleControlSite::XOleCommandTarget final : public IOleCommandTarget {
 public:
  explicit XOleCommandTarget(ROleControlSite* pThis) : m_pThis(pThis) {}
  STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override { return m_pThis->ExternalQueryInterface(iid, ppv); }
  STDMETHODIMP_(ULONG) AddRef() override { return m_pThis->ExternalAddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return m_pThis->ExternalRelease(); }

  // No command is reported as supported here, although Exec acts on some of them.
  STDMETHODIMP QueryStatus(const GUID*, ULONG, OLECMD[], OLECMDTEXT*) override { return OLECMDERR_E_NOTSUPPORTED; }
  STDMETHODIMP Exec(const GUID* pguidCmdGroup, DWORD nCmdID, DWORD nCmdexecopt, VARIANT* pvaIn,
                    VARIANT* pvaOut) override {
    return m_pThis->Exec(pguidCmdGroup, nCmdID, nCmdexecopt, pvaIn, pvaOut);
  }

 private:
  ROleControlSite* m_pThis;
};

// --- the site ---------------------------------------------------------------------------------

ROleControlSite::ROleControlSite(COleControlContainer* pCtrlCont)
    : COleControlSite(pCtrlCont),
      m_pDocHostUIHandler(new XDocHostUIHandler(this)),
      m_pDocHostShowUI(new XDocHostShowUI(this)),
      m_pOleCommandTarget(new XOleCommandTarget(this)) {}

// The nested objects have no count of their own, so they are deleted here and must not be used
// once the site is gone.
ROleControlSite::~ROleControlSite() {
  delete m_pDocHostUIHandler;
  delete m_pDocHostShowUI;
  delete m_pOleCommandTarget;
}

// The pointers go out without an AddRef, because MFC's QueryInterface adds the reference for the
// caller. The hook comes before the interface maps, so these three objects win over anything the
// base offers for the same id.
LPUNKNOWN ROleControlSite::GetInterfaceHook(REFIID iid) {
  if (IsEqualIID(iid, IID_IDocHostUIHandler)) return m_pDocHostUIHandler;
  if (IsEqualIID(iid, IID_IDocHostShowUI)) return m_pDocHostShowUI;
  if (IsEqualIID(iid, IID_IOleCommandTarget)) return m_pOleCommandTarget;
  return COleControlSite::GetInterfaceHook(iid);
}

HRESULT ROleControlSite::ShowContextMenu(DWORD dwID, POINT* ppt) {
  // The high bit of GetKeyState means the button is down at the time of the message being handled.
  const BOOL bLeftButton = (::GetKeyState(VK_LBUTTON) & 0x8000) != 0;

  BOOL bWanted = FALSE;
  switch (dwID) {
    case CONTEXT_MENU_DEFAULT:
    case CONTEXT_MENU_TEXTSELECT:
      bWanted = TRUE;
      break;
    case CONTEXT_MENU_IMAGE:
    case CONTEXT_MENU_ANCHOR:
      bWanted = g_pSettings && g_pSettings->EnableExtendedMenuInLink;
      break;
    case CONTEXT_MENU_CONTROL:
      bWanted = g_pSettings && g_pSettings->EnableExtendedMenuInTextArea;
      break;
    default:
      break;
  }
  // The result depends on the kind of target and on the host flag together. Over an image with
  // EnableExtendedMenuInLink off, bWanted is FALSE and the engine's menu comes up; with Ctrl held
  // the value flips and the program's menu comes up instead. Ctrl and the left button together
  // still flip it only once.
  BOOL bOwnMenu = bWanted && (m_dwHostFlags & DOCHOSTUIFLAG_DISABLE_HELP_MENU) != 0;
  // Ctrl, or else a held left button, asks for the other menu.
  if (IsCtrlDown() || bLeftButton) bOwnMenu = !bOwnMenu;

  // S_FALSE lets the engine show its own menu, while S_OK below tells it that the host has dealt
  // with the click.
  if (!bOwnMenu) return S_FALSE;
  // SendMessage returns only after the handler has run, so ppt, which belongs to the engine, stays
  // valid for it.
  if (CWnd* pMainWnd = AfxGetMainWnd())
    pMainWnd->SendMessage(WM_SHOW_PAGE_MENU, reinterpret_cast<WPARAM>(ppt), bLeftButton ? 1 : 0);
  return S_OK;
}

HRESULT ROleControlSite::GetHostInfo(DOCHOSTUIINFO* pInfo) {
  if (!pInfo) return E_POINTER;
  pInfo->cbSize = 20;
  pInfo->dwFlags = m_dwHostFlags;
  pInfo->dwDoubleClick = m_dwHostDoubleClick;
  return S_OK;
}

HRESULT ROleControlSite::Exec(const GUID* pguidCmdGroup, DWORD nCmdID, DWORD, VARIANT* pvaIn, VARIANT* pvaOut) {
  // Command numbers have meaning only within their group, so the group is checked before the
  // number is looked at.
  if (!pguidCmdGroup || !IsEqualGUID(*pguidCmdGroup, CGID_DocHostCommandHandler)) return OLECMDERR_E_UNKNOWNGROUP;
  switch (nCmdID) {
    case OLECMDID_SHOWSCRIPTERROR: {
      // Either setting alone is enough to suppress the dialog; without settings the engine keeps
      // its own handling.
      if (!g_pSettings || (!g_pSettings->IgnoreDialog && !g_pSettings->SuperSilentMode))
        return OLECMDERR_E_NOTSUPPORTED;  // the engine shows its dialog
      const HRESULT hr = ReportScriptError(pvaIn);
      if (pvaOut) {
        // The old content is released before the type is overwritten, or a string or object held
        // there would leak.
        VariantClear(pvaOut);
        V_VT(pvaOut) = VT_BOOL;
        V_BOOL(pvaOut) = VARIANT_TRUE;  // keep running the page's scripts
      }
      return hr;
    }
    case OLECMDID_SHOWMESSAGE:
      // S_OK counts as handled, so the engine shows no box.
      if (g_pSettings && g_pSettings->SuperSilentMode) return S_OK;  // dropped
      // The main frame's timer closes the engine's dialogs.
      if (CWnd* pMainWnd = AfxGetMainWnd()) pMainWnd->SetTimer(2, 10, nullptr);
      // The timer is started first, because the engine opens its box only after this answer.
      return OLECMDERR_E_NOTSUPPORTED;
    default:
      return OLECMDERR_E_NOTSUPPORTED;
  }
}

namespace {

// One property of an object by name; the result of the last step.
HRESULT GetPropertyByName(IDispatch* pObject, LPCOLESTR name, VARIANT* pResult) {
  // A null object is accepted, so callers need not test for it; pResult then stays as it was.
  if (!pObject) return E_POINTER;
  DISPID dispid = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  // The property is bound late: its name is turned into an id first, and an unknown name ends here
  // with that error.
  HRESULT hr = pObject->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &dispid);
  if (FAILED(hr)) return hr;
  DISPPARAMS none{};
  return pObject->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, pResult, nullptr,
                         nullptr);
}

// A value that can't be converted counts as 0, and so does an empty one. A VT_I4 result owns no
// memory, so it needs no VariantClear.
long VariantToLong(const VARIANT& v) {
  VARIANT n;
  VariantInit(&n);
  if (FAILED(VariantChangeType(&n, &v, 0, VT_I4))) return 0;
  return n.lVal;
}

CString VariantToText(const VARIANT& v) {
  VARIANT s;
  VariantInit(&s);
  if (FAILED(VariantChangeType(&s, &v, 0, VT_BSTR))) return CString();
  // The text is copied into the CString before VariantClear frees the converted string.
  CString text(s.bstrVal);
  VariantClear(&s);
  return text;
}

// The event object of the window of the document in the argument; NULL
// when any step yields nothing.
IDispatch* DocumentEvent(VARIANT* pvaIn) {
  // One test serves both types, since IDispatch derives from IUnknown and the two pointers share
  // their place in the VARIANT.
  if (!pvaIn || (V_VT(pvaIn) != VT_UNKNOWN && V_VT(pvaIn) != VT_DISPATCH) || !V_UNKNOWN(pvaIn)) return nullptr;
  IHTMLDocument2* pDocument = nullptr;
  if (FAILED(V_UNKNOWN(pvaIn)->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&pDocument))) ||
      !pDocument)
    return nullptr;
  IHTMLWindow2* pWindow = nullptr;
  pDocument->get_parentWindow(&pWindow);
  // Each interface is released as soon as the next one has been asked for, so the early returns
  // leak nothing.
  pDocument->Release();
  if (!pWindow) return nullptr;
  IHTMLEventObj* pEvent = nullptr;
  pWindow->get_event(&pEvent);
  pWindow->Release();
  // The reference passes to the caller, which must release it.
  return pEvent;  // an IDispatch
}

}  // namespace

HRESULT ROleControlSite::ReportScriptError(VARIANT* pvaIn) {
  static const LPCOLESTR kNames[] = {u"errorLine", u"errorCharacter", u"errorCode", u"errorMessage", u"errorUrl"};
  VARIANT values[5];
  // All five start out empty, so converting and clearing them is valid even for a property that
  // was never read.
  for (VARIANT& v : values) VariantInit(&v);
  IDispatch* pEvent = DocumentEvent(pvaIn);
  HRESULT hr = E_POINTER;
  for (int i = 0; i < 5; ++i) hr = GetPropertyByName(pEvent, kNames[i], &values[i]);
  if (pEvent) pEvent->Release();

  if (g_pSettings && g_pSettings->ShowScriptErrorOnOutput) {
    CString strLine;
    strLine.Format("**ScriptError** Line %d: char %d: code %d: ", static_cast<int>(VariantToLong(values[0])),
                   static_cast<int>(VariantToLong(values[1])), static_cast<int>(VariantToLong(values[2])));
    strLine += VariantToText(values[3]);
    strLine += " - [";
    strLine += VariantToText(values[4]);
    strLine += "]";
    AddOutputLine(strLine);
  }
  for (VARIANT& v : values) VariantClear(&v);
  return hr;
}

void ROleControlSite::SetOutputLineSink(OutputLineSink sink) { OutputSink() = std::move(sink); }

void ROleControlSite::AddOutputLine(const CString& strLine) {
  // An empty std::function tests as false, so lines are then stored in the array. Setting a sink
  // later does not replay the stored lines to it.
  if (OutputSink()) {
    OutputSink()(strLine);
    return;
  }
  s_scriptErrorLines.Add(strLine);
}

// The container that asked for the site takes ownership of it.
COleControlSite* ROccManager::CreateSite(COleControlContainer* pCtrlCont) { return new ROleControlSite(pCtrlCont); }
