// The dialog manager's keyboard: tab order, groups, the default button,
// Enter, Esc, mnemonics and the close box.
#include <string>
#include <vector>

#include <windows.h>

#include "dialog_fixture.h"
#include "platform/testing/dialog.h"
#include "user_fixture.h"

namespace {

using tw::testing::DialogDriver;

// The tests depend on this order and on the WS_GROUP marks: the one on 20 opens the radio group
// and the one on 30 closes it, so the arrow keys stay among 20, 21 and 22. The label stands
// directly before edit 10, which is how its mnemonic finds the edit.
const char kScript[] =
    "1 DIALOGEX 0, 0, 200, 120\n"
    "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE\n"
    "CAPTION \"Keys\"\n"
    "BEGIN\n"
    "    LTEXT \"&Name:\", -1, 4, 4, 30, 8\n"
    "    EDITTEXT 10, 40, 4, 60, 12\n"
    "    AUTORADIOBUTTON \"&Red\", 20, 4, 20, 40, 10, WS_GROUP | WS_TABSTOP\n"
    "    AUTORADIOBUTTON \"&Green\", 21, 4, 32, 40, 10\n"
    "    AUTORADIOBUTTON \"&Blue\", 22, 4, 44, 40, 10, WS_DISABLED\n"
    "    AUTOCHECKBOX \"&Wrap\", 30, 4, 60, 40, 10, WS_GROUP\n"
    "    PUSHBUTTON \"&Apply\", 40, 4, 80, 40, 14\n"
    "    DEFPUSHBUTTON \"OK\", IDOK, 100, 100, 40, 14\n"
    "    PUSHBUTTON \"Cancel\", IDCANCEL, 150, 100, 40, 14\n"
    "END\n";

// Records the commands the dialog receives.
std::vector<std::string>* g_commands = nullptr;
// Does not end the dialog on any command, so the window outlives OK and Cancel and one test can
// send several. TRUE for WM_INITDIALOG leaves the first focus to the dialog manager.
INT_PTR CALLBACK RecordingProc(HWND, UINT msg, WPARAM wParam, LPARAM) {
  // BN_CLICKED is 0, the high word that the Enter and Esc commands carry as well, so those are
  // recorded too; edit notifications have nonzero codes and are dropped.
  if (msg == WM_COMMAND && g_commands && HIWORD(wParam) == BN_CLICKED)
    g_commands->push_back(std::to_string(LOWORD(wParam)));
  return msg == WM_INITDIALOG;
}

class DialogKeysTest : public tw::testing::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    // Static, so the script is compiled once for the suite and the template bytes outlive each
    // dialog.
    static tw::testing::CompiledDialogs compiled(kScript);
    m_dialog = CreateDialogIndirectParamA(nullptr, compiled.get(0), nullptr, RecordingProc, 0);
    ASSERT_NE(nullptr, m_dialog);
    g_commands = &m_commands;
  }
  // m_commands goes away with the fixture, so a late message must not find the pointer still set.
  void TearDown() override { g_commands = nullptr; }
  // Empties the record as it reads it, so each call covers just the commands since the last one;
  // clicks on 30 and then 40 would give "30 40".
  std::string Commands() {
    std::string s;
    for (auto& c : m_commands) s += (s.empty() ? "" : " ") + c;
    m_commands.clear();
    return s;
  }
  HWND m_dialog = nullptr;
  std::vector<std::string> m_commands;
};

TEST_F(DialogKeysTest, FocusStartsAtTheFirstTabStopAndTabWalksTheTemplateOrder) {
  DialogDriver d(m_dialog);
  EXPECT_EQ(10, d.Focus());
  // Tab stops: the edit, the first radio of its group, the check box, the
  // buttons; the disabled radio and the labels are skipped.
  std::vector<int> forward;
  for (int i = 0; i < 6; ++i) {
    d.Key(VK_TAB);
    forward.push_back(d.Focus());
  }
  EXPECT_EQ((std::vector<int>{20, 30, 40, IDOK, IDCANCEL, 10}), forward);
  // Shift+Tab from the first stop wraps to the last one.
  d.Key(VK_TAB, true);
  EXPECT_EQ(IDCANCEL, d.Focus());
}

