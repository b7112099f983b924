#pragma once
// Where a context draws, for drawing into it by other means than GDI (the
// engine's page drawing draws into the same pixels with cairo): the bitmap,
// the part of it the context may change and the logical-to-device offset.
#include <memory>
#include <optional>
#include <vector>

#include <wingdi.h>

#include "gdi/internal/objects.h"

namespace tw::gdi {

struct PaintTarget {
  std::shared_ptr<Bitmap> bitmap;
  RECT clip{};         // device units (pixels of the bitmap)
  // When the context may change more than one rectangle (a paint of a
  // region in parts): those, disjoint, device units, with clip their bound.
  std::vector<RECT> parts;
  int ox = 0, oy = 0;  // device = logical + (ox, oy)
};

// nullopt when hdc is not a context or holds no bitmap.
std::optional<PaintTarget> paint_target(HDC hdc);

}  // namespace tw::gdi
