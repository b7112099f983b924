// The main frame's imports and exports once the folder or file is chosen:
// their boxes, the refusal while the editing tool runs, and what a failed
// bookmark import leaves.
#include "../app/app_fixture.h"

#include <objbase.h>

#include "bars/FavoritesTree.h"
#include "favorites/SharedData.h"
#include "tests/favorites/favorites_fixture.h"

namespace tw::testing {
namespace {

using favtest::AddFolder;
using favtest::AddItem;
using favtest::Dump;

// A complete bookmark, then a folder whose list is not closed. An import into the root keeps "a",
// which was finished before the failure, but neither the folder nor the "b" inside it.
const char kBroken[] =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n"
    "<DT><A HREF=\"http://a/\">a</A>\n"
    "<DT><H3>open</H3>\n<DL><p>\n<DT><A HREF=\"http://b/\">b</A>\n";  // never closed

class MainFrameInterchange : public AppTest {
 protected:
  void SetUp() override {
    ExpectFrame();
    program.write("Tarnwick.ini", "[Generic]\r\nAlertQuit=0\r\n");
    ASSERT_TRUE(runner.Start());
  }
  void TearDown() override { runner.Close(); }
  AppRunner runner{app};
  // Apart from the program's own folder, so the files to import cannot mix with its settings and
  // favorites.
  TempFolder files;
};

TEST_F(MainFrameInterchange, BookmarkImportIntoANewFolderOrTheRoot) {
  files.write("good.html", "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n<DT><A HREF=\"http://g/\">g</A>\n</DL><p>\n");
  files.write("broken.html", kBroken);
  boxes.Answer(IDOK, "Finished importing favorites.");
  // TRUE collects the import in a new folder named "Netscape bookmarks"; FALSE puts the nodes
  // straight into the root.
  EXPECT_TRUE(Frame()->ImportNetscapeBookmarksFrom(files.win("good.html").c_str(), TRUE));
  boxes.Answer(IDOK, "Failed to parse the file.");
  EXPECT_FALSE(Frame()->ImportNetscapeBookmarksFrom(files.win("broken.html").c_str(), TRUE));
  // The failed import left nothing: its new folder is given up as a whole, and only the folder of
  // the good file is there.
  EXPECT_EQ("Netscape bookmarks/{g}", Dump(Frame()->GetFavoritesRoot()));
  // Into the root: what came before the failure stays.
  boxes.Answer(IDOK, "Failed to parse the file.");
  EXPECT_FALSE(Frame()->ImportNetscapeBookmarksFrom(files.win("broken.html").c_str(), FALSE));
  EXPECT_EQ("Netscape bookmarks/{g} a", Dump(Frame()->GetFavoritesRoot()));
  // The panel shows it too, so its items still match the model's.
  CFavoritesTree& tree = Frame()->GetFavoritesTree();
  // The panel must show as many items as the root has children, here two: the imported folder and
  // "a". A failed import still has to refresh the panel for this.
  size_t shown = 0;
  for (HTREEITEM h = tree.GetChildItem(tree.GetRootItem()); h; h = tree.GetNextSiblingItem(h)) ++shown;
  EXPECT_EQ(Frame()->GetFavoritesRoot().GetChildren().size(), shown);
  boxes.Answer(IDOK, "File not found.");
  EXPECT_FALSE(Frame()->ImportNetscapeBookmarksFrom(files.win("none.html").c_str(), TRUE));
}

TEST_F(MainFrameInterchange, ImportsRefuseWhileTheToolRuns) {
  files.write("good.html", "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n<DT><A HREF=\"http://g/\">g</A>\n</DL><p>\n");
  // Holding the mutex stands for the running tool. It has to exist before the first import and is
  // closed before the trees are compared.
  HANDLE hMutex = CreateMutexA(nullptr, FALSE, MARKWRIGHT_MUTEX_NAME);
  boxes.Answer(IDOK, "while Pennwold is running");
  EXPECT_FALSE(Frame()->ImportNetscapeBookmarksFrom(files.win("good.html").c_str(), FALSE));
  boxes.Answer(IDOK, "while Pennwold is running");
  EXPECT_FALSE(Frame()->ImportIEFavoritesFrom(files.win_path().c_str(), FALSE));
  CloseHandle(hMutex);
  EXPECT_EQ("", Dump(Frame()->GetFavoritesRoot()));
}

TEST_F(MainFrameInterchange, ExportsThenImportRebuildTheTree) {
  // Paired with CoUninitialize at the end, on the same thread.
  CoInitialize(nullptr);
  AddItem(AddFolder(Frame()->GetFavoritesRoot(), "f"), "a", "http://a/");
  AddItem(Frame()->GetLinksRoot(), "bar", "http://bar/");
  // The folder for the export has to exist first. Links goes into it as well, as the import below
  // brings "bar" back.
  CreateDirectoryA(files.win("fav").c_str(), nullptr);
  boxes.Answer(IDOK, "Successfully exported favorites.");
  EXPECT_TRUE(Frame()->ExportIEFavoritesTo(files.win("fav").c_str()));
  boxes.Answer(IDOK, "Finished exporting favorites.");
  EXPECT_TRUE(Frame()->ExportNetscapeBookmarksTo(files.win("b.html").c_str()));
  // A bookmark file that cannot be written is no success.
  boxes.Answer(IDOK, "Failed to create the file.");
  // The folder "missing" does not exist, so the file cannot be created in it.
  EXPECT_FALSE(Frame()->ExportNetscapeBookmarksTo(files.win("missing\\b.html").c_str()));

  // Both roots are emptied, so whatever the checks find afterwards came from the exported files.
  Frame()->GetFavoritesRoot().DeleteChildren();
  Frame()->GetLinksRoot().DeleteChildren();
  boxes.Answer(IDOK, "Successfully imported favorites.");
  EXPECT_TRUE(Frame()->ImportIEFavoritesFrom(files.win("fav").c_str(), FALSE));
  EXPECT_EQ("f/{a}", Dump(Frame()->GetFavoritesRoot()));
  // The exported links return to the Links root and do not become an ordinary folder among the
  // favorites.
  EXPECT_EQ("bar", Dump(Frame()->GetLinksRoot()));
  boxes.Answer(IDOK, "Finished importing favorites.");
  EXPECT_TRUE(Frame()->ImportNetscapeBookmarksFrom(files.win("b.html").c_str(), TRUE));
  // The new folder holds "f" alone: the bookmark file carries the favorites and not "bar" from the
  // Links root.
  EXPECT_EQ("f/{a} Netscape bookmarks/{f/{a}}", Dump(Frame()->GetFavoritesRoot()));
  CoUninitialize();
}

}  // namespace
}  // namespace tw::testing
