// The shell's desktop folder: the folder named, made only when asked, and
// no other special folder.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <string>

#include "platform/testing/base.h"
#include "platform/testing/shell.h"

namespace tw::testing {
namespace {

TEST(ShellSpecialFolders, TheDesktopIsTheNamedFolderMadeOnlyWhenAsked) {
  TempFolder folder;
  char path[MAX_PATH] = "x";
  {
    ShellDesktop desktop(folder.linux_of("Desk"));
    EXPECT_FALSE(SHGetSpecialFolderPathA(nullptr, path, CSIDL_DESKTOP, FALSE));
    EXPECT_STREQ("", path);
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, path, CSIDL_DESKTOP, TRUE));
    EXPECT_EQ(folder.win("Desk"), std::string(path));
    EXPECT_TRUE(folder.exists("Desk"));
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, path, CSIDL_DESKTOPDIRECTORY, FALSE));
    EXPECT_EQ(folder.win("Desk"), std::string(path));
    // Another folder id is not provided.
    EXPECT_FALSE(SHGetSpecialFolderPathA(nullptr, path, 0x001a, TRUE));
  }
  // A file where the folder should be is no desktop.
  folder.write("file", "x");
  ShellDesktop desktop(folder.linux_of("file"));
  EXPECT_FALSE(SHGetSpecialFolderPathA(nullptr, path, CSIDL_DESKTOP, TRUE));
  EXPECT_FALSE(SHGetSpecialFolderPathA(nullptr, nullptr, CSIDL_DESKTOP, TRUE));
}

}  // namespace
}  // namespace tw::testing
