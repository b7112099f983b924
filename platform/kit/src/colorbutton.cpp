// The kit's colour button, its palette popup and its colour dialog.
#include <bcgcolorbutton.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>

#include "user/internal/control_channel.h"
#include "user/internal/dialog_template.h"

namespace {

// Draws a button that shows a colour, and lets the user pick another from a popup palette or by
// typing red, green and blue values. A click posts kOpenPalette to the button, and ShowPalette
// creates the popup and stores the button's pointer in its GWLP_USERDATA. palette_proc turns a
// click, Escape or the loss of focus into a choice, which choose passes to OnPaletteChoice after
// destroying the popup. That pointer is the popup's link back to the button, so it must be cleared
// before the button object goes. The colour -1 means automatic: m_ColorAutomatic is then shown in
// its place.
const char kPaletteClass[] = "BCGColorPalette";
constexpr int kCell = 18;        // a colour's square, frame included
constexpr int kMargin = 4;
constexpr int kEntryHeight = 22;  // the automatic and the other entries

// The kit's standard colours, in the order the palette shows them.
const COLORREF kStandardColors[] = {
    RGB(0, 0, 0),       RGB(153, 51, 0),    RGB(51, 51, 0),     RGB(0, 51, 0),      RGB(0, 51, 102),
    RGB(0, 0, 128),     RGB(51, 51, 153),   RGB(51, 51, 51),    RGB(128, 0, 0),     RGB(255, 102, 0),
    RGB(128, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 128),   RGB(0, 0, 255),     RGB(102, 102, 153),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(255, 153, 0),   RGB(153, 204, 0),   RGB(51, 153, 102),
    RGB(51, 204, 204),  RGB(51, 102, 255),  RGB(128, 0, 128),   RGB(153, 153, 153), RGB(255, 0, 255),
    RGB(255, 204, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(0, 204, 255),
    RGB(153, 51, 102),  RGB(192, 192, 192), RGB(255, 153, 204), RGB(255, 204, 153), RGB(255, 255, 153),
    RGB(204, 255, 204), RGB(204, 255, 255), RGB(153, 204, 255), RGB(204, 153, 255), RGB(255, 255, 255),
};

// Where the palette's parts are, for painting and for clicks.
struct PaletteLayout {
  int columns = 8;
  int rows = 0;
  int width = 0;
  int height = 0;
  int cells_top = 0;
  bool automatic = false;
  bool other = false;

  explicit PaletteLayout(const CBCGColorButton& b) {
    // At least one column, because rows and cell_rect divide by this number.
    columns = std::max(1, b.GetColumnsNumber());
    const int n = static_cast<int>(b.GetColors().size());
    // Rounds up so that a partly filled last row counts: 40 colours in 8 columns give (40 + 7) / 8
    // = 5 rows, and 41 give 6.
    rows = (n + columns - 1) / columns;
    automatic = b.IsAutomaticEnabled() != FALSE;
    other = b.IsOtherEnabled() != FALSE;
    width = 2 * kMargin + columns * kCell;
    // The cells start at 30 (4 + 22 + 4) below an automatic entry and at 4 without one.
    cells_top = kMargin + (automatic ? kEntryHeight + kMargin : 0);
    // With 5 rows and both entries this is 30 + 90 + 4 + 26 = 150, the client height. ShowPalette
    // adds the border to it.
    height = cells_top + rows * kCell + kMargin + (other ? kEntryHeight + kMargin : 0);
  }
  RECT automatic_rect() const { return RECT{kMargin, kMargin, width - kMargin, kMargin + kEntryHeight}; }
  RECT other_rect() const {
    const int top = cells_top + rows * kCell + kMargin;
    return RECT{kMargin, top, width - kMargin, top + kEntryHeight};
  }
  RECT cell_rect(int i) const {
    // Cells fill row by row. With 8 columns and an automatic entry, index 9 is column 1 of row 1,
    // so its corner is x = 4 + 18 = 22, y = 30 + 18 = 48.
    const int x = kMargin + (i % columns) * kCell, y = cells_top + (i / columns) * kCell;
    return RECT{x, y, x + kCell, y + kCell};
  }
  // Returns a colour's index, kAutomatic, kOther, or a value below kNothing for the margins and
  // the empty places of the last row.
  int hit(POINT p, int count) const {
    const RECT a = automatic_rect(), o = other_rect();
    // The flag has to be tested with the rectangle: without an automatic entry the cells start at
    // the same top, and its rectangle would swallow clicks on the first row.
    if (automatic && PtInRect(&a, p)) return CBCGColorButton::kAutomatic;
    if (other && PtInRect(&o, p)) return CBCGColorButton::kOther;
    for (int i = 0; i < count; ++i) {
      const RECT c = cell_rect(i);
      if (PtInRect(&c, p)) return i;
    }
    return CBCGColorButton::kNothing - 1;  // on the palette, on no entry
  }
};

// Null until ShowPalette has stored the pointer, and again once choose or the button's destructor
// has cleared it. Test the result before using it.
CBCGColorButton* button_of(HWND palette) {
  return reinterpret_cast<CBCGColorButton*>(GetWindowLongPtrA(palette, GWLP_USERDATA));
}

void fill(HDC hdc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(hdc, &r, brush);
  DeleteObject(brush);
}

void paint_palette(HWND hwnd, const CBCGColorButton& b) {
  PAINTSTRUCT ps{};
  HDC hdc = BeginPaint(hwnd, &ps);
  // The layout is computed afresh from the button here, for each click and for the description, so
  // all three agree on where an entry is.
  const PaletteLayout l(b);
  RECT client{0, 0, l.width, l.height};
  FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(hdc, TRANSPARENT);
  // Draws a labelled entry. The rectangle is taken by value because the swatch moves its left
  // edge: for the automatic entry the swatch spans x 7 to 19, and the label is centred in what
  // remains from 21.
  const auto entry = [&](RECT r, const CString& label, bool chosen, bool swatch) {
    DrawEdge(hdc, &r, chosen ? EDGE_SUNKEN : BDR_RAISEDINNER, BF_RECT);
    if (swatch) {
      RECT s{r.left + 3, r.top + 3, r.left + 3 + kCell - 6, r.bottom - 3};
      fill(hdc, s, b.GetAutomaticColor());
      r.left = s.right + 2;
    }
    DrawTextA(hdc, label, label.GetLength(), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  };
  if (l.automatic) entry(l.automatic_rect(), b.GetAutomaticLabel(), b.GetColor() == static_cast<COLORREF>(-1), true);
  const std::vector<COLORREF>& colors = b.GetColors();
  for (int i = 0; i < static_cast<int>(colors.size()); ++i) {
    RECT c = l.cell_rect(i);
    // The match is by value, so a colour listed twice is marked in both places.
    const bool chosen = colors[static_cast<size_t>(i)] == b.GetColor();
    DrawEdge(hdc, &c, chosen ? EDGE_SUNKEN : BDR_SUNKENOUTER, BF_RECT);
    InflateRect(&c, -3, -3);
    fill(hdc, c, colors[static_cast<size_t>(i)]);
  }
  if (l.other) entry(l.other_rect(), b.GetOtherLabel(), false, false);
  EndPaint(hwnd, &ps);
}

// Ends the palette with a choice: the window goes first, then the button
// acts (the colour dialog runs with no palette left open).
void choose(HWND hwnd, int choice) {
  CBCGColorButton* b = button_of(hwnd);
  // Clearing the pointer first keeps the WM_KILLFOCUS and WM_NCDESTROY that DestroyWindow causes
  // from finding the button. Otherwise the loss of focus would enter choose a second time, and the
  // button would hear of the closing more than once.
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
  DestroyWindow(hwnd);
  if (b) {
    b->OnPaletteClosed();
    b->OnPaletteChoice(choice);
  }
}

LRESULT CALLBACK palette_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  CBCGColorButton* b = button_of(hwnd);
  switch (msg) {
    case WM_PAINT:
      if (b) {
        paint_palette(hwnd, *b);
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      if (b) {
        // The coordinates are signed 16-bit values, and the casts keep a negative one negative
        // instead of turning it into a large positive one.
        const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        const int choice = PaletteLayout(*b).hit(p, static_cast<int>(b->GetColors().size()));
        // A click on no entry gives a value below kNothing and leaves the palette open. This
        // relies on kAutomatic and kOther not being smaller than kNothing.
        if (choice >= CBCGColorButton::kNothing) choose(hwnd, choice);
        return 0;
      }
      break;
    case WM_KEYDOWN:
      if (wp == VK_ESCAPE) {
        // kNothing matches no branch of OnPaletteChoice, so the colour stays and the focus returns
        // to the button.
        choose(hwnd, CBCGColorButton::kNothing);
        return 0;
      }
      break;
    case WM_KILLFOCUS:
      if (b) {
        // Closing takes the focus away too: ignore what that sends.
        choose(hwnd, CBCGColorButton::kNothing);
        return 0;
      }
      break;
    case WM_NCDESTROY:
      // Reached with a pointer only when the window is destroyed by something other than choose or
      // the button's destructor, for example along with its owner. The button still has to learn
      // that its palette is gone.
      if (b) b->OnPaletteClosed();
      break;
    default: break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// May be called before each opening: a class that is already registered is left as it is.
void register_palette_class() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  if (GetClassInfoExA(nullptr, kPaletteClass, &wc)) return;
  wc = WNDCLASSEXA{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = palette_proc;
  wc.lpszClassName = kPaletteClass;
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  RegisterClassExA(&wc);
}

// The button's own message for opening the palette after the click's
// notification has run.
const UINT kOpenPalette = RegisterWindowMessageA("BCGColorButtonOpenPalette");

std::string hex(unsigned value, int digits) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%0*X", digits, value);
  return buf;
}

std::string rect_text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// The control channel's lines of a colour button (its window is a
// "Button"; the button's own lines come first):
//   colour 0x00BBGGRR | colour automatic 0x00BBGGRR (the colour it stands for)
//   automatic "label" | automatic off;  other "label" | other off
//   columns N colours N
//   palette 0x<window> (0x00000000 while closed)
std::string describe_colour_button(HWND hwnd) {
  // The describer is registered for the whole "Button" class, so it also meets plain buttons. The
  // cast gives null for those, and they get no extra lines.
  auto* b = dynamic_cast<CBCGColorButton*>(CWnd::FromHandlePermanent(hwnd));
  if (!b) return {};
  const COLORREF c = b->GetColor();
  std::string out = c == static_cast<COLORREF>(-1) ? "colour automatic " + hex(b->GetAutomaticColor(), 8) + "\n"
                                                   : "colour " + hex(c, 8) + "\n";
  out += "automatic " +
         (b->IsAutomaticEnabled() ? tw::detail::quote_text(static_cast<LPCTSTR>(b->GetAutomaticLabel())) : "off") +
         "\n";
  out += "other " + (b->IsOtherEnabled() ? tw::detail::quote_text(static_cast<LPCTSTR>(b->GetOtherLabel())) : "off") +
         "\n";
  out += "columns " + std::to_string(b->GetColumnsNumber()) + " colours " + std::to_string(b->GetColors().size()) +
         "\n";
  // Window handles have only 32 significant bits, so eight digits hold one even in a 64-bit
  // process.
  out += "palette " + hex(static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(b->GetPaletteWnd())), 8) + "\n";
  return out;
}

// The open palette's entries where a click chooses them (client
// coordinates), the chosen one marked:
//   entry automatic "label" rect=L,T,R,B chosen=0|1
//   entry I 0x00BBGGRR rect=L,T,R,B chosen=0|1
//   entry other "label" rect=L,T,R,B
std::string describe_palette(HWND hwnd) {
  const CBCGColorButton* b = button_of(hwnd);
  if (!b) return {};
  const PaletteLayout l(*b);
  const COLORREF c = b->GetColor();
  std::string out = "button " + hex(static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(b->GetSafeHwnd())), 8) + "\n";
  if (l.automatic)
    out += "entry automatic " + tw::detail::quote_text(static_cast<LPCTSTR>(b->GetAutomaticLabel())) + " rect=" +
           rect_text(l.automatic_rect()) + " chosen=" + (c == static_cast<COLORREF>(-1) ? "1" : "0") + "\n";
  const std::vector<COLORREF>& colors = b->GetColors();
  for (int i = 0; i < static_cast<int>(colors.size()); ++i)
    out += "entry " + std::to_string(i) + " " + hex(colors[static_cast<size_t>(i)], 8) + " rect=" +
           rect_text(l.cell_rect(i)) + " chosen=" + (colors[static_cast<size_t>(i)] == c ? "1" : "0") + "\n";
  if (l.other)
    out += "entry other " + tw::detail::quote_text(static_cast<LPCTSTR>(b->GetOtherLabel())) + " rect=" +
           rect_text(l.other_rect()) + "\n";
  return out;
}

// Run by every button's constructor; the once flag keeps each describer from being added again.
void register_describers() {
  static std::once_flag once;
  std::call_once(once, [] {
    tw::detail::add_window_describer_lines("Button", describe_colour_button);
    tw::detail::register_window_describer(kPaletteClass, describe_palette);
  });
}

}  // namespace

CBCGColorButton::CBCGColorButton()
    : m_Colors(std::begin(kStandardColors), std::end(kStandardColors)) {
  register_describers();
}

CBCGColorButton::~CBCGColorButton() {
  if (m_hPalette && IsWindow(m_hPalette)) {
    // Cuts the link before the popup goes, so that its last messages do not call into a button
    // that is being destroyed.
    SetWindowLongPtrA(m_hPalette, GWLP_USERDATA, 0);
    ::DestroyWindow(m_hPalette);
  }
}

void CBCGColorButton::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable) {
  m_strAutoColorText = lpszLabel ? lpszLabel : "";
  m_ColorAutomatic = colorAutomatic;
  m_bEnabledAutomatic = bEnable;
  // The button's face shows the automatic colour while the chosen one is -1, so it may need
  // repainting.
  if (m_hWnd) Invalidate();
}

