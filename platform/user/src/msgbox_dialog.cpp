// A message box as a modal dialog of class "#32770": its template is laid
// out from the text, and the dialog manager's loop runs it, so timers,
// posted messages and the calls of other processes are served while it is
// up and a test driver sees it like any modal dialog.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "user/src/lower_api.h"

#include "user/internal/dialog_template.h"
#include "user/internal/msgbox.h"

namespace tw::detail {
namespace {

// Ids of the box's static controls, as the platform numbers them.
constexpr WORD kTextId = 0xFFFF;
constexpr WORD kIconId = 0x0014;

// Layout in dialog units (4 per character cell across, 8 per line down).
constexpr int kMargin = 8;
constexpr int kIconW = 19, kIconH = 20;  // 32 x 32 pixels
constexpr int kIconGap = 6;
constexpr int kButtonMinW = 50, kButtonH = 14, kButtonGap = 4;
constexpr int kCaptionRoom = 24;  // the caption bar's close box
constexpr int kMaxUnits = 32000;  // template coordinates are shorts

const char* button_text(int id) {
  switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "&Abort";
    case IDRETRY: return "&Retry";
    case IDIGNORE: return "&Ignore";
    case IDYES: return "&Yes";
    case IDNO: return "&No";
    case IDTRYAGAIN: return "&Try Again";
    case IDCONTINUE: return "&Continue";
    default: return "";
  }
}

LPCSTR icon_of(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
  }
}

// Text extents in the box's font (the stock GUI font), in pixels.
class Measure {
 public:
  Measure() : m_dc(GetDC(nullptr)), m_old(SelectObject(m_dc, GetStockObject(DEFAULT_GUI_FONT))) {}
  ~Measure() {
    SelectObject(m_dc, m_old);
    ReleaseDC(nullptr, m_dc);
  }
  Measure(const Measure&) = delete;
  Measure& operator=(const Measure&) = delete;
  int width(std::string_view s) const {
    if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    SIZE size{0, 0};
    GetTextExtentPoint32A(m_dc, s.data(), static_cast<int>(s.size()), &size);
    return size.cx;
  }
  int height() const {
    SIZE size{0, 0};
    GetTextExtentPoint32A(m_dc, "X", 1, &size);
    return size.cy;
  }

 private:
  HDC m_dc;
  HGDIOBJ m_old;
};

int units_across(int px) { return std::min(kMaxUnits, (px * 4 + 6) / 7); }
int units_down(int px) { return std::min(kMaxUnits, (px * 8 + 12) / 13); }

using TemplateWriter = DialogTemplateWriter;

constexpr WORD kButtonAtom = 0x80, kStaticAtom = 0x82;

// The box's template: icon, text, then the buttons in a centred row.
TemplateWriter layout(const MessageBoxRequest& box) {
  Measure m;
  // The text's lines end at "\n" (a "\r" before it takes no room).
  int text_px = 0, lines = 0;
  std::size_t start = 0;
  for (bool last = false; !last; ++lines) {
    std::size_t nl = box.text.find('\n', start);
    last = nl == std::string::npos;
    text_px = std::max(text_px, m.width(std::string_view(box.text).substr(start, nl - start)));
    start = nl + 1;
  }
  const bool icon = icon_of(box.type) != nullptr;
  const int text_w = units_across(text_px);
  const int text_h = units_down(std::min(lines, kMaxUnits) * m.height());
  const int text_x = kMargin + (icon ? kIconW + kIconGap : 0);
  const int text_y = kMargin + (icon && text_h < kIconH ? (kIconH - text_h) / 2 : 0);
  const int content_bottom = std::max(text_y + text_h, icon ? kMargin + kIconH : 0);

  int button_w = kButtonMinW;
  for (int id : box.buttons) button_w = std::max(button_w, units_across(m.width(button_text(id))) + 8);
  const int n = static_cast<int>(box.buttons.size());
  const int row_w = n * button_w + (n - 1) * kButtonGap;

  const int cx = std::min(kMaxUnits, std::max({text_x + text_w + kMargin, row_w + 2 * kMargin,
                                                units_across(m.width(box.caption)) + kCaptionRoom}));
  const int buttons_y = std::min(kMaxUnits - kButtonH - kMargin, content_bottom + kMargin);
  const int cy = buttons_y + kButtonH + kMargin;

  TemplateWriter t;
  const WORD items = static_cast<WORD>(n + 1 + (icon ? 1 : 0));
  t.header(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, items, static_cast<short>(cx),
           static_cast<short>(cy));
  if (icon) t.item(SS_ICON, kMargin, kMargin, kIconW, kIconH, kIconId, kStaticAtom, "");
  t.item(SS_LEFT | SS_NOPREFIX | WS_GROUP, static_cast<short>(text_x), static_cast<short>(text_y),
         static_cast<short>(std::min(text_w, kMaxUnits - text_x)), static_cast<short>(text_h), kTextId, kStaticAtom,
         "");
  int x = (cx - row_w) / 2;
  for (int i = 0; i < n; ++i) {
    const int id = box.buttons[static_cast<std::size_t>(i)];
    DWORD style = WS_TABSTOP | (id == box.default_button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (i == 0 ? WS_GROUP : 0);
    t.item(style, static_cast<short>(std::max(0, x)), static_cast<short>(buttons_y), static_cast<short>(button_w),
           kButtonH, static_cast<WORD>(id), kButtonAtom, button_text(id));
    x += button_w + kButtonGap;
  }
  return t;
}

const MessageBoxRequest* request_of(HWND hwnd) {
  return reinterpret_cast<const MessageBoxRequest*>(GetWindowLongPtrA(hwnd, DWLP_USER));
}

BOOL OnInitDialog(HWND hwnd, const MessageBoxRequest& box) {
  SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(&box));
  SetWindowTextA(hwnd, box.caption.c_str());
  SetDlgItemTextA(hwnd, kTextId, box.text.c_str());
  if (LPCSTR icon = icon_of(box.type))
    SendDlgItemMessageA(hwnd, kIconId, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(nullptr, icon)), 0);
  // The focus starts on the default button, wherever it stands in the row.
  if (HWND def = GetDlgItem(hwnd, box.default_button))
    SendMessageA(hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(def), TRUE);
  return FALSE;
}

// A button of the box ends it with its id. IDCANCEL also comes from Esc
// and from closing the box: a box without Cancel takes it only when it is a
// plain OK box, as OK.
void OnCommand(HWND hwnd, int id) {
  const MessageBoxRequest* box = request_of(hwnd);
  if (!box) return;
  if (std::find(box->buttons.begin(), box->buttons.end(), id) != box->buttons.end()) {
    EndDialog(hwnd, id);
  } else if (id == IDCANCEL && (box->type & MB_TYPEMASK) == MB_OK) {
    EndDialog(hwnd, IDOK);
  }
}

INT_PTR CALLBACK BoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: return OnInitDialog(hwnd, *reinterpret_cast<const MessageBoxRequest*>(lParam));
    case WM_COMMAND: OnCommand(hwnd, LOWORD(wParam)); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

int run_message_box_dialog(const MessageBoxRequest& box) {
  if (icon_of(box.type)) MessageBeep(box.type & MB_ICONMASK);
  TemplateWriter t = layout(box);
  // Task and system modal boxes are application modal here: the owner alone
  // is disabled while the box runs.
  INT_PTR r = DialogBoxIndirectParamA(nullptr, static_cast<LPCDLGTEMPLATE>(t.data()), box.owner, BoxProc,
                                      reinterpret_cast<LPARAM>(&box));
  return r > 0 ? static_cast<int>(r) : 0;
}

}  // namespace tw::detail
