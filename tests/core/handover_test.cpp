// A second start hands its command line to the running instance: a fake
// running instance in a forked child reports what reaches its window.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

#include "core/HandOver.h"
#include "core/Messages.h"
#include "platform/testing/base.h"
#include "platform/testing/child.h"
#include "platform/testing/kernel.h"
#include "platform/testing/user.h"
#include "platform/testing/xproc.h"

namespace {

using namespace tw::testing;
using Clock = std::chrono::steady_clock;

// Measures real elapsed time, apart from the manual clock that the hand-over's pauses advance.
// Tests compare the two to tell a simulated wait from one that truly slept.
long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Bytes with the unprintable ones as \xNN.
std::string Escaped(const char* p, DWORD n) {
  std::string out;
  for (DWORD i = 0; i < n; ++i) {
    // Through unsigned char, because a signed char of 0x80 or more would widen to a negative int
    // and print as eight hex digits. Byte 0xE9 has to come out as \xE9. The loop runs by count,
    // not to a NUL, so a terminator that was sent shows up as \x00.
    unsigned char c = static_cast<unsigned char>(p[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out;
}

// Both windows of the fake instance use this class, so both report through InstanceProc. SetUp
// registers it before any child is forked, and the child creates its windows without registering
// anything itself.
constexpr const char* kInstanceClass = "FakeTarnwick";

// The fake instance's state (in the child; or in the test for the window that
// appears during the wait).
struct Instance {
  ChildProcess* me = nullptr;  // NULL: lines go to `heard`
  LRESULT answer = 1;          // to WM_QUERY_ACTIVATE_INSTANCE
  // Holds back the size and activation messages that creating, showing and minimising the windows
  // cause. While it is false, as it stays for the window made inside the test, InstanceProc
  // reports just the sends.
  bool ready = false;
  std::string heard;
  // Each line put in `heard` ends in a newline, the same shape Finish gives to a child's lines, so
  // both can be compared with expected strings of one format.
  void Tell(const std::string& line) {
    if (me)
      me->Tell(line);
    else
      heard += line + "\n";
  }
};
// Global because a window procedure has no parameter for it. A forked child works on its own copy:
// what ServeInstance assigns there leaves the test's copy alone.
Instance g_instance;

LRESULT CALLBACK InstanceProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COPYDATA: {
      // The data behind lp is valid only while this message is handled, so it is turned into text
      // at once. "b.example" has 9 characters and arrives with its NUL, giving "copydata 0 10
      // b.example\x00".
      const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lp);
      g_instance.Tell("copydata " + std::to_string(cds->dwData) + " " + std::to_string(cds->cbData) + " " +
                      Escaped(static_cast<const char*>(cds->lpData), cds->cbData));
      return TRUE;
    }
    case WM_RESTORE_FROM_TRAY: g_instance.Tell("restore from tray"); return 0;
    case WM_QUERY_ACTIVATE_INSTANCE: g_instance.Tell("query"); return g_instance.answer;
    case WM_ACTIVATE:
      // The parentheses mark an effect on the window, as against a message that was sent to it;
      // tests filter on that first character. The low word holds the activation state, the high
      // word tells whether the window is minimised, hence LOWORD.
      if (g_instance.ready && LOWORD(wp) != WA_INACTIVE) g_instance.Tell("(activated)");
      break;
    case WM_SIZE:
      if (g_instance.ready && wp == SIZE_RESTORED) g_instance.Tell("(restored)");
      break;
    // Ends the GetMessage loop of ServeInstance, which then tells "end". Finish relies on this
    // chain: WM_CLOSE goes to DefWindowProc, which destroys the window, which brings WM_DESTROY
    // here.
    case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

ATOM RegisterInstanceClass() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = InstanceProc;
  wc.lpszClassName = kInstanceClass;
  return RegisterClassExA(&wc);
}

HWND MakeInstanceWindow() {
  HWND h = CreateWindowExA(0, kInstanceClass, "Tarnwick", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                           nullptr, nullptr, nullptr, nullptr);
  // The property marks this window as the instance's; the "Other" window that ServeInstance
  // creates goes without it. The value 1 just has to differ from NULL, which GetProp returns for a
  // missing property.
  SetPropA(h, "Tarnwick-Mutex", ValueToHandle<HANDLE>(1));
  return h;
}

struct ChildOptions {
  LRESULT answer = 1;
  bool minimized = false;
};

// The running instance: holds the mutex, shows its window with the property
// and, above it, another window of its own, so that raising the instance
// window shows. Tells "ready <handle>", then serves until its window goes.
int ServeInstance(ChildProcess& me, ChildOptions options) {
  // Fills `me` and `answer`; `ready` and `heard` take their defaults, so nothing is reported until
  // `ready` is set below.
  g_instance = Instance{&me, options.answer};
  CrossProcessWaits waits(3000);
  HANDLE hMutex = CreateMutexA(nullptr, FALSE, "Tarnwick-Mutex");
  HWND h = MakeInstanceWindow();
  if (!hMutex || !h) return 2;
  CreateWindowExA(0, kInstanceClass, "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 100, 100, nullptr, nullptr,
                  nullptr, nullptr);
  // Minimised before `ready` is set, so that the report holds only what the hand-over does to the
  // window afterwards.
  if (options.minimized) ShowWindow(h, SW_MINIMIZE);
  g_instance.ready = true;
  // Told last, once the mutex, both windows and the minimised state are in place. The test starts
  // its hand-over on this line, and an earlier one would let it meet a half-built instance.
  me.Tell("ready " + std::to_string(HandleToValue(h)));
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  me.Tell("end");
  return 0;
}

// An instance still starting: owns the mutex, has no window. Tells
// "ready", then on "release" lets the mutex go and ends, on "die" ends
// holding it.
int HoldMutex(ChildProcess& me) {
  HANDLE hMutex = CreateMutexA(nullptr, TRUE, "Tarnwick-Mutex");
  // With ERROR_ALREADY_EXISTS the handle is good but the request for ownership was ignored, so
  // this process would not hold the mutex and the test would wait on nothing. GetLastError is read
  // before any other call can change it.
  if (!hMutex || GetLastError() == ERROR_ALREADY_EXISTS) return 2;
  me.Tell("ready");
  const std::string how = me.Hear(9000);
  // _exit leaves at once without ReleaseMutex, so the system finds the mutex abandoned by its
  // owner. Any other answer, an empty one included, takes the orderly way out below.
  if (how == "die") _exit(0);
  ReleaseMutex(hMutex);
  CloseHandle(hMutex);
  return 0;
}

class HandOverTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(0, RegisterInstanceClass()); }