void CBCGColorButton::EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg, BOOL bEnable) {
  m_strOtherText = lpszLabel ? lpszLabel : "";
  m_bAltColorDlg = bAltColorDlg;
  m_bEnabledOther = bEnable;
}

// Stores and repaints only, with no notification to the parent. Pass -1 for automatic.
void CBCGColorButton::SetColor(COLORREF color) {
  m_Color = color;
  if (m_hWnd) Invalidate();
}

void CBCGColorButton::SetColumnsNumber(int nColumns) { m_nColumns = std::max(1, nColumns); }

void CBCGColorButton::ShowPalette() {
  // Does nothing without a window, or while a palette is already recorded as open.
  if (!m_hWnd || m_hPalette) return;
  register_palette_class();
  const PaletteLayout l(*this);
  RECT r{};
  GetWindowRect(&r);
  // Opens at the button's lower left corner, in screen coordinates. The 2 extra pixels are the
  // one-pixel border on each side: a layout 152 wide needs a window of 154 to keep its full client
  // area.
  m_hPalette = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPaletteClass, "", WS_POPUP | WS_BORDER, r.left,
                               r.bottom, l.width + 2, l.height + 2, m_hWnd, nullptr, nullptr, nullptr);
  if (!m_hPalette) return;
  // Messages sent during creation arrive before this and get the default handling. The pointer
  // must be in place before the window is shown, as painting and clicks need it.
  SetWindowLongPtrA(m_hPalette, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ::ShowWindow(m_hPalette, SW_SHOW);
  ::SetFocus(m_hPalette);
}

