// The framework's wrappers of the rebar, the animation control and
// tooltips: each member reaches its control, and a framework parent hears
// what the control tells it.
#include <string>

#include "animate_clip.h"
#include "mfc_fixture.h"
#include "platform/testing/animate.h"
#include "platform/testing/rebar.h"

namespace tw::testing {
namespace {

// The tests create the rebar, animation and tooltip wrappers as children of one popup window,
// drive them through their members and read the outcome back from the control. What a control
// reports arrives at this parent as a command and goes into its own log, not a global one. The
// fixture creates the parent before each test and destroys it afterwards, when the wrappers local
// to the test have already gone. Animation and tooltips run on the fixture's manual clock, so time
// passes only when a test advances it.
class Parent : public CWnd {
 public:
  CallLog log;
  // A popup without borders has a client area as large as its window, which is why a full rebar
  // row measures 400.
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "Parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
  }

 protected:
  afx_msg void OnOk() { log.Add("IDOK"); }
  afx_msg void OnAnimate(UINT code) { log.Add(Fmt("animate %u", code)); }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // 108 is the id the animation test gives its control, and the high word carries the
    // notification code. Everything else must reach the base class, or the map entry for IDOK
    // would never be found.
    if (LOWORD(wParam) == 108) {
      OnAnimate(HIWORD(wParam));
      return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Parent, CWnd)
  ON_COMMAND(IDOK, &Parent::OnOk)
END_MESSAGE_MAP()

class CommonControlsTest : public MfcTest {
 protected:
  void SetUp() override { ASSERT_TRUE(parent.Make()); }
  void TearDown() override { parent.DestroyWindow(); }
  Parent parent;
};

TEST_F(CommonControlsTest, ReBarCtrlBands) {
  CReBarCtrl rebar;
  ASSERT_TRUE(rebar.Create(WS_CHILD | WS_VISIBLE | RBS_BANDBORDERS | CCS_NODIVIDER, CRect(0, 0, 0, 0), &parent, 0xE804));
  // The permanent map holds only attached objects, so this proves that Create tied the wrapper to
  // the window.
  EXPECT_EQ(&rebar, CWnd::FromHandlePermanent(rebar.m_hWnd));
  REBARBANDINFO info{};
  info.cbSize = sizeof info;
  // The control reads only the fields named here. Without the ideal size bit, the cxIdeal that
  // MaximizeBand uses below would be ignored.
  info.fMask = RBBIM_ID | RBBIM_STYLE | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_IDEALSIZE;
  const UINT ids[] = {32949, 32948, 32882, 32881};
  // The odd values belong to the bands that start a new row, so four bands make three rows.
  const UINT styles[] = {0xA0, 0xA1, 0xA1, 0xA0};
  for (int i = 0; i < 4; ++i) {
    info.wID = ids[i];
    info.fStyle = styles[i];
    info.cxMinChild = 20;
    info.cyMinChild = 20;
    info.cx = 100;
    info.cxIdeal = 150;
    // An index of -1 appends, so band indexes follow the arrays and 32882 gets index 2.
    ASSERT_TRUE(rebar.InsertBand(static_cast<UINT>(-1), &info));
  }
  EXPECT_EQ(4u, rebar.GetBandCount());
  EXPECT_EQ(3u, rebar.GetRowCount());
  EXPECT_EQ(2, rebar.IDToIndex(32882));
  EXPECT_EQ("32949:400 / 32948:400 / 32882:100 32881:298", RebarState(rebar.m_hWnd));

  // TRUE asks for the ideal width: 150 plus 8 for the band's own parts is 158, and the neighbor
  // keeps 240 of the shared 398.
  rebar.MaximizeBand(3, TRUE);
  EXPECT_EQ("32949:400 / 32948:400 / 32882:240 32881:158", RebarState(rebar.m_hWnd));
  rebar.MinimizeBand(2);
  // Without the ideal flag the band takes all it can. The neighbor shrinks to its minimum, 20 + 8
  // = 28, which leaves 370.
  rebar.MaximizeBand(2);
  EXPECT_EQ("32949:400 / 32948:400 / 32882:370 32881:28", RebarState(rebar.m_hWnd));

  REBARBANDINFO style{};
  style.cbSize = sizeof style;
  style.fMask = RBBIM_STYLE;
  ASSERT_TRUE(rebar.GetBandInfo(1, &style));
  // The style is read first and only the gripper bits change, so the band keeps its row break and
  // the row count stays valid.
  style.fStyle = (style.fStyle | RBBS_NOGRIPPER) & ~static_cast<UINT>(RBBS_GRIPPERALWAYS);
  ASSERT_TRUE(rebar.SetBandInfo(1, &style));
  RECT borders{};
  rebar.GetBandBorders(1, &borders);
  EXPECT_EQ(0, borders.left);

  CRect r;
  ASSERT_TRUE(rebar.GetRect(1, &r));
  EXPECT_EQ(CRect(0, 24, 400, 46), r);
  EXPECT_EQ(22u, rebar.GetRowHeight(1));
  // Three rows of 22 and two gaps of 2 make 70, which also puts row 1 at 24 to 46.
  EXPECT_EQ(70u, rebar.GetBarHeight());
  // Band 1 is alone in its row, so hiding it removes the row, while the band still exists until
  // DeleteBand.
  EXPECT_TRUE(rebar.ShowBand(1, FALSE));
  EXPECT_EQ(2u, rebar.GetRowCount());
  EXPECT_TRUE(rebar.DeleteBand(1));
  EXPECT_EQ(3u, rebar.GetBandCount());
}

TEST_F(CommonControlsTest, ReBarCtrlPassesChildCommandsToTheFrameworkParent) {
  CReBarCtrl rebar;
  ASSERT_TRUE(rebar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &parent, 0xE804));
  HWND edit = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, rebar.m_hWnd,
                              reinterpret_cast<HMENU>(1001), nullptr, nullptr);
  REBARBANDINFO info{};
  info.cbSize = sizeof info;
  info.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE;
  info.hwndChild = edit;
  info.cyMinChild = 20;
  ASSERT_TRUE(rebar.InsertBand(static_cast<UINT>(-1), &info));
  ::SetFocus(edit);
  // Enter in the edit becomes IDOK, sent to the rebar as the dialog window. The rebar has to hand
  // it on for the parent to log it.
  MSG msg{edit, WM_KEYDOWN, VK_RETURN, 0x001C0001, 0, {}};
  EXPECT_TRUE(IsDialogMessageA(rebar.m_hWnd, &msg));
  EXPECT_EQ("IDOK", parent.log.Take());
}

