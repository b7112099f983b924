// The kit's image lists: strips cut into images, transparent drawing, and
// the shared lists toolbars index into.
#include "gdi_fixture.h"
#include "kit_fixture.h"

namespace tw::testing {
namespace {

TEST(KitImages, StripsAreCutLeftToRightAndAppended) {
  TempFolder dir;
  dir.write("a.bmp", StripBmp(3, 4, 5));
  dir.write("b.bmp", StripBmp(2, 4, 5));
  CBCGToolBarImages images;
  images.SetImageSize(CSize(4, 5));
  ASSERT_TRUE(images.Load(dir.win("a.bmp").c_str()));
  EXPECT_EQ(images.GetCount(), 3);
  // Image i is red (i+1)*20 away from its corner.
  EXPECT_EQ(images.GetPixel(2, 1, 1), RGB(60, 0, 0));
  EXPECT_EQ(images.GetPixel(2, 0, 0), RGB(255, 0, 255));
  HBITMAP more = static_cast<HBITMAP>(LoadImageA(nullptr, dir.win("b.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  EXPECT_EQ(images.AddImage(more), 3);
  EXPECT_EQ(images.GetCount(), 5);
  EXPECT_EQ(images.GetPixel(4, 1, 1), RGB(40, 0, 0));
  DeleteObject(more);
  // A file replaces the list; one narrower than an image leaves it alone.
  dir.write("narrow.bmp", StripBmp(1, 3, 5));
  EXPECT_FALSE(images.Load(dir.win("narrow.bmp").c_str()));
  EXPECT_EQ(images.GetCount(), 5);
  EXPECT_FALSE(images.Load(dir.win("missing.bmp").c_str()));
  EXPECT_EQ(images.GetCount(), 5);
}

TEST(KitImages, DrawLeavesTheTransparentColourAlone) {
  TempFolder dir;
  dir.write("a.bmp", StripBmp(2, 3, 2));
  CBCGToolBarImages images;
  images.SetImageSize(CSize(3, 2));
  ASSERT_TRUE(images.Load(dir.win("a.bmp").c_str()));
  gdi_test::Canvas canvas(4, 2);
  ASSERT_TRUE(images.Draw(canvas.dc, 1, 0, 1));
  EXPECT_EQ(canvas.at(1, 0), gdi_test::kWhite);  // the magenta corner
  EXPECT_EQ(canvas.at(2, 0), RGB(40, 0, 0));
  EXPECT_EQ(canvas.at(3, 1), RGB(40, 0, 0));
  EXPECT_FALSE(images.Draw(canvas.dc, 0, 0, 2));
  // Disabled images are drawn grey.
  ASSERT_TRUE(images.Draw(canvas.dc, 1, 0, 1, FALSE, TRUE));
  const COLORREF grey = canvas.at(2, 0);
  EXPECT_EQ(GetRValue(grey), GetGValue(grey));
  EXPECT_EQ(GetGValue(grey), GetBValue(grey));
}

TEST(KitImages, UserImagesNeedImages) {
  CBCGToolBarImages empty;
  EXPECT_FALSE(CBCGToolBar::SetUserImages(&empty));
  EXPECT_EQ(CBCGToolBar::GetUserImages(), nullptr);
  TempFolder dir;
  dir.write("user.bmp", StripBmp(2, 16, 15));
  CBCGToolBarImages user;
  ASSERT_TRUE(user.Load(dir.win("user.bmp").c_str()));
  EXPECT_TRUE(CBCGToolBar::SetUserImages(&user));
  EXPECT_EQ(CBCGToolBar::GetUserImages(), &user);
  CBCGToolBar::SetUserImages(nullptr);
}

}  // namespace
}  // namespace tw::testing
