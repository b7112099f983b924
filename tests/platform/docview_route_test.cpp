// The command route through a tab (view, document, child frame, main frame,
// application), the active view, and the menu the main frame shows.
#include <platform/testing/kit.h>
#include <platform/testing/user.h>

#include "docview_fixture.h"

namespace tw::testing {
namespace {

// Each row sends a mask of willing handlers and expects one name, the first on the route whose bit
// is set; a second name would show that the command went on after being taken.
TEST_F(DocViewTest, ACommandGoesViewDocumentChildFrameMainFrameApplication) {
  struct Case {
    const char* name;
    bool with_tab;
    UINT handlers;
    const char* expected;
  };
  // The rows without a tab must stay last: the loop closes the one tab when it meets the first of
  // them and does not open another.
  constexpr Case kCases[] = {
      {"everyone: the view", true, kByView | kByDoc | kByChild | kByMain | kByApp, "view"},
      {"not the view: its document", true, kByDoc | kByChild | kByMain | kByApp, "document"},
      {"then the child frame", true, kByChild | kByMain | kByApp, "child frame"},
      {"then the main frame", true, kByMain | kByApp, "main frame"},
      {"the application last", true, kByApp, "application"},
      {"the view before the application", true, kByView | kByApp, "view"},
      {"no tab: the main frame", false, kByView | kByDoc | kByChild | kByMain | kByApp, "main frame"},
      {"no tab, no frame handler: the application", false, kByView | kByApp, "application"},
  };
  NewTab("a");
  CFrameWnd* tab = app.frame->MDIGetActive();
  g_docview.Take();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    if (!c.with_tab && tab) {
      tab->SendMessage(WM_CLOSE);
      tab = nullptr;
      // Drops the lines logged by closing, so the check below sees just the command.
      g_docview.Take();
    }
    // With kByView | kByApp the id is 40217: the view takes it while a tab is open, and the
    // application does once the tab is gone.
    app.frame->SendMessage(WM_COMMAND, kRouteFirst + c.handlers);
    EXPECT_EQ(c.expected, g_docview.Take());
  }
}

TEST_F(DocViewTest, ACommandSentToTheViewReachesOnlyTheViewAndItsDocument) {
  CTabView* view = NewTab("a");
  g_docview.Take();
  // A command sent to the view itself starts there and goes on to its document, but not up to the
  // frames. The mask with kByMain alone therefore logs nothing.
  view->SendMessage(WM_COMMAND, kRouteFirst + (kByDoc | kByMain));
  EXPECT_EQ("document", g_docview.Take());
  view->SendMessage(WM_COMMAND, kRouteFirst + kByMain);
  EXPECT_EQ("", g_docview.Take());
}

TEST_F(DocViewTest, MouseActivationMakesAViewTheActiveView) {
  CTabView* a = NewTab("a");
  CTabView* b = NewTab("b");
  app.frame->MDIMaximize(b->GetParentFrame());
  g_docview.Take();
  // The frame of a clicked tab becomes the active child; its view the
  // active view, told so.
  app.frame->MDIActivate(a->GetParentFrame());
  EXPECT_EQ("b- / a+", g_docview.Take());
  EXPECT_EQ(a, a->GetParentFrame()->GetActiveView());
  // Clears the active view first, so that the click has a change to make and "a+" can appear in
  // the log.
  a->GetParentFrame()->SetActiveView<CView>(nullptr);
  EXPECT_EQ("a-", g_docview.Take());
  // What the system sends a view that is clicked.
  a->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(app.frame->m_hWnd), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  EXPECT_EQ(a, a->GetParentFrame()->GetActiveView());
  EXPECT_EQ("a+", g_docview.Take());
}

TEST_F(DocViewTest, TheKitFramesMenuBarShowsTheActiveTabsMenu) {
  CBCGMenuBar bar;
  ASSERT_TRUE(bar.Create(app.frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_MENUBAR));
  app.frame->RecalcLayout();
  EXPECT_EQ(DescribeMenuBar(bar), "&File>");
  CTabView* a = NewTab("a");
  EXPECT_EQ(DescribeMenuBar(bar), "&Page>");
  // The kit's bar shows the menu in place of the window's own, so the system reports none.
  EXPECT_EQ(nullptr, ::GetMenu(app.frame->m_hWnd));
  a->GetParentFrame()->SendMessage(WM_CLOSE);
  EXPECT_EQ(DescribeMenuBar(bar), "&File>");
  // The bar is a local object, so its window is destroyed before it goes out of scope.
  bar.DestroyWindow();
}

}  // namespace
}  // namespace tw::testing
