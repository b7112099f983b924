// Image lists: the table, making and growing lists, adding and taking images.
#include "gdi/src/imagelist.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include <gdi/icon.h>
#include <winbase.h>
#include <winerror.h>

#include "base/internal/fixme.h"
#include "gdi/internal/image_sources.h"

namespace tw::gdi {
namespace {

// Keeps image lists behind opaque handles and edits their pixels directly. A list owns one wide
// colour strip and, with ILC_MASK, a mask strip of the same width; image i occupies the columns
// from i * cx. Public calls look the list up with find_list, grow the strips through reserve if
// needed, write pixels and then adjust the count. Columns past the count are kept at zero, so
// later growth exposes blank images. The mutex covers the handle table only, not the pixels or
// fields of a list.
struct ListTable {
  std::mutex mutex;
  std::unordered_map<DWORD, std::shared_ptr<ImageList>> lists;
  // Apart from GDI objects and icons; never 0, never reused.
  DWORD next = 0x00C00004;
};

ListTable& lists() {
  // Not deleted, so handles still resolve while static objects are being destroyed.
  static ListTable* t = new ListTable;
  return *t;
}

// Reverses the widening done in add_list, giving back the 32-bit key of the table.
DWORD value_of(HIMAGELIST h) { return static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(h)); }

// The strips are the list's: a program's DeleteObject leaves them alone.
HBITMAP make_strip(int width, int height, int bpp) {
  auto b = make_bitmap(width, height, bpp, false);
  if (!b) return nullptr;
  if (bpp == 1) std::fill(b->px.begin(), b->px.end(), 0u);
  b->stock = true;
  return static_cast<HBITMAP>(add_object(b));
}

// Gives a strip room for capacity images, keeping the pixels it has.
void widen(Bitmap& b, int cx, int capacity) {
  const int width = std::max(1, capacity * cx);
  std::pmr::vector<std::uint32_t> px(static_cast<std::size_t>(width) * b.height, 0u);
  const int keep = std::min(width, b.width);
  for (int y = 0; y < b.height; ++y)
    std::copy_n(b.px.begin() + static_cast<std::ptrdiff_t>(y) * b.width, keep,
                px.begin() + static_cast<std::ptrdiff_t>(y) * width);
  b.px = std::move(px);
  b.width = width;
}

// Grows in steps of l.grow: from 4 with a step of 4, a wish for 10 ends at 12. The strips are
// widened in place, so their HBITMAP values stay the same. Capacity never shrinks here.
bool reserve(ImageList& l, int wanted) {
  if (wanted <= l.capacity) return true;
  int capacity = l.capacity;
  while (capacity < wanted) capacity += l.grow;
  auto image = l.image_bm();
  if (!image) return false;
  widen(*image, l.cx, capacity);
  if (auto mask = l.mask_bm()) widen(*mask, l.cx, capacity);
  // Recorded only after the strips have been widened, as callers take capacity for the real width.
  l.capacity = capacity;
  return true;
}

bool transparent(std::uint32_t mask_px) { return to_mono(mask_px) != 0; }

// Image `index` from the column of src starting at sx. A missing mask makes
// every pixel opaque; key (a pixel colour) marks transparent pixels and
// blacks them out in the list and in src.
void copy_in(ImageList& l, int index, Bitmap& src, int sx, Bitmap* src_mask, std::optional<std::uint32_t> key) {
  auto image = l.image_bm();
  auto mask = l.mask_bm();
  for (int y = 0; y < l.cy; ++y) {
    for (int x = 0; x < l.cx; ++x) {
      const bool in = sx + x < src.width && y < src.height;
      std::uint32_t px = in ? src.at(sx + x, y) : 0u;
      bool clear = false;
      if (key && in && px == *key) {
        clear = true;
        // Transparent pixels must be black, because drawing ORs them onto the background and
        // another colour would show through.
        px = 0;
        src.at(sx + x, y) = 0;
      } else if (src_mask && sx + x < src_mask->width && y < src_mask->height) {
        clear = transparent(src_mask->at(sx + x, y));
      }
      image->at(index * l.cx + x, y) = px;
      // Mask pixels are written as white for transparent and black for opaque.
      if (mask) mask->at(index * l.cx + x, y) = clear ? 0xFFFFFFu : 0u;
    }
  }
}

// Moves images [from, count) to start at `to` (columns of both strips).
void shift(ImageList& l, int from, int to) {
  for (auto bm : {l.image_bm(), l.mask_bm()}) {
    if (!bm) continue;
    for (int y = 0; y < l.cy; ++y) {
      auto row = bm->px.begin() + static_cast<std::ptrdiff_t>(y) * bm->width;
      std::copy(row + from * l.cx, row + l.count * l.cx, row + to * l.cx);
    }
  }
}

// Zeroes the range [from, to) in both strips. In the mask zero means opaque, so a cleared image is
// solid black, not transparent.
void clear_images(ImageList& l, int from, int to) {
  for (auto bm : {l.image_bm(), l.mask_bm()}) {
    if (!bm) continue;
    for (int y = 0; y < l.cy; ++y)
      for (int x = from * l.cx; x < to * l.cx; ++x) bm->at(x, y) = 0;
  }
}

HIMAGELIST add_list(std::shared_ptr<ImageList> l) {
  auto& t = lists();
  std::lock_guard lock(t.mutex);
  // Handles go up by 4: the first list gets 0x00C00004, the next 0x00C00008. A destroyed list's
  // handle is therefore not handed to a later one.
  const DWORD h = t.next;
  t.next += 4;
  t.lists.emplace(h, std::move(l));
  return reinterpret_cast<HIMAGELIST>(static_cast<ULONG_PTR>(h));
}

// ImageList has no destructor that does this, so whoever drops a list must call it or the strips
// stay in the object table.
void free_strips(ImageList& l) {
  if (l.image) remove_object(l.image);
  if (l.mask) remove_object(l.mask);
  l.image = l.mask = nullptr;
}

// Creates a list with its strips but does not register it; add_list does that once the contents
// are ready.
std::shared_ptr<ImageList> make_list(int cx, int cy, UINT flags, int initial, int grow) {
  auto l = std::make_shared<ImageList>();
  l->cx = cx;
  l->cy = cy;
  l->flags = flags;
  l->capacity = std::max(1, initial);
  // Rounds the step up to a multiple of 4, with 4 as the least: 5 becomes 8, and 0 or a negative
  // value becomes 4. A positive step is what lets the loop in reserve end.
  l->grow = std::max(4, (grow + 3) / 4 * 4);
  l->image = make_strip(l->capacity * cx, cy, 32);
  if (flags & ILC_MASK) l->mask = make_strip(l->capacity * cx, cy, 1);
  // One strip may exist while the other failed, so both are released through free_strips, which
  // skips null handles.
  if (!l->image || ((flags & ILC_MASK) && !l->mask)) {
    free_strips(*l);
    return nullptr;
  }
  return l;
}

// A null handle skips the lookup, since leaving out the mask is a normal request.
std::shared_ptr<Bitmap> bitmap_arg(HBITMAP h) { return h ? find_as<Bitmap>(h, OBJ_BITMAP) : nullptr; }

// Cuts the bitmap into as many whole images as fit its width and appends them, returning the index
// of the first, or -1 on failure.
int add_bitmap(HIMAGELIST himl, HBITMAP hbm, HBITMAP hmask, std::optional<COLORREF> key) {
  auto l = find_list(himl);
  auto src = bitmap_arg(hbm);
  if (!l || !src) {
    // With a bad list, find_list has already set the error.
    if (l) SetLastError(ERROR_INVALID_HANDLE);
    return -1;
  }
  auto src_mask = bitmap_arg(hmask);
  // Leftover columns are ignored: a 50-pixel bitmap with cx = 16 gives 3 images. One narrower than
  // cx gives none and fails.
  const int n = src->width / l->cx;
  if (n <= 0 || !reserve(*l, l->count + n)) return -1;
  // A list without a mask cannot record transparency, so the key is dropped and the source bitmap
  // is left unaltered.
  if (!l->masked()) key.reset();
  const int first = l->count;
  for (int i = 0; i < n; ++i)
    copy_in(*l, first + i, *src, i * l->cx, src_mask.get(), key ? std::optional(to_pixel(*key)) : std::nullopt);
  // Raised after the copying, since the slots were numbered from the old count.
  l->count += n;
  return first;
}

}  // namespace

