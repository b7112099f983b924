// Decoding the pictures of pages (contract in page_picture.h).
#include "engine/src/page_picture.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

namespace tw::engine::page {

// Turns the bytes of a PNG, JPEG or GIF into a premultiplied cairo surface and paints it scaled or
// tiled. DecodePicture picks a decoder by the leading bytes; the decoder checks the size, unpacks
// into straight RGBA rows and hands them to FromRgba. Bytes that fail to decode come back as an
// empty Picture rather than a null pointer, with no surface and a zero size, which the size
// getters and DrawPicture accept. The caller owns the result and gives it back through
// DestroyPicture.
struct PageContainer::Picture {
  cairo_surface_t* surface = nullptr;  // ARGB32, premultiplied; nullptr: empty
  int width = 0, height = 0;
};

namespace {

using Picture = PageContainer::Picture;

// The side limit keeps w * h from overflowing before it is compared with the pixel limit. 4096 x
// 4096 is exactly the limit and passes; 4097 x 4096 fails. A negative int turns into a huge size_t
// and fails too.
bool SizeOk(std::size_t w, std::size_t h) { return w > 0 && h > 0 && w <= 32768 && h <= 32768 && w * h <= kMaxPicturePixels; }

// Straight RGBA rows into a premultiplied cairo surface.
Picture* FromRgba(const std::vector<unsigned char>& rgba, int w, int h) {
  auto* p = new Picture;
  p->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // Cairo reports failure through the surface's status, not a null pointer. Width and height are
  // still 0 here, so the picture returned is a proper empty one.
  if (cairo_surface_status(p->surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(p->surface);
    p->surface = nullptr;
    return p;
  }
  // Direct access to the pixels needs a flush before it and mark_dirty after it, or cairo may work
  // from stale contents.
  cairo_surface_flush(p->surface);
  unsigned char* data = cairo_image_surface_get_data(p->surface);
  const int stride = cairo_image_surface_get_stride(p->surface);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    const unsigned char* in = &rgba[static_cast<std::size_t>(y) * w * 4];
    for (int x = 0; x < w; ++x, in += 4) {
      const unsigned a = in[3];
      // Premultiplies, rounding down: red 200 at alpha 128 becomes 200 * 128 / 255 = 100.
      const unsigned r = in[0] * a / 255, g = in[1] * a / 255, b = in[2] * a / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(p->surface);
  p->width = w;
  p->height = h;
  return p;
}

// Read position in the PNG bytes, which are borrowed and must outlive the decoding.
struct PngRead {
  const std::string* bytes;
  std::size_t at;
};

Picture* DecodePng(const std::string& bytes) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return new Picture;
  png_infop info = png_create_info_struct(png);
  std::vector<unsigned char> rgba;
  std::vector<png_bytep> rows;
  PngRead source{&bytes, 0};
  // png_error further down jumps back to here, so a broken or oversized file ends in this cleanup
  // and an empty picture.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return new Picture;
  }
  png_set_read_fn(png, &source, [](png_structp p, png_bytep out, png_size_t n) {
    auto* s = static_cast<PngRead*>(png_get_io_ptr(p));
    // Running out of bytes abandons the whole picture; rows already decoded are not kept.
    if (s->at + n > s->bytes->size()) png_error(p, "short");
    std::memcpy(out, s->bytes->data() + s->at, n);
    s->at += n;
  });
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  if (!SizeOk(w, h)) png_error(png, "size");
  // These conversions bring palette, grey, 16-bit and transparent-colour files to 8-bit RGBA, so
  // that a row takes exactly the w * 4 bytes reserved below. The 0xFF filler applies where the
  // file has no alpha of its own. They must be set before png_read_update_info.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  rgba.resize(static_cast<std::size_t>(w) * h * 4);
  rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = &rgba[static_cast<std::size_t>(y) * w * 4];
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  return FromRgba(rgba, static_cast<int>(w), static_cast<int>(h));
}

// mgr must stay the first member: error_exit casts the library's pointer to it back to JpegError
// to reach jump.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

Picture* DecodeJpeg(const std::string& bytes) {
  jpeg_decompress_struct j;
  JpegError error;
  j.err = jpeg_std_error(&error.mgr);
  // The library's default handler exits the process; this one returns to the setjmp below instead.
  error.mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1); };
  error.mgr.output_message = [](j_common_ptr) {};
  std::vector<unsigned char> rgba;
  std::vector<unsigned char> line;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&j);
    return new Picture;
  }
  jpeg_create_decompress(&j);
  jpeg_mem_src(&j, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&j, TRUE);
  // Set between reading the header, which fills in the defaults, and starting, which fixes the
  // output format and size.
  j.out_color_space = JCS_RGB;
  jpeg_start_decompress(&j);
  const unsigned w = j.output_width, h = j.output_height;
  if (!SizeOk(w, h) || j.output_components != 3) {
    jpeg_destroy_decompress(&j);
    return new Picture;
  }
  rgba.resize(static_cast<std::size_t>(w) * h * 4);
  line.resize(static_cast<std::size_t>(w) * 3);
  // The library advances output_scanline as it delivers rows, so y is taken before the read.
  while (j.output_scanline < h) {
    const unsigned y = j.output_scanline;
    unsigned char* row = line.data();
    jpeg_read_scanlines(&j, &row, 1);
    for (unsigned x = 0; x < w; ++x) {
      unsigned char* o = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      o[0] = line[x * 3];
      o[1] = line[x * 3 + 1];
      o[2] = line[x * 3 + 2];
      o[3] = 0xFF;
    }
  }
  jpeg_finish_decompress(&j);
  jpeg_destroy_decompress(&j);
  return FromRgba(rgba, static_cast<int>(w), static_cast<int>(h));
}

