// "Snapshot.ini": its bytes, a load-save cycle, damaged counts and keys.
#include <gtest/gtest.h>

#include <string>

#include "core/IniTable.h"
#include "favorites/WindowSnapshot.h"
#include "platform/testing/base.h"

namespace {

// Checks how window snapshots travel between a CWindowSnapshotList and the text of an ini file.
// GoldenList and kGolden hold the same two snapshots, once as objects and once as bytes, so each
// can be compared with what saving or loading makes of the other; a change to one needs the same
// change to the other. Damaged input goes through Read, which fills a CIniTable first, and Dump
// turns a list into text where whole lists are compared.
CWindowSnapshot Snapshot(const char* name, std::vector<CSessionPage> pages) {
  CWindowSnapshot s;
  s.strName = name;
  s.pages = std::move(pages);
  return s;
}

CWindowSnapshotList Read(const std::string& bytes) {
  CIniTable table;
  // EXPECT and not ASSERT, because gtest's fatal checks need a function that returns void and this
  // one returns the list.
  EXPECT_TRUE(table.Load(bytes.data(), bytes.size()));
  CWindowSnapshotList list;
  ReadWindowSnapshots(table, list);
  return list;
}

// Two snapshots: the key order of the file, written out by hand.
const char kGolden[] =
    "[Snapshot]\r\n"
    "Count=2\r\n"
    "Snapshot0_Count=2\r\n"
    "Snapshot0_Name=\"2004/02/03 09:05:07\"\r\n"
    "Snapshot0_URL0=\"http://a.example/\"\r\n"
    "Snapshot0_Security0=416\r\n"
    "Snapshot0_AutoRefresh0=15\r\n"
    "Snapshot0_URL1=\"about:blank\"\r\n"
    "Snapshot0_Security1=63\r\n"
    "Snapshot0_AutoRefresh1=0\r\n"
    "Snapshot1_Count=1\r\n"
    "Snapshot1_Name=\"A&B\"\r\n"
    "Snapshot1_URL0=\"file:///C:/x.html\"\r\n"
    "Snapshot1_Security0=319\r\n"
    "Snapshot1_AutoRefresh0=30\r\n"
    "\r\n";

CWindowSnapshotList GoldenList() {
  // The security values are hex here and decimal in the file: 0x1A0 is 416, 0x3F is 63 and 0x13F
  // is 256 + 63 = 319.
  return {Snapshot("2004/02/03 09:05:07", {{"http://a.example/", 0x1A0, 15}, {"about:blank", 0x3F, 0}}),
          Snapshot("A&B", {{"file:///C:/x.html", 0x13F, 30}})};
}

TEST(WindowSnapshotFile, SavesTheKeysInTheFileOrderAndLoadsThemBack) {
  tw::testing::TempFolder dir;
  ASSERT_TRUE(SaveWindowSnapshotFile(dir.win("Snapshot.ini").c_str(), GoldenList()));
  EXPECT_EQ(dir.read("Snapshot.ini"), kGolden);

  CWindowSnapshotList list;
  ASSERT_TRUE(LoadWindowSnapshotFile(dir.win("Snapshot.ini").c_str(), list));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_STREQ(list[1].strName, "A&B");
  ASSERT_EQ(list[0].pages.size(), 2u);
  EXPECT_STREQ(list[0].pages[0].strURL, "http://a.example/");
  EXPECT_EQ(list[0].pages[0].nSecurity, 0x1A0);
  EXPECT_EQ(list[0].pages[0].nAutoRefresh, 15);
  EXPECT_EQ(list[1].pages[0].nSecurity, 0x13F);

  // A load-save cycle keeps every byte.
  ASSERT_TRUE(SaveWindowSnapshotFile(dir.win("Again.ini").c_str(), list));
  EXPECT_EQ(dir.read("Again.ini"), kGolden);
}

TEST(WindowSnapshotFile, MissingFileAndMissingKeysReadAsTheirDefaults) {
  tw::testing::TempFolder dir;
  // The list starts full, so finding it empty after the failed load shows that the load cleared
  // it.
  CWindowSnapshotList list = GoldenList();
  EXPECT_FALSE(LoadWindowSnapshotFile(dir.win("None.ini").c_str(), list));
  EXPECT_TRUE(list.empty());

  // Snapshot 0 claims two pages but names only the second: page 0 gets the placeholder text and
  // page 1 keeps its index. Snapshot 1 has no key at all, yet Count=2 still makes an entry for it,
  // with a placeholder name and no pages.
  list = Read("[Snapshot]\r\nCount=2\r\nSnapshot0_Count=2\r\nSnapshot0_URL1=x\r\n");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_STREQ(list[0].strName, "<error>");
  ASSERT_EQ(list[0].pages.size(), 2u);
  EXPECT_STREQ(list[0].pages[0].strURL, "<error-item>");
  EXPECT_STREQ(list[0].pages[1].strURL, "x");
  EXPECT_EQ(list[0].pages[1].nSecurity, 0);
  EXPECT_STREQ(list[1].strName, "<error>");
  EXPECT_TRUE(list[1].pages.empty());
}

TEST(WindowSnapshotFile, DamagedCountsAreBoundedByTheKeysTheSectionHolds) {
  struct Case {
    const char* bytes;
    size_t snapshots;
    size_t pages;  // of snapshot 0
  } cases[] = {
      {"[Snapshot]\r\nCount=-5\r\nSnapshot0_Count=3\r\n", 0, 0},
      {"[Snapshot]\r\nCount=1\r\nSnapshot0_Count=-1\r\n", 1, 0},
      {"[Snapshot]\r\nCount=2147483647\r\nSnapshot0_Count=2\r\n", INI_LIST_SLACK, 2},
      {"[Snapshot]\r\nCount=1\r\nSnapshot0_Count=2147483647\r\n", 1, INI_LIST_SLACK},
  };
  for (const Case& c : cases) {
    CWindowSnapshotList list = Read(c.bytes);
    ASSERT_EQ(list.size(), c.snapshots) << c.bytes;
    // The row with Count=-5 gives no snapshot, so there is no element 0 to look at.
    if (!list.empty()) EXPECT_EQ(list[0].pages.size(), c.pages) << c.bytes;
  }
  // Every snapshot claiming the most pages shares one allowance.
  std::string many = "[Snapshot]\r\nCount=2147483647\r\n";
  // 2147483647 is the largest 32-bit int. With a separate allowance for each snapshot the sum
  // below could reach many times INI_LIST_SLACK; the test demands exactly one.
  for (int i = 0; i < 100; ++i) many += "Snapshot" + std::to_string(i) + "_Count=2147483647\r\n";
  size_t total = 0;
  for (const CWindowSnapshot& s : Read(many)) total += s.pages.size();
  EXPECT_EQ(total, static_cast<size_t>(INI_LIST_SLACK));
}

std::string Dump(const CWindowSnapshotList& list) {
  std::string out;
  for (const CWindowSnapshot& s : list) {
    out += s.strName.str() + ":";
    for (const CSessionPage& p : s.pages)
      out += " " + p.strURL.str() + "/" + std::to_string(p.nSecurity) + "/" + std::to_string(p.nAutoRefresh);
    out += ";";
  }
  return out;
}

TEST(WindowSnapshotFile, AFileWrittenByHandReadsAsTheTableReadsIt) {
  const std::string golden = Dump(GoldenList());
  // The program's own form, then forms only the table's reading takes.
  std::string lower = kGolden;
  // tolower needs a value that fits an unsigned char, so a plain char, which may be negative, is
  // cast first.
  for (char& c : lower) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  // The last case drops the first 20 bytes of kGolden, 12 for the section line and 8 for
  // "Count=2\r", so the rest begins with a line feed that closes an empty line. Its Count=9 must
  // lose to the Count=2 before it.
  const std::string cases[] = {
      kGolden,
      "[Snapshot]\n Count = 2 \nSnapshot0_Count=2\nSnapshot0_Name=2004/02/03 09:05:07\n"
      "Snapshot0_URL0=http://a.example/\nSnapshot0_Security0=416\nSnapshot0_AutoRefresh0=15\n"
      "Snapshot0_URL1=about:blank\nSnapshot0_Security1=63\nSnapshot0_AutoRefresh1=0\nSnapshot1_Count=1\n"
      "Snapshot1_Name=A&B\nSnapshot1_URL0=file:///C:/x.html\nSnapshot1_Security0=319\nSnapshot1_AutoRefresh0=30\n",
      // Keys in another order, and a later duplicate that loses.
      "[Snapshot]\r\nSnapshot1_URL0=\"file:///C:/x.html\"\r\nCount=2\r\nCount=9\r\n" + std::string(kGolden).substr(20),
  };
  for (const std::string& bytes : cases) {
    CWindowSnapshotList list;
    ReadWindowSnapshotBytes(bytes.data(), bytes.size(), list);
    EXPECT_EQ(Dump(list), golden) << bytes;
  }
  // Names differ only in case: the values are the lower-cased ones.
  CWindowSnapshotList list;
  ReadWindowSnapshotBytes(lower.data(), lower.size(), list);
  // Lower-casing also changes the values, C:/ into c:/ for one, so this list can't be compared
  // with golden. The reading through CIniTable is the yardstick instead, and the size check after
  // it rules out that both merely came back empty.
  EXPECT_EQ(Dump(list), Dump(Read(lower)));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_STREQ(list[1].strName, "a&b");
}

TEST(WindowSnapshotFile, EmptyListWritesOnlyItsCount) {
  tw::testing::TempFolder dir;
  ASSERT_TRUE(SaveWindowSnapshotFile(dir.win("Snapshot.ini").c_str(), {}));
  EXPECT_EQ(dir.read("Snapshot.ini"), "[Snapshot]\r\nCount=0\r\n\r\n");
}

}  // namespace
