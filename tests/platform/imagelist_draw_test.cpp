// Drawing image-list images: masks, background colours, blends and parts.
#include <gtest/gtest.h>

#include "imagelist_fixture.h"

namespace imagelist_test {
namespace {

using gdi_test::GdiTest;

// One 4 x 1 image: red, magenta, blue, magenta, added with magenta as the mask colour.
struct MaskedList {
  // The tests draw this image at index 0. Its columns 1 and 3 are transparent, which is why they
  // show the background in most results.
  MaskedList() {
    himl = ImageList_Create(4, 1, ILC_MASK | ILC_COLOR32, 1, 1);
    // The bitmap is kept until the destructor because adding it with a mask colour changes it, and
    // a test reads it back.
    source = Pixels({"RMBM"});
    index = ImageList_AddMasked(himl, source, kMagenta);
  }
  ~MaskedList() {
    ImageList_Destroy(himl);
    DeleteObject(source);
  }
  HIMAGELIST himl;
  HBITMAP source;
  int index;
};

TEST_F(GdiTest, AddMaskedBlacksOutTheMaskColourInTheCallersBitmap) {
  MaskedList l;
  EXPECT_EQ(0, l.index);
  EXPECT_EQ("RKBK", Row(l.source, 0, 4));
}

TEST_F(GdiTest, DrawStylesOnAGreenBackground) {
  struct Case {
    const char* name;
    COLORREF list_bk;
    COLORREF bk;
    COLORREF fg;
    UINT style;
    const char* expected;
  };
  // CLR_DEFAULT takes the list's own background colour, a given colour replaces it, and CLR_NONE
  // leaves the canvas green. The mask draws black for the image and white for transparent pixels.
  // Blending red half with white gives RGB(255, 127, 127), the letter P; blue blended the same way
  // has no letter and reads "?". Transparent pixels are not blended.
  const Case cases[] = {
      {"normal, no background colour", CLR_NONE, CLR_DEFAULT, CLR_DEFAULT, ILD_NORMAL, "RGBG"},
      {"normal fills the list's background", kYellow, CLR_DEFAULT, CLR_DEFAULT, ILD_NORMAL, "RYBY"},
      {"a given background wins", kYellow, kWhite, CLR_DEFAULT, ILD_NORMAL, "RWBW"},
      {"CLR_NONE draws transparent", kYellow, CLR_NONE, CLR_DEFAULT, ILD_NORMAL, "RGBG"},
      {"transparent ignores the background", kYellow, CLR_DEFAULT, CLR_DEFAULT, ILD_TRANSPARENT, "RGBG"},
      {"the mask", CLR_NONE, CLR_DEFAULT, CLR_DEFAULT, ILD_MASK, "KWKW"},
      {"the image alone", CLR_NONE, CLR_DEFAULT, CLR_DEFAULT, ILD_IMAGE, "RKBK"},
      {"half blended with white", CLR_NONE, CLR_DEFAULT, kWhite, ILD_BLEND50, "PG?G"},
      {"no blend colour", CLR_NONE, CLR_DEFAULT, CLR_NONE, ILD_SELECTED, "RGBG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MaskedList l;
    Canvas canvas(4, 1, kGreen);
    ImageList_SetBkColor(l.himl, c.list_bk);
    ASSERT_TRUE(ImageList_DrawEx(l.himl, 0, canvas.dc, 0, 0, 0, 0, c.bk, c.fg, c.style));
    EXPECT_EQ(c.expected, Row(canvas.bm, 0, 4));
  }
}

TEST_F(GdiTest, DrawHonoursThePlaceTheSizeAndTheClip) {
  MaskedList l;
  Canvas canvas(6, 1, kGreen);
  // Drawing at x = 2 leaves two green pixels, then red, green through the mask, blue, and green
  // again.
  ASSERT_TRUE(ImageList_Draw(l.himl, 0, canvas.dc, 2, 0, ILD_NORMAL));
  EXPECT_EQ("GGRGBG", Row(canvas.bm, 0, 6));

  Canvas part(4, 1, kGreen);
  // ILD_IMAGE ignores the mask, so a draw that was too wide would show black in the second column
  // instead of green.
  ASSERT_TRUE(ImageList_DrawEx(l.himl, 0, part.dc, 0, 0, 1, 1, CLR_NONE, CLR_NONE, ILD_IMAGE));
  EXPECT_EQ("RGGG", Row(part.bm, 0, 4)) << "dx of 1 draws the first column only";

  Canvas clipped(4, 1, kGreen);
  // The clip cuts the same draw to one column, this time through the device context and not
  // through the size arguments.
  IntersectClipRect(clipped.dc, 0, 0, 1, 1);
  ASSERT_TRUE(ImageList_Draw(l.himl, 0, clipped.dc, 0, 0, ILD_IMAGE));
  EXPECT_EQ("RGGG", Row(clipped.bm, 0, 4));
}

TEST_F(GdiTest, AListWithoutMaskDrawsEveryPixel) {
  HIMAGELIST himl = ImageList_Create(2, 1, ILC_COLOR24, 1, 0);
  HBITMAP bm = Pixels({"MR"});
  EXPECT_EQ(0, ImageList_AddMasked(himl, bm, kMagenta));
  EXPECT_EQ("MR", Row(bm, 0, 2)) << "no mask to make: the bitmap stays";
  Canvas canvas(2, 1, kGreen);
  // Without a mask nothing is transparent: magenta is drawn like any other colour, even with
  // ILD_TRANSPARENT.
  ASSERT_TRUE(ImageList_Draw(himl, 0, canvas.dc, 0, 0, ILD_TRANSPARENT));
  EXPECT_EQ("MR", Row(canvas.bm, 0, 2));
  IMAGEINFO info{};
  ASSERT_TRUE(ImageList_GetImageInfo(himl, 0, &info));
  EXPECT_EQ(nullptr, info.hbmMask);
  ImageList_Destroy(himl);
  DeleteObject(bm);
}

TEST_F(GdiTest, AMaskBitmapOrsTheImageIntoTheBackground) {
  // The image keeps a red pixel under a transparent mask pixel: it shows
  // through, ORed with the background, as the mask-then-image blit does.
  HIMAGELIST himl = ImageList_Create(2, 1, ILC_MASK, 1, 0);
  HBITMAP image = Pixels({"BR"});
  HBITMAP mask = Pixels({"KW"});
  EXPECT_EQ(0, ImageList_Add(himl, image, mask));
  Canvas canvas(2, 1, kGreen);
  ASSERT_TRUE(ImageList_Draw(himl, 0, canvas.dc, 0, 0, ILD_TRANSPARENT));
  // The mask is black here, so the green is cleared first and the blue arrives unmixed.
  EXPECT_EQ(kBlue, canvas.at(0, 0));
  // The mask is white here, so the green stays and the red is ORed in: (0, 128, 0) | (255, 0, 0) =
  // (255, 128, 0).
  EXPECT_EQ(RGB(255, 128, 0), canvas.at(1, 0));
  ImageList_Destroy(himl);
  DeleteObject(image);
  DeleteObject(mask);
}

TEST_F(GdiTest, DrawRefusesBadArguments) {
  MaskedList l;
  Canvas canvas(4, 1, kGreen);
  // The list holds one image, so index 1 is the first one past the end.
  EXPECT_FALSE(ImageList_Draw(l.himl, 1, canvas.dc, 0, 0, ILD_NORMAL));
  EXPECT_FALSE(ImageList_Draw(l.himl, -1, canvas.dc, 0, 0, ILD_NORMAL));
  EXPECT_FALSE(ImageList_Draw(nullptr, 0, canvas.dc, 0, 0, ILD_NORMAL));
  EXPECT_FALSE(ImageList_Draw(l.himl, 0, nullptr, 0, 0, ILD_NORMAL));
  // None of the refused calls touched the canvas.
  EXPECT_EQ("GGGG", Row(canvas.bm, 0, 4));
}

}  // namespace
}  // namespace imagelist_test
