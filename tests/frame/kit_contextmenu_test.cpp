// The kit's context-menu manager over the program's menu resources: menus
// registered by name, refused twice, and shown through the popup tracking.
#include <gtest/gtest.h>

#include <bcgcb.h>

#include "platform/testing/base.h"
#include "platform/testing/user.h"

namespace {

constexpr UINT kTabMenu = 130;   // menu resources of the program
constexpr UINT kPageMenu = 242;

class KitContextMenuTest : public ::testing::Test {
 protected:
  tw::testing::ManualClock clock;
  tw::testing::UserSession session;
  CBCGContextMenuManager menus;
};

TEST_F(KitContextMenuTest, MenusAreFoundByNameAndByResource) {
  ASSERT_TRUE(menus.AddMenu("Tab Menu", kTabMenu));
  ASSERT_TRUE(menus.AddMenu("Page Menu", kPageMenu));
  EXPECT_FALSE(menus.AddMenu("Tab Menu", kPageMenu));  // the name is taken
  EXPECT_FALSE(menus.AddMenu("Other", kTabMenu));      // so is the menu
  EXPECT_FALSE(menus.AddMenu("Missing", 9999));
  UINT id = 0;
  HMENU tab = menus.GetMenuByName("Tab Menu", &id);
  ASSERT_NE(nullptr, tab);
  EXPECT_EQ(kTabMenu, id);
  EXPECT_EQ(tab, menus.GetMenuById(kTabMenu));
  EXPECT_GT(::GetMenuItemCount(tab), 0);
  EXPECT_EQ(nullptr, menus.GetMenuByName("tab menu"));
  CStringList names;
  menus.GetMenuNames(names);
  EXPECT_EQ(2, names.GetCount());
  EXPECT_FALSE(menus.ShowPopupMenu(9999, 0, 0, nullptr));

  // The saved items come back as they were.
  const int items = ::GetMenuItemCount(tab);
  EXPECT_TRUE(menus.SaveState());
  EXPECT_TRUE(menus.ResetState());
  EXPECT_TRUE(menus.LoadState());
  EXPECT_EQ(items, ::GetMenuItemCount(menus.GetMenuByName("Tab Menu")));
}

}  // namespace
