// CReBar: a frame's rebar with two toolbar-like bars in its bands: the
// bands it makes, its share of the frame as its rows change, and the
// commands of the bands' children reaching the frame.
#include <afxpriv.h>

#include "mfc_fixture.h"

namespace tw::testing {
namespace {

constexpr UINT kCmdGo = 40010;
constexpr UINT kBarA = 700;
constexpr UINT kBarB = 701;
constexpr UINT kNotifyCode = 0U - 2000U;

// A bar of buttons: as wide as its buttons, 22 pixels high.
class CButtonsBar : public CControlBar {
 public:
  int buttons = 4;
  using CWnd::Create;
  BOOL Create(CWnd* parent, UINT id) {
    m_dwStyle = CBRS_TOP | CBRS_BORDER_ANY | CBRS_BORDER_3D | CBRS_TOOLTIPS;
    return CWnd::Create(nullptr, "buttons", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), parent, id);
  }
  CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(buttons * 23, 22); }
  void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

class CReBarFrame : public CFrameWnd {
 public:
  CallLog log;

 protected:
  afx_msg void OnGo() { log.Add("go"); }
  afx_msg void OnOk() { log.Add("ok"); }
  afx_msg void OnBarNotify(NMHDR* hdr, LRESULT* result) {
    log.Add(Fmt("notify %u", static_cast<unsigned>(hdr->idFrom)));
    *result = 7;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReBarFrame, CFrameWnd)
  ON_COMMAND(kCmdGo, &CReBarFrame::OnGo)
  ON_COMMAND(IDOK, &CReBarFrame::OnOk)
  ON_NOTIFY(kNotifyCode, kBarB, &CReBarFrame::OnBarNotify)
END_MESSAGE_MAP()

class ReBarTest : public MfcTest {
 protected:
  void SetUp() override {
    frame = new CReBarFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Exemplar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    ASSERT_TRUE(pane.Create(nullptr, "pane", WS_VISIBLE, CRect(0, 0, 1, 1), frame, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(rebar.Create(frame));
    ASSERT_TRUE(a.Create(frame, kBarA));
    ASSERT_TRUE(b.Create(frame, kBarB));
  }
  void TearDown() override { frame->DestroyWindow(); }
  // The rebar's height now, and the pane's top edge, which must follow it.
  int Height() { return static_cast<int>(rebar.GetReBarCtrl().GetBarHeight()); }
  int PaneTop() {
    CRect r;
    pane.GetWindowRect(&r);
    frame->ScreenToClient(&r);
    return r.top;
  }
  CReBarFrame* frame = nullptr;
  CWnd pane;
  CReBar rebar;
  CButtonsBar a, b;
};

TEST_F(ReBarTest, BandsHoldTheBarsAtTheirOwnSizeWithoutTheirBorders) {
  ASSERT_TRUE(rebar.AddBar(&a));
  ASSERT_TRUE(rebar.AddBar(&b, "Links", nullptr, RBBS_GRIPPERALWAYS | RBBS_BREAK));
  CReBarCtrl& ctrl = rebar.GetReBarCtrl();
  EXPECT_EQ(rebar.m_hWnd, ctrl.m_hWnd);
  ASSERT_EQ(2u, ctrl.GetBandCount());

  REBARBANDINFO info{};
  char text[32] = "sentinel";
  info.cbSize = sizeof info;
  info.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_STYLE | RBBIM_TEXT;
  info.lpText = text;
  info.cch = sizeof text;
  ASSERT_TRUE(ctrl.GetBandInfo(1, &info));
  EXPECT_EQ(b.m_hWnd, info.hwndChild);
  EXPECT_EQ(92u, info.cxMinChild);
  EXPECT_EQ(22u, info.cyMinChild);
  EXPECT_EQ(static_cast<UINT>(RBBS_GRIPPERALWAYS | RBBS_BREAK), info.fStyle);
  EXPECT_STREQ("Links", text);

  // The bars live in the rebar now, without their border lines.
  EXPECT_EQ(rebar.m_hWnd, ::GetParent(a.m_hWnd));
  EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_TOP | CBRS_TOOLTIPS), a.GetBarStyle());
  // The bar bits stay out of the window style; the rebar's own are there.
  EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_TOP), rebar.GetBarStyle() & ~static_cast<DWORD>(CBRS_BORDER_ANY));
  EXPECT_TRUE(rebar.GetStyle() & RBS_BANDBORDERS);
  EXPECT_FALSE(rebar.GetStyle() & RBS_AUTOSIZE);  // the value of CBRS_ALIGN_TOP
  EXPECT_EQ(2u, ctrl.GetRowCount());
}