// The returned pointer keeps the ImageList alive even if the handle is destroyed meanwhile, but
// not its strips, which ImageList_Destroy removes at once.
std::shared_ptr<ImageList> find_list(HIMAGELIST himl) {
  auto& t = lists();
  std::lock_guard lock(t.mutex);
  auto it = t.lists.find(value_of(himl));
  if (it == t.lists.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second;
}

}  // namespace tw::gdi

using namespace tw::gdi;

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow) {
  if (cx <= 0 || cy <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto l = make_list(cx, cy, flags, cInitial, cGrow);
  if (!l) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return add_list(std::move(l));
}

BOOL ImageList_Destroy(HIMAGELIST himl) {
  std::shared_ptr<ImageList> l;
  {
    auto& t = lists();
    std::lock_guard lock(t.mutex);
    auto it = t.lists.find(value_of(himl));
    if (it == t.lists.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    // Taken out of the table under the lock and freed after it, so the table is not held up while
    // the strips are removed.
    l = std::move(it->second);
    t.lists.erase(it);
  }
  free_strips(*l);
  return TRUE;
}

HIMAGELIST ImageList_Duplicate(HIMAGELIST himl) {
  auto l = find_list(himl);
  if (!l) return nullptr;
  // The same capacity gives strips of equal size, which is why the pixel vectors below can be
  // assigned whole.
  auto copy = make_list(l->cx, l->cy, l->flags, l->capacity, l->grow);
  if (!copy) return nullptr;
  copy->bk = l->bk;
  copy->count = l->count;
  copy->image_bm()->px = l->image_bm()->px;
  if (l->masked()) copy->mask_bm()->px = l->mask_bm()->px;
  return add_list(std::move(copy));
}

int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask) {
  return add_bitmap(himl, hbmImage, hbmMask, std::nullopt);
}

int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask) {
  return add_bitmap(himl, hbmImage, nullptr, crMask);
}

