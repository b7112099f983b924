/*
 * Checks how the program's folders follow from the place of the program file, the user mode and
 * the current skin, and how path strings are split, judged and looked up. The folder functions
 * read the globals g_bMultiUser, g_strUserName and g_pSettings, so a test sets these first and the
 * fixture resets them around it. The string tests switch the code page for a case, because a
 * backslash byte can be the second half of a double-byte character. The existence test works on
 * real files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/AppState.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "platform/testing/base.h"

namespace {

// Single-user mode, no skin, the logon name "alice"; restored afterwards.
class Paths : public ::testing::Test {
 protected:
  void SetUp() override {
    g_bMultiUser = FALSE;
    g_strUserName.Empty();
    g_pSettings = &m_settings;
  }
  void TearDown() override {
    g_bMultiUser = FALSE;
    g_strUserName.Empty();
    // m_settings ends with the fixture, so the global must let go of it here or it would dangle.
    g_pSettings = nullptr;
  }
  tw::testing::ScopedUserName m_logon{"alice"};
  CSettings m_settings;
};

TEST_F(Paths, AppPathIsTheFolderOfTheProgramFile) {
  CString app = GetAppPath();
  // More than 3 characters means more than a bare drive root such as "C:\". The assertion also
  // ends the test before an empty path could be indexed at -1.
  ASSERT_GT(app.GetLength(), 3);
  EXPECT_EQ('\\', app[app.GetLength() - 1]);
  // The file name is appended with no separator, so this relies on the trailing backslash checked
  // above.
  EXPECT_TRUE(FileExists(app + _T("core_tests")));
  EXPECT_EQ(app + _T("user\\"), GetUserRootPath());
}

TEST_F(Paths, UserFolderBySingleAndMultiUserMode) {
  const CString app = GetAppPath();
  struct Case {
    const char* name;
    BOOL multi;
    const char* u_name;  // the "/u:" name
    const char* logon;
    CString expected;
  } cases[] = {
      {"single user: beside the program", FALSE, "bob", "alice", app},
      {"multi user with a name", TRUE, "bob", "alice", app + "user\\bob\\"},
      {"multi user, \"/u:\" with nothing: the logon name", TRUE, "", "alice", app + "user\\alice\\"},
      {"no logon name either", TRUE, "", "", app + "user\\\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the fixture's "alice" for this pass of the loop. With both names empty the user
    // part vanishes but its backslash stays, hence "user\\" with two backslashes in the expected
    // path; in single-user mode "bob" has no effect.
    tw::testing::ScopedUserName logon(c.logon);
    g_bMultiUser = c.multi;
    g_strUserName = c.u_name;
    EXPECT_EQ(c.expected, GetUserPath());
    EXPECT_EQ(c.expected + "scripts\\", GetScriptPath());
  }
}

TEST_F(Paths, ResourcePathIsTheSkinFolder) {
  g_bMultiUser = TRUE;
  g_strUserName = "bob";
  const CString user = GetUserPath();
  m_settings.SkinName = "Blue";
  EXPECT_EQ(user + "skins\\Blue\\", GetResourcePath());
  // An empty skin name and absent settings lead to the same placeholder folder, so the pointer has
  // to be tested before SkinName is read.
  m_settings.SkinName.Empty();
  EXPECT_EQ(user + "--unload--\\", GetResourcePath());
  g_pSettings = nullptr;  // before the settings exist
  EXPECT_EQ(user + "--unload--\\", GetResourcePath());
}

TEST_F(Paths, APlainFolderNameStaysInsideItsFolder) {
  struct Case {
    const char* name;
    UINT code_page;
    const char* folder_name;
    BOOL plain;
  } cases[] = {
      {"a name", 1252, "alice", TRUE},
      {"dots inside", 1252, "a..b", TRUE},
      {"a leading dot", 1252, ".alice", TRUE},
      {"up and out", 1252, "..\\..\\name", FALSE},
      {"up with slashes", 1252, "../name", FALSE},
      {"the parent", 1252, "..", FALSE},
      {"the folder itself", 1252, ".", FALSE},
      {"another user's folder below", 1252, "alice\\sub", FALSE},
      {"a trailing backslash", 1252, "alice\\", FALSE},
      {"a drive", 1252, "C:name", FALSE},
      {"empty", 1252, "", FALSE},
      // 0x95 0x5C is one Shift_JIS character whose second byte is a backslash.
      {"Shift_JIS trail byte", 932, "\x95\x5C", TRUE},
      {"the same bytes in 1252", 1252, "\x95\x5C", FALSE},
      {"Shift_JIS and a real backslash", 932, "\x95\x5C\\x", FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tw::testing::ScopedCodePage cp(c.code_page);
    // A name passes or fails by characters, not bytes: 0x95 0x5C is plain in 932, but in 1252 its
    // 0x5C is a separator.
    EXPECT_EQ(c.plain, IsPlainFolderName(c.folder_name));
  }
  EXPECT_FALSE(IsPlainFolderName(nullptr));
}

TEST_F(Paths, DirectoryPartIsDoubleByteAware) {
  struct Case {
    const char* name;
    UINT code_page;
    const char* path;
    const char* expected;
  } cases[] = {
      {"file in a folder", 1252, "C:\\dir\\file.txt", "C:\\dir\\"},
      {"folder already", 1252, "C:\\dir\\", "C:\\dir\\"},
      {"no backslash", 1252, "file.txt", "file.txt"},
      {"empty", 1252, "", ""},
      // 0x95 0x5C is one Shift_JIS character whose second byte is a backslash.
      {"Shift_JIS trail byte", 932, "C:\\a\\\x95\x5C.txt", "C:\\a\\"},
      {"Shift_JIS folder", 932, "C:\\\x95\x5C\\x", "C:\\\x95\x5C\\"},
      {"the same bytes in 1252", 1252, "C:\\a\\\x95\x5C.txt", "C:\\a\\\x95\x5C"},
      {"lead byte at the end", 932, "C:\\a\\\x95", "C:\\a\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tw::testing::ScopedCodePage cp(c.code_page);
    // The result keeps the last real backslash. A path without one comes back whole, not empty,
    // and an unfinished lead byte at the end is dropped like a file name.
    EXPECT_EQ(CString(c.expected), GetDirectoryPart(c.path));
  }
  EXPECT_EQ(CString(), GetDirectoryPart(nullptr));
}

TEST_F(Paths, FileAndPathExistence) {
  tw::testing::TempFolder dir;
  dir.write("file.ini", "x");
  // This also creates the folder "sub" that the table looks up.
  dir.write("sub\\inner.txt", "y");
  struct Case {
    const char* name;
    std::string path;
    BOOL file, path_exists;
  } cases[] = {
      {"file", dir.win("file.ini"), TRUE, TRUE},
      {"file in other case", dir.win("FILE.INI"), TRUE, TRUE},
      {"folder", dir.win("sub"), FALSE, TRUE},
      {"missing", dir.win("none.ini"), FALSE, FALSE},
      {"empty", "", FALSE, FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.file, FileExists(c.path.c_str()));
    EXPECT_EQ(c.path_exists, PathExists(c.path.c_str()));
  }
}

}  // namespace
