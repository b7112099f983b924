// The extended combo box (contract in commctrl_comboex.h): a "ComboBox"
// child owner-drawn by this control, with the items' images kept here.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/internal/fixme.h"
#include "user/src/control_comboex.h"
#include "user/internal/control_channel.h"
#include "user/internal/wnd.h"
#include "user/src/lower_api.h"

namespace tw::user {
namespace {

// Wraps a "ComboBox" child that holds the texts and the selection, while a vector beside it holds
// the picture data of the same rows. Messages that add or remove rows go through this control so
// that both sides change together; many other combo messages pass straight to the child. The child
// asks its parent, this control, to measure and draw the rows, and draw_item joins the child's
// text with the vector's record by index. The child's notifications are sent on under the
// control's own id and handle. State is made at WM_NCCREATE, before WM_CREATE needs it, and
// dropped at WM_NCDESTROY.
constexpr int kComboId = 1001;

// What the child cannot store for a row. Fields that the inserting mask leaves out stay 0, so a
// row added by plain CB_ADDSTRING has image 0, not "no image"; a negative index is what draws
// none.
struct ExItem {
  int image = 0, selected_image = 0, overlay = 0, indent = 0;
  LPARAM param = 0;
};

struct ComboEx {
  HWND combo = nullptr;
  // The caller's list: it is used for drawing and measuring here, and not destroyed with the
  // control.
  HIMAGELIST images = nullptr;
  std::vector<ExItem> items;  // parallel to the child's items
  DWORD ex_style = 0;
};

// Per thread, like the windows themselves, so a lookup from another thread finds nothing.
std::unordered_map<HWND, std::unique_ptr<ComboEx>>& boxes() {
  thread_local std::unordered_map<HWND, std::unique_ptr<ComboEx>> map;
  return map;
}

// Null for a window without state: before WM_NCCREATE, after WM_NCDESTROY, or when the handle is
// not such a control. It never creates an entry.
ComboEx* box_of(HWND hwnd) {
  auto it = boxes().find(hwnd);
  return it == boxes().end() ? nullptr : it->second.get();
}

int count(const ComboEx& b) { return static_cast<int>(SendMessageA(b.combo, CB_GETCOUNT, 0, 0)); }

LRESULT on_create(HWND hwnd, const CREATESTRUCTA* cs) {
  ComboEx& b = *box_of(hwnd);
  const DWORD kind = (cs->style & 3) ? (cs->style & 3) : CBS_DROPDOWNLIST;
  if (kind != CBS_DROPDOWNLIST) tw::detail::fixme("ComboBoxEx32 with an edit");
  // CBS_HASSTRINGS makes the owner-drawn child keep the texts, which draw_item and get_item read
  // back. CBS_SORT is left out because sorting would move rows away from their records in items.
  b.combo = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST |
                                                   CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | (cs->style & WS_TABSTOP),
                            0, 0, cs->cx, cs->cy, hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboId)),
                            nullptr, nullptr);
  // Answering -1 to WM_CREATE makes the creation of the whole control fail.
  return b.combo ? 0 : -1;
}

