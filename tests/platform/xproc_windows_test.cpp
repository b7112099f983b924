// Windows of another process: found through the desktop's window table by
// walking the top-level windows and by property, read, and shown or
// activated by their own process; gone with their process.
#include <sys/stat.h>

#include <vector>

#include "xproc_fixture.h"

namespace tw::testing {
namespace {

class XprocWindows : public XprocTest {};

// Lists class and title from the top of the stacking order down, as in: TestWindow "Parent",
// XprocChild "Child window". GetWindow gives null after the last window, which ends the walk.
std::string TopLevelOrder() {
  std::string out;
  for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    char cls[64] = {}, text[64] = {};
    GetClassNameA(h, cls, sizeof cls);
    GetWindowTextA(h, text, sizeof text);
    if (!out.empty()) out += ", ";
    out += std::string(cls) + " \"" + text + "\"";
  }
  return out;
}

// The hand-over's search: the first top-level window that carries the property.
HWND FindByProperty(const char* name) {
  for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
    if (GetPropA(h, name)) return h;
  return nullptr;
}

TEST_F(XprocWindows, AnotherProcessesWindowIsFoundAndRead) {
  HWND mine = Top("Parent", {0, 0, 100, 100});
  ChildProcess child([](ChildProcess& me) { return ServeWindow(me); });
  HWND theirs = ChildWindow(child);
  ASSERT_TRUE(theirs);

  EXPECT_EQ(theirs, FindByProperty("Exemplar-Mutex"));
  EXPECT_EQ(reinterpret_cast<HANDLE>(1), GetPropA(theirs, "EXEMPLAR-MUTEX")) << "names compare case-blind";
  EXPECT_EQ(nullptr, GetPropA(theirs, "Other"));
  EXPECT_TRUE(IsWindow(theirs));
  DWORD pid = 0;
  EXPECT_EQ(static_cast<DWORD>(child.pid()), GetWindowThreadProcessId(theirs, &pid)) << "its main thread";
  EXPECT_EQ(static_cast<DWORD>(child.pid()), pid);
  char text[8] = {};
  EXPECT_EQ(7, GetWindowTextA(theirs, text, sizeof text));
  EXPECT_STREQ("Child w", text) << "cut to the buffer";
  EXPECT_EQ(12, GetWindowTextLengthA(theirs));
  EXPECT_TRUE(IsWindowVisible(theirs));
  EXPECT_FALSE(IsIconic(theirs));
  EXPECT_EQ(theirs, FindWindowA(kChildClass, nullptr));
  EXPECT_EQ(theirs, FindWindowA(nullptr, "CHILD WINDOW"));
  EXPECT_EQ(mine, FindWindowA(kClass, "Parent"));
  EXPECT_EQ(nullptr, GetWindow(theirs, GW_CHILD)) << "children stay in their process";

  // The window made last is on top; raising one of ours puts ours above.
  EXPECT_EQ("XprocChild \"Child window\", TestWindow \"Parent\"", TopLevelOrder());
  BringWindowToTop(mine);
  EXPECT_EQ("TestWindow \"Parent\", XprocChild \"Child window\"", TopLevelOrder());
  std::vector<HWND> listed;
  EnumWindows(
      [](HWND h, LPARAM lp) {
        reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&listed));
  EXPECT_EQ((std::vector<HWND>{mine, theirs}), listed);

  EXPECT_EQ("pid=" + std::to_string(getpid()) + " " + Hex(HandleToValue(mine)) + " TestWindow \"Parent\" visible\n" +
                "pid=" + std::to_string(child.pid()) + " " + Hex(HandleToValue(theirs)) +
                " XprocChild \"Child window\" visible Exemplar-Mutex=0x1\n",
            DescribeWindowTable());
}

TEST_F(XprocWindows, ShowAndForegroundRunInTheOwnersLoop) {
  // With the second argument true the child's window starts minimized, which the IsIconic check
  // confirms before anything is asked of it.
  ChildProcess child([](ChildProcess& me) { return ServeWindow(me, true); });
  HWND theirs = ChildWindow(child);
  ASSERT_TRUE(theirs);
  ASSERT_TRUE(IsIconic(theirs));

  // As a second start raises the running one.
  EXPECT_TRUE(ShowWindow(theirs, SW_RESTORE)) << "it was visible";
  // The restore above returns the earlier visibility, not success: a minimized window still counts
  // as visible, so it is true.
  EXPECT_TRUE(SetForegroundWindow(theirs));
  // The requests run in order before this send.
  EXPECT_EQ(5, SendMessageA(theirs, WM_USER + 1, 2, 3));
  // The send returned only after the owner had answered it, so the earlier requests are done and
  // the state can be read without waiting.
  EXPECT_FALSE(IsIconic(theirs));
  EXPECT_TRUE(IsWindowVisible(theirs));
  EXPECT_EQ("activate", child.Hear());
}

TEST_F(XprocWindows, WindowsOfAProcessThatEndedVanish) {
  ChildProcess child([](ChildProcess& me) { return ServeWindow(me); });
  HWND theirs = ChildWindow(child);
  ASSERT_TRUE(theirs);
  const DWORD pid = static_cast<DWORD>(child.pid());
  const std::string socket = ProcessSocketPath(pid);
  struct stat st {};
  ASSERT_EQ(0, stat(socket.c_str(), &st));

  child.KillKeepingZombie();
  EXPECT_FALSE(IsWindow(theirs)) << "an ended process that is not yet reaped has ended";
  EXPECT_EQ(nullptr, FindWindowA(kChildClass, nullptr));
  EXPECT_EQ(nullptr, FindByProperty("Exemplar-Mutex"));
  EXPECT_EQ(nullptr, GetPropA(theirs, "Exemplar-Mutex"));
  DWORD_PTR result = 0;
  SetLastError(0);
  EXPECT_EQ(0, SendMessageTimeoutA(theirs, WM_USER + 1, 0, 0, SMTO_NORMAL, 5000, &result));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
  child.Reap();

  // The next process that writes the table sweeps the entry and the socket.
  HWND mine = Top("Parent", {0, 0, 100, 100});
  EXPECT_EQ("pid=" + std::to_string(getpid()) + " " + Hex(HandleToValue(mine)) + " TestWindow \"Parent\" visible\n",
            DescribeWindowTable());
  EXPECT_NE(0, stat(socket.c_str(), &st));
}

TEST_F(XprocWindows, TwoProcessesWritingAtOnceLoseNothing) {
  constexpr int kEach = 20;
  ChildProcess child([](ChildProcess& me) {
    for (int i = 0; i < kEach; ++i)
      CreateWindowExA(0, kChildClass, "c", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    me.Tell("done");
    // The child stays alive after its last window, because its windows would vanish from the table
    // with it. The wait is limited to 9 seconds.
    me.Hear(9000);
    return 0;
  });
  for (int i = 0; i < kEach; ++i) Top("p", {0, 0, 1, 1}, WS_POPUP);
  // Heard after this side's own loop, so both have made their 20 windows when the table is read.
  ASSERT_EQ("done", child.Hear());
  const std::string table = DescribeWindowTable();
  // Counts the places where the text occurs, moving on by one character after each hit. A lost
  // entry would give less than 20.
  auto count = [&](const std::string& what) {
    int n = 0;
    for (std::size_t at = table.find(what); at != std::string::npos; at = table.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(kEach, count("XprocChild \"c\""));
  EXPECT_EQ(kEach, count("TestWindow \"p\""));
}

// The fork copies the parent's memory, window data included, so ownership has to be decided by the
// running process and not by what is found in memory.
TEST_F(XprocWindows, AForkedChildDoesNotOwnItsParentsWindows) {
  HWND mine = Top("Parent", {0, 0, 100, 100});
  SetPropA(mine, "Mark", reinterpret_cast<HANDLE>(7));
  ChildProcess child([mine](ChildProcess& me) {
    // The parent's window is another process's here: read from the table.
    char text[32] = {};
    GetWindowTextA(mine, text, sizeof text);
    DWORD pid = 0;
    GetWindowThreadProcessId(mine, &pid);
    // Sends title, owner check, property and the result of DestroyWindow as one line. "Parent 1 7
    // 0" means that reading works, the owner is the parent, and destroying is refused.
    me.Tell(std::string(text) + " " + std::to_string(pid == static_cast<DWORD>(getppid())) + " " +
            std::to_string(reinterpret_cast<ULONG_PTR>(GetPropA(mine, "Mark"))) + " " +
            std::to_string(DestroyWindow(mine)));
    return 0;
  });
  EXPECT_EQ("Parent 1 7 0", child.Hear());
  EXPECT_EQ(0, child.Wait());
  // Asked in the owner, which shows that the refused DestroyWindow had no effect there.
  EXPECT_TRUE(IsWindow(mine));
}

}  // namespace
}  // namespace tw::testing
