// The kit's customise sheet and window manager: modal dialogs laid out in
// memory.
#include <bcgcb.h>
#include <bcgcustomize.h>

#include "user/internal/dialog_template.h"

IMPLEMENT_DYNAMIC(CBCGToolbarCustomize, CDialog)
IMPLEMENT_DYNAMIC(CBCGWindowsManagerDlg, CDialog)

namespace {

constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83;

constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER;

void set_caption(CWnd& wnd, LPCTSTR lpszCaption) { wnd.SetWindowText(lpszCaption); }

}  // namespace

// --- the customise sheet -------------------------------------------------------------

CBCGToolbarCustomize::CBCGToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus, UINT uiFlags)
    : m_pFrame(pWndParentFrame), m_bAutoSetFromMenus(bAutoSetFromMenus), m_uiFlags(uiFlags) {}

CBCGToolbarCustomize::~CBCGToolbarCustomize() = default;

CBCGMDIFrameWnd* CBCGToolbarCustomize::KitFrame() const {
  return m_pFrame && m_pFrame->IsKindOf(RUNTIME_CLASS(CBCGMDIFrameWnd)) ? static_cast<CBCGMDIFrameWnd*>(m_pFrame)
                                                                          : nullptr;
}

INT_PTR CBCGToolbarCustomize::DoModal() {
  tw::detail::DialogTemplateWriter writer;
  writer.header(kDialogStyle, 6, 200, 120);
  writer.item(WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, 7, 7, 120, 80, BCGCUSTOMIZE_IDC_TOOLBARS, kListBox, "");
  writer.item(SS_LEFT, 7, 92, 40, 10, 0xFFFF, kStatic, "Name:");
  writer.item(WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 48, 90, 79, 14, BCGCUSTOMIZE_IDC_NAME, kEdit, "");
  writer.item(WS_TABSTOP, 135, 7, 58, 14, BCGCUSTOMIZE_IDC_NEW, kButton, "&New...");
  writer.item(WS_TABSTOP, 135, 25, 58, 14, BCGCUSTOMIZE_IDC_DELETE, kButton, "&Delete");
  writer.item(WS_TABSTOP | BS_DEFPUSHBUTTON, 135, 99, 58, 14, IDCANCEL, kButton, "Close");
  // The writer's bytes live as long as it does: the run stays inside.
  if (!InitModalIndirect(static_cast<LPCDLGTEMPLATE>(writer.data()), m_pFrame)) return -1;
  const BOOL bWasCustomizing = CBCGToolBar::IsCustomizeMode();
  CBCGToolBar::SetCustomizeMode(TRUE);
  const INT_PTR result = CDialog::DoModal();
  CBCGToolBar::SetCustomizeMode(bWasCustomizing);
  if (m_pFrame && m_pFrame->m_hWnd) m_pFrame->RecalcLayout();
  return result;
}

BOOL CBCGToolbarCustomize::OnInitDialog() {
  CDialog::OnInitDialog();
  set_caption(*this, "Customize");
  FillList();
  const BOOL bUser = m_bUserToolbars && KitFrame() && KitFrame()->GetFirstUserToolbarId() != 0;
  for (int id : {BCGCUSTOMIZE_IDC_NEW, BCGCUSTOMIZE_IDC_DELETE, BCGCUSTOMIZE_IDC_NAME})
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(bUser);
  return TRUE;
}

void CBCGToolbarCustomize::FillList() {
  HWND list = ::GetDlgItem(m_hWnd, BCGCUSTOMIZE_IDC_TOOLBARS);
  if (!list) return;
  ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
  CBCGMDIFrameWnd* frame = KitFrame();
  if (!frame) return;
  const UINT first = frame->GetFirstUserToolbarId(), last = frame->GetLastUserToolbarId();
  for (UINT id = first; first && id <= last; ++id) {
    CBCGToolBar* bar = frame->GetUserToolbarByIndex(static_cast<int>(id - first));
    if (!bar) continue;
    CString name;
    bar->GetWindowText(name);
    const LRESULT at = ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(name)));
    ::SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(id));
  }
}

