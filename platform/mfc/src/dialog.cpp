// CDialog: modal and modeless dialogs from templates, joined to their
// object from their first message.
#include <string>

#include <afxwin.h>

#include "mfc/internal/wnd_state.h"

// Creates dialogs from templates and runs them from the first message to the result. The
// constructors and creation calls only record a template and a parent; one shared routine then
// makes the window while the dialog class lends its procedure, so the object is tied to it early.
// WM_INITDIALOG leads to the initial control data and the first exchange of values, and OK repeats
// the exchange in the other direction before it closes. A refused value travels as an exception
// from the exchange object to UpdateData, which turns it into FALSE.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd) {}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : m_pParentWnd(pParentWnd) {
  // A numeric id packed into the pointer is kept as it is. A real name is copied, so the caller's
  // buffer may go away, and the pointer then refers to the member string.
  if (IS_INTRESOURCE(lpszTemplateName)) {
    m_lpszTemplateName = lpszTemplateName;
  } else {
    m_strTemplateName = lpszTemplateName;
    m_lpszTemplateName = m_strTemplateName;
  }
}

CDialog::~CDialog() {
  // The window is destroyed only if the permanent map still ties its handle to this very object.
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

HWND CDialog::parent_hwnd() const {
  // Without a parent of its own, the dialog belongs to the main window, if there is one.
  if (m_pParentWnd) return m_pParentWnd->GetSafeHwnd();
  CWnd* main = AfxGetMainWnd();
  return main ? main->GetSafeHwnd() : nullptr;
}

// The dialog manager calls the class's procedure (DefDlgProc) as the
// object's default; the object sees every message first.
BOOL CDialog::make(bool modal, INT_PTR* result) {
  tw::mfc::WndState& st = tw::mfc::wnd_state();
  WNDPROC platform_proc = tw::mfc::hook_class_for_creation("#32770");
  // Creations can nest, so the outer object and procedure are saved here and put back at the end.
  CWnd* const outer = st.creating;
  WNDPROC const outer_super = st.creating_super;
  st.creating = this;
  st.creating_super = platform_proc;
  HWND parent = parent_hwnd();
  HWND made = nullptr;
  if (modal && m_lpDialogTemplate)
    *result = ::DialogBoxIndirectParamA(nullptr, m_lpDialogTemplate, parent, AfxDlgProc, 0);
  else if (modal)
    *result = ::DialogBoxParamA(nullptr, m_lpszTemplateName, parent, AfxDlgProc, 0);
  else if (m_lpDialogTemplate)
    made = ::CreateDialogIndirectParamA(nullptr, m_lpDialogTemplate, parent, AfxDlgProc, 0);
  else
    made = ::CreateDialogParamA(nullptr, m_lpszTemplateName, parent, AfxDlgProc, 0);
  // Restores the class procedure even if creation failed before any message came; when nothing is
  // hooked this does nothing.
  tw::mfc::unhook_class();
  st.creating = outer;
  st.creating_super = outer_super;
  // The modal calls report a failed creation as -1, so any other result means that the dialog ran.
  return modal ? *result != -1 : made != nullptr;
}

INT_PTR CDialog::DoModal() {
  INT_PTR result = -1;
  make(true, &result);
  m_nModalResult = static_cast<int>(result);
  return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
  m_pParentWnd = pParentWnd;
  return make(false, nullptr);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
  if (IS_INTRESOURCE(lpszTemplateName)) {
    m_lpszTemplateName = lpszTemplateName;
  } else {
    m_strTemplateName = lpszTemplateName;
    m_lpszTemplateName = m_strTemplateName;
  }
  m_pParentWnd = pParentWnd;
  return make(false, nullptr);
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
  // Only the pointer is kept, so the template has to stay alive until the dialog is made.
  m_lpDialogTemplate = lpDialogTemplate;
  // A null parent keeps the one given to the constructor, whereas CreateIndirect replaces it even
  // with null.
  if (pParentWnd) m_pParentWnd = pParentWnd;
  return lpDialogTemplate != nullptr;
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
  m_lpDialogTemplate = lpDialogTemplate;
  m_pParentWnd = pParentWnd;
  return make(false, nullptr);
}

void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  if (m_hWnd) ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog() {
  // The lists are filled before the values are loaded; the other way round, an exchange that
  // selects an item would find none.
  if (m_lpszTemplateName) ExecuteDlgInit(m_lpszTemplateName);
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // If a value is refused the dialog stays open, with the focus on the control concerned.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

namespace {
// Thrown by CDataExchange::Fail; caught by UpdateData.
struct ExchangeFailed {};
}  // namespace

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  if (!m_hWnd) return FALSE;
  CDataExchange dx(this, bSaveAndValidate);
  // Moving values in and out changes the controls; what they notify
  // meanwhile is no user's doing and goes nowhere.
  struct Lockout {
    // The earlier window is remembered, so nested calls restore it in turn; the destructor does so
    // also when an exchange throws.
    HWND previous;
    explicit Lockout(HWND hwnd) : previous(tw::mfc::wnd_state().lockout_notify) {
      tw::mfc::wnd_state().lockout_notify = hwnd;
    }
    ~Lockout() { tw::mfc::wnd_state().lockout_notify = previous; }
  } lockout(m_hWnd);
  try {
    DoDataExchange(&dx);
  } catch (const ExchangeFailed&) {
    return FALSE;
  }
  return TRUE;
}

// With a last argument of 0, the first one picks the direction: 0 is the next control, 1 the
// previous. TRUE instead makes it the handle of the control to go to.
void CDialog::NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (pWndCtrl) ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->GetSafeHwnd()), TRUE);
}
void CDialog::SetDefID(UINT nID) { ::SendMessageA(m_hWnd, DM_SETDEFID, nID, 0); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0)); }
void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (!m_hWnd || !pMsg) return FALSE;
  // Only keyboard messages are offered to the dialog manager; the rest go on to normal dispatch.
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  return ::IsDialogMessageA(m_hWnd, pMsg);
}

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
  // FALSE leaves a message to the dialog manager's default handling.
  if (message != WM_INITDIALOG) return FALSE;
  auto* dlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
  return dlg ? dlg->OnInitDialog() : TRUE;
}

