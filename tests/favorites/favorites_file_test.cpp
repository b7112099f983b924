// The favorites file: its bytes, the reader's reaction to damage, the path
// rule, the daily backup and the save that keeps the previous good copy.
#include <gtest/gtest.h>

#include <string>

#include <windows.h>

#include "core/Paths.h"
#include "core/StringResource.h"
#include "favorites/FavoritesFile.h"
#include "platform/testing/base.h"
#include "res/resource.h"
#include "tests/favorites/favorites_fixture.h"

namespace {

using favtest::AddFolder;
using favtest::AddItem;
using favtest::Bytes;
using favtest::Dump;

struct Roots {
  CFavoriteFolder links{LoadStringResource(IDS_LINKS_ROOT), LoadStringResource(IDS_LINKS_ROOT_COMMENT),
                        LINKS_ROOT_FLAGS};
  CFavoriteFolder favorites{LoadStringResource(IDS_FAVORITES_ROOT), LoadStringResource(IDS_FAVORITES_ROOT_COMMENT),
                            FAVORITES_ROOT_FLAGS};
  std::string Image() const {
    std::string image;
    EXPECT_TRUE(WriteFavoritesImage(links, favorites, image));
    return image;
  }
};

Bytes EmptyEnglish() {
  return Bytes()
      .header()
      .folder("Links", "Please add pages you want to show link bar here.", 5)
      .u32(0)
      .folder("Favorites", "Please add your favorite pages here.", 3)
      .u32(0);
}

// A nested file: links empty, favorites holding folder "f" with "a" and
// folder "g" with "b", then "c".
std::string NestedFile() {
  return Bytes()
      .header()
      .folder("L", "", 5)
      .u32(0)
      .folder("F", "", 3)
      .u32(2)
      .u8(2)
      .folder("f", "", 0, 4)
      .u32(2)
      .u8(1)
      .item("a", "http://a/", 1)
      .u8(2)
      .folder("g")
      .u32(1)
      .u8(1)
      .item("b", "http://b/")
      .u8(1)
      .item("c", "http://c/")
      .s;
}

// A chain of folders `depth` deep below the favorites root.
std::string ChainFile(int depth) {
  Bytes b;
  b.header().folder("L", "", 5).u32(0).folder("F", "", 3).u32(1);
  for (int i = 0; i < depth; ++i) b.u8(2).folder("d").u32(i + 1 < depth ? 1 : 0);
  return b.s;
}

BOOL Parse(const std::string& bytes, Roots& roots) {
  return ParseFavoritesImage(bytes.data(), bytes.size(), roots.links, roots.favorites);
}

TEST(FavoritesFileBytes, EmptyTreesInEnglishAre255Bytes) {
  Roots roots;
  const std::string image = roots.Image();
  EXPECT_EQ(255u, image.size());
  EXPECT_EQ(EmptyEnglish().s, image);
}

TEST(FavoritesFileBytes, ABookmarkAdds83Bytes) {
  Roots roots;
  AddItem(roots.favorites, "a", "http://a/", 7);
  const std::string image = roots.Image();
  EXPECT_EQ(255u + 83u, image.size());
  Bytes expected = Bytes()
                       .header()
                       .folder("Links", "Please add pages you want to show link bar here.", 5)
                       .u32(0)
                       .folder("Favorites", "Please add your favorite pages here.", 3)
                       .u32(1)
                       .u8(1)
                       .item("a", "http://a/", 7);
  EXPECT_EQ(expected.s, image);
}

TEST(FavoritesFileBytes, EveryFieldRoundTripsAndFlagsStayAsRead) {
  tw::testing::ScopedCodePage cp(932);
  Roots roots;
  CFavoriteFolder& f = AddFolder(roots.links, "\x82\xa8\x8b\x43\x82\xc9\x93\xfc\x82\xe8");  // a CP932 name
  f.m_nIcon = 8;
  f.m_nFlags = 1;  // looks like a root; it is none and keeps its flags
  f.m_nReserved1 = -1;
  f.m_nReserved3 = 0x12345678;
  f.m_bIndividual = 1;
  f.m_security.Picture = 1;
  f.m_security.AutoRefresh = 300;
  CFavoriteItem& item = AddItem(f, "-", "", -5);
  item.m_strComment = CString("\0c", 2);
  const std::string image = roots.Image();

  Roots read;
  ASSERT_TRUE(Parse(image, read));
  ASSERT_EQ(1, read.links.GetChildCount());
  const auto& g = *static_cast<const CFavoriteFolder*>(read.links.GetChild(0));
  EXPECT_EQ(f.m_strName, g.m_strName);
  EXPECT_EQ(8, g.m_nIcon);
  EXPECT_EQ(1, g.m_nFlags);
  EXPECT_EQ(-1, g.m_nReserved1);
  EXPECT_EQ(0x12345678, g.m_nReserved3);
  EXPECT_EQ(1, g.m_security.Picture);
  EXPECT_EQ(300, g.m_security.AutoRefresh);
  EXPECT_EQ(-5, g.GetChild(0)->m_nVisitCount);
  EXPECT_EQ(2, g.GetChild(0)->m_strComment.GetLength());
  EXPECT_EQ(image, read.Image());
}

TEST(FavoritesFileRead, AcceptsWhatTheLayoutAllows) {
  Roots roots;
  ASSERT_TRUE(Parse(NestedFile(), roots));
  EXPECT_EQ("f/{a g/{b}} c", Dump(roots.favorites));
  EXPECT_EQ(4, static_cast<CFavoriteFolder*>(roots.favorites.GetChild(0))->m_nIcon);
  EXPECT_EQ(LINKS_ROOT_FLAGS, roots.links.m_nFlags);
  EXPECT_EQ(FAVORITES_ROOT_FLAGS, roots.favorites.m_nFlags);

  // Version 100: folders carry no icon bytes.
  std::string v100 = Bytes()
                         .header(100)
                         .node("L", "", 5)
                         .u32(0)
                         .node("F", "", 3)
                         .u32(2)
                         .u8(2)
                         .node("old")
                         .u32(0)
                         .u8(7)  // any tag but 2 is a bookmark
                         .item("x", "http://x/")
                         .s;
  Roots old;
  ASSERT_TRUE(Parse(v100, old));
  EXPECT_EQ("old/{} x", Dump(old.favorites));
  EXPECT_EQ(0, static_cast<CFavoriteFolder*>(old.favorites.GetChild(0))->m_nIcon);
}

TEST(FavoritesFileRead, RefusesDamage) {
  const std::string good = NestedFile();
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"version 102", Bytes().header(102).s + good.substr(13)},
      {"wrong magic", "QKM-FORMAT\x1B" + good.substr(11)},
      {"child count 0xFFFFFFFF", Bytes().header().folder("L").u32(0xFFFFFFFF).u8(1).item("a", "b").s},
      {"name length 0xFFFFFFFF", Bytes().header().u32(0xFFFFFFFF).raw("abc").s},
      {"name longer than the rest", Bytes().header().u32(20).raw("abc").s},
      {"too deep", ChainFile(FAVORITES_MAX_DEPTH + 1)},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Roots roots;
    EXPECT_FALSE(Parse(c.bytes, roots));
  }
  // Cut at every byte.
  for (size_t n = 0; n < good.size(); ++n) {
    Roots roots;
    EXPECT_FALSE(Parse(good.substr(0, n), roots)) << n;
  }
}

