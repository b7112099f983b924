// The choosers as modal dialogs of class "#32770", and the folder
// chooser's callback (contracts in commdlg.h and shlobj.h).
#include <commdlg.h>
#include <winbase.h>
#include <winuser.h>

#include <cstring>
#include <vector>

#include "shell/src/chooser_dialog.h"
#include "user/internal/dialog_template.h"

namespace tw::detail {
namespace {

constexpr const char* kProp = "TwChooser";

using TemplateWriter = DialogTemplateWriter;

constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kCombo = 0x85;

TemplateWriter layout(const ChooserRequest& r) {
  TemplateWriter t;
  const DWORD style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  if (r.kind == ChooserKind::kFolder) {
    t.header(style, 4, 240, 80);
    t.item(SS_LEFT, 8, 8, 224, 20, kFolderTitle, kStatic, "");
    t.item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 8, 32, 224, 14, kFolderEdit, kEdit, "");
    t.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 126, 58, 50, 14, IDOK, kButton, "OK");
    t.item(WS_TABSTOP, 182, 58, 50, 14, IDCANCEL, kButton, "Cancel");
    return t;
  }
  t.header(style, 6, 280, 70);
  t.item(SS_LEFT, 8, 10, 60, 10, kFileNameLabel, kStatic, "File &name:");
  t.item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 70, 8, 146, 14, kFileNameEdit, kEdit, "");
  t.item(SS_LEFT, 8, 30, 60, 10, kFilterLabel, kStatic, "Files of &type:");
  t.item(CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 70, 28, 146, 80, kFilterCombo, kCombo, "");
  t.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 224, 8, 50, 14, IDOK, kButton, r.kind == ChooserKind::kSave ? "&Save" : "&Open");
  t.item(WS_TABSTOP, 224, 28, 50, 14, IDCANCEL, kButton, "Cancel");
  return t;
}

struct Session {
  ChooserRequest* request;
  const BROWSEINFOA* browse;
  std::string path;
};

Session* session_of(HWND dialog) { return static_cast<Session*>(GetPropA(dialog, kProp)); }

// The folder chooser's messages to its window.
bool browse_message(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, std::string& folder) {
  switch (msg) {
    case BFFM_SETSELECTIONA:
      if (wp && lp) folder = reinterpret_cast<LPCSTR>(lp);
      return true;
    case BFFM_SETSTATUSTEXTA: case BFFM_ENABLEOK: return true;
    default: return false;
  }
}

void tell_callback(HWND hwnd, const BROWSEINFOA* bi) {
  if (bi && bi->lpfn) bi->lpfn(hwnd, BFFM_INITIALIZED, 0, bi->lParam);
}

void on_init(HWND dialog, Session& s) {
  SetPropA(dialog, kProp, &s);
  ChooserRequest& r = *s.request;
  if (r.kind == ChooserKind::kFolder) {
    SetWindowTextA(dialog, "Browse For Folder");
    SetDlgItemTextA(dialog, kFolderTitle, r.title.c_str());
    tell_callback(dialog, s.browse);
    SetDlgItemTextA(dialog, kFolderEdit, r.folder.c_str());
    return;
  }
  SetWindowTextA(dialog, r.title.c_str());
  SetDlgItemTextA(dialog, kFileNameEdit, r.file.c_str());
  HWND combo = GetDlgItem(dialog, kFilterCombo);
  for (const auto& [description, patterns] : r.filter)
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(description.c_str()));
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(r.filter_index - 1), 0);
}

void on_ok(HWND dialog, Session& s) {
  const int id = s.request->kind == ChooserKind::kFolder ? kFolderEdit : kFileNameEdit;
  HWND edit = GetDlgItem(dialog, id);
  std::string typed(static_cast<std::size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
  typed.resize(static_cast<std::size_t>(GetWindowTextA(edit, typed.data(), static_cast<int>(typed.size()))));
  const ChooserCheck c = check_chooser_answer(*s.request, typed, true);
  if (c.ok) {
    s.path = c.path;
    EndDialog(dialog, IDOK);
  } else if (!c.refusal.empty()) {
    MessageBoxA(dialog, c.refusal.c_str(), s.request->title.c_str(), MB_OK | MB_ICONWARNING);
  }
}

INT_PTR CALLBACK chooser_proc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    on_init(dialog, *reinterpret_cast<Session*>(lp));
    return TRUE;
  }
  Session* s = session_of(dialog);
  if (!s) return FALSE;
  if (s->request->kind == ChooserKind::kFolder && browse_message(dialog, msg, wp, lp, s->request->folder)) {
    if (msg == BFFM_SETSELECTIONA) SetDlgItemTextA(dialog, kFolderEdit, s->request->folder.c_str());
    return TRUE;
  }
  switch (msg) {
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK) on_ok(dialog, *s);
      if (LOWORD(wp) == IDCANCEL) EndDialog(dialog, IDCANCEL);
      if (LOWORD(wp) == kFilterCombo && HIWORD(wp) == CBN_SELCHANGE)
        s->request->filter_index = static_cast<int>(SendDlgItemMessageA(dialog, kFilterCombo, CB_GETCURSEL, 0, 0)) + 1;
      return TRUE;
    case WM_DESTROY: RemovePropA(dialog, kProp); return FALSE;
    default: return FALSE;
  }
}

LRESULT CALLBACK hidden_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* folder = static_cast<std::string*>(GetPropA(hwnd, kProp));
  if (folder && browse_message(hwnd, msg, wp, lp, *folder)) return TRUE;
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

std::optional<std::string> run_chooser_dialog(ChooserRequest& r, const BROWSEINFOA* bi) {
  TemplateWriter t = layout(r);
  Session s{&r, bi, {}};
  const INT_PTR result = DialogBoxIndirectParamA(nullptr, static_cast<LPCDLGTEMPLATE>(t.data()), r.owner,
                                                 chooser_proc, reinterpret_cast<LPARAM>(&s));
  if (result != IDOK) return std::nullopt;
  return s.path;
}

std::string browse_callback_selection(const BROWSEINFOA* bi) {
  if (!bi || !bi->lpfn) return {};
  static const ATOM atom = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = hidden_proc;
    wc.lpszClassName = "TwFolderChooser";
    return RegisterClassExA(&wc);
  }();
  (void)atom;
  HWND hwnd = CreateWindowExA(0, "TwFolderChooser", "Browse For Folder", WS_POPUP, 0, 0, 0, 0, bi->hwndOwner, nullptr,
                              nullptr, nullptr);
  if (!hwnd) return {};
  std::string folder;
  SetPropA(hwnd, kProp, &folder);
  tell_callback(hwnd, bi);
  if (IsWindow(hwnd)) {
    RemovePropA(hwnd, kProp);
    DestroyWindow(hwnd);
  }
  return folder;
}

HWND waiting_chooser(const ChooserRequest** request) {
  struct Found {
    HWND hwnd = nullptr;
  } found;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM lp) -> BOOL {
        auto* f = reinterpret_cast<Found*>(lp);
        if (!GetPropA(hwnd, kProp) || !IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd)) return TRUE;
        char cls[16] = {};
        GetClassNameA(hwnd, cls, sizeof cls);
        if (std::strcmp(cls, "#32770") != 0) return TRUE;
        f->hwnd = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  if (request) *request = found.hwnd ? session_of(found.hwnd)->request : nullptr;
  return found.hwnd;
}

}  // namespace tw::detail
