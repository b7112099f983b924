// Bitmaps, icons and cursors from the program's resources, icon files and
// the system's own icons and cursors.
#include <gdi/icon.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include <fileapi.h>
#include <handleapi.h>
#include <res/resdata.h>
#include <winbase.h>
#include <winerror.h>

#include "gdi/internal/image_sources.h"
#include "gdi/internal/objects.h"
#include "res/internal/binary_lookup.h"

namespace tw::gdi {
namespace {

// Resource names below 0x10000 are numbers in pointer form. Null passes this test too, so null
// names have to be turned away before it.
bool is_number(LPCSTR p) { return (reinterpret_cast<ULONG_PTR>(p) >> 16) == 0; }

// Little-endian reads without a bounds check; callers make sure the bytes are there.
std::uint32_t u16(std::span<const std::uint8_t> d, std::size_t at) { return d[at] | (d[at + 1] << 8); }
std::uint32_t u32(std::span<const std::uint8_t> d, std::size_t at) { return u16(d, at) | (u16(d, at + 2) << 16); }
void put16(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
  v[at] = static_cast<std::uint8_t>(x);
  v[at + 1] = static_cast<std::uint8_t>(x >> 8);
}
void put32(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
  put16(v, at, x);
  put16(v, at + 2, x >> 16);
}

// Bytes from the header to the pixels: the header and the palette.
std::optional<std::size_t> pixel_offset(std::span<const std::uint8_t> dib) {
  if (dib.size() < 12) return std::nullopt;
  const std::uint32_t hsize = u32(dib, 0);
  if (hsize == 12) {
    const std::uint32_t bpp = u16(dib, 10);
    // The old 12-byte header has three-byte palette entries and always a full palette: 12 + 256 *
    // 3 = 780 at 8 bits.
    return 12 + (bpp <= 8 ? (std::size_t{1} << bpp) * 3 : 0);
  }
  if (hsize < 40 || dib.size() < hsize) return std::nullopt;
  const std::uint32_t bpp = u16(dib, 14);
  std::size_t colors = u32(dib, 32);
  // A count of 0 stands for the full palette, so a 40-byte header at 4 bits gives 40 + 16 * 4 =
  // 104. Above 8 bits a stated palette is not counted.
  if (bpp <= 8 && colors == 0) colors = std::size_t{1} << bpp;
  if (bpp > 8) colors = 0;
  if (colors > 256) return std::nullopt;
  return hsize + colors * 4;
}

std::optional<DecodedImage> decode_with_header(std::vector<std::uint8_t> file) {
  return decode_bmp(file);
}

}  // namespace

// A resource holds a bitmap without its file header. A 14-byte one is put in front so that the
// ordinary BMP decoder can read it.
std::optional<DecodedImage> decode_dib(std::span<const std::uint8_t> dib) {
  auto off = pixel_offset(dib);
  if (!off) return std::nullopt;
  std::vector<std::uint8_t> file(14 + dib.size());
  file[0] = 'B';
  file[1] = 'M';
  put32(file, 2, static_cast<std::uint32_t>(file.size()));
  // Counted from the start of the file: with a 40-byte header and 256 colours, 14 + 40 + 1024 =
  // 1078.
  put32(file, 10, static_cast<std::uint32_t>(14 + *off));
  std::copy(dib.begin(), dib.end(), file.begin() + 14);
  return decode_with_header(std::move(file));
}

HBITMAP make_loaded_bitmap(const DecodedImage& img, int cx, int cy, UINT flags) {
  // Each side that is 0 or less falls back to the image's own, so one can be stretched while the
  // other stays.
  const int w = cx > 0 ? cx : img.width, h = cy > 0 ? cy : img.height;
  auto b = make_bitmap(w, h, 32, false);
  if (!b) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  b->dib = (flags & LR_CREATEDIBSECTION) != 0;
  if (b->dib) b->bottom_up = true;  // as a DIB section made from a bottom-up file
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Nearest pixel: a 16-wide image loaded 32 wide takes column 15 for x = 31.
      const int sx = static_cast<int>(static_cast<long long>(x) * img.width / w);
      const int sy = static_cast<int>(static_cast<long long>(y) * img.height / h);
      b->at(x, y) = img.px[static_cast<std::size_t>(sy) * img.width + sx];
    }
  return static_cast<HBITMAP>(add_object(b));
}

