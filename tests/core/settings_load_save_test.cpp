// CSettings::Load and Save against files written by hand and by itself.
#include <gtest/gtest.h>
#include <platform/testing/base.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/AppState.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"

namespace {

using tw::testing::ScopedWriteBudget;
using tw::testing::TempFolder;

// Reads a setting through the table's pointer to member and returns it as text, so that numbers
// and strings can be compared and printed alike. Just one of the two pointers applies, chosen by
// nType.
std::string ValueOf(const CSettings& s, const SettingKey& key) {
  if (key.nType == SETTING_INT) return std::to_string(s.*key.pnMember);
  return std::string(s.*key.pstrMember);
}

// Joins the items with '|'. An empty item in the middle shows as two bars, as in "a||c", but an
// empty list and a list of one empty item both give an empty string.
std::string ListText(const CStringArray& list) {
  std::string out;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) out += (i ? "|" : "") + std::string(list[i]);
  return out;
}

// Every key, list and flag that differs, one per line ("MaxChild: 0 / 1").
std::string Differences(const CSettings& a, const CSettings& b) {
  // Lines come in table order, then the lists, then BatchOpen. Lists are reported by name alone,
  // without their items. An empty result means that nothing compared here differs, which is how
  // the tests prove that a load touched nothing else.
  std::string out;
  for (int i = 0; i < g_nSettingKeys; ++i) {
    const SettingKey& key = g_settingKeys[i];
    if (ValueOf(a, key) != ValueOf(b, key))
      out += std::string(key.pszName) + ": " + ValueOf(a, key) + " / " + ValueOf(b, key) + "\n";
  }
  if (ListText(a.StartupURLList) != ListText(b.StartupURLList)) out += "StartupURLList\n";
  if (ListText(a.IgnoreURLList) != ListText(b.IgnoreURLList)) out += "IgnoreURLList\n";
  if (ListText(a.IgnoreTitleList) != ListText(b.IgnoreTitleList)) out += "IgnoreTitleList\n";
  if (a.BatchOpen != b.BatchOpen) out += "BatchOpen\n";
  return out;
}

CSettings LoadedFrom(const TempFolder& dir) {
  CSettings s;
  s.LoadFrom(dir.win_path().c_str());
  return s;
}

// --- Load of hand-written files ------------------------------------------------

struct LoadCase {
  std::string_view name;
  const char* ini;            // "Tarnwick.ini", nullptr: no file
  std::string_view key;       // the one key that differs from its default ("" none)
  std::string_view expected;  // its value after the load
};

// A row without a key expects the defaults throughout. That is why an empty FavoriteFile, which
// ends up as its default, names no key, while an empty _AddressBarText stays empty and does. The
// time rows test both limits from each side: 5 is raised to 50, 20000 is lowered to 10000, and 50
// and 10000 themselves are kept.
constexpr LoadCase kLoadCases[] = {
    {"missing file", nullptr, "", ""},
    {"empty file", "", "", ""},
    {"section header in lower case", "[generic]\r\nMaxChild=0\r\n", "MaxChild", "0"},
    {"key of another section", "[Other]\r\nMaxChild=0\r\n", "", ""},
    {"quoted value loses its quotes", "[Generic]\r\n_DDEServerName=\"Quill\"\r\n", "_DDEServerName", "Quill"},
    {"Homepage loses surrounding blanks", "[Generic]\r\nHomepage=  http://www.example.com/  \r\n", "Homepage",
     "http://www.example.com/"},
    {"quoted blanks are kept", "[Generic]\r\nUserAgent=\" agent \"\r\n", "UserAgent", " agent "},
    {"negative colour", "[Generic]\r\nDeactiveTabColor=-1\r\n", "DeactiveTabColor", "-1"},
    {"auto-visible time 5 becomes 50", "[Generic]\r\n_ExplorerBarAutoVisibleTime=5\r\n", "_ExplorerBarAutoVisibleTime",
     "50"},
    {"auto-visible time -3 becomes 50", "[Generic]\r\n_ExplorerBarAutoVisibleTime=-3\r\n",
     "_ExplorerBarAutoVisibleTime", "50"},
    {"auto-visible time 50 stays", "[Generic]\r\n_ExplorerBarAutoVisibleTime=50\r\n", "_ExplorerBarAutoVisibleTime",
     "50"},
    {"auto-visible time 10000 stays", "[Generic]\r\n_ExplorerBarAutoVisibleTime=10000\r\n",
     "_ExplorerBarAutoVisibleTime", "10000"},
    {"auto-visible time 20000 becomes 10000", "[Generic]\r\n_ExplorerBarAutoVisibleTime=20000\r\n",
     "_ExplorerBarAutoVisibleTime", "10000"},
    {"other keys are not limited", "[Generic]\r\n_SearchEngineWidth=5000\r\n", "_SearchEngineWidth", "5000"},
    {"empty FavoriteFile", "[Generic]\r\nFavoriteFile=\r\n", "", ""},
    {"empty quoted FavoriteFile", "[Generic]\r\nFavoriteFile=\"\"\r\n", "", ""},
    {"own FavoriteFile", "[Generic]\r\nFavoriteFile=\"Mine.qkm\"\r\n", "FavoriteFile", "Mine.qkm"},
    {"empty string-table text stays empty", "[Generic]\r\n_AddressBarText=\r\n", "_AddressBarText", ""},
    {"__TestOption1 is read", "[Generic]\r\n__TestOption1=7\r\n", "__TestOption1", "7"},
};

