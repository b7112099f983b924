// Where a context draws (contract in gdi/internal/paint_target.h).
#include "gdi/internal/paint_target.h"

#include "gdi/src/surface.h"

namespace tw::gdi {

std::optional<PaintTarget> paint_target(HDC hdc) {
  std::optional<Surface> s = surface(hdc);
  if (!s || !s->bm) return std::nullopt;
  return PaintTarget{s->bm, s->clip, s->parts, s->ox, s->oy};
}

}  // namespace tw::gdi
