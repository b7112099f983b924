// What the frame shows for the active tab outside its page: the progress
// pane, the status text (in the title while the status bar is hidden), and
// the edit commands acting on the address edit.
#include "tabs_fixture.h"

#include "platform/testing/clipboard.h"

namespace tw::testing {
namespace {

class ViewCallbacks : public TabsTest {
 protected:
  CMainStatusBar& Status() { return Frame()->GetStatusBar(); }
};

TEST_F(ViewCallbacks, TheProgressPaneShowsABarOrDone) {
  ASSERT_TRUE(Start());
  struct Case {
    long progress, maximum;
    long shown, total;  // the bar's value and range; total -1: no bar
    const char* text;
  };
  const Case cases[] = {
      {150, 100, 100, 100, ""},   // a full bar
      {-5, 100, 0, 100, ""},      // an empty one
      {30, 200, 30, 200, ""},
      {0, 0, 0, -1, "Done"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.progress) + "/" + std::to_string(c.maximum));
    Frame()->SetProgressPane(c.progress, c.maximum);
    if (c.total >= 0) {
      EXPECT_EQ(c.total, Status().GetPaneProgressTotal(2));
      EXPECT_EQ(c.shown, Status().GetPaneProgress(2));
    } else {
      EXPECT_EQ(-1, Status().GetPaneProgressTotal(2));
    }
    EXPECT_EQ(c.text, std::string(Status().GetPaneText(2)));
  }
}

TEST_F(ViewCallbacks, StatusTextsOfTheActiveTabGoToThePaneOrTheTitle) {
  ServePage("a");
  ServePage("b");
  ASSERT_TRUE(Start());
  CQuillmarView* pA = Frame()->OpenNewWindow(PageURL("a").c_str(), TRUE);
  CQuillmarView* pB = Frame()->OpenNewWindow(PageURL("b").c_str(), FALSE);
  LoadAll();
  ASSERT_EQ(pA, GetActiveBrowserView());
  Frame()->OnViewStatusText(pA, "hello");
  EXPECT_EQ("hello", std::string(Status().GetPaneText(0)));
  Frame()->OnViewStatusText(pB, "background");
  EXPECT_EQ("hello", std::string(Status().GetPaneText(0))) << "a background tab changes nothing";
  // A gesture trail on screen drops the text.
  Frame()->SetGestureShown(TRUE);
  Frame()->OnViewStatusText(pA, "dropped");
  EXPECT_EQ("hello", std::string(Status().GetPaneText(0)));
  Frame()->SetGestureShown(FALSE);
  // With the status bar hidden the title carries it.
  Status().ShowWindow(SW_HIDE);
  Frame()->OnViewStatusText(pA, "in the title");
  CString title;
  Frame()->GetWindowText(title);
  EXPECT_EQ("Tarnwick - in the title", std::string(title));
  Frame()->OnViewStatusText(pA, "");
  Frame()->GetWindowText(title);
  EXPECT_EQ("Tarnwick", std::string(title));
}

TEST_F(ViewCallbacks, EditCommandsActOnTheFocusedAddressEditElseBeep) {
  ASSERT_TRUE(Start());
  ScopedClipboard clipboard;
  CWnd* pEdit = Frame()->GetAddressBar().GetEdit();
  ASSERT_NE(nullptr, pEdit);
  pEdit->SetFocus();
  pEdit->SetWindowText("http://x.test/");
  Frame()->SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL);
  Frame()->SendMessage(WM_COMMAND, ID_EDIT_COPY);
  EXPECT_EQ("http://x.test/", clipboard.Text().value_or("(none)"));
  Frame()->SendMessage(WM_COMMAND, ID_EDIT_CUT);
  EXPECT_EQ("", std::string(Frame()->GetAddressBar().GetAddressText()));
  Frame()->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
  EXPECT_EQ("http://x.test/", std::string(Frame()->GetAddressBar().GetAddressText()));
  Frame()->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
  EXPECT_EQ("", std::string(Frame()->GetAddressBar().GetAddressText())) << "the paste undone";
  EXPECT_TRUE(IsCommandEnabled(Frame(), ID_EDIT_UNDO));
  EXPECT_TRUE(IsCommandEnabled(Frame(), ID_EDIT_PASTE));

  // Nothing of the bars has the focus: a beep, the edit unchanged.
  ::SetFocus(Frame()->m_hWnd);
  ClearBeeps();
  Frame()->SendMessage(WM_COMMAND, ID_EDIT_CUT);
  EXPECT_EQ(std::vector<UINT>{1}, Beeps());
  EXPECT_EQ("", std::string(Frame()->GetAddressBar().GetAddressText()));
  EXPECT_EQ("http://x.test/", clipboard.Text().value_or("(none)")) << "nothing was cut";
}

}  // namespace
}  // namespace tw::testing
