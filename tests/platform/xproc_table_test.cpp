// The desktop's window table as other processes see it while windows change:
// a change is written in place in the shared table, never as a new file, and
// is seen by the next read of another process; a table that grows, or that
// was damaged, still shows every process's windows.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "xproc_fixture.h"

namespace tw::testing {
namespace {

class XprocTable : public XprocTest {};

// A child that answers lines of the test about a window of the test:
//   "text <handle>" -> its text      "prop <handle> <name>" -> its value
// until "end".
int AnswerReads(ChildProcess& me) {
  for (std::string line; (line = me.Hear(9000)) != "end" && !line.empty();) {
    const std::size_t space = line.find(' ');
    const std::string what = line.substr(0, space);
    HWND h = ParseHandle(line.substr(space + 1, 10));
    if (what == "text") {
      std::vector<char> text(static_cast<std::size_t>(GetWindowTextLengthA(h)) + 1);
      GetWindowTextA(h, text.data(), static_cast<int>(text.size()));
      me.Tell(text.data());
    } else {
      const std::string name = line.substr(space + 12);
      me.Tell(std::to_string(reinterpret_cast<ULONG_PTR>(GetPropA(h, name.c_str()))));
    }
  }
  return 0;
}

struct FileId {
  ino_t inode = 0;
  off_t size = 0;
  bool operator==(const FileId&) const = default;
};

FileId TableFile() {
  struct stat st {};
  if (stat(WindowTablePath().c_str(), &st) != 0) return {};
  return FileId{st.st_ino, st.st_size};
}

TEST_F(XprocTable, AChangeIsSeenByAnotherProcessAndRewritesNoFile) {
  HWND mine = Top("One", {0, 0, 100, 100});
  SetPropA(mine, "Exemplar-Mutex", reinterpret_cast<HANDLE>(1));
  ChildProcess child([](ChildProcess& me) { return AnswerReads(me); });
  child.Tell("text " + Hex(HandleToValue(mine)));
  EXPECT_EQ("One", child.Hear());

  const FileId file = TableFile();
  ASSERT_NE(0u, file.inode);
  const WindowTableWrites before = CountWindowTableWrites();
  const std::string long_title(3000, 'x');  // longer than one block of the table
  struct Case {
    const char* name;
    std::function<void()> change;
    std::string ask, expected;
  };
  const Case cases[] = {
      {"title", [&] { SetWindowTextA(mine, "Two"); }, "text", "Two"},
      {"long title", [&] { SetWindowTextA(mine, long_title.c_str()); }, "text", long_title},
      {"short again", [&] { SetWindowTextA(mine, "Three"); }, "text", "Three"},
      {"property", [&] { SetPropA(mine, "Exemplar-Mutex", reinterpret_cast<HANDLE>(5)); }, "prop", "5"},
      {"property gone", [&] { RemovePropA(mine, "Exemplar-Mutex"); }, "prop", "0"},
  };
  std::uint64_t changes = before.changes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    EXPECT_EQ(changes + 1, CountWindowTableWrites().changes) << "one write in place per change";
    changes = CountWindowTableWrites().changes;
    child.Tell(c.ask + " " + Hex(HandleToValue(mine)) + " Exemplar-Mutex");
    EXPECT_EQ(c.expected, child.Hear());
  }
  SetWindowTextA(mine, "Three");
  EXPECT_EQ(changes, CountWindowTableWrites().changes) << "the same text again writes nothing";
  EXPECT_EQ(before.made, CountWindowTableWrites().made);
  EXPECT_EQ(before.grown, CountWindowTableWrites().grown);
  EXPECT_EQ(file, TableFile()) << "the same file, neither replaced nor resized";
  child.Tell("end");
  EXPECT_EQ(0, child.Wait());
}

bool Readable(int fd, int timeout_ms) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, timeout_ms) == 1;
}

TEST_F(XprocTable, AWatchWakesOnEachChangeOfAnotherProcess) {
  WindowTableWatch watch;
  EXPECT_FALSE(watch.Arm()) << "no table yet";
  ChildProcess child([](ChildProcess& me) {
    HWND h = CreateWindowExA(0, kClass, "One", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    me.Tell("made");
    for (std::string line; (line = me.Hear(9000)) != "end" && !line.empty();) SetWindowTextA(h, line.c_str());
    return 0;
  });
  ASSERT_EQ("made", child.Hear());
  ASSERT_TRUE(watch.Arm());
  EXPECT_FALSE(Readable(watch.fd(), 0)) << "nothing changed since it was armed";
  for (const char* title : {"Two", "Three"}) {
    SCOPED_TRACE(title);
    child.Tell(title);
    // A bounded wait on the event itself; it comes as the child writes.
    ASSERT_TRUE(Readable(watch.fd(), 5000));
    watch.Drain();
    char text[16] = {};
    GetWindowTextA(FindWindowA(kClass, nullptr), text, sizeof text);
    EXPECT_STREQ(title, text);
  }
  child.Tell("end");
  EXPECT_EQ(0, child.Wait());
}

TEST_F(XprocTable, ATableGrownByAnotherProcessIsReadWhole) {
  constexpr int kWindows = 150;
  ChildProcess child([](ChildProcess& me) {
    for (int i = 0; i < kWindows; ++i) {
      // Three blocks each, so that the table grows several times.
      const std::string title = std::to_string(i) + std::string(500, '.');
      CreateWindowExA(0, kClass, title.c_str(), WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    }
    me.Tell(CountWindowTableWrites().grown > 0 ? "grown" : "not grown");
    me.Hear(9000);
    return 0;
  });
  HWND mine = Top("Parent", {0, 0, 100, 100});  // this process maps the table before it grows
  ASSERT_EQ("grown", child.Hear());
  std::vector<std::string> titles;
  for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h == mine) continue;
    std::vector<char> text(static_cast<std::size_t>(GetWindowTextLengthA(h)) + 1);
    GetWindowTextA(h, text.data(), static_cast<int>(text.size()));
    titles.emplace_back(text.data());
  }
  ASSERT_EQ(static_cast<std::size_t>(kWindows), titles.size());
  for (int i = 0; i < kWindows; ++i)
    EXPECT_EQ(std::to_string(kWindows - 1 - i) + std::string(500, '.'), titles[static_cast<std::size_t>(i)])
        << "the window made last on top";
  child.Tell("end");
  EXPECT_EQ(0, child.Wait());
}

