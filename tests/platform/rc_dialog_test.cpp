// The resource compiler's dialogs: the templates it writes, read back by the
// dialog manager, and its build-time checks.
#include <string>

#include <windows.h>

#include "dialog_fixture.h"
#include "platform/testing/base.h"
#include "platform/testing/dialog.h"
#include "platform/testing/user.h"

namespace {

using tw::testing::CompiledDialogs;
using tw::testing::run_rc;

TEST(RcDialog, TemplateBecomesTheControlTreeInPixels) {
  tw::testing::ManualClock clock;
  tw::testing::UserSession session;
  // Dialog units become pixels at 7/4 across and 13/8 down: the label at 4, 8 sized 40 x 8 lands
  // at 7,13 with 70x13. Id -1 is kept in 16 bits and reads back as 65535. The combo box's height
  // of 50 covers its dropped list, so the closed box is only 20 pixels high.
  CompiledDialogs dialogs(
      "248 DIALOGEX 0, 0, 200, 100\n"
      "STYLE DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION\n"
      "CAPTION \"Welcome to Exemplar!\"\n"
      "FONT 9, \"MS Shell Dlg\", 0, 0, 0x1\n"
      "BEGIN\n"
      "    LTEXT \"Hello\", -1, 4, 8, 40, 8\n"
      "    AUTOCHECKBOX \"Import &Internet Explorer Favorites\", 1048, 8, 16, 100, 10\n"
      "    CONTROL \"\", 1049, \"Button\", BS_AUTOCHECKBOX | WS_TABSTOP | NOT WS_VISIBLE, 8, 28, 100, 10\n"
      "    COMBOBOX 1058, 8, 40, 60, 50, CBS_DROPDOWNLIST | WS_VSCROLL\n"
      "    EDITTEXT 1060, 8, 56, 60, 12, ES_AUTOHSCROLL | NOT WS_BORDER, WS_EX_CLIENTEDGE\n"
      "    DEFPUSHBUTTON \"OK\", IDOK, 140, 80, 50, 14\n"
      "END\n");
  HWND d = CreateDialogIndirectParamA(nullptr, dialogs.get(0), nullptr, nullptr, 0);
  ASSERT_NE(nullptr, d);
  char caption[64];
  GetWindowTextA(d, caption, sizeof caption);
  EXPECT_STREQ("Welcome to Exemplar!", caption);
  // The template's size is that of the client area, so the caption and the frame are not counted
  // in it.
  RECT client;
  GetClientRect(d, &client);
  EXPECT_EQ(350, client.right);   // 200 * 7 / 4
  EXPECT_EQ(163, client.bottom);  // 100 * 13 / 8, rounded
  // Statics take WS_GROUP, buttons WS_TABSTOP; NOT takes a default away.
  EXPECT_EQ(
      "Static 65535 \"Hello\" 0x50020000 (7,13 70x13)\n"
      "Button 1048 \"Import &Internet Explorer Favorites\" 0x50010003 (14,26 175x16)\n"
      "Button 1049 \"\" 0x40010003 (14,46 175x16)\n"
      "ComboBox 1058 \"\" 0x50210003 (14,65 105x20)\n"
      "Edit 1060 \"\" 0x50010080 (14,91 105x20)\n"
      "Button 1 \"OK\" 0x50010001 (245,130 88x23)\n",
      tw::testing::DescribeControls(d));
  DestroyWindow(d);
}

TEST(RcDialog, JapaneseTextsArriveInTheCodePage) {
  tw::testing::ManualClock clock;
  tw::testing::UserSession session;
  // GetWindowTextA returns bytes in the active code page, so 932 has to be in force when the
  // caption is read.
  tw::testing::ScopedCodePage cp(932);
  // The script holds dialog 1 in two languages. The prefix selects the templates of language
  // 0x0411, so get(0) is the Japanese dialog although it comes second in the script.
  CompiledDialogs dialogs(
      "1 DIALOG 0, 0, 40, 20\nCAPTION \"Settings\"\nBEGIN\nEND\n"
      "LANGUAGE 0x11, 1\n1 DIALOG 0, 0, 40, 20\nCAPTION \"\xE8\xA8\xAD\xE5\xAE\x9A\"\nBEGIN\nEND\n",
      "kDialog0411_");
  HWND d = CreateDialogIndirectParamA(nullptr, dialogs.get(0), nullptr, nullptr, 0);
  ASSERT_NE(nullptr, d);
  char caption[16];
  GetWindowTextA(d, caption, sizeof caption);
  EXPECT_STREQ("\x90\xDD\x92\xE8", caption);  // the two characters in code page 932
  DestroyWindow(d);
}

TEST(RcDialog, BuildTimeChecks) {
  struct Case {
    const char* name;
    const char* body;
    const char* diagnostic;  // "" when the script compiles
  };
  // The wrapper around a body takes three lines, so its first statement is at d.rc:4 and its
  // second at d.rc:5. A spin control with UDS_AUTOBUDDY takes the window before it as its buddy,
  // so the order of the statements decides which control it drives. Id -1 is exempt from the
  // duplicate check because labels share it.
  static constexpr Case kCases[] = {
      {"duplicate id", "EDITTEXT 10, 0, 0, 9, 9\nPUSHBUTTON \"a\", 10, 0, 0, 9, 9\n",
       "d.rc:5: error: control id 10 is used twice in dialog 5 (first at d.rc:4)"},
      {"statics may share -1", "LTEXT \"a\", -1, 0, 0, 9, 9\nLTEXT \"b\", -1, 0, 0, 9, 9\n", ""},
      {"spin after its edit", "EDITTEXT 10, 0, 0, 9, 9\nCONTROL \"\", 11, \"msctls_updown32\", UDS_AUTOBUDDY, 0, 0, 9, 9\n",
       ""},
      {"spin after a label",
       "LTEXT \"a\", 9, 0, 0, 9, 9\nCONTROL \"\", 11, \"msctls_updown32\", UDS_AUTOBUDDY | UDS_SETBUDDYINT, 0, 0, 9, 9\n",
       "d.rc:5: error: spin control 11 of dialog 5 follows control 9 of class Static: its buddy edit must come right "
       "before it"},
      {"spin first", "CONTROL \"\", 11, \"msctls_updown32\", UDS_AUTOBUDDY, 0, 0, 9, 9\n",
       "d.rc:4: error: spin control 11 of dialog 5 is the first control: its buddy must come right before it"},
      {"unknown statement", "SLIDER 3, 0, 0, 9, 9\n", "d.rc:4: error: unknown dialog control statement SLIDER"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto r = run_rc({{"d.rc", std::string("LANGUAGE 9, 1\n5 DIALOG 0, 0, 50, 50\nBEGIN\n") + c.body + "END\n"}},
                    {"d.rc"});
    // An empty text ends at its first character, which selects the branch for scripts that
    // compile. Otherwise the text may stand anywhere in the diagnostics.
    if (*c.diagnostic) {
      EXPECT_EQ(1, r.status);
      EXPECT_NE(std::string::npos, r.diagnostics.find(c.diagnostic)) << r.diagnostics;
    } else {
      EXPECT_EQ(0, r.status) << r.diagnostics;
    }
  }
}

}  // namespace