TEST(FavoritesFileRead, DeepestAcceptedChainLoadsAndSavesAgain) {
  Roots roots;
  const std::string chain = ChainFile(FAVORITES_MAX_DEPTH);
  ASSERT_TRUE(Parse(chain, roots));
  EXPECT_EQ(FAVORITES_MAX_DEPTH, GetFavoriteTreeDepth(roots.favorites));
  EXPECT_EQ(chain, roots.Image());
  // One level more is never written: it could not be read back.
  CFavoriteFolder* p = &roots.favorites;
  while (p->GetChildCount()) p = static_cast<CFavoriteFolder*>(p->GetChild(0));
  AddFolder(*p, "deeper");
  std::string image = "x";
  EXPECT_FALSE(WriteFavoritesImage(roots.links, roots.favorites, image));
  EXPECT_TRUE(image.empty());
}

TEST(FavoritesFilePath, NamesInTheUserFolderOrAsTheyStand) {
  struct Case {
    const char* name;
    std::string expected;
  };
  const Case cases[] = {
      {"Favorite.qkm", std::string(GetUserPath()) + "Favorite.qkm"},
      {"sub\\My.qkm", std::string(GetUserPath()) + "sub\\My.qkm"},
      {"C:\\data\\My.qkm", "C:\\data\\My.qkm"},
      {"\\\\server\\share\\My.qkm", "\\\\server\\share\\My.qkm"},
      {"ab", "ab"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, std::string(GetFavoritesFilePath(c.name))) << c.name;
}

TEST(FavoritesFilePath, BackupTakesTheFileNamesLastDot) {
  struct Case {
    const char* path;
    const char* backup;
  };
  const Case cases[] = {
      {"C:\\u\\Favorite.qkm", "C:\\u\\Favorite.bak"},
      {"C:\\u\\my.fav.qkm", "C:\\u\\my.fav.bak"},
      {"C:\\a.b\\Fav", "C:\\a.b\\Fav.bak"},
      {"C:\\a.b\\.qkm", "C:\\a.b\\.bak"},
      {"Fav", "Fav.bak"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.backup, GetFavoritesBackupPath(c.path)) << c.path;
}

class FavoritesSaveTest : public ::testing::Test {
 protected:
  std::string Path() const { return folder.win("Favorite.qkm"); }
  tw::testing::TempFolder folder;
  Roots roots;
};

TEST_F(FavoritesSaveTest, LoadsWhatItSaved) {
  AddItem(AddFolder(roots.favorites, "f"), "a", "http://a/");
  ASSERT_TRUE(SaveFavoritesFile(Path().c_str(), roots.links, roots.favorites));
  EXPECT_FALSE(folder.exists("Favorite.qkm.tmp"));
  EXPECT_FALSE(folder.exists("Favorite.bak"));  // nothing to back up yet
  Roots read;
  AddItem(read.favorites, "stale");
  EXPECT_EQ(FAVORITES_LOADED, LoadFavoritesFile(Path().c_str(), read.links, read.favorites));
  EXPECT_EQ("f/{a}", Dump(read.favorites));
}

TEST_F(FavoritesSaveTest, MissingAndDamagedFiles) {
  AddItem(roots.favorites, "kept");
  EXPECT_EQ(FAVORITES_MISSING, LoadFavoritesFile(Path().c_str(), roots.links, roots.favorites));
  EXPECT_EQ("kept", Dump(roots.favorites));
  folder.write("Favorite.qkm", NestedFile().substr(0, 100));
  EXPECT_EQ(FAVORITES_DAMAGED, LoadFavoritesFile(Path().c_str(), roots.links, roots.favorites));
}

TEST_F(FavoritesSaveTest, AFailedWriteKeepsTheGoodFile) {
  const std::string good = NestedFile();
  folder.write("Favorite.qkm", good);
  for (int i = 0; i < 100; ++i) AddItem(roots.favorites, "a bookmark", "http://example.com/");
  {
    // The disk takes the backup and part of the new file.
    tw::testing::ScopedWriteBudget budget(static_cast<long long>(2 * good.size()) + 500);
    EXPECT_FALSE(SaveFavoritesFile(Path().c_str(), roots.links, roots.favorites));
    EXPECT_FALSE(WriteFavoritesFileTo(Path().c_str(), roots.links, roots.favorites));
  }
  EXPECT_TRUE(good == folder.read("Favorite.qkm"));
  EXPECT_FALSE(folder.exists("Favorite.qkm.tmp"));
  EXPECT_FALSE(SaveFavoritesFile("", roots.links, roots.favorites));
}

TEST_F(FavoritesSaveTest, BackupOncePerDay) {
  folder.write("Favorite.qkm", "first");
  ASSERT_TRUE(SaveFavoritesFile(Path().c_str(), roots.links, roots.favorites));
  EXPECT_EQ("first", folder.read("Favorite.bak"));
  const std::string second = folder.read("Favorite.qkm");
  AddItem(roots.favorites, "a");
  ASSERT_TRUE(SaveFavoritesFile(Path().c_str(), roots.links, roots.favorites));
  EXPECT_EQ("first", folder.read("Favorite.bak"));  // the same day
  {
    // A later day: the first save refreshes the backup.
    tw::testing::ManualClock later(4102444800000LL);  // 2100-01-01
    const std::string third = folder.read("Favorite.qkm");
    AddItem(roots.favorites, "b");
    ASSERT_TRUE(SaveFavoritesFile(Path().c_str(), roots.links, roots.favorites));
    EXPECT_EQ(third, folder.read("Favorite.bak"));
  }
  EXPECT_NE(second, folder.read("Favorite.bak"));
}

TEST_F(FavoritesSaveTest, BackupOfAFileInADottedFolderStaysBesideIt) {
  CreateDirectoryA(folder.win("a.b").c_str(), nullptr);
  folder.write("a.b\\Fav", "old");
  ASSERT_TRUE(SaveFavoritesFile(folder.win("a.b\\Fav").c_str(), roots.links, roots.favorites));
  EXPECT_EQ("old", folder.read("a.b\\Fav.bak"));
  EXPECT_FALSE(folder.exists("a.bak"));
}

}  // namespace
