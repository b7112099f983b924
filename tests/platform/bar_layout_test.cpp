// Control bars: their share of the frame at each side, docking, showing and
// hiding, the idle update pass and the commands they pass to the frame.
#include <afxpriv.h>

#include "mfc_fixture.h"

namespace tw::testing {
namespace {

// Used both as the command that the frame handles and as the item that the bars ask about in their
// update pass.
constexpr UINT kCmdProbe = 40001;

// Records the state the update handler gave the item.
class CProbeUI : public CCmdUI {
 public:
  // Starts as TRUE, so a FALSE seen later must have come through Enable.
  BOOL enabled = TRUE;
  void Enable(BOOL bOn) override {
    enabled = bOn;
    // DoUpdate looks at this flag to see whether a handler has decided. Left unset, it would apply
    // its own default and overwrite the handler's answer.
    m_bEnableChanged = TRUE;
  }
};

// A bar of a fixed thickness across its side; its update pass asks the
// route about kCmdProbe and remembers the answer.
class CTestBar : public CControlBar {
 public:
  int thickness = 20;
  int updates = 0;
  // Neither TRUE nor FALSE until the first update pass has run.
  BOOL enabled = -1;

  using CWnd::Create;
  BOOL Create(CWnd* parent, DWORD style, UINT id) {
    // The bar keeps its CBRS bits here, while the window gets the style from BarWindowStyle; the
    // two sets of bits must not be mixed. Zero borders make the laid-out size equal to the
    // thickness exactly.
    m_dwStyle = style & CBRS_ALL;
    SetBorders(0, 0, 0, 0);
    return CWnd::Create(nullptr, "bar", BarWindowStyle(style), CRect(0, 0, 1, 1), parent, id);
  }
  // The thickness is the height of a horizontal bar and the width of a vertical one. Along the
  // side, a stretched bar asks for more than there is and is cut to the room left.
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override {
    if (bHorz) return CSize(bStretch ? AFX_BAR_STRETCH : 50, thickness);
    return CSize(thickness, bStretch ? AFX_BAR_STRETCH : 50);
  }
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override {
    ++updates;
    CProbeUI ui;
    ui.m_nID = kCmdProbe;
    // DoUpdate sends the question through the target's command route, so CBarFrame's update
    // handler ends up calling Enable on ui.
    ui.DoUpdate(pTarget, bDisableIfNoHndler);
    enabled = ui.enabled;
  }
};

class CBarFrame : public CFrameWnd {
 public:
  BOOL probe_enabled = TRUE;
  int probe_runs = 0;

