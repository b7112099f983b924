// Icon and cursor handles: their table, drawing and the icon-info calls.
#include <gdi/icon.h>

#include <mutex>
#include <unordered_map>

#include <winbase.h>
#include <winerror.h>

#include "base/internal/fixme.h"
#include "gdi/internal/image_sources.h"
#include "gdi/internal/objects.h"
#include "gdi/src/surface.h"

namespace tw::gdi {
namespace {

// Tables and callers hold entries as pointers to const. A caller that has one can go on reading
// the image while another thread destroys the handle.
struct Entry {
  IconImage img;
  bool shared = false;
};

struct IconTable {
  std::mutex mutex;
  std::unordered_map<DWORD, std::shared_ptr<const Entry>> icons;
  // Apart from the GDI objects' values, never 0, never reused.
  DWORD next = 0x00B00004;
};

// Not freed, so handles still resolve during static destruction.
IconTable& icons() {
  static IconTable* t = new IconTable;
  return *t;
}

// Returns a counted reference taken under the lock, so the image can be used after the lock is
// released. Null for handles not in the table, the null handle among them, since values start
// above 0.
std::shared_ptr<const Entry> entry_of(HICON h) {
  auto& t = icons();
  std::lock_guard lock(t.mutex);
  auto it = t.icons.find(static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(h)));
  return it == t.icons.end() ? nullptr : it->second;
}

}  // namespace

HICON make_icon(IconImage img, bool shared) {
  auto e = std::make_shared<Entry>();
  e->img = std::move(img);
  e->shared = shared;
  auto& t = icons();
  std::lock_guard lock(t.mutex);
  const DWORD h = t.next;
  // A step of 4 for each handle, and a destroyed handle's value is not given out again, so a stale
  // handle finds nothing rather than another icon.
  t.next += 4;
  t.icons.emplace(h, std::move(e));
  return reinterpret_cast<HICON>(static_cast<ULONG_PTR>(h));
}

const IconImage* find_icon(HICON icon) {
  auto e = entry_of(icon);
  // Entries are never changed once made and shared ones never go, so the
  // image outlives the call for any handle the caller still owns.
  return e ? &e->img : nullptr;
}

}  // namespace tw::gdi

using namespace tw::gdi;

// Draws by nearest-pixel scaling, without blending. The frame step and the background brush are
// ignored.
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH, UINT flags) {
  auto e = entry_of(icon);
  auto s = surface(hdc);
  if (!e || !s) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const IconImage& img = e->img;
  // A size of 0 or less means 32 with DI_DEFAULTSIZE, otherwise the image's own size. Width and
  // height are settled separately.
  if (cx <= 0) cx = flags & DI_DEFAULTSIZE ? 32 : img.width;
  if (cy <= 0) cy = flags & DI_DEFAULTSIZE ? 32 : img.height;
  // With neither DI_IMAGE nor DI_MASK set, the icon is drawn as if both were.
  if ((flags & DI_NORMAL) == 0) flags |= DI_NORMAL;
  for (int dy = 0; dy < cy; ++dy) {
    for (int dx = 0; dx < cx; ++dx) {
      // A 32-pixel image drawn 16 wide takes column 10 for dx = 5. The product is formed in 64
      // bits so that large sizes do not overflow.
      const int sx = static_cast<int>(static_cast<long long>(dx) * img.width / cx);
      const int sy = static_cast<int>(static_cast<long long>(dy) * img.height / cy);
      const std::size_t i = static_cast<std::size_t>(sy) * img.width + sx;
      const bool opaque = img.opaque[i] != 0;
      std::uint32_t px;
      // With both bits, transparent pixels leave the surface alone. The single-bit modes write the
      // whole rectangle: the mask as black where opaque and white elsewhere, the image with black
      // where transparent.
      if ((flags & DI_NORMAL) == DI_NORMAL) {
        if (!opaque) continue;
        px = img.px[i];
      } else if (flags & DI_MASK) {
        px = opaque ? 0 : 0xFFFFFF;
      } else {
        px = opaque ? img.px[i] : 0;
      }
      s->put(x + dx + s->ox, y + dy + s->oy, px);
    }
  }
  return TRUE;
}

