// The engine's own dialogs reached through the document's command target:
// find, the page's source and Internet Options. Each is a modeless
// top-level window that its user (or a test) closes; nothing in the page
// waits for it.
#include <windows.h>

#include <memory>
#include <string>

#include "engine/src/com_html_object.h"
#include "engine/src/page_view.h"

namespace tw::engine::com {
namespace {

constexpr const char* kDialogClass = "Internet Explorer_TridentDlgFrame";

HWND OpenDialog(const std::string& caption, int width, int height) {
  WNDCLASSEXA wc{};
  if (!GetClassInfoExA(nullptr, kDialogClass, &wc)) {
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = kDialogClass;
    RegisterClassExA(&wc);
  }
  return CreateWindowExA(0, kDialogClass, caption.c_str(), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 160,
                         160, width, height, nullptr, nullptr, nullptr, nullptr);
}

HWND AddChild(HWND parent, const char* cls, const std::string& text, DWORD style, int x, int y, int w, int h,
              int id) {
  return CreateWindowExA(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

// The Find window's controls, with the platform's find dialog ids.
constexpr int kFindWhat = 1152;
constexpr int kMatchCase = 1041;
constexpr int kUp = 1056;
constexpr int kDown = 1057;
constexpr const char* kFindProperty = "Tarnwick.FindDocument";

// What the Find window searches: the document it was opened on, known to be
// gone once its lifetime expires (the tab went to another page).
struct FindTarget {
  Document* document;
  std::weak_ptr<const void> lifetime;
};

FindTarget* TargetOf(HWND dialog) { return static_cast<FindTarget*>(GetPropA(dialog, kFindProperty)); }

std::string TextOf(HWND control) {
  int length = GetWindowTextLengthA(control);
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Finds the typed text after the selection (before it, searching up), or
// from the top (the bottom) when nothing is selected, and selects it. A
// miss keeps the selection and says so.
void FindNext(HWND dialog) {
  FindTarget* target = TargetOf(dialog);
  const std::string wanted = TextOf(GetDlgItem(dialog, kFindWhat));
  if (!target || target->lifetime.expired() || wanted.empty()) return;
  Document& document = *target->document;
  const bool up = SendMessageA(GetDlgItem(dialog, kUp), BM_GETCHECK, 0, 0) == BST_CHECKED;
  const long flags = SendMessageA(GetDlgItem(dialog, kMatchCase), BM_GETCHECK, 0, 0) == BST_CHECKED ? kFindMatchCase : 0;
  const std::size_t length = document.createTextRange().end();
  std::size_t start = 0;
  std::size_t end = length;
  if (document.selection().type() == "Text") {
    TextRange selected = document.selection().createRange();
    if (up)
      end = selected.start();
    else
      start = selected.end();
  }
  TextRange range(document, start, end);
  if (range.findText(wanted, up ? -1 : 1, flags)) {
    range.select();
    PageSelectionChanged(document);
    range.scrollIntoView();
    return;
  }
  MessageBoxA(dialog, ("Cannot find \"" + wanted + "\"").c_str(), "Find", MB_OK | MB_ICONINFORMATION);
}

LRESULT CALLBACK FindProc(HWND dialog, UINT message, WPARAM wp, LPARAM lp) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK) {
        FindNext(dialog);
        return 0;
      }
      if (LOWORD(wp) == IDCANCEL) {
        DestroyWindow(dialog);
        return 0;
      }
      break;
    case WM_CLOSE: DestroyWindow(dialog); return 0;
    case WM_NCDESTROY: delete static_cast<FindTarget*>(RemovePropA(dialog, kFindProperty)); break;
    default: break;
  }
  return DefWindowProcA(dialog, message, wp, lp);
}

void ShowFind(Document& document) {
  HWND dialog = OpenDialog("Find", 380, 130);
  SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FindProc));
  SetPropA(dialog, kFindProperty, new FindTarget{&document, document.lifetime()});
  HWND edit = AddChild(dialog, "Edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 80, 10, 190, 20, kFindWhat);
  AddChild(dialog, "Static", "Fi&nd what:", 0, 8, 12, 70, 16, 0xFFFF);
  AddChild(dialog, "Button", "Match &case", BS_AUTOCHECKBOX | WS_TABSTOP, 8, 44, 100, 20, kMatchCase);
  AddChild(dialog, "Button", "&Up", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 130, 44, 50, 20, kUp);
  HWND down = AddChild(dialog, "Button", "&Down", BS_AUTORADIOBUTTON, 190, 44, 60, 20, kDown);
  SendMessageA(down, BM_SETCHECK, BST_CHECKED, 0);
  AddChild(dialog, "Button", "&Find Next", BS_DEFPUSHBUTTON | WS_TABSTOP, 280, 8, 80, 24, IDOK);
  AddChild(dialog, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 280, 38, 80, 24, IDCANCEL);
  SetFocus(edit);
}

void ShowSource(Document& document) {
  // The page as the engine holds it, not the bytes it came from.
  std::string source;
  if (Element* root = document.documentElement()) source = root->outerHTML();
  std::string caption = document.url().empty() ? std::string("Source") : document.url() + " - Source";
  HWND dialog = OpenDialog(caption, 640, 480);
  AddChild(dialog, "Static", source, 0, 0, 0, 630, 450, 1);
}

void ShowOptions() {
  HWND dialog = OpenDialog("Internet Options", 420, 460);
  AddChild(dialog, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 170, 400, 75, 24, IDOK);
  AddChild(dialog, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 250, 400, 75, 24, IDCANCEL);
}

}  // namespace

bool ShowEngineDialog(DWORD id, Document& document) {
  switch (id) {
    case HTMLID_FIND: ShowFind(document); return true;
    case HTMLID_VIEWSOURCE: ShowSource(document); return true;
    case HTMLID_OPTIONS: ShowOptions(); return true;
    default: return false;
  }
}

}  // namespace tw::engine::com
