// Commands reach their handlers along the framework's route, which ends at
// the application.
#include "app_fixture.h"

#include "browser/QuillmarDoc.h"
#include "browser/QuillmarView.h"
#include "core/StringResource.h"
#include "platform/testing/engine.h"

#include <bcgkeymap.h>
#include <engine/com_browser.h>

#include <algorithm>

namespace tw::testing {
namespace {

// Each test starts with the frame running on a folder that already has settings, so no welcome
// dialog comes up. The fixture has registered the browser as the default, so that question stays
// away too.
class AppCommands : public AppTest {
 protected:
  void SetUp() override {
    ExpectFrame();
    program.write("Tarnwick.ini", "[Generic]\r\n");
    // A fatal failure here keeps the test body from running, which is why the bodies use Frame()
    // without a null check.
    ASSERT_TRUE(runner.Start());
  }
  AppRunner runner{app};
};

TEST_F(AppCommands, AboutShowsTheVersionAndTheProductAddressOverTheFrame) {
  std::string caption, version, link;
  HWND hOwner = nullptr;
  // The answer is set up before the command is sent, because SendMessage returns only after the
  // modal box has ended. Owner and texts are read inside the handler, while the box still exists.
  dialogs.Expect(IDD_ABOUTBOX, [&](DialogDriver& d) {
    caption = d.Caption();
    version = d.Text(IDC_VERSION_TEXT);
    link = d.Text(IDC_PRODUCT_LINK);
    hOwner = GetWindow(d.hwnd(), GW_OWNER);
    d.Press(IDOK);
  });
  Frame()->SendMessage(WM_COMMAND, ID_APP_ABOUT);
  EXPECT_EQ("Version Information", caption);
  EXPECT_EQ("Tarnwick Version 1.56", version);
  EXPECT_EQ(std::string(LoadStringResource(IDS_PRODUCT_URL)), link);
  // Without this check, two empty strings would satisfy the comparison above.
  EXPECT_NE("", link);
  EXPECT_EQ(Frame()->m_hWnd, hOwner);
}

TEST_F(AppCommands, TheAboutBoxsLinkOpensTheProductPageInANewTabAndClosesTheBox) {
  ServedPages pages;
  pages.Serve(std::string(LoadStringResource(IDS_PRODUCT_URL)), "<title>Product</title>");
  dialogs.Expect(IDD_ABOUTBOX, [&](DialogDriver& d) {
    RECT r;
    GetClientRect(d.Item(IDC_PRODUCT_LINK), &r);
    // The click lands 2 pixels inside the link's left edge at half its height. No button is
    // pressed, so ending the box is left to the link.
    Click(ScreenPoint(d.Item(IDC_PRODUCT_LINK), 2, r.bottom / 2));
  });
  Frame()->SendMessage(WM_COMMAND, ID_APP_ABOUT);
  ASSERT_EQ(1, Frame()->GetTabCount()) << "the box ended on the click";
  CQuillmarView* pView = Frame()->GetTabView(0);
  ASSERT_NE(nullptr, pView);
  // The new tab's navigation has to complete before its address is compared.
  tw::testing::CompleteNavigation(*tw::engine::com::BrowserOf(pView->m_pBrowserApp));
  EXPECT_EQ(std::string(LoadStringResource(IDS_PRODUCT_URL)), std::string(pView->GetLocationURL()));
}

TEST_F(AppCommands, AnAcceleratorReachesItsHandlerUnlessTheCommandIsDisabled) {
  // Pressed keys go to the foreground window, so the accelerator can only be tested while the
  // frame is in front.
  ASSERT_EQ(Frame()->m_hWnd, GetForegroundWindow());
  AddProbeAccelerator();
  PressKey(CTestQuillmarApp::kProbeKey);
  EXPECT_EQ(1, app.nProbeCommands);
  // OnUpdateProbe reads this flag. The first press has raised the count to 1, and the second must
  // leave it there.
  app.bProbeEnabled = false;
  PressKey(CTestQuillmarApp::kProbeKey);
  EXPECT_EQ(1, app.nProbeCommands) << "a disabled command does nothing";
}

}  // namespace
}  // namespace tw::testing

namespace tw::testing {
namespace {

// The kit's keyboard map over the running frame: its template comes with
// the program's resources, its rows name the frame's keys by the menu.
TEST_F(AppCommands, TheKitsKeyboardMapNamesTheFramesKeysByTheirMenuItems) {
  std::string caption;
  std::vector<std::string> rows;
  HWND hOwner = nullptr;
  dialogs.Expect(BCGKEYMAP_IDD, [&](DialogDriver& d) {
    caption = d.Caption();
    rows = d.Items(BCGKEYMAP_IDC_LIST);
    hOwner = GetWindow(d.hwnd(), GW_OWNER);
    d.Press(IDCANCEL);
  });
  CBCGKeyboardMapDlg dlg(Frame());
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ("Help Keyboard", caption);
  EXPECT_EQ(Frame()->m_hWnd, hOwner);
  // Rows read as name, tab, key. Only two are looked up, so further keys in the menu do not
  // disturb the test.
  for (const char* row : {"Select All\tCtrl+A", "New Window\tCtrl+Shift+N"})
    EXPECT_NE(rows.end(), std::find(rows.begin(), rows.end(), row)) << row;
}

}  // namespace
}  // namespace tw::testing