// Reads one image from the left edge of the bitmap; further columns are ignored. Without a mask
// bitmap the replaced image becomes fully opaque.
BOOL ImageList_Replace(HIMAGELIST himl, int i, HBITMAP hbmImage, HBITMAP hbmMask) {
  auto l = find_list(himl);
  auto src = bitmap_arg(hbmImage);
  if (!l || !src || i < 0 || i >= l->count) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  copy_in(*l, i, *src, 0, bitmap_arg(hbmMask).get(), std::nullopt);
  return TRUE;
}

// Index -1 appends the icon, other valid indexes overwrite that image; the index used is returned.
// The icon is stretched to the list's size.
int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon) {
  auto l = find_list(himl);
  const IconImage* icon = find_icon(hicon);
  if (!l || !icon || i < -1 || i >= l->count) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (i == -1) {
    // Room is made before the count rises, so a failed reserve leaves the list unchanged.
    if (!reserve(*l, l->count + 1)) return -1;
    i = l->count++;
  }
  auto image = l->image_bm();
  auto mask = l->mask_bm();
  for (int y = 0; y < l->cy; ++y) {
    for (int x = 0; x < l->cx; ++x) {
      // Nearest-neighbour scaling: with a 32-pixel icon and cx = 16, x = 3 reads column 3 * 32 /
      // 16 = 6.
      const int sx = x * icon->width / l->cx, sy = y * icon->height / l->cy;
      const std::size_t k = static_cast<std::size_t>(sy) * icon->width + sx;
      const bool opaque = icon->opaque[k] != 0;
      // Transparent pixels are stored black, as drawing combines them with the background by OR.
      image->at(i * l->cx + x, y) = opaque ? icon->px[k] : 0u;
      if (mask) mask->at(i * l->cx + x, y) = opaque ? 0u : 0xFFFFFFu;
    }
  }
  return i;
}

// Copies the image into a new unshared icon, so later changes to the list do not affect it.
// Without a mask strip the whole icon is opaque.
HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT) {
  auto l = find_list(himl);
  if (!l || i < 0 || i >= l->count) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto image = l->image_bm();
  auto mask = l->mask_bm();
  IconImage icon;
  icon.width = l->cx;
  icon.height = l->cy;
  for (int y = 0; y < l->cy; ++y) {
    for (int x = 0; x < l->cx; ++x) {
      const bool clear = mask && transparent(mask->at(i * l->cx + x, y));
      icon.px.push_back(clear ? 0u : image->at(i * l->cx + x, y));
      icon.opaque.push_back(clear ? 0 : 1);
    }
  }
  return make_icon(std::move(icon), false);
}

