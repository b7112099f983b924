// The handle table of GDI objects, stock objects and object creation.
#include "gdi/internal/objects.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include <winbase.h>
#include <winerror.h>

#include "base/internal/fixme.h"

namespace tw::gdi {
namespace {

// Hands out handles for shared GDI objects and resolves them again through one table guarded by a
// mutex. The creation functions fill an object completely and then pass it to add_object, so other
// threads see it only when it is ready. Lookups return a shared_ptr, which keeps an object alive
// for its holder even if it is removed meanwhile. Stock objects live in the same table with their
// flag set, and DeleteObject leaves them there while reporting success.
struct Table {
  std::mutex mutex;
  std::unordered_map<DWORD, std::shared_ptr<Object>> objects;
  // Values start high and step by 4 so that they stand out from window and
  // kernel handles in a trace; never 0, never reused.
  DWORD next = 0x00A00004;
};

// The table is allocated once and not freed, so handles still resolve while static objects are
// destroyed at exit.
Table& table() {
  static Table* t = new Table;
  return *t;
}

// The flag is set before the object enters the table, so DeleteObject cannot find it unflagged.
template <class T>
HGDIOBJ add_stock(std::shared_ptr<T> obj) {
  obj->stock = true;
  return add_object(std::move(obj));
}

HGDIOBJ make_stock(int index) {
  auto brush = [](UINT style, COLORREF c) {
    auto b = std::make_shared<Brush>();
    b->style = style;
    b->color = c;
    return add_stock(b);
  };
  auto pen = [](int style, COLORREF c) {
    auto p = std::make_shared<Pen>();
    p->style = style;
    p->color = c;
    return add_stock(p);
  };
  switch (index) {
    case WHITE_BRUSH: return brush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH: return brush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH: return brush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH: return brush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH: return brush(BS_SOLID, 0);
    case NULL_BRUSH: return brush(BS_NULL, 0);
    case WHITE_PEN: return pen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN: return pen(PS_SOLID, 0);
    case NULL_PEN: return pen(PS_NULL, 0);
    case DC_BRUSH: {
      auto b = std::make_shared<Brush>();
      b->dc_brush = true;
      return add_stock(b);
    }
    case DC_PEN: {
      auto p = std::make_shared<Pen>();
      p->dc_pen = true;
      return add_stock(p);
    }
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
    case DEFAULT_GUI_FONT: {
      auto f = std::make_shared<Font>();
      f->lf.lfHeight = TW_FONT_CELL_HEIGHT;
      f->lf.lfWeight = FW_NORMAL;  // every stock font draws plain, the system font too
      std::strcpy(f->lf.lfFaceName, index == DEFAULT_GUI_FONT ? "MS Shell Dlg" : "System");
      if (index == OEM_FIXED_FONT || index == ANSI_FIXED_FONT || index == SYSTEM_FIXED_FONT)
        f->lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
      return add_stock(f);
    }
    default: return nullptr;
  }
}

}  // namespace

// The value is read and advanced under the lock, so two threads cannot get the same handle. The
// first object gets 0x00A00004, the next 0x00A00008.
HGDIOBJ add_object(std::shared_ptr<Object> obj) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  const DWORD v = t.next;
  t.next += 4;
  t.objects.emplace(v, std::move(obj));
  return ValueToHandle<HGDIOBJ>(v);
}

std::shared_ptr<Object> find_object(HGDIOBJ h) {
  if (!h) return nullptr;
  Table& t = table();
  std::lock_guard lock(t.mutex);
  auto it = t.objects.find(HandleToValue(h));
  return it == t.objects.end() ? nullptr : it->second;
}

// Drops the table's reference only. The stock and selection checks are in DeleteObject, so a
// direct caller must make its own.
bool remove_object(HGDIOBJ h) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  return t.objects.erase(HandleToValue(h)) != 0;
}

std::size_t object_count() {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  return t.objects.size();
}

std::shared_ptr<Bitmap> make_bitmap(int width, int height, int bpp, bool bottom_up) {
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
  // Each side may reach 32767, but the area is capped at 2^26 pixels, or 256 MB of px: 8192 x 8192
  // passes, 8193 x 8192 does not.
  if (static_cast<long long>(width) * height > (1LL << 26)) return nullptr;
  auto b = std::make_shared<Bitmap>();
  b->width = width;
  b->height = height;
  b->bpp = bpp;
  b->bottom_up = bottom_up;
  // One 32-bit word per pixel whatever bpp says, so a monochrome bitmap takes as much memory as a
  // colour one.
  b->px.assign(static_cast<std::size_t>(width) * height, 0);
  return b;
}

HGDIOBJ stock_bitmap() {
  static HGDIOBJ h = [] {
    auto b = make_bitmap(1, 1, 1, false);
    return add_stock(b);
  }();
  return h;
}

}  // namespace tw::gdi

using namespace tw::gdi;

