#pragma once
// The image lists' table and the lists themselves (commctrl_imagelist.h is
// the public face).
#include <memory>

#include <commctrl_imagelist.h>

#include "gdi/internal/objects.h"

namespace tw::gdi {

// Images sit side by side in image (32 bpp) and mask (1 bpp, white where
// transparent; absent without ILC_MASK), capacity images wide.
struct ImageList {
  int cx = 0, cy = 0;
  UINT flags = 0;
  int count = 0, capacity = 0, grow = 4;
  COLORREF bk = CLR_NONE;
  HBITMAP image = nullptr, mask = nullptr;

  bool masked() const { return mask != nullptr; }
  std::shared_ptr<Bitmap> image_bm() const { return find_as<Bitmap>(image, OBJ_BITMAP); }
  std::shared_ptr<Bitmap> mask_bm() const { return mask ? find_as<Bitmap>(mask, OBJ_BITMAP) : nullptr; }
};

// nullptr when himl is not a live list (ERROR_INVALID_HANDLE set).
std::shared_ptr<ImageList> find_list(HIMAGELIST himl);

}  // namespace tw::gdi