LRESULT insert(HWND hwnd, ComboEx& b, const COMBOBOXEXITEMA* in) {
  if (!in) return -1;
  const int n = count(b);
  // A negative iItem appends. With 3 rows, -1 becomes 3, while 5 is past the end and refused.
  const int at = in->iItem < 0 ? n : static_cast<int>(in->iItem);
  if (at > n) return -1;
  // The child refuses a null string, so a row without usable text, or with text meant to come from
  // a callback, is stored as an empty one.
  const char* text = (in->mask & CBEIF_TEXT) && in->pszText && in->pszText != LPSTR_TEXTCALLBACKA ? in->pszText : "";
  const LRESULT got = SendMessageA(b.combo, CB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
  if (got < 0) return -1;
  ExItem item;
  if (in->mask & CBEIF_IMAGE) item.image = in->iImage;
  if (in->mask & CBEIF_SELECTEDIMAGE) item.selected_image = in->iSelectedImage;
  if (in->mask & CBEIF_OVERLAY) item.overlay = in->iOverlay;
  if (in->mask & CBEIF_INDENT) item.indent = in->iIndent;
  if (in->mask & CBEIF_LPARAM) item.param = in->lParam;
  // The child goes first and its answer is the place used here: a refused insertion leaves items
  // untouched, and an accepted one lands at the same index on both sides.
  b.items.insert(b.items.begin() + got, item);
  InvalidateRect(hwnd, nullptr, TRUE);
  return got;
}

// The item a message names: iItem -1 is the field's (the current) one.
int index_of(const ComboEx& b, INT_PTR i) {
  // With nothing selected CB_GETCURSEL answers -1, which fails the range check, so asking for the
  // field's item then finds none.
  const int n = static_cast<int>(i < 0 ? SendMessageA(b.combo, CB_GETCURSEL, 0, 0) : i);
  return n >= 0 && n < static_cast<int>(b.items.size()) ? n : -1;
}

// Fills the fields named in the mask and leaves the others as the caller had them.
LRESULT get_item(ComboEx& b, COMBOBOXEXITEMA* out) {
  if (!out) return FALSE;
  const int i = index_of(b, out->iItem);
  if (i < 0) return FALSE;
  const ExItem& item = b.items[static_cast<std::size_t>(i)];
  if ((out->mask & CBEIF_TEXT) && out->pszText && out->cchTextMax > 0) {
    const LRESULT len = SendMessageA(b.combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    // One byte more than the length, for the terminator CB_GETLBTEXT writes; a CB_ERR length
    // counts as 0.
    std::string text(static_cast<std::size_t>(std::max<LRESULT>(len, 0)) + 1, '\0');
    SendMessageA(b.combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    // lstrcpynA counts the terminator in cchTextMax: with 4, "Apple" comes back as "App".
    lstrcpynA(out->pszText, text.c_str(), out->cchTextMax);
  }
  if (out->mask & CBEIF_IMAGE) out->iImage = item.image;
  if (out->mask & CBEIF_SELECTEDIMAGE) out->iSelectedImage = item.selected_image;
  if (out->mask & CBEIF_OVERLAY) out->iOverlay = item.overlay;
  if (out->mask & CBEIF_INDENT) out->iIndent = item.indent;
  if (out->mask & CBEIF_LPARAM) out->lParam = item.param;
  return TRUE;
}

LRESULT set_item(HWND hwnd, ComboEx& b, const COMBOBOXEXITEMA* in) {
  if (!in) return FALSE;
  const int i = index_of(b, in->iItem);
  if (i < 0) return FALSE;
  ExItem& item = b.items[static_cast<std::size_t>(i)];
  if ((in->mask & CBEIF_TEXT) && in->pszText && in->pszText != LPSTR_TEXTCALLBACKA) {
    const LRESULT current = SendMessageA(b.combo, CB_GETCURSEL, 0, 0);
    // Deleting the row discards its item data, so the value is read first and put back on the new
    // row.
    const LRESULT data = SendMessageA(b.combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0);
    // A combo box has no message to change a row's text, so the row is deleted and inserted again
    // at the same index. The messages go to the child directly: sent through this control, the
    // deletion would also erase the row's record, which item still refers to.
    SendMessageA(b.combo, CB_DELETESTRING, static_cast<WPARAM>(i), 0);
    SendMessageA(b.combo, CB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(in->pszText));
    SendMessageA(b.combo, CB_SETITEMDATA, static_cast<WPARAM>(i), data);
    // The deleted row took the selection with it; selecting it again also refreshes the text in
    // the field.
    if (current == i) SendMessageA(b.combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  }
  if (in->mask & CBEIF_IMAGE) item.image = in->iImage;
  if (in->mask & CBEIF_SELECTEDIMAGE) item.selected_image = in->iSelectedImage;
  if (in->mask & CBEIF_OVERLAY) item.overlay = in->iOverlay;
  if (in->mask & CBEIF_INDENT) item.indent = in->iIndent;
  if (in->mask & CBEIF_LPARAM) item.param = in->lParam;
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

// The child's rows: image, then text, as the control draws them.
LRESULT draw_item(ComboEx& b, const DRAWITEMSTRUCT* di) {
  if (!di) return FALSE;
  HDC hdc = di->hDC;
  RECT r = di->rcItem;
  const bool selected = (di->itemState & ODS_SELECTED) != 0;
  FillRect(hdc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const int i = static_cast<int>(di->itemID);
  // An empty field arrives with itemID -1. Its background has been filled by now, and there is
  // nothing more to draw.
  if (i < 0 || i >= static_cast<int>(b.items.size())) return TRUE;
  const ExItem& item = b.items[static_cast<std::size_t>(i)];
  // Ten pixels per indent step: from a left edge of 0, indent 2 starts the image at 22, and a
  // 16-pixel image puts the text at 41.
  int x = r.left + 2 + item.indent * 10;
  int cx = 0, cy = 0;
  if (b.images && ImageList_GetIconSize(b.images, &cx, &cy)) {
    const bool field = (di->itemState & ODS_COMBOBOXEDIT) != 0;
    const int image = field || selected ? item.selected_image : item.image;
    if (image >= 0) ImageList_Draw(b.images, image, hdc, x, r.top + std::max(0, (r.bottom - r.top - cy) / 2), ILD_TRANSPARENT);
    // Moves on even when no image was drawn, so the texts of rows with and without one line up.
    x += cx + 3;
  }
  const LRESULT len = SendMessageA(b.combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
  std::string text(static_cast<std::size_t>(std::max<LRESULT>(len, 0)) + 1, '\0');
  SendMessageA(b.combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT t{x, r.top, r.right, r.bottom};
  DrawTextA(hdc, text.c_str(), -1, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  return TRUE;
}

LRESULT message(HWND hwnd, ComboEx& b, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: return on_create(hwnd, reinterpret_cast<const CREATESTRUCTA*>(lp));
    case CBEM_INSERTITEMA: return insert(hwnd, b, reinterpret_cast<const COMBOBOXEXITEMA*>(lp));
    case CBEM_GETITEMA: return get_item(b, reinterpret_cast<COMBOBOXEXITEMA*>(lp));
    case CBEM_SETITEMA: return set_item(hwnd, b, reinterpret_cast<const COMBOBOXEXITEMA*>(lp));
    // The previous list is handed back, leaving its release to the caller.
    case CBEM_SETIMAGELIST: {
      HIMAGELIST old = b.images;
      b.images = reinterpret_cast<HIMAGELIST>(lp);
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case CBEM_GETIMAGELIST: return reinterpret_cast<LRESULT>(b.images);
    case CBEM_GETCOMBOCONTROL: return reinterpret_cast<LRESULT>(b.combo);
    case CBEM_GETEDITCONTROL: return 0;
    case CBEM_SETEXTENDEDSTYLE: {
      const DWORD old = b.ex_style;
      // wp selects the bits to change, and 0 replaces the whole value. With old style 5, wp 3 and
      // lp 2, bit 4 is kept and 2 comes in, giving 6.
      b.ex_style = wp ? (b.ex_style & ~static_cast<DWORD>(wp)) | (static_cast<DWORD>(lp) & static_cast<DWORD>(wp)) : static_cast<DWORD>(lp);
      return old;
    }
    case CBEM_GETEXTENDEDSTYLE: return b.ex_style;
    case CBEM_HASEDITCHANGED: return FALSE;
    case CB_DELETESTRING: {
      const LRESULT r = SendMessageA(b.combo, CB_DELETESTRING, wp, 0);
      // Erased only after the child has accepted the deletion, so a bad index changes neither
      // side.
      if (r >= 0 && wp < b.items.size()) b.items.erase(b.items.begin() + static_cast<std::ptrdiff_t>(wp));
      return r;
    }
    case CB_RESETCONTENT:
      b.items.clear();
      return SendMessageA(b.combo, CB_RESETCONTENT, 0, 0);
    // Routed through insert rather than to the child, so that the new row gets a record too;
    // otherwise later rows would show their neighbours' images.
    case CB_ADDSTRING: case CB_INSERTSTRING: {
      COMBOBOXEXITEMA item{};
      item.mask = CBEIF_TEXT;
      item.iItem = msg == CB_ADDSTRING ? -1 : static_cast<INT_PTR>(wp);
      item.pszText = reinterpret_cast<LPSTR>(lp);
      return insert(hwnd, b, &item);
    }
    case WM_COMMAND:
      // The child's notifications are the control's to its parent.
      if (reinterpret_cast<HWND>(lp) == b.combo && GetParent(hwnd))
        return SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), HIWORD(wp)),
                            reinterpret_cast<LPARAM>(hwnd));
      return 0;
    case WM_DRAWITEM: return draw_item(b, reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
    case WM_MEASUREITEM: {
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      int cx = 0, cy = 0;
      // An image 32 high gives rows of 34, one 10 high the minimum of 16. Without an image list
      // the height the child proposed stays.
      if (mi && b.images && ImageList_GetIconSize(b.images, &cx, &cy)) mi->itemHeight = static_cast<UINT>(std::max(cy + 2, 16));
      return TRUE;
    }
    // A closed drop-down child takes the new height as its dropped height and stays as tall as its
    // field.
    case WM_SIZE: MoveWindow(b.combo, 0, 0, LOWORD(lp), HIWORD(lp), TRUE); return 0;
    case WM_ENABLE: EnableWindow(b.combo, static_cast<BOOL>(wp)); return 0;
    case WM_SETFOCUS: SetFocus(b.combo); return 0;
    case WM_SETFONT: return SendMessageA(b.combo, WM_SETFONT, wp, lp);
    case WM_GETFONT: return SendMessageA(b.combo, WM_GETFONT, 0, 0);
    case WM_GETDLGCODE: return SendMessageA(b.combo, WM_GETDLGCODE, wp, lp);
    case WM_GETTEXT: case WM_GETTEXTLENGTH: case WM_SETTEXT: return SendMessageA(b.combo, msg, wp, lp);
    default:
      // Forwarded unchanged; the cases above have already taken insertion, deletion and reset,
      // which must update items as well.
      if (msg >= CB_GETEDITSEL && msg <= 0x0165) return SendMessageA(b.combo, msg, wp, lp);
      if (msg >= WM_USER && msg < WM_USER + 0x100) tw::detail::fixme("ComboBoxEx32 WM_USER+" + std::to_string(msg - WM_USER));
      return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

LRESULT CALLBACK comboex_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto& map = boxes();
    // Drops entries whose windows no longer exist before adding the new one; erase returns the
    // next iterator, so the loop can continue.
    for (auto it = map.begin(); it != map.end();) it = IsWindow(it->first) ? std::next(it) : map.erase(it);
    map[hwnd] = std::make_unique<ComboEx>();
    return DefWindowProcA(hwnd, msg, wp, lp);
  }
  if (msg == WM_NCDESTROY) {
    boxes().erase(hwnd);
    return DefWindowProcA(hwnd, msg, wp, lp);
  }
  ComboEx* b = box_of(hwnd);
  return b ? message(hwnd, *b, msg, wp, lp) : DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

void register_comboex_class() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = comboex_proc;
  wc.lpszClassName = WC_COMBOBOXEXA;
  register_system_class(wc);
}

// Builds a plain text report, one line per row, then the selection and dropped state. The row
// count comes from items and the texts from the child. The result is empty for a window with no
// state on the calling thread.
std::string describe_comboex(HWND hwnd) {
  ComboEx* b = box_of(hwnd);
  if (!b) return {};
  std::string out = "count " + std::to_string(b->items.size()) + "\n";
  for (std::size_t i = 0; i < b->items.size(); ++i) {
    const LRESULT len = SendMessageA(b->combo, CB_GETLBTEXTLEN, i, 0);
    std::string text(static_cast<std::size_t>(std::max<LRESULT>(len, 0)) + 1, '\0');
    SendMessageA(b->combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    // Cuts the buffer at its first terminator, so "Two", read into 4 bytes, is quoted as 3
    // characters.
    text.resize(std::strlen(text.c_str()));
    out += "item " + std::to_string(i) + " " + tw::detail::quote_text(text) + " image=" +
           std::to_string(b->items[i].image) + " selimage=" + std::to_string(b->items[i].selected_image) + "\n";
  }
  out += "selection " + std::to_string(SendMessageA(b->combo, CB_GETCURSEL, 0, 0)) + "\n";
  out += "dropped " + std::to_string(SendMessageA(b->combo, CB_GETDROPPEDSTATE, 0, 0) ? 1 : 0) + "\n";
  return out;
}

}  // namespace tw::user
