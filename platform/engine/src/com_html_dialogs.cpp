// The engine's own dialogs reached through the document's command target:
// find, the page's source and Internet Options. Each is a modeless
// top-level window that its user (or a test) closes; nothing in the page
// waits for it.
#include <windows.h>

#include "engine/src/com_html_object.h"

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

void ShowFind() {
  HWND dialog = OpenDialog("Find", 380, 130);
  AddChild(dialog, "Static", "Fi&nd what:", 0, 8, 12, 70, 16, 0xFFFF);
  AddChild(dialog, "Edit", "", WS_BORDER | WS_TABSTOP, 80, 10, 190, 20, 1152);
  AddChild(dialog, "Button", "&Find Next", BS_DEFPUSHBUTTON | WS_TABSTOP, 280, 8, 80, 24, IDOK);
  AddChild(dialog, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 280, 38, 80, 24, IDCANCEL);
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
    case HTMLID_FIND: ShowFind(); return true;
    case HTMLID_VIEWSOURCE: ShowSource(document); return true;
    case HTMLID_OPTIONS: ShowOptions(); return true;
    default: return false;
  }
}

}  // namespace tw::engine::com