BOOL ImageList_Remove(HIMAGELIST himl, int i) {
  auto l = find_list(himl);
  if (!l || i < -1 || i >= l->count) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Index -1 empties the list but keeps its capacity.
  if (i == -1) {
    clear_images(*l, 0, l->count);
    l->count = 0;
    return TRUE;
  }
  // The order matters: shift needs the old count, and the slot cleared afterwards is the one the
  // new count leaves free. Removing image 1 of 4 moves images 2 and 3 to 1 and 2, then clears slot
  // 3.
  shift(*l, i + 1, i);
  --l->count;
  clear_images(*l, l->count, l->count + 1);
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST himl) {
  auto l = find_list(himl);
  return l ? l->count : 0;
}

// Raising the count exposes zeroed slots, black and opaque, to be filled with ImageList_Replace or
// ImageList_ReplaceIcon.
BOOL ImageList_SetImageCount(HIMAGELIST himl, UINT uNewCount) {
  auto l = find_list(himl);
  // The limit is tested before the cast, so a huge unsigned value cannot turn into a negative
  // count.
  if (!l || uNewCount > 0x7FFF || !reserve(*l, static_cast<int>(uNewCount))) return FALSE;
  const int n = static_cast<int>(uNewCount);
  if (n < l->count) clear_images(*l, n, l->count);
  l->count = n;
  return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy) {
  auto l = find_list(himl);
  if (!l || !cx || !cy) return FALSE;
  *cx = l->cx;
  *cy = l->cy;
  return TRUE;
}

// Changing the size empties the list: the fresh one has a count of 0, and only flags, capacity,
// growth step and background colour carry over. The HIMAGELIST stays valid, but strip handles
// obtained earlier do not.
BOOL ImageList_SetIconSize(HIMAGELIST himl, int cx, int cy) {
  auto l = find_list(himl);
  if (!l || cx <= 0 || cy <= 0) return FALSE;
  auto fresh = make_list(cx, cy, l->flags, l->capacity, l->grow);
  if (!fresh) return FALSE;
  // Must happen before the assignment below, which overwrites the only record of the old strip
  // handles.
  free_strips(*l);
  fresh->bk = l->bk;
  *l = *fresh;
  return TRUE;
}

BOOL ImageList_GetImageInfo(HIMAGELIST himl, int i, IMAGEINFO* info) {
  auto l = find_list(himl);
  if (!l || !info || i < 0 || i >= l->count) return FALSE;
  *info = IMAGEINFO{};
  // These are the list's own strips, not copies, so drawing into them changes the list.
  info->hbmImage = l->image;
  info->hbmMask = l->mask;
  // Image 2 of a 16x16 list lies at left 32, right 48. The right and bottom edges are exclusive.
  info->rcImage = RECT{i * l->cx, 0, (i + 1) * l->cx, l->cy};
  return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk) {
  auto l = find_list(himl);
  // CLR_NONE is also the default background, so this result alone does not tell a bad handle from
  // a colour never set.
  if (!l) return CLR_NONE;
  const COLORREF old = l->bk;
  l->bk = clrBk;
  return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST himl) {
  auto l = find_list(himl);
  return l ? l->bk : CLR_NONE;
}

HIMAGELIST ImageList_LoadImageA(HINSTANCE hi, LPCSTR lpbmp, int cx, int cGrow, COLORREF crMask, UINT uType,
                                UINT uFlags) {
  if (uType != IMAGE_BITMAP) {
    tw::detail::fixme("ImageList_LoadImageA of type " + std::to_string(uType));
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // LR_SHARED is removed because the bitmap is only a temporary source here and is deleted at the
  // end.
  auto hbm = static_cast<HBITMAP>(LoadImageA(hi, lpbmp, IMAGE_BITMAP, 0, 0, uFlags & ~LR_SHARED));
  auto bm = bitmap_arg(hbm);
  if (!bm) return nullptr;
  // Without a width the images are taken as square: a 64x16 bitmap gives four of 16x16.
  if (cx <= 0) cx = bm->height;
  const UINT flags = ILC_COLOR32 | (crMask != CLR_NONE ? ILC_MASK : 0);
  HIMAGELIST himl = ImageList_Create(cx, bm->height, flags, std::max(1, bm->width / cx), cGrow);
  if (himl) {
    const int first = crMask != CLR_NONE ? ImageList_AddMasked(himl, hbm, crMask) : ImageList_Add(himl, hbm, nullptr);
    // Happens, for example, when the bitmap is narrower than cx; the empty list is destroyed
    // rather than returned.
    if (first < 0) {
      ImageList_Destroy(himl);
      himl = nullptr;
    }
  }
  DeleteObject(hbm);
  return himl;
}
