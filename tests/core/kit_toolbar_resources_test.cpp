// The standard toolbar loaded from the program's resources by the kit:
// button layout from the toolbar resource, image offsets into the shared
// list, a bitmap that is missing, and the subclass hook that loads other
// bitmaps.
#include <gtest/gtest.h>
#include <afxwin.h>
#include <bcgcb.h>
#include <platform/testing/base.h>
#include <platform/testing/kit.h>
#include <platform/testing/user.h>

#include <cstring>
#include <string>

#include "res/resource.h"

namespace {

using tw::testing::DescribeToolBar;

// Loads the small set for either toolbar resource, as the program's skin
// loading does, and records the reset message the frame receives.
class CSkinnedToolBar : public CBCGToolBar {
 public:
  BOOL LoadBitmap(UINT uiResID, UINT, UINT, BOOL bLocked, UINT, UINT) override {
    return CBCGToolBar::LoadBitmap(uiResID == IDR_MAINFRAME ? IDB_TOOLBAR_LARGE : IDB_TOOLBAR_SMALL,
                                   IDB_TOOLBAR_SMALL_HOT, 0, bLocked, IDB_TOOLBAR_SMALL_DISABLED, 0);
  }
};

class CResetFrame : public CFrameWnd {
 public:
  WPARAM reset = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == BCGM_RESETTOOLBAR) reset = wParam;
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
};

class KitToolbarResources : public ::testing::Test {
 protected:
  void SetUp() override {
    CBCGToolBar::GetImages()->Clear();
    CBCGToolBar::GetColdImages()->Clear();
    CBCGToolBar::GetDisabledImages()->Clear();
    frame = new CResetFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Tarnwick", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 300)));
  }
  void TearDown() override { frame->DestroyWindow(); }
  tw::testing::ManualClock clock;
  tw::testing::UserSession session;
  CResetFrame* frame = nullptr;
};

TEST_F(KitToolbarResources, ButtonsTakeTheNextImagesFromTheToolbarsOffset) {
  CSkinnedToolBar small, large;
  ASSERT_TRUE(small.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 0xE800));
  ASSERT_TRUE(large.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 0xE802));
  ASSERT_TRUE(small.LoadToolBar(IDR_TOOLBAR_SMALL));
  EXPECT_EQ(frame->reset, IDR_TOOLBAR_SMALL);
  EXPECT_EQ(DescribeToolBar(small),
            "32832:0 32831:1 32834:2 32836:3 32877:4 | 33049:5 33051:6 | 33069:7 33239:8 32875:9 33241:10 "
            "33058:11 33062:12 | 32845:13 32850:14");
  EXPECT_EQ(CBCGToolBar::GetImageSize(), CSize(16, 16));
  EXPECT_EQ(CBCGToolBar::GetButtonSize(), CSize(22, 22));
  EXPECT_EQ(CBCGToolBar::GetImages()->GetCount(), 15);
  // The same bitmap again reuses its images; another one goes after them.
  CSkinnedToolBar again;
  ASSERT_TRUE(again.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | CBRS_TOP, CRect(1, 1, 1, 1), 0xE803));
  ASSERT_TRUE(again.LoadToolBar(IDR_TOOLBAR_SMALL));
  EXPECT_EQ(CBCGToolBar::GetImages()->GetCount(), 15);
  EXPECT_EQ(again.GetButton(0)->GetImage(), 0);
  ASSERT_TRUE(large.LoadToolBar(IDR_MAINFRAME));
  EXPECT_EQ(frame->reset, IDR_MAINFRAME);
  EXPECT_EQ(CBCGToolBar::GetImageSize(), CSize(20, 20));
  EXPECT_EQ(large.GetButton(0)->GetImage(), 15);
  EXPECT_EQ(large.GetButton(17)->GetImage(), 29);
}

// Loads the bitmaps it is given, whatever the toolbar.
class CChosenBitmaps : public CBCGToolBar {
 public:
  UINT main = 0, second = 0, disabled = 0;
  BOOL LoadBitmap(UINT, UINT, UINT, BOOL bLocked, UINT, UINT) override {
    return CBCGToolBar::LoadBitmap(main, second, 0, bLocked, disabled, 0);
  }
};

