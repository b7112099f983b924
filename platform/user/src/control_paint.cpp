// The controls' shared painting helpers.
#include "user/src/control_paint.h"

#include "user/internal/paint.h"
#include "user/internal/wnd.h"

namespace tw::user::ctl {

HBRUSH ask_colours(HWND hwnd, HDC hdc, UINT msg) {
  HWND parent = GetParent(hwnd);
  LRESULT brush = 0;
  // The context travels in wParam and the asking control in lParam, so the parent can set text and
  // background colours on hdc before it answers.
  if (parent) brush = SendMessageA(parent, msg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd));
  if (!brush) brush = paint::default_ctlcolor(msg, hdc);
  return reinterpret_cast<HBRUSH>(brush);
}

// The old font is not handed back. Inside paint() the SaveDC / RestoreDC pair undoes the
// selection.
void use_font(HDC hdc, HFONT font) {
  if (font) SelectObject(hdc, font);
}

std::string text_of(HWND hwnd) {
  WindowPtr w = find_window(hwnd);
  return w ? w->text : std::string();
}

void draw_item(HWND hwnd, HDC hdc, UINT type, UINT state, const RECT& rc) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  // Zeroed first, so the fields not set below, itemID and itemData, reach the parent as 0.
  DRAWITEMSTRUCT dis{};
  dis.CtlType = type;
  dis.CtlID = static_cast<UINT>(GetWindowLongPtrA(hwnd, GWLP_ID));
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = state;
  dis.hwndItem = hwnd;
  dis.hDC = hdc;
  dis.rcItem = rc;
  SendMessageA(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

}  // namespace tw::user::ctl