// Sizes of 0 without DI_DEFAULTSIZE draw the icon at its own size.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) { return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }

BOOL DrawStateA(HDC hdc, HBRUSH, DRAWSTATEPROC, LPARAM lData, WPARAM, int x, int y, int cx, int cy, UINT flags) {
  const UINT kind = flags & 0x000F;
  const UINT state = flags & 0x7FF0;
  if (kind != DST_ICON || state != DSS_NORMAL) {
    tw::detail::fixme("DrawState kind " + std::to_string(kind) + " state " + std::to_string(state));
    return FALSE;
  }
  return DrawIconEx(hdc, x, y, reinterpret_cast<HICON>(lData), cx, cy, 0, nullptr, DI_NORMAL);
}

HICON CopyIcon(HICON icon) {
  auto e = entry_of(icon);
  if (!e) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // The copy has its own pixels and is not shared, so DestroyIcon really removes it even when the
  // source was a shared icon.
  return make_icon(e->img, false);
}

BOOL GetIconInfo(HICON icon, PICONINFO info) {
  auto e = entry_of(icon);
  if (!e || !info) {
    SetLastError(e ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const IconImage& img = e->img;
  // Both bitmaps are made before info is written, so a failure leaves the caller's structure
  // untouched.
  auto color = make_bitmap(img.width, img.height, 32, false);
  auto mask = make_bitmap(img.width, img.height, 1, false);
  if (!color || !mask) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * img.width + x;
      // Transparent pixels are black in the colour bitmap and white in the mask. ANDing the mask
      // and then XORing the colour therefore leaves the background as it was there.
      color->at(x, y) = img.opaque[i] ? img.px[i] : 0;
      mask->at(x, y) = img.opaque[i] ? 0 : 0xFFFFFF;
    }
  info->fIcon = img.cursor ? FALSE : TRUE;
  info->xHotspot = static_cast<DWORD>(img.hot_x);
  info->yHotspot = static_cast<DWORD>(img.hot_y);
  // The two bitmaps are new objects for the caller to delete; the icon does not refer to them.
  info->hbmColor = static_cast<HBITMAP>(add_object(color));
  info->hbmMask = static_cast<HBITMAP>(add_object(mask));
  return TRUE;
}

HICON CreateIconIndirect(PICONINFO info) {
  auto color = info ? find_as<Bitmap>(info->hbmColor, OBJ_BITMAP) : nullptr;
  auto mask = info ? find_as<Bitmap>(info->hbmMask, OBJ_BITMAP) : nullptr;
  // The mask may be taller than the colour bitmap, and then just its upper rows are read. It may
  // not be shorter or differ in width.
  if (!color || !mask || mask->width != color->width || mask->height < color->height) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  IconImage img;
  img.width = color->width;
  img.height = color->height;
  img.cursor = !info->fIcon;
  // Icons get their centre as hot spot, whatever the structure says: 16 for a width of 32. Cursors
  // keep the given one.
  img.hot_x = info->fIcon ? img.width / 2 : static_cast<int>(info->xHotspot);
  img.hot_y = info->fIcon ? img.height / 2 : static_cast<int>(info->yHotspot);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      img.px.push_back(color->at(x, y));
      // A black mask pixel means opaque, the reverse of what GetIconInfo writes. Pixels are
      // copied, so the caller keeps its bitmaps.
      img.opaque.push_back((mask->at(x, y) & 0xFFFFFF) == 0 ? 1 : 0);
    }
  return make_icon(std::move(img), false);
}

BOOL DestroyIcon(HICON icon) {
  auto e = entry_of(icon);
  if (!e) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Destroying a shared icon succeeds without effect, because the shared-icon cache goes on
  // handing out the same handle.
  if (e->shared) return TRUE;
  auto& t = icons();
  std::lock_guard lock(t.mutex);
  // Removes the table's reference. The one in e is let go after the lock, so the pixels are not
  // freed while other threads wait.
  t.icons.erase(static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(icon)));
  return TRUE;
}

BOOL DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }
