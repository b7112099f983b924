// CFrameWnd: layout of bars and pane, the title, the message bar, the
// active view, creation from resources.
#include <afxpriv.h>

#include "mfc_fixture.h"

namespace tw::testing {
namespace {

// A bar that takes `height` pixels at the top of what is left.
class CTopBar : public CWnd {
 public:
  // A change shows at the frame's next layout, not at once.
  int height = 20;

 protected:
  // RepositionBars sends WM_SIZEPARENT to the frame's children in turn with one shared layout. A
  // bar cuts its strip off layout->rect, and what remains is left for the next child and finally
  // the pane. With height 20, (0,0,388,269) becomes a bar at (0,0,388,20) and a rest of
  // (0,20,388,269).
  afx_msg LRESULT OnSizeParent(WPARAM, LPARAM lParam) {
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // Must be computed before rect.top moves down, or the bar would land one height too low.
    CRect mine(layout->rect.left, layout->rect.top, layout->rect.right, layout->rect.top + height);
    layout->rect.top += height;
    layout->sizeTotal.cy += height;
    // Leaves the move to the layout in progress; for a reposQuery pass, which has no deferred
    // move, the window stays where it is.
    AfxRepositionWindow(layout, m_hWnd, &mine);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTopBar, CWnd)
  ON_MESSAGE(WM_SIZEPARENT, &CTopBar::OnSizeParent)
END_MESSAGE_MAP()

bool g_deleted = false;
class CTestFrame : public CFrameWnd {
 public:
  ~CTestFrame() override { g_deleted = true; }
};

class FrameTest : public MfcTest {
 protected:
  // The frame is created on the heap because it deletes itself when its window is destroyed.
  void SetUp() override {
    g_deleted = false;
    frame = new CTestFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Exemplar", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CRect(0, 0, 400, 300)));
  }
  void TearDown() override {
    // Once the flag is set the pointer is dangling, so a frame that is already gone must not be
    // destroyed again.
    if (!g_deleted) frame->DestroyWindow();
    EXPECT_TRUE(g_deleted);  // frames delete themselves
  }
  CTestFrame* frame = nullptr;
};

TEST_F(FrameTest, BarsTakeTheirShareAndThePaneGetsTheRest) {
  CTopBar bar;
  CWnd pane;
  ASSERT_TRUE(bar.Create(nullptr, "bar", WS_VISIBLE, CRect(0, 0, 1, 1), frame, AFX_IDW_TOOLBAR));
  ASSERT_TRUE(pane.Create(nullptr, "pane", WS_VISIBLE, CRect(0, 0, 1, 1), frame, AFX_IDW_PANE_FIRST));
  frame->RecalcLayout();
  // Client area: 400 x 300 less the sizing border, the caption and the
  // frame's client edge.
  EXPECT_EQ("(0,0,388,20)", RectIn(frame->m_hWnd, bar.m_hWnd));
  // The pane starts where the bar ends and fills the client area, which is 12 narrower and 31
  // lower than the window: 400 - 12 = 388 and 300 - 31 = 269.
  EXPECT_EQ("(0,20,388,269)", RectIn(frame->m_hWnd, pane.m_hWnd));
  bar.height = 30;
  frame->MoveWindow(0, 0, 500, 300);  // WM_SIZE lays the frame out again
  EXPECT_EQ("(0,0,488,30)", RectIn(frame->m_hWnd, bar.m_hWnd));
  EXPECT_EQ("(0,30,488,269)", RectIn(frame->m_hWnd, pane.m_hWnd));
  CRect free_area;
  // reposQuery moves nothing and only reports the area left for the pane, which must equal the
  // pane's rectangle above.
  frame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &free_area);
  EXPECT_EQ(CRect(0, 30, 488, 269), free_area);
}

TEST_F(FrameTest, TitleShowsTheDocumentNameFirstWhenAddedToTheTitle) {
  EXPECT_TRUE(frame->GetStyle() & FWS_PREFIXTITLE);
  CString text;
  struct Case {
    const char* name;
    DWORD remove_styles;
    const char* document;
    const char* title;
  };
  // Order matters: the last case removes FWS_PREFIXTITLE and nothing sets it again, so a case
  // added after it would run without that style.
  static constexpr Case kCases[] = {
      {"no document", 0, nullptr, "Exemplar"},
      {"document first", 0, "page", "page - Exemplar"},
      {"document last", FWS_PREFIXTITLE, "page", "Exemplar - page"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    frame->ModifyStyle(c.remove_styles, 0);
    frame->UpdateFrameTitleForDocument(c.document);
    frame->GetWindowText(text);
    EXPECT_EQ(c.title, text);
  }
  frame->SetWindowText("other");
  // Builds the title from the frame's stored name, not from the window text, so "other" is
  // replaced. No document is active, so the name stands alone.
  frame->OnUpdateFrameTitle(TRUE);
  frame->GetWindowText(text);
  EXPECT_EQ("Exemplar", text);
  // Without FWS_ADDTOTITLE the title is the program's own.
  frame->ModifyStyle(FWS_ADDTOTITLE, 0);
  frame->SetWindowText("other");
  frame->OnUpdateFrameTitle(TRUE);
  frame->GetWindowText(text);
  EXPECT_EQ("other", text);
}

TEST_F(FrameTest, DelayedTitleUpdateHappensAtIdleTime) {
  CWinApp app("Test");
  AppRunner runner(app);
  ASSERT_TRUE(runner.Start());
  // Idle processing reaches the frame through m_pMainWnd, so without this the delayed update would
  // not run.
  app.m_pMainWnd = frame;
  frame->ShowWindow(SW_SHOW);
  frame->SetWindowText("other");
  frame->DelayUpdateFrameTitle();
  CString text;
  frame->GetWindowText(text);
  EXPECT_EQ("other", text);
  runner.Pump();
  frame->GetWindowText(text);
  EXPECT_EQ("Exemplar", text);
  // The frame belongs to the fixture, which destroys it in TearDown after app and runner are gone,
  // so the application must let go of it first.
  app.m_pMainWnd = nullptr;
}

TEST_F(FrameTest, MessageBarShowsTextsAndPrompts) {
  CWnd bar;
  ASSERT_TRUE(bar.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 10, 10), frame, AFX_IDW_STATUS_BAR));
  // The bar is a plain CWnd; its id, AFX_IDW_STATUS_BAR, is what lets the frame find it.
  EXPECT_EQ(&bar, frame->GetMessageBar());
  frame->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>("Ready"));
  CString text;
  bar.GetWindowText(text);
  EXPECT_EQ("Ready", text);
  // A command's prompt comes from its string, here missing.
  frame->SendMessage(WM_SETMESSAGESTRING, 12345);
  bar.GetWindowText(text);
  EXPECT_EQ("", text);
}