// .ico/.cur: a directory of 16-byte entries (width, height, colours,
// reserved, planes or hot x, bits or hot y, size, offset); each image is a
// DIB of twice the height: the colour rows, then a 1-bpp AND mask.
std::optional<IconImage> decode_icon_file(std::span<const std::uint8_t> f, int want) {
  if (f.size() < 6 || u16(f, 0) != 0 || (u16(f, 2) != 1 && u16(f, 2) != 2)) return std::nullopt;
  const bool cursor = u16(f, 2) == 2;
  const std::size_t count = u16(f, 4);
  // The whole directory must lie inside the file, so the entry reads in the loop need no checks of
  // their own.
  if (count == 0 || 6 + count * 16 > f.size()) return std::nullopt;
  std::optional<IconImage> best;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t e = 6 + i * 16;
    // Held in 64 bits so that the sum of two 32-bit values cannot wrap past the size check.
    const std::uint64_t size = u32(f, e + 8), at = u32(f, e + 12);
    // A bad or unsupported entry is passed over, not fatal; the result is empty only when no entry
    // can be used.
    if (at + size > f.size() || size < 40) continue;
    auto dib = f.subspan(static_cast<std::size_t>(at), static_cast<std::size_t>(size));
    if (dib[0] == 0x89) continue;  // PNG image
    if (u32(dib, 0) < 40) continue;
    const auto height2 = static_cast<std::int32_t>(u32(dib, 8));
    const auto width = static_cast<std::int32_t>(u32(dib, 4));
    // The height counts colour and mask rows together, so it has to be even. Top-down images, with
    // negative height, are refused.
    if (width <= 0 || height2 <= 0 || height2 % 2 || width > 256 || height2 > 512) continue;
    const int height = height2 / 2;
    std::vector<std::uint8_t> header(dib.begin(), dib.end());
    // Halved in the copy so that decode_dib reads just the colour rows; the mask is then read from
    // the untouched bytes below.
    put32(header, 8, static_cast<std::uint32_t>(height));
    put32(header, 20, 0);  // biSizeImage, stale for the halved height
    auto colour = decode_dib(header);
    auto off = pixel_offset(header);
    if (!colour || !off) continue;
    const std::uint32_t bpp = u16(dib, 14);
    // Rows are padded to four bytes. A width of 17 at 4 bits is 68 bits, so 12 bytes of colour,
    // and 4 bytes of mask.
    const std::size_t colour_stride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
    const std::size_t mask_stride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    // The mask follows the colour rows directly. For 32 x 32 at 4 bits it starts at 104 + 16 * 32
    // = 616 and needs 128 bytes more.
    const std::size_t mask_at = *off + colour_stride * height;
    if (mask_at + mask_stride * height > dib.size()) continue;
    IconImage img;
    img.width = width;
    img.height = height;
    img.px = std::move(colour->px);
    img.opaque.resize(img.px.size());
    for (int y = 0; y < height; ++y) {
      // Mask rows are stored bottom up, so the top row is the last one. A set bit means
      // transparent: x = 10 is bit 5 of byte 1.
      const std::uint8_t* row = dib.data() + mask_at + mask_stride * (height - 1 - y);
      for (int x = 0; x < width; ++x) img.opaque[static_cast<std::size_t>(y) * width + x] = !((row[x / 8] >> (7 - x % 8)) & 1);
    }
    img.cursor = cursor;
    img.hot_x = cursor ? static_cast<int>(u16(f, e + 4)) : width / 2;
    img.hot_y = cursor ? static_cast<int>(u16(f, e + 6)) : height / 2;
    const auto distance = [want](const IconImage& m) { return std::abs(m.width - want) + std::abs(m.height - want); };
    // The strict comparison keeps the earlier entry on a tie: for 32 wanted, 16 x 16 and 48 x 48
    // both score 32. Colour depth plays no part.
    if (!best || distance(img) < distance(*best)) best = std::move(img);
  }
  return best;
}

