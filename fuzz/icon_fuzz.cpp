// Fuzz target: the .ico/.cur decoder and the DIB decoder behind LoadImageA
// and the resource bitmaps must refuse or decode any bytes without reading
// past them; a decoded image has a pixel and a mask entry per position.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "gdi/internal/image_sources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  if (auto icon = tw::gdi::decode_icon_file(bytes, 32)) {
    const auto n = static_cast<std::size_t>(icon->width) * static_cast<std::size_t>(icon->height);
    if (icon->px.size() != n || icon->opaque.size() != n) std::abort();
  }
  if (auto dib = tw::gdi::decode_dib(bytes)) {
    if (dib->px.size() != static_cast<std::size_t>(dib->width) * static_cast<std::size_t>(dib->height)) std::abort();
  }
  return 0;
}
