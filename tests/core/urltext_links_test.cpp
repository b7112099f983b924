// The link and image collectors, their resolution against the page's URL,
// and the list they fill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/URLText.h"
#include "platform/testing/base.h"

namespace {

// Copies the entries into plain strings, which can be compared as a whole and stay valid after the
// list changes.
std::vector<std::string> Items(const CURLList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.GetCount(); ++i) out.push_back(list[i].str());
  return out;
}

using Strings = std::vector<std::string>;

}  // namespace

// The array starts without storage, then holds 1, and doubles when an Add finds it full: the fifth
// Add moves the capacity from 4 to 8. RemoveAll gives the storage back as well as the entries. A
// null pointer is stored as an empty entry, so it still counts.
TEST(URLList, GrowsByDoubling) {
  CURLList list;
  EXPECT_EQ(0, list.GetCapacity());
  const int expected_capacity[] = {1, 2, 4, 4, 8, 8, 8, 8, 16};
  for (int i = 0; i < 9; ++i) {
    ASSERT_TRUE(list.Add(std::to_string(i).c_str()));
    EXPECT_EQ(i + 1, list.GetCount());
    EXPECT_EQ(expected_capacity[i], list.GetCapacity());
  }
  EXPECT_EQ((Strings{"0", "1", "2", "3", "4", "5", "6", "7", "8"}), Items(list));
  list.RemoveAll();
  EXPECT_EQ(0, list.GetCount());
  EXPECT_EQ(0, list.GetCapacity());
  EXPECT_TRUE(list.Add(nullptr));
  EXPECT_EQ((Strings{""}), Items(list));
}

// Two entries in an array of two mean that "c" needs a larger one. When that allocation fails, the
// old array and its capacity must survive, and a later Add may succeed.
TEST(URLList, FailedGrowthDropsTheValue) {
  CURLList list;
  ASSERT_TRUE(list.Add("a"));
  ASSERT_TRUE(list.Add("b"));
  tw::testing::FailNextAllocations(1);
  EXPECT_FALSE(list.Add("c"));  // full: needs a larger array
  EXPECT_EQ((Strings{"a", "b"}), Items(list));
  EXPECT_EQ(2, list.GetCapacity());
  EXPECT_TRUE(list.Add("d"));
  EXPECT_EQ((Strings{"a", "b", "d"}), Items(list));
  // "d" raised the capacity to 4, so "e" takes the last free place. The armed failure shows that
  // no new array is asked for while there is room.
  tw::testing::FailNextAllocations(1);
  EXPECT_TRUE(list.Add("e"));  // room left: no allocation of the array
  tw::testing::FailNextAllocations(0);
  EXPECT_EQ((Strings{"a", "b", "d", "e"}), Items(list));
}