void CBCGColorButton::OnPaletteChoice(int nChoice) {
  // Indexes are tested first, so the special choices must lie outside the range of the colour
  // list.
  if (nChoice >= 0 && nChoice < static_cast<int>(m_Colors.size())) {
    SetColor(m_Colors[static_cast<size_t>(nChoice)]);
  } else if (nChoice == kAutomatic) {
    SetColor(static_cast<COLORREF>(-1));
  } else if (nChoice == kOther) {
    // The dialog needs real channel values, so it starts from the automatic colour when the
    // current one is -1.
    CBCGColorDialog dlg(m_Color == static_cast<COLORREF>(-1) ? m_ColorAutomatic : m_Color, 0, GetParent());
    // Cancel, or a dialog that could not be created, leaves the colour unchanged.
    if (dlg.DoModal() == IDOK) SetColor(dlg.GetColor());
  }
  // The window is checked again because the dialog runs its own message loop, during which the
  // button's window may have been destroyed.
  if (m_hWnd && ::IsWindow(m_hWnd)) ::SetFocus(m_hWnd);
}

BOOL CBCGColorButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The parent gets the click as well; the palette opens once it has.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) PostMessage(kOpenPalette);
  return CButton::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CBCGColorButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The id of a registered message is known only at run time, so it cannot be a case label.
  if (message == kOpenPalette) {
    ShowPalette();
    return 0;
  }
  if (message == WM_PAINT) {
    Paint();
    return 0;
  }
  return CButton::WindowProc(message, wParam, lParam);
}

