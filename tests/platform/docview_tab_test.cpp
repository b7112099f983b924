// A document with its child frame and view made from a template the way
// the program makes a tab, the titles that follow the document, and the
// end of a document with its last frame.
#include "docview_fixture.h"

namespace tw::testing {
namespace {

TEST_F(DocViewTest, ATabIsMadeHiddenThenUpdatedAndShownWithoutActivation) {
  CTabView* view = NewTab("a", false);
  ASSERT_NE(view, nullptr);
  // The frame's initial update without showing sent nothing; the program's
  // own initial update reached the view once; made hidden and shown without
  // activation, the tab is not active.
  EXPECT_EQ("a initial update", g_docview.Take());
  CFrameWnd* frame = view->GetParentFrame();
  EXPECT_TRUE(frame->IsKindOf(RUNTIME_CLASS(CTabFrame)));
  EXPECT_EQ(view, frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
  EXPECT_EQ(frame->GetActiveDocument(), view->GetDocument());
  EXPECT_EQ(&Template(), view->GetDocument()->GetDocTemplate());
  EXPECT_EQ("a", Documents());
  EXPECT_TRUE(frame->IsWindowVisible());
  EXPECT_EQ(nullptr, app.frame->MDIGetActive());
  static_cast<CMDIChildWnd*>(frame)->MDIActivate();
  EXPECT_EQ(frame, app.frame->MDIGetActive());
  EXPECT_EQ(app.tab_menu, ::GetMenu(app.frame->m_hWnd));
  g_docview.Take();

  // A second one made behind the first leaves the first active.
  NewTab("b", false);
  EXPECT_EQ("b initial update", g_docview.Take());
  EXPECT_EQ("a b", Documents());
  EXPECT_EQ("a", ActiveTab());
  NewTab("c");
  EXPECT_EQ("c initial update / a- / c+", g_docview.Take());
  EXPECT_EQ("c", ActiveTab());
}

TEST_F(DocViewTest, InitialUpdateFrameThatShowsUpdatesActivatesAndTellsTheView) {
  CDocument* doc = Template().CreateNewDocument();
  doc->SetTitle("a");
  CFrameWnd* frame = Template().CreateNewFrame(doc, nullptr);
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->IsWindowVisible());
  Template().InitialUpdateFrame(frame, doc, TRUE);
  EXPECT_TRUE(frame->IsWindowVisible());
  const std::string log = g_docview.Take();
  EXPECT_EQ(0u, log.find("a initial update / a+")) << log;
}

TEST_F(DocViewTest, OpeningANewDocumentNamesItAfterTheTemplateAndCounts) {
  CDocument* first = Template().OpenDocumentFile(nullptr);
  CDocument* second = Template().OpenDocumentFile(nullptr);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ("Untitled1 Untitled2", Documents());
  EXPECT_EQ("Untitled2", ActiveTab());
  // The application's new-file command goes through the only template.
  app.frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
  app.OnFileNew();
  EXPECT_EQ("Untitled1 Untitled2 Untitled3", Documents());
}

TEST_F(DocViewTest, TheTitlesFollowTheActiveDocument) {
  CTabView* a = NewTab("a");
  CTabView* b = NewTab("b");
  struct Case {
    const char* name;
    CTabView* activate;
    const char* retitle;  // the active document's new title, or null
    const char* child_text;
    const char* frame_text;
  };
  const Case kCases[] = {
      {"the newest tab", nullptr, nullptr, "b", "b - Exemplar"},
      {"another tab activated", a, nullptr, "a", "a - Exemplar"},
      {"the page's title changes", nullptr, "Example Domain", "Example Domain", "Example Domain - Exemplar"},
      {"back to the other", b, nullptr, "b", "b - Exemplar"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.activate) app.frame->MDIActivate(c.activate->GetParentFrame());
    CMDIChildWnd* child = app.frame->MDIGetActive();
    if (c.retitle) child->GetActiveDocument()->SetTitle(c.retitle);
    CString text;
    child->GetWindowText(text);
    EXPECT_STREQ(c.child_text, text);
    app.frame->GetWindowText(text);
    EXPECT_STREQ(c.frame_text, text);
  }
}

TEST_F(DocViewTest, ClosingTheLastFrameOfADocumentClosesIt) {
  CTabView* a = NewTab("a");
  NewTab("b");
  // A second frame on b's document: both are numbered.
  CDocument* b = app.frame->MDIGetActive()->GetActiveDocument();
  CFrameWnd* b2 = Template().CreateNewFrame(b, app.frame);
  ASSERT_NE(b2, nullptr);
  Template().InitialUpdateFrame(b2, b, FALSE);
  CString text;
  b2->GetWindowText(text);
  EXPECT_STREQ("b:2", text);
  g_docview.Take();

  a->GetParentFrame()->PostMessage(WM_CLOSE);
  runner->Pump();
  EXPECT_EQ("a closes / a deleted", g_docview.Take());  // a was not active
  EXPECT_EQ("b", Documents());

  b2->PostMessage(WM_CLOSE);  // b's other frame still shows it
  runner->Pump();
  EXPECT_EQ("b", Documents());
  app.frame->MDIGetActive()->GetWindowText(text);
  EXPECT_STREQ("b", text);  // the only frame again: no number
  g_docview.Take();

  app.frame->MDIGetActive()->PostMessage(WM_CLOSE);
  runner->Pump();
  EXPECT_EQ("b closes / b- / b deleted", g_docview.Take());
  EXPECT_EQ("", Documents());
  EXPECT_EQ("none", ActiveTab());
  EXPECT_EQ(app.frame_menu, ::GetMenu(app.frame->m_hWnd));
  app.frame->GetWindowText(text);
  EXPECT_STREQ("Exemplar", text);
}

TEST_F(DocViewTest, ClosingTheMainWindowClosesEveryDocument) {
  NewTab("a");
  NewTab("b");
  g_docview.Take();
  EXPECT_EQ(std::optional<int>(0), runner->Close());
  // In the order they were made; b was the active one.
  EXPECT_EQ("a closes / a deleted / b closes / b- / b deleted", g_docview.Take());
}

}  // namespace
}  // namespace tw::testing
