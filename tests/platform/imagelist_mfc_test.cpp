// CImageList over image lists: ownership, the handle map and its members.
#include <afxwin.h>
#include <gtest/gtest.h>

#include "imagelist_fixture.h"

namespace imagelist_test {
namespace {

using gdi_test::GdiTest;

TEST_F(GdiTest, CImageListOwnsWhatItCreatesOrAttaches) {
  // The handle is kept outside the block so that it can be tried after the object's destructor has
  // run.
  HIMAGELIST kept = nullptr;
  {
    CImageList list;
    ASSERT_TRUE(list.Create(2, 1, ILC_MASK | ILC_COLOR32, 2, 2));
    kept = list.GetSafeHandle();
    EXPECT_EQ(kept, static_cast<HIMAGELIST>(list));
    EXPECT_EQ(&list, CImageList::FromHandle(kept));
    // A refused Create leaves the first list in place, and it is that list which the destructor
    // then ends.
    EXPECT_FALSE(list.Create(2, 1, ILC_MASK, 2, 2)) << "already holds a list";
  }
  EXPECT_EQ(0, ImageList_GetImageCount(kept));
  EXPECT_FALSE(ImageList_Destroy(kept)) << "the destructor destroyed it";

  HIMAGELIST raw = ImageList_Create(1, 1, 0, 1, 1);
  {
    CImageList list;
    ASSERT_TRUE(list.Attach(raw));
    // Detach gives up the handle as well as the ownership, so the destructor has nothing to
    // destroy.
    EXPECT_EQ(raw, list.Detach());
    EXPECT_EQ(nullptr, list.m_hImageList);
  }
  EXPECT_TRUE(ImageList_Destroy(raw)) << "a detached list stays alive";
}

TEST_F(GdiTest, CImageListFromHandleOfAnUnheldListIsTemporary) {
  HIMAGELIST raw = ImageList_Create(1, 1, 0, 1, 1);
  CImageList* temp = CImageList::FromHandle(raw);
  ASSERT_NE(nullptr, temp);
  // The temporary object is entered in the handle map, so a second lookup finds the same one. The
  // permanent lookup does not see it.
  EXPECT_EQ(temp, CImageList::FromHandle(raw));
  EXPECT_EQ(nullptr, CImageList::FromHandlePermanent(raw));
  EXPECT_EQ(nullptr, CImageList::FromHandle(nullptr));
  // This deletes the temporary object, so temp must not be used after it.
  CImageList::DeleteTempMap();
  EXPECT_TRUE(ImageList_Destroy(raw)) << "a temporary object owns nothing";
}

TEST_F(GdiTest, CImageListAddsDrawsAndExtracts) {
  CImageList list;
  ASSERT_TRUE(list.Create(2, 1, ILC_MASK | ILC_COLOR32, 1, 1));
  // Each CBitmap deletes its attached bitmap when the test ends.
  CBitmap masked, image, mask;
  masked.Attach(Pixels({"RM"}));
  image.Attach(Pixels({"BY"}));
  mask.Attach(Pixels({"KW"}));
  EXPECT_EQ(0, list.Add(&masked, kMagenta));
  EXPECT_EQ(1, list.Add(&image, &mask));
  EXPECT_EQ(2, list.GetImageCount());
  // The Add above blackened the magenta pixel of this bitmap, so it now reads RK. Without a mask
  // that black pixel is drawn, giving the K at the end of "RGRK".
  EXPECT_TRUE(list.Replace(1, &masked, nullptr));

  Canvas canvas(4, 1, kGreen);
  CDC* dc = CDC::FromHandle(canvas.dc);
  EXPECT_TRUE(list.Draw(dc, 0, CPoint(0, 0), ILD_NORMAL));
  EXPECT_TRUE(list.Draw(dc, 1, CPoint(2, 0), ILD_NORMAL));
  EXPECT_EQ("RGRK", Row(canvas.bm, 0, 4)) << "the replacement has no mask";
  EXPECT_FALSE(list.Draw(dc, 2, CPoint(0, 0), ILD_NORMAL));

  HICON icon = list.ExtractIcon(0);
  ASSERT_NE(nullptr, icon);
  // Two images are present, so the icon becomes index 2. Adding copies it, and the icon is still
  // destroyed here.
  EXPECT_EQ(2, list.Add(icon));
  EXPECT_EQ(2, list.Replace(2, icon));
  DestroyIcon(icon);

  IMAGEINFO info{};
  EXPECT_TRUE(list.GetImageInfo(2, &info));
  // Image 2 starts at 2 x 2 = 4, as images are two pixels wide.
  EXPECT_EQ(4, info.rcImage.left);
  EXPECT_TRUE(list.SetImageCount(1));
  EXPECT_TRUE(list.Remove(-1));
  EXPECT_EQ(0, list.GetImageCount());
  // The answer is the previous colour, so a new list starts with CLR_NONE.
  EXPECT_EQ(CLR_NONE, list.SetBkColor(kYellow));
  EXPECT_EQ(kYellow, list.GetBkColor());
  EXPECT_TRUE(list.DeleteImageList());
  EXPECT_EQ(nullptr, list.GetSafeHandle());
  // Clears the temporary CDC that FromHandle made for the canvas.
  CDC::DeleteTempMap();
}

TEST_F(GdiTest, CImageListCopiesAnotherList) {
  CImageList a, b;
  ASSERT_TRUE(a.Create(1, 1, ILC_MASK, 1, 1));
  CBitmap red;
  red.Attach(Pixels({"R"}));
  a.Add(&red, kMagenta);
  ASSERT_TRUE(b.Create(&a));
  // Different handles show that the list was copied and not shared, so each object can destroy its
  // own.
  EXPECT_NE(a.m_hImageList, b.m_hImageList);
  EXPECT_EQ(1, b.GetImageCount());
}

}  // namespace
}  // namespace imagelist_test