TEST(SettingsLoad, HandWrittenFiles) {
  const CSettings defaults;
  for (const auto& c : kLoadCases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    // A null ini writes no file at all, which is a different case from an empty file.
    if (c.ini) dir.write("Tarnwick.ini", c.ini);
    CSettings loaded = LoadedFrom(dir);
    std::string expected;
    if (!c.key.empty()) {
      // The string_view is copied into a std::string because the lookup takes a C string, and a
      // view does not promise a terminator.
      const SettingKey* key = FindSettingKey(std::string(c.key).c_str());
      ASSERT_NE(key, nullptr);
      // Builds the exact line Differences would give, loaded value first and default second.
      // Comparing the whole text also catches a second key changed by accident.
      expected = std::string(c.key) + ": " + std::string(c.expected) + " / " + ValueOf(defaults, *key) + "\n";
    }
    EXPECT_EQ(Differences(loaded, defaults), expected);
  }
}

// Values set before a load must not survive it. None of the four changed here appears in the file,
// and there is no Startup.ini, so they must return to their defaults while TabCount becomes 8.
TEST(SettingsLoad, StartsFromTheDefaults) {
  TempFolder dir;
  dir.write("Tarnwick.ini", "[Generic]\r\nTabCount=8\r\n");
  CSettings s;
  s.MaxChild = 0;
  s.Homepage = "http://old.example.com/";
  s.StartupURLList.Add("http://old.example.com/");
  s.BatchOpen = 1;
  s.LoadFrom(dir.win_path().c_str());
  CSettings expected;
  expected.TabCount = 8;
  EXPECT_EQ(Differences(s, expected), "");
}

struct ListCase {
  std::string_view name;
  const char* file;
  const char* content;
  // Names the list that the file should fill, so one loop can check all three.
  CStringArray CSettings::*list;
  std::string_view expected;  // items joined by '|'
};

const ListCase kListCases[] = {
    {"start-up pages", "Startup.ini",
     "[StartupURL]\r\nCount=2\r\nItem0=http://a.example/\r\nItem1=http://b.example/\r\n", &CSettings::StartupURLList,
     "http://a.example/|http://b.example/"},
    {"missing item is empty", "Startup.ini", "[StartupURL]\r\nCount=3\r\nItem0=a\r\nItem2=c\r\n",
     &CSettings::StartupURLList, "a||c"},
    {"URL filter", "IgnorURL.ini", "[IgnoreURL]\r\nCount=1\r\nItem0=*ads*\r\n", &CSettings::IgnoreURLList, "*ads*"},
    {"title filter", "IgnTitle.ini", "[IgnoreTitle]\r\nCount=1\r\nItem0=Popup*\r\n", &CSettings::IgnoreTitleList,
     "Popup*"},
    {"section of another list", "IgnTitle.ini", "[IgnoreURL]\r\nCount=1\r\nItem0=x\r\n", &CSettings::IgnoreTitleList,
     ""},
};

TEST(SettingsLoad, ListFiles) {
  for (const auto& c : kListCases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    dir.write(c.file, c.content);
    CSettings loaded = LoadedFrom(dir);
    // Count decides how many items are read: with Count=3 and no Item1 the result is "a||c", not a
    // shorter list. A section belonging to another list yields no items.
    EXPECT_EQ(ListText(loaded.*c.list), c.expected);
    // Plain defaults. Once the list under test is emptied, the loaded settings must match them
    // completely.
    CSettings expected;
    (loaded.*c.list).RemoveAll();
    EXPECT_EQ(Differences(loaded, expected), "");  // nothing else was read
  }
}

