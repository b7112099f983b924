#pragma once
// Pictures of pages: PNG, JPEG and GIF (its first frame) decoded into cairo
// surfaces. Bytes that are none of them, or a picture larger than
// kMaxPicturePixels, give an empty picture (0 x 0), drawn as nothing.
#include <cstddef>
#include <string>

#include <cairo.h>

#include "engine/src/page_container.h"

namespace tw::engine::page {

inline constexpr std::size_t kMaxPicturePixels = 16u << 20;

PageContainer::Picture* DecodePicture(const std::string& bytes);
void DestroyPicture(PageContainer::Picture* picture);
int PictureWidth(const PageContainer::Picture* picture);
int PictureHeight(const PageContainer::Picture* picture);
// Draws the picture scaled to w x h with its corner at (x, y), repeated
// across and down as asked, within the area given.
void DrawPicture(cairo_t* cr, const PageContainer::Picture* picture, int x, int y, int w, int h, bool repeatX,
                 bool repeatY, int areaX, int areaY, int areaW, int areaH);

}  // namespace tw::engine::page