// --- CDataExchange ---------------------------------------------------------------

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND h = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
  m_hWndLastControl = h;
  m_bEditLastControl = FALSE;
  return h;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND h = PrepareCtrl(nIDC);
  // Set after PrepareCtrl, which clears the flag.
  m_bEditLastControl = TRUE;
  return h;
}

void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_hWndLastControl) {
    ::SetFocus(m_hWndLastControl);
    // The range 0 to -1 selects the whole text, so typing replaces it.
    if (m_bEditLastControl) ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
  }
  throw ExchangeFailed{};
}

// --- The initial control data -------------------------------------------------------

BOOL CWnd::ExecuteDlgInit(LPCTSTR lpszResourceName) {
  if (!m_hWnd || !lpszResourceName) return FALSE;
  HRSRC hRes = ::FindResourceA(nullptr, lpszResourceName, RT_DLGINIT);
  // A template without initial data is normal and counts as success.
  if (!hRes) return TRUE;
  const auto* p = static_cast<const BYTE*>(::LockResource(::LoadResource(nullptr, hRes)));
  const DWORD dwSize = ::SizeofResource(nullptr, hRes);
  if (!p) return TRUE;
  // Builds a little-endian word from single bytes, as entries may start at odd offsets.
  auto word = [p](DWORD at) { return static_cast<WORD>(p[at] | (p[at + 1] << 8)); };
  DWORD pos = 0;
  // An entry is a control id, a message, a four-byte length and the data: with 6 bytes of data it
  // takes 2 + 2 + 4 + 6 = 14. A zero id ends the list; running out of bytes without one returns
  // FALSE.
  while (pos + 2 <= dwSize) {
    const WORD nIDC = word(pos);
    if (nIDC == 0) return TRUE;
    if (pos + 8 > dwSize) return FALSE;
    WORD nMsg = word(pos + 2);
    const DWORD dwLen = word(pos + 4) | (static_cast<DWORD>(word(pos + 6)) << 16);
    pos += 8;
    // Compared by subtraction, since pos + dwLen could wrap around for a huge length; pos is at
    // most dwSize here.
    if (dwLen > dwSize - pos) return FALSE;
    // The data keeps the 16-bit numbers of the two messages it carries.
    if (nMsg == 0x0403) nMsg = CB_ADDSTRING;
    if (nMsg == 0x0401) nMsg = LB_ADDSTRING;
    if (nMsg == CB_ADDSTRING || nMsg == LB_ADDSTRING) {
      // The text ends at its NUL or at the end of the entry.
      std::string text(reinterpret_cast<const char*>(p + pos), dwLen);
      text = text.substr(0, text.find('\0'));
      ::SendDlgItemMessageA(m_hWnd, nIDC, nMsg, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    pos += dwLen;
  }
  return FALSE;
}
