// The rebar's XP painting.
#include "frame/XPReBar.h"

#include <algorithm>

#include "res/resource.h"

namespace {

// Replaces a rebar's window procedure and keeps what the replacement needs, the earlier procedure
// and the skin flag, as properties of the window itself. SubclassXPReBar stores both before it
// installs XPReBarProc, which reads them back on every message and hands on whatever it doesn't
// answer itself. Background and band painting derive their colours from XPReBarColor, so they
// follow the current system colours. The properties go with the window at WM_NCDESTROY.
const char kPreviousProc[] = "Tarnwick.XPReBar.Previous";
const char kSkinned[] = "Tarnwick.XPReBar.Skinned";

// p percent of each channel, limited to 255.
COLORREF Scale(COLORREF clr, int nPercent) {
  auto part = [nPercent](int v) { return std::min(255, v * nPercent / 100); };
  return RGB(part(GetRValue(clr)), part(GetGValue(clr)), part(GetBValue(clr)));
}

void Fill(HDC hdc, int left, int top, int right, int bottom, COLORREF clr) {
  const RECT rect = {left, top, right, bottom};
  HBRUSH hBrush = CreateSolidBrush(clr);
  FillRect(hdc, &rect, hBrush);
  DeleteObject(hBrush);
}

// Looked up at each paint, as a band's index can change; -1 when there is no such band.
int ThrobberBand(HWND hWnd) { return static_cast<int>(SendMessageA(hWnd, RB_IDTOINDEX, IDC_THROBBER, 0)); }

LRESULT OnEraseBackground(HWND hWnd, HDC hdc) {
  RECT client;
  GetClientRect(hWnd, &client);
  Fill(hdc, client.left, client.top, client.right, client.bottom, XPReBarColor());
  // Index 0 and the -1 of a missing band both fail the test below and leave the plain fill.
  const int nThrobber = ThrobberBand(hWnd);
  RECT band;
  if (nThrobber > 0 && SendMessageA(hWnd, RB_GETRECT, nThrobber, reinterpret_cast<LPARAM>(&band)))
    Fill(hdc, band.left, band.top, band.right, band.bottom, RGB(255, 255, 255));
  return 1;
}

// Drawn over what the rebar painted: the rebar's own gripper and etched
// borders are covered, so the result is the one of leaving those parts out
// of its painting.
void PaintBands(HWND hWnd, BOOL bSkinned) {
  const COLORREF clrBar = XPReBarColor();
  const COLORREF clrBorder = Scale(clrBar, 98);
  HPEN hShadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  // A window DC, not BeginPaint: the rebar's own WM_PAINT has already validated the update region.
  HDC hdc = GetDC(hWnd);
  HGDIOBJ hOldPen = SelectObject(hdc, hShadow);
  const int nThrobber = ThrobberBand(hWnd);
  const int nBands = static_cast<int>(SendMessageA(hWnd, RB_GETBANDCOUNT, 0, 0));
  for (int i = 0; i < nBands; ++i) {
    if (i == nThrobber) continue;
    REBARBANDINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_STYLE;
    RECT band;
    if (!SendMessageA(hWnd, RB_GETBANDINFO, i, reinterpret_cast<LPARAM>(&info)) ||
        !SendMessageA(hWnd, RB_GETRECT, i, reinterpret_cast<LPARAM>(&band)) || (info.fStyle & RBBS_HIDDEN))
      continue;
    const int nHeight = band.bottom - band.top;
    if (!(info.fStyle & RBBS_NOGRIPPER)) {
      // The gripper column on the rebar colour (the skin's picture stays).
      if (!bSkinned) Fill(hdc, band.left, band.top, band.left + 5, band.bottom, clrBar);
      // LineTo leaves out its end point, so each line covers left + 2 to left + 4, inside the
      // 5-pixel strip. A band 22 high gets lines at y = 4, 6 ... 16; one of 8 or less gets none.
      for (int y = 4; y < nHeight - 4; y += 2) {
        MoveToEx(hdc, band.left + 2, band.top + y, nullptr);
        LineTo(hdc, band.left + 5, band.top + y);
      }
    }
    if (!bSkinned) {
      // Plain strips where the rebar etches the band's borders.
      Fill(hdc, band.left, band.top - 2, band.right + 2, band.top, clrBorder);
      Fill(hdc, band.left - 2, band.top, band.left, band.bottom, clrBorder);
    }
  }
  // The pen must be out of the DC before it is deleted.
  SelectObject(hdc, hOldPen);
  ReleaseDC(hWnd, hdc);
  DeleteObject(hShadow);
}

LRESULT CALLBACK XPReBarProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto pfnPrevious = reinterpret_cast<WNDPROC>(GetPropA(hWnd, kPreviousProc));
  const BOOL bSkinned = GetPropA(hWnd, kSkinned) != nullptr;
  switch (message) {
    case WM_ERASEBKGND:
      if (!bSkinned) return OnEraseBackground(hWnd, reinterpret_cast<HDC>(wParam));
      break;
    case WM_PAINT: {
      // The rebar paints first; the other way round it would paint over the bands' new look.
      const LRESULT lResult = CallWindowProcA(pfnPrevious, hWnd, message, wParam, lParam);
      PaintBands(hWnd, bSkinned);
      return lResult;
    }
    case WM_NCDESTROY:
      // The rebar goes: its own procedure again, for its last message.
      SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnPrevious));
      // pfnPrevious was read on entry, so the call at the end still works without the property.
      RemovePropA(hWnd, kPreviousProc);
      RemovePropA(hWnd, kSkinned);
      break;
  }
  return CallWindowProcA(pfnPrevious, hWnd, message, wParam, lParam);
}

}  // namespace

COLORREF XPReBarColor() {
  const COLORREF face = GetSysColor(COLOR_BTNFACE), window = GetSysColor(COLOR_WINDOW);
  // Integer division rounds down: face 212 and window 255 give 222, which the 98% turns into 217.
  auto mix = [](int f, int w) { return (3 * f + w) / 4; };
  return Scale(RGB(mix(GetRValue(face), GetRValue(window)), mix(GetGValue(face), GetGValue(window)),
                   mix(GetBValue(face), GetBValue(window))),
               98);
}

void SubclassXPReBar(HWND hReBar, BOOL bSkinBackground) {
  // A second pass would store XPReBarProc as its own predecessor and recurse without end. The skin
  // flag of the first call therefore stays.
  if (!hReBar || GetPropA(hReBar, kPreviousProc)) return;
  if (bSkinBackground) SetPropA(hReBar, kSkinned, reinterpret_cast<HANDLE>(1));
  const LONG_PTR pfnPrevious = GetWindowLongPtrA(hReBar, GWLP_WNDPROC);
  // Stored before the switch, as XPReBarProc needs it from its first message.
  SetPropA(hReBar, kPreviousProc, reinterpret_cast<HANDLE>(pfnPrevious));
  SetWindowLongPtrA(hReBar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&XPReBarProc));
}
