// The favorites nodes, the growable buffer and the start-up sort.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "favorites/FavoritesSort.h"
#include "tests/favorites/favorites_fixture.h"

namespace {

using favtest::AddFolder;
using favtest::AddItem;
using favtest::Dump;

TEST(FavoriteNodes, CloneIsAnIndependentDeepCopy) {
  auto source = std::make_unique<CFavoriteFolder>();
  source->m_nIcon = 3;
  source->m_nReserved2 = 9;
  CFavoriteFolder& f = AddFolder(*source, "f");
  AddItem(f, "a", "http://a/", 4);
  AddItem(*source, "b");
  std::unique_ptr<CFavoriteNode> copy(source->Clone());
  source.reset();
  auto& folder = static_cast<CFavoriteFolder&>(*copy);
  EXPECT_EQ("f/{a} b", Dump(folder));
  EXPECT_EQ(3, folder.m_nIcon);
  EXPECT_EQ(9, folder.m_nReserved2);
  const auto* a = static_cast<const CFavoriteItem*>(static_cast<CFavoriteFolder*>(folder.GetChild(0))->GetChild(0));
  EXPECT_STREQ("http://a/", a->GetURL());
  EXPECT_EQ(4, a->m_nVisitCount);
  EXPECT_EQ("b", std::string(folder.GetChild(-1)->GetName()));
  EXPECT_EQ(nullptr, folder.GetChild(2));
}

TEST(FavoriteNodes, AddChildInsertsACloneAndALongChainGoesWithoutRecursion) {
  CFavoriteFolder root;
  CFavoriteItem mine("mine", "http://m/");
  CFavoriteNode* p = root.AddChild(mine);
  EXPECT_NE(&mine, p);
  root.AddChild(CFavoriteItem("first", ""), 0);
  EXPECT_EQ("first mine", Dump(root));
  CFavoriteFolder* chain = &root;
  for (int i = 0; i < 50000; ++i) chain = &AddFolder(*chain, "d");
  EXPECT_EQ(50000, GetFavoriteTreeDepth(root));
  root.DeleteChildren();
  EXPECT_EQ(0, root.GetChildCount());
}

TEST(FavoriteNodes, EffectiveSecurityVisitCountsAndRefreshPeriods) {
  CFavoriteFolder outer, inner;
  outer.m_bIndividual = 1;
  outer.m_security.Java = 1;
  CFavoriteItem item("a", "");
  EXPECT_EQ(&outer.m_security, GetEffectiveSecurity(item, {&outer, &inner}));
  inner.m_bIndividual = 1;
  EXPECT_EQ(&inner.m_security, GetEffectiveSecurity(item, {&outer, &inner}));
  item.m_bIndividual = 1;
  EXPECT_EQ(&item.m_security, GetEffectiveSecurity(item, {&outer, &inner}));
  EXPECT_EQ(nullptr, GetEffectiveSecurity(CFavoriteItem("b", ""), {}));

  CFavoriteFolder root;
  AddItem(AddFolder(root, "f"), "a", "", 5);
  AddItem(root, "b", "", 2);
  ResetVisitCounts(root);
  EXPECT_EQ(0, static_cast<CFavoriteFolder*>(root.GetChild(0))->GetChild(0)->m_nVisitCount);
  EXPECT_EQ(0, root.GetChild(1)->m_nVisitCount);

  const int seconds[][2] = {{-1, 0}, {0, 0}, {1, 1}, {15, 1}, {16, 2}, {30, 2}, {31, 3}, {60, 3},
                            {61, 4}, {120, 4}, {121, 5}, {9999, 5}};
  for (const auto& s : seconds) EXPECT_EQ(s[1], RefreshSecondsToIndex(s[0])) << s[0];
  const int table[] = {0, 15, 30, 60, 120, 300};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(table[i], RefreshIndexToSeconds(i));
}

TEST(GrowBuffer, GrowsAtTheCapacityAndReadsOnlyWhatWasWritten) {
  CGrowBuffer buffer;
  EXPECT_EQ(4096u, buffer.GetCapacity());
  const std::string bytes(4095, 'x');
  buffer.Write(bytes.data(), 4095);  // 4095 < 4096: no growth
  EXPECT_EQ(4096u, buffer.GetCapacity());
  buffer.SetPosition(0);
  buffer.Write(bytes.data(), 4096);  // ends exactly at the capacity: grows
  EXPECT_EQ(4096u + 4096u, buffer.GetCapacity());
  EXPECT_EQ(4096u, buffer.GetSize());
  buffer.SetPosition(10);
  buffer.Write("ab", 2);
  EXPECT_EQ(4096u, buffer.GetSize());  // the highest position written stays
  buffer.SetPosition(4093);
  char out[4];
  EXPECT_FALSE(buffer.Read(out, 4));
  EXPECT_EQ(4093u, buffer.GetPosition());
  EXPECT_TRUE(buffer.Read(out, 3));
  buffer.SetPosition(10);
  ASSERT_TRUE(buffer.Read(out, 2));
  EXPECT_EQ(0, std::memcmp(out, "ab", 2));
}

struct SortCase {
  const char* name;
  int type, preferred, fixed;
  const char* expected;
};

// Folders are upper-case letters (with the highest visit count below them
// in the count sort), bookmarks lower-case with their visit counts.
void BuildSortTree(CFavoriteFolder& root) {
  AddItem(root, "c", "", 1);
  CFavoriteFolder& x = AddFolder(root, "X");
  AddItem(x, "q", "", 2);
  AddItem(x, "p", "", 8);
  AddItem(root, "a", "", 5);
  AddFolder(root, "M");
  AddItem(root, "B", "", 3);
  AddFolder(root, "d");
  CFavoriteFolder& k = AddFolder(root, "K");
  AddItem(AddFolder(k, "J"), "z", "", 9);
}

TEST(FavoritesSort, OrdersAndGroupsAsConfigured) {
  const SortCase cases[] = {
      {"A to Z, folders first", 2, 2, 0, "d/{} K/{J/{z}} M/{} X/{p q} a B c"},
      {"Z to A, bookmarks first", 1, 1, 0, "c B a X/{q p} M/{} K/{J/{z}} d/{}"},
      {"A to Z, mixed", 2, 0, 0, "a B c d/{} K/{J/{z}} M/{} X/{p q}"},
      {"A to Z, folders fixed", 2, 2, 1, "X/{p q} M/{} d/{} K/{J/{z}} a B c"},
      {"Z to A, folders fixed, bookmarks first", 1, 1, 1, "c B a X/{q p} M/{} d/{} K/{J/{z}}"},
      {"fixed needs grouping", 2, 0, 1, "a B c d/{} K/{J/{z}} M/{} X/{p q}"},
      {"by count, mixed", 0, 0, 0, "K/{J/{z}} X/{p q} a B c d/{} M/{}"},
      {"by count, folders fixed", 0, 2, 1, "X/{p q} M/{} d/{} K/{J/{z}} a B c"},
  };
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.name);
    CFavoriteFolder root;
    BuildSortTree(root);
    SortFavorites(root, c.type, c.preferred, c.fixed);
    EXPECT_EQ(c.expected, Dump(root));
  }
}

