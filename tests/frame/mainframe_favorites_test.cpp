// The main frame's favorites file: read at start (and sorted), saved at
// exit, never saved over when it could not be read, switched, and read
// again when the editing tool says it changed.
#include "../app/app_fixture.h"

#include "favorites/FavoritesFile.h"
#include "favorites/SharedData.h"
#include "tests/favorites/favorites_fixture.h"

namespace tw::testing {
namespace {

using favtest::AddItem;
using favtest::Bytes;
using favtest::Dump;

// The bytes of a favorites file up to the first node: the header, an empty Links root, then the
// Favorites root. The count is written as given and no nodes are added for it, so a caller passing
// 3 must append three. It has a fixed width, so the prefix is 255 bytes for any count.
Bytes Roots(std::uint32_t favorites_children) {
  return Bytes()
      .header()
      .folder("Links", "Please add pages you want to show link bar here.", 5)
      .u32(0)
      .folder("Favorites", "Please add your favorite pages here.", 3)
      .u32(favorites_children);
}

class MainFrameFavorites : public AppTest {
 protected:
  bool Start(const std::string& settings = "") {
    ExpectFrame();
    // The settings land in [Generic], so pass whole "Key=value" lines with their line ends. The
    // file has to be there before the program starts.
    program.write("Tarnwick.ini", "[Generic]\r\nAlertQuit=0\r\n" + settings);
    return runner.Start();
  }
  AppRunner runner{app};
};

TEST_F(MainFrameFavorites, AFirstExitWritesTheEmptyTrees) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(runner.Close().has_value());
  EXPECT_EQ(Roots(0).s, program.read("Favorite.qkm"));
  EXPECT_EQ(255u, program.read("Favorite.qkm").size());
}

TEST_F(MainFrameFavorites, TheFileIsReadAtStartSortedAndWrittenBackAtExit) {
  // On disk the order is c, a, B, neither by name nor folders first, so a load that merely kept
  // the order would fail the check below.
  const std::string file =
      Roots(3).u8(1).item("c", "http://c/", 1).u8(1).item("a", "http://a/", 2).u8(2).folder("B").u32(0).s;
  program.write("Favorite.qkm", file);
  ASSERT_TRUE(Start("SortFavorite=1\r\nSortType=2\r\nSortPreferred=2\r\n"));
  EXPECT_EQ("B/{} a c", Dump(Frame()->GetFavoritesRoot()));
  AddItem(Frame()->GetLinksRoot(), "bar", "http://bar/");
  ASSERT_TRUE(runner.Close().has_value());
  CFavoriteFolder links, favorites;
  ASSERT_EQ(FAVORITES_LOADED, LoadFavoritesFile(program.win("Favorite.qkm").c_str(), links, favorites));
  EXPECT_EQ("bar", Dump(links));
  EXPECT_EQ("B/{} a c", Dump(favorites));
  // The backup holds the bytes from before the start, still in the order c, a, B, and not a second
  // copy of the new file.
  EXPECT_EQ(file, program.read("Favorite.bak"));
}

TEST_F(MainFrameFavorites, AFileThatFailedToLoadIsNeverSavedOver) {
  Bytes deep = Roots(1);
  // One folder more than the limit, and otherwise well formed: with a limit of 3 the loop writes
  // four folders with the child counts 1, 1, 1, 0.
  for (int i = 0; i <= FAVORITES_MAX_DEPTH; ++i) deep.u8(2).folder("d").u32(i < FAVORITES_MAX_DEPTH ? 1 : 0);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The first row swaps the 13 header bytes for those of version 102. The last one keeps the 255
  // bytes of the roots and 45 more, which ends inside the bookmark the root's count promises.
  const Case cases[] = {
      {"version 102", Bytes().header(102).s + Roots(0).s.substr(13)},
      {"nested deeper than a reader accepts", deep.s},
      {"cut inside a bookmark", Roots(1).u8(1).item("a", "http://a/").s.substr(0, 300)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    program.write("Favorite.qkm", c.bytes);
    // A program of its own for each row, so the damaged mark of one row cannot carry into the
    // next.
    CTestQuillmarApp rowApp;
    AppRunner rowRunner(rowApp);
    boxes.Answer(IDOK, "Failed to import the Tarnwick Favorites File");
    program.write("Tarnwick.ini", "[Generic]\r\nAlertQuit=0\r\n");
    ASSERT_TRUE(rowRunner.Start());
    EXPECT_TRUE(rowApp.GetMainFrame()->IsFavoritesFileDamaged());
    // The exit asks; No keeps the program running.
    boxes.Answer(IDNO, "Failed to save Tarnwick Favorites File.");
    // No exit code means the program is still running, so the same runner can be closed again
    // below.
    EXPECT_FALSE(rowRunner.Close().has_value());
    boxes.Answer(IDYES, "Exit Tarnwick without saving?");
    EXPECT_TRUE(rowRunner.Close().has_value());
    EXPECT_TRUE(c.bytes == program.read("Favorite.qkm"));
    // A backup here would mean that a save had begun to replace the damaged file.
    EXPECT_FALSE(program.exists("Favorite.bak"));
  }
}

TEST_F(MainFrameFavorites, TheEndOfTheSessionSavesWithoutAsking) {
  ASSERT_TRUE(Start());
  AddItem(Frame()->GetFavoritesRoot(), "a", "http://a/");
  // FALSE tells that the session is not ending after all, so nothing may be written yet.
  Frame()->SendMessage(WM_ENDSESSION, FALSE, 0);
  EXPECT_FALSE(program.exists("Favorite.qkm"));
  Frame()->SendMessage(WM_ENDSESSION, TRUE, 0);
  CFavoriteFolder links, favorites;
  ASSERT_EQ(FAVORITES_LOADED, LoadFavoritesFile(program.win("Favorite.qkm").c_str(), links, favorites));
  EXPECT_EQ("a", Dump(favorites));
}

TEST_F(MainFrameFavorites, SwitchingFilesSavesFirstOrStops) {
  program.write("Other.qkm", Roots(1).u8(1).item("other", "http://o/").s);
  ASSERT_TRUE(Start());
  CMainFrame* frame = Frame();
  AddItem(frame->GetFavoritesRoot(), "unsaved", "http://u/");
  // The save before the switch fails (the temporary name is taken by a
  // folder): the switch stops and the unsaved bookmark stays.
  CreateDirectoryA(program.win("Favorite.qkm.tmp").c_str(), nullptr);
  boxes.Answer(IDOK, "Failed to save Tarnwick Favorites File.");
  EXPECT_FALSE(frame->ChangeFavoritesFile("Other.qkm", TRUE));
  // The setting must still name the old file, or the unsaved bookmark would go into the wrong one
  // at the next save.
  EXPECT_STREQ("Favorite.qkm", frame->GetSettings().FavoriteFile);
  EXPECT_EQ("unsaved", Dump(frame->GetFavoritesRoot()));
  RemoveDirectoryA(program.win("Favorite.qkm.tmp").c_str());
  EXPECT_TRUE(frame->ChangeFavoritesFile("Other.qkm", TRUE));
  EXPECT_EQ("other", Dump(frame->GetFavoritesRoot()));
  CFavoriteFolder links, favorites;
  ASSERT_EQ(FAVORITES_LOADED, LoadFavoritesFile(program.win("Favorite.qkm").c_str(), links, favorites));
  EXPECT_EQ("unsaved", Dump(favorites));
  // A damaged file switched to reports the failure.
  program.write("Bad.qkm", "QKM");
  boxes.Answer(IDOK, "Failed to import");
  EXPECT_FALSE(frame->ChangeFavoritesFile("Bad.qkm", TRUE));
  // The exit's question names Bad.qkm: it became the current file although its load failed, so it
  // gets the same protection as a damaged file read at start.
  boxes.Answer(IDYES, "Bad.qkm");
  ASSERT_TRUE(runner.Close().has_value());
  EXPECT_EQ("QKM", program.read("Bad.qkm"));
}

TEST_F(MainFrameFavorites, TheToolsChangeReportReadsTheFileAgain) {
  ASSERT_TRUE(Start());
  CFavoriteFolder links, favorites;
  AddItem(favorites, "from the tool", "http://t/");
  // Written past the frame, whose own trees are still empty, so the bookmark can reach it only by
  // reading the file.
  ASSERT_TRUE(SaveFavoritesFile(program.win("Favorite.qkm").c_str(), links, favorites));
  EXPECT_EQ(0, Frame()->SendMessage(WM_FAVORITES_CHANGED, 0, 0));
  EXPECT_EQ("from the tool", Dump(Frame()->GetFavoritesRoot()));
  ASSERT_TRUE(runner.Close().has_value());
}

}  // namespace
}  // namespace tw::testing
