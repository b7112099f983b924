// Timers on the manual clock.
#include <string>
#include <vector>

#include "user_fixture.h"

namespace tw::testing {
namespace {

// One timer call as TimerProc or OnTimer saw it. The defaulted comparison lets a test check a
// whole run against a list, including order and ticks.
struct Fired {
  HWND hwnd;
  UINT_PTR id;
  DWORD tick;  // GetTickCount() in the handler, relative to the test's start
  bool operator==(const Fired&) const = default;
};

std::vector<Fired> g_fired;
DWORD g_start = 0;
// Zero means post nothing; any other value is posted to the window on each WM_TIMER that TimerProc
// handles.
UINT g_post_on_timer = 0;

LRESULT CALLBACK TimerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER) {
    g_fired.push_back({hwnd, wp, GetTickCount() - g_start});
    if (g_post_on_timer) PostMessageA(hwnd, g_post_on_timer, 0, 0);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// Receives timers that were set with a procedure. Such a tick is recorded here and not by
// TimerProc, so it appears once in g_fired.
void CALLBACK OnTimer(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  g_fired.push_back({hwnd, id, GetTickCount() - g_start});
}

class Timers : public UserTest {
 protected:
  // The globals outlive a test and are reset here. The start tick is read last, so recorded ticks
  // count from the moment the test body begins.
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_NE(0, Register("Timed", TimerProc));
    w = Top("w", {0, 0, 10, 10}, WS_POPUP, "Timed");
    g_fired.clear();
    g_post_on_timer = 0;
    g_start = GetTickCount();
  }
  HWND w = nullptr;
};

TEST_F(Timers, ATimerFiresAtItsPeriodUntilKilled) {
  ASSERT_EQ(1u, SetTimer(w, 1, 100, nullptr));
  // 350 ms holds three full periods of 100; the remaining 50 fire nothing.
  clock.advance(350);
  EXPECT_EQ((std::vector<Fired>{{w, 1, 100}, {w, 1, 200}, {w, 1, 300}}), g_fired);
  EXPECT_TRUE(KillTimer(w, 1));
  clock.advance(500);
  EXPECT_EQ(3u, g_fired.size());
  EXPECT_FALSE(KillTimer(w, 1));
}

TEST_F(Timers, SeveralTimersFireInTheOrderOfTheirTicks) {
  SetTimer(w, 1, 1000, nullptr);
  SetTimer(w, 3, 800, nullptr);
  SetTimer(w, 5, 800, nullptr);  // same ticks as 3, set later
  clock.advance(2400);
  // Timers 3 and 5 fall due together at 800, 1600 and 2400, and the one set first goes first.
  // Timer 1 comes in between at 1000 and 2000.
  const std::vector<Fired> kExpected = {
      {w, 3, 800},  {w, 5, 800},  {w, 1, 1000}, {w, 3, 1600},
      {w, 5, 1600}, {w, 1, 2000}, {w, 3, 2400}, {w, 5, 2400},
  };
  EXPECT_EQ(kExpected, g_fired);
}

TEST_F(Timers, WmTimerComesOnlyWhenTheQueueIsOtherwiseEmpty) {
  SetTimer(w, 1, 100, nullptr);
  // The timer falls due before the post is made, yet the posted message is listed and taken first.
  Sleep(100);
  PostMessageA(w, WM_USER, 0, 0);
  EXPECT_EQ("posted Timed \"w\" WM_USER\ntimer Timed \"w\" 1\n", PendingMessages());
  MSG msg{};
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(static_cast<UINT>(WM_USER), msg.message);
  // Looking without removing leaves the timer due, so the next call gets the same WM_TIMER. Only
  // that removal uses up the period.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(static_cast<UINT>(WM_TIMER), msg.message);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(static_cast<UINT>(WM_TIMER), msg.message);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "the next period has not begun";
}

TEST_F(Timers, WhatATimerPostsRunsBeforeTheNextTimer) {
  MessageLog log;
  log.Watch(w, "w");
  g_post_on_timer = WM_USER;
  SetTimer(w, 1, 100, nullptr);
  // Both ticks fall within one advance, and the WM_USER posted at 100 is still handled before the
  // tick at 200.
  clock.advance(200);
  static constexpr ExpectedMessage kSeq[] = {{"w", WM_TIMER, 1}, {"w", WM_USER}, {"w", WM_TIMER, 1}, {"w", WM_USER}};
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
}

TEST_F(Timers, SettingATimerAgainRestartsIt) {
  SetTimer(w, 1, 100, nullptr);
  clock.advance(50);
  // Setting the same id at 50 starts a new period, so the tick comes at 150 instead of 100.
  SetTimer(w, 1, 100, nullptr);
  clock.advance(100);
  EXPECT_EQ((std::vector<Fired>{{w, 1, 150}}), g_fired);
}

TEST_F(Timers, ShortPeriodsCountAsTenMilliseconds) {
  // A period of 0 is raised to 10, which gives ticks at 10 and 20 within 25 ms.
  SetTimer(w, 1, 0, nullptr);
  clock.advance(25);
  EXPECT_EQ((std::vector<Fired>{{w, 1, 10}, {w, 1, 20}}), g_fired);
}

TEST_F(Timers, SleepingLetsTimeRunButMissedPeriodsAreNotMadeUp) {
  SetTimer(w, 1, 100, nullptr);
  Sleep(450);
  EXPECT_TRUE(g_fired.empty()) << "nothing runs during Sleep";
  EXPECT_EQ("timer Timed \"w\" 1\n", PendingMessages());
  EXPECT_EQ(1, PumpMessages());
  // Four periods passed during the sleep but one WM_TIMER was delivered, at 450. The next comes at
  // 550, a full period after that delivery and not at 500.
  clock.advance(100);
  EXPECT_EQ((std::vector<Fired>{{w, 1, 450}, {w, 1, 550}}), g_fired);
}

TEST_F(Timers, TimerProceduresAndThreadTimers) {
  const UINT_PTR thread_timer = SetTimer(nullptr, 0, 30, OnTimer);
  ASSERT_NE(0u, thread_timer);
  EXPECT_NE(thread_timer, SetTimer(nullptr, 0, 1000, OnTimer)) << "a new thread timer gets a new id";
  SetTimer(w, 7, 50, OnTimer);
  // The 30 ms thread timer fires at 30 and 60 with a null window, the window's own timer at 50,
  // and the 1000 ms one not at all.
  clock.advance(60);
  EXPECT_EQ((std::vector<Fired>{{nullptr, thread_timer, 30}, {w, 7, 50}, {nullptr, thread_timer, 60}}), g_fired);
  // A WM_TIMER that names no timer procedure of the thread calls nothing.
  g_fired.clear();
  // The lParam of a WM_TIMER names the procedure to call. This value is not one that was set, and
  // the window's own procedure is not called in its place.
  MSG fake{w, WM_TIMER, 7, 0x1234};
  EXPECT_EQ(0, DispatchMessageA(&fake));
  EXPECT_TRUE(g_fired.empty());
}

TEST_F(Timers, TimersDieWithTheirWindow) {
  SetTimer(w, 1, 100, nullptr);
  Sleep(100);
  // The timer is already due, so this also shows that a tick awaiting delivery goes away with the
  // window.
  DestroyWindow(w);
  EXPECT_EQ("", PendingMessages());
  clock.advance(1000);
  EXPECT_TRUE(g_fired.empty());
  SetLastError(0);
  EXPECT_EQ(0u, SetTimer(w, 1, 100, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
}

TEST_F(Timers, AWaitingLoopMovesTheClockToTheNextTimer) {
  SetTimer(w, 1, 250, nullptr);
  MSG msg{};
  // Nothing is queued, so the wait itself moves the clock to the timer's tick at 250; the
  // WaitMessage below does the same up to 500.
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(static_cast<UINT>(WM_TIMER), msg.message);
  EXPECT_EQ(g_start + 250, GetTickCount());
  EXPECT_TRUE(WaitMessage());
  EXPECT_EQ(g_start + 500, GetTickCount());
}

}  // namespace
}  // namespace tw::testing