TEST_F(KitToolbarResources, AMissingBitmapOrToolbarFailsAndKeepsTheButtons) {
  struct Case {
    const char* name;
    UINT toolbar, main, second, disabled;
  };
  const Case cases[] = {
      {"no toolbar resource", 9999, IDB_TOOLBAR_SMALL, 0, 0},
      {"main set missing", IDR_TOOLBAR_SMALL, 9996, 0, 0},
      {"second set missing", IDR_TOOLBAR_SMALL, IDB_TOOLBAR_SMALL, 9998, 0},
      {"disabled set missing", IDR_TOOLBAR_SMALL, IDB_TOOLBAR_SMALL, 0, 9997},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CChosenBitmaps bar;
    ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 0xE800));
    bar.InsertButton(new CBCGToolbarButton(ID_VIEW_BACK, 0));
    bar.main = c.main;
    bar.second = c.second;
    bar.disabled = c.disabled;
    frame->reset = 0;
    EXPECT_FALSE(bar.LoadToolBar(c.toolbar));
    EXPECT_EQ(DescribeToolBar(bar), "32832:0");
    EXPECT_EQ(frame->reset, 0u);
  }
  // The kit's own loading looks for a bitmap with the toolbar's id.
  CBCGToolBar plain;
  ASSERT_TRUE(plain.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 0xE801));
  EXPECT_FALSE(plain.LoadToolBar(IDR_TOOLBAR_SMALL));
}

// The pixel of button 0's image at (x, y) of the image, as the bar paints
// it.
COLORREF PaintedPixel(CBCGToolBar& bar, int x, int y) {
  CRect client, button;
  bar.GetClientRect(&client);
  bar.GetItemRect(0, &button);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.Width(), client.Height());
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  bar.DoPaint(CDC::FromHandle(dc));
  const CSize image = CBCGToolBar::GetImageSize();
  const COLORREF c = GetPixel(dc, button.left + (button.Width() - image.cx) / 2 + x,
                              button.top + (button.Height() - image.cy) / 2 + y);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return c;
}

bool IsGrey(COLORREF c) { return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c); }

// Another toolbar's bitmap lies before this one's in the main list only:
// a disabled button still shows this toolbar's own disabled image (here a
// coloured set, so that it cannot pass for the main image greyed).
TEST_F(KitToolbarResources, ADisabledButtonTakesItsImageFromTheDisabledSetsOwnOffset) {
  CChosenBitmaps first, second;
  ASSERT_TRUE(first.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 0xE800));
  ASSERT_TRUE(second.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 0xE801));
  first.main = IDB_TOOLBAR_SMALL_DISABLED;  // and no disabled set: greyed
  ASSERT_TRUE(first.LoadToolBar(IDR_TOOLBAR_SMALL));
  second.main = IDB_TOOLBAR_SMALL;
  second.disabled = IDB_TOOLBAR_SMALL_HOT;
  ASSERT_TRUE(second.LoadToolBar(IDR_TOOLBAR_SMALL));
  ASSERT_EQ(15, second.GetButton(0)->GetImage());
  ASSERT_EQ(15, CBCGToolBar::GetDisabledImages()->GetCount());
  frame->RecalcLayout();
  // A pixel of the disabled set's first image that has a colour.
  const CSize image = CBCGToolBar::GetImageSize();
  int px = -1, py = -1;
  for (int y = 0; y < image.cy && px < 0; ++y)
    for (int x = 0; x < image.cx && px < 0; ++x) {
      const COLORREF c = CBCGToolBar::GetDisabledImages()->GetPixel(0, x, y);
      if (c != RGB(255, 0, 255) && !IsGrey(c)) px = x, py = y;
    }
  ASSERT_GE(px, 0);
  second.GetButton(0)->m_nStyle |= TBBS_DISABLED;
  EXPECT_EQ(CBCGToolBar::GetDisabledImages()->GetPixel(0, px, py), PaintedPixel(second, px, py));
  // The first bar's disabled button is its own image greyed.
  first.GetButton(0)->m_nStyle |= TBBS_DISABLED;
  EXPECT_TRUE(IsGrey(PaintedPixel(first, px, py)));
}

TEST_F(KitToolbarResources, TipsComeFromTheStringTable) {
  CBCGToolBar bar;
  ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 0xE800));
  bar.InsertButton(new CBCGToolbarButton(ID_VIEW_BACK, 0));
  char text[256] = "";
  LoadStringA(nullptr, ID_VIEW_BACK, text, sizeof text);
  const char* tip = std::strchr(text, '\n');
  EXPECT_EQ(std::string(bar.GetButtonTip(0)), tip ? std::string(tip + 1) : std::string());
}

}  // namespace
