// Painting of the "Button" control in the plain classic look: push buttons
// with raised or sunken edges, check boxes and radio buttons with their
// marks, group boxes, owner-drawn buttons through WM_DRAWITEM.
#include "user/src/control_paint.h"

namespace tw::user::ctl {
namespace {

// The radio disc covers only 12 of these pixels, but its cell is as wide as a check box's, so the
// labels of both start at the same offset.
constexpr int kBox = 13;  // check box and radio button size

// Filled afresh by paint_button for one painting: style, type and enabled come from the window,
// state and image from the ButtonLook its caller passes in.
struct Look {
  DWORD style;
  DWORD type;
  LRESULT state;  // BM_GETSTATE
  HANDLE image;
  bool enabled;
};

// Leaves an enabled button's colour as the DC has it, so the normal colour must be set before this
// runs.
void text_colour(HDC hdc, const Look& look) {
  if (!look.enabled) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
}

UINT text_flags(DWORD style, UINT fallback) {
  UINT f = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
  // BS_CENTER is BS_LEFT and BS_RIGHT together, so masking with it separates all four cases. With
  // neither bit set the caller's fallback applies: centred for push buttons, left for check boxes
  // and radio buttons. BS_VCENTER combines BS_TOP and BS_BOTTOM in the same way.
  switch (style & BS_CENTER) {
    case BS_LEFT: f |= DT_LEFT; break;
    case BS_RIGHT: f |= DT_RIGHT; break;
    case BS_CENTER: f |= DT_CENTER; break;
    default: f |= fallback;
  }
  switch (style & BS_VCENTER) {
    case BS_TOP: f |= DT_TOP; break;
    case BS_BOTTOM: f |= DT_BOTTOM; break;
    default: f |= DT_VCENTER;
  }
  return f;
}

// The button's image (BS_BITMAP / BS_ICON) centred in r; false when it has none.
bool draw_image(HWND hwnd, HDC hdc, const Look& look, const RECT& r) {
  HANDLE image = look.image;
  if (!image || !(look.style & (BS_BITMAP | BS_ICON))) return false;
  if (look.style & BS_ICON) {
    // The centring counts on a 32 by 32 icon: in a rectangle from 0 to 100 it starts at 34.
    DrawIconEx(hdc, (r.left + r.right - 32) / 2, (r.top + r.bottom - 32) / 2, static_cast<HICON>(image), 0, 0, 0,
               nullptr, DI_NORMAL | DI_DEFAULTSIZE);
    return true;
  }
  BITMAP bm{};
  // A handle that is no bitmap fails here, and draw_label then draws the text instead.
  if (!GetObjectA(image, sizeof bm, &bm)) return false;
  HDC mem = CreateCompatibleDC(hdc);
  HGDIOBJ old = SelectObject(mem, image);
  BitBlt(hdc, (r.left + r.right - bm.bmWidth) / 2, (r.top + r.bottom - bm.bmHeight) / 2, bm.bmWidth, bm.bmHeight,
         mem, 0, 0, SRCCOPY);
  // The bitmap belongs to whoever set it, so it is taken out of the memory DC again and not
  // deleted.
  SelectObject(mem, old);
  DeleteDC(mem);
  return true;
}

void draw_label(HWND hwnd, HDC hdc, const Look& look, RECT r, UINT fallback) {
  if (draw_image(hwnd, hdc, look, r)) return;
  const std::string text = text_of(hwnd);
  SetBkMode(hdc, TRANSPARENT);
  text_colour(hdc, look);
  DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &r, text_flags(look.style, fallback));
}

// r shrinks as each layer is drawn. A default button 75 wide that is not pushed goes from 0..75 to
// 1..74 after its frame and to 3..72 after the raised edge, and the focus rectangle then lies at
// 5..70.
void draw_push(HWND hwnd, HDC hdc, const Look& look, RECT r) {
  ask_colours(hwnd, hdc, WM_CTLCOLORBTN);
  FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
  const bool pushed = (look.state & BST_PUSHED) != 0;
  const bool is_default = look.type == BS_DEFPUSHBUTTON;
  if (is_default) {
    FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  if (pushed) {
    FrameRect(hdc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    InflateRect(&r, -1, -1);
  } else {
    DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
  }
  RECT label = r;
  // Only the copy moves, so the label shifts with the press while the focus rectangle stays
  // centred on the button.
  if (pushed) OffsetRect(&label, 1, 1);
  // Must come before draw_label, which replaces this colour with grey when the button is disabled.
  SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  draw_label(hwnd, hdc, look, label, DT_CENTER);
  if (look.state & BST_FOCUS) {
    InflateRect(&r, -2, -2);
    DrawFocusRect(hdc, &r);
  }
}

void draw_check_mark(HDC hdc, int x, int y, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(hdc, pen);
  // Three strokes, each one pixel lower, make the mark thick. LineTo leaves out its end point, so
  // the mark covers 3 to 9 in both directions, centred in the 13-pixel box.
  for (int i = 0; i < 3; ++i) {
    MoveToEx(hdc, x + 3, y + 5 + i, nullptr);
    LineTo(hdc, x + 5, y + 7 + i);
    LineTo(hdc, x + 10, y + 2 + i);
  }
  SelectObject(hdc, old);
  DeleteObject(pen);
}

void draw_check_box(HDC hdc, const Look& look, int x, int y) {
  RECT box{x, y, x + kBox, y + kBox};
  // BF_ADJUST reduces box to the inside of the edge, so the fill below does not paint over it.
  DrawEdge(hdc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  const bool dim = !look.enabled || (look.state & BST_PUSHED) || (look.state & BST_INDETERMINATE);
  FillRect(hdc, &box, GetSysColorBrush(dim ? COLOR_BTNFACE : COLOR_WINDOW));
  if (look.state & (BST_CHECKED | BST_INDETERMINATE))
    draw_check_mark(hdc, x, y,
                    GetSysColor((look.state & BST_INDETERMINATE) || !look.enabled ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
}

// A 12-pixel disc: shadowed ring above and left, lit ring below and right.
void draw_radio(HDC hdc, const Look& look, int x, int y) {
  const bool dim = !look.enabled || (look.state & BST_PUSHED);
  for (int py = 0; py < 12; ++py) {
    for (int px = 0; px < 12; ++px) {
      // Four times the squared distance from the centre at 5.5, 5.5, which keeps the sum in
      // integers. 144 is thus radius 6 and 81 is radius 4.5. The corner 0,0 gives 242 and is
      // skipped; 0,5 gives 122 and falls in the ring.
      const int d = (2 * px - 11) * (2 * px - 11) + (2 * py - 11) * (2 * py - 11);
      if (d > 144) continue;
      int colour = dim ? COLOR_BTNFACE : COLOR_WINDOW;
      if (d > 81) colour = px + py < 11 ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
      // The values up to 20 are 2, 10 and 18, which make the dot the 4 by 4 square of pixels 4 to
      // 7.
      if (d <= 20 && (look.state & BST_CHECKED)) colour = look.enabled ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW;
      SetPixel(hdc, x + px, y + py, GetSysColor(colour));
    }
  }
}

void draw_check_or_radio(HWND hwnd, HDC hdc, const Look& look, RECT r, bool radio) {
  HBRUSH back = ask_colours(hwnd, hdc, WM_CTLCOLORSTATIC);
  FillRect(hdc, &r, back);
  const bool text_left = (look.style & BS_LEFTTEXT) != 0;
  const int box_x = text_left ? r.right - kBox : r.left;
  const int box_y = (r.top + r.bottom - kBox) / 2;
  if (radio)
    draw_radio(hdc, look, box_x, box_y);
  else
    draw_check_box(hdc, look, box_x, box_y);
  RECT label = r;
  // Keeps 4 pixels between box and text: with the box on the left the label starts 17 pixels in.
  if (text_left)
    label.right -= kBox + 4;
  else
    label.left += kBox + 4;
  draw_label(hwnd, hdc, look, label, DT_LEFT);
  if (look.state & BST_FOCUS) {
    const std::string text = text_of(hwnd);
    RECT focus{0, 0, 0, 0};
    // DT_CALCRECT only measures. For a text 40 wide and a label starting at 17, the rectangle
    // becomes 16..58, one pixel beyond the text on both sides, and is then cut to the button.
    DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &focus, DT_SINGLELINE | DT_CALCRECT);
    OffsetRect(&focus, label.left - 1, (r.top + r.bottom - focus.bottom) / 2);
    focus.right += 2;
    IntersectRect(&focus, &focus, &r);
    DrawFocusRect(hdc, &focus);
  }
}

void draw_group(HWND hwnd, HDC hdc, const Look& look, RECT r) {
  HBRUSH back = ask_colours(hwnd, hdc, WM_CTLCOLORSTATIC);
  FillRect(hdc, &r, back);
  const std::string text = text_of(hwnd);
  TEXTMETRICA tm{};
  GetTextMetricsA(hdc, &tm);
  // The top edge runs through the middle of the caption line: with a 16-pixel font it starts 8
  // below the top.
  RECT frame{r.left, r.top + tm.tmHeight / 2, r.right, r.bottom};
  DrawEdge(hdc, &frame, EDGE_ETCHED, BF_RECT);
  if (text.empty()) return;
  RECT label{r.left + 8, r.top, r.right - 8, r.top + tm.tmHeight};
  // Shrinks label to the text. It is then widened by 2 on both sides and filled, which breaks the
  // frame behind the caption, and its left side is moved back so the text starts where it was
  // measured.
  DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &label, DT_SINGLELINE | DT_CALCRECT);
  label.left -= 2;
  label.right += 2;
  FillRect(hdc, &label, back);
  label.left += 2;
  SetBkMode(hdc, TRANSPARENT);
  text_colour(hdc, look);
  DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &label, DT_SINGLELINE);
}

}  // namespace

LRESULT paint_button(HWND hwnd, HDC given, const ButtonLook& kept) {
  return paint(hwnd, given, [hwnd, &kept](HDC hdc, RECT r) {
    Look look;
    look.style = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
    look.type = look.style & BS_TYPEMASK;
    look.state = kept.state;
    look.image = kept.image;
    look.enabled = IsWindowEnabled(hwnd) != FALSE;
    // Selected before any drawing, because the group frame and the focus rectangle are measured
    // with the DC's font.
    use_font(hdc, kept.font);
    switch (look.type) {
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE: draw_check_or_radio(hwnd, hdc, look, r, false); break;
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON: draw_check_or_radio(hwnd, hdc, look, r, true); break;
      case BS_GROUPBOX: draw_group(hwnd, hdc, look, r); break;
      // Nothing is drawn here; the state is translated to ODS_ bits for the drawing request, so a
      // pushed, focused button gives ODS_SELECTED and ODS_FOCUS.
      case BS_OWNERDRAW: {
        UINT state = 0;
        if (look.state & BST_PUSHED) state |= ODS_SELECTED;
        if (look.state & BST_FOCUS) state |= ODS_FOCUS;
        if (!look.enabled) state |= ODS_DISABLED;
        draw_item(hwnd, hdc, ODT_BUTTON, state, r);
        break;
      }
      default: draw_push(hwnd, hdc, look, r);
    }
  });
}

}  // namespace tw::user::ctl
