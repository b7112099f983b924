// Window handles: 32-bit, never 0, unique across the processes of a desktop.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <vector>

#include "user_fixture.h"

namespace tw::testing {
namespace {

class Handles : public UserTest {
 protected:
  // Holds the desktop folder that each test creates under it.
  TempFolder folder;
};

// Creates n tiny popups and returns their handles as numbers. A failed creation would add 0, which
// the tests' checks would catch.
std::vector<DWORD> MakeWindows(int n) {
  std::vector<DWORD> out;
  for (int i = 0; i < n; ++i)
    out.push_back(HandleToValue(CreateWindowExA(0, "TestWindow", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                                nullptr, nullptr)));
  return out;
}

TEST_F(Handles, AreNeverZeroEvenAndDistinct) {
  ScopedDesktopFolder desktop(folder.linux_of("desktop"));
  std::vector<DWORD> values = MakeWindows(40);
  // Hook handles must not collide with window handles either, so one joins the values under test.
  HHOOK hook = SetWindowsHookExA(
      WH_GETMESSAGE, [](int c, WPARAM w, LPARAM l) { return CallNextHookEx(nullptr, c, w, l); }, nullptr,
      GetCurrentThreadId());
  values.push_back(HandleToValue(hook));
  // A set drops duplicates, so equal sizes prove that the 41 values differ.
  std::set<DWORD> unique(values.begin(), values.end());
  EXPECT_EQ(values.size(), unique.size());
  for (DWORD v : values) {
    SCOPED_TRACE(v);
    // The lower bound lies above the desktop window's fixed 0x10010.
    EXPECT_GE(v, 0x20000u);
    EXPECT_EQ(0u, v % 2);
  }
  EXPECT_EQ(0x10010u, HandleToValue(GetDesktopWindow())) << "the same in every process";
  EXPECT_FALSE(IsWindow(nullptr));
  // The desktop folder is private to its user.
  struct stat st {};
  ASSERT_EQ(0, stat(folder.linux_of("desktop").c_str(), &st));
  // The mask keeps the permission bits only: full access for the owner, none for group or others.
  EXPECT_EQ(0700u, st.st_mode & 0777);
}

TEST_F(Handles, TwoProcessesOnOneDesktopNeverShareAHandle) {
  ScopedDesktopFolder desktop(folder.linux_of("desktop"));
  // Made before the fork, so the child starts with a copy of the parent's handle state and must
  // not hand out the same numbers from it.
  std::vector<DWORD> mine = MakeWindows(1);  // this process now holds a block of handles
  int pipe_fds[2];
  ASSERT_EQ(0, pipe(pipe_fds));
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipe_fds[0]);
    std::vector<DWORD> theirs = MakeWindows(40);
    ssize_t bytes = static_cast<ssize_t>(theirs.size() * sizeof(DWORD));
    // _exit skips destructors and exit handlers, so the child can't remove the folder the parent
    // still uses or go on running tests. A short write becomes exit status 1.
    _exit(write(pipe_fds[1], theirs.data(), static_cast<size_t>(bytes)) == bytes ? 0 : 1);
  }
  close(pipe_fds[1]);
  // The child may be creating its windows at the same time.
  std::vector<DWORD> more = MakeWindows(40);
  mine.insert(mine.end(), more.begin(), more.end());
  std::vector<DWORD> theirs(40);
  // 40 values of 4 bytes make 160 bytes, small enough for the pipe to take in one piece, so a
  // single read suffices.
  ssize_t got = read(pipe_fds[0], theirs.data(), theirs.size() * sizeof(DWORD));
  close(pipe_fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(static_cast<ssize_t>(theirs.size() * sizeof(DWORD)), got);
  std::set<DWORD> all(mine.begin(), mine.end());
  all.insert(theirs.begin(), theirs.end());
  // 1 + 40 handles here and 40 from the child must give 81 distinct values.
  EXPECT_EQ(mine.size() + theirs.size(), all.size());
  EXPECT_EQ(0u, all.count(0));
}

}  // namespace
}  // namespace tw::testing