BOOL CBCGToolbarCustomize::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  CBCGMDIFrameWnd* frame = KitFrame();
  if (HIWORD(wParam) == BN_CLICKED && frame && m_bUserToolbars &&
      (id == BCGCUSTOMIZE_IDC_NEW || id == BCGCUSTOMIZE_IDC_DELETE)) {
    if (id == BCGCUSTOMIZE_IDC_NEW) {
      CString name;
      if (CWnd* edit = GetDlgItem(BCGCUSTOMIZE_IDC_NAME)) edit->GetWindowText(name);
      name.TrimLeft();
      name.TrimRight();
      UINT free = frame->GetFirstUserToolbarId();
      while (free && free <= frame->GetLastUserToolbarId() &&
             frame->GetUserToolbarByIndex(static_cast<int>(free - frame->GetFirstUserToolbarId())))
        ++free;
      if (name.IsEmpty()) name.Format("Custom %u", free - frame->GetFirstUserToolbarId() + 1);
      if (frame->CreateUserToolbar(name)) {
        if (CWnd* edit = GetDlgItem(BCGCUSTOMIZE_IDC_NAME)) edit->SetWindowText("");
      } else {
        MessageBeep(MB_OK);
      }
    } else {
      HWND list = ::GetDlgItem(m_hWnd, BCGCUSTOMIZE_IDC_TOOLBARS);
      const LRESULT sel = list ? ::SendMessageA(list, LB_GETCURSEL, 0, 0) : LB_ERR;
      if (sel != LB_ERR) {
        const auto bar_id = static_cast<UINT>(::SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(sel), 0));
        frame->DeleteUserToolbar(frame->GetUserToolbarByIndex(static_cast<int>(bar_id - frame->GetFirstUserToolbarId())));
      }
    }
    FillList();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// --- the window manager --------------------------------------------------------------

CBCGWindowsManagerDlg::CBCGWindowsManagerDlg(CBCGMDIFrameWnd* pMDIFrame, BOOL) : m_pFrame(pMDIFrame) {}

CBCGWindowsManagerDlg::~CBCGWindowsManagerDlg() = default;

INT_PTR CBCGWindowsManagerDlg::DoModal() {
  tw::detail::DialogTemplateWriter writer;
  writer.header(kDialogStyle, 4, 220, 120);
  writer.item(WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_EXTENDEDSEL, 7, 7, 140, 106, BCGWINDOWS_IDC_LIST,
              kListBox, "");
  writer.item(WS_TABSTOP, 155, 7, 58, 14, BCGWINDOWS_IDC_ACTIVATE, kButton, "&Activate");
  writer.item(WS_TABSTOP, 155, 25, 58, 14, BCGWINDOWS_IDC_CLOSE, kButton, "&Close Window(s)");
  writer.item(WS_TABSTOP | BS_DEFPUSHBUTTON, 155, 99, 58, 14, IDOK, kButton, "OK");
  if (!InitModalIndirect(static_cast<LPCDLGTEMPLATE>(writer.data()), m_pFrame)) return -1;
  return CDialog::DoModal();
}

BOOL CBCGWindowsManagerDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  set_caption(*this, "Windows");
  FillList();
  return TRUE;
}

void CBCGWindowsManagerDlg::FillList() {
  HWND list = ::GetDlgItem(m_hWnd, BCGWINDOWS_IDC_LIST);
  if (!list) return;
  ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
  m_children.clear();
  if (!m_pFrame || !m_pFrame->m_hWndMDIClient) return;
  for (HWND child = ::GetWindow(m_pFrame->m_hWndMDIClient, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (::GetWindow(child, GW_OWNER)) continue;
    char title[512] = "";
    ::GetWindowTextA(child, title, sizeof title);
    ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
    m_children.push_back(child);
  }
  // The active child is selected.
  HWND active = reinterpret_cast<HWND>(::SendMessageA(m_pFrame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
  for (std::size_t i = 0; i < m_children.size(); ++i)
    if (m_children[i] == active) ::SendMessageA(list, LB_SETSEL, TRUE, static_cast<LPARAM>(i));
}

BOOL CBCGWindowsManagerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (id == BCGWINDOWS_IDC_ACTIVATE || id == BCGWINDOWS_IDC_CLOSE)) {
    HWND list = ::GetDlgItem(m_hWnd, BCGWINDOWS_IDC_LIST);
    std::vector<HWND> selected;
    for (std::size_t i = 0; list && i < m_children.size(); ++i)
      if (::SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) selected.push_back(m_children[i]);
    if (id == BCGWINDOWS_IDC_ACTIVATE) {
      if (!selected.empty() && ::IsWindow(selected.front()))
        ::SendMessageA(m_pFrame->m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(selected.front()), 0);
      EndDialog(IDOK);
      return TRUE;
    }
    for (HWND child : selected)
      if (::IsWindow(child)) ::SendMessageA(child, WM_CLOSE, 0, 0);
    FillList();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}
