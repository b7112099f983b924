// The session list files as bytes: each list written in its key order,
// read back, and loaded then saved again without a byte changed; damaged
// counts and missing keys.
#include <gtest/gtest.h>

#include <string>

#include "frame/SessionFiles.h"

namespace {

// Serialises the table in memory, so no test here needs a file on disk, and returns the bytes as a
// string that EXPECT_EQ can compare with a golden text and print on a mismatch. A failed SaveImage
// is reported without stopping the test.
std::string Image(const CIniTable& table) {
  CIniBytes image;
  EXPECT_TRUE(table.SaveImage(image));
  return std::string(image.begin(), image.end());
}

// The reverse of Image: loads a table from text by pointer and length. EXPECT_TRUE is used because
// the fatal ASSERT macros cannot stand in a function that returns a value.
CIniTable Parse(const std::string& text) {
  CIniTable table;
  EXPECT_TRUE(table.Load(text.data(), text.size()));
  return table;
}

// Built by hand from the key order of each file.
const std::string kHistoryGolden =
    "[History]\r\n"
    "SearchCount=2\r\n"
    "URLCount=3\r\n"
    "Search-data0=\"new words\"\r\n"
    "Search-data1=\"A&B\"\r\n"
    "URL-data0=\"http://127.0.0.1/c\"\r\n"
    "URL-data1=\"http://127.0.0.1/b?q=1&r=2\"\r\n"
    "URL-data2=\"example\"\r\n"
    "\r\n";
// Security is stored in decimal: 319 is the 0x13F set in the first test. The second page has its
// zeros written out, so an entry carries all three keys even at its defaults.
const std::string kLastWndGolden =
    "[LastWindow]\r\n"
    "Count=2\r\n"
    "Item0_URL=\"http://127.0.0.1/a\"\r\n"
    "Item0_Security=319\r\n"
    "Item0_AutoRefresh=30\r\n"
    "Item1_URL=\"about:blank\"\r\n"
    "Item1_Security=0\r\n"
    "Item1_AutoRefresh=0\r\n"
    "\r\n";
// The URL precedes the name within an entry, while WriteClosedPagesTable takes the titles before
// the URLs. Swapping the two arguments would show up as exchanged values here.
const std::string kCloseURLGolden =
    "[ClosedURL]\r\n"
    "Count=2\r\n"
    "URL0=\"http://127.0.0.1/newest\"\r\n"
    "Name0=\"Newest\"\r\n"
    "URL1=\"http://127.0.0.1/older\"\r\n"
    "Name1=\"Older & wiser\"\r\n"
    "\r\n";

TEST(SessionFiles, EachListIsWrittenInItsKeyOrder) {
  CIniTable history;
  ASSERT_TRUE(WriteHistoryTable(history, {"new words", "A&B"},
                                {"http://127.0.0.1/c", "http://127.0.0.1/b?q=1&r=2", "example"}));
  EXPECT_EQ(kHistoryGolden, Image(history));

  CIniTable last;
  // The second page gets just an address, so the zeros expected for it in the golden text come
  // from the defaults of CSessionPage.
  std::vector<CSessionPage> pages(2);
  pages[0].strURL = "http://127.0.0.1/a";
  pages[0].nSecurity = 0x13F;
  pages[0].nAutoRefresh = 30;
  pages[1].strURL = "about:blank";
  ASSERT_TRUE(WriteLastSessionTable(last, pages));
  EXPECT_EQ(kLastWndGolden, Image(last));

  CIniTable closed;
  ASSERT_TRUE(WriteClosedPagesTable(closed, {"Newest", "Older & wiser"},
                                    {"http://127.0.0.1/newest", "http://127.0.0.1/older"}));
  EXPECT_EQ(kCloseURLGolden, Image(closed));
}

// Passes each golden text through its read function and then its write function. The values in
// between are checked too, since a reader and a writer that shared the same mistake could still
// reproduce the bytes.
TEST(SessionFiles, ALoadAndSaveKeepsTheBytes) {
  std::deque<CString> search, urls;
  ReadHistoryTable(Parse(kHistoryGolden), search, urls);
  // Fatal on purpose: indexing past the end of the deque below would be undefined behaviour.
  ASSERT_EQ(2u, search.size());
  EXPECT_EQ(CString("A&B"), search[1]);
  // Writing into a fresh table ensures that the bytes come from the lists that were read and not
  // from keys left over from parsing.
  CIniTable history;
  WriteHistoryTable(history, search, urls);
  EXPECT_EQ(kHistoryGolden, Image(history));

  std::vector<CSessionPage> pages;
  ReadLastSessionTable(Parse(kLastWndGolden), pages);
  ASSERT_EQ(2u, pages.size());
  EXPECT_EQ(0x13F, pages[0].nSecurity);
  EXPECT_EQ(30, pages[0].nAutoRefresh);
  CIniTable last;
  WriteLastSessionTable(last, pages);
  EXPECT_EQ(kLastWndGolden, Image(last));

  std::deque<CString> titles, closedURLs;
  ReadClosedPagesTable(Parse(kCloseURLGolden), titles, closedURLs);
  ASSERT_EQ(2u, titles.size());
  EXPECT_EQ(CString("Newest"), titles[0]);
  EXPECT_EQ(CString("http://127.0.0.1/older"), closedURLs[1]);
  CIniTable closed;
  WriteClosedPagesTable(closed, titles, closedURLs);
  EXPECT_EQ(kCloseURLGolden, Image(closed));
}

TEST(SessionFiles, MissingEntriesReadAsTheirDefaults) {
  std::deque<CString> search, urls;
  // Search-data1 is left out between two present keys, so its slot must be filled with "<error>"
  // for "z" to stay at index 2. The section holds three keys, so the count of 3 is not cut down.
  // URLCount is missing and reads as 0.
  ReadHistoryTable(Parse("[History]\r\nSearchCount=3\r\nSearch-data0=x\r\nSearch-data2=z\r\n"), search, urls);
  ASSERT_EQ(3u, search.size());
  EXPECT_EQ(CString("x"), search[0]);
  EXPECT_EQ(CString("<error>"), search[1]);
  EXPECT_EQ(CString("z"), search[2]);
  EXPECT_TRUE(urls.empty());

  std::vector<CSessionPage> pages;
  // Here the first page is the missing one. Its address reads as an empty string, unlike the
  // "<error>" of the history lists, and the second page keeps its place.
  ReadLastSessionTable(Parse("[LastWindow]\r\nCount=2\r\nItem1_URL=b\r\nItem1_Security=5\r\n"), pages);
  ASSERT_EQ(2u, pages.size());
  EXPECT_EQ(CString(""), pages[0].strURL);
  EXPECT_EQ(0, pages[0].nSecurity);
  EXPECT_EQ(CString("b"), pages[1].strURL);
  EXPECT_EQ(5, pages[1].nSecurity);

  std::deque<CString> titles, closedURLs;
  // One entry lacks its name and the other its URL. Both lists still get two elements, so an index
  // refers to the same page in each.
  ReadClosedPagesTable(Parse("[ClosedURL]\r\nCount=2\r\nURL0=u\r\nName1=t\r\n"), titles, closedURLs);
  ASSERT_EQ(2u, titles.size());
  EXPECT_EQ(CString(""), titles[0]);
  EXPECT_EQ(CString("u"), closedURLs[0]);
  EXPECT_EQ(CString(""), closedURLs[1]);

  // No file at all: empty lists.
  search.push_back("old");
  // The lists still hold entries from above, so this also shows that reading replaces the contents
  // of a list and does not append to them.
  ReadHistoryTable(CIniTable(), search, urls);
  EXPECT_TRUE(search.empty());
}

TEST(SessionFiles, ADamagedCountReadsNoMoreEntriesThanItsSectionHoldsKeys) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t entries;
  };
  // The limit is the number of keys in the section, with Count itself included. In the first row
  // Count, Item0_URL and Item1_URL make three keys, so 2147483647 is cut to 3 and the third page
  // holds defaults. A negative count or a missing section gives 0.
  const Case cases[] = {
      {"huge", "[LastWindow]\r\nCount=2147483647\r\nItem0_URL=a\r\nItem1_URL=b\r\n", 3},
      {"negative", "[LastWindow]\r\nCount=-5\r\nItem0_URL=a\r\n", 0},
      {"only the count", "[LastWindow]\r\nCount=99999999\r\n", 1},
      {"keys of another section do not count", "[LastWindow]\r\nCount=50\r\n[Other]\r\na=1\r\nb=2\r\nc=3\r\n", 1},
      {"no section", "[Other]\r\nCount=50\r\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CSessionPage> pages;
    ReadLastSessionTable(Parse(c.text), pages);
    EXPECT_EQ(c.entries, pages.size());
  }
  std::deque<CString> search, urls;
  // Both counts are held to the same total: SearchCount, URLCount and URL-data0 are three keys, so
  // each list gets three entries although there is one URL and no search text.
  ReadHistoryTable(Parse("[History]\r\nSearchCount=2000000000\r\nURLCount=2000000000\r\nURL-data0=u\r\n"), search,
                   urls);
  EXPECT_EQ(3u, search.size());
  EXPECT_EQ(3u, urls.size());
  std::deque<CString> titles, closedURLs;
  ReadClosedPagesTable(Parse("[ClosedURL]\r\nCount=1000000000\r\nURL0=u\r\n"), titles, closedURLs);
  EXPECT_EQ(2u, titles.size());
}

TEST(SessionFiles, LongAddressesAreCutAndUnknownSecurityBitsIgnored) {
  // 17 characters of prefix and 100000 of filling give an address of 100017 characters.
  const std::string url = "http://long.test/" + std::string(100000, 'x');
  std::vector<CSessionPage> pages;
  ReadLastSessionTable(
      Parse("[LastWindow]\r\nCount=1\r\nItem0_URL=\"" + url + "\"\r\nItem0_Security=-1\r\nItem0_AutoRefresh=45\r\n"),
      pages);
  ASSERT_EQ(1u, pages.size());
  EXPECT_EQ(url.substr(0, INI_MAX_CSTRING), pages[0].strURL.str());
  // A stored -1 has every bit set, yet the unpacked fields must come out as plain 1. The refresh
  // value is passed separately and stays 45.
  const SecurityRecord record = UnpackSessionSecurity(pages[0].nSecurity, pages[0].nAutoRefresh);
  EXPECT_EQ(1, record.Video);
  EXPECT_EQ(1, record.NavigationLock);
  EXPECT_EQ(45, record.AutoRefresh);
}

}  // namespace