// --- Save --------------------------------------------------------------------

TEST(SettingsSave, KeepsNothingOfTheOldFile) {
  TempFolder dir;
  dir.write("Tarnwick.ini",
            "; a comment\r\n[Other]\r\nx=1\r\n[Generic]\r\n__TestOption1=7\r\nUnknownKey=1\r\nMaxChild=0\r\n"
            "[Generic2]\r\nMaxChild=5\r\n");
  CSettings loaded = LoadedFrom(dir);
  EXPECT_EQ(loaded.__TestOption1, 7);
  loaded.SaveTo(dir.win_path().c_str());

  // A second file, saved from defaults with just MaxChild changed, serves as the model. Equal
  // bytes prove that the comment, the foreign sections and the unknown key were all dropped, and
  // that MaxChild came from [Generic] and not as 5 from [Generic2].
  TempFolder reference;
  CSettings expected;
  expected.MaxChild = 0;
  expected.SaveTo(reference.win_path().c_str());
  std::string saved = dir.read("Tarnwick.ini");
  EXPECT_EQ(saved, reference.read("Tarnwick.ini"));
  EXPECT_EQ(saved.find("__TestOption1"), std::string::npos);
  EXPECT_EQ(saved.find("[Other]"), std::string::npos);
  // The line breaks on both sides make sure a whole line matches, not the tail of a longer key or
  // the start of a longer value.
  EXPECT_NE(saved.find("\r\nMaxChild=0\r\n"), std::string::npos);
  // The option was 7 when first loaded; as the save leaves it out, a new load finds the default
  // again.
  EXPECT_EQ(LoadedFrom(dir).__TestOption1, 0);
}

// Fixes the exact layout of the list files: items are numbered from 0 and quoted, Count is not
// quoted, and a blank line closes the section.
TEST(SettingsSave, ListFiles) {
  TempFolder dir;
  CSettings s;
  s.StartupURLList.Add("http://a.example/");
  s.StartupURLList.Add("http://b.example/");
  s.IgnoreTitleList.Add("Popup*");
  s.SaveTo(dir.win_path().c_str());
  EXPECT_EQ(dir.read("Startup.ini"),
            "[StartupURL]\r\nCount=2\r\nItem0=\"http://a.example/\"\r\nItem1=\"http://b.example/\"\r\n\r\n");
  // An empty list is a section holding only its count.
  EXPECT_EQ(dir.read("IgnorURL.ini"), "[IgnoreURL]\r\nCount=0\r\n\r\n");
  EXPECT_EQ(dir.read("IgnTitle.ini"), "[IgnoreTitle]\r\nCount=1\r\nItem0=\"Popup*\"\r\n\r\n");
}

// The old file has more items than the new list and an extra section. Leftover Item1 and Item2
// lines or [Extra] would show up in this comparison of the full content.
TEST(SettingsSave, ListsAreRewrittenWhole) {
  TempFolder dir;
  dir.write("Startup.ini", "[StartupURL]\r\nCount=3\r\nItem0=a\r\nItem1=b\r\nItem2=c\r\n[Extra]\r\nk=v\r\n");
  CSettings s;
  s.StartupURLList.Add("only");
  s.SaveTo(dir.win_path().c_str());
  EXPECT_EQ(dir.read("Startup.ini"), "[StartupURL]\r\nCount=1\r\nItem0=\"only\"\r\n\r\n");
}

// A save that cannot complete leaves the previous files as they were.
TEST(SettingsSave, FailedWriteKeepsTheOldFile) {
  TempFolder dir;
  const std::string old = "[Generic]\r\nMaxChild=0\r\n";
  dir.write("Tarnwick.ini", old);
  dir.write("Startup.ini", "[StartupURL]\r\nCount=1\r\nItem0=a\r\n");
  {
    ScopedWriteBudget full_disk(100);
    CSettings s;
    // Long enough to break the limit by itself: with this 78-character address Startup.ini would
    // take 113 bytes, more than the 100 allowed, even if nothing else were written.
    s.StartupURLList.Add("http://a.example/with/a/long/path/that/does/not/fit/in/the/rest/of/the/budget/");
    s.SaveTo(dir.win_path().c_str());
  }
  EXPECT_EQ(dir.read("Tarnwick.ini"), old);
  EXPECT_EQ(dir.read("Startup.ini"), "[StartupURL]\r\nCount=1\r\nItem0=a\r\n");
}

