// A folder opened as a file: only for backup semantics, and then only to
// flush the folder's entries.
#include <gtest/gtest.h>

#include <string>

#include <windows.h>

#include "platform/testing/base.h"

TEST(FolderHandle, OpensOnlyForBackupSemanticsAndOnlyFlushes) {
  tw::testing::TempFolder folder;
  CreateDirectoryA(folder.win("sub").c_str(), nullptr);
  const std::string sub = folder.win("sub");
  struct Case {
    const char* name;
    DWORD flags;
    DWORD disposition;
    bool opens;
  };
  const Case cases[] = {
      {"a plain open is refused", FILE_ATTRIBUTE_NORMAL, OPEN_EXISTING, false},
      {"backup semantics, existing", FILE_FLAG_BACKUP_SEMANTICS, OPEN_EXISTING, true},
      {"backup semantics, open always", FILE_FLAG_BACKUP_SEMANTICS, OPEN_ALWAYS, true},
      {"backup semantics cannot make it afresh", FILE_FLAG_BACKUP_SEMANTICS, CREATE_ALWAYS, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& path : {sub, sub + "\\"}) {
      HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, c.disposition,
                             c.flags, nullptr);
      if (!c.opens) {
        EXPECT_EQ(INVALID_HANDLE_VALUE, h);
        EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
        continue;
      }
      ASSERT_NE(INVALID_HANDLE_VALUE, h) << path;
      EXPECT_TRUE(FlushFileBuffers(h));
      char buf[8];
      DWORD n = 0;
      EXPECT_FALSE(ReadFile(h, buf, sizeof buf, &n, nullptr));
      EXPECT_FALSE(WriteFile(h, "x", 1, &n, nullptr));
      EXPECT_TRUE(CloseHandle(h));
    }
  }
  EXPECT_EQ(INVALID_HANDLE_VALUE, CreateFileA(folder.win("missing").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                              FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
}
