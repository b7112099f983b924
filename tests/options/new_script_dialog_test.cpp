// The New Script dialog (157) in both languages: the name and the type go
// in, no button is selected for type -1, and the choice comes back on OK
// only.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>

#include "options/NewScriptDlg.h"
#include "platform/testing/base.h"
#include "platform/testing/dialog.h"
#include "platform/testing/locale.h"
#include "platform/testing/mfc.h"
#include "platform/testing/msgbox.h"
#include "platform/testing/user.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

// The least application that MFC needs for running a dialog: InitInstance succeeds without
// creating a main window, so each test opens its dialog itself.
class CNewScriptTestApp : public CWinApp {
 public:
  BOOL InitInstance() override { return TRUE; }
};

// Members are built in the order declared and destroyed in reverse, so the session, the message
// boxes, the dialogs and the application are all there before the runner that uses the
// application, and outlast it.
class NewScriptDialogTest : public ::testing::Test {
 protected:
  // The constructor body runs after all members are built, so the application can be started here.
  NewScriptDialogTest() { EXPECT_TRUE(runner.Start()); }

  ManualClock clock;
  UserSession session;
  MessageBoxes boxes;
  Dialogs dialogs;
  CNewScriptTestApp app;
  AppRunner runner{app};
};

TEST_F(NewScriptDialogTest, TheNameAndTypeGoInAndComeBackOnOkOnly) {
  struct Language {
    LANGID id;
    UINT codePage;
    const char* caption;
  };
  // The caption is compared as raw bytes, so the Japanese text is given in the encoding of code
  // page 932 and holds only while that code page is in force.
  const Language languages[] = {
      {MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT), 1252, "New script"},
      // "New script" in Japanese, Shift_JIS.
      {MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), 932, "\x90\x56\x8b\x4b\x83\x58\x83\x4e\x83\x8a\x83\x76\x83\x67"},
  };
  struct Case {
    const char* name;
    int presetType;
    const char* presetName;
    int checkedShown;  // the radio button shown checked: 0, 1, -1 none
    int press;         // the radio button pressed, -1 none
    const char* typed; // nullptr: not typed
    int button;
    int type;          // after the dialog
    const char* result;
  };
  // The last row matters most: the other button is pressed and "other" is typed, yet after Cancel
  // the type is still 0 and the name "New Script". The first row shows that -1 survives OK when no
  // button is chosen.
  const Case cases[] = {
      {"no type preset: no button", -1, "", -1, -1, nullptr, IDOK, -1, ""},
      {"VBScript preset, JavaScript chosen", 0, "New Script", 0, 1, "test", IDOK, 1, "test"},
      {"JavaScript preset kept", 1, "New Script", 1, -1, nullptr, IDOK, 1, "New Script"},
      {"Cancel keeps the members", 0, "New Script", 0, 1, "other", IDCANCEL, 0, "New Script"},
  };
  for (const Language& language : languages) {
    SCOPED_TRACE(language.codePage);
    // Code page and locale are set before the dialog is built, as they decide which language of
    // the resource is loaded. They stay in force for all four cases.
    ScopedCodePage cp(language.codePage);
    ScopedThreadLocale locale(MAKELCID(language.id, SORT_DEFAULT));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      CNewScriptDlg dlg;
      EXPECT_EQ(-1, dlg.m_nType) << "on construction";
      EXPECT_TRUE(dlg.m_strName.IsEmpty()) << "on construction";
      dlg.m_nType = c.presetType;
      dlg.m_strName = c.presetName;
      // Registered before DoModal, which does not return until the dialog closes. The lambda runs
      // inside that call, so its references to the row and the language are still valid.
      dialogs.Expect(IDD_NEW_SCRIPT, [&](DialogDriver& d) {
        EXPECT_EQ(language.caption, d.Caption());
        EXPECT_EQ(c.presetName, d.Text(IDC_NEW_SCRIPT_NAME));
        EXPECT_EQ(c.checkedShown == 0, d.Checked(IDC_NEW_SCRIPT_VBS) != 0);
        EXPECT_EQ(c.checkedShown == 1, d.Checked(IDC_NEW_SCRIPT_JS) != 0);
        EXPECT_EQ("&VisualBasic Script", d.Text(IDC_NEW_SCRIPT_VBS));
        EXPECT_EQ("&JavaScript", d.Text(IDC_NEW_SCRIPT_JS));
        // Pressing happens after the preset state has been checked, otherwise the checks would see
        // the new choice.
        if (c.press >= 0) d.Check(c.press ? IDC_NEW_SCRIPT_JS : IDC_NEW_SCRIPT_VBS);
        if (c.typed) d.SetText(IDC_NEW_SCRIPT_NAME, c.typed);
        d.Press(c.button);
      });
      EXPECT_EQ(c.button, dlg.DoModal());
      // The members are read after the dialog has closed, when OK has copied the controls back or
      // Cancel has left them alone.
      EXPECT_EQ(c.type, dlg.m_nType);
      EXPECT_EQ(c.result, std::string(dlg.m_strName));
    }
  }
}

}  // namespace
}  // namespace tw::testing
