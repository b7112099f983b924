// Commands reach their handlers along the framework's route, which ends at
// the application.
#include "app_fixture.h"

#include "core/StringResource.h"

namespace tw::testing {
namespace {

// The ini file and the expected frame must be in place before Start, because the application
// starts up inside that call.
class AppCommands : public AppTest {
 protected:
  void SetUp() override {
    ExpectFrame();
    program.write("Tarnwick.ini", "[Generic]\r\n");
    ASSERT_TRUE(runner.Start());
  }
  AppRunner runner{app};
};

TEST_F(AppCommands, AboutShowsTheVersionAndTheProductAddressOverTheFrame) {
  std::string caption, version, link;
  HWND hOwner = nullptr;
  // The dialog is modal, so its driver is registered before the command is sent, and SendMessage
  // returns only once IDOK has closed it. The texts are copied out because the window is gone by
  // then.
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
  EXPECT_NE("", link);
  EXPECT_EQ(Frame()->m_hWnd, hOwner);
}

TEST_F(AppCommands, AnAcceleratorReachesItsHandlerUnlessTheCommandIsDisabled) {
  // PressKey names no window, so the frame must be in the foreground for F11 to reach its
  // accelerators.
  ASSERT_EQ(Frame()->m_hWnd, GetForegroundWindow());
  PressKey(VK_F11);
  EXPECT_EQ(1, app.nFullScreenCommands);
  app.bFullScreenEnabled = false;
  PressKey(VK_F11);
  EXPECT_EQ(1, app.nFullScreenCommands) << "a disabled command does nothing";
}

}  // namespace
}  // namespace tw::testing