TEST(CollectValues, RawValues) {
  struct Case {
    const char* name;
    const char* html;
    Strings href;
  };
  const Case cases[] = {
      {"quoted", "<a href=\"x.html\">x</a>", {"x.html"}},
      {"blanks around =", "<a href = \"x.html\">", {"x.html"}},
      {"unquoted to a blank", "<a href=x.html target=_top>", {"x.html"}},
      {"unquoted to '>'", "<a href=x.html>x</a> y", {"x.html"}},
      {"unquoted, '>' before a blank", "<a href=x.html><b>y</b></a> <a href=\"z\">", {"x.html", "z"}},
      {"unquoted to a tab", "<a href=x.html\ttarget=_top>", {"x.html"}},
      {"unquoted to a line end", "<a href=x.html\r\nclass=y>", {"x.html"}},
      {"unquoted to a line feed", "<a\nhref=x.html\nclass=y>", {"x.html"}},
      {"single quotes are kept", "<a href='x y.html'>", {"'x"}},
      {"capitals are not found", "<A HREF=\"x\">", {}},
      {"in text counts", "the word href=\"q\" here", {"q"}},
      {"hreflang is passed over", "<link hreflang=\"en\" href=\"a.css\"><a href=\"b\">", {"a.css", "b"}},
      {"name without value is passed over", "href and <a href=\"b\">", {"b"}},
      {"two blanks are too many", "<a href  =\"x\"> <a href=\"y\">", {"y"}},
      {"unclosed quote stops", "<a href=\"a\"> <a href=\"b>", {"a"}},
      {"unterminated unquoted value stops", "<a href=\"a\"> href=b", {"a"}},
      {"empty quoted value", "<a href=\"\">", {""}},
      {"several", "<a href=\"1\"><a href=2 ><a href=\"3\">", {"1", "2", "3"}},
      {"no html", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CURLList list;
    CollectHrefValues(list, c.html);
    EXPECT_EQ(c.href, Items(list));
  }
  CURLList src;
  CollectSrcValues(src, "<img src=\"a.png\"><img srcset=\"b.png 2x\" src=c.png><script src = \"d.js\">");
  EXPECT_EQ((Strings{"a.png", "c.png", "d.js"}), Items(src));
  CURLList none;
  CollectHrefValues(none, nullptr);
  EXPECT_EQ(0, none.GetCount());
}

// Without the code page set to 932, the byte 68 would look like the start of href and "no" would
// be collected. The second value has a backslash as a trail byte and must come through unchanged.
TEST(CollectValues, DoubleByteText) {
  tw::testing::ScopedCodePage sjis(932);
  // "\x82\x68" is one character whose trail byte is 'h': a name is looked
  // for only at character starts.
  CURLList list;
  CollectHrefValues(list, "\x82\x68ref=\"no\" <a href=\"\x95\x5C.html\">");
  EXPECT_EQ((Strings{"\x95\x5C.html"}), Items(list));
}

TEST(ExtractLinkURLs, Resolution) {
  struct Case {
    const char* name;
    const char* page;
    const char* value;
    const char* expected;
  };
  const Case cases[] = {
      {"relative", "http://h/a/b/p.html", "x.html", "http://h/a/b/x.html"},
      {"one step up", "http://h/a/b/p.html", "../x.html", "http://h/a/x.html"},
      {"two steps up", "http://h/a/b/p.html", "../../x.html", "http://h/x.html"},
      {"past the root stays at the root", "http://h/a/b/p.html", "../../../../x.html", "http://h/x.html"},
      {"dot steps", "http://h/a/b/p.html", "./.././x.html", "http://h/a/x.html"},
      {"from the root", "http://h/a/b/p.html", "/x/y.html", "http://h/x/y.html"},
      {"from the root, then up", "http://h/a/b/p.html", "/../x.html", "http://h/x.html"},
      {"fragment replaces the page's", "http://h/a/p.html#old", "#new", "http://h/a/p.html#new"},
      {"fragment on a page without one", "http://h/a/p.html", "#top", "http://h/a/p.html#top"},
      {"host without a path", "http://h", "x.html", "http://h/x.html"},
      {"host without a path, up", "http://h", "../x.html", "http://h/x.html"},
      {"absolute is kept", "http://h/a/p.html", "https://o/x?a=1&amp;b=2", "https://o/x?a=1&b=2"},
      {"mailto is kept", "http://h/a/p.html", "mailto:me@h", "mailto:me@h"},
      {"entities and backslashes", "http://h/a/p.html", "d\\x.cgi?a&amp;b", "http://h/a/d/x.cgi?a&b"},
      {"drive path", "C:\\dir\\sub\\p.html", "x.html", "C:/dir/sub/x.html"},
      {"file URL with backslashes", "file://C:\\d\\s\\p.html", "../x.html", "file://C:/d/x.html"},
      {"file URL stops at the drive", "file://C:\\d\\p.html", "../../../x.html", "file://C:/x.html"},
      {"file URL with slashes", "file:///home/u/a/p.html", "../x.html", "file:///home/u/x.html"},
      {"file URL with slashes stops at the root", "file:///home/p.html", "../../x.html", "file:///x.html"},
      {"query with a slash", "http://h/a/s.cgi?p=q/r", "x", "http://h/a/s.cgi?p=q/x"},
      {"scheme-relative takes the page's scheme", "http://h/a/p.html", "//cdn.example/x.js", "http://cdn.example/x.js"},
      {"scheme-relative on a secure page", "https://h/p.html", "//cdn.example/x", "https://cdn.example/x"},
      {"page in a doubled-slash folder", "http://h/a//p.html", "x.html", "http://h/a/x.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CURLList list;
    ExtractLinkURLs(list, (std::string("<a href=\"") + c.value + "\">").c_str(), c.page);
    EXPECT_EQ((Strings{c.expected}), Items(list));
  }
}

TEST(ExtractLinkURLs, KeepsOrderAndGoesOnAfterHreflang) {
  CURLList list;
  // The last link keeps its single quotes as part of the value and is resolved with them like any
  // relative name. The unquoted hreflang must not end the scan.
  ExtractLinkURLs(list,
                  "<link rel=alternate hreflang=de href=\"/de/\">"
                  "<a href=\"one.html\">1</a> <a href=two.html>2</a> <a href='three.html'>3</a>",
                  "http://h/dir/index.html");
  EXPECT_EQ((Strings{"http://h/de/", "http://h/dir/one.html", "http://h/dir/two.html", "http://h/dir/'three.html'"}),
            Items(list));
}

TEST(ExtractImageURLs, Resolution) {
  struct Case {
    const char* name;
    const char* page;
    const char* value;
    const char* expected;
  };
  const Case cases[] = {
      {"relative", "http://h/a/b/p.html", "i.png", "http://h/a/b/i.png"},
      {"one step up goes to the root", "http://h/a/b/p.html", "../i.png", "http://h/i.png"},
      {"only the first step is removed", "http://h/a/b/p.html", "../../i.png", "http://h/../i.png"},
      {"from the root", "http://h/a/b/p.html", "/img/i.png", "http://h/img/i.png"},
      {"from the root by backslash", "http://h/a/b/p.html", "\\img\\i.png", "http://h/img/i.png"},
      {"dot step is kept", "http://h/a/p.html", "./i.png", "http://h/a/./i.png"},
      {"absolute", "http://h/a/p.html", "http://o/i.png?a&amp;b", "http://o/i.png?a&b"},
      {"host without a path", "http://h", "i.png", "http://h/i.png"},
      {"scheme-relative takes the page's scheme", "https://h/a/p.html", "//cdn.example/i.png", "https://cdn.example/i.png"},
      {"page in a doubled-slash folder", "http://h/a//p.html", "i.png", "http://h/a/i.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CURLList list;
    ExtractImageURLs(list, (std::string("<img src=\"") + c.value + "\">").c_str(), c.page);
    EXPECT_EQ((Strings{c.expected}), Items(list));
  }
}

TEST(ExtractLinkURLs, AppendsToWhatTheListHolds) {
  CURLList list;
  list.Add("first");
  ExtractLinkURLs(list, "<a href=\"x\">", "http://h/");
  ExtractImageURLs(list, "<img src=\"y\">", "http://h/");
  EXPECT_EQ((Strings{"first", "http://h/x", "http://h/y"}), Items(list));
}
