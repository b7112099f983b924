// A folder opened as a file: only for backup semantics, and then only to
// flush the folder's entries and to say what it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <windows.h>

#include "platform/testing/base.h"

// Opens real folders and files in a temporary folder through the Windows calls and checks which
// flags let a folder open, what its handle can do and which error a refusal leaves. To tell
// whether two paths name the same thing, a helper opens each and turns its volume and index into a
// string. The link for that check is made through the Linux path and then followed through Windows
// paths. Handles that open are closed again before the next path is tried.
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
    // A trailing backslash must change nothing, whether the open succeeds or is refused.
    for (const std::string& path : {sub, sub + "\\"}) {
      HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, c.disposition,
                             c.flags, nullptr);
      if (!c.opens) {
        EXPECT_EQ(INVALID_HANDLE_VALUE, h);
        EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
        continue;
      }
      ASSERT_NE(INVALID_HANDLE_VALUE, h) << path;
      // Flushing works although the handle was opened for reading only. Reading fails even with
      // that access, because a folder has no bytes to give.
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
  // A missing name gives its own error, distinct from the refusal of a folder that exists.
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
}

namespace {

// The volume and index of the file or folder, "" when it cannot be opened.
std::string Identity(const std::string& path, BY_HANDLE_FILE_INFORMATION* pInfo = nullptr) {
  // The backup flag lets the same call open folders as well as files.
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "";
  BY_HANDLE_FILE_INFORMATION info{};
  // The result is kept so that the handle is closed whether or not the query worked.
  const BOOL ok = GetFileInformationByHandle(h, &info);
  CloseHandle(h);
  // "?" sets a failed query apart from a failed open, and pInfo is left untouched in both cases.
  if (!ok) return "?";
  if (pInfo) *pInfo = info;
  // The index comes in two halves; the colons keep 1 and 23 from reading like 12 and 3.
  return std::to_string(info.dwVolumeSerialNumber) + ":" + std::to_string(info.nFileIndexHigh) + ":" +
         std::to_string(info.nFileIndexLow);
}

}  // namespace

TEST(FolderHandle, APathThroughALinkNamesTheSameFolder) {
  tw::testing::TempFolder folder;
  CreateDirectoryA(folder.win("a").c_str(), nullptr);
  CreateDirectoryA(folder.win("b").c_str(), nullptr);
  folder.write("a\\f.txt", "12345");
  std::filesystem::create_directory_symlink(folder.linux_of("a"), folder.linux_of("b/back"));
  BY_HANDLE_FILE_INFORMATION info{};
  const std::string a = Identity(folder.win("a"), &info);
  // Without this check two paths that both failed to open would compare equal as empty strings.
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(a, Identity(folder.win("b\\back")));
  EXPECT_EQ(a, Identity(folder.win("b\\back\\")));
  EXPECT_NE(a, Identity(folder.win("b")));
  const std::string f = Identity(folder.win("a\\f.txt"), &info);
  EXPECT_NE(a, f);
  EXPECT_EQ(5u, info.nFileSizeLow);
  EXPECT_FALSE(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(f, Identity(folder.win("b\\back\\f.txt")));
  EXPECT_FALSE(GetFileInformationByHandle(INVALID_HANDLE_VALUE, &info));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
}