// --- The user folder -----------------------------------------------------------

// Load and Save work on GetUserPath: here a per-user folder whose name no
// other run uses.
TEST(SettingsUserFolder, LoadAndSaveUseTheUserFolder) {
  TempFolder scratch;
  // The last part of the temporary folder's path serves as the user name, which makes the user
  // folder as unique as the temporary one.
  const std::string name = scratch.linux_path().substr(scratch.linux_path().rfind('/') + 1);
  const BOOL bOldMultiUser = g_bMultiUser;
  const CString strOldName = g_strUserName;
  // Both globals must be set before the paths are asked for, because GetUserPath builds its result
  // from them.
  g_bMultiUser = TRUE;
  g_strUserName = name.c_str();
  const CString strRoot = GetUserRootPath();
  const CString strFolder = GetUserPath();
  // CreateDirectoryA makes one level at a time, so the root comes first. It may exist already, so
  // its result is not checked; the user folder below must be new.
  CreateDirectoryA(strRoot, nullptr);
  ASSERT_TRUE(CreateDirectoryA(strFolder, nullptr));

  CSettings saved;
  saved.MaxChild = 0;
  saved.IgnoreURLList.Add("*ads*");
  saved.Save();
  CSettings loaded;
  loaded.Load();
  EXPECT_EQ(Differences(loaded, saved), "");

  for (const char* file : {"Tarnwick.ini", "Startup.ini", "IgnorURL.ini", "IgnTitle.ini"})
    EXPECT_TRUE(DeleteFileA(strFolder + file)) << file;
  // Only an empty folder can be removed, so this also proves that Save left nothing besides the
  // four files deleted above.
  EXPECT_TRUE(RemoveDirectoryA(strFolder));
  RemoveDirectoryA(strRoot);  // stays when other runs use it
  g_bMultiUser = bOldMultiUser;
  g_strUserName = strOldName;
}

// --- Round trip through the table ----------------------------------------------

TEST(SettingsRoundTrip, EveryKeyThroughTheTable) {
  CSettings changed;
  for (int i = 0; i < g_nSettingKeys; ++i) {
    const SettingKey& key = g_settingKeys[i];
    if (key.nType == SETTING_INT) {
      // Adding the index gives neighbouring keys different values, so two keys mixed up in the
      // table would be noticed. Each third value is negated to cover the sign as well.
      int value = key.nDefault + 1000 + i;
      if (i % 3 == 0) value = -value;
      // Must come last, since it replaces the value for keys with a range, which the load would
      // otherwise limit. With nMin 50 and i = 4 the value is 55; the range has to be wide enough
      // for nMin + 1 + i.
      if (key.nMin < key.nMax) value = key.nMin + 1 + i;
      changed.*key.pnMember = value;
    } else {
      // Blanks at both ends, quotes inside and a byte above 0x7F survive.
      changed.*key.pstrMember = CString(" ") + key.pszName + " \"quoted\" caf\xE9 |x| ";
    }
  }
  changed.StartupURLList.Add("http://a.example/");
  // An empty item between two others checks that positions are kept and that the item is not
  // skipped.
  changed.StartupURLList.Add("");
  changed.StartupURLList.Add("http://c.example/?q=\"x\"");
  changed.IgnoreURLList.Add("*ads*");
  changed.IgnoreTitleList.Add("Popup*");
  changed.IgnoreTitleList.Add(" spaced ");

  TempFolder dir;
  changed.SaveTo(dir.win_path().c_str());
  CSettings loaded = LoadedFrom(dir);

  CSettings expected = changed;
  expected.__TestOption1 = 0;  // read, never written
  EXPECT_EQ(Differences(loaded, expected), "");
  // Every key really left its default (one line per key, and the lists).
  std::string changes = Differences(changed, CSettings());
  // Without this count, a key whose test value equalled its default would pass the round trip
  // while proving nothing. The 3 stands for the three lists; BatchOpen is not changed here and
  // adds no line.
  EXPECT_EQ(std::count(changes.begin(), changes.end(), '\n'), g_nSettingKeys + 3);
}

}  // namespace
