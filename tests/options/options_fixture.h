#pragma once
// An options page run inside the options dialog's container: an
// application started step by step (so the page keys go through its
// pre-translation), the manual clock, message boxes and dialogs answered by
// the test.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "options/SAPrefsDlg.h"
#include "platform/testing/base.h"
#include "platform/testing/dialog.h"
#include "platform/testing/mfc.h"
#include "platform/testing/msgbox.h"
#include "platform/testing/user.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

class COptionsTestApp : public CWinApp {
 public:
  BOOL InitInstance() override { return TRUE; }
};

class OptionPageTest : public ::testing::Test {
 protected:
  OptionPageTest() { EXPECT_TRUE(runner.Start()); }
  // Runs the container with the page and hands the container and the page
  // to check; what the dialog posted while it opened runs first, as it
  // would before the user's first key.
  template <class Check>
  INT_PTR Run(CSAPrefsSubDlg& page, Check check) {
    CSAPrefsDlg dlg;
    dlg.AddPage(page, "Page");
    dialogs.Expect(IDD_PREFS, [&](DialogDriver& d) {
      PumpMessages();
      DialogDriver p(page.m_hWnd);
      check(d, p);
    });
    return dlg.DoModal();
  }

  ManualClock clock;
  UserSession session;
  MessageBoxes boxes;
  Dialogs dialogs;
  COptionsTestApp app;
  AppRunner runner{app};
};

}  // namespace
}  // namespace tw::testing
