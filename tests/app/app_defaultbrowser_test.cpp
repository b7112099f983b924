// The default-browser question of start-up: when it is asked, what "Yes"
// registers, and the check box that counts for every answer.
#include "app_fixture.h"

namespace tw::testing {
namespace {

class AppDefaultBrowser : public AppTest {};

TEST_F(AppDefaultBrowser, TheQuestionRegistersOnYesAndKeepsTheBoxOnEveryAnswer) {
  enum Answer { kNotAsked, kYes, kNo };
  struct Case {
    const char* name;
    int query;        // QueryDefaultBrowser
    bool is_default;  // before the start
    Answer answer;
    bool tick;  // "Do not show this dialog again"
    bool registered;
    int query_after;
  };
  const Case cases[] = {
      {"the question switched off", 0, false, kNotAsked, false, false, 0},
      {"already the default browser", 1, true, kNotAsked, false, true, 1},
      {"Yes", 1, false, kYes, false, true, 1},
      {"Yes, not again", 1, false, kYes, true, true, 0},
      {"No", 1, false, kNo, false, false, 1},
      {"No, not again", 1, false, kNo, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectFrame();
    SetDefaultBrowser(c.is_default);
    program.write("Tarnwick.ini", "[Generic]\r\nQueryDefaultBrowser=" + std::to_string(c.query) + "\r\n");
    const size_t nShownBefore = dialogs.shown().size();
    HWND hOwner = nullptr;
    int initiallyTicked = -1;
    if (c.answer != kNotAsked) {
      dialogs.Expect(IDD_DEFAULT_BROWSER, [&](DialogDriver& d) {
        hOwner = GetWindow(d.hwnd(), GW_OWNER);
        initiallyTicked = d.Checked(IDC_NO_MORE_QUERY);
        if (c.tick) d.Check(IDC_NO_MORE_QUERY);
        d.Press(c.answer == kYes ? IDOK : IDCANCEL);
      });
    }
    CTestQuillmarApp rowApp;
    AppRunner runner(rowApp);
    ASSERT_TRUE(runner.Start());
    EXPECT_EQ(c.answer == kNotAsked ? 0u : 1u, dialogs.shown().size() - nShownBefore);
    if (c.answer != kNotAsked) {
      EXPECT_EQ("228 Default Browser", dialogs.shown().back());
      EXPECT_EQ(rowApp.GetMainFrame()->m_hWnd, hOwner);
      EXPECT_EQ(0, initiallyTicked);
    }
    EXPECT_EQ(c.registered, IsDefaultBrowser() != FALSE);
    EXPECT_EQ(c.query_after, rowApp.GetMainFrame()->GetSettings().QueryDefaultBrowser);
    EXPECT_EQ(std::optional<int>(0), runner.Close());
  }
}

TEST_F(AppDefaultBrowser, ClosingTheWindowDuringTheQuestionEndsTheStart) {
  ExpectFrame();
  SetDefaultBrowser(false);
  program.write("Tarnwick.ini", "[Generic]\r\nQueryDefaultBrowser=1\r\n");
  HWND hFrame = nullptr;
  dialogs.Expect(IDD_DEFAULT_BROWSER, [&](DialogDriver& d) {
    // Another program asks the main window to close while the box is up:
    // the frame stays under the box until it is answered.
    hFrame = GetWindow(d.hwnd(), GW_OWNER);
    SendMessageA(hFrame, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(hFrame));
    d.Press(IDCANCEL);
  });
  CTestQuillmarApp rowApp;
  AppRunner runner(rowApp);
  // The close comes once the question has ended, and ends the program.
  ASSERT_TRUE(runner.Start());
  runner.Pump();
  EXPECT_TRUE(runner.quit_pending());
  EXPECT_FALSE(IsWindow(hFrame));
  runner.Finish();
  EXPECT_EQ(nullptr, rowApp.GetMainFrame());
  EXPECT_FALSE(IsDefaultBrowser());
}

}  // namespace
}  // namespace tw::testing