  // Skips lines until one starts with "ready " and reads the handle from the 6th character on. An
  // empty line from Hear ends the search with NULL, which callers assert against before using the
  // window.
  static HWND ReadyWindow(ChildProcess& child) {
    for (std::string line; !(line = child.Hear()).empty();)
      if (line.rfind("ready ", 0) == 0) return ValueToHandle<HWND>(static_cast<DWORD>(std::stoul(line.substr(6))));
    return nullptr;
  }
  // Closes the child's window and returns what it told until it ended.
  static std::string Finish(ChildProcess& child, HWND hwnd) {
    PostMessageA(hwnd, WM_CLOSE, 0, 0);
    std::string out;
    for (std::string line; !(line = child.Hear()).empty() && line != "end";) out += line + "\n";
    return out;
  }
  // Builds an argument vector as main receives it: program name first, null pointer last, the
  // count including the name but not the null. Two arguments give a count of 3 and four entries.
  // `args` is a by-value parameter, so the pointers taken from its strings hold until the call
  // returns.
  static HandOverResult Run(std::vector<std::string> args, HANDLE* phMutex,
                            const HandOverLimits& limits = HandOverLimits()) {
    std::vector<char*> argv;
    static char program[] = "Z:\\tarnwick\\Tarnwick.exe";
    argv.push_back(program);
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return HandOverToRunningInstance(static_cast<int>(args.size() + 1), argv.data(), phMutex, limits);
  }

  TempFolder folder;
  // Initialised from `folder`, so it has to be declared after it; it is also destroyed before it.
  ScopedDesktopFolder desktop{folder.linux_of("desktop")};
  ManualClock clock;
  UserSession session;
};

