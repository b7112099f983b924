// The main frame's favorites commands as the menus and keys give them:
// Change Favorites with its chooser, the imports and exports with theirs,
// the explorer bar's View commands and the address menu's favorites search.
#include "../app/app_fixture.h"

#include <objbase.h>

#include "bars/FavoritesTree.h"
#include "favorites/SharedData.h"
#include "platform/testing/chooser.h"
#include "tests/favorites/favorites_fixture.h"

namespace tw::testing {
namespace {

using favtest::AddFolder;
using favtest::AddItem;
using favtest::Dump;

// Sends the frame its favorites and explorer bar commands and checks the choosers they open, the
// trees, files and settings they leave and the state a menu would show. SetUp starts the program
// with the quit question off, and TearDown closes it. A command runs to its end inside
// SendMessage, so the answers for choosers and message boxes are queued first, in the order they
// will be asked. The list of shown choosers grows through a test, so later counts include earlier
// commands. Dump turns a tree into text for comparison.
const char kShellFolders[] = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

// A command's check mark and enabled state as a menu would ask for them.
struct Probe : CCmdUI {
  // Stays at -1 when no handler sets a check, which tells "not set" from 0, "unchecked".
  int nCheck = -1;
  BOOL bEnabled = TRUE;
  void Enable(BOOL bOn) override {
    m_bEnableChanged = TRUE;
    bEnabled = bOn;
  }
  void SetCheck(int n) override { nCheck = n; }
};

class MainFrameFavCommands : public AppTest {
 protected:
  void SetUp() override {
    ExpectFrame();
    program.write("Tarnwick.ini", "[Generic]\r\nAlertQuit=0\r\n");
    ASSERT_TRUE(runner.Start());
  }
  void TearDown() override { runner.Close(); }
  // Without a control handle the framework treats this as a menu command and asks the update
  // handler first, so a disabled command is dropped.
  void Command(UINT nID) { Frame()->SendMessage(WM_COMMAND, nID); }
  Probe Update(UINT nID) {
    Probe probe;
    probe.m_nID = nID;
    // FALSE leaves bEnabled at TRUE unless an update handler calls Enable; a missing command
    // handler does not disable the probe.
    probe.DoUpdate(Frame(), FALSE);
    return probe;
  }
  AppRunner runner{app};
  TempFolder files;
  Choosers choosers;
};

TEST_F(MainFrameFavCommands, ChangeFavoritesSavesTheCurrentFileAndReadsTheChosenOne) {
  AddItem(Frame()->GetFavoritesRoot(), "other", "http://o/");
  // The tree is written out with "other" and then refilled with "mine", so the chosen file and the
  // favorites in memory differ and a switch can be seen.
  ASSERT_TRUE(Frame()->WriteFavoritesFile(files.win("Other.qkm").c_str()));
  Frame()->GetFavoritesRoot().DeleteChildren();
  AddItem(Frame()->GetFavoritesRoot(), "mine", "http://m/");
  Frame()->GetSettings().FavoriteDir = files.win_path().substr(0, files.win_path().size() - 1).c_str();
  choosers.Answer(kOpenChooser, files.win("Other.qkm"));
  EXPECT_TRUE(Update(ID_FILE_CHANGE_FAVORITES).bEnabled);
  Command(ID_FILE_CHANGE_FAVORITES);
  ASSERT_EQ(1u, choosers.shown().size());
  const std::string& line = choosers.shown()[0].line;
  // The chooser has to open in the folder from the settings.
  EXPECT_NE(std::string::npos, line.find("in \"" + std::string(Frame()->GetSettings().FavoriteDir) + "\" ext qkm"))
      << line;
  EXPECT_NE(std::string::npos, line.find("filter *Tarnwick Favorites files(*.qkm)")) << line;
  EXPECT_NE(std::string::npos, line.find("flags 0x81804")) << line;
  // "mine" is gone from memory, so the chosen file replaced the tree and was not merged into it.
  EXPECT_EQ("other", Dump(Frame()->GetFavoritesRoot()));
  EXPECT_STREQ(files.win("Other.qkm").c_str(), Frame()->GetSettings().FavoriteFile);
  EXPECT_STREQ(files.win_path().substr(0, files.win_path().size() - 1).c_str(),
               Frame()->GetSettings().FavoriteDir);
  // The file left was saved first.
  EXPECT_NE(std::string::npos, program.read("Favorite.qkm").find("http://m/"));
}

TEST_F(MainFrameFavCommands, ChangeFavoritesIsDisabledWhileTheToolRuns) {
  // The frame recognises the running tool by this named mutex. It needs to exist, not to be owned,
  // hence FALSE.
  HANDLE hMutex = CreateMutexA(nullptr, FALSE, MARKWRIGHT_MUTEX_NAME);
  EXPECT_FALSE(Update(ID_FILE_CHANGE_FAVORITES).bEnabled);
  // A disabled command does not run: no chooser, no switch.
  Command(ID_FILE_CHANGE_FAVORITES);
  EXPECT_TRUE(choosers.shown().empty());
  // Closing the handle lets the name disappear, so the command is not held disabled in later
  // tests.
  CloseHandle(hMutex);
}

TEST_F(MainFrameFavCommands, TheFavoritesFolderCommandsAskForTheFolderTheRegistryNames) {
  CoInitialize(nullptr);
  CreateDirectoryA(files.win("fav").c_str(), nullptr);
  // The value is stored as raw bytes, so the terminating zero that a registry string carries is
  // appended by hand.
  registry.SetRaw(kShellFolders, "Favorites", REG_EXPAND_SZ, std::string(files.win("fav")) + '\0');
  AddItem(Frame()->GetFavoritesRoot(), "a", "http://a/");
  AddItem(Frame()->GetLinksRoot(), "bar", "http://bar/");
  choosers.Answer(kFolderChooser, files.win("fav"));
  boxes.Answer(IDOK, "Successfully exported favorites.");
  Command(ID_FILE_EXPORT_IE_FAVORITES);
  ASSERT_EQ(1u, choosers.shown().size());
  // The chooser must offer the folder from the registry value set above.
  EXPECT_EQ(files.win("fav"), choosers.shown()[0].folder);
  EXPECT_NE(std::string::npos, choosers.shown()[0].line.find("Please select the folder:"));
  // The favorite "a" becomes a file a.url; INVALID_FILE_ATTRIBUTES would mean there is none.
  EXPECT_TRUE(GetFileAttributesA(files.win("fav\\a.url").c_str()) != INVALID_FILE_ATTRIBUTES);

  // Import: the question first (No: into the root), then the folder. The
  // "Links" folder fills the links root, and the link bar shows it.
  Frame()->GetFavoritesRoot().DeleteChildren();
  Frame()->GetLinksRoot().DeleteChildren();
  // Brings the bar in line with the emptied root. From a count of 0, the one button checked after
  // the import can only come from the import.
  Frame()->RebuildLinkBar();
  ASSERT_EQ(0, Frame()->GetLinkBar().GetCount());
  boxes.Answer(IDNO, "Create 'Internet Explorer Favorites' folder");
  choosers.Answer(kFolderChooser, files.win("fav"));
  boxes.Answer(IDOK, "Successfully imported favorites.");
  Command(ID_FILE_IMPORT_IE_FAVORITES);
  EXPECT_EQ("a", Dump(Frame()->GetFavoritesRoot()));
  EXPECT_EQ("bar", Dump(Frame()->GetLinksRoot()));
  EXPECT_EQ(1, Frame()->GetLinkBar().GetCount());
  // Cancel at the question or at the chooser ends the command.
  boxes.Answer(IDCANCEL, "Create 'Internet Explorer Favorites' folder");
  Command(ID_FILE_IMPORT_IE_FAVORITES);
  // The export has no question before its chooser, so the chooser is where it is cancelled.
  choosers.Answer(kFolderChooser, std::nullopt);
  Command(ID_FILE_EXPORT_IE_FAVORITES);
  // The export, the import and the cancelled export make three. The import cancelled at its
  // question added none.
  EXPECT_EQ(3u, choosers.shown().size());
  CoUninitialize();
}

TEST_F(MainFrameFavCommands, WithoutTheRegistryKeyTheFavoritesFolderCommandsEndSilently) {
  Command(ID_FILE_EXPORT_IE_FAVORITES);
  // The import asks its question before it looks for the folder, so it needs an answer even here;
  // the export above needs none.
  boxes.Answer(IDYES, "Create 'Internet Explorer Favorites' folder");
  Command(ID_FILE_IMPORT_IE_FAVORITES);
  EXPECT_TRUE(choosers.shown().empty());
}

TEST_F(MainFrameFavCommands, TheBookmarkFileCommandsAskForTheFile) {
  // A favorite inside a folder, so the round trip through the file also shows whether nesting
  // survives.
  AddItem(AddFolder(Frame()->GetFavoritesRoot(), "f"), "a", "http://a/");
  choosers.Answer(kSaveChooser, files.win("b.html"));
  boxes.Answer(IDOK, "Finished exporting favorites.");
  Command(ID_FILE_EXPORT_NETSCAPE_BOOKMARKS);
  ASSERT_EQ(1u, choosers.shown().size());
  EXPECT_NE(std::string::npos, choosers.shown()[0].line.find("ext html filter *HTML files(*.html;*.html)"))
      << choosers.shown()[0].line;
  EXPECT_NE(std::string::npos, choosers.shown()[0].line.find("flags 0x80806")) << choosers.shown()[0].line;
  // Yes: into a new folder.
  boxes.Answer(IDYES, "Create 'Netscape bookmarks' folder");
  // Reads back the file the export has just written.
  choosers.Answer(kOpenChooser, files.win("b.html"));
  boxes.Answer(IDOK, "Finished importing favorites.");
  Command(ID_FILE_IMPORT_NETSCAPE_BOOKMARKS);
  ASSERT_EQ(2u, choosers.shown().size());
  EXPECT_NE(std::string::npos, choosers.shown()[1].line.find("ext html")) << choosers.shown()[1].line;
  EXPECT_NE(std::string::npos, choosers.shown()[1].line.find("flags 0x81804")) << choosers.shown()[1].line;
  // The existing folder f stays, and its copy arrives inside the new folder with the same nesting.
  EXPECT_EQ("f/{a} Netscape bookmarks/{f/{a}}", Dump(Frame()->GetFavoritesRoot()));
  // Cancel at the question asks for no file.
  boxes.Answer(IDCANCEL, "Create 'Netscape bookmarks' folder");
  Command(ID_FILE_IMPORT_NETSCAPE_BOOKMARKS);
  EXPECT_EQ(2u, choosers.shown().size());
}

TEST_F(MainFrameFavCommands, TheExplorerBarAndItsPanelsShowHideAndSwitch) {
  CExplorerBar& bar = Frame()->GetExplorerBar();
  // Without a saved docking state the bar shows from the start.
  EXPECT_TRUE(bar.IsVisible());
  // The bar's state before the command, the command, and the state expected after it; panels are
  // given by number.
  struct Case {
    bool visible;
    int panel;
    UINT command;
    bool visible_after;
    int panel_after;
  };
  // The bar's own command flips visibility and keeps the panel, as 3 stays 3. A panel's command
  // hides the bar only when that panel is already showing: Snapshot hides it from panel 1, but
  // from panel 2 switches to 1. With the bar hidden, History shows it even if panel 4 was already
  // selected.
  const Case cases[] = {
      {false, 0, ID_VIEW_EXPLORER_BAR, true, 0},  {true, 3, ID_VIEW_EXPLORER_BAR, false, 3},
      {false, 0, ID_VIEW_FAVORITES, true, 0},     {true, 0, ID_VIEW_FAVORITES, false, 0},
      {false, 0, ID_VIEW_HISTORY, true, 4},       {true, 2, ID_VIEW_SNAPSHOT, true, 1},
      {true, 0, ID_VIEW_WINDOW_LIST, true, 2},    {true, 0, ID_VIEW_CLOSED_URL, true, 3},
      {false, 4, ID_VIEW_HISTORY, true, 4},       {true, 1, ID_VIEW_SNAPSHOT, false, 1},
  };
  // The position in the array is the panel number, so History must stay at index 4; the check
  // marks below depend on this order.
  const UINT panels[] = {ID_VIEW_FAVORITES, ID_VIEW_SNAPSHOT, ID_VIEW_WINDOW_LIST, ID_VIEW_CLOSED_URL,
                         ID_VIEW_HISTORY};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.command << " from " << c.visible << "/" << c.panel);
    // FALSE shows or hides the bar at once instead of delaying it, so the command meets the
    // finished state.
    Frame()->ShowControlBar(&bar, c.visible, FALSE);
    bar.ShowPanel(c.panel);
    // Throws away focus commands posted during the setup; the comparison below expects exactly
    // one, from the command under test.
    TakePostedCommands(Frame()->m_hWnd);
    Command(c.command);
    EXPECT_EQ(c.visible_after, !!bar.IsVisible());
    EXPECT_EQ(c.panel_after, bar.GetActivePanel());
    // The focus goes into the bar when it shows, else back to the page.
    EXPECT_EQ(std::vector<UINT>{c.visible_after ? UINT(ID_FOCUS_EXPLORER_BAR) : UINT(ID_FOCUS_VIEW)},
              TakePostedCommands(Frame()->m_hWnd));
    EXPECT_EQ(c.visible_after ? 1 : 0, Update(ID_VIEW_EXPLORER_BAR).nCheck);
    // The active panel's command alone is checked, and with the bar hidden none of the five is.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c.visible_after && i == c.panel_after ? 1 : 0, Update(panels[i]).nCheck);
  }
}

TEST_F(MainFrameFavCommands, TheAddressMenuSearchesTheFavoritesThroughTheFrame) {
  // A blank page as the address, so opening the favorite needs no server.
  AddItem(Frame()->GetFavoritesRoot(), "News", "about:blank");
  // Typed in lower case while the favorite is "News", so the search has to ignore case.
  Frame()->GetAddressBar().GetCombo().SetWindowText("news");
  // With no view open beforehand, the single view counted at the end must be the one the search
  // opened.
  EXPECT_EQ(0, GetAllBrowserViews());
  Frame()->GetAddressBar().RunInternalCommand("SEARCHFAVORITES");
  EXPECT_EQ(1, GetAllBrowserViews());
}

}  // namespace
}  // namespace tw::testing
