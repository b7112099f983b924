// The kit's sizing bar: its size at each side, its frame (caption, gripper,
// sizing edge), resizing by dragging the edge, showing and hiding, and its
// state in the kit's store.
#include "kit_fixture.h"

namespace tw::testing {
namespace {

constexpr UINT kExplorer = 32879;

class SizingBarTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ASSERT_TRUE(pane.Create(nullptr, "pane", WS_VISIBLE, CRect(0, 0, 1, 1), frame, AFX_IDW_PANE_FIRST));
    frame->EnableDocking(CBRS_ALIGN_ANY);
  }
  // Makes the bar at a side (CBRS_LEFT ...) and docks it there.
  void Make(CBCGSizingControlBar& bar, DWORD side, BOOL gripper = TRUE) {
    ASSERT_TRUE(bar.Create("Explorer", frame, CSize(200, 80), gripper, kExplorer, WS_CHILD | WS_VISIBLE | side));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&bar);
  }
  std::string RectOf(const CWnd& wnd) {
    CRect r;
    wnd.GetWindowRect(&r);
    frame->ScreenToClient(&r);
    return Fmt("(%d,%d,%d,%d)", r.left, r.top, r.right, r.bottom);
  }
  // The hit test answer at a point of the bar's window (window coordinates).
  static LRESULT HitAt(CWnd& bar, int x, int y) {
    CRect r;
    bar.GetWindowRect(&r);
    return bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(r.left + x, r.top + y));
  }
  CWnd pane;
};

// Exposes the edge rectangles the program paints.
class CPaintedBar : public CBCGSizingControlBar {
 public:
  using CBCGSizingControlBar::GetEdgeRect;
  using CBCGSizingControlBar::m_cxEdge;
};

TEST_F(SizingBarTest, EachSideGivesTheDefaultSizeAcrossAndTheEdgeFacingTheClient) {
  // The frame's client area is 388 x 269.
  struct Case {
    const char* name;
    DWORD side;
    const char* bar;
    const char* rest;
    UINT edge;
    const char* edge_rect;  // window coordinates
    const char* client;     // what the frame of the bar leaves inside
  };
  constexpr Case kCases[] = {
      {"left", CBRS_LEFT, "(0,0,200,269)", "(200,0,388,269)", HTRIGHT, "(194,0,200,269)", "(0,18,194,269)"},
      {"right", CBRS_RIGHT, "(188,0,388,269)", "(0,0,188,269)", HTLEFT, "(0,0,6,269)", "(6,18,200,269)"},
      {"top", CBRS_TOP, "(0,0,388,80)", "(0,80,388,269)", HTBOTTOM, "(0,74,388,80)", "(18,0,388,74)"},
      {"bottom", CBRS_BOTTOM, "(0,189,388,269)", "(0,0,388,189)", HTTOP, "(0,0,388,6)", "(18,6,388,80)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CPaintedBar bar;
    Make(bar, c.side);
    EXPECT_EQ(c.bar, RectOf(bar));
    EXPECT_EQ(c.rest, RectOf(pane));
    for (UINT side : {HTLEFT, HTTOP, HTRIGHT, HTBOTTOM}) {
      const CRect edge = bar.GetEdgeRect(side);
      if (side == c.edge)
        EXPECT_EQ(c.edge_rect, Fmt("(%d,%d,%d,%d)", edge.left, edge.top, edge.right, edge.bottom));
      else
        EXPECT_TRUE(edge.IsRectEmpty());
    }
    CRect box;
    bar.GetWindowRect(&box);
    RECT client{0, 0, box.Width(), box.Height()};
    bar.SendMessage(WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    EXPECT_EQ(c.client, Fmt("(%ld,%ld,%ld,%ld)", client.left, client.top, client.right, client.bottom));
    bar.DestroyWindow();
  }
}

TEST_F(SizingBarTest, HitTestsFindTheEdgeTheCaptionAndTheInside) {
  CBCGSizingControlBar bar, plain;
  Make(bar, CBRS_LEFT);
  EXPECT_EQ(HTRIGHT, HitAt(bar, 197, 100));
  EXPECT_EQ(HTCAPTION, HitAt(bar, 50, 5));
  EXPECT_EQ(HTCLIENT, HitAt(bar, 50, 100));
  bar.DestroyWindow();
  Make(plain, CBRS_LEFT, FALSE);  // no gripper: the top is inside
  EXPECT_EQ(HTCLIENT, HitAt(plain, 50, 5));
}

TEST_F(SizingBarTest, DraggingTheEdgeResizesTheBarWithinTheFrame) {
  struct Case {
    const char* name;
    DWORD side;
    int dx, dy;  // the drag
    const char* bar;
  };
  constexpr Case kCases[] = {
      {"left bar, edge to the right", CBRS_LEFT, 50, 0, "(0,0,250,269)"},
      {"left bar, edge to the left", CBRS_LEFT, -120, 0, "(0,0,80,269)"},
      {"left bar, not beyond the frame", CBRS_LEFT, 500, 0, "(0,0,388,269)"},
      {"left bar, not below caption and edge", CBRS_LEFT, -400, 0, "(0,0,24,269)"},
      {"right bar grows to the left", CBRS_RIGHT, -30, 0, "(158,0,388,269)"},
      {"bottom bar grows upwards", CBRS_BOTTOM, 0, -20, "(0,169,388,269)"},
      {"top bar, down", CBRS_TOP, 7, 40, "(0,0,388,120)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CPaintedBar bar;
    Make(bar, c.side);
    CRect edge = bar.GetEdgeRect(c.side == CBRS_LEFT ? HTRIGHT : c.side == CBRS_RIGHT ? HTLEFT
                                 : c.side == CBRS_TOP ? HTBOTTOM : HTTOP);
    CRect box;
    bar.GetWindowRect(&box);
    const POINT start{box.left + edge.CenterPoint().x, box.top + edge.CenterPoint().y};
    MouseDown(start);
    MoveMouse(POINT{start.x + c.dx / 2, start.y + c.dy / 2});
    MoveMouse(POINT{start.x + c.dx, start.y + c.dy});
    MouseUp(POINT{start.x + c.dx, start.y + c.dy});
    EXPECT_EQ(c.bar, RectOf(bar));
    EXPECT_EQ(nullptr, CWnd::GetCapture());
    // A move after the button went up changes nothing.
    MoveMouse(POINT{start.x, start.y});
    EXPECT_EQ(c.bar, RectOf(bar));
    bar.DestroyWindow();
  }
}

TEST_F(SizingBarTest, HidingGivesTheRoomBackAndTheStateComesBackFromTheStore) {
  CBCGSizingControlBar bar;
  Make(bar, CBRS_LEFT);
  frame->ShowControlBar(&bar, FALSE, FALSE);
  EXPECT_EQ("(0,0,388,269)", RectOf(pane));
  frame->ShowControlBar(&bar, TRUE, FALSE);
  EXPECT_EQ("(200,0,388,269)", RectOf(pane));

  // Saved at the right, 150 wide and hidden; then moved, resized, shown.
  frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_RIGHT);
  CControlBarInfo info;
  info.m_sizeBar = CSize(150, 60);
  bar.SetBarInfo(&info);
  frame->ShowControlBar(&bar, FALSE, FALSE);
  ASSERT_TRUE(bar.SaveState("Tests\\SizingBar\\"));
  frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
  info.m_sizeBar = CSize(90, 60);
  bar.SetBarInfo(&info);
  frame->ShowControlBar(&bar, TRUE, FALSE);

  ASSERT_TRUE(bar.LoadState("Tests\\SizingBar\\"));
  EXPECT_FALSE(bar.IsVisible());
  frame->ShowControlBar(&bar, TRUE, FALSE);
  EXPECT_EQ("(238,0,388,269)", RectOf(bar));
  EXPECT_EQ(CSize(150, 60), bar.GetVertSize());
  // Nothing saved under another root: the bar keeps what it has.
  EXPECT_FALSE(bar.LoadState("Tests\\Nothing\\"));
  EXPECT_EQ("(238,0,388,269)", RectOf(bar));
}

}  // namespace
}  // namespace tw::testing