namespace {

// The system's icons and cursors: plain pictures, one per id.
IconImage system_image(WORD id, bool cursor) {
  IconImage img;
  img.width = img.height = 32;
  img.cursor = cursor;
  img.px.assign(32 * 32, 0);
  img.opaque.assign(32 * 32, 0);
  auto set = [&](int x, int y, std::uint32_t px) {
    // Clips, so the shapes below may run past the edges.
    if (x < 0 || y < 0 || x >= 32 || y >= 32) return;
    img.px[y * 32 + x] = px;
    img.opaque[y * 32 + x] = 1;
  };
  if (!cursor) {
    // A disc in a colour of its own for each id.
    const std::uint32_t colours[] = {0x4080C0, 0xC00000, 0x2060E0, 0xE0C000, 0x2060E0, 0x40A040};
    const std::uint32_t c = colours[(id - 32512) % 6];
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if ((x - 16) * (x - 16) + (y - 16) * (y - 16) < 196) set(x, y, c);
    // A white bar of one to eight pixels tells apart ids whose discs have the same colour: 32514
    // gets 3 pixels, 32516 gets 5.
    for (int i = 0; i < static_cast<int>(id % 8) + 1; ++i) set(12 + i, 16, 0xFFFFFF);
    img.hot_x = img.hot_y = 16;
    return img;
  }
  // Cursors: an arrow with a black outline for the arrow-like ones, else a
  // cross whose arm length tells the ids apart.
  if (id == 32512 || id == 32650 || id == 32649 || id == 32516) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x <= y / 2 + 1; ++x) set(x, y, x == 0 || x == y / 2 + 1 || y == 15 ? 0 : 0xFFFFFF);
    return img;
  }
  // Between 4 and 13, so the cross stays inside the picture around its centre at 16: id 32513
  // gives 7.
  const int arm = 4 + static_cast<int>(id % 10);
  for (int i = -arm; i <= arm; ++i) {
    set(16 + i, 16, 0);
    set(16, 16 + i, 0);
  }
  img.hot_x = img.hot_y = 16;
  return img;
}

// This mutex is held while make_icon takes the icon table's. The icon table's code does not call
// back here, so the order cannot be reversed.
struct SharedIcons {
  std::mutex mutex;
  std::map<std::pair<std::string, int>, HICON> loaded;  // (kind:name, size) -> handle
};

SharedIcons& shared_icons() {
  static SharedIcons* s = new SharedIcons;
  return *s;
}

// Names are upper-cased so that spellings differing in case share a handle. The number 101 as a
// program icon gives "res:icon:#101".
std::string key_of(LPCSTR name, bool cursor, bool system) {
  std::string k = std::string(system ? "system:" : "res:") + (cursor ? "cursor:" : "icon:");
  if (is_number(name)) return k + "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
  for (const char* p = name; *p; ++p) k += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  return k;
}

// Makes a handle of its own on each call, which the caller may destroy, unlike shared_icon.
HICON icon_from_resource(LPCSTR name, bool cursor, int want) {
  const tw::res::BinaryEntry* e = tw::res::find_binary(name, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON);
  if (!e) return nullptr;
  auto img = decode_icon_file(tw::res::bytes_of(*e), want);
  if (!img) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return make_icon(std::move(*img), false);
}

// Shared handles: one per resource and size for the whole run.
HICON shared_icon(HINSTANCE instance, LPCSTR name, bool cursor, int want) {
  // Comes first, as is_number() would take null for the number 0 and the other branch would read
  // through it.
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const bool system = instance == nullptr;
  if (system && !is_number(name)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  auto& s = shared_icons();
  // Held until the handle is stored, so two threads asking for the same icon do not each make one.
  std::lock_guard lock(s.mutex);
  auto key = std::make_pair(key_of(name, cursor, system), want);
  if (auto it = s.loaded.find(key); it != s.loaded.end()) return it->second;
  HICON h = nullptr;
  if (system) {
    const WORD id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    // Checked before system_image, which draws something for whatever id it gets.
    const bool known = cursor ? (id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32651)
                              : id >= 32512 && id <= 32517;
    if (!known) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return nullptr;
    }
    // The picture is 32 x 32 whatever size is wanted, but every wanted size has its own handle,
    // since the size is part of the key.
    h = make_icon(system_image(id, cursor), true);
  } else {
    const tw::res::BinaryEntry* e = tw::res::find_binary(name, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON);
    auto img = e ? decode_icon_file(tw::res::bytes_of(*e), want) : std::nullopt;
    if (e && !img) SetLastError(ERROR_INVALID_DATA);
    if (!img) return nullptr;
    // Marked shared so that DestroyIcon leaves it in place and the cached handle stays good. The
    // size only selects the closest image in the group; no scaling follows.
    h = make_icon(std::move(*img), true);
  }
  s.loaded.emplace(key, h);
  return h;
}

