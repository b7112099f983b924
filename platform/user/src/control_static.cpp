// The "Static" control: labels, icons, bitmaps, frames and rectangles. Its
// images and the SS_NOTIFY notifications; the painting is
// control_static_paint.cpp.
#include "user/src/lower_api.h"

#include "base/internal/fixme.h"
#include "user/src/control_button.h"
#include "user/src/control_paint.h"
#include "user/internal/wnd.h"

namespace tw::user {
namespace {

// Extra window bytes.
constexpr int kImageOffset = 0;
// Each slot is as wide as a pointer, so it can hold a handle: on a 64-bit build the image sits at
// 0, the font at 8, and the window needs 16 extra bytes. Extra bytes start as zero, so both read
// as null until a message sets them.
constexpr int kFontOffset = sizeof(LONG_PTR);
constexpr int kExtraBytes = 2 * sizeof(LONG_PTR);

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE)); }
// The type is a number within the mask, not a set of flags, so it has to be compared whole;
// testing it with & would confuse types that share bits.
DWORD type_of(HWND hwnd) { return style_of(hwnd) & SS_TYPEMASK; }
bool notifies(HWND hwnd) { return (style_of(hwnd) & SS_NOTIFY) != 0; }

// The command goes out as BN_-style controls send it: id in the low word, code in the high word,
// the control's handle in lParam. SendMessageA returns after the parent has handled it, so the
// parent may change or destroy the control meanwhile.
void notify_parent(HWND hwnd, WORD code) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  auto id = static_cast<WORD>(GetWindowLongPtrA(hwnd, GWLP_ID));
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(hwnd));
}

// Whether an image of this type fits the static's style.
bool image_fits(HWND hwnd, WPARAM image_type) {
  // Guards both setting and reading, because all image types share one slot. A mismatched type
  // gets 0 and leaves the slot as it was.
  switch (type_of(hwnd)) {
    case SS_ICON: return image_type == IMAGE_ICON || image_type == IMAGE_CURSOR;
    case SS_BITMAP: return image_type == IMAGE_BITMAP;
    case SS_ENHMETAFILE: return image_type == IMAGE_ENHMETAFILE;
    default: return false;
  }
}

LRESULT OnNcCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
  if (!cs) return DefWindowProcA(hwnd, WM_NCCREATE, wParam, lParam);
  // An icon or bitmap static names its image resource in its text; loading
  // it is not done yet.
  DWORD type = static_cast<DWORD>(cs->style) & SS_TYPEMASK;
  // The ordinal test must come first: an ordinal is a small number in a pointer, and reading its
  // first character would be an access to a bad address.
  bool named = cs->lpszName && (IS_INTRESOURCE(cs->lpszName) || cs->lpszName[0] != '\0');
  if ((type == SS_ICON || type == SS_BITMAP) && named) tw::detail::fixme("Static image from a resource name");
  // A resource ordinal is no text: the default procedure must not read it.
  if (cs->lpszName && IS_INTRESOURCE(cs->lpszName)) {
    // The caller's structure is const, so the name is cleared in a local copy that lives through
    // the call.
    CREATESTRUCTA copy = *cs;
    copy.lpszName = nullptr;
    return DefWindowProcA(hwnd, WM_NCCREATE, wParam, reinterpret_cast<LPARAM>(&copy));
  }
  return DefWindowProcA(hwnd, WM_NCCREATE, wParam, lParam);
}

// The previous handle is returned, 0 at first. Nothing here destroys the replaced icon; it is
// handed back to the sender.
LRESULT OnSetIcon(HWND hwnd, WPARAM icon) {
  if (type_of(hwnd) != SS_ICON) return 0;
  return SetWindowLongPtrA(hwnd, kImageOffset, static_cast<LONG_PTR>(icon));
}

LRESULT OnGetIcon(HWND hwnd) {
  if (type_of(hwnd) != SS_ICON) return 0;
  return GetWindowLongPtrA(hwnd, kImageOffset);
}

LRESULT OnSetImage(HWND hwnd, WPARAM image_type, LPARAM image) {
  if (!image_fits(hwnd, image_type)) return 0;
  return SetWindowLongPtrA(hwnd, kImageOffset, image);
}

LRESULT OnGetImage(HWND hwnd, WPARAM image_type) {
  if (!image_fits(hwnd, image_type)) return 0;
  return GetWindowLongPtrA(hwnd, kImageOffset);
}

LRESULT OnEnable(HWND hwnd, BOOL enabled) {
  if (notifies(hwnd)) notify_parent(hwnd, enabled ? STN_ENABLE : STN_DISABLE);
  return 0;
}

LRESULT OnSetFont(HWND hwnd, WPARAM font) {
  SetWindowLongPtrA(hwnd, kFontOffset, static_cast<LONG_PTR>(font));
  return 0;
}

LRESULT StaticMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// A new text, image or enabled state shows at the next paint.
LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The message is handled first so that the repaint is asked for with the new state already
  // stored.
  const LRESULT result = StaticMessage(hwnd, msg, wParam, lParam);
  if (msg == WM_SETTEXT || msg == WM_ENABLE || msg == STM_SETICON || msg == STM_SETIMAGE ||
      (msg == WM_SETFONT && lParam))
    ctl::repaint(hwnd);
  return result;
}

LRESULT StaticMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // WM_PAINT passes a null device context, while WM_PRINTCLIENT brings the one to draw into in
    // wParam.
    case WM_PAINT:
    case WM_PRINTCLIENT:
      return ctl::paint_static(hwnd, msg == WM_PAINT ? nullptr : reinterpret_cast<HDC>(wParam),
                               reinterpret_cast<HANDLE>(GetWindowLongPtrA(hwnd, kImageOffset)),
                               reinterpret_cast<HFONT>(GetWindowLongPtrA(hwnd, kFontOffset)));
    case WM_NCCREATE: return OnNcCreate(hwnd, wParam, lParam);
    // Without SS_NOTIFY the mouse passes through to the window below.
    case WM_NCHITTEST: return notifies(hwnd) ? DefWindowProcA(hwnd, msg, wParam, lParam) : HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_LBUTTONDOWN:
      if (notifies(hwnd)) notify_parent(hwnd, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (notifies(hwnd)) notify_parent(hwnd, STN_DBLCLK);
      return 0;
    case WM_ENABLE: return OnEnable(hwnd, static_cast<BOOL>(wParam));
    case WM_SETFONT: return OnSetFont(hwnd, wParam);
    case WM_GETFONT: return GetWindowLongPtrA(hwnd, kFontOffset);
    // STM_SETICON carries the handle in wParam; STM_SETIMAGE has the type there and the handle in
    // lParam.
    case STM_SETICON: return OnSetIcon(hwnd, wParam);
    case STM_GETICON: return OnGetIcon(hwnd);
    case STM_SETIMAGE: return OnSetImage(hwnd, wParam, lParam);
    case STM_GETIMAGE: return OnGetImage(hwnd, wParam);
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

void register_static_class() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and STN_DBLCLK would not be sent.
  wc.style = CS_DBLCLKS | CS_PARENTDC;
  wc.lpfnWndProc = StaticProc;
  wc.cbWndExtra = kExtraBytes;
  wc.lpszClassName = "Static";
  register_system_class(wc);
}

}  // namespace tw::user