struct GifRead {
  const std::string* bytes;
  std::size_t at;
};

Picture* DecodeGif(const std::string& bytes) {
  GifRead source{&bytes, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, [](GifFileType* g, GifByteType* out, int n) -> int {
    auto* s = static_cast<GifRead*>(g->UserData);
    // At the end of the bytes this gives fewer than asked, down to 0, which giflib treats as a
    // read error.
    const std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(n), s->bytes->size() - s->at);
    std::memcpy(out, s->bytes->data() + s->at, take);
    s->at += take;
    return static_cast<int>(take);
  }, &error);
  if (!gif) return new Picture;
  Picture* result = nullptr;
  // The size is checked before DGifSlurp, which unpacks every frame into memory although one is
  // used.
  if (SizeOk(gif->SWidth, gif->SHeight) && DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
    const SavedImage& frame = gif->SavedImages[0];
    // A frame's own colour map takes precedence over the file's shared one. With neither, the loop
    // below does not run and the picture stays fully transparent.
    const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    int transparent = -1;
    GraphicsControlBlock gcb;
    if (DGifSavedExtensionToGCB(gif, 0, &gcb) == GIF_OK) transparent = gcb.TransparentColor;
    const int w = gif->SWidth, h = gif->SHeight;
    // Starts fully transparent, so parts of the screen the frame does not cover, and its
    // transparent pixels, stay that way.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4, 0);
    const GifImageDesc& d = frame.ImageDesc;
    for (int y = 0; y < d.Height && map; ++y)
      for (int x = 0; x < d.Width; ++x) {
        // The frame may be smaller than the screen and offset in it: with Left 10, its column 0
        // lands in column 10. Pixels falling outside are dropped.
        const int px = d.Left + x, py = d.Top + y;
        if (px < 0 || py < 0 || px >= w || py >= h) continue;
        const int index = frame.RasterBits[static_cast<std::size_t>(y) * d.Width + x];
        if (index == transparent || index >= map->ColorCount) continue;
        unsigned char* o = &rgba[(static_cast<std::size_t>(py) * w + px) * 4];
        o[0] = map->Colors[index].Red;
        o[1] = map->Colors[index].Green;
        o[2] = map->Colors[index].Blue;
        o[3] = 0xFF;
      }
    result = FromRgba(rgba, w, h);
  }
  DGifCloseFile(gif, &error);
  return result ? result : new Picture;
}

}  // namespace

// The leading bytes alone decide the format. Lengths are checked first so that memcmp stays within
// short input, and the decoder reads again from byte 0.
PageContainer::Picture* DecodePicture(const std::string& bytes) {
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) == 0) return DecodePng(bytes);
  if (bytes.size() >= 3 && std::memcmp(bytes.data(), "\xFF\xD8\xFF", 3) == 0) return DecodeJpeg(bytes);
  if (bytes.size() >= 6 && (std::memcmp(bytes.data(), "GIF87a", 6) == 0 || std::memcmp(bytes.data(), "GIF89a", 6) == 0))
    return DecodeGif(bytes);
  return new Picture;
}

void DestroyPicture(PageContainer::Picture* picture) {
  if (!picture) return;
  if (picture->surface) cairo_surface_destroy(picture->surface);
  delete picture;
}

int PictureWidth(const PageContainer::Picture* p) { return p ? p->width : 0; }
int PictureHeight(const PageContainer::Picture* p) { return p ? p->height : 0; }

void DrawPicture(cairo_t* cr, const PageContainer::Picture* p, int x, int y, int w, int h, bool repeatX, bool repeatY,
                 int areaX, int areaY, int areaW, int areaH) {
  // A picture with a surface has a non-zero size, so this check also guards the divisions below.
  if (!p || !p->surface || w <= 0 || h <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, areaX, areaY, areaW, areaH);
  cairo_clip(cr);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(p->surface);
  cairo_matrix_t m;
  cairo_matrix_init_translate(&m, x, y);
  cairo_matrix_scale(&m, static_cast<double>(w) / p->width, static_cast<double>(h) / p->height);
  // Cairo wants the map from drawing to picture coordinates, hence the inversion. A picture 10
  // wide drawn 20 wide at x = 5 has scale 2, so drawing x = 25 reads picture x = (25 - 5) / 2 =
  // 10.
  cairo_matrix_invert(&m);
  cairo_pattern_set_matrix(pattern, &m);
  if (repeatX || repeatY) cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_set_source(cr, pattern);
  // Repeating one way only: the pattern repeats both ways, the clip keeps the row or column.
  double rx = areaX, ry = areaY, rw = areaW, rh = areaH;
  // A direction that does not repeat is cut to the single tile at x or y; the clip set above still
  // confines it to the area.
  if (!repeatX) rx = x, rw = w;
  if (!repeatY) ry = y, rh = h;
  cairo_rectangle(cr, rx, ry, rw, rh);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
  cairo_restore(cr);
}

}  // namespace tw::engine::page
