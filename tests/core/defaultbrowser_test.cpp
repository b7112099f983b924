#include <gtest/gtest.h>

#include <string>

#include <afxwin.h>

#include "core/DefaultBrowser.h"
#include "platform/testing/base.h"
#include "platform/testing/registry.h"

namespace {

using tw::testing::ScopedProgramFile;
using tw::testing::ScopedRegistry;

// The program path the registration writes is the program file's full path,
// whatever the first argument says: here the process was started as
// "./tarnwick" from its own folder.
class DefaultBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_savedArgc = __argc;
    m_savedArgv = __argv;
    __argc = 1;
    __argv = m_argv;
  }
  // The argument array is a member of the fixture, so the global pointer must be put back before
  // the object is destroyed.
  void TearDown() override {
    __argc = m_savedArgc;
    __argv = m_savedArgv;
  }
  static std::string Key(const char* type, const char* rest) { return std::string("HKCR\\") + type + rest; }

  ScopedRegistry m_registry;
  ScopedProgramFile m_programFile{"/opt/Program Files/Tarnwick/tarnwick.exe"};
  char m_program[64] = "./tarnwick";
  char* m_argv[2] = {m_program, nullptr};
  int m_savedArgc = 0;
  char** m_savedArgv = nullptr;
};

TEST_F(DefaultBrowserTest, RegisteringWritesTheVerbForEveryTypeAndIsRepeatable) {
  EXPECT_FALSE(IsDefaultBrowser());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_TRUE(RegisterDefaultBrowser(TRUE));
    for (LPCTSTR type : g_DefaultBrowserTypes) {
      SCOPED_TRACE(type);
      EXPECT_EQ(m_registry.GetString(Key(type, "\\shell"), ""), "Tarnwick");
      EXPECT_EQ(m_registry.GetString(Key(type, "\\shell\\Tarnwick"), ""), "Tarnwick");
      // The full path, not the relative first argument; it has blanks: it
      // is quoted, and so is the placeholder.
      EXPECT_EQ(m_registry.GetString(Key(type, "\\shell\\Tarnwick\\command"), ""),
                "\"Z:\\opt\\Program Files\\Tarnwick\\tarnwick.exe\" \"%1\"");
    }
    EXPECT_TRUE(IsDefaultBrowser());
  }
}

TEST_F(DefaultBrowserTest, AnotherProgramTakingOneTypeEndsTheDefault) {
  RegisterDefaultBrowser(TRUE);
  // One foreign type is enough to lose the overall default, although https still belongs to us.
  m_registry.SetString("HKCR\\http\\shell", "", "OtherBrowser");
  EXPECT_FALSE(IsDefaultBrowser());
  EXPECT_TRUE(IsShellVerbDefault("https", "Tarnwick"));
  // The comparison is exact.
  m_registry.SetString("HKCR\\https\\shell", "", "tarnwick");
  EXPECT_FALSE(IsShellVerbDefault("https", "Tarnwick"));
}

TEST_F(DefaultBrowserTest, ClearingEmptiesOnlyOurOwnDefaultAndDeletesTheVerbTree) {
  RegisterDefaultBrowser(TRUE);
  m_registry.SetString("HKCR\\ftp\\shell", "", "open");
  m_registry.SetString("HKCR\\ftp\\shell\\Tarnwick\\ddeexec", "", "x");  // a deeper key goes too

  // The type's default is now "open", so only our verb tree may go and the other program's choice
  // has to stay. For http below the default is still ours and is emptied too.
  EXPECT_TRUE(RegisterShellVerb("ftp", m_program, "Tarnwick", FALSE));
  EXPECT_EQ(m_registry.GetString("HKCR\\ftp\\shell", ""), "open");
  EXPECT_FALSE(m_registry.KeyExists("HKCR\\ftp\\shell\\Tarnwick"));

  EXPECT_TRUE(RegisterShellVerb("http", m_program, "Tarnwick", FALSE));
  EXPECT_EQ(m_registry.GetString("HKCR\\http\\shell", ""), "");
  EXPECT_FALSE(m_registry.KeyExists("HKCR\\http\\shell\\Tarnwick"));

  // Nothing left to delete, or no shell key at all: FALSE.
  EXPECT_FALSE(RegisterShellVerb("http", m_program, "Tarnwick", FALSE));
  EXPECT_FALSE(RegisterShellVerb("nosuchtype", m_program, "Tarnwick", FALSE));

  // Clearing http alone has just given FALSE because nothing was left, yet the call for all the
  // types still reports success.
  EXPECT_TRUE(RegisterDefaultBrowser(FALSE));
  EXPECT_FALSE(IsDefaultBrowser());
}

}  // namespace