// Takes over h: returns it unchanged, or destroys it and returns a new handle in its place, so the
// caller must go on with the result alone. A null handle comes back as null, and scaling needs
// both sizes above 0.
HICON scaled(HICON h, int cx, int cy) {
  const IconImage* src = find_icon(h);
  if (!src || cx <= 0 || cy <= 0 || (cx == src->width && cy == src->height)) return h;
  IconImage img = *src;
  img.width = cx;
  img.height = cy;
  img.px.assign(static_cast<std::size_t>(cx) * cy, 0);
  img.opaque.assign(img.px.size(), 0);
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x) {
      // Nearest pixel again: from 48 rows to 32, row 10 reads row 15.
      const std::size_t from = static_cast<std::size_t>(y * src->height / cy) * src->width + x * src->width / cx;
      img.px[static_cast<std::size_t>(y) * cx + x] = src->px[from];
      img.opaque[static_cast<std::size_t>(y) * cx + x] = src->opaque[from];
    }
  // The hot spot moves with the picture: 24 of 48 becomes 16 of 32.
  img.hot_x = src->hot_x * cx / src->width;
  img.hot_y = src->hot_y * cy / src->height;
  // Last, because src points into the old icon and is read up to here.
  DestroyIcon(h);
  return make_icon(std::move(img), false);
}

}  // namespace

HANDLE load_resource_image(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  if (type == IMAGE_BITMAP) {
    const tw::res::BinaryEntry* e = tw::res::find_binary(name, RT_BITMAP);
    if (!e) return nullptr;
    auto img = decode_dib(tw::res::bytes_of(*e));
    if (!img) {
      SetLastError(ERROR_INVALID_DATA);
      return nullptr;
    }
    // Bitmaps are made anew on each call, also with LR_SHARED; that flag matters to icons and
    // cursors only.
    return make_loaded_bitmap(*img, cx, cy, flags);
  }
  const bool cursor = type == IMAGE_CURSOR;
  const int want = cx > 0 ? cx : 32;
  // Shared handles keep the size of the image found. A private one is scaled to exactly cx by cy
  // when both are given.
  if ((flags & LR_SHARED) || !instance) return shared_icon(instance, name, cursor, want);
  return scaled(icon_from_resource(name, cursor, want), cx, cy);
}

HANDLE load_icon_file(LPCSTR path, UINT type, int cx, int cy, UINT) {
  const auto bytes = read_image_file(path, 16u << 20);
  if (!bytes) {
    // A file that is there but cannot be read whole is bad data.
    SetLastError(GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_DATA);
    return nullptr;
  }
  auto img = !bytes->empty() ? decode_icon_file(*bytes, cx > 0 ? cx : 32) : std::nullopt;
  // The kind in the file must be the one asked for: a cursor file loaded as an icon fails, and the
  // reverse.
  if (!img || img->cursor != (type == IMAGE_CURSOR)) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return scaled(make_icon(std::move(*img), false), cx, cy);
}

}  // namespace tw::gdi

using namespace tw::gdi;

// The layer has no system bitmaps; the instance is ignored, as the program
// has one module.
HBITMAP LoadBitmapA(HINSTANCE, LPCSTR name) {
  if (!name) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // The null instance does not select system pictures here, because the bitmap branch does not
  // look at it. Zero sizes keep the bitmap's own.
  return static_cast<HBITMAP>(load_resource_image(nullptr, name, IMAGE_BITMAP, 0, 0, 0));
}

// The handle is the shared one, the same on every call for a name, and need not be destroyed.
HICON LoadIconA(HINSTANCE instance, LPCSTR name) { return shared_icon(instance, name, false, 32); }
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) { return shared_icon(instance, name, true, 32); }