TEST_F(HandOverTest, TheFirstInstanceKeepsTheMutexAndOwnsIt) {
  HANDLE hMutex = nullptr;
  EXPECT_EQ(HANDOVER_FIRST_INSTANCE, Run({"http://example.com/"}, &hMutex));
  ASSERT_TRUE(hMutex);
  EXPECT_EQ("mutex Tarnwick-Mutex\n", KernelObjects());
  // Owned: another process's wait on it does not get it.
  ChildProcess other([](ChildProcess&) {
    HANDLE h = CreateMutexA(nullptr, FALSE, "Tarnwick-Mutex");
    // The last error is checked first, while it still belongs to CreateMutexA: it shows that the
    // name opened the existing mutex. A zero wait that times out then means another thread owns
    // it. The verdict travels as the exit code, which the test reads through Wait.
    return h && GetLastError() == ERROR_ALREADY_EXISTS && WaitForSingleObject(h, 0) == WAIT_TIMEOUT ? 0 : 1;
  });
  EXPECT_EQ(0, other.Wait());
  // ReleaseMutex succeeds only for the thread that owns the mutex, so this confirms ownership from
  // the inside, as the child did from the outside.
  EXPECT_TRUE(ReleaseMutex(hMutex));
  CloseHandle(hMutex);
}

TEST_F(HandOverTest, ArgumentsReachTheRunningInstanceInOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string expected;
  };
  const Case kCases[] = {
      {"addresses and a shortcut, after the marker",
       {"http://a.example/", "Z:\\home\\u\\Site.URL", "b.example"},
       "query\ncopydata 0 10 %activate\\x00\n"
       "copydata 0 18 http://a.example/\\x00\ncopydata 0 19 Z:\\home\\u\\Site.URL\\x00\n"
       "copydata 0 10 b.example\\x00\n"},
      {"no arguments: a restore request and no URL",
       {},
       "query\ncopydata 0 10 %activate\\x00\nrestore from tray\n"},
      // The user switches choose this process's folder; the running instance
      // keeps its own and never sees them.
      {"another user and an address: only the address",
       {"/u:other", "http://a.example/"},
       "query\ncopydata 0 10 %activate\\x00\ncopydata 0 18 http://a.example/\\x00\n"},
      {"only user switches count as no argument",
       {"/u", "/u:other"},
       "query\ncopydata 0 10 %activate\\x00\nrestore from tray\n"},
      {"\"/u\" and another character is an address",
       {"/uX"},
       "query\ncopydata 0 10 %activate\\x00\ncopydata 0 4 /uX\\x00\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ChildProcess child([](ChildProcess& me) { return ServeInstance(me, {}); });
    HWND theirs = ReadyWindow(child);
    ASSERT_TRUE(theirs);
    // Starts out non-null so that the nullptr checked below must have been written by the
    // hand-over and is not left from the initialisation.
    HANDLE hMutex = reinterpret_cast<HANDLE>(1);
    EXPECT_EQ(HANDOVER_DONE, Run(c.args, &hMutex));
    EXPECT_EQ(nullptr, hMutex);
    std::string told = Finish(child, theirs);
    // Raising the window shows among the sends; keep only the sends here.
    std::string sends;
    // Walks `told` line by line and drops those starting with '('. From "query\n(activated)\n" the
    // first round keeps "query\n" and moves pos to 6, where the '(' is skipped. The place of the
    // window effects among the sends is thus left open.
    for (size_t pos = 0, nl; (nl = told.find('\n', pos)) != std::string::npos; pos = nl + 1)
      if (told[pos] != '(') sends += told.substr(pos, nl + 1 - pos);
    EXPECT_EQ(c.expected, sends);
    EXPECT_EQ(0, child.Wait());
  }
}

