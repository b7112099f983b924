#pragma once
// What the controls' painters share: the paint frame, the colours the
// parent chooses, the control's text and font.
#include <string>

#include <windows.h>

namespace tw::user {
struct StatusModel;
struct ProgressModel;
}

namespace tw::user::ctl {

// Runs draw on the client area: inside BeginPaint / EndPaint, or on the
// given context (WM_PRINTCLIENT) with nothing validated.
template <class Draw>
LRESULT paint(HWND hwnd, HDC given, Draw draw) {
  PAINTSTRUCT ps{};
  HDC hdc = given ? given : BeginPaint(hwnd, &ps);
  if (!hdc) return 0;
  const int saved = SaveDC(hdc);
  RECT client{};
  GetClientRect(hwnd, &client);
  draw(hdc, client);
  RestoreDC(hdc, saved);
  if (!given) EndPaint(hwnd, &ps);
  return 0;
}

// Sends msg (WM_CTLCOLORBTN, ...STATIC, ...EDIT, ...LISTBOX) to the parent,
// which sets the context's colours and returns the background brush; a
// control without a parent, or a parent that answers 0, gets the default.
HBRUSH ask_colours(HWND hwnd, HDC hdc, UINT msg);
// Painters read what the control keeps, never asking it by message.
// Selects font when there is one (NULL: the context's own).
void use_font(HDC hdc, HFONT font);
// The window's text as it stands.
std::string text_of(HWND hwnd);
// Asks for a repaint of the whole control after a change of its state.
inline void repaint(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }
// Sends the parent WM_DRAWITEM for an owner-drawn control.
void draw_item(HWND hwnd, HDC hdc, UINT type, UINT state, const RECT& rc);

// The painters (control_*_paint.cpp).
struct ButtonLook {
  LRESULT state = 0;  // BST_ flags as BM_GETSTATE gives them
  HANDLE image = nullptr;
  HFONT font = nullptr;
};
LRESULT paint_button(HWND hwnd, HDC given, const ButtonLook& look);
LRESULT paint_static(HWND hwnd, HDC given, HANDLE image, HFONT font);
LRESULT paint_progress(HWND hwnd, HDC given, const ProgressModel& model);
LRESULT paint_status(HWND hwnd, HDC given, const StatusModel& model);

}  // namespace tw::user::ctl
