// The kit's menu bar: the frame's menu as top-level items, switching with
// the menu the frame hands over, commands and popups of its items.
#include <platform/testing/kit.h>
#include <platform/testing/menu.h>

#include "kit_fixture.h"

namespace tw::testing {
namespace {

// Tests the menu bar first on its own and then inside an MDI frame. The first fixture hands menus
// built here straight to the bar and reads back its items, widths and posted commands. The second
// sets the menu on the frame before creating the bar, which takes it over, and lets the frame
// change or refuse each popup before it shows. The expected counts in the last test build on one
// another, so its steps cannot be reordered freely.
HMENU MakeMenu(const char* first, bool withHelpCommand) {
  HMENU menu = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, 100, "&Open");
  AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(file), first);
  HMENU view = CreatePopupMenu();
  AppendMenuA(view, MF_STRING, 101, "&Stop");
  AppendMenuA(menu, MF_POPUP | MF_GRAYED, reinterpret_cast<UINT_PTR>(view), "&View");
  if (withHelpCommand) AppendMenuA(menu, MF_STRING, 32877, "&Home");
  return menu;
}

class KitMenuBarTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_MENUBAR));
    frame->RecalcLayout();
  }
  CBCGMenuBar bar;
};

TEST_F(KitMenuBarTest, ShowsTheTopLevelItemsAndSwitchesMenus) {
  HMENU main = MakeMenu("&File", true);
  HMENU child = MakeMenu("&Page", false);
  bar.CreateFromMenu(main, TRUE);
  // In the description ">" marks a popup, "!" a greyed item and "=" the ID of a plain command.
  EXPECT_EQ(DescribeMenuBar(bar), "&File>|&View>!|&Home=32877");
  EXPECT_EQ(bar.GetDefaultMenu(), main);
  // Without the second argument the menu is shown but the default stays, so a child's menu can
  // come and go.
  bar.CreateFromMenu(child);
  EXPECT_EQ(DescribeMenuBar(bar), "&Page>|&View>!");
  EXPECT_EQ(bar.GetMenu(), child);
  EXPECT_EQ(bar.GetDefaultMenu(), main);
  EXPECT_EQ(GetMenuItemID(bar.GetMenuItemPopup(0), 0), 100u);
  // Items are as wide as their text (the mnemonic mark takes no room).
  CRect page, view;
  bar.GetItemRect(0, &page);
  bar.GetItemRect(1, &view);
  HDC dc = CreateCompatibleDC(nullptr);
  SIZE page_text{}, view_text{};
  GetTextExtentPoint32A(dc, "Page", 4, &page_text);
  GetTextExtentPoint32A(dc, "View", 4, &view_text);
  DeleteDC(dc);
  // Comparing the difference between two items cancels whatever padding both share. The texts are
  // measured without their ampersand.
  EXPECT_EQ(page.Width() - view.Width(), page_text.cx - view_text.cx);
  EXPECT_EQ(page.right, view.left);
  // The test made both menus and destroys them itself.
  DestroyMenu(main);
  DestroyMenu(child);
}

TEST_F(KitMenuBarTest, ACommandItemPostsItsCommandByClickAndMnemonic) {
  HMENU main = MakeMenu("&File", true);
  bar.CreateFromMenu(main, TRUE);
  CRect home;
  bar.GetItemRect(2, &home);
  Click(Screen(bar, home.CenterPoint()));
  PumpMessages();
  // The command is posted, so it reaches the log only after the messages have been pumped; the
  // exact match shows that it came once.
  EXPECT_EQ(log.Take(), "command 32877 / home");
  EXPECT_TRUE(bar.OpenMnemonic('h'));
  PumpMessages();
  EXPECT_EQ(log.Take(), "command 32877 / home");
  EXPECT_FALSE(bar.OpenMnemonic('z'));
  DestroyMenu(main);
}

}  // namespace
}  // namespace tw::testing

