// A tab dragged from the strip onto the Favorites panel adds its page
// there; the strip's drag reports are read only while the strip sends them.
#include "../browser/view_fixture.h"

#include "browser/PageTitle.h"
#include "core/Messages.h"
#include "tests/favorites/favorites_fixture.h"

namespace tw::testing {
namespace {

using favtest::AddItem;
using favtest::Dump;

class MainFrameTabDrag : public ViewTest {
 protected:
  CFavoritesTree& Tree() { return Frame()->GetFavoritesTree(); }
  CBCGTabWnd& Strip() { return Frame()->GetTabbedClient().m_wndTabs; }
  void SetUp() override {
    ASSERT_TRUE(Start("ExplorerPage=0\r\nFavoriteAlwaysTop=0\r\n"));
    AddItem(Frame()->GetFavoritesRoot(), "first", "http://first.test/");
    Frame()->FillFavoritesTree();
    Frame()->ShowControlBar(&Frame()->GetExplorerBar(), TRUE, FALSE);
    Frame()->RecalcLayout();
    runner->Pump();
    ASSERT_NE(nullptr, Open("page"));
    ASSERT_TRUE(Tree().IsWindowVisible());
  }
  POINT OnActiveTab() {
    CRect r;
    Strip().GetTabRect(Strip().GetActiveTab(), r);
    return ScreenPoint(Strip().GetSafeHwnd(), r.CenterPoint().x, r.CenterPoint().y);
  }
  // The lower part of the tree's first item: the page goes after it.
  POINT InTree() {
    CRect r;
    Tree().GetItemRect(Tree().GetChildItem(Tree().GetRootItem()), &r, TRUE);
    return ScreenPoint(Tree().GetSafeHwnd(), r.CenterPoint().x, r.bottom - 2);
  }
};

TEST_F(MainFrameTabDrag, ATabDroppedOnTheFavoritesTreeAddsItsPage) {
  MouseDown(OnActiveTab());
  EXPECT_TRUE(Strip().IsDragging());
  MoveMouse(InTree());
  MouseUp(InTree());
  runner->Pump();
  EXPECT_EQ("first page", Dump(Frame()->GetFavoritesRoot()));
  ASSERT_TRUE(runner->Close().has_value());
}

// The messages carry pointers: one posted (another process can post) or
// sent by anyone but the strip is never read.
TEST_F(MainFrameTabDrag, DragReportsNotSentByTheStripAreIgnored) {
  POINT* wild = reinterpret_cast<POINT*>(static_cast<uintptr_t>(0x10));
  CWnd* wildWnd = reinterpret_cast<CWnd*>(static_cast<uintptr_t>(0x20));
  Frame()->PostMessage(WM_TAB_DRAG_OVER, reinterpret_cast<WPARAM>(wild), reinterpret_cast<LPARAM>(wildWnd));
  Frame()->PostMessage(WM_TAB_DROP, reinterpret_cast<WPARAM>(wild), reinterpret_cast<LPARAM>(wildWnd));
  runner->Pump();
  EXPECT_EQ(0, Frame()->SendMessage(WM_TAB_DROP, reinterpret_cast<WPARAM>(wild), reinterpret_cast<LPARAM>(wildWnd)));
  EXPECT_EQ("first", Dump(Frame()->GetFavoritesRoot()));
  ASSERT_TRUE(runner->Close().has_value());
}

}  // namespace
}  // namespace tw::testing
