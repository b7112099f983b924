// The DDE topics' items: fields read from an item, window IDs, and the
// replies written for a client.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DdeItem.h"
#include "platform/testing/base.h"

namespace tw {
namespace {

std::string Fields(const std::string& item) {
  const DdeItemFields f = ParseDdeItem(item.c_str());
  return "[" + std::string(f.strURL) + "][" + std::string(f.strSaveAs) + "][" + std::string(f.strWindowID) + "][" +
         std::string(f.strFlags) + "]";
}

TEST(DdeItem, FieldsAreReadQuotedOrToTheNextComma) {
  struct Case {
    std::string item;
    std::string fields;
  };
  const Case kCases[] = {
      {"\"http://a/\",\"\",\"0xFFFFFFFF\",\"0x0\"", "[http://a/][][0xFFFFFFFF][0x0]"},
      {"http://a/,,2,0", "[http://a/][][2][0]"},
      {"\"http://a/\",\"C:\\out.htm\",\"3\"", "[http://a/][C:\\out.htm][3][]"},
      {"http://a/", "[http://a/][][][]"},
      {"\"http://a/?x=1,2\",,7", "[http://a/?x=1,2][][7][]"},
      {"\"http://a/\"junk,,5", "[http://a/][][5][]"},
      // The window ID's backslash takes the byte after it as it is.
      {"u,,2\\,5,9", "[u][][2,5][9]"},
      {"u,,\"2\\\"x\",9", "[u][][2\"x][9]"},
      {"C:\\dir\\page.htm", "[C:\\dir\\page.htm][][][]"},
      // Bad input of every shape reads as what it holds.
      {"", "[][][][]"},
      {"\"\"\"\"\"\"", "[][][][]"},
      {",,,,,,", "[][][][]"},
      {"\"http://a/", "[http://a/][][][]"},
      {"u,,2\\", "[u][][2\\][]"},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.fields, Fields(c.item)) << c.item;
}

TEST(DdeItem, DoubleByteCharactersStayWholeInFields) {
  testing::ScopedCodePage page(932);
  // 0x95 0x5C and 0x83 0x5C end in a byte that reads as a backslash alone.
  EXPECT_EQ("[\x95\x5C][][\x83\x5C\x31][]", Fields("\"\x95\x5C\",,\x83\x5C\x31"));
  // An item that ends in a lead byte keeps it.
  EXPECT_EQ("[abc\x82][][][]", Fields("abc\x82"));
  EXPECT_EQ("[u][][7\x82][]", Fields("u,,7\x82"));
}

TEST(DdeItem, AFieldKeepsAtMost4095Bytes) {
  const std::string longURL(5000, 'a');
  const DdeItemFields f = ParseDdeItem((longURL + ",,3").c_str());
  EXPECT_EQ(4095, f.strURL.GetLength());
  EXPECT_EQ("3", std::string(f.strWindowID));
}

TEST(DdeItem, WindowIDsNameATabOrTheActiveOne) {
  struct Case {
    const char* id;
    int index;  // with three tabs; -1 the active tab
  };
  const Case kCases[] = {
      {"0xFFFFFFFF", -1}, {"4294967295", -1}, {"0", -1},   {"-1", -1},         {"2", 1},
      {"7", -1},          {"2,5", 1},         {"3abc", 2}, {"", -1},           {"x", -1},
      {"1", 0},           {" 3", 2},          {"+2", 1},   {"99999999999", -1}, {"0x2", -1},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.index, DdeWindowIDToIndex(c.id, 3)) << c.id;
  EXPECT_EQ(-1, DdeWindowIDToIndex("1", 0));
}

TEST(DdeItem, TheWindowListNumbersAtMost499Tabs) {
  struct Case {
    int tabs;
    int numbered;
  };
  for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{499, 499}, Case{500, 499}, Case{600, 499}}) {
    SCOPED_TRACE(c.tabs);
    const std::vector<BYTE> list = MakeDdeWindowList(c.tabs);
    ASSERT_EQ(2000u, list.size());
    for (int i = 0; i < 500; ++i) {
      const DWORD v = list[i * 4] | list[i * 4 + 1] << 8 | list[i * 4 + 2] << 16 | static_cast<DWORD>(list[i * 4 + 3]) << 24;
      ASSERT_EQ(i < c.numbered ? static_cast<DWORD>(i + 1) : 0u, v) << i;
    }
  }
}

TEST(DdeItem, WindowInfoEscapesWhatTheParserReadsBack) {
  struct Case {
    const char* url;
    const char* title;
    std::string info;
  };
  const Case kCases[] = {
      {"http://a/", "Title", "\"http://a/\",\"Title\",\"\""},
      {"http://a/", "say \"hi\"", "\"http://a/\",\"say \\\"hi\\\"\",\"\""},
      {"file:///C:\\x", "a\\b", "\"file:///C:\\\\x\",\"a\\\\b\",\"\""},
      {"", "", "\"\",\"\",\"\""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.title);
    const CString info = MakeDdeWindowInfo(c.url, c.title);
    EXPECT_EQ(c.info, std::string(info));
    // A reader that takes a backslash's byte as it is gets the title back:
    // the second field runs to the first quote no backslash escapes.
    std::string title;
    const std::string text(info);
    std::size_t at = text.find("\",\"") + 3;
    for (; at < text.size() && text[at] != '"'; ++at) {
      if (text[at] == '\\') ++at;
      title += text[at];
    }
    EXPECT_EQ(c.title, title);
  }
}

TEST(DdeItem, WindowInfoLeavesOutALeadByteWithoutItsTrail) {
  testing::ScopedCodePage page(932);
  EXPECT_EQ("\"u\",\"ab\\\\\x95\x5C\",\"\"", std::string(MakeDdeWindowInfo("u", "ab\\\x95\x5C\x98")));
}

TEST(DdeItem, WindowInfoIsCutAt1023BytesWithoutBreakingAnEscape) {
  testing::ScopedCodePage page(932);
  struct Case {
    std::string title;
    std::size_t size;
  };
  // "\"u\",\"" is 5 bytes before the title.
  const Case kCases[] = {
      {std::string(2000, 'a'), 1023},
      {std::string(1017, 'a') + "\"", 1022},      // the escape would end past the cut
      {std::string(1017, 'a') + "\x95\x5C", 1022},  // so would the pair
  };
  for (const Case& c : kCases) {
    const CString info = MakeDdeWindowInfo("u", c.title.c_str());
    EXPECT_EQ(c.size, static_cast<std::size_t>(info.GetLength()));
  }
}

TEST(DdeItem, AWindowIDReplyIsThePositionFromOne) {
  EXPECT_EQ(std::vector<BYTE>({1, 0, 0, 0}), MakeDdeWindowID(0));
  EXPECT_EQ(std::vector<BYTE>({0x2C, 1, 0, 0}), MakeDdeWindowID(299));
}

}  // namespace
}  // namespace tw