TEST_F(DialogKeysTest, ArrowsMoveWithinTheGroupAndClickAutoRadios) {
  DialogDriver d(m_dialog);
  d.Key(VK_TAB);
  ASSERT_EQ(20, d.Focus());
  d.Key(VK_DOWN);
  EXPECT_EQ(21, d.Focus());
  EXPECT_EQ(BST_CHECKED, d.Checked(21));
  d.Key(VK_DOWN);  // the disabled third radio is passed over: back to the first
  EXPECT_EQ(20, d.Focus());
  EXPECT_EQ(BST_CHECKED, d.Checked(20));
  EXPECT_EQ(BST_UNCHECKED, d.Checked(21));
}

TEST_F(DialogKeysTest, EnterEscapeAndCloseSendTheirCommands) {
  DialogDriver d(m_dialog);
  EXPECT_EQ(IDOK, d.DefaultButton());
  d.Key(VK_RETURN);  // the focus is in the edit: the default button
  EXPECT_EQ("1", Commands());
  d.Key(VK_ESCAPE);
  EXPECT_EQ("2", Commands());
  // The procedure leaves WM_CLOSE unhandled, and the default dialog handling turns it into an
  // IDCANCEL command.
  SendMessageA(m_dialog, WM_CLOSE, 0, 0);
  EXPECT_EQ("2", Commands());
  // A focused push button takes Enter and shows as the default meanwhile.
  SetFocus(GetDlgItem(m_dialog, 40));
  // This message moves the default-button style along with the focus; TRUE says that wParam is a
  // window handle.
  SendMessageA(m_dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(m_dialog, 40)), TRUE);
  EXPECT_EQ(BS_DEFPUSHBUTTON, GetWindowLongA(GetDlgItem(m_dialog, 40), GWL_STYLE) & BS_TYPEMASK);
  EXPECT_EQ(BS_PUSHBUTTON, GetWindowLongA(GetDlgItem(m_dialog, IDOK), GWL_STYLE) & BS_TYPEMASK);
  d.Key(VK_RETURN);
  EXPECT_EQ("40", Commands());
  d.Key(VK_TAB, true);  // back to the check box: OK is the default again
  EXPECT_EQ(BS_DEFPUSHBUTTON, GetWindowLongA(GetDlgItem(m_dialog, IDOK), GWL_STYLE) & BS_TYPEMASK);
}

TEST_F(DialogKeysTest, SetDefIdMovesTheDefaultAndEnterFollows) {
  DialogDriver d(m_dialog);
  // The focus stays in the edit, so Enter goes to whichever button is the default.
  SendMessageA(m_dialog, DM_SETDEFID, IDCANCEL, 0);
  EXPECT_EQ(IDCANCEL, d.DefaultButton());
  EXPECT_EQ(BS_PUSHBUTTON, GetWindowLongA(GetDlgItem(m_dialog, IDOK), GWL_STYLE) & BS_TYPEMASK);
  d.Key(VK_RETURN);
  EXPECT_EQ("2", Commands());
}

TEST_F(DialogKeysTest, MnemonicsFocusTheNamedControl) {
  DialogDriver d(m_dialog);
  struct Case {
    const char* name;
    UINT message;
    char key;
    int focus;
    const char* commands;
  };
  static constexpr Case kCases[] = {
      {"a label names the next tab stop", WM_SYSCHAR, 'n', 10, ""},
      {"a check box is clicked", WM_SYSCHAR, 'w', 30, "30"},
      {"a push button is pressed", WM_SYSCHAR, 'a', 40, "40"},
      {"without Alt outside an edit", WM_CHAR, 'g', 21, "21"},
  };
  // The rows share one dialog and the focus carries over. The last row needs this: the row before
  // leaves the focus on button 40, whereas an edit would take a plain 'g' as typed text.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    MSG msg{GetFocus(), c.message, static_cast<WPARAM>(c.key), 0, 0, {}};
    EXPECT_TRUE(IsDialogMessageA(m_dialog, &msg));
    EXPECT_EQ(c.focus, d.Focus());
    EXPECT_EQ(c.commands, Commands());
  }
}

TEST_F(DialogKeysTest, MessagesOfOtherWindowsAreNotTaken) {
  HWND other = Top("other", {0, 0, 50, 50});
  MSG msg{other, WM_KEYDOWN, VK_TAB, 0, 0, {}};
  EXPECT_FALSE(IsDialogMessageA(m_dialog, &msg));
}

}  // namespace