namespace tw::testing {
namespace {

TEST_F(SizingBarTest, AFloatedBarFillsAWindowOfItsOwnAndDocksAgain) {
  CBCGSizingControlBar bar;
  Make(bar, CBRS_LEFT);
  frame->FloatControlBar(&bar, CPoint(300, 200), CBRS_ALIGN_TOP);
  ASSERT_TRUE(bar.IsFloating());
  CWnd* floating = bar.GetFloatingFrame();
  ASSERT_TRUE(floating);
  char cls[32] = {};
  GetClassNameA(floating->GetSafeHwnd(), cls, sizeof cls);
  EXPECT_STREQ("AfxMiniFrame", cls);
  EXPECT_EQ(frame->GetSafeHwnd(), ::GetWindow(floating->GetSafeHwnd(), GW_OWNER));
  EXPECT_EQ(floating->GetSafeHwnd(), ::GetParent(bar.GetSafeHwnd()));
  EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_TOP), bar.GetBarStyle() & CBRS_ALIGN_ANY);
  // The window's corner is at the point, the bar fills its client area at
  // its size along the top, and the frame's pane takes the whole client area.
  CRect window, client, inBar;
  floating->GetWindowRect(&window);
  floating->GetClientRect(&client);
  floating->ClientToScreen(&client);
  bar.GetWindowRect(&inBar);
  auto text = [](const CRect& r) { return Fmt("(%d,%d,%d,%d)", r.left, r.top, r.right, r.bottom); };
  EXPECT_EQ("(300,200)", Fmt("(%d,%d)", window.left, window.top));
  EXPECT_EQ("200 x 80", Fmt("%d x %d", client.Width(), client.Height()));
  EXPECT_EQ(text(client), text(inBar));
  EXPECT_EQ("(0,0,388,269)", RectOf(pane));
  EXPECT_TRUE(floating->IsWindowVisible());

  frame->ShowControlBar(&bar, FALSE, FALSE);
  EXPECT_FALSE(floating->IsWindowVisible());
  frame->ShowControlBar(&bar, TRUE, FALSE);
  EXPECT_TRUE(floating->IsWindowVisible());

  const HWND hFloating = floating->GetSafeHwnd();
  frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
  EXPECT_FALSE(bar.IsFloating());
  EXPECT_FALSE(IsWindow(hFloating));
  EXPECT_EQ("(0,0,200,269)", RectOf(bar));
  EXPECT_TRUE(bar.IsWindowVisible());
}

}  // namespace
}  // namespace tw::testing
