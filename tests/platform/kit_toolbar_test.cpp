// The kit's toolbar: buttons, layout, clicks reaching the owner, the idle
// update, replacing buttons and the registered messages.
#include <platform/testing/kit.h>

#include "kit_fixture.h"

namespace tw::testing {
namespace {

constexpr UINT kBack = 32832, kHome = 32877, kStop = 32834;

// The bar holds four entries, and the indexes in the tests count the separator: 0 is Back, 1 the
// separator, 2 Home and 3 Stop.
class KitToolBarTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), 0xE800));
    // The sizes are set through the class, not through this bar, and before AdjustLayout, which
    // places the buttons by them. A 16 pixel image in a 22 pixel button leaves a margin of 3 on
    // each side.
    CBCGToolBar::SetSizes(CSize(22, 22), CSize(16, 16));
    bar.InsertButton(new CBCGToolbarButton(kBack, 0));
    bar.InsertSeparator();
    bar.InsertButton(new CBCGToolbarButton(kHome, 1));
    bar.InsertButton(new CBCGToolbarButton(kStop, 2));
    bar.AdjustLayout();
    frame->RecalcLayout();
  }
  // Gives screen coordinates, because the mouse helpers take screen points while GetItemRect
  // answers in the bar's own.
  POINT Center(int index) {
    CRect r;
    bar.GetItemRect(index, &r);
    return Screen(bar, r.CenterPoint());
  }
  CBCGToolBar bar;
};

TEST_F(KitToolBarTest, ButtonsLieSideBySideWithNarrowSeparators) {
  // Each button reads as command:image and a separator as a bare "|". Later tests also see "!" for
  // disabled, "*" for checked and "v" for a button with a menu.
  EXPECT_EQ(DescribeToolBar(bar), "32832:0 | 32877:1 32834:2");
  struct Case {
    int index;
    CRect rect;
  };
  // A separator is 8 wide, so Home starts at 22 + 8 = 30. Stop then ends at 74, which is the width
  // expected of the whole bar below.
  const Case cases[] = {{0, CRect(0, 0, 22, 22)}, {1, CRect(22, 0, 30, 22)}, {2, CRect(30, 0, 52, 22)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    CRect r;
    bar.GetItemRect(c.index, &r);
    EXPECT_EQ(r, c.rect);
  }
  // The bar's bottom border line adds a pixel.
  EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE), CSize(74, 23));
  EXPECT_EQ(bar.HitTest(CPoint(25, 5)), -1);  // separators are not hit
  EXPECT_EQ(bar.HitTest(CPoint(31, 5)), 2);
  EXPECT_EQ(bar.CommandToIndex(kStop), 3);
  EXPECT_EQ(bar.CommandToIndex(1), -1);
}

// Commands are posted, so each click needs PumpMessages before the log is read. Take also empties
// the log, which lets every step compare just its own entries.
TEST_F(KitToolBarTest, ClicksPostTheCommandToTheOwnerUnlessDisabled) {
  Click(Center(0));
  PumpMessages();
  EXPECT_EQ(log.Take(), "command 32832 / back");
  // The idle update disables Back: a click on it does nothing.
  frame->enable_back = FALSE;
  frame->check_home = TRUE;
  // The test runs no idle loop, so it sends the update message itself; without this the two flags
  // set above would not reach the buttons.
  frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
  // Stop has no handler on the route, so the update disables it too.
  EXPECT_EQ(DescribeToolBar(bar), "32832:0! | 32877:1* 32834:2!");
  Click(Center(0));
  PumpMessages();
  EXPECT_EQ(log.Take(), "");
  // Pressed on one button and released on another: nothing.
  MouseDown(Center(2));
  MouseUp(Center(0));
  PumpMessages();
  EXPECT_EQ(log.Take(), "");
  // Home is checked by now, and a checked button still sends its command.
  Click(Center(2));
  PumpMessages();
  EXPECT_EQ(log.Take(), "command 32877 / home");
}

