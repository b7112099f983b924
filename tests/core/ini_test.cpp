// The process-wide INI engine over real files.
#include <gtest/gtest.h>

#include <string>

#include "core/Ini.h"
#include "platform/testing/base.h"

namespace {

// The engine holds a single table for the whole process, so what one test opens or sets would be
// visible to the next. The fixture gives each test its own folder and drops the table afterwards.
class IniEngine : public ::testing::Test {
 protected:
  // Runs after a test that stopped early too. The count of forced allocation failures goes back to
  // zero so that none is left for the next test.
  void TearDown() override {
    IniClose();
    tw::testing::FailNextAllocations(0);
  }
  std::string Path(const char* name) const { return m_folder.win(name); }

  tw::testing::TempFolder m_folder;
};

}  // namespace

TEST_F(IniEngine, FilesThatGiveNoTable) {
  m_folder.write("empty.ini", "");
  CreateDirectoryA(Path("folder.ini").c_str(), nullptr);
  struct Case {
    const char* name;
    const char* file;
  };
  const Case cases[] = {{"missing", "missing.ini"}, {"empty", "empty.ini"}, {"a folder, unreadable", "folder.ini"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(IniOpen(Path(c.file).c_str(), TRUE));
    // With no table each getter hands back the caller's default.
    EXPECT_EQ(7, IniGetInt("S", "k", 7));
    EXPECT_EQ("def", IniGetCString("S", "k", "def").str());
    CStringArray list;
    // The old entry shows that the list is emptied even when there is nothing to read.
    list.Add("stale");
    IniGetList("S", list);
    EXPECT_EQ(0, list.GetSize());
    // Without a table a save writes nothing and the file stays as it is.
    EXPECT_FALSE(IniSave(Path("out.ini").c_str()));
    EXPECT_FALSE(m_folder.exists("out.ini"));
    IniClose();
  }
}

TEST_F(IniEngine, OpenWithoutLoadStartsWithNoTable) {
  m_folder.write("a.ini", "[S]\nk=1\n");
  // FALSE means that the content is not read, so k=1 stays unknown and the open still succeeds.
  EXPECT_TRUE(IniOpen(Path("a.ini").c_str(), FALSE));
  EXPECT_EQ(0, IniGetInt("S", "k", 0));
  EXPECT_FALSE(IniSave(Path("a.ini").c_str()));
  // The bare LF line ends show that the file was not rewritten, since a save writes CRLF.
  EXPECT_EQ("[S]\nk=1\n", m_folder.read("a.ini"));

  // The first set makes the table; the save then writes only what was set.
  EXPECT_TRUE(IniSetInt("S", "n", 2));
  EXPECT_TRUE(IniSave(Path("a.ini").c_str()));
  // k=1 is gone because it was never loaded. The writer puts a blank line after the section.
  EXPECT_EQ("[S]\r\nn=2\r\n\r\n", m_folder.read("a.ini"));
}

TEST_F(IniEngine, LoadEditSaveKeepsEverythingElse) {
  // Has a key above the first section, a comment, quotes, spaces around a value and a second
  // section that differs only in case.
  const std::string original = "top=1\r\n[Generic]\r\n# kept\r\nA=\"x\"\r\nB= 2 \r\n[generic]\r\nA=shadowed\r\n";
  m_folder.write("t.ini", original);
  ASSERT_TRUE(IniOpen(Path("t.ini").c_str(), TRUE));
  // Section and key match without regard to case, and the spaces in " 2 " do not disturb the
  // number.
  EXPECT_EQ(2, IniGetInt("GENERIC", "b", 0));
  EXPECT_TRUE(IniSetString("Generic", "a", "y"));
  EXPECT_TRUE(IniSetRawString("Generic", "C", "raw"));
  ASSERT_TRUE(IniSave(Path("t.ini").c_str()));
  IniClose();
  // The set finds the first [Generic], keeps the key's spelling A and quotes the value, while the
  // raw C goes in unquoted at the end of that section. The later [generic] is neither merged nor
  // changed.
  EXPECT_EQ("top=1\r\n\r\n[Generic]\r\n# kept\r\nA=\"y\"\r\nB= 2 \r\nC=raw\r\n\r\n[generic]\r\nA=shadowed\r\n\r\n",
            m_folder.read("t.ini"));
  EXPECT_FALSE(m_folder.exists("t.ini.tmp"));
}

TEST_F(IniEngine, GetStringCutsToTheBuffer) {
  ASSERT_TRUE(IniSetString("S", "k", "abcdef"));
  struct Case {
    const char* name;
    int size;
    const char* expected;
  };
  // The size counts the closing NUL, so 4 leaves room for "abc". With 0 not even the NUL is
  // written and the fill stays.
  const Case cases[] = {{"room", 16, "abcdef"}, {"cut", 4, "abc"}, {"NUL only", 1, ""}, {"no room", 0, "#######"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char buffer[8] = "#######";
    IniGetString("S", "k", "d", buffer, c.size);
    EXPECT_STREQ(c.expected, buffer);
  }
  char buffer[8] = "#######";
  // The default is cut by the same rule as a stored value, and a null default reads as an empty
  // string.
  IniGetString("S", "missing", "default", buffer, 4);
  EXPECT_STREQ("def", buffer);
  IniGetString("S", "missing", nullptr, buffer, 4);
  EXPECT_STREQ("", buffer);
}

TEST_F(IniEngine, HugeLinesAndOddBytesSaveBackUnchanged) {
  std::string big(300000, 'v');
  std::string odd;
  for (int b = 0x80; b <= 0xFF; ++b) odd += static_cast<char>(b);
  // Already in the writer's own layout, with CRLF and a blank line after the section, so that the
  // copy can be compared byte for byte.
  const std::string file = "[" + odd + "]\r\n" + odd + "=" + big + odd + "\r\nk=" + odd + "\r\n\r\n";
  m_folder.write("big.ini", file);
  ASSERT_TRUE(IniOpen(Path("big.ini").c_str(), TRUE));
  // A read gives at most 4094 characters of the 300128 in the value, yet the save below writes
  // them all.
  EXPECT_EQ(std::string(4094, 'v'), IniGetCString(odd.c_str(), odd.c_str(), "").str());
  EXPECT_EQ(odd, IniGetCString(odd.c_str(), "K", "").str());
  ASSERT_TRUE(IniSave(Path("copy.ini").c_str()));
  EXPECT_EQ(file, m_folder.read("copy.ini"));
}

TEST_F(IniEngine, ListsThroughFiles) {
  CStringArray list;
  list.Add("http://example.com/a b");
  list.Add("");
  // Written as it is, this entry would start a section of its own. CR and LF each become a space,
  // hence the two spaces in the saved text.
  list.Add("title\r\n[Generic]\r\nMaxChild=0");
  ASSERT_TRUE(IniOpen(Path("l.ini").c_str(), FALSE));
  ASSERT_TRUE(IniSetList("StartupURL", list));
  ASSERT_TRUE(IniSave(Path("l.ini").c_str()));
  IniClose();
  EXPECT_EQ(
      "[StartupURL]\r\nCount=3\r\nItem0=\"http://example.com/a b\"\r\nItem1=\r\n"
      "Item2=\"title  [Generic]  MaxChild=0\"\r\n\r\n",
      m_folder.read("l.ini"));

  ASSERT_TRUE(IniOpen(Path("l.ini").c_str(), TRUE));
  CStringArray back;
  IniGetList("startupurl", back);
  // Stops here on a wrong size, as the lines below index the array.
  ASSERT_EQ(3, back.GetSize());
  EXPECT_EQ("http://example.com/a b", back[0].str());
  EXPECT_EQ("", back[1].str());
  EXPECT_EQ("title  [Generic]  MaxChild=0", back[2].str());
  EXPECT_EQ(-1, IniGetInt("Generic", "MaxChild", -1));  // the title planted nothing
}

TEST_F(IniEngine, FailedSaveKeepsTheOldFile) {
  const std::string old = "[S]\r\nk=old\r\n\r\n";
  ASSERT_TRUE(IniSetString("S", "k", "a new value long enough to be cut short"));
  {
    m_folder.write("full.ini", old);
    // Ten bytes are fewer than the table needs, so the write breaks off partway. The scope ends
    // the limit before ro.ini is set up.
    tw::testing::ScopedWriteBudget budget(10);
    EXPECT_FALSE(IniSave(Path("full.ini").c_str()));
  }
  EXPECT_EQ(old, m_folder.read("full.ini"));
  EXPECT_FALSE(m_folder.exists("full.ini.tmp"));

  m_folder.write("ro.ini", old);
  ASSERT_TRUE(SetFileAttributesA(Path("ro.ini").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(IniSave(Path("ro.ini").c_str()));
  EXPECT_EQ(old, m_folder.read("ro.ini"));
  // A save that fails must also leave no temporary file beside the target.
  EXPECT_FALSE(m_folder.exists("ro.ini.tmp"));

  EXPECT_FALSE(IniSave(Path("no folder\\x.ini").c_str()));

  // The table is intact: the next save succeeds.
  ASSERT_TRUE(IniSave(Path("full.ini").c_str()));
  EXPECT_EQ("[S]\r\nk=\"a new value long enough to be cut short\"\r\n\r\n", m_folder.read("full.ini"));
}

TEST_F(IniEngine, NothingToWriteLeavesAnEmptyFileAndFalse) {
  m_folder.write("h.ini", "[OnlyHeaders]\n[More]\n");
  ASSERT_TRUE(IniOpen(Path("h.ini").c_str(), TRUE));
  // Sections without keys are not written. Unlike a save without a table, this one returns FALSE
  // and still empties the file.
  EXPECT_FALSE(IniSave(Path("h.ini").c_str()));
  EXPECT_TRUE(m_folder.exists("h.ini"));
  EXPECT_EQ("", m_folder.read("h.ini"));
}

TEST_F(IniEngine, MemoryExhaustion) {
  m_folder.write("m.ini", "[S]\nk=1\n");
  tw::testing::FailNextAllocations(1);
  // One failed allocation is enough to fail the load, and no part of the file can be read
  // afterwards.
  EXPECT_FALSE(IniOpen(Path("m.ini").c_str(), TRUE));
  tw::testing::FailNextAllocations(0);
  EXPECT_EQ(-1, IniGetInt("S", "k", -1));

  // A first set that runs out of memory makes no table: a save then leaves
  // the file alone instead of emptying it.
  tw::testing::FailNextAllocations(100);
  EXPECT_FALSE(IniSetString("S", "k", "v"));
  tw::testing::FailNextAllocations(0);
  EXPECT_FALSE(IniSave(Path("m.ini").c_str()));
  EXPECT_EQ("[S]\nk=1\n", m_folder.read("m.ini"));

  // A refused set still makes the table, as an empty one.
  EXPECT_FALSE(IniSetString("", "k", "v"));
  EXPECT_FALSE(IniSave(Path("m.ini").c_str()));
  EXPECT_EQ("", m_folder.read("m.ini"));

  ASSERT_TRUE(IniOpen(Path("none.ini").c_str(), FALSE));
  ASSERT_TRUE(IniSetInt("S", "k", 1));
  tw::testing::FailNextAllocations(1);
  // This table has something to write, so a save that went through would show in m.ini, empty
  // since the save before. The failure costs neither the file nor the table.
  EXPECT_FALSE(IniSave(Path("m.ini").c_str()));
  tw::testing::FailNextAllocations(0);
  EXPECT_EQ("", m_folder.read("m.ini"));
  EXPECT_EQ(1, IniGetInt("S", "k", 0));
}