TEST_F(CommonControlsTest, AnimateCtrlPlaysAClip) {
  TempFolder folder;
  folder.write("busy.avi", Frames(4));
  CAnimateCtrl anim;
  ASSERT_TRUE(anim.Create(WS_CHILD | WS_VISIBLE | ACS_CENTER, CRect(0, 0, 10, 10), &parent, 108));
  EXPECT_FALSE(anim.Open(folder.win("none.avi").c_str()));
  ASSERT_TRUE(anim.Open(folder.win("busy.avi").c_str()));
  // The two -1 values mean up to the last frame and repeat without end, so the clip is still
  // playing when Stop is called.
  ASSERT_TRUE(anim.Play(0, static_cast<UINT>(-1), static_cast<UINT>(-1)));
  EXPECT_TRUE(anim.IsPlaying());
  clock.advance(500);
  EXPECT_EQ(1, AnimateFrame(anim.m_hWnd));
  EXPECT_TRUE(anim.Stop());
  EXPECT_TRUE(anim.Seek(3));
  EXPECT_EQ(3, AnimateFrame(anim.m_hWnd));
  EXPECT_TRUE(anim.Close());
  EXPECT_EQ(-1, AnimateFrame(anim.m_hWnd));
  // Seek and Close add no notification, so one start and one stop are the whole log.
  EXPECT_EQ(Fmt("animate %d / animate %d", ACN_START, ACN_STOP), parent.log.Take());
}

TEST_F(CommonControlsTest, ToolTipCtrlShowsAWindowTool) {
  CWnd button;
  ASSERT_TRUE(button.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 30), &parent, 5));
  CToolTipCtrl tips;
  ASSERT_TRUE(tips.Create(&parent));
  ASSERT_TRUE(tips.AddTool(&button, "Home"));
  EXPECT_EQ(1, tips.GetToolCount());
  MoveMouse(ScreenPoint(button.m_hWnd, 5, 5));
  clock.advance(500);
  EXPECT_TRUE(tips.IsWindowVisible());
  CString text;
  tips.GetWindowText(text);
  EXPECT_EQ(CString("Home"), text);

  tips.UpdateTipText("Start page", &button);
  tips.GetText(text, &button);
  EXPECT_EQ(CString("Start page"), text);
  tips.Pop();
  EXPECT_FALSE(tips.IsWindowVisible());
  tips.Activate(FALSE);
  // The pointer leaves the button first, so that coming back counts as a new entry and would show
  // the tip if it were active.
  MoveMouse(ScreenPoint(parent.m_hWnd, 200, 200));
  MoveMouse(ScreenPoint(button.m_hWnd, 5, 5));
  // Twice the wait that was enough to show the tip above.
  clock.advance(1000);
  EXPECT_FALSE(tips.IsWindowVisible());
  tips.DelTool(&button);
  EXPECT_EQ(0, tips.GetToolCount());
}

}  // namespace
}  // namespace tw::testing
