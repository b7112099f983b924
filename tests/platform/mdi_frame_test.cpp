// MDI: activation between children, the maximised state, the menu the
// frame shows, and the command route through the active child.
#include <algorithm>

#include "mfc_fixture.h"

namespace tw::testing {
namespace {

constexpr UINT kCmdBoth = 40010;   // handled by child and frame
constexpr UINT kCmdFrame = 40011;  // handled by the frame only

// Children and frame write to this one log, so the order of entries across windows can be checked.
// It outlives each test, which is why SetUp clears it.
CallLog g_log;

class CTestChild : public CMDIChildWnd {
 public:
  std::string name;

 protected:
  // The base class runs first, as it does the real activation work such as switching the frame's
  // menu. The log then gets the name with "+" for gaining and "-" for losing activation.
  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    g_log.Add(name + (bActivate ? "+" : "-"));
  }
  afx_msg void OnBoth() { g_log.Add(name + " runs"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestChild, CMDIChildWnd)
  ON_WM_MDIACTIVATE()
  ON_COMMAND(kCmdBoth, &CTestChild::OnBoth)
END_MESSAGE_MAP()

class CTestMDIFrame : public CMDIFrameWnd {
 protected:
  afx_msg void OnBoth() { g_log.Add("frame runs"); }
  afx_msg void OnFrame() { g_log.Add("frame only"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestMDIFrame, CMDIFrameWnd)
  ON_COMMAND(kCmdBoth, &CTestMDIFrame::OnBoth)
  ON_COMMAND(kCmdFrame, &CTestMDIFrame::OnFrame)
END_MESSAGE_MAP()

class MdiTest : public MfcTest {
 protected:
  void SetUp() override {
    g_log.lines.clear();
    frame_menu = ::CreateMenu();
    child_menu = ::CreateMenu();
    frame = new CTestMDIFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Exemplar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    ::SetMenu(frame->m_hWnd, frame_menu);
    frame->m_hMenuDefault = frame_menu;  // the frame owns it from now on
    ASSERT_NE(nullptr, frame->m_hWndMDIClient);
    frame->SetFocus();
  }
  void TearDown() override {
    frame->DestroyWindow();
    ::DestroyMenu(child_menu);
  }
  CTestChild* NewChild(const std::string& name, bool visible = true) {
    auto* child = new CTestChild;
    child->name = name;
    child->m_hMenuShared = child_menu;
    EXPECT_TRUE(child->Create(nullptr, name.c_str(), WS_CHILD | (visible ? WS_VISIBLE : 0) | WS_OVERLAPPEDWINDOW,
                              CFrameWnd::rectDefault, frame));
    return child;
  }
  std::string Active() const {
    auto* child = static_cast<CTestChild*>(frame->MDIGetActive());
    return child ? child->name : "none";
  }
  CTestMDIFrame* frame = nullptr;
  HMENU frame_menu = nullptr;
  HMENU child_menu = nullptr;
};

TEST_F(MdiTest, ChildrenTakeActivationInTurnAndTheFrameMenuFollows) {
  EXPECT_EQ(frame_menu, ::GetMenu(frame->m_hWnd));
  CTestChild* a = NewChild("a");
  EXPECT_EQ("a+", g_log.Take());
  EXPECT_TRUE(a->GetExStyle() & WS_EX_MDICHILD);
  EXPECT_EQ(frame, a->GetMDIFrame());
  EXPECT_EQ(child_menu, ::GetMenu(frame->m_hWnd));
  EXPECT_EQ(a->m_hWnd, ::GetFocus());

  CTestChild* b = NewChild("b");
  CTestChild* c = NewChild("c");
  // Each new child takes activation from the one before, and the loser is told before the winner.
  EXPECT_EQ("a- / b+ / b- / c+", g_log.Take());
  EXPECT_EQ(c, frame->GetActiveFrame());

  // Brings a to the front, so the order is now a, c, b; the steps below follow from it.
  frame->MDIActivate(a);
  EXPECT_EQ("c- / a+", g_log.Take());
  frame->MDINext();  // a goes to the back: c, b, a
  EXPECT_EQ("c", Active());
  // c goes to the back in turn, leaving b, a, c.
  frame->MDINext();
  EXPECT_EQ("b", Active());
  frame->MDIPrev();  // the one at the back: c
  EXPECT_EQ("c", Active());
  // Drops the entries of the three moves, so the next check sees just the effect of the destroy.
  g_log.Take();

  c->MDIDestroy();  // the active one goes: the next in order (b, a) takes over
  EXPECT_EQ("c- / b+", g_log.Take());
  a->DestroyWindow();  // not active: nothing changes hands
  EXPECT_EQ("", g_log.Take());
  EXPECT_EQ("b", Active());
  b->SendMessage(WM_CLOSE);
  EXPECT_EQ("none", Active());
  // Without an active child the frame answers with itself, where it named c earlier.
  EXPECT_EQ(frame, frame->GetActiveFrame());
  EXPECT_EQ(frame_menu, ::GetMenu(frame->m_hWnd));  // the frame's own menu again
}

TEST_F(MdiTest, AMaximisedChildHandsItsStateToTheNextActiveOne) {
  CTestChild* a = NewChild("a");
  frame->MDIMaximize(a);
  BOOL maximized = FALSE;
  EXPECT_EQ(a, frame->MDIGetActive(&maximized));
  EXPECT_TRUE(maximized);
  // Its client area covers the MDI client's.
  CRect client, inner;
  ::GetClientRect(frame->m_hWndMDIClient, &client);
  a->GetClientRect(&inner);
  EXPECT_EQ(client.Size(), inner.Size());

  // A child made while the active one is maximised comes up maximised too, and the old one gives
  // the state up.
  CTestChild* b = NewChild("b");
  EXPECT_TRUE(b->IsZoomed());
  EXPECT_FALSE(a->IsZoomed());
  frame->MDIActivate(a);
  EXPECT_TRUE(a->IsZoomed());
  EXPECT_FALSE(b->IsZoomed());
  frame->MDIRestore(a);
  // The variable still holds TRUE from the first query, so FALSE below must come from this call.
  frame->MDIGetActive(&maximized);
  EXPECT_FALSE(maximized);
  EXPECT_FALSE(a->IsZoomed());
}

// A child made without WS_VISIBLE is not activated, not even for a moment:
// the active child keeps its activation and the focus until the new one is
// activated on purpose.
TEST_F(MdiTest, AChildMadeHiddenIsNotActivated) {
  CTestChild* a = NewChild("a");
  g_log.Take();
  CTestChild* b = NewChild("b", false);
  EXPECT_EQ("", g_log.Take());
  EXPECT_EQ("a", Active());
  EXPECT_EQ(a->m_hWnd, ::GetFocus());
  EXPECT_FALSE(b->IsWindowVisible());
  EXPECT_EQ(child_menu, ::GetMenu(frame->m_hWnd));

  b->ShowWindow(SW_SHOWNA);
  EXPECT_EQ("", g_log.Take());
  EXPECT_EQ("a", Active());
  EXPECT_EQ(a->m_hWnd, ::GetFocus());

  frame->MDIActivate(b);
  EXPECT_EQ("a- / b+", g_log.Take());
  EXPECT_EQ(b->m_hWnd, ::GetFocus());
}

// Beside a maximised active child a hidden one leaves that child maximised;
// activated later, it takes the maximised place in the client as it is then.
TEST_F(MdiTest, AChildMadeHiddenBesideAMaximisedOneTakesItsPlaceWhenActivated) {
  CTestChild* a = NewChild("a");
  frame->MDIMaximize(a);
  CTestChild* b = NewChild("b", false);
  BOOL maximized = FALSE;
  EXPECT_EQ(a, frame->MDIGetActive(&maximized));
  EXPECT_TRUE(maximized);
  EXPECT_TRUE(a->IsZoomed());

  frame->MoveWindow(0, 0, 500, 420);
  b->ShowWindow(SW_SHOWNA);
  frame->MDIActivate(b);
  EXPECT_EQ(b, frame->MDIGetActive(&maximized));
  EXPECT_TRUE(maximized);
  EXPECT_TRUE(b->IsZoomed());
  EXPECT_FALSE(a->IsZoomed());
  CRect client, inner;
  ::GetClientRect(frame->m_hWndMDIClient, &client);
  b->GetClientRect(&inner);
  EXPECT_EQ(client.Size(), inner.Size());
}

// The children's ids run from the first one without a gap: a child that
// goes leaves its id to the child holding the last one, and a command with
// a child's id (the Window menu's) activates that child.
TEST_F(MdiTest, ChildIdsRunFromTheFirstWithoutAGap) {
  CTestChild* a = NewChild("a");
  CTestChild* b = NewChild("b");
  CTestChild* c = NewChild("c");
  const int first = a->GetDlgCtrlID();
  EXPECT_NE(0, first);
  EXPECT_EQ(first + 1, b->GetDlgCtrlID());
  EXPECT_EQ(first + 2, c->GetDlgCtrlID());
  a->MDIDestroy();
  EXPECT_EQ(first, c->GetDlgCtrlID());
  EXPECT_EQ(first + 1, b->GetDlgCtrlID());
  CTestChild* d = NewChild("d", false);
  EXPECT_EQ(first + 2, d->GetDlgCtrlID());
  ::DestroyWindow(b->m_hWnd);  // not through the client
  EXPECT_EQ(first + 1, d->GetDlgCtrlID());
  EXPECT_EQ(first, c->GetDlgCtrlID());

  frame->MDIActivate(c);
  frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(first + 1), 0);
  EXPECT_EQ("d", Active());
}

TEST_F(MdiTest, CommandsTryTheActiveChildFirst) {
  struct Case {
    const char* name;
    bool with_child;
    UINT id;
    const char* expected;
  };
  // The first and last rows send the same command, so the presence of a child alone decides who
  // runs it.
  constexpr Case kCases[] = {
      {"both handle it: the child", true, kCmdBoth, "a runs"},
      {"only the frame", true, kCmdFrame, "frame only"},
      {"no child: the frame", false, kCmdBoth, "frame runs"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CTestChild* child = c.with_child ? NewChild("a") : nullptr;
    // Discards the "a+" that creating the child logged; otherwise it would stand before the
    // command's entry.
    g_log.Take();
    // Sent, not posted, so the handler has finished when the log is read.
    frame->SendMessage(WM_COMMAND, c.id, 0);
    EXPECT_EQ(c.expected, g_log.Take());
    // The frame is shared by all rows, so a child left over would take the command in the row that
    // expects none.
    if (child) child->MDIDestroy();
  }
}

TEST_F(MdiTest, ArrangeIconsLinesTheMinimisedChildrenUpFromTheBottomLeft) {
  CTestChild* open = NewChild("open");
  open->SetWindowPos(nullptr, 30, 40, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE);
  std::vector<CTestChild*> minimised;
  for (const char* name : {"a", "b", "c"}) {
    minimised.push_back(NewChild(name));
    minimised.back()->ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(minimised.back()->IsIconic());
    // Where minimising left it: anywhere.
    minimised.back()->SetWindowPos(nullptr, 100, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  frame->MDIIconArrange();
  RECT area;
  ::GetClientRect(frame->m_hWndMDIClient, &area);
  const int cx = ::GetSystemMetrics(SM_CXMINIMIZED), cy = ::GetSystemMetrics(SM_CYMINIMIZED);
  ASSERT_LT(area.right, 3 * cx) << "two icons to a row";
  auto place = [&](CWnd* w) {
    RECT r;
    w->GetWindowRect(&r);
    POINT p{r.left, r.top};
    ::ScreenToClient(frame->m_hWndMDIClient, &p);
    return std::make_pair(static_cast<long>(p.x), static_cast<long>(p.y));
  };
  std::vector<std::pair<long, long>> icons;
  for (CTestChild* c : minimised) icons.push_back(place(c));
  std::sort(icons.begin(), icons.end());
  const std::vector<std::pair<long, long>> expected = {
      {0L, static_cast<long>(area.bottom - 2 * cy)}, {0L, static_cast<long>(area.bottom - cy)},
      {static_cast<long>(cx), static_cast<long>(area.bottom - cy)}};
  EXPECT_EQ(expected, icons);
  EXPECT_EQ(std::make_pair(30L, 40L), place(open)) << "a child that is not minimised stays";
}

}  // namespace
}  // namespace tw::testing