TEST(FavoritesSort, FixedFoldersKeepTheirOrderAmongManyNodes) {
  for (int type : {1, 2}) {
    CFavoriteFolder root;
    std::string expected_folders;
    for (int i = 0; i < 40; ++i) {
      const std::string name = std::string(1, static_cast<char>('A' + (i * 7) % 26)) + std::to_string(i);
      if (i % 3 == 0) {
        AddFolder(root, name.c_str());
        expected_folders += (expected_folders.empty() ? "" : " ") + name + "/{}";
      } else {
        AddItem(root, name.c_str());
      }
    }
    SortFavorites(root, type, 2, TRUE);
    EXPECT_EQ(expected_folders, Dump(root).substr(0, expected_folders.size())) << type;
  }
}

TEST(FavoritesSort, ExamplesOfTheEdgeCases) {
  CFavoriteFolder root;
  AddItem(root, "c");
  AddItem(root, "B");
  AddFolder(root, "a");
  SortFavorites(root, 2, 2, FALSE);
  EXPECT_EQ("a/{} B c", Dump(root));

  CFavoriteFolder counts;
  AddItem(counts, "five", "", 5);
  AddItem(AddFolder(AddFolder(counts, "f"), "g"), "nine", "", 9);
  SortFavorites(counts, 0, 0, FALSE);
  EXPECT_EQ("f/{g/{nine}} five", Dump(counts));
  EXPECT_EQ(9, counts.GetChild(0)->m_nVisitCount);
}

}  // namespace
