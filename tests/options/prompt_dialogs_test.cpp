// The text prompts (dialogs 196 and 286) in both languages: the caption as
// the caller set it, the prompt and first text in, the typed text back on OK
// only, and the masked prompt never showing what is typed.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>

#include "options/InputBoxDlg.h"
#include "options/MaskedInputBoxDlg.h"
#include "platform/testing/base.h"
#include "platform/testing/dialog.h"
#include "platform/testing/locale.h"
#include "platform/testing/mfc.h"
#include "platform/testing/msgbox.h"
#include "platform/testing/user.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

class CPromptTestApp : public CWinApp {
 public:
  BOOL InitInstance() override { return TRUE; }
};

class PromptDialogTest : public ::testing::Test {
 protected:
  PromptDialogTest() { EXPECT_TRUE(runner.Start()); }

  ManualClock clock;
  UserSession session;
  MessageBoxes boxes;
  Dialogs dialogs;
  CPromptTestApp app;
  AppRunner runner{app};
};

constexpr LANGID kLanguages[] = {MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT), MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)};

// Both prompts, one row each: what differs is the mask.
struct Prompt {
  const char* name;
  int id;
  bool masked;
};
constexpr Prompt kPrompts[] = {{"text prompt", IDD_INPUT_BOX, false}, {"masked prompt", IDD_MASKED_INPUT_BOX, true}};

TEST_F(PromptDialogTest, TheMembersGoInAndTheTypedTextComesBackOnOkOnly) {
  for (const LANGID language : kLanguages) {
    SCOPED_TRACE(language);
    ScopedCodePage cp(language == kLanguages[1] ? 932 : 1252);
    ScopedThreadLocale locale(MAKELCID(language, SORT_DEFAULT));
    for (const Prompt& p : kPrompts) {
      SCOPED_TRACE(p.name);
      for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        CInputBoxDlg plain;
        CMaskedInputBoxDlg masked;
        CDialog& dlg = p.masked ? static_cast<CDialog&>(masked) : plain;
        CString& text = p.masked ? masked.m_strText : plain.m_strText;
        CString& prompt = p.masked ? masked.m_strPrompt : plain.m_strPrompt;
        CString& caption = p.masked ? masked.m_strCaption : plain.m_strCaption;
        EXPECT_TRUE(text.IsEmpty() && prompt.IsEmpty() && caption.IsEmpty()) << "empty on construction";
        caption = "Tarnwick";
        prompt = "&Password:";
        text = "before";
        dialogs.Expect(p.id, [&](DialogDriver& d) {
          EXPECT_EQ("Tarnwick", d.Caption());
          // The template of the thread's language ("Cancel" in Shift_JIS).
          EXPECT_EQ(language == kLanguages[1] ? "\x83\x4c\x83\x83\x83\x93\x83\x5a\x83\x8b" : "Cancel",
                    d.Text(IDCANCEL));
          EXPECT_EQ("&Password:", d.Text(IDC_INPUT_PROMPT));
          EXPECT_EQ("before", d.Text(IDC_INPUT_TEXT));
          const HWND edit = d.Item(IDC_INPUT_TEXT);
          EXPECT_EQ(p.masked, (GetWindowLongA(edit, GWL_STYLE) & ES_PASSWORD) != 0);
          EXPECT_EQ(p.masked ? '*' : 0, SendMessageA(edit, EM_GETPASSWORDCHAR, 0, 0));
          SetFocus(edit);
          SendMessageA(edit, EM_SETSEL, 0, -1);
          TypeText("s3cr\x83\x65t");
          EXPECT_EQ("s3cr\x83\x65t", d.Text(IDC_INPUT_TEXT)) << "the control still holds the text";
          d.Press(ok ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(ok ? IDOK : IDCANCEL, dlg.DoModal());
        EXPECT_EQ(ok ? "s3cr\x83\x65t" : "before", std::string(text));
        EXPECT_EQ("&Password:", std::string(prompt));
        EXPECT_EQ("Tarnwick", std::string(caption));
      }
    }
  }
}

TEST_F(PromptDialogTest, AnEmptyCaptionShowsAnEmptyTitle) {
  for (const Prompt& p : kPrompts) {
    SCOPED_TRACE(p.name);
    CInputBoxDlg plain;
    CMaskedInputBoxDlg masked;
    CDialog& dlg = p.masked ? static_cast<CDialog&>(masked) : plain;
    dialogs.Expect(p.id, [&](DialogDriver& d) {
      EXPECT_EQ("", d.Caption());
      EXPECT_EQ("", d.Text(IDC_INPUT_TEXT));
      d.Press(IDOK);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
  }
}

}  // namespace
}  // namespace tw::testing
