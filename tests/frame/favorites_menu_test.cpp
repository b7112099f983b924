// The favorites menu and the link bar: running numbers and their command
// ids around the kit's own, the menus built from the trees, the way back
// from a command to its node, the link bar's buttons and tips, opening
// entries, the keyword search and Organize Favorites.
#include "../app/app_fixture.h"

#include <bcgpopupmenu.h>
#include <bcgtoolbarbutton.h>

#include <platform/testing/keyboard.h>
#include <platform/testing/menu.h>
#include <platform/testing/shell.h>

#include "browser/QuillmarView.h"
#include "favorites/FavoritesFile.h"
#include "frame/FavoritesMenu.h"
#include "tests/favorites/favorites_fixture.h"

namespace tw::testing {
namespace {

using favtest::AddFolder;
using favtest::AddItem;

const MenuFormat kIds{true, false};

std::string Build(const CFavoriteFolder& root, FavoritesMenuLook look = {}, FavoriteIconMap* pIcons = nullptr) {
  FavoriteIconMap icons;
  HMENU hMenu = CreatePopupMenu();
  int nNumber = 0;
  BuildFavoritesMenu(root, hMenu, &nNumber, pIcons ? *pIcons : icons, TRUE, TRUE, 0, look);
  std::string state = MenuState(hMenu, kIds);
  DestroyMenu(hMenu);
  return state;
}

TEST(FavoritesMenuIds, RunningNumbersSkipTheKitsEightIds) {
  struct Case {
    int number;
    UINT id;
  };
  const Case cases[] = {{0, 10000}, {1, 10001}, {6909, 16909}, {6910, 16918}, {7891, 17899}, {7892, 0}, {-1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(c.id, FavoriteNumberToCommand(c.number));
    if (c.id) EXPECT_EQ(c.number, FavoriteCommandToNumber(c.id));
  }
  for (UINT id : {9999u, 16910u, 16913u, 16917u, 17900u, 18000u}) EXPECT_EQ(-1, FavoriteCommandToNumber(id)) << id;
}

TEST(FavoritesMenuBuild, EveryFolderTakesANumberForItsOpenAllEntry) {
  CFavoriteFolder root;
  AddItem(root, "a", "http://a/");
  CFavoriteFolder& folder = AddFolder(root, "F");
  AddItem(folder, "x", "http://x/");
  AddItem(folder, "y", "http://y/");
  AddItem(root, "R&D", "http://b/");
  AddItem(root, "-");
  EXPECT_EQ(
      "&Open all folder items#10000|-|&a#10001|&F[&Open all folder items#10002|-|&x#10003|&y#10004]|&R&&D#10005|-",
      Build(root));
  FavoritesMenuLook off;
  off.bOpenThisFolder = FALSE;
  EXPECT_EQ("&a#10001|&F[&x#10003|&y#10004]|&R&&D#10005|-", Build(root, off));
  // The commands lead back to their nodes; an open-all number to its folder.
  std::vector<const CFavoriteFolder*> ancestors;
  EXPECT_EQ(&root, FindFavoriteByNumber(root, 0));
  EXPECT_EQ(root.GetChild(0), FindFavoriteByNumber(root, 1));
  EXPECT_EQ(&folder, FindFavoriteByNumber(root, 2));
  EXPECT_EQ(folder.GetChild(1), FindFavoriteByNumber(root, 4, &ancestors));
  EXPECT_EQ((std::vector<const CFavoriteFolder*>{&root, &folder}), ancestors);
  EXPECT_EQ(root.GetChild(3), FindFavoriteByNumber(root, 6));
  EXPECT_EQ(nullptr, FindFavoriteByNumber(root, 7));
}

TEST(FavoritesMenuBuild, LongLevelsGoOnInMoreAndFoldersKeepTheirIcons) {
  CFavoriteFolder root;
  for (int i = 0; i < 12; ++i) AddItem(root, "1", "http://n/");
  AddFolder(root, "Blue").m_nIcon = 3;
  FavoritesMenuLook look;
  look.bOpenThisFolder = FALSE;
  look.nMenuHeight = 5;  // at least ten rows
  FavoriteIconMap icons;
  const std::string state = Build(root, look, &icons);
  std::string expected;
  // Each level has mnemonics of its own.
  for (int i = 1; i <= 10; ++i) expected += (i == 1 ? "&1#" : "1#") + std::to_string(10000 + i) + "|";
  expected += "-|&More...[&1#10011|1#10012|&Blue[]]";
  EXPECT_EQ(expected, state);
  EXPECT_EQ((FavoriteIconMap{{"&Blue", 3}}), icons);
  // The screen decides when _MenuHeight is 0; below 0 nothing splits.
  look.nMenuHeight = 0;
  look.nScreenHeight = 21 * 30;
  look.nRowHeight = 21;
  EXPECT_EQ(21, FavoritesMenuRowLimit(look, 0));
  EXPECT_EQ(23, FavoritesMenuRowLimit(look, 1));
  look.nScreenHeight = 100;
  EXPECT_EQ(10, FavoritesMenuRowLimit(look, 0));
  look.nMenuHeight = -1;
  EXPECT_EQ(INT_MAX, FavoritesMenuRowLimit(look, 0));
}

TEST(FavoritesMenuBuild, NoEntryGetsAnIdOfTheKitOrAbove17899) {
  CFavoriteFolder root;
  for (int i = 0; i < 8000; ++i) AddItem(root, "b", "http://b/");
  FavoritesMenuLook look;
  look.nMenuHeight = -1;
  FavoriteIconMap icons;
  HMENU hMenu = CreatePopupMenu();
  int nNumber = 0;
  BuildFavoritesMenu(root, hMenu, &nNumber, icons, TRUE, TRUE, 0, look);
  // The open-all entry and its separator, then 7891 bookmarks.
  ASSERT_EQ(2 + 7891, GetMenuItemCount(hMenu));
  for (int i = 2; i < GetMenuItemCount(hMenu); ++i) {
    const UINT id = GetMenuItemID(hMenu, i);
    ASSERT_TRUE(id <= 17899 && (id < 16910 || id > 16917)) << id;
  }
  EXPECT_EQ(17899u, GetMenuItemID(hMenu, GetMenuItemCount(hMenu) - 1));
  DestroyMenu(hMenu);
  EXPECT_EQ(root.GetChild(6909), FindFavoriteByNumber(root, FavoriteCommandToNumber(16918)));
}

TEST(FavoritesMenuBuild, ALinkFoldersPopupNumbersFromOne) {
  CFavoriteFolder links;
  CFavoriteFolder& folder = AddFolder(links, "F");
  AddItem(folder, "a", "http://a/");
  CFavoriteFolder& sub = AddFolder(folder, "S");
  AddItem(sub, "b", "http://b/");
  for (BOOL bOpenAll : {FALSE, TRUE}) {
    SCOPED_TRACE(bOpenAll);
    std::vector<const CFavoriteFolder*> ancestors{&links};
    std::vector<FavoritePopupEntry> nodes;
    HMENU hMenu = CreatePopupMenu();
    BuildFavoritePopup(folder, hMenu, bOpenAll, ancestors, nodes);
    EXPECT_EQ(bOpenAll ? "&Open all folder items#1|-|&a#2|&S[&Open all folder items#3|-|&b#4]" : "&a#2|&S[&b#4]",
              MenuState(hMenu, kIds));
    DestroyMenu(hMenu);
    ASSERT_EQ(5u, nodes.size());
    EXPECT_EQ(&folder, nodes[1].pNode);
    EXPECT_EQ(&sub, nodes[3].pNode);
    EXPECT_EQ(sub.GetChild(0), nodes[4].pNode);
    EXPECT_EQ((std::vector<const CFavoriteFolder*>{&links, &folder, &sub}), nodes[4].ancestors);
  }
}

TEST(FavoritesMenuText, CutsKeepDoubleByteCharactersWhole) {
  // "\x82\xA0" is one double-byte character of code page 932.
  ScopedCodePage japanese(932);
  EXPECT_EQ(CString("abc"), CutTextWhole("abc", 78));
  EXPECT_EQ(CString("a"), CutTextWhole("a\x82\xA0" "b", 2));
  EXPECT_EQ(CString("a\x82\xA0"), CutTextWhole("a\x82\xA0" "b", 3));
}

class FavoritesMenuFrame : public AppTest {
 protected:
  bool Start(const std::string& settings = "") {
    ExpectFrame();
    program.write("Tarnwick.ini", "[Generic]\r\nAlertQuit=0\r\n" + settings);
    return runner.Start();
  }
  AppRunner runner{app};
};

TEST_F(FavoritesMenuFrame, TheLinkBarHasButtonsForTheFirst1700LinksOnly) {
  ASSERT_TRUE(Start());
  CMainFrame* frame = Frame();
  CFavoriteFolder& links = frame->GetLinksRoot();
  AddItem(links, "-");
  AddFolder(links, "Folder");
  for (int i = 2; i < 1701; ++i) AddItem(links, "L&1", "http://l/");
  frame->OnLinksChanged();
  CBCGToolBar& bar = frame->GetLinkBar();
  ASSERT_EQ(1700, bar.GetCount());
  EXPECT_TRUE(bar.GetButton(0)->IsSeparator());
  EXPECT_EQ(18001u, bar.GetItemID(1));
  EXPECT_EQ(CString("Folder"), bar.GetButton(1)->m_strText);
  EXPECT_EQ(CString("L&&1"), bar.GetButton(2)->m_strText);
  EXPECT_EQ(19699u, bar.GetItemID(1699));
  // A bookmark's tip is its URL (78 bytes at most), a folder's nothing.
  static_cast<CFavoriteItem*>(links.GetChild(2))->m_strURL = CString('u', 100);
  EXPECT_EQ(CString('u', 78), frame->GetLinkBarTip(18002));
  EXPECT_EQ(CString(), frame->GetLinkBarTip(18001));
  ASSERT_TRUE(runner.Close().has_value());
}

TEST_F(FavoritesMenuFrame, ABookmarksCommandOpensItWithItsFoldersSettingsAndCountsTheVisit) {
  ASSERT_TRUE(Start());
  CMainFrame* frame = Frame();
  CFavoriteFolder& folder = AddFolder(frame->GetFavoritesRoot(), "Safe");
  folder.m_bIndividual = 1;
  folder.m_security.NavigationLock = 1;
  CFavoriteItem& item = AddItem(folder, "a", "http://127.0.0.1/a");
  frame->SetFavoritesChanged();
  EXPECT_TRUE(frame->IsFavoritesMenuDirty());
  // Number 0: the root's open all, 1 the folder's, 2 the bookmark.
  frame->SendMessage(WM_COMMAND, 10002);
  ASSERT_EQ(1, frame->GetTabCount());
  EXPECT_EQ(1, item.m_nVisitCount);
  EXPECT_TRUE(frame->GetTabView(0)->IsNavigationLocked());
  // The kit's ids are not the favorites'.
  frame->SendMessage(WM_COMMAND, 16910);
  EXPECT_EQ(1, frame->GetTabCount());
  ASSERT_TRUE(runner.Close().has_value());
}

TEST_F(FavoritesMenuFrame, OpenAllClosesTheTabsFirstWhenAsked) {
  ASSERT_TRUE(Start("CloseBeforeOpenFolder=1\r\n"));
  CMainFrame* frame = Frame();
  frame->OpenNewWindow("http://127.0.0.1/old", TRUE);
  CFavoriteFolder& folder = AddFolder(frame->GetFavoritesRoot(), "F");
  AddItem(folder, "a", "http://127.0.0.1/a");
  AddItem(folder, "-");
  AddFolder(folder, "not entered");
  AddItem(folder, "b", "http://127.0.0.1/b");
  frame->SendMessage(WM_COMMAND, 10001);
  EXPECT_EQ(2, frame->GetTabCount());
  ASSERT_TRUE(runner.Close().has_value());
}

TEST_F(FavoritesMenuFrame, TheKeywordSearchOpensTheBestBookmarkOrSaysItFoundNone) {
  ASSERT_TRUE(Start());
  CMainFrame* frame = Frame();
  AddItem(frame->GetFavoritesRoot(), "some news site", "http://127.0.0.1/long");
  CFavoriteItem& best = AddItem(frame->GetFavoritesRoot(), "News", "http://127.0.0.1/news");
  frame->OpenFavoriteByKeyword("news", FALSE);
  ASSERT_EQ(1, frame->GetTabCount());
  EXPECT_EQ(1, best.m_nVisitCount);
  frame->OpenFavoriteByKeyword("nothing", FALSE);
  EXPECT_EQ(1, frame->GetTabCount());
  EXPECT_EQ(CString("Failed to find the favorite."), frame->GetStatusBar().GetPaneText(0));
  ASSERT_TRUE(runner.Close().has_value());
}

TEST_F(FavoritesMenuFrame, OrganizeFavoritesSavesThenStartsTheToolWithTheQuotedPath) {
  ASSERT_TRUE(Start());
  CMainFrame* frame = Frame();
  AddItem(frame->GetFavoritesRoot(), "unsaved", "http://u/");
  Launches launches;
  // A save that fails starts nothing: the tool's change report would bring
  // back the file without the unsaved bookmark.
  CreateDirectoryA(program.win("Favorite.qkm.tmp").c_str(), nullptr);
  boxes.Answer(IDOK, "Failed to save Tarnwick Favorites File.");
  frame->SendMessage(WM_COMMAND, ID_FAV_ORGANIZE_FAVORITES);
  EXPECT_TRUE(launches.all().empty());
  RemoveDirectoryA(program.win("Favorite.qkm.tmp").c_str());
  frame->SendMessage(WM_COMMAND, ID_FAV_ORGANIZE_FAVORITES);
  ASSERT_EQ(1u, launches.all().size());
  EXPECT_EQ("open", launches.all()[0].verb);
  EXPECT_EQ(program.win("Markwright.exe"), launches.all()[0].file);
  EXPECT_EQ("\"" + program.win("Favorite.qkm") + "\"", launches.all()[0].command_line);
  CFavoriteFolder links, favorites;
  ASSERT_EQ(FAVORITES_LOADED, LoadFavoritesFile(program.win("Favorite.qkm").c_str(), links, favorites));
  EXPECT_EQ("unsaved", favtest::Dump(favorites));
  launches.FailNext();
  boxes.Answer(IDOK, "Failed to launch Pennwold.");
  frame->SendMessage(WM_COMMAND, ID_FAV_ORGANIZE_FAVORITES);
  EXPECT_EQ(0u, boxes.pending());
  ASSERT_TRUE(runner.Close().has_value());
}

TEST_F(FavoritesMenuFrame, TheFavoritesPopupShowsTheTreeWhereThePlaceholderWas) {
  ASSERT_TRUE(Start("OpenThisFolder=0\r\n"));
  CMainFrame* frame = Frame();
  auto show = [frame] {
    HMENU hMenu = CreatePopupMenu();
    AppendMenuA(hMenu, MF_STRING, ID_FAV_ORGANIZE_FAVORITES, "&Organize");
    AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(hMenu, MF_STRING, ID_FAV_FAVORITES, "");
    AppendMenuA(hMenu, MF_STRING, 1234, "Tail");
    PopupMenus popups;
    popups.Dismiss();
    (new CBCGPopupMenu)->Create(frame, 0, 0, hMenu);
    DestroyMenu(hMenu);
    return popups.shown().empty() ? std::string() : popups.shown()[0].items;
  };
  EXPECT_EQ("&Organize|-|(gray)Tail", show());
  AddItem(AddFolder(frame->GetFavoritesRoot(), "F"), "x", "http://x/");
  AddItem(frame->GetFavoritesRoot(), "a", "http://a/");
  // Only a change builds the menu anew.
  EXPECT_EQ("&Organize|-|(gray)Tail", show());
  frame->SetFavoritesChanged();
  EXPECT_EQ("&Organize|-|&F[&x]|&a|(gray)Tail", show());
  EXPECT_FALSE(frame->IsFavoritesMenuDirty());
  ASSERT_TRUE(runner.Close().has_value());
}

TEST_F(FavoritesMenuFrame, MenuImagesForBookmarksAndFoldersButNotOpenAll) {
  ASSERT_TRUE(Start());
  CMainFrame* frame = Frame();
  AddFolder(frame->GetFavoritesRoot(), "Blue").m_nIcon = 2;
  frame->RebuildFavoritesMenu();
  HMENU hSub = CreatePopupMenu();
  AppendMenuA(hSub, MF_STRING, 10002, "x");
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBCGMDIFrameWnd* kitFrame = frame;
  auto draws = [&](UINT id, HMENU hMenu, const char* text) {
    CBCGToolbarMenuButton button(id, hMenu, -1, text);
    return kitFrame->OnDrawMenuImage(&dc, &button, CRect(0, 0, 16, 15)) != FALSE;
  };
  EXPECT_TRUE(draws(10001, nullptr, "&a"));
  EXPECT_FALSE(draws(10000, nullptr, "&Open all folder items"));
  EXPECT_FALSE(draws(16910, nullptr, "kit"));
  EXPECT_TRUE(draws(0, hSub, "&Blue"));
  EXPECT_FALSE(draws(0, hSub, "&Unknown"));
  DestroyMenu(hSub);
  ASSERT_TRUE(runner.Close().has_value());
}

TEST_F(FavoritesMenuFrame, ALinkFolderDropsItsMenuAndTheChosenBookmarkOpens) {
  ASSERT_TRUE(Start("OpenThisFolder=0\r\n"));
  CMainFrame* frame = Frame();
  CFavoriteFolder& folder = AddFolder(frame->GetLinksRoot(), "F");
  CFavoriteItem& item = AddItem(folder, "a", "http://127.0.0.1/a");
  frame->OnLinksChanged();
  PopupMenus popups;
  popups.Choose(2);
  frame->SendMessage(WM_COMMAND, 18000);
  ASSERT_EQ(1u, popups.shown().size());
  EXPECT_EQ("&a", popups.shown()[0].items);
  CRect rect;
  frame->GetLinkBar().GetItemRect(0, &rect);
  frame->GetLinkBar().ClientToScreen(&rect);
  EXPECT_EQ(rect.left, popups.shown()[0].at.x);
  EXPECT_EQ(rect.bottom + 1, popups.shown()[0].at.y);
  EXPECT_EQ(1, frame->GetTabCount());
  EXPECT_EQ(1, item.m_nVisitCount);
  ASSERT_TRUE(runner.Close().has_value());
}

TEST_F(FavoritesMenuFrame, TheChevronsMenuHoldsTheHiddenButtons) {
  ASSERT_TRUE(Start());
  CMainFrame* frame = Frame();
  for (int i = 0; i < 3; ++i) AddItem(frame->GetLinksRoot(), "shown", "http://s/");
  AddItem(frame->GetLinksRoot(), "hidden", "http://h/");
  std::vector<FavoritePopupEntry> nodes;
  HMENU hMenu = frame->BuildChevronMenu(3, &nodes);
  // The mnemonics are those of the whole list the shown buttons began.
  EXPECT_EQ("h&idden#5", MenuState(hMenu, kIds));
  DestroyMenu(hMenu);
  EXPECT_EQ(frame->GetLinksRoot().GetChild(3), nodes[5].pNode);
  ASSERT_TRUE(runner.Close().has_value());
}

TEST_F(FavoritesMenuFrame, ALinkButtonOpensInTheActiveTabAndWithShiftInANewOne) {
  ASSERT_TRUE(Start("LinksBarNewWindow=0\r\nActiveLinksBar=1\r\n"));
  CMainFrame* frame = Frame();
  CFavoriteItem& item = AddItem(frame->GetLinksRoot(), "a", "http://127.0.0.1/a");
  frame->OnLinksChanged();
  frame->SendMessage(WM_COMMAND, 18000);
  ASSERT_EQ(1, frame->GetTabCount());
  frame->SendMessage(WM_COMMAND, 18000);
  EXPECT_EQ(1, frame->GetTabCount());
  ScopedKeyboard keyboard;
  keyboard.Press(VK_SHIFT);
  frame->SendMessage(WM_COMMAND, 18000);
  keyboard.Release(VK_SHIFT);
  EXPECT_EQ(2, frame->GetTabCount());
  EXPECT_EQ(3, item.m_nVisitCount);
  // An id past the links opens nothing.
  frame->SendMessage(WM_COMMAND, 18001);
  EXPECT_EQ(2, frame->GetTabCount());
  ASSERT_TRUE(runner.Close().has_value());
}

TEST_F(FavoritesMenuFrame, TheFrameAnswersTheLinkTipsAndTheLinkBandsChevron) {
  ASSERT_TRUE(Start());
  CMainFrame* frame = Frame();
  AddItem(frame->GetLinksRoot(), "a", "http://127.0.0.1/a");
  AddFolder(frame->GetLinksRoot(), "F");
  frame->OnLinksChanged();
  // The tip a link button asks its owner for.
  NMTTDISPINFOA info = {};
  info.hdr.hwndFrom = frame->GetLinkBar().GetSafeHwnd();
  info.hdr.idFrom = 18000;
  info.hdr.code = TTN_GETDISPINFOA;
  frame->SendMessage(WM_NOTIFY, 18000, reinterpret_cast<LPARAM>(&info));
  EXPECT_STREQ("http://127.0.0.1/a", info.lpszText);
  info.hdr.idFrom = 18001;
  frame->SendMessage(WM_NOTIFY, 18001, reinterpret_cast<LPARAM>(&info));
  EXPECT_STREQ("", info.lpszText);
  // The chevron of the link band: with every button shown, the whole list.
  CReBarCtrl& rebar = frame->GetReBar().GetReBarCtrl();
  NMREBARCHEVRON chevron = {};
  chevron.hdr.hwndFrom = rebar.GetSafeHwnd();
  chevron.hdr.idFrom = AFX_IDW_REBAR;
  chevron.hdr.code = RBN_CHEVRONPUSHED;
  chevron.uBand = static_cast<UINT>(rebar.IDToIndex(ID_VIEW_LINK_BAR));
  PopupMenus popups;
  popups.Choose(2);
  frame->SendMessage(WM_NOTIFY, AFX_IDW_REBAR, reinterpret_cast<LPARAM>(&chevron));
  ASSERT_EQ(1u, popups.shown().size());
  EXPECT_EQ("&a|&F[]", popups.shown()[0].items);
  EXPECT_EQ(1, frame->GetTabCount());
  ASSERT_TRUE(runner.Close().has_value());
}

TEST_F(FavoritesMenuFrame, OrganizeFavoritesWhileTheToolRunsStartsNoOther) {
  ASSERT_TRUE(Start());
  HANDLE hRunning = CreateMutexA(nullptr, FALSE, "Tarnwick-Markwright-Mutex");
  ASSERT_TRUE(hRunning);
  Launches launches;
  Frame()->SendMessage(WM_COMMAND, ID_FAV_ORGANIZE_FAVORITES);
  EXPECT_TRUE(launches.all().empty());
  EXPECT_FALSE(program.exists("Favorite.qkm")) << "the file is the tool's";
  CloseHandle(hRunning);
  ASSERT_TRUE(runner.Close().has_value());
}

}  // namespace
}  // namespace tw::testing
