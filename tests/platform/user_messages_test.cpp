// Sending, posting and taking messages.
#include <functional>
#include <thread>

#include "user_fixture.h"

namespace tw::testing {
namespace {

// EchoProc's private commands and markers. The first three have branches of their own, while
// kPosted and kSent fall through to DefWindowProcA and serve only to show their place in the log.
// kDouble equals WM_USER, so a plain WM_USER dispatched to an Echo window also runs the doubling
// branch.
constexpr UINT kDouble = WM_USER;         // returns wParam * 2
constexpr UINT kRelay = WM_USER + 1;      // sends kDouble to the window in lParam, returns its result + 1
constexpr UINT kPostThenSend = WM_USER + 2;
constexpr UINT kPosted = WM_USER + 3;
constexpr UINT kSent = WM_USER + 4;

// Starts as TRUE so that the later EXPECT_FALSE can pass only if the kDouble handler really ran
// and overwrote it.
BOOL g_in_send = TRUE;

LRESULT CALLBACK EchoProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case kDouble:
      g_in_send = InSendMessage();
      return static_cast<LRESULT>(wp * 2);
    case kRelay:
      // A send made inside a handler runs the target's procedure to its end first. For wParam 5
      // the other window answers 10 and this one returns 11.
      return SendMessageA(reinterpret_cast<HWND>(lp), kDouble, wp, 0) + 1;
    case kPostThenSend:
      // The post comes before the send on purpose: if kSent is still logged first, the send did
      // not go through the queue.
      PostMessageA(hwnd, kPosted, 0, 0);
      SendMessageA(hwnd, kSent, 0, 0);
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

class Messages : public UserTest {
 protected:
  // The class must exist before Top can use it, and the windows are watched only after creation,
  // so the log starts without their creation messages.
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_NE(0, Register("Echo", EchoProc));
    a = Top("a", {0, 0, 100, 100}, WS_POPUP, "Echo");
    b = Top("b", {0, 0, 100, 100}, WS_POPUP, "Echo");
    log.Watch(a, "a");
    log.Watch(b, "b");
  }
  HWND a = nullptr, b = nullptr;
  MessageLog log;
};

TEST_F(Messages, SendNestsAndReturnsTheResult) {
  EXPECT_EQ(11, SendMessageA(a, kRelay, 5, reinterpret_cast<LPARAM>(b)));
  static constexpr ExpectedMessage kSeq[] = {{"a", kRelay, 5}, {"b", kDouble, 5}};
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
  EXPECT_FALSE(g_in_send) << "a send within the thread is not an inter-thread send";
  EXPECT_EQ("", PendingMessages());
}

TEST_F(Messages, APostWaitsUntilTheHandlerReturns) {
  SendMessageA(a, kPostThenSend, 0, 0);
  // The description does not remove the message; the pump on the next line still finds one to
  // handle.
  EXPECT_EQ("posted a WM_USER+3\n", PendingMessages());  // named by the log
  EXPECT_EQ(1, PumpMessages());
  static constexpr ExpectedMessage kSeq[] = {{"a", kPostThenSend}, {"a", kSent}, {"a", kPosted}};
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
  // Index 2 is kPosted and index 1 is kSent, so the log tells the two ways of delivery apart.
  EXPECT_TRUE(log.messages()[2].posted);
  EXPECT_FALSE(log.messages()[1].posted);
}

TEST_F(Messages, PostedMessagesComeFirstInFirstOutThenQuit) {
  PostMessageA(a, WM_USER + 10, 1, 0);
  // Called between the two posts, yet WM_QUIT is expected last, since the quit is held back until
  // the posted messages are gone.
  PostQuitMessage(3);
  PostMessageA(b, WM_USER + 11, 2, 0);
  // What one GetMessageA call must give. The FALSE row is WM_QUIT, whose wParam is the exit code 3
  // and whose window is null.
  struct Step {
    BOOL result;
    HWND hwnd;
    UINT message;
    WPARAM wParam;
  };
  const Step kSteps[] = {
      {TRUE, a, WM_USER + 10, 1},
      {TRUE, b, WM_USER + 11, 2},
      {FALSE, nullptr, WM_QUIT, 3},
  };
  for (const Step& s : kSteps) {
    SCOPED_TRACE(MessageName(s.message));
    MSG msg{};
    EXPECT_EQ(s.result, GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(s.hwnd, msg.hwnd);
    EXPECT_EQ(s.message, msg.message);
    EXPECT_EQ(s.wParam, msg.wParam);
  }
  EXPECT_EQ("", PendingMessages());
}

TEST_F(Messages, APendingQuitStopsTheLoopBeforeInputAndTimers) {
  SetTimer(a, 1, 100, nullptr);
  PostQuitMessage(0);
  PostMessageA(a, WM_USER + 7, 0, 0);
  // Makes the timer due and dispatches as it goes. The posted WM_USER+7 is handled, then the
  // pending quit stops the loop with the timer still undelivered.
  clock.advance(100);
  static constexpr ExpectedMessage kSeq[] = {{"a", WM_USER + 7}};
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq)) << "posted messages still come before the quit";
  EXPECT_EQ("quit 0\ntimer a 1\n", PendingMessages());
  MSG msg{};
  // An invalid window gives -1, which is neither the FALSE of a quit nor a message. The call
  // leaves the quit in place, as the next line then receives it.
  EXPECT_EQ(-1, GetMessageA(&msg, reinterpret_cast<HWND>(0x1234), 0, 0)) << "not a window";
  EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(static_cast<UINT>(WM_QUIT), msg.message);
}

