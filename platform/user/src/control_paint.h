#pragma once
// What the controls' painters share: the paint frame, the colours the
// parent chooses, the control's text and font.
#include <string>

#include "user/src/lower_api.h"

namespace tw::user {
struct StatusModel;
struct ProgressModel;
class ListModel;
namespace edit {
class EditModel;
}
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

// An edit's picture: its model, how it masks, and where its view is
// scrolled. The painter moves the view (pixels scrolled off at the left,
// first line) so the caret shows; the control keeps both between paints.
struct EditView {
  const edit::EditModel* model = nullptr;
  char password_char = 0;
  HFONT font = nullptr;
  int scroll_x = 0;
  int first_line = 0;
};
LRESULT paint_edit(HWND hwnd, HDC given, EditView& view);

// A list's rows as a list box or a combo box's list shows them.
struct ListLook {
  const ListModel* model = nullptr;
  int item_height = 13;
  HFONT font = nullptr;
  bool focused = false;     // the caret row gets the focus rectangle
  bool multi = false;       // rows are selected by their own flag, not by current
  bool owner_draw = false;  // the parent draws each row (WM_DRAWITEM)
  UINT owner_type = 0;      // ODT_LISTBOX or ODT_COMBOBOX
};
// Rows from the model's top index in area of hdc; the rest of area in back.
void draw_list_rows(HWND hwnd, HDC hdc, const ListLook& look, RECT area, HBRUSH back);
// Sends WM_DRAWITEM for item (-1: none) of a list or combo box.
void draw_list_item(HWND hwnd, HDC hdc, UINT type, int item, ULONG_PTR data, UINT state, const RECT& rc);
LRESULT paint_listbox(HWND hwnd, HDC given, const ListLook& look);

struct ComboLook {
  ListLook list;               // the list part (focused: the box has the focus)
  const std::string* text = nullptr;  // a drop-down list's shown text
  bool has_edit = false;       // simple and drop-down boxes: the edit paints the field
  bool dropped = false;
  int field_height = 20;
};
LRESULT paint_combo(HWND hwnd, HDC given, const ComboLook& look);

}  // namespace tw::user::ctl
