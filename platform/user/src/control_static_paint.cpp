// Painting of the "Static" control: text in its alignment, icons and
// bitmaps, etched lines and frames, filled and framed rectangles, owner-drawn
// statics through WM_DRAWITEM. Text statics and images take the background
// the parent gives for WM_CTLCOLORSTATIC.
#include "user/src/control_paint.h"

namespace tw::user::ctl {
namespace {

// The caller has already filled the background, chosen the font and set the parent's colours in
// the DC, so this only turns the style into DrawTextA flags and draws. The plain left-aligned type
// takes the default case.
void draw_text(HWND hwnd, HDC hdc, DWORD style, DWORD type, RECT r) {
  const std::string text = text_of(hwnd);
  UINT flags = 0;
  switch (type) {
    case SS_CENTER: flags = DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: flags = DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: flags = DT_LEFT | DT_SINGLELINE; break;
    default: flags = DT_LEFT | DT_WORDBREAK;
  }
  if (style & SS_NOPREFIX) flags |= DT_NOPREFIX;
  // DT_VCENTER works only together with DT_SINGLELINE, so the word breaking chosen above is taken
  // out again; the horizontal alignment stays.
  if (style & SS_CENTERIMAGE) flags = (flags & ~static_cast<UINT>(DT_WORDBREAK)) | DT_SINGLELINE | DT_VCENTER;
  if (style & SS_ENDELLIPSIS) flags |= DT_END_ELLIPSIS;
  // Comes after the parent's WM_CTLCOLORSTATIC answer, so the grey of a disabled control wins over
  // the text colour the parent set.
  if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &r, flags);
}

void draw_image(HANDLE image, HDC hdc, DWORD style, DWORD type, const RECT& r) {
  const bool icon = type == SS_ICON;
  if (!image) return;
  int cx = 32, cy = 32;
  BITMAP bm{};
  if (!icon) {
    if (!GetObjectA(image, sizeof bm, &bm)) return;
    cx = bm.bmWidth;
    cy = bm.bmHeight;
  } else {
    // GetIconInfo hands out copies of both bitmaps, which have to be deleted here or each paint
    // would leak two. If it fails, the size stays 32 by 32.
    ICONINFO ii{};
    if (GetIconInfo(static_cast<HICON>(image), &ii)) {
      BITMAP ib{};
      GetObjectA(ii.hbmColor, sizeof ib, &ib);
      cx = ib.bmWidth;
      cy = ib.bmHeight;
      DeleteObject(ii.hbmColor);
      DeleteObject(ii.hbmMask);
    }
  }
  int x = r.left, y = r.top;
  if (style & SS_CENTERIMAGE) {
    // A 32-pixel image between 0 and 100 starts at 34. Without SS_CENTERIMAGE it stays in the top
    // left corner at its own size.
    x = (r.left + r.right - cx) / 2;
    y = (r.top + r.bottom - cy) / 2;
  }
  if (icon) {
    DrawIconEx(hdc, x, y, static_cast<HICON>(image), cx, cy, 0, nullptr, DI_NORMAL);
    return;
  }
  HDC mem = CreateCompatibleDC(hdc);
  HGDIOBJ old = SelectObject(mem, image);
  BitBlt(hdc, x, y, cx, cy, mem, 0, 0, SRCCOPY);
  // The bitmap belongs to the caller and must be out of the memory DC before that DC is deleted.
  SelectObject(mem, old);
  DeleteDC(mem);
}

void draw_shape(HDC hdc, DWORD type, RECT r) {
  switch (type) {
    case SS_BLACKRECT: FillRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME)); break;
    case SS_GRAYRECT: FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNSHADOW)); break;
    case SS_WHITERECT: FillRect(hdc, &r, GetSysColorBrush(COLOR_WINDOW)); break;
    case SS_BLACKFRAME: FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME)); break;
    case SS_GRAYFRAME: FrameRect(hdc, &r, GetSysColorBrush(COLOR_BTNSHADOW)); break;
    case SS_WHITEFRAME: FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOW)); break;
    // An etched line is two pixels thick, so the rectangle is cut down to that before its one edge
    // is drawn.
    case SS_ETCHEDHORZ: r.bottom = r.top + 2; DrawEdge(hdc, &r, EDGE_ETCHED, BF_TOP); break;
    case SS_ETCHEDVERT: r.right = r.left + 2; DrawEdge(hdc, &r, EDGE_ETCHED, BF_LEFT); break;
    case SS_ETCHEDFRAME: DrawEdge(hdc, &r, EDGE_ETCHED, BF_RECT); break;
    default: break;
  }
}

}  // namespace

LRESULT paint_static(HWND hwnd, HDC given, HANDLE image_handle, HFONT font) {
  return paint(hwnd, given, [=](HDC hdc, RECT r) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
    const DWORD type = style & SS_TYPEMASK;
    // Leaves before the font, the colours and the background are touched: the owner draws all of
    // it.
    if (type == SS_OWNERDRAW) {
      draw_item(hwnd, hdc, ODT_STATIC, IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED, r);
      return;
    }
    // SS_LEFT, SS_CENTER and SS_RIGHT are 0, 1 and 2, so one comparison covers the three.
    const bool text = type <= SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
    const bool image = type == SS_ICON || type == SS_BITMAP;
    if (text || image) {
      // The font goes in before the parent is asked, so a parent that picks another font in its
      // answer is not overruled.
      use_font(hdc, font);
      HBRUSH back = ask_colours(hwnd, hdc, WM_CTLCOLORSTATIC);
      FillRect(hdc, &r, back);
      SetBkMode(hdc, TRANSPARENT);
      if (text)
        draw_text(hwnd, hdc, style, type, r);
      else
        draw_image(image_handle, hdc, style, type, r);
      return;
    }
    // Shapes use system colours and ask the parent nothing; a type that draw_shape does not know
    // draws nothing.
    draw_shape(hdc, type, r);
  });
}

}  // namespace tw::user::ctl