TEST_F(Messages, FiltersAndNoRemove) {
  PostMessageA(a, WM_USER + 1, 0, 0);
  PostMessageA(b, WM_USER, 0, 0);
  PostThreadMessageA(GetCurrentThreadId(), WM_APP, 7, 0);
  MSG msg{};
  struct Case {
    const char* name;
    HWND hwnd;
    UINT min, max;
    UINT remove;
    BOOL found;
    UINT message;
  };
  // The rows share one queue and depend on their order. It starts as a:WM_USER+1, b:WM_USER,
  // thread:WM_APP. Row one only looks at b's message, row two removes it, row three takes a's, row
  // four takes the thread message, and the last finds nothing.
  const Case kCases[] = {
      {"range picks the later one", nullptr, WM_USER, WM_USER, PM_NOREMOVE, TRUE, WM_USER},
      {"no-remove left it", nullptr, WM_USER, WM_USER, PM_REMOVE, TRUE, WM_USER},
      {"window filter", a, 0, 0, PM_REMOVE, TRUE, WM_USER + 1},
      {"thread messages only", reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE, TRUE, WM_APP},
      {"nothing left", nullptr, 0, 0, PM_REMOVE, FALSE, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Cleared on each pass so that a message left from the row before cannot match; the failing
    // row expects 0.
    msg = MSG{};
    EXPECT_EQ(c.found, PeekMessageA(&msg, c.hwnd, c.min, c.max, c.remove));
    EXPECT_EQ(c.message, msg.message);
  }
}

TEST_F(Messages, OtherThreadsPostToTheWindowsThread) {
  // Read here because the same call inside the lambda would return the worker's id.
  const DWORD ui = GetCurrentThreadId();
  std::thread worker([&] {
    PostMessageA(a, WM_USER + 9, 1, 0);
    PostThreadMessageA(ui, WM_APP, 2, 0);
  });
  // Joining first makes both posts complete, so their order is fixed and the captured references
  // are no longer in use.
  worker.join();
  EXPECT_EQ("posted a WM_USER+9\nposted thread WM_APP\n", PendingMessages());
  MSG msg{};
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  DispatchMessageA(&msg);
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(static_cast<UINT>(WM_APP), msg.message);
  static constexpr ExpectedMessage kSeq[] = {{"a", WM_USER + 9, 1}};
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
}

TEST_F(Messages, ThreadMessagesAreNotDispatched) {
  ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), WM_USER, 1, 2));
  MSG msg{};
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(nullptr, msg.hwnd);
  // With no window there is no procedure to call, so the result is 0 and the log stays empty.
  EXPECT_EQ(0, DispatchMessageA(&msg));
  EXPECT_TRUE(log.messages().empty());
}

TEST_F(Messages, BadTargetsFail) {
  // The handle value is kept after the window is gone and serves as the dead target below.
  DestroyWindow(b);
  const HWND dead = b, live = a;
  struct Case {
    const char* name;
    std::function<BOOL()> call;
    DWORD error;
  };
  const Case kCases[] = {
      {"destroyed window", [&] { return PostMessageA(dead, WM_USER, 0, 0); }, ERROR_INVALID_WINDOW_HANDLE},
      {"pointer-carrying message",
       [&] { return PostMessageA(live, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x")); }, ERROR_MESSAGE_SYNC_ONLY},
      {"unknown thread", [] { return PostThreadMessageA(0x7fffffff, WM_USER, 0, 0); }, ERROR_INVALID_THREAD_ID},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Reset so that an error code left by an earlier row cannot satisfy the check.
    SetLastError(0);
    EXPECT_FALSE(c.call());
    EXPECT_EQ(c.error, GetLastError());
  }
  // A live window would answer 8 here, so 0 shows that no procedure ran.
  EXPECT_EQ(0, SendMessageA(dead, kDouble, 4, 0));
  EXPECT_EQ("", PendingMessages());
}

TEST_F(Messages, PostsToADestroyedWindowAreDropped) {
  PostMessageA(b, WM_USER, 0, 0);
  PostMessageA(a, WM_USER, 0, 0);
  DestroyWindow(b);
  EXPECT_EQ("posted a WM_USER\n", PendingMessages());
}

TEST_F(Messages, MessageTimeIsWhenItWasPosted) {
  const DWORD posted_at = GetTickCount();
  PostMessageA(a, WM_USER, 0, 0);
  // Moves the tick count by exactly 50, as the last check confirms, so the message's own time can
  // be told from the time it was taken.
  Sleep(50);  // time passes; nothing runs
  EXPECT_EQ("posted a WM_USER\n", PendingMessages());
  MSG msg{};
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(posted_at, msg.time);
  EXPECT_EQ(static_cast<LONG>(posted_at), GetMessageTime());
  EXPECT_EQ(posted_at + 50, GetTickCount());
}

TEST_F(Messages, AdvancingTheClockDispatchesWhatIsPending) {
  PostMessageA(a, kPostThenSend, 0, 0);
  // An advance of zero moves no time but still dispatches, including the kPosted message that the
  // handler adds while it runs.
  clock.advance(0);
  static constexpr ExpectedMessage kSeq[] = {{"a", kPostThenSend}, {"a", kSent}, {"a", kPosted}};
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
  EXPECT_EQ("", PendingMessages());
}

TEST_F(Messages, GetMessageWithNothingToWaitForFailsTheTest) {
  MSG msg{};
  // With no message, quit or timer to come, the wait could never end, so the call throws instead
  // of hanging the test.
  EXPECT_THROW(GetMessageA(&msg, nullptr, 0, 0), std::runtime_error);
}

}  // namespace
}  // namespace tw::testing