TEST_F(XprocTable, ADamagedTableIsMadeAfreshAndEachProcessWritesItsWindowsAgain) {
  ChildProcess child([](ChildProcess& me) {
    HWND h = CreateWindowExA(0, kClass, "Child window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                             nullptr, nullptr, nullptr);
    me.Tell("ready " + Hex(HandleToValue(h)));
    if (me.Hear(9000) != "retitle") return 1;
    SetWindowTextA(h, "Again");
    me.Tell("done");
    me.Hear(9000);
    return 0;
  });
  HWND theirs = ChildWindow(child);
  ASSERT_TRUE(theirs);
  {
    // Another program's bytes over the table's header.
    const int fd = open(WindowTablePath().c_str(), O_WRONLY);
    ASSERT_LE(0, fd);
    ASSERT_EQ(16, pwrite(fd, "not a table here", 16, 0));
    close(fd);
  }
  EXPECT_FALSE(IsWindow(theirs)) << "a damaged table holds no windows";
  const std::uint64_t made = CountWindowTableWrites().made;
  HWND mine = Top("Parent", {0, 0, 100, 100});
  EXPECT_EQ(made + 1, CountWindowTableWrites().made);
  EXPECT_EQ(mine, FindWindowA(kClass, "Parent"));

  child.Tell("retitle");
  ASSERT_EQ("done", child.Hear());
  EXPECT_EQ(theirs, FindWindowA(kClass, "Again")) << "its next change writes all its windows";
  EXPECT_EQ(mine, FindWindowA(kClass, "Parent")) << "and leaves the others' alone";
  child.Tell("end");
  EXPECT_EQ(0, child.Wait());
}

TEST_F(XprocTable, AProcessThatSawAnEndedOneSweepsItAtItsNextWrite) {
  HWND mine = Top("Parent", {0, 0, 100, 100});  // written before the child ends: no first write to come
  ChildProcess child([](ChildProcess& me) { return ServeWindow(me); });
  HWND theirs = ChildWindow(child);
  ASSERT_TRUE(theirs);
  const std::string socket = ProcessSocketPath(static_cast<DWORD>(child.pid()));
  child.Kill();
  struct stat st {};
  ASSERT_EQ(0, stat(socket.c_str(), &st)) << "nobody swept yet";

  EXPECT_EQ(nullptr, FindWindowA(kChildClass, nullptr));
  SetWindowTextA(mine, "Changed");
  EXPECT_NE(0, stat(socket.c_str(), &st)) << "the socket of the ended process is gone";
  EXPECT_EQ("pid=" + std::to_string(getpid()) + " " + Hex(HandleToValue(mine)) + " TestWindow \"Changed\" visible\n",
            DescribeWindowTable());
}

std::string TopLevelTexts() {
  std::string out;
  for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    char text[32] = {};
    GetWindowTextA(h, text, sizeof text);
    out += out.empty() ? text : std::string(" ") + text;
  }
  return out;
}

TEST_F(XprocTable, AnotherProcessesWindowsKeepItsZOrder) {
  ChildProcess child([](ChildProcess& me) {
    HWND a = nullptr, c = nullptr;
    for (const char* title : {"A", "B", "C"}) {
      HWND h = CreateWindowExA(0, kClass, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
      if (*title == 'A') a = h;
      if (*title == 'C') c = h;
    }
    me.Tell("made");
    for (std::string line; (line = me.Hear(9000)) != "end" && !line.empty();) {
      if (line == "raise A") BringWindowToTop(a);
      if (line == "C to the bottom") SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      if (line == "destroy A") DestroyWindow(a);
      me.Tell("done");
    }
    return 0;
  });
  ASSERT_EQ("made", child.Hear());
  EXPECT_EQ("C B A", TopLevelTexts());
  struct Step {
    const char* line;
    const char* expected;
  };
  for (const Step& s : {Step{"raise A", "A C B"}, Step{"C to the bottom", "A B C"}, Step{"destroy A", "B C"}}) {
    SCOPED_TRACE(s.line);
    child.Tell(s.line);
    ASSERT_EQ("done", child.Hear());
    EXPECT_EQ(s.expected, TopLevelTexts());
  }
  child.Tell("end");
  EXPECT_EQ(0, child.Wait());
}

}  // namespace
}  // namespace tw::testing
