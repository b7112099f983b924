#pragma once
// Where images come from besides .bmp files: bitmap resources, icon and
// cursor files kept as resources, and the system's own icons and cursors.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <wingdi.h>

#include "gdi/internal/bmp.h"

namespace tw::gdi {

// A DIB as a bitmap resource holds it (no file header), decoded.
std::optional<DecodedImage> decode_dib(std::span<const std::uint8_t> dib);

// A new bitmap from a decoded image, scaled to cx x cy when both are
// positive; a DIB section (bottom-up) with LR_CREATEDIBSECTION.
HBITMAP make_loaded_bitmap(const DecodedImage& img, int cx, int cy, UINT flags);

// One image of an icon or cursor: pixels with a mask and a hot spot.
struct IconImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> px;       // 0x00RRGGBB, top row first
  std::vector<std::uint8_t> opaque;    // 1 where the pixel is drawn
  int hot_x = 0, hot_y = 0;
  bool cursor = false;
};

// The image of a .ico/.cur file nearest to want x want pixels (BMP images
// of 1, 4, 8, 24 or 32 bits; PNG images are skipped). nullopt when malformed.
std::optional<IconImage> decode_icon_file(std::span<const std::uint8_t> file, int want);

HICON make_icon(IconImage img, bool shared);
// The image of an icon handle, nullptr when it is not one.
const IconImage* find_icon(HICON icon);

// A whole image file read through the file functions (Windows paths);
// nullopt when it cannot be opened or read, or is larger than max_bytes.
std::optional<std::vector<std::uint8_t>> read_image_file(LPCSTR name, DWORD max_bytes);

// LoadImageA for resources and icons (load_image.cpp dispatches here).
HANDLE load_resource_image(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);
HANDLE load_icon_file(LPCSTR path, UINT type, int cx, int cy, UINT flags);

}  // namespace tw::gdi
