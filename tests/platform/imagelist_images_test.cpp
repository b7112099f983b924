// Image lists: adding, replacing, removing and counting images, growth,
// icons, copies and loading from bitmap files.
#include <gtest/gtest.h>

#include <string>

#include "imagelist_fixture.h"

namespace imagelist_test {
namespace {

using gdi_test::GdiTest;

// Each image is one pixel, so a list reads as one letter per image.
std::string Images(HIMAGELIST himl) {
  const int n = ImageList_GetImageCount(himl);
  // An empty list returns early, which avoids asking for a canvas of zero width.
  if (n == 0) return "";
  // The green background makes transparent pixels read as 'G', which keeps them apart from black
  // images, read as 'K'.
  Canvas canvas(n, 1, kGreen);
  for (int i = 0; i < n; ++i) ImageList_Draw(himl, i, canvas.dc, i, 0, ILD_NORMAL);
  return Row(canvas.bm, 0, n);
}

// Makes one image per letter, so "RBY" gives three. An 'M' becomes a transparent image, because
// magenta is the mask colour. The list copies the pixels, so the bitmap can be deleted at once;
// the caller destroys the list.
HIMAGELIST OnePixelList(const char* images, int initial = 4, int grow = 4) {
  HIMAGELIST himl = ImageList_Create(1, 1, ILC_MASK | ILC_COLOR32, initial, grow);
  HBITMAP bm = Pixels({images});
  ImageList_AddMasked(himl, bm, kMagenta);
  DeleteObject(bm);
  return himl;
}

TEST_F(GdiTest, ABitmapAddsAsManyImagesAsItHoldsWholly) {
  // Images are 2 wide, so five columns hold 5 / 2 = 2 whole images, while a one-column bitmap
  // holds none and is refused with -1.
  HIMAGELIST himl = ImageList_Create(2, 1, ILC_MASK, 1, 1);
  HBITMAP five = Pixels({"RRBBY"});
  HBITMAP one = Pixels({"R"});
  EXPECT_EQ(0, ImageList_Add(himl, five, nullptr));
  EXPECT_EQ(2, ImageList_GetImageCount(himl)) << "the fifth column is less than an image";
  EXPECT_EQ(-1, ImageList_Add(himl, one, nullptr));
  EXPECT_EQ(-1, ImageList_Add(himl, nullptr, nullptr));
  // The result is the index of the first image added: two were there already, so the new ones are
  // 2 and 3.
  EXPECT_EQ(2, ImageList_AddMasked(himl, five, kYellow));
  EXPECT_EQ(4, ImageList_GetImageCount(himl));
  ImageList_Destroy(himl);
  DeleteObject(five);
  DeleteObject(one);
}

TEST_F(GdiTest, RemoveReplaceAndSetImageCount) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // list as their argument.
    void (*change)(HIMAGELIST);
    BOOL result;
    const char* expected;
  };
  const Case cases[] = {
      {"remove the middle", [](HIMAGELIST h) { ASSERT_TRUE(ImageList_Remove(h, 1)); }, TRUE, "RY"},
      {"remove all", [](HIMAGELIST h) { ASSERT_TRUE(ImageList_Remove(h, -1)); }, TRUE, ""},
      {"remove past the end", [](HIMAGELIST h) { ASSERT_FALSE(ImageList_Remove(h, 3)); }, TRUE, "RBY"},
      {"replace",
       [](HIMAGELIST h) {
         HBITMAP w = Pixels({"W"});
         ASSERT_TRUE(ImageList_Replace(h, 2, w, nullptr));
         // Index 3 equals the image count. Replace does not append, so this fails and leaves the
         // list as it was.
         ASSERT_FALSE(ImageList_Replace(h, 3, w, nullptr));
         DeleteObject(w);
       },
       TRUE, "RBW"},
      {"fewer images", [](HIMAGELIST h) { ASSERT_TRUE(ImageList_SetImageCount(h, 1)); }, TRUE, "R"},
      {"more images are black", [](HIMAGELIST h) { ASSERT_TRUE(ImageList_SetImageCount(h, 5)); }, TRUE, "RBYKK"},
      {"a new size empties the list", [](HIMAGELIST h) { ASSERT_TRUE(ImageList_SetIconSize(h, 2, 2)); }, TRUE, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh list, so no change carries over to the next one.
    HIMAGELIST himl = OnePixelList("RBY");
    c.change(himl);
    EXPECT_EQ(c.expected, Images(himl));
    ImageList_Destroy(himl);
  }
}

// The bitmap's width shows the capacity, as images are one pixel wide and lie side by side. With
// initial 3 and grow 5, the step rounds up to 8, so a fourth image gives 3 + 8 = 11. Nine images
// from 1 with step 4 take two steps: 1 + 4 + 4 = 9. An initial size of 0 counts as 1, giving 1 + 4
// = 5.
TEST_F(GdiTest, TheListGrowsByItsStepRoundedUpToFour) {
  struct Case {
    const char* name;
    int initial, grow, images;
    int width;  // of the image bitmap, one pixel per image of room
  };
  const Case cases[] = {
      {"room enough", 3, 5, 3, 3},
      {"one step", 3, 5, 4, 11},
      {"a step of 0 is 4", 2, 0, 3, 6},
      {"two steps", 1, 4, 9, 9},
      {"no initial room", 0, 1, 2, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HIMAGELIST himl = ImageList_Create(1, 1, ILC_MASK, c.initial, c.grow);
    ASSERT_TRUE(ImageList_SetImageCount(himl, c.images));
    IMAGEINFO info{};
    // Asks for the last image. The bitmaps returned are those of the whole list, and only rcImage
    // is specific to the index.
    ASSERT_TRUE(ImageList_GetImageInfo(himl, c.images - 1, &info));
    EXPECT_EQ(c.width, tw::testing::BitmapSize(info.hbmImage).cx);
    EXPECT_EQ(c.width, tw::testing::BitmapSize(info.hbmMask).cx);
    EXPECT_EQ(c.images - 1, info.rcImage.left);
    EXPECT_EQ(c.images, info.rcImage.right);
    ImageList_Destroy(himl);
  }
}

TEST_F(GdiTest, TheListsBitmapsAreNotTheProgramsToDelete) {
  HIMAGELIST himl = OnePixelList("RB");
  IMAGEINFO info{};
  ASSERT_TRUE(ImageList_GetImageInfo(himl, 1, &info));
  // The handle still belongs to the list, so this call must not take the bitmap away; the drawing
  // after it proves that.
  DeleteObject(info.hbmImage);
  EXPECT_EQ("RB", Images(himl));
  const std::size_t before = tw::testing::GdiObjectCount();
  ImageList_Destroy(himl);
  EXPECT_EQ(before - 2, tw::testing::GdiObjectCount()) << "destroying the list frees both bitmaps";
  // A destroyed handle is refused: a second destroy answers FALSE and the count reads 0.
  EXPECT_FALSE(ImageList_Destroy(himl));
  EXPECT_EQ(0, ImageList_GetImageCount(himl));
}

TEST_F(GdiTest, IconsGoInScaledAndComeOutWithTheirMask) {
  // The bottom row is black in the colour bitmap and white in the mask, the pair that leaves the
  // background unchanged.
  HBITMAP colour = Pixels({"RB", "KK"});
  HBITMAP mask = Pixels({"KK", "WW"});  // the bottom row is transparent
  ICONINFO ii{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&ii);
  ASSERT_NE(nullptr, icon);

  // Images are twice the icon's size, so each icon pixel becomes a 2 x 2 block: rows 0 and 1 read
  // "RRBB", and rows 2 and 3 are transparent.
  HIMAGELIST himl = ImageList_Create(4, 4, ILC_MASK, 1, 1);
  EXPECT_EQ(0, ImageList_AddIcon(himl, icon));
  Canvas canvas(4, 4, kGreen);
  ImageList_Draw(himl, 0, canvas.dc, 0, 0, ILD_NORMAL);
  EXPECT_EQ("RRBB", Row(canvas.bm, 1, 4));
  EXPECT_EQ("GGGG", Row(canvas.bm, 2, 4));
  EXPECT_EQ(0, ImageList_ReplaceIcon(himl, 0, icon));
  // Index 1 is one past the only image, so nothing is replaced.
  EXPECT_EQ(-1, ImageList_ReplaceIcon(himl, 1, icon));

  HICON out = ImageList_GetIcon(himl, 0, ILD_NORMAL);
  ASSERT_NE(nullptr, out);
  // A different background from the first canvas, so green baked into the extracted icon would
  // show up.
  Canvas back(4, 4, kYellow);
  // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size, here 4 x 4.
  DrawIconEx(back.dc, 0, 0, out, 0, 0, 0, nullptr, DI_NORMAL);
  EXPECT_EQ("RRBB", Row(back.bm, 0, 4));
  EXPECT_EQ("YYYY", Row(back.bm, 3, 4));
  EXPECT_EQ(nullptr, ImageList_GetIcon(himl, 1, ILD_NORMAL));
  DestroyIcon(out);
  DestroyIcon(icon);
  DeleteObject(colour);
  DeleteObject(mask);
  ImageList_Destroy(himl);
}

TEST_F(GdiTest, DrawStateDrawsAnIconAtItsPlaceAndSize) {
  HBITMAP colour = Pixels({"RB", "KK"});
  HBITMAP mask = Pixels({"KK", "WW"});
  ICONINFO ii{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&ii);
  ASSERT_NE(nullptr, icon);
  Canvas canvas(6, 6, kGreen);
  // The 2 x 2 icon is stretched to 4 x 4 at (1, 1). Its top row covers canvas rows 1 and 2, its
  // masked row covers 3 and 4, and a one-pixel green margin remains.
  EXPECT_TRUE(DrawState(canvas.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 1, 1, 4, 4, DST_ICON));
  EXPECT_EQ("GGGGGG", Row(canvas.bm, 0, 6));
  EXPECT_EQ("GRRBBG", Row(canvas.bm, 2, 6));
  EXPECT_EQ("GGGGGG", Row(canvas.bm, 3, 6)) << "the masked row stays transparent";
  EXPECT_FALSE(DrawState(canvas.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 0, 0, 0, 0, DST_ICON | DSS_DISABLED));
  // Exactly one message is expected, for the disabled state, so the plain draw before it must not
  // have reported anything.
  EXPECT_EQ(std::vector<std::string>{"DrawState kind 3 state 32"}, tw::testing::TakeFixmes());
  DestroyIcon(icon);
  DeleteObject(colour);
  DeleteObject(mask);
}

TEST_F(GdiTest, ADuplicateIsIndependent) {
  HIMAGELIST himl = OnePixelList("RB");
  // Set before duplicating, so the copy has to carry the colour over as well as the images.
  ImageList_SetBkColor(himl, kYellow);
  HIMAGELIST copy = ImageList_Duplicate(himl);
  ASSERT_NE(nullptr, copy);
  ImageList_Remove(himl, 0);
  EXPECT_EQ("B", Images(himl));
  EXPECT_EQ("RB", Images(copy));
  EXPECT_EQ(kYellow, ImageList_GetBkColor(copy));
  // SetBkColor returns the previous colour, which is why yellow is expected although CLR_NONE is
  // being set.
  EXPECT_EQ(kYellow, ImageList_SetBkColor(copy, CLR_NONE));
  int cx = 0, cy = 0;
  EXPECT_TRUE(ImageList_GetIconSize(copy, &cx, &cy));
  EXPECT_EQ(1, cx);
  EXPECT_EQ(1, cy);
  ImageList_Destroy(himl);
  ImageList_Destroy(copy);
}

TEST_F(GdiTest, CreateRefusesAnEmptySize) {
  EXPECT_EQ(nullptr, ImageList_Create(0, 16, ILC_MASK, 1, 1));
  EXPECT_EQ(nullptr, ImageList_Create(16, -1, ILC_MASK, 1, 1));
}

TEST_F(GdiTest, LoadImageCutsABitmapFileWithItsMaskColour) {
  tw::testing::TempFolder dir;
  tw::testing::BmpFixture bmp;
  bmp.width = 4;
  bmp.height = 2;
  bmp.top_down = true;
  // Rows run from the top: R M B B, then R R M B. Only the first is compared with top_row.
  bmp.pixels = {kRed, kMagenta, kBlue, kBlue, kRed, kRed, kMagenta, kBlue};
  ASSERT_TRUE(tw::testing::WriteBytes(dir.linux_of("strip.bmp"), tw::testing::MakeBmp(bmp)));

  struct Case {
    const char* name;
    // 0 makes the images as wide as the bitmap is high, here 2, so the 4-pixel strip gives two.
    int cx;
    COLORREF mask;
    int images;
    const char* top_row;
  };
  const Case cases[] = {
      {"masked, images 2 wide", 2, kMagenta, 2, "RGBB"},
      {"square images by default", 0, kMagenta, 2, "RGBB"},
      {"no mask", 2, CLR_NONE, 2, "RMBB"},
      {"images 1 wide", 1, kMagenta, 4, "RGBB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HIMAGELIST himl = ImageList_LoadImageA(nullptr, dir.win("strip.bmp").c_str(), c.cx, 1, c.mask, IMAGE_BITMAP,
                                           LR_LOADFROMFILE);
    ASSERT_NE(nullptr, himl);
    EXPECT_EQ(c.images, ImageList_GetImageCount(himl));
    int cx = 0, cy = 0;
    ImageList_GetIconSize(himl, &cx, &cy);
    EXPECT_EQ(2, cy);
    Canvas canvas(4, 2, kGreen);
    // Uses the width the list reports, since c.cx may be 0. The images are laid edge to edge to
    // rebuild the strip, and a masked magenta pixel lets the green through: "RMBB" reads as
    // "RGBB".
    for (int i = 0; i < c.images; ++i) ImageList_Draw(himl, i, canvas.dc, i * cx, 0, ILD_NORMAL);
    EXPECT_EQ(c.top_row, Row(canvas.bm, 0, 4));
    ImageList_Destroy(himl);
  }
  EXPECT_EQ(nullptr, ImageList_LoadImageA(nullptr, dir.win("missing.bmp").c_str(), 2, 1, kMagenta, IMAGE_BITMAP,
                                          LR_LOADFROMFILE));
}

}  // namespace
}  // namespace imagelist_test