namespace tw::testing {
namespace {

// Fills a placeholder of every popup before it shows, as the program does.
class CPlaceholderFrame : public CBCGMDIFrameWnd {
 public:
  int shown = 0;
  BOOL refuse = FALSE;
  UINT last_command = 0;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // Notes the ID before the base class handles the command, so it is kept whatever the base does
    // with it.
    last_command = LOWORD(wParam);
    return CBCGMDIFrameWnd::OnCommand(wParam, lParam);
  }
  BOOL OnShowPopupMenu(CBCGPopupMenu* pMenuPopup) override {
    // Counts refused popups too, which is why the last check expects one more here than were
    // really shown.
    ++shown;
    if (refuse) return FALSE;
    AppendMenuA(pMenuPopup->GetHMenu(), MF_STRING, 200, "&Added");
    pMenuPopup->SetMaxWidth(300);
    return TRUE;
  }
};

class KitMenuBarFrameTest : public MfcTest {
 protected:
  // The menu is set before the bar is created, because the bar takes over the menu the frame has
  // at that moment.
  void SetUp() override {
    frame = new CPlaceholderFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Exemplar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    menu = MakeMenu("&File", true);
    ::SetMenu(frame->m_hWnd, menu);
    ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_MENUBAR));
    frame->RecalcLayout();
  }
  void TearDown() override {
    frame->DestroyWindow();
    CBCGMDIFrameWnd::SetMenuBarHook(nullptr);
  }
  // Item rectangles are relative to the bar, while the simulated click needs a screen position.
  POINT ItemCenter(int i) {
    CRect r;
    bar.GetItemRect(i, &r);
    POINT p = r.CenterPoint();
    ::ClientToScreen(bar.GetSafeHwnd(), &p);
    return p;
  }
  CPlaceholderFrame* frame = nullptr;
  HMENU menu = nullptr;
  CBCGMenuBar bar;
};

TEST_F(KitMenuBarFrameTest, TheBarTakesTheFramesMenuAndItsPopupsPassTheFrame) {
  EXPECT_EQ(frame->GetMenuBar(), &bar);
  EXPECT_EQ(::GetMenu(frame->m_hWnd), nullptr);
  EXPECT_EQ(DescribeMenuBar(bar), "&File>|&View>!|&Home=32877");
  PopupMenus popups;
  // The choice is arranged before the click, since the popup runs its own loop while it is open.
  popups.ChoosePath("Added");
  Click(ItemCenter(0));
  PumpMessages();
  ASSERT_EQ(popups.shown().size(), 1u);
  // "Added" comes from OnShowPopupMenu, so the item was there before the menu appeared.
  EXPECT_EQ(popups.shown()[0].items, "&Open|&Added");
  EXPECT_EQ(frame->shown, 1);
  EXPECT_EQ(frame->last_command, 200u);  // the chosen item goes to the frame
  // The source menu is untouched: the frame changed the shown copy.
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(menu, 0)), 1);
  // Alt+letter and F10 reach the bar through the frame's pre-translation.
  popups.Dismiss();
  MSG alt_f{frame->m_hWnd, WM_SYSCHAR, 'f', 0, 0, {}};
  EXPECT_TRUE(bar.TranslateFrameMessage(&alt_f));
  popups.Dismiss();
  MSG f10{frame->m_hWnd, WM_SYSKEYDOWN, VK_F10, 0, 0, {}};
  EXPECT_TRUE(bar.TranslateFrameMessage(&f10));
  // The click, Alt+F and F10 make three popups; the unmatched Alt+Z below opens none.
  ASSERT_EQ(popups.shown().size(), 3u);
  EXPECT_EQ(popups.shown()[2].items, "&Open|&Added");
  MSG alt_z{frame->m_hWnd, WM_SYSCHAR, 'z', 0, 0, {}};
  EXPECT_FALSE(bar.TranslateFrameMessage(&alt_z));
  // A popup the frame refuses does not show.
  frame->refuse = TRUE;
  Click(ItemCenter(0));
  PumpMessages();
  // The frame was asked a fourth time, but the number of popups shown stays at three.
  EXPECT_EQ(frame->shown, 4);
  EXPECT_EQ(popups.shown().size(), 3u);
}

}  // namespace
}  // namespace tw::testing
