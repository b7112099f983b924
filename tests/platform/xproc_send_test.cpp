// Messages to another process's window: sends return the receiver's
// result, WM_COPYDATA blocks arrive whole and in order, and every wait for
// the other process is bounded, whatever that process does.
#include <string>
#include <vector>

#include "xproc_fixture.h"

namespace tw::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Whole milliseconds, rounded down, on a clock that does not jump when the system time is set.
long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Adds a window class for the test's own process. Its answer of 40 to WM_USER + 4 is what the
// child's WM_USER + 3 handler asks for, reports as "back 40" and returns with 1 added.
class XprocSend : public XprocTest {
 protected:
  void SetUp() override {
    XprocTest::SetUp();
    ASSERT_NE(0, Register("XprocParent", ParentProc));
  }
  // Answers WM_USER + 4 with 40.
  static LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return msg == WM_USER + 4 ? 40 : DefWindowProcA(hwnd, msg, wp, lp);
  }
};

TEST_F(XprocSend, ASendReturnsTheReceiversResult) {
  ChildProcess child([](ChildProcess& me) { return ServeWindow(me); });
  HWND theirs = ChildWindow(child);
  ASSERT_TRUE(theirs);

  // The child adds wParam and lParam, so 5 can only come from its handler.
  EXPECT_EQ(5, SendMessageA(theirs, WM_USER + 1, 2, 3));
  DWORD_PTR result = 0;
  // Here the return value tells only that the send succeeded; the receiver's answer, 40 + 2, comes
  // through the result pointer.
  EXPECT_EQ(1, SendMessageTimeoutA(theirs, WM_USER + 1, 40, 2, SMTO_ABORTIFHUNG, 2000, &result));
  EXPECT_EQ(42u, result);
  EXPECT_EQ(1, SendMessageA(theirs, WM_USER + 120, 0, 0));
  // The handler tells its line before it returns, so the line is already on its way when the send
  // comes back.
  EXPECT_EQ("query", child.Hear());
  EXPECT_EQ(TRUE, SendMessageA(theirs, WM_USER + 5, 0, 0)) << "InSendMessage while another process waits";
  // The flag belongs to the receiving side; this process is handling no send.
  EXPECT_FALSE(InSendMessage());
  EXPECT_TRUE(SendNotifyMessageA(theirs, WM_USER + 120, 0, 0));
  // The notify call does not hand back the handler's result, so the line is the proof that the
  // message arrived.
  EXPECT_EQ("query", child.Hear());
}

TEST_F(XprocSend, CopyDataArrivesWholeAndInOrder) {
  ChildProcess child([](ChildProcess& me) { return ServeWindow(me); });
  HWND theirs = ChildWindow(child);
  ASSERT_TRUE(theirs);

  struct Case {
    std::string_view name;
    ULONG_PTR tag;
    std::string bytes;
  };
  // The lengths are explicit because the blocks may hold NULs. The first three count the
  // terminator: "%activate" has 9 characters and is sent as 10 bytes, so its report ends in \x00.
  // The 70000-byte block is over the 64-byte limit of Escaped, so both sides compare its length
  // and hash.
  const Case kCases[] = {
      // What a second start sends.
      {"the hand-over marker", 0, std::string("%activate", 10)},
      {"an address", 0, std::string("http://example.com/a?b=c", 25)},
      {"a shortcut file", 0, std::string("Z:\\home\\u\\Site.URL", 19)},
      {"any bytes", 7, std::string("\x00\xFF\x81\x40\x0D\x0A", 6)},
      {"no bytes: lpData is NULL", 0, std::string()},
      {"more than one read of the socket", 0, std::string(70000, 'a')},
  };
  std::string expected, heard;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    COPYDATASTRUCT cds{c.tag, static_cast<DWORD>(c.bytes.size()),
                       c.bytes.empty() ? nullptr : const_cast<char*>(c.bytes.data())};
    // SendMessageA returns after the child has handled the block, so the block and its bytes need
    // to live only for this call.
    EXPECT_EQ(TRUE, SendMessageA(theirs, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)));
    expected += "copydata tag=" + std::to_string(c.tag) + " size=" + std::to_string(c.bytes.size()) + " " +
                (c.bytes.empty() ? "(null)" : Escaped(c.bytes)) + "\n";
  }
  EXPECT_EQ(0, SendMessageA(theirs, WM_USER + 118, 0, 0));
  expected += "restore\n";
  // Every send has returned by now and each handler told its line first, so Hear(0) can collect
  // them without waiting. No line from the child is empty, so an empty one means there are no
  // more. Comparing the whole text at once also checks the order and that nothing extra was told.
  for (std::string line; !(line = child.Hear(0)).empty();) heard += line + "\n";
  EXPECT_EQ(expected, heard);
}

