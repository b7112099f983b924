#pragma once
// Drawing: device contexts over 32-bit pixel buffers, GDI objects, text in a
// built-in fixed-cell font, blits, bitmaps loaded from .bmp files.
#include <gdi/objects.h>
#include <gdi/dc.h>
#include <gdi/draw.h>
#include <gdi/text.h>
#include <gdi/image.h>
#include <gdi/icon.h>
