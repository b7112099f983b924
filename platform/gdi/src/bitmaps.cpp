// Bitmaps and rectangle regions.
#include <algorithm>
#include <cstring>

#include <winbase.h>
#include <winerror.h>

#include "base/internal/fixme.h"
#include "gdi/internal/objects.h"

using namespace tw::gdi;

// Creates bitmaps and single-rectangle regions and registers them with add_object, which yields
// the handles that callers hold. The bitmap creators check their arguments, let make_bitmap
// allocate the pixels, and report a failure through SetLastError and a null handle. A region is
// one RECT, so the calls that take a region handle resolve it through region(), work on that
// rectangle and mostly classify the result with region_type. Edges are half-open: left and top
// belong to the region, right and bottom do not.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bpp, const void* bits) {
  if (planes != 1 || (bpp != 1 && bpp != 32)) {
    tw::detail::fixme("CreateBitmap with " + std::to_string(planes) + " planes of " + std::to_string(bpp) + " bpp");
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto b = make_bitmap(width, height, static_cast<int>(bpp), false);
  if (!b) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (bits) {
    const auto* src = static_cast<const BYTE*>(bits);
    if (bpp == 32) {
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          std::uint32_t v;
          // Copied bytewise because bits need not be aligned for a 32-bit read. Rows are tightly
          // packed here, and the top byte is dropped so that a stored pixel is 24 bits of colour.
          std::memcpy(&v, src + (static_cast<std::size_t>(y) * width + x) * 4, 4);
          b->at(x, y) = v & 0xFFFFFF;
        }
    } else {
      // Monochrome rows are padded to 16 bits: width 17 gives (17 + 15) / 16 * 2 = 4 bytes. Pixel
      // 9 is then in byte 1 at shift 7 - 1 = 6, since the leftmost pixel is the highest bit.
      const int stride = ((width + 15) / 16) * 2;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          const BYTE byte = src[static_cast<std::size_t>(y) * stride + x / 8];
          b->at(x, y) = (byte >> (7 - x % 8)) & 1 ? 0xFFFFFFu : 0u;
        }
    }
  }
  return static_cast<HBITMAP>(add_object(b));
}

// The depth follows the bitmap selected in hdc, and a null hdc gives 32 bpp. The handle is checked
// before the size, so a bad one fails even when the size is zero.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  int bpp = 32;
  if (hdc) {
    auto dc = find_dc(hdc);
    if (!dc) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    auto sel = find_as<Bitmap>(dc->s.bitmap, OBJ_BITMAP);
    if (sel && sel->bpp == 1) bpp = 1;
  }
  // A zero size gives the 1x1 monochrome bitmap, as on the real platform.
  if (width == 0 || height == 0) return CreateBitmap(1, 1, 1, 1, nullptr);
  return CreateBitmap(width, height, 1, static_cast<UINT>(bpp), nullptr);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* bmi, UINT usage, void** bits, HANDLE section, DWORD) {
  // Cleared first, so that the failing returns below leave the caller a null pointer.
  if (bits) *bits = nullptr;
  if (!bmi || usage != DIB_RGB_COLORS || section) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  // INT32_MIN is refused because negating it below would overflow.
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biBitCount != 32 ||
      (h.biCompression != BI_RGB) || h.biHeight == 0 || h.biHeight == INT32_MIN) {
    if (h.biBitCount != 32) tw::detail::fixme("CreateDIBSection of " + std::to_string(h.biBitCount) + " bpp");
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto b = make_bitmap(h.biWidth, h.biHeight < 0 ? -h.biHeight : h.biHeight, 32, h.biHeight > 0);
  if (!b) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  b->dib = true;
  // The caller reads and writes the pixels directly through this pointer, so px must not be
  // resized while the bitmap is in use.
  if (bits) *bits = b->px.data();
  return static_cast<HBITMAP>(add_object(b));
}

// Regions.

namespace {

std::shared_ptr<Region> region(HRGN h) { return find_as<Region>(h, OBJ_REGION); }

int region_type(const RECT& r) { return r.left >= r.right || r.top >= r.bottom ? NULLREGION : SIMPLEREGION; }

// Sorts the edges, so callers may pass corners in either order: (10, 8, 2, 3) becomes (2, 3, 10,
// 8).
RECT normal(int l, int t, int r, int b) {
  return RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto r = std::make_shared<Region>();
  r->r = normal(left, top, right, bottom);
  return static_cast<HRGN>(add_object(r));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
  auto r = region(rgn);
  if (!r) return FALSE;
  r->r = normal(left, top, right, bottom);
  return TRUE;
}

// An empty region such as (5, 5, 5, 9) is reported as an all-zero box, not with its stored edges.
int GetRgnBox(HRGN rgn, LPRECT rect) {
  auto r = region(rgn);
  if (!r || !rect) return ERROR;
  *rect = region_type(r->r) == NULLREGION ? RECT{} : r->r;
  return region_type(r->r);
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
  auto r = region(rgn);
  if (!r) return ERROR;
  r->r.left += dx;
  r->r.right += dx;
  r->r.top += dy;
  r->r.bottom += dy;
  return region_type(r->r);
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
  auto r = region(rgn);
  return r && x >= r->r.left && x < r->r.right && y >= r->r.top && y < r->r.bottom;
}

int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
  auto d = region(dst), ra = region(a);
  if (!d || !ra) return ERROR;
  // A copy does not look at b, which may therefore be null.
  if (mode == RGN_COPY) {
    d->r = ra->r;
    return region_type(d->r);
  }
  auto rb = region(b);
  if (!rb) return ERROR;
  // Taken by value because dst may be the same region as a or b and is overwritten below.
  const RECT x = ra->r, y = rb->r;
  if (mode == RGN_AND) {
    d->r = RECT{std::max(x.left, y.left), std::max(x.top, y.top), std::min(x.right, y.right), std::min(x.bottom, y.bottom)};
    if (region_type(d->r) == NULLREGION) d->r = RECT{};
    return region_type(d->r);
  }
  if (mode == RGN_OR) {
    // An empty operand is handled first, as its edges would otherwise stretch the bounding box.
    if (region_type(x) == NULLREGION) { d->r = y; return region_type(y); }
    if (region_type(y) == NULLREGION) { d->r = x; return region_type(x); }
    // The union is stored only where it is itself a rectangle: (0, 0, 10, 5) and (0, 5, 10, 9)
    // share their columns and touch at 5, giving (0, 0, 10, 9). Other pairs fall through to ERROR
    // and leave dst unchanged.
    const bool same_cols = x.left == y.left && x.right == y.right && x.top <= y.bottom && y.top <= x.bottom;
    const bool same_rows = x.top == y.top && x.bottom == y.bottom && x.left <= y.right && y.left <= x.right;
    const bool a_in_b = x.left >= y.left && x.right <= y.right && x.top >= y.top && x.bottom <= y.bottom;
    const bool b_in_a = y.left >= x.left && y.right <= x.right && y.top >= x.top && y.bottom <= x.bottom;
    if (same_cols || same_rows || a_in_b || b_in_a) {
      d->r = normal(std::min(x.left, y.left), std::min(x.top, y.top), std::max(x.right, y.right), std::max(x.bottom, y.bottom));
      return SIMPLEREGION;
    }
  }
  tw::detail::fixme("CombineRgn giving a complex region (mode " + std::to_string(mode) + ")");
  return ERROR;
}
