// Finding a bookmark by the words of a typed text.
#include <gtest/gtest.h>

#include <string>

#include "favorites/KeywordSearch.h"
#include "platform/testing/base.h"
#include "tests/favorites/favorites_fixture.h"

namespace {

using favtest::AddFolder;
using favtest::AddItem;

std::string Words(const char* text) {
  std::string out;
  for (const CString& w : SplitKeywords(text)) out += "[" + w.str() + "]";
  return out;
}

TEST(KeywordSplit, BlanksTabsAndTheFullWidthBlank) {
  EXPECT_EQ("[ab][cd]", Words("  ab\tcd "));
  EXPECT_EQ("", Words(" \t "));
  EXPECT_EQ("", Words(nullptr));
  tw::testing::ScopedCodePage cp(932);
  EXPECT_EQ("[ab][cd]", Words("ab\x81\x40\x81\x40" "cd"));
  // 0x83 0x81 is one character: the 0x81 0x40 it seems to hold is no blank.
  EXPECT_EQ("[ab\x83\x81@cd]", Words("ab\x83\x81\x40" "cd"));
  // A lead byte at the very end, or before a blank, stays in its word; the
  // blank still separates.
  EXPECT_EQ("[a\x83]", Words("a\x83"));
  EXPECT_EQ("[a\x81][b]", Words("a\x81 b"));
}

TEST(KeywordScore, WeightsAndLengths) {
  const std::string long_name(200, 'a');
  struct Case {
    const char* name;
    const char* query;
    const char* title;
    const char* comment;
    const char* url;
    int score;
  };
  const Case cases[] = {
      {"name equal ignoring case", "news", "NEWS", "", "", 250},
      {"15-byte name", "news", "the daily news!", "", "", 176},
      {"name and URL", "news", "news", "", "http://news/", 250 + 20 + 33},
      {"comment only", "abc", "", "xabcx", "", 80 + 60},
      {"one word misses", "news zzz", "news", "", "", 0},
      {"word longer than the field", "newsletter", "news", "", "", 0},
      {"two words add up", "a b", "a", "b", "", 250 + 180},
      {"tiny share still scores one", "a", long_name.c_str(), "", "", 151},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFavoriteItem item(c.title, c.url);
    item.m_strComment = c.comment;
    std::vector<CString> words = SplitKeywords(c.query);
    for (CString& w : words) w.MakeUpper();
    EXPECT_EQ(c.score, ScoreFavorite(item, words));
  }
}

TEST(KeywordFind, BestScoreThenVisitsThenTheFirstMet) {
  CFavoriteFolder favorites, links;
  AddItem(favorites, "weather today", "http://1/");
  CFavoriteFolder& f = AddFolder(favorites, "f");
  CFavoriteItem& exact = AddItem(f, "weather", "http://2/");
  AddItem(favorites, "WEATHER", "http://3/");
  AddItem(links, "weather", "http://links/");
  EXPECT_EQ(&exact, FindFavoriteByKeywords(favorites, links, "weather"));  // first of the equal ones
  CFavoriteItem& later = *static_cast<CFavoriteItem*>(favorites.GetChild(2));
  later.m_nVisitCount = 1;
  EXPECT_EQ(&later, FindFavoriteByKeywords(favorites, links, "Weather"));
  // The links only when the favorites have nothing.
  AddItem(links, "maps", "http://maps/");
  EXPECT_STREQ("http://maps/", FindFavoriteByKeywords(favorites, links, "maps")->GetURL());
  EXPECT_EQ(nullptr, FindFavoriteByKeywords(favorites, links, "  "));
  EXPECT_EQ(nullptr, FindFavoriteByKeywords(favorites, links, "nothing"));
}

}  // namespace