TEST_F(ReBarTest, TheFrameFollowsTheRowsAsBandsChange) {
  ASSERT_TRUE(rebar.AddBar(&a));
  ASSERT_TRUE(rebar.AddBar(&b));
  frame->RecalcLayout();
  const int one_row = Height();
  EXPECT_GT(one_row, 22);
  EXPECT_EQ(Fmt("(0,0,388,%d)", one_row), RectIn(frame->m_hWnd, rebar.m_hWnd));
  EXPECT_EQ(one_row, PaneTop());

  struct Case {
    const char* name;
    UINT style;    // of the second band
    BOOL shown;    // the second band
    UINT rows;
  };
  constexpr Case kCases[] = {
      {"a line break starts a second row", RBBS_GRIPPERALWAYS | RBBS_BREAK, TRUE, 2},
      {"hiding the band takes its row away", RBBS_GRIPPERALWAYS | RBBS_BREAK, FALSE, 1},
      {"shown again", RBBS_GRIPPERALWAYS | RBBS_BREAK, TRUE, 2},
      {"back on the first row", RBBS_GRIPPERALWAYS, TRUE, 1},
  };
  CReBarCtrl& ctrl = rebar.GetReBarCtrl();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    REBARBANDINFO info{};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_STYLE;
    info.fStyle = c.style;
    ctrl.SetBandInfo(1, &info);
    ctrl.ShowBand(1, c.shown);
    // No layout call: the rebar's height change lays the frame out.
    EXPECT_EQ(c.rows, ctrl.GetRowCount());
    EXPECT_EQ(Height(), PaneTop());
    if (c.rows == 1) EXPECT_EQ(one_row, Height());
  }
}

TEST_F(ReBarTest, ANarrowFrameWrapsTheBandsInTheSameLayout) {
  a.buttons = 8;
  b.buttons = 8;
  ASSERT_TRUE(rebar.AddBar(&a));
  ASSERT_TRUE(rebar.AddBar(&b));
  frame->RecalcLayout();
  EXPECT_EQ(1u, rebar.GetReBarCtrl().GetRowCount());
  const int one_row = Height();

  // 2 x 184 pixels of buttons no longer fit beside each other.
  frame->SetWindowPos(nullptr, 0, 0, 300, 300, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(2u, rebar.GetReBarCtrl().GetRowCount());
  EXPECT_GT(Height(), one_row);
  EXPECT_EQ(Fmt("(0,0,288,%d)", Height()), RectIn(frame->m_hWnd, rebar.m_hWnd));
  EXPECT_EQ(Height(), PaneTop());
}

TEST_F(ReBarTest, CommandsAndNotificationsOfTheBandsReachTheFrame) {
  ASSERT_TRUE(rebar.AddBar(&a));
  ASSERT_TRUE(rebar.AddBar(&b));
  // A button of the first bar, as the bar sends it on to its owner.
  rebar.SendMessage(WM_COMMAND, MAKEWPARAM(kCmdGo, BN_CLICKED), reinterpret_cast<LPARAM>(a.m_hWnd));
  // Enter in an edit of a band, as the dialog manager turns it into IDOK.
  rebar.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  NMHDR hdr{b.m_hWnd, kBarB, kNotifyCode};
  const LRESULT result = rebar.SendMessage(WM_NOTIFY, kBarB, reinterpret_cast<LPARAM>(&hdr));
  EXPECT_EQ("go / ok / notify 701", frame->log.Take());
  EXPECT_EQ(7, result);
}

TEST_F(ReBarTest, EnterInAnEditOfABandReachesTheFrameAsIDOK) {
  ASSERT_TRUE(rebar.AddBar(&a));
  CEdit edit;
  ASSERT_TRUE(edit.CWnd::Create("EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 60, 18), &a, 5));
  frame->ShowWindow(SW_SHOW);
  edit.SetFocus();
  // Each key as the framework's loop takes it: the windows from the focus
  // up to the frame translate it first.
  for (WPARAM key : {WPARAM('A'), WPARAM(VK_RETURN)}) {
    MSG msg{edit.m_hWnd, WM_KEYDOWN, key, 1};
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(frame->m_hWnd, &msg)) << "the bar took it";
    PumpMessages();
  }
  EXPECT_EQ("ok", frame->log.Take()) << "the dialog-key handling of the bar, passed to its owner";
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ("a", std::string(text)) << "other keys still reach the edit";
}

}  // namespace
}  // namespace tw::testing