 protected:
  afx_msg void OnProbe() { ++probe_runs; }
  afx_msg void OnUpdateProbe(CCmdUI* ui) { ui->Enable(probe_enabled); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
  ON_COMMAND(kCmdProbe, &CBarFrame::OnProbe)
  ON_UPDATE_COMMAND_UI(kCmdProbe, &CBarFrame::OnUpdateProbe)
END_MESSAGE_MAP()

class BarTest : public MfcTest {
 protected:
  void SetUp() override {
    frame = new CBarFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Exemplar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    ASSERT_TRUE(pane.Create(nullptr, "pane", WS_VISIBLE, CRect(0, 0, 1, 1), frame, AFX_IDW_PANE_FIRST));
  }
  void TearDown() override { frame->DestroyWindow(); }
  // The client area is 388 x 269 (see the frame's own tests).
  CBarFrame* frame = nullptr;
  CWnd pane;
};

TEST_F(BarTest, EachSideTakesItsShareAndThePaneTheRest) {
  struct Case {
    const char* name;
    DWORD style;
    const char* bar;
    const char* rest;
  };
  constexpr Case kCases[] = {
      {"top", CBRS_TOP, "(0,0,388,20)", "(0,20,388,269)"},
      {"bottom", CBRS_BOTTOM, "(0,249,388,269)", "(0,0,388,249)"},
      {"left", CBRS_LEFT, "(0,0,20,269)", "(20,0,388,269)"},
      {"right", CBRS_RIGHT, "(368,0,388,269)", "(0,0,368,269)"},
      {"no side takes nothing", CBRS_NOALIGN, "(0,0,1,1)", "(0,0,388,269)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The bar lives for one round of the loop and its window goes with it, so the next case starts
    // with just the pane.
    CTestBar bar;
    ASSERT_TRUE(bar.Create(frame, WS_VISIBLE | c.style, AFX_IDW_TOOLBAR));
    // At the bottom a bar of 20 starts at 269 - 20 = 249, and at the right at 388 - 20 = 368.
    // Without a side, it keeps the 1 x 1 rectangle it was created with.
    frame->RecalcLayout();
    EXPECT_EQ(c.bar, RectIn(frame->m_hWnd, bar.m_hWnd));
    EXPECT_EQ(c.rest, RectIn(frame->m_hWnd, pane.m_hWnd));
  }
}

TEST_F(BarTest, TheFirstBarIsOutermostAndAHiddenBarGivesItsRoomBack) {
  CTestBar top, status, side;
  ASSERT_TRUE(top.Create(frame, WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER, AFX_IDW_TOOLBAR));
  ASSERT_TRUE(status.Create(frame, WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR));
  ASSERT_TRUE(side.Create(frame, WS_VISIBLE | CBRS_LEFT, AFX_IDW_TOOLBAR + 5));
  // Changed after creation but before the layout below, which asks the bars for their size again.
  status.thickness = 10;
  side.thickness = 30;
  EXPECT_EQ(static_cast<DWORD>(CBRS_TOP | CBRS_GRIPPER), top.GetBarStyle());
  EXPECT_FALSE(top.GetStyle() & CBRS_GRIPPER);  // the bar's bit is not a window style
  // Bars take their share in the order of creation: top uses 0 to 20, status 259 to 269 over the
  // full width, and side gets the height between them, 20 to 259.
  frame->RecalcLayout();
  EXPECT_EQ("(0,0,388,20)", RectIn(frame->m_hWnd, top.m_hWnd));
  EXPECT_EQ("(0,259,388,269)", RectIn(frame->m_hWnd, status.m_hWnd));
  EXPECT_EQ("(0,20,30,259)", RectIn(frame->m_hWnd, side.m_hWnd));
  EXPECT_EQ("(30,20,388,259)", RectIn(frame->m_hWnd, pane.m_hWnd));

  // The last argument FALSE means no delay, so the pane has already grown when the call returns.
  frame->ShowControlBar(&top, FALSE, FALSE);
  EXPECT_FALSE(top.IsVisible());
  EXPECT_EQ("(30,0,388,259)", RectIn(frame->m_hWnd, pane.m_hWnd));
  // The bar counts as visible at once, but the pane keeps its old rectangle until the idle message
  // below triggers the layout.
  frame->ShowControlBar(&top, TRUE, TRUE);  // laid out at the next idle time
  EXPECT_TRUE(top.IsVisible());
  EXPECT_EQ("(30,0,388,259)", RectIn(frame->m_hWnd, pane.m_hWnd));
  frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_EQ("(30,20,388,259)", RectIn(frame->m_hWnd, pane.m_hWnd));
  EXPECT_EQ(&status, frame->GetControlBar(AFX_IDW_STATUS_BAR));
  EXPECT_EQ(nullptr, frame->GetControlBar(AFX_IDW_PANE_FIRST));  // not a bar
}

TEST_F(BarTest, DockedBarsStackFromTheEdgeAtTheSideTheyMayDockAt) {
  // The frame's dock bars come into being here, so this has to precede the DockControlBar calls.
  frame->EnableDocking(CBRS_ALIGN_ANY);
  CTestBar outer, inner, bottom_only;
  ASSERT_TRUE(outer.Create(frame, WS_VISIBLE | CBRS_LEFT, 100));
  ASSERT_TRUE(inner.Create(frame, WS_VISIBLE | CBRS_LEFT, 101));
  ASSERT_TRUE(bottom_only.Create(frame, WS_VISIBLE | CBRS_LEFT, 102));
  inner.thickness = 40;
  outer.EnableDocking(CBRS_ALIGN_ANY);
  inner.EnableDocking(CBRS_ALIGN_ANY);
  bottom_only.EnableDocking(CBRS_ALIGN_BOTTOM);
  frame->DockControlBar(&outer);
  frame->DockControlBar(&inner);
  frame->DockControlBar(&bottom_only);  // its side is not allowed: the one it may use

  CControlBar* left = frame->GetControlBar(AFX_IDW_DOCKBAR_LEFT);
  ASSERT_NE(nullptr, left);
  EXPECT_EQ(left, outer.m_pDockBar);
  EXPECT_EQ(frame->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM), bottom_only.m_pDockBar);
  EXPECT_TRUE(bottom_only.GetBarStyle() & CBRS_ALIGN_BOTTOM);
  // The bottom dock bar takes 20 of the height, leaving 249. On the left, outer covers 0 to 20 and
  // inner follows with its 40, from 20 to 60.
  EXPECT_EQ("(0,0,20,249)", RectIn(frame->m_hWnd, outer.m_hWnd));
  EXPECT_EQ("(20,0,60,249)", RectIn(frame->m_hWnd, inner.m_hWnd));
  EXPECT_EQ("(0,249,388,269)", RectIn(frame->m_hWnd, bottom_only.m_hWnd));
  EXPECT_EQ("(60,0,388,249)", RectIn(frame->m_hWnd, pane.m_hWnd));

  frame->ShowControlBar(&outer, FALSE, FALSE);
  // The dock bar closes the gap: inner moves from 20 to 0 and keeps its width of 40.
  EXPECT_EQ("(0,0,40,249)", RectIn(frame->m_hWnd, inner.m_hWnd));
  EXPECT_EQ("(40,0,388,249)", RectIn(frame->m_hWnd, pane.m_hWnd));
}

TEST_F(BarTest, IdleTimeUpdatesVisibleBarsAgainstTheFrameAndButtonsReachTheFrame) {
  frame->EnableDocking(CBRS_ALIGN_TOP);
  CTestBar shown, hidden;
  ASSERT_TRUE(shown.Create(frame, WS_VISIBLE | CBRS_TOP, 100));
  // Created without WS_VISIBLE, so the idle pass has to skip it.
  ASSERT_TRUE(hidden.Create(frame, CBRS_TOP, 101));
  shown.EnableDocking(CBRS_ALIGN_TOP);
  frame->DockControlBar(&shown);

  frame->probe_enabled = FALSE;
  // A docked bar is a child of the dock bar, not of the frame, so the message has to go deeper
  // than the frame's direct children.
  frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
  EXPECT_EQ(1, shown.updates);
  EXPECT_FALSE(shown.enabled);
  EXPECT_EQ(0, hidden.updates);
  frame->probe_enabled = TRUE;
  frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
  EXPECT_TRUE(shown.enabled);

  // A button's command sent to the docked bar goes up to the frame.
  shown.SendMessage(WM_COMMAND, MAKEWPARAM(kCmdProbe, BN_CLICKED), reinterpret_cast<LPARAM>(shown.m_hWnd));
  EXPECT_EQ(1, frame->probe_runs);
}

}  // namespace
}  // namespace tw::testing
