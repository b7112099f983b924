// The kit's status bar: panes with widths, images, tips and progress, the
// stretching message pane, hit tests and clicks a subclass turns into
// commands.
#include <platform/testing/kit.h>

#include "kit_fixture.h"

namespace tw::testing {
namespace {

constexpr UINT kPanes[] = {0, 32803, 32784, 32786};

// Turns a double click on a pane into its command, as a program does.
class CClickBar : public CBCGStatusBar {
 protected:
  void OnLButtonDblClk(UINT, CPoint point) override {
    const int pane = HitTest(point);
    if (pane >= 0) GetOwner()->PostMessage(WM_COMMAND, GetItemID(pane), 0);
  }
};

class KitStatusBarTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0xE801));
    ASSERT_TRUE(bar.SetIndicators(kPanes, 4));
    frame->RecalcLayout();
  }
  CRect Pane(int i) {
    CRect r;
    bar.GetItemRect(i, &r);
    return r;
  }
  CClickBar bar;
};

TEST_F(KitStatusBarTest, FixedPanesKeepTheirWidthAndTheMessagePaneStretches) {
  bar.SetPaneInfo(1, 32803, SBPS_NOBORDERS, 0);
  bar.SetPaneWidth(2, 40);
  bar.SetPaneWidth(3, 0);
  TempFolder dir;
  dir.write("pane.bmp", StripBmp(2, 14, 14));
  HBITMAP strip = static_cast<HBITMAP>(LoadImageA(nullptr, dir.win("pane.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  bar.SetPaneIcon(1, strip, RGB(255, 0, 255));
  bar.SetPaneIcon(3, strip, RGB(255, 0, 255));
  DeleteObject(strip);  // the bar keeps its own copy
  bar.SetTipText(3, "Enable/Disable JavaScript");
  bar.SetPaneText(0, "Ready");
  EXPECT_EQ(DescribeStatusBar(bar),
            "0* w0 \"Ready\" | 32803 w0 i14x14 | 32784 w40 | 32786 w0 i14x14 tip=Enable/Disable JavaScript");
  CRect client;
  bar.GetClientRect(&client);
  // Image panes are the image and a margin each side; the message pane
  // takes the rest of the width.
  EXPECT_EQ(Pane(1).Width(), 18);
  EXPECT_EQ(Pane(2).Width(), 44);
  EXPECT_EQ(Pane(3).Width(), 18);
  EXPECT_EQ(Pane(3).right, client.right);
  EXPECT_EQ(Pane(0).left, client.left);
  EXPECT_EQ(Pane(0).right + CBCGStatusBar::kPaneGap, Pane(1).left);
  // The transparent corner is not drawn; the rest is the first image.
  EXPECT_EQ(bar.GetPaneIconPixel(1, 0, 0), CLR_INVALID);
  EXPECT_EQ(bar.GetPaneIconPixel(1, 5, 5), RGB(20, 0, 0));
}

TEST_F(KitStatusBarTest, HitTestFindsThePaneUnderAPoint) {
  bar.SetPaneWidth(2, 40);
  struct Case {
    const char* name;
    CPoint point;
    int pane;
  };
  const CRect two = Pane(2);
  const Case cases[] = {
      {"message pane", CPoint(3, two.top + 2), 0},
      {"inside pane 2", CPoint(two.left + 1, two.top + 2), 2},
      {"gap between panes", CPoint(two.left - 1, two.top + 2), -1},
      {"below the bar", CPoint(two.left + 1, 500), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(bar.HitTest(c.point), c.pane);
  }
}

TEST_F(KitStatusBarTest, ASubclassTurnsClicksIntoCommands) {
  bar.SetPaneWidth(2, 40);
  POINT at = Screen(bar, Pane(2).CenterPoint());
  DoubleClick(at);
  PumpMessages();
  EXPECT_EQ(log.Take(), "command 32784");
  Click(at);  // single clicks are the base's: nothing
  PumpMessages();
  EXPECT_EQ(log.Take(), "");
}

TEST_F(KitStatusBarTest, ProgressAndIdleUpdate) {
  bar.EnablePaneProgressBar(2, 100);
  bar.SetPaneProgress(2, 140);
  EXPECT_EQ(bar.GetPaneProgress(2), 100);
  bar.SetPaneProgress(2, 30);
  EXPECT_NE(DescribeStatusBar(bar).find("32784 w0 p30/100"), std::string::npos) << DescribeStatusBar(bar);
  bar.EnablePaneProgressBar(2, -1);
  EXPECT_EQ(bar.GetPaneProgress(2), -1);
  // The idle update disables a pane whose handler says so; panes nobody
  // handles keep their state.
  bar.SetPaneInfo(3, 32832, SBPS_NORMAL, 0);
  frame->enable_back = FALSE;
  frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
  EXPECT_TRUE(bar.GetPaneStyle(3) & SBPS_DISABLED);
  EXPECT_FALSE(bar.GetPaneStyle(1) & SBPS_DISABLED);
  bar.SetPaneInfo(3, 32786, SBPS_NORMAL, 0);
  EXPECT_EQ(bar.CommandToIndex(32786), 3);
  EXPECT_EQ(bar.CommandToIndex(1), -1);
}

}  // namespace
}  // namespace tw::testing

#include "gdi_fixture.h"

namespace tw::testing {
namespace {

TEST_F(KitStatusBarTest, PaintingShowsImagesTextAndProgressInTheirPanes) {
  TempFolder dir;
  dir.write("pane.bmp", StripBmp(1, 14, 14));
  HBITMAP image = static_cast<HBITMAP>(LoadImageA(nullptr, dir.win("pane.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  bar.SetPaneIcon(1, image, RGB(255, 0, 255));
  DeleteObject(image);
  bar.SetPaneWidth(2, 40);
  bar.EnablePaneProgressBar(2, 4);
  bar.SetPaneProgress(2, 2);
  bar.SetPaneText(0, "Ready");
  CRect client;
  bar.GetClientRect(&client);
  gdi_test::Canvas canvas(client.Width(), client.Height());
  bar.DoPaint(CDC::FromHandle(canvas.dc));
  const CRect one = Pane(1), two = Pane(2), zero = Pane(0);
  const int top = one.top + (one.Height() - 14) / 2;
  // The image sits at the pane's left margin; its transparent corner shows the face.
  EXPECT_EQ(canvas.at(one.left + 3, top + 1), RGB(20, 0, 0));
  EXPECT_EQ(canvas.at(one.left + 2, top), GetSysColor(COLOR_BTNFACE));
  // Half of the progress pane's inside is filled.
  const int inner = two.Width() - 4;
  EXPECT_EQ(canvas.at(two.left + 2 + inner / 2 - 1, two.CenterPoint().y), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(canvas.at(two.left + 2 + inner / 2 + 1, two.CenterPoint().y), GetSysColor(COLOR_BTNFACE));
  // The message text is drawn in the stretching pane.
  bool ink = false;
  for (int x = zero.left; x < zero.left + 40; ++x)
    for (int y = zero.top; y < zero.bottom; ++y) ink = ink || canvas.at(x, y) == GetSysColor(COLOR_BTNTEXT);
  EXPECT_TRUE(ink);
}

}  // namespace
}  // namespace tw::testing