// The local mutex is held while add_object takes the table's mutex; code holding the table's mutex
// must not call this. An index without a stock object stays null and is tried again on the next
// call.
HGDIOBJ GetStockObject(int index) {
  static std::mutex m;
  static HGDIOBJ made[DC_PEN + 1] = {};
  if (index < 0 || index > DC_PEN) return nullptr;
  std::lock_guard lock(m);
  if (!made[index]) made[index] = make_stock(index);
  return made[index];
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto p = std::make_shared<Pen>();
  p->style = style;
  // Width 0 or less becomes 1, so a stored pen is at least one pixel wide.
  p->width = std::max(width, 1);
  // Drops the top byte of the COLORREF, leaving plain 0x00BBGGRR.
  p->color = color & 0xFFFFFF;
  return static_cast<HPEN>(add_object(p));
}

HPEN CreatePenIndirect(const LOGPEN* lp) {
  return lp ? CreatePen(static_cast<int>(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor) : nullptr;
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  // A null pointer and an unsupported style fail with the same error, but only the style is
  // logged.
  if (!lb || lb->lbStyle > BS_HATCHED) {
    if (lb) tw::detail::fixme("CreateBrushIndirect style " + std::to_string(lb->lbStyle));
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto b = std::make_shared<Brush>();
  b->style = lb->lbStyle;
  b->color = lb->lbColor & 0xFFFFFF;
  b->hatch = lb->lbHatch;
  return static_cast<HBRUSH>(add_object(b));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  LOGBRUSH lb{BS_SOLID, color, 0};
  return CreateBrushIndirect(&lb);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  LOGBRUSH lb{BS_HATCHED, color, static_cast<ULONG_PTR>(hatch)};
  return CreateBrushIndirect(&lb);
}

DWORD GetObjectType(HGDIOBJ obj) {
  auto o = find_object(obj);
  if (!o) SetLastError(ERROR_INVALID_HANDLE);
  // A window's context is stored as OBJ_MEMDC so that find_dc accepts it; only its window field
  // tells it apart here.
  if (o && o->type == OBJ_MEMDC && static_cast<const Dc&>(*o).window) return OBJ_DC;
  return o ? o->type : 0;
}

BOOL DeleteObject(HGDIOBJ obj) {
  auto o = find_object(obj);
  if (!o || o->type == OBJ_MEMDC) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (o->stock) return TRUE;
  // A context still holds the object as current, so the handle must stay valid.
  if (o->selected > 0) return FALSE;
  return remove_object(obj) ? TRUE : FALSE;
}

int GetObjectA(HGDIOBJ obj, int size, LPVOID buffer) {
  auto o = find_object(obj);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // A null buffer asks for the full size; otherwise the copy is cut to the caller's size. A
  // 16-byte LOGPEN requested with size 10 copies 10 bytes and returns 10.
  auto give = [&](const void* data, int n) {
    if (!buffer) return n;
    const int k = std::min(size, n);
    if (k <= 0) return 0;
    std::memcpy(buffer, data, static_cast<std::size_t>(k));
    return k;
  };
  switch (o->type) {
    case OBJ_PEN: {
      auto& p = static_cast<Pen&>(*o);
      LOGPEN lp{static_cast<UINT>(p.style), {p.width, 0}, p.color};
      return give(&lp, sizeof lp);
    }
    case OBJ_BRUSH: {
      auto& b = static_cast<Brush&>(*o);
      LOGBRUSH lb{b.style, b.color, b.hatch};
      return give(&lb, sizeof lb);
    }
    case OBJ_FONT: return give(&static_cast<Font&>(*o).lf, sizeof(LOGFONTA));
    case OBJ_BITMAP: {
      auto& b = static_cast<Bitmap&>(*o);
      DIBSECTION ds{};
      ds.dsBm.bmWidth = b.width;
      ds.dsBm.bmHeight = b.height;
      ds.dsBm.bmPlanes = 1;
      ds.dsBm.bmBitsPixel = static_cast<WORD>(b.bpp);
      // Monochrome rows are reported as padded to 16 bits: width 17 gives (32 / 16) * 2 = 4 bytes.
      ds.dsBm.bmWidthBytes = b.bpp == 1 ? ((b.width + 15) / 16) * 2 : b.width * 4;
      // Points into the bitmap's own pixels, so it is valid only while the object lives and px is
      // not resized.
      ds.dsBm.bmBits = b.dib ? b.px.data() : nullptr;
      // The full DIBSECTION goes only to a caller with room for it; a smaller or null buffer gets
      // the BITMAP part or its size.
      if (b.dib && buffer && size >= static_cast<int>(sizeof ds)) {
        ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
        ds.dsBmih.biWidth = b.width;
        // A negative height marks top-down rows.
        ds.dsBmih.biHeight = b.bottom_up ? b.height : -b.height;
        ds.dsBmih.biPlanes = 1;
        ds.dsBmih.biBitCount = 32;
        ds.dsBmih.biSizeImage = static_cast<DWORD>(b.width * 4 * b.height);
        return give(&ds, sizeof ds);
      }
      return give(&ds.dsBm, sizeof ds.dsBm);
    }
    default: return 0;
  }
}