TEST_F(XprocSend, SendsRunInsideAModalLoop) {
  ChildProcess child([](ChildProcess& me) { return ServeWindow(me); });
  HWND theirs = ChildWindow(child);
  ASSERT_TRUE(theirs);
  // Nobody waits for the first: its handler is still in its loop when the
  // second comes.
  EXPECT_TRUE(SendNotifyMessageA(theirs, WM_USER + 6, 0, 0));
  // This send is handled inside the GetMessageA call of the WM_USER + 6 handler. It returns 77,
  // sets the flag and posts WM_NULL; the post wakes the inner loop, which then ends and tells
  // "modal ended".
  EXPECT_EQ(77, SendMessageA(theirs, WM_USER + 7, 0, 0));
  EXPECT_EQ("modal ended", child.Hear());
}

TEST_F(XprocSend, PostedMessagesArriveInOrder) {
  ChildProcess child([](ChildProcess& me) { return ServeWindow(me); });
  HWND theirs = ChildWindow(child);
  ASSERT_TRUE(theirs);
  // Posts do not wait for the handler, so the number in wParam is what shows the order in the
  // lines that follow.
  for (WPARAM i = 1; i <= 3; ++i) EXPECT_TRUE(PostMessageA(theirs, WM_USER + 2, i, 0));
  EXPECT_EQ("posted 1", child.Hear());
  EXPECT_EQ("posted 2", child.Hear());
  EXPECT_EQ("posted 3", child.Hear());
}

// The lParam of these messages is an address that means something only in the sender's process, so
// they are refused before they reach the child. WM_COPYDATA crosses only as a waiting send, since
// its block has to stay valid until the receiver is done.
TEST_F(XprocSend, MessagesThatPointAtMemoryDoNotCross) {
  ChildProcess child([](ChildProcess& me) { return ServeWindow(me); });
  HWND theirs = ChildWindow(child);
  ASSERT_TRUE(theirs);

  struct Case {
    std::string_view name;
    UINT message;
  };
  static constexpr Case kCases[] = {
      {"WM_SETTEXT", WM_SETTEXT}, {"WM_GETTEXT", WM_GETTEXT}, {"WM_NOTIFY", WM_NOTIFY},
      {"WM_WINDOWPOSCHANGED", WM_WINDOWPOSCHANGED}, {"WM_DRAWITEM", WM_DRAWITEM},
  };
  char buffer[16] = "text";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    DWORD_PTR result = 99;
    SetLastError(0);
    EXPECT_EQ(0, SendMessageTimeoutA(theirs, c.message, sizeof buffer, reinterpret_cast<LPARAM>(buffer),
                                     SMTO_NORMAL, 1000, &result));
    EXPECT_EQ(static_cast<DWORD>(ERROR_MESSAGE_SYNC_ONLY), GetLastError());
    EXPECT_EQ(99u, result) << "not written on failure";
  }
  // A valid block, "text" with its NUL, so the refusals that follow are due to the way it is sent
  // and not to its contents.
  COPYDATASTRUCT cds{0, 5, buffer};
  SetLastError(0);
  EXPECT_FALSE(PostMessageA(theirs, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)));
  EXPECT_EQ(static_cast<DWORD>(ERROR_MESSAGE_SYNC_ONLY), GetLastError());
  EXPECT_FALSE(SendNotifyMessageA(theirs, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)));
  SetLastError(0);
  EXPECT_EQ(0, SendMessageA(theirs, WM_COPYDATA, 0, 0)) << "no block";
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  // An ordinary send still works after all the refusals. Of the messages tried above, WM_COPYDATA
  // is the one the child would report, so the silence checked next speaks for the WM_COPYDATA
  // attempts.
  EXPECT_EQ(5, SendMessageA(theirs, WM_USER + 1, 2, 3));
  EXPECT_EQ("", child.Hear(0)) << "nothing reached the window";
}

TEST_F(XprocSend, AHungReceiverDoesNotHangTheSender) {
  // Set before the child starts: it judges for itself whether it is hung.
  ScopedCrossProcessBounds bounds(/*send_ms=*/200, /*hung_ms=*/100);
  ChildProcess child([](ChildProcess& me) {
    HWND h = CreateWindowExA(0, kChildClass, "Hung", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                             nullptr);
    me.Tell("ready " + Hex(HandleToValue(h)));
    // Keeps the process and its window alive without pumping, until the test tells "go" or nine
    // seconds pass.
    me.Hear(9000);  // never looks at its queue
    return 0;
  });
  HWND theirs = ChildWindow(child);
  ASSERT_TRUE(theirs);

  struct Case {
    std::string_view name;
    bool plain;  // SendMessageA
    UINT flags;
    UINT timeout_ms;
  };
  // In this order: by the last row the child has not pumped for longer
  // than its hung bound.
  static constexpr Case kCases[] = {
      {"SendMessageTimeoutA gives up at its timeout", false, SMTO_NORMAL, 100},
      {"SendMessageA gives up after the layer's bound", true, 0, 0},
      {"SMTO_ABORTIFHUNG gives up at once on a hung receiver", false, SMTO_ABORTIFHUNG, 5000},
      {"SMTO_BLOCK gives up at its timeout", false, SMTO_BLOCK, 100},
  };
  // The first two rows use up about 100 and 200 ms, so the child is past its 100 ms hung bound
  // when the SMTO_ABORTIFHUNG row starts. That row allows 5000 ms, so finishing in under 2000
  // shows that it did not wait for its timeout.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto start = Clock::now();
    DWORD_PTR result = 99;
    SetLastError(0);
    LRESULT r = c.plain ? SendMessageA(theirs, WM_USER + 1, 2, 3)
                        : SendMessageTimeoutA(theirs, WM_USER + 1, 2, 3, c.flags, c.timeout_ms, &result);
    // The child would answer 5, so 0 means that no answer came.
    EXPECT_EQ(0, r);
    EXPECT_EQ(static_cast<DWORD>(ERROR_TIMEOUT), GetLastError());
    EXPECT_LT(MsSince(start), 2000);
    EXPECT_EQ(99u, result);
  }
  // Ends the child's Hear, so that it returns 0 without waiting out its nine seconds.
  child.Tell("go");
  EXPECT_EQ(0, child.Wait());
}

