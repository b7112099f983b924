#pragma once
// The area's table of GDI objects and the objects themselves.
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <vector>

#include <wingdi.h>

namespace tw::gdi {

struct Object {
  explicit Object(DWORD t) : type(t) {}
  virtual ~Object() = default;
  DWORD type;          // OBJ_*
  bool stock = false;  // owned by the layer, never deleted
  int selected = 0;    // number of contexts that hold it as current
};

struct Pen : Object {
  Pen() : Object(OBJ_PEN) {}
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
  bool dc_pen = false;  // the DC_PEN stock pen: colour comes from the context
};

struct Brush : Object {
  Brush() : Object(OBJ_BRUSH) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;
  ULONG_PTR hatch = 0;
  bool dc_brush = false;
};

namespace fonts {
class Font;
}

struct Font : Object {
  Font() : Object(OBJ_FONT) {}
  LOGFONTA lf{};
  // The real face lf matched, found at first use and again after the
  // fonts are reloaded (null: the built-in font).
  std::shared_ptr<fonts::Font> face;
  bool matched = false;
  unsigned generation = 0;
};

// Pixels as 0x00RRGGBB in the memory order of the bitmap's rows (top-down
// unless bottom_up), which is also the byte order of a 32-bpp DIB. The
// pixels of a window's surface may live in memory the display can read
// (window_dc.h); a copy of a bitmap always takes ordinary memory.
struct Bitmap : Object {
  Bitmap() : Object(OBJ_BITMAP) {}
  int width = 0;
  int height = 0;
  int bpp = 32;  // 1 or 32; 1 holds only black and white
  bool bottom_up = false;
  bool dib = false;
  std::pmr::vector<std::uint32_t> px;
  // Takes p's storage as it is, the memory it came from included (an
  // assignment would copy into the memory px came from).
  void take_pixels(std::pmr::vector<std::uint32_t>&& p) {
    std::destroy_at(&px);
    std::construct_at(&px, std::move(p));
  }
  std::uint32_t& at(int x, int y) { return px[static_cast<std::size_t>(bottom_up ? height - 1 - y : y) * width + x]; }
};

struct Region : Object {
  Region() : Object(OBJ_REGION) {}
  RECT r{};  // empty when left >= right or top >= bottom
};

struct DcState {
  HGDIOBJ bitmap = nullptr, pen = nullptr, brush = nullptr, font = nullptr;
  COLORREF text = 0, bk = 0xFFFFFF;
  int bk_mode = OPAQUE;
  UINT align = TA_LEFT | TA_TOP;
  POINT pos{}, viewport{}, window{};
  std::optional<RECT> clip;  // device units
  COLORREF dc_brush = 0xFFFFFF, dc_pen = 0;
  int poly_fill = ALTERNATE;
  int stretch_mode = COLORONCOLOR;
};

struct Dc : Object {
  Dc() : Object(OBJ_MEMDC) {}
  DcState s;
  std::vector<DcState> saved;
  // A window's context (window_dc.h): it draws into its top-level window's
  // surface, device (0, 0) at origin of the surface, and never outside vis
  // (device units), whatever clip is selected.
  HWND window = nullptr;
  POINT origin{};
  std::optional<RECT> vis;
  // A window's visible part when it is more than one rectangle (a paint of
  // an update region in parts): disjoint, inside vis, device units; empty
  // when vis is all of it.
  std::vector<RECT> vis_parts;
};

HGDIOBJ add_object(std::shared_ptr<Object> obj);
std::shared_ptr<Object> find_object(HGDIOBJ h);
template <class T>
std::shared_ptr<T> find_as(HGDIOBJ h, DWORD type) {
  auto o = find_object(h);
  if (!o || o->type != type) return nullptr;
  return std::static_pointer_cast<T>(o);
}
inline std::shared_ptr<Dc> find_dc(HDC h) { return find_as<Dc>(h, OBJ_MEMDC); }
bool remove_object(HGDIOBJ h);
// Objects in the table, stock ones included (for leak checks of tests).
std::size_t object_count();

// The initial 1x1 monochrome bitmap of every memory context.
HGDIOBJ stock_bitmap();

// COLORREF (0x00BBGGRR) <-> pixel (0x00RRGGBB).
inline std::uint32_t to_pixel(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF to_colorref(std::uint32_t p) {
  return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}
// A pixel as a monochrome bitmap keeps it: black or white by brightness.
inline std::uint32_t to_mono(std::uint32_t p) {
  const unsigned sum = ((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11;
  return sum >= 128 * 100 ? 0xFFFFFFu : 0u;
}

// Makes a bitmap with black pixels; nullptr when the size is out of range.
std::shared_ptr<Bitmap> make_bitmap(int width, int height, int bpp, bool bottom_up);

}  // namespace tw::gdi