TEST_F(FrameTest, FocusGoesOnToTheActiveView) {
  CWnd view;
  ASSERT_TRUE(view.Create(nullptr, "view", WS_VISIBLE, CRect(0, 0, 50, 50), frame, AFX_IDW_PANE_FIRST));
  // Set before the frame is shown, so that there is a view to pass the focus to when activation
  // brings it.
  frame->SetActiveView(&view);
  EXPECT_EQ(&view, frame->GetActiveView<CWnd>());
  frame->ShowWindow(SW_SHOW);  // activation gives the frame the focus
  EXPECT_EQ(view.m_hWnd, ::GetFocus());
}

TEST_F(MfcTest, FramesAreRuntimeClasses) {
  CObject* made = RUNTIME_CLASS(CFrameWnd)->CreateObject();
  ASSERT_NE(nullptr, made);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CWnd)));
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
  // CWinApp also derives from CCmdTarget but is on another branch, so sharing a base is not enough
  // for IsKindOf.
  EXPECT_FALSE(made->IsKindOf(RUNTIME_CLASS(CWinApp)));
  EXPECT_STREQ("CFrameWnd", made->GetRuntimeClass()->m_lpszClassName);
  // No window was ever created for this object, so nothing triggers its self-deletion and the test
  // must delete it.
  delete made;
}

TEST_F(MfcTest, LoadFrameWithoutItsMenuFailsAndTheFrameIsGone) {
  // Earlier tests leave the flag true, which would let the check below pass for no reason.
  g_deleted = false;
  auto* frame = new CTestFrame;
  // The failed call deletes the frame itself, so the pointer must not be used or deleted after it.
  EXPECT_FALSE(frame->LoadFrame(128));  // this test program has no resources
  EXPECT_TRUE(g_deleted);
}

}  // namespace
}  // namespace tw::testing