void CBCGColorButton::Paint() {
  PAINTSTRUCT ps{};
  HDC hdc = ::BeginPaint(m_hWnd, &ps);
  RECT r{};
  ::GetClientRect(m_hWnd, &r);
  FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
  const bool pushed = (SendMessage(BM_GETSTATE) & BST_PUSHED) != 0;
  // BF_ADJUST shrinks r to the inside of the edge, and the swatch and the arrow are placed from
  // that smaller rectangle.
  DrawEdge(hdc, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
  // The swatch at the left, a drop arrow at the right.
  const int arrow = 12;
  // In a button 60 wide r now runs from 2 to 58, so the swatch spans 5 to 43. The max keeps it at
  // least one pixel wide on a very narrow button.
  RECT swatch{r.left + 3, r.top + 3, std::max(r.left + 4, r.right - arrow - 3), r.bottom - 3};
  fill(hdc, swatch, m_Color == static_cast<COLORREF>(-1) ? m_ColorAutomatic : m_Color);
  FrameRect(hdc, &swatch, GetSysColorBrush(COLOR_BTNSHADOW));
  const int cx = r.right - arrow / 2 - 2, cy = (r.top + r.bottom) / 2;
  POINT tri[3] = {{cx - 3, cy - 1}, {cx + 3, cy - 1}, {cx, cy + 2}};
  HGDIOBJ old_brush = SelectObject(hdc, GetSysColorBrush(COLOR_BTNTEXT));
  // Without a pen the arrow is filled by the brush alone and gets no outline.
  HGDIOBJ old_pen = SelectObject(hdc, GetStockObject(NULL_PEN));
  Polygon(hdc, tri, 3);
  // The old objects go back before EndPaint, since the device context must not be released with
  // these still selected.
  SelectObject(hdc, old_pen);
  SelectObject(hdc, old_brush);
  ::EndPaint(m_hWnd, &ps);
}

// --- the colour dialog -----------------------------------------------------------

CBCGColorDialog::CBCGColorDialog(COLORREF clrInit, DWORD, CWnd* pParentWnd)
    : m_nRed(GetRValue(clrInit)), m_nGreen(GetGValue(clrInit)), m_nBlue(GetBValue(clrInit)) {
  m_pParentWnd = pParentWnd;
}

CBCGColorDialog::~CBCGColorDialog() = default;

INT_PTR CBCGColorDialog::DoModal() {
  constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82;
  // Holds the template's memory, so it has to live until CDialog::DoModal returns.
  tw::detail::DialogTemplateWriter writer;
  // The 8 is the number of items and must match the calls below: three labels, three edits and two
  // buttons.
  writer.header(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER, 8, 150, 84);
  // Each label comes directly before its edit because Alt with the underlined letter moves the
  // focus to the next control that takes it. Alt+R thus reaches the red edit.
  writer.item(SS_LEFT, 7, 9, 40, 10, 0xFFFF, kStatic, "&Red:");
  writer.item(WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 50, 7, 40, 12, BCGCOLORDLG_IDC_RED, kEdit, "");
  writer.item(SS_LEFT, 7, 27, 40, 10, 0xFFFF, kStatic, "&Green:");
  writer.item(WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 50, 25, 40, 12, BCGCOLORDLG_IDC_GREEN, kEdit, "");
  writer.item(SS_LEFT, 7, 45, 40, 10, 0xFFFF, kStatic, "&Blue:");
  writer.item(WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 50, 43, 40, 12, BCGCOLORDLG_IDC_BLUE, kEdit, "");
  writer.item(WS_TABSTOP | BS_DEFPUSHBUTTON, 38, 64, 50, 14, IDOK, kButton, "OK");
  writer.item(WS_TABSTOP, 93, 64, 50, 14, IDCANCEL, kButton, "Cancel");
  if (!InitModalIndirect(static_cast<LPCDLGTEMPLATE>(writer.data()), m_pParentWnd)) return -1;
  return CDialog::DoModal();
}

BOOL CBCGColorDialog::OnInitDialog() {
  // The base class fills the edits through DoDataExchange, so the three channel members must be
  // set before this.
  CDialog::OnInitDialog();
  SetWindowText("Colors");
  // TRUE lets the system set the focus, which goes to the first tab stop, the red edit.
  return TRUE;
}

void CBCGColorDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, BCGCOLORDLG_IDC_RED, m_nRed);
  // Each check directly follows its own transfer, because a failed check puts the focus back on
  // the control exchanged last. Entering 300 for red shows the range message and keeps the dialog
  // open.
  DDV_MinMaxInt(pDX, m_nRed, 0, 255);
  DDX_Text(pDX, BCGCOLORDLG_IDC_GREEN, m_nGreen);
  DDV_MinMaxInt(pDX, m_nGreen, 0, 255);
  DDX_Text(pDX, BCGCOLORDLG_IDC_BLUE, m_nBlue);
  DDV_MinMaxInt(pDX, m_nBlue, 0, 255);
}