TEST_F(XprocSend, ASendToAProcessThatIsGoneFailsAtOnce) {
  ChildProcess child([](ChildProcess& me) { return ServeWindow(me); });
  HWND theirs = ChildWindow(child);
  ASSERT_TRUE(theirs);

  // The receiver ends while it handles the send.
  auto start = Clock::now();
  DWORD_PTR result = 0;
  SetLastError(0);
  // The handler calls _exit, so no reply comes; the send has to notice the end of the process to
  // return well before its 5000 ms.
  EXPECT_EQ(0, SendMessageTimeoutA(theirs, WM_USER + 9, 0, 0, SMTO_NORMAL, 5000, &result));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
  EXPECT_LT(MsSince(start), 2000) << "not at the timeout";
  // The 0 is the code given to _exit. Waiting here makes sure the process has ended before the
  // next checks, which use a handle whose owner is gone.
  EXPECT_EQ(0, child.Wait());

  start = Clock::now();
  SetLastError(0);
  EXPECT_EQ(0, SendMessageA(theirs, WM_USER + 1, 2, 3));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
  EXPECT_FALSE(PostMessageA(theirs, WM_USER + 2, 0, 0));
  EXPECT_FALSE(IsWindow(theirs));
  EXPECT_LT(MsSince(start), 1000);
}

TEST_F(XprocSend, TwoProcessesSendingToEachOtherDoNotDeadlock) {
  // The child gets this handle in wParam and sends WM_USER + 4 to it. ParentProc answers 40, and
  // the child returns 41 to the first send.
  HWND mine = Top("Parent", {0, 0, 100, 100}, WS_OVERLAPPEDWINDOW, "XprocParent");
  ChildProcess child([](ChildProcess& me) { return ServeWindow(me); });
  HWND theirs = ChildWindow(child);
  ASSERT_TRUE(theirs);

  // The child's handler sends back to us while we wait: we answer it.
  EXPECT_EQ(41, SendMessageA(theirs, WM_USER + 3, reinterpret_cast<WPARAM>(mine), 0));
  EXPECT_EQ("back 40", child.Hear());

  // With SMTO_BLOCK we do not, and give up at the timeout; the child's send
  // is answered when we next look at the queue.
  DWORD_PTR result = 0;
  SetLastError(0);
  EXPECT_EQ(0, SendMessageTimeoutA(theirs, WM_USER + 3, reinterpret_cast<WPARAM>(mine), 0, SMTO_BLOCK, 150, &result));
  EXPECT_EQ(static_cast<DWORD>(ERROR_TIMEOUT), GetLastError());
  std::string line;
  // Serves sends from other processes until the condition holds. The condition also stores the
  // line it reads, which is why line is declared outside. Hearing "back 40" shows that the child's
  // send got its real answer, although our own send had given up after 150 ms.
  EXPECT_TRUE(ServeOtherProcesses([&] { return !(line = child.Hear(0)).empty(); }));
  EXPECT_EQ("back 40", line);
}

TEST_F(XprocSend, ADamagedPayloadIsDropped) {
  ChildProcess child([](ChildProcess& me) { return ServeWindow(me); });
  HWND theirs = ChildWindow(child);
  ASSERT_TRUE(theirs);

  // The declared size is passed apart from the bytes, so the two can disagree in either direction:
  // 10 declared with 3 sent, or 1 declared with 3 sent.
  struct Case {
    std::string_view name;
    DWORD declared;
    std::string_view bytes;
  };
  static constexpr Case kCases[] = {
      {"claims more than came", 10, "abc"},
      {"claims less than came", 1, "abc"},
      {"claims bytes when none came", 4, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    DWORD_PTR result = 99;
    SetLastError(0);
    EXPECT_EQ(0, SendDamagedCopyData(theirs, c.declared, c.bytes, 2000, &result));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_DATA), GetLastError());
  }
  // A correct block after the damaged ones shows that the child still takes them. Its 3 bytes are
  // "ok" and the NUL. A damaged block that had got through would have told its own line first, and
  // Hear would return that one instead.
  COPYDATASTRUCT cds{0, 3, const_cast<char*>("ok")};
  EXPECT_EQ(TRUE, SendMessageA(theirs, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)));
  EXPECT_EQ("copydata tag=0 size=3 ok\\x00", child.Hear()) << "the damaged ones never reached the window";
}

}  // namespace
}  // namespace tw::testing