// Home stands at index 2 and, after the insertion, at index 4 as well. ReplaceButton answers with
// the number of places it changed, here 2. The bar can't keep a pointer to the button passed in,
// since that one is a local of the test.
TEST_F(KitToolBarTest, ReplaceButtonPutsACopyInEveryPlaceOfTheCommand) {
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 100, "One");
  CBCGToolbarMenuButton drop(kHome, menu, 1, "Home");
  DestroyMenu(menu);  // the button keeps its own copy
  bar.InsertButton(new CBCGToolbarButton(kHome, 1));
  EXPECT_EQ(bar.ReplaceButton(kHome, drop), 2);
  EXPECT_EQ(DescribeToolBar(bar), "32832:0 | 32877:1v 32834:2 32877:1v");
  ASSERT_NE(bar.GetButton(2)->GetPopupMenu(), nullptr);
  EXPECT_EQ(GetMenuItemID(bar.GetButton(2)->GetPopupMenu(), 0), 100u);
  EXPECT_TRUE(bar.RemoveButton(4));
  // The removal left indexes 0 to 3, so 4 is now out of range and is refused.
  EXPECT_FALSE(bar.RemoveButton(4));
  EXPECT_EQ(bar.GetCount(), 4);
}

TEST_F(KitToolBarTest, StateKeepsTheButtonOrder) {
  ASSERT_TRUE(bar.SaveState("Test\\"));
  bar.RemoveButton(0);
  // With Back gone the bar has three entries, so index 3 is one past the last and appends the
  // button. The order now differs from the saved one, so the load has something to restore.
  bar.InsertButton(new CBCGToolbarButton(kBack, 0), 3);
  EXPECT_EQ(DescribeToolBar(bar), "| 32877:1 32834:2 32832:0");
  ASSERT_TRUE(bar.LoadState("Test\\"));
  EXPECT_EQ(DescribeToolBar(bar), "32832:0 | 32877:1 32834:2");
}

TEST_F(KitToolBarTest, RightClickAsksTheFrameForTheBarsMenu) {
  MessageLog watch;
  watch.Watch(frame->GetSafeHwnd(), "frame");
  Click(Center(2), VK_RBUTTON);
  bool seen = false;
  // The frame receives other messages during the click too, so the loop searches for this one and
  // checks that it carries the screen position of the click.
  for (const auto& m : watch.messages())
    if (m.message == BCGM_TOOLBARMENU) {
      seen = true;
      const POINT at = Center(2);
      EXPECT_EQ(m.lParam, MAKELPARAM(at.x, at.y));
    }
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace tw::testing

#include "gdi_fixture.h"

namespace tw::testing {
namespace {

TEST_F(KitToolBarTest, PaintingDrawsEachButtonsImageCentredThroughItsMask) {
  TempFolder dir;
  dir.write("set.bmp", StripBmp(3, 16, 16));
  CBCGToolBarImages* shared = CBCGToolBar::GetImages();
  // The image set is shared through the class. It is emptied before loading so that index 0 is the
  // strip's first image, and again at the end so that later tests don't find these images.
  shared->Clear();
  shared->SetImageSize(CSize(16, 16));
  ASSERT_TRUE(shared->Load(dir.win("set.bmp").c_str()));
  bar.GetButton(3)->m_nStyle |= TBBS_DISABLED;
  CRect client;
  bar.GetClientRect(&client);
  gdi_test::Canvas canvas(client.Width(), client.Height());
  bar.DoPaint(CDC::FromHandle(canvas.dc));
  struct Case {
    const char* name;
    int button;
    COLORREF centre;
  };
  const Case cases[] = {
      {"first image", 0, RGB(20, 0, 0)},
      {"second image on the third button", 2, RGB(40, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRect r;
    bar.GetItemRect(c.button, &r);
    // Repeats the centring: button 2 starts at x 30, so its image starts at 30 + 3 = 33 and the
    // pixel checked is (41, 11).
    const int left = r.left + (r.Width() - 16) / 2, top = r.top + (r.Height() - 16) / 2;
    EXPECT_EQ(canvas.at(left + 8, top + 8), c.centre);
    EXPECT_EQ(canvas.at(left, top), GetSysColor(COLOR_BTNFACE));  // the magenta corner
  }
  // A disabled button without a disabled set is drawn grey.
  CRect stop;
  bar.GetItemRect(3, &stop);
  const COLORREF grey = canvas.at(stop.left + 11, stop.top + 11);
  // The images checked above have red but no blue, so equal red and blue show that the colour was
  // taken out.
  EXPECT_EQ(GetRValue(grey), GetBValue(grey));
  shared->Clear();
}

}  // namespace
}  // namespace tw::testing
