// TrackMouseEvent: one WM_MOUSELEAVE when the mouse leaves the client area
// of the tracked window.
#include "user_fixture.h"

namespace tw::testing {
namespace {

class MouseTrackTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    // The windows are nested: tracked covers 10,10 to 110,60 of top, and inner covers 50,10 to
    // 90,40 of tracked.
    top = Top("top", RECT{0, 0, 400, 300}, WS_POPUP | WS_VISIBLE);
    tracked = Child(top, 1, RECT{10, 10, 110, 60});
    inner = Child(tracked, 2, RECT{50, 10, 90, 40});
    log.Watch(tracked, "tracked");
    // Every mouse move brings these along; without them the log of the tracked window can be
    // compared as a whole.
    log.Ignore({WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_MOUSEACTIVATE});
  }
  // Sends the request for the tracked window; the flags also allow a cancel, with TME_LEAVE |
  // TME_CANCEL.
  bool Track(DWORD flags = TME_LEAVE) {
    TRACKMOUSEEVENT tme{sizeof tme, flags, tracked, HOVER_DEFAULT};
    return TrackMouseEvent(&tme) != FALSE;
  }
  HWND top = nullptr, tracked = nullptr, inner = nullptr;
  MessageLog log;
};

TEST_F(MouseTrackTest, LeavingTheClientAreaPostsOneLeave) {
  struct Case {
    const char* name;
    POINT to;  // client point of the tracked window
    int leaves;
  };
  // The point -5,5 is 5,15 in top, left of the tracked window. The point 60,20 is still within its
  // rectangle but over inner, which counts as leaving too.
  const Case cases[] = {
      {"a move inside", {5, 5}, 0},
      {"onto the parent", {-5, 5}, 1},
      {"onto a child", {60, 20}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mouse has to be inside before the request, since a request made from outside is answered
    // with a leave at once.
    MoveMouse(ScreenPoint(tracked, 2, 2));
    ASSERT_TRUE(Track());
    log.Clear();
    MoveMouse(ScreenPoint(tracked, c.to.x, c.to.y));
    // A second move at the new place must not bring another leave: the first one used the request
    // up.
    MoveMouse(ScreenPoint(tracked, c.to.x + 1, c.to.y));
    EXPECT_EQ(c.leaves, static_cast<int>(std::count_if(log.messages().begin(), log.messages().end(),
                                                       [](const LoggedMessage& m) { return m.message == WM_MOUSELEAVE; })));
    // The case that stays inside still has its request open, which would otherwise carry over into
    // the next case.
    TRACKMOUSEEVENT cancel{sizeof cancel, TME_LEAVE | TME_CANCEL, tracked, 0};
    TrackMouseEvent(&cancel);
  }
}

TEST_F(MouseTrackTest, OutsideAlreadyLeavesAtOnceAndQueriesAndCancelsWork) {
  MoveMouse(ScreenPoint(top, 300, 200));
  ASSERT_TRUE(Track());
  // The leave message is posted, so it reaches the window only when the queue is pumped.
  PumpMessages();
  EXPECT_EQ("tracked WM_MOUSELEAVE wp=0x0 lp=0x0\n", log.Describe());

  MoveMouse(ScreenPoint(tracked, 2, 2));
  ASSERT_TRUE(Track());
  // A query changes nothing and writes the open request into the struct, so the window can be null
  // on the way in.
  TRACKMOUSEEVENT query{sizeof query, TME_QUERY, nullptr, 0};
  ASSERT_TRUE(TrackMouseEvent(&query));
  EXPECT_EQ(static_cast<DWORD>(TME_LEAVE), query.dwFlags);
  EXPECT_EQ(tracked, query.hwndTrack);
  ASSERT_TRUE(Track(TME_LEAVE | TME_CANCEL));
  log.Clear();
  MoveMouse(ScreenPoint(top, 300, 200));
  EXPECT_EQ("", log.Describe());

  // A struct size of 0 must be refused.
  TRACKMOUSEEVENT bad{0, TME_LEAVE, tracked, 0};
  EXPECT_FALSE(TrackMouseEvent(&bad));
}

}  // namespace
}  // namespace tw::testing