TEST_F(HandOverTest, TheWindowIsRaisedOnlyWhenItSaysSo) {
  struct Case {
    const char* name;
    ChildOptions options;
    bool restored, activated;
  };
  // The options are the answer to the query and whether the window starts minimised. A normal
  // window that is raised must report an activation but no "(restored)", so restoring is expected
  // only where there was something to restore.
  static constexpr Case kCases[] = {
      {"answer 0: left where it is", {0, false}, false, false},
      {"answer 0, minimised: stays minimised", {0, true}, false, false},
      {"answer 1: brought to the foreground", {1, false}, false, true},
      {"answer 1, minimised: restored and brought up", {1, true}, true, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ChildProcess child([&](ChildProcess& me) { return ServeInstance(me, c.options); });
    HWND theirs = ReadyWindow(child);
    ASSERT_TRUE(theirs);
    HANDLE hMutex = nullptr;
    EXPECT_EQ(HANDOVER_DONE, Run({"http://a.example/"}, &hMutex));
    std::string told = Finish(child, theirs);
    EXPECT_EQ(c.restored, told.find("(restored)") != std::string::npos) << told;
    EXPECT_EQ(c.activated, told.find("(activated)") != std::string::npos) << told;
    EXPECT_EQ(0, child.Wait());
  }
}

TEST_F(HandOverTest, AStartingInstanceIsWaitedForAMinuteThenTheStartIsNotAnswered) {
  // The first instance owns its mutex and has no window yet (a dialog of
  // its start is open).
  ChildProcess holder(HoldMutex);
  ASSERT_EQ("ready", holder.Hear());
  // Two clocks run side by side: the manual one must advance by the full 60000 ms while the real
  // one stays under 5 seconds.
  const std::uint64_t start = clock.now_ms();
  const auto real_start = Clock::now();
  HANDLE hMutex = reinterpret_cast<HANDLE>(1);
  EXPECT_EQ(HANDOVER_NOT_ANSWERED, Run({"http://a.example/"}, &hMutex));
  EXPECT_EQ(nullptr, hMutex);
  EXPECT_EQ(60000u, clock.now_ms() - start) << "waited on the layer's clock";
  EXPECT_LT(MsSince(real_start), 5000) << "no real sleep";
  EXPECT_EQ("mutex Tarnwick-Mutex\n", KernelObjects()) << "the first instance's mutex stays";
  holder.Tell("release");
  EXPECT_EQ(0, holder.Wait());
}

TEST_F(HandOverTest, AnInstanceThatEndsDuringTheWaitLeavesTheStartToRunAsTheFirst) {
  struct Case {
    const char* name;
    const char* how;
  };
  static constexpr Case kCases[] = {
      {"it ends and lets the mutex go", "release"},
      {"it dies holding the mutex", "die"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ChildProcess holder(HoldMutex);
    ASSERT_EQ("ready", holder.Hear());
    struct Pauses {
      int count = 0;
      ChildProcess* holder;
      const char* how;
    } pauses{0, &holder, c.how};
    HandOverLimits limits;
    limits.pContext = &pauses;
    // The callback is a plain function pointer, so the lambda captures nothing and gets its state
    // through pContext.
    limits.pfnAfterPause = [](void* p) {
      auto* pauses = static_cast<Pauses*>(p);
      // Acts on the third pause alone, so the holder is told once. Three pauses make up the 300 ms
      // expected below; noticing the end one pause later would exceed it.
      if (++pauses->count != 3) return;
      pauses->holder->Tell(pauses->how);
      // Waits until the holder is really gone before the hand-over looks again. Without this, the
      // outcome of the next look would depend on how fast the child exits.
      pauses->holder->Wait();
    };
    const std::uint64_t start = clock.now_ms();
    HANDLE hMutex = nullptr;
    EXPECT_EQ(HANDOVER_FIRST_INSTANCE, Run({"http://a.example/"}, &hMutex, limits));
    EXPECT_EQ(300u, clock.now_ms() - start) << "the wait ends as soon as the instance is gone";
    ASSERT_TRUE(hMutex);
    EXPECT_TRUE(ReleaseMutex(hMutex)) << "this start owns the mutex now";
    // Needed before the next case: HoldMutex gives up with code 2 if the mutex still exists when
    // its child starts.
    CloseHandle(hMutex);
  }
}

TEST_F(HandOverTest, AWindowThatAppearsDuringTheWaitGetsTheURLs) {
  ChildProcess holder(HoldMutex);
  ASSERT_EQ("ready", holder.Hear());
  // Clears `heard` and leaves `me` null, so that this process collects the lines itself.
  g_instance = Instance{};
  struct Pauses {
    int count = 0;
    HWND window = nullptr;
  } pauses;
  HandOverLimits limits;
  limits.pContext = &pauses;
  limits.pfnAfterPause = [](void* p) {
    auto* pauses = static_cast<Pauses*>(p);
    // The window is created on the test's own thread, in the middle of Run. Messages sent to it
    // from that thread call InstanceProc directly, which is why no message loop is needed here.
    // The holder keeps its mutex throughout, so the window alone ends the wait.
    if (++pauses->count == 3) pauses->window = MakeInstanceWindow();
  };
  const std::uint64_t start = clock.now_ms();
  HANDLE hMutex = nullptr;
  EXPECT_EQ(HANDOVER_DONE, Run({"http://a.example/", "b.example"}, &hMutex, limits));
  EXPECT_EQ(nullptr, hMutex);
  EXPECT_EQ(300u, clock.now_ms() - start);
  EXPECT_EQ(
      "query\ncopydata 0 10 %activate\\x00\ncopydata 0 18 http://a.example/\\x00\n"
      "copydata 0 10 b.example\\x00\n",
      g_instance.heard);
  DestroyWindow(pauses.window);
  holder.Tell("release");
  EXPECT_EQ(0, holder.Wait());
}

TEST_F(HandOverTest, AStartForEmbeddingOrAutomationHandsNothingOver) {
  // Either prefix and any case must count as the switch. The address that follows it must not be
  // handed over either.
  for (const char* arg : {"/Automation", "-Embedding", "/embedding", "-AUTOMATION"}) {
    SCOPED_TRACE(arg);
    ChildProcess child([](ChildProcess& me) { return ServeInstance(me, {}); });
    HWND theirs = ReadyWindow(child);
    ASSERT_TRUE(theirs);
    HANDLE hMutex = reinterpret_cast<HANDLE>(1);
    EXPECT_EQ(HANDOVER_DONE, Run({arg, "http://a.example/"}, &hMutex));
    EXPECT_EQ(nullptr, hMutex);
    // Unlike the test of arguments, nothing is filtered out: an "(activated)" line would fail this
    // as much as a send.
    EXPECT_EQ("", Finish(child, theirs)) << "not even the activation";
    EXPECT_EQ(0, child.Wait());
  }
  // Without an instance it is the first instance (and its start ends later).
  HANDLE hMutex = nullptr;
  EXPECT_EQ(HANDOVER_FIRST_INSTANCE, Run({"/Automation"}, &hMutex));
  CloseHandle(hMutex);
  // Only the exact switches: anything else is an address.
  for (const char* arg : {"/Automations", "Automation", "//Embedding", "\\Embedding"}) {
    SCOPED_TRACE(arg);
    // Asked directly, without a hand-over: a longer word, a missing prefix, a doubled slash and a
    // backslash must each be refused.
    EXPECT_FALSE(IsEmbeddingSwitch(arg));
  }
}

TEST_F(HandOverTest, AHungInstanceDoesNotHangTheStart) {
  struct Case {
    const char* name;
    std::uint32_t hung_ms;  // the instance counts as hung after
    UINT send_timeout;
    // With a timeout of 800 ms, one failed send fits under 1590 ms and two, at 1600, do not. In
    // the other case 1500 ms is below even a single timeout of 3000, so it passes only if the send
    // fails before its timeout.
    long long max_ms;  // less than two failed sends would take
  };
  static constexpr Case kCases[] = {
      {"an instance that stopped pumping fails at once", 100, 3000, 1500},
      {"a busy instance fails at the send's timeout", 60000, 800, 1590},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Set before the child starts: it judges for itself whether it is hung.
    ScopedCrossProcessBounds bounds(/*send_ms=*/0, c.hung_ms);
    ChildProcess child([](ChildProcess& me) {
      HANDLE hMutex = CreateMutexA(nullptr, FALSE, "Tarnwick-Mutex");
      HWND h = MakeInstanceWindow();
      if (!hMutex || !h) return 2;
      // The 150 ms pass before "ready" is told, so with a limit of 100 ms the child already counts
      // as hung when the send comes; with 60000 it counts as merely busy.
      me.Hear(150);  // never looks at its queue
      me.Tell("ready " + std::to_string(HandleToValue(h)));
      me.Hear(9000);
      return 0;
    });
    ASSERT_TRUE(ReadyWindow(child));
    HandOverLimits limits;
    limits.uSendTimeout = c.send_timeout;
    const auto real_start = Clock::now();
    HANDLE hMutex = nullptr;
    // Three addresses leave further sends to attempt, so going on after a failure would show in
    // the time taken.
    EXPECT_EQ(HANDOVER_NOT_ANSWERED, Run({"http://a.example/", "b.example", "c.example"}, &hMutex, limits));
    EXPECT_LT(MsSince(real_start), c.max_ms) << "stopped at the first failed send";
    // Lets the child out of its second Hear; it has no message loop that closing the window could
    // end.
    child.Tell("go");
    EXPECT_EQ(0, child.Wait());
  }
}

}  // namespace
