// The main frame as the favorites panel's owner: the explorer bar with its
// five tabs, the panel following every load, Add to Favorites and the
// bookmarks the panel opens.
#include "../browser/view_fixture.h"

#include "browser/PageTitle.h"
#include "favorites/FavoritesFile.h"
#include "favorites/SharedData.h"
#include "res/resource.h"
#include "tests/favorites/favorites_fixture.h"

namespace tw::testing {
namespace {

using favtest::AddItem;
using favtest::Dump;

class MainFramePanel : public ViewTest {
 protected:
  CFavoritesTree& Tree() { return Frame()->GetFavoritesTree(); }
  // The panel's items below the item, as Dump shows a folder.
  std::string Items(HTREEITEM hFolder) {
    std::string out;
    for (HTREEITEM h = Tree().GetChildItem(hFolder); h; h = Tree().GetNextSiblingItem(h)) {
      if (!out.empty()) out += ' ';
      out += Tree().GetItemText(h).str();
    }
    return out;
  }
};

TEST_F(MainFramePanel, TheExplorerBarHasFiveTabsAndTabMovesBetweenThem) {
  ASSERT_TRUE(Start("ExplorerPage=4\r\nExplorerBarShowTitle=1\r\n"));
  CExplorerBar& bar = Frame()->GetExplorerBar();
  EXPECT_EQ(5, bar.GetTabWnd().GetTabsNum());
  EXPECT_EQ(4, bar.GetActivePanel());
  CString label;
  ASSERT_TRUE(bar.GetTabWnd().GetTabLabel(0, label));
  EXPECT_STREQ("Favorites", label);
  EXPECT_EQ(&Tree(), bar.GetTabWnd().GetTabWnd(0));
  Frame()->ShowNextPanel(TRUE);
  EXPECT_EQ(0, bar.GetActivePanel());
  Frame()->ShowNextPanel(FALSE);
  EXPECT_EQ(4, bar.GetActivePanel());
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFramePanel, ThePanelShowsTheFileAndFollowsTheToolsReload) {
  ASSERT_TRUE(Start());
  EXPECT_EQ("", Items(Tree().GetRootItem()));
  CFavoriteFolder links, favorites;
  AddItem(favorites, "from the tool", "http://t/");
  ASSERT_TRUE(SaveFavoritesFile(program.win("Favorite.qkm").c_str(), links, favorites));
  Frame()->SendMessage(WM_FAVORITES_CHANGED, 0, 0);
  EXPECT_EQ("from the tool", Items(Tree().GetRootItem()));
  EXPECT_EQ(Frame()->GetFavoritesRoot().GetChild(0), Tree().GetItemNode(Tree().GetChildItem(Tree().GetRootItem())));
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFramePanel, AddToFavoritesPutsThePageNextToTheSelectionAndItOpensFromThePanel) {
  ASSERT_TRUE(Start("SetCopyedFolder=0\r\nFavoriteAlwaysTop=0\r\n"));
  AddItem(Frame()->GetFavoritesRoot(), "first", "http://first.test/");
  AddItem(Frame()->GetFavoritesRoot(), "last", "http://last.test/");
  Frame()->FillFavoritesTree();
  CQuillmarView* pView = Open("page");
  ASSERT_NE(nullptr, pView);
  ASSERT_EQ("page", GetPageTitle(pView).str());
  Tree().SelectItem(Tree().GetChildItem(Tree().GetRootItem()));
  Frame()->SendMessage(WM_COMMAND, ID_FAV_ADD_FAVORITES, 0);
  EXPECT_EQ("first page last", Dump(Frame()->GetFavoritesRoot()));
  EXPECT_EQ("first page last", Items(Tree().GetRootItem()));
  const auto* pItem = static_cast<const CFavoriteItem*>(Frame()->GetFavoritesRoot().GetChild(1));
  EXPECT_STREQ(PageURL("page").c_str(), pItem->m_strURL);
  // Opened in a new tab from the panel, its visit count rises.
  ServePage("first");
  const int nTabs = Frame()->GetTabCount();
  Tree().OpenItem(Tree().GetChildItem(Tree().GetRootItem()), 1);
  LoadTabs();
  EXPECT_EQ(nTabs + 1, Frame()->GetTabCount());
  EXPECT_EQ(1, Frame()->GetFavoritesRoot().GetChild(0)->m_nVisitCount);
  ASSERT_TRUE(runner->Close().has_value());
  CFavoriteFolder links, favorites;
  ASSERT_EQ(FAVORITES_LOADED, LoadFavoritesFile(program.win("Favorite.qkm").c_str(), links, favorites));
  EXPECT_EQ("first page last", Dump(favorites));
  EXPECT_EQ(1, favorites.GetChild(0)->m_nVisitCount);
}

}  // namespace
}  // namespace tw::testing
