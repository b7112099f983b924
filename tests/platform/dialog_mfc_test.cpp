// CDialog: data exchange both ways, validation that fails, command routing
// and the modal run answered by the test driver.
#include <string>

#include <afxwin.h>

#include "dialog_fixture.h"
#include "mfc_fixture.h"
#include "platform/testing/dialog.h"
#include "platform/testing/msgbox.h"

namespace {

// Runs a CDialog subclass through DoModal while a scripted driver plays the user, then checks the
// members that the exchange filled. This script is compiled into the template that each
// CGreetingDlg is built on. A test queues its driver steps with Dialogs::Expect before DoModal,
// because they run inside that call, when the controls exist. Members set beforehand reach the
// controls in OnInitDialog and come back on OK, both through DoDataExchange.
const char kScript[] =
    "248 DIALOGEX 0, 0, 200, 120\n"
    "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION\n"
    "CAPTION \"Welcome to Exemplar!\"\n"
    "BEGIN\n"
    "    AUTOCHECKBOX \"Import &Internet Explorer Favorites\", 1048, 4, 4, 150, 10\n"
    "    AUTOCHECKBOX \"Import &Netscape Bookmarks\", 1049, 4, 16, 150, 10\n"
    "    COMBOBOX 1058, 4, 30, 80, 60, CBS_DROPDOWNLIST\n"
    "    EDITTEXT 1070, 4, 50, 40, 12\n"
    "    EDITTEXT 1071, 4, 66, 80, 12\n"
    "    AUTORADIOBUTTON \"One\", 1080, 100, 4, 40, 10, WS_GROUP\n"
    "    AUTORADIOBUTTON \"Two\", 1081, 100, 16, 40, 10\n"
    "    DEFPUSHBUTTON \"OK\", IDOK, 100, 100, 40, 14, WS_GROUP\n"
    "    PUSHBUTTON \"Cancel\", IDCANCEL, 150, 100, 40, 14\n"
    "END\n";

// Static, so the script is compiled once, at first use, and the returned pointer stays valid: it
// points into storage that c owns. The result is null if no template was found.
LPCDLGTEMPLATE Template() {
  static tw::testing::CompiledDialogs c(kScript);
  return c.get(0);
}

class CGreetingDlg : public CDialog {
 public:
  enum { IDD = 248 };
  // The template is handed over from memory, so the dialog does not depend on a resource stored
  // under IDD.
  explicit CGreetingDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) { InitModalIndirect(Template()); }
  BOOL m_bImportIE = 0;
  BOOL m_bImportNS = 0;
  // -1 means that no entry is selected.
  int m_nPreset = -1;
  int m_nCount = 0;
  CString m_strName;
  int m_nRadio = -1;
  CComboBox m_wndPreset;
  int m_nApplied = 0;

 protected:
  // Runs in both directions, as pDX says. Each DDV call must directly follow the DDX call for its
  // value, since a failed check puts the focus on the control exchanged last. A failure also
  // abandons the rest: with "12" in 1070, the range check stops before the name is read.
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1058, m_wndPreset);
    DDX_Check(pDX, 1048, m_bImportIE);
    DDX_Check(pDX, 1049, m_bImportNS);
    DDX_CBIndex(pDX, 1058, m_nPreset);
    DDX_Text(pDX, 1070, m_nCount);
    DDV_MinMaxInt(pDX, m_nCount, 1, 9);
    DDX_Text(pDX, 1071, m_strName);
    DDV_MaxChars(pDX, m_strName, 5);
    // Takes the first button of the group. WS_GROUP on 1080 starts the group and WS_GROUP on the
    // OK button ends it, so 1080 is index 0 and 1081 is index 1.
    DDX_Radio(pDX, 1080, m_nRadio);
  }
  BOOL OnInitDialog() override {
    // The list is filled before the base OnInitDialog, which runs the first exchange: selecting
    // index 2 needs three entries to be there already.
    m_wndPreset.SubclassDlgItem(1058, this);
    for (const char* s : {"Nothing", "Original", "Like Opera"}) m_wndPreset.AddString(s);
    // Lets go of the combo box so that DDX_Control can attach m_wndPreset itself in the first
    // exchange.
    m_wndPreset.UnsubclassWindow();
    return CDialog::OnInitDialog();
  }
  void OnApply() { ++m_nApplied; }
  void OnNameChange() { ++m_nNameChanges; }

 public:
  int m_nNameChanges = 0;
  // FALSE writes the members to the controls, TRUE reads them back.
  BOOL Exchange(BOOL bSave) { return UpdateData(bSave); }

 protected:
  DECLARE_MESSAGE_MAP()
};

// 1049 is a check box, so clicking it arrives as a command and calls OnApply. Its neighbour 1048
// has no entry, and clicking that one counts nothing.
BEGIN_MESSAGE_MAP(CGreetingDlg, CDialog)
ON_COMMAND(1049, &CGreetingDlg::OnApply)
ON_EN_CHANGE(1071, &CGreetingDlg::OnNameChange)
END_MESSAGE_MAP()

class DialogMfcTest : public tw::testing::MfcTest {};

TEST_F(DialogMfcTest, ControlsNotifyNobodyWhileTheExchangeWritesThem) {
  tw::testing::Dialogs dialogs;
  CGreetingDlg dlg;
  dlg.m_strName = "Ann";
  dlg.m_nCount = 3;
  dialogs.Expect("Welcome to Exemplar!", [&](tw::testing::DialogDriver& d) {
    EXPECT_EQ("Ann", d.Text(1071));
    EXPECT_EQ(0, dlg.m_nNameChanges) << "showing the value is no change";
    d.SetText(1071, "Bob");
    EXPECT_EQ(1, dlg.m_nNameChanges) << "typing is";
    dlg.m_strName = "Cy";
    // Puts "Cy" in the edit control from the member. The count stays at 1, from the driver's
    // "Bob", because a write by the exchange is not reported as a change.
    EXPECT_TRUE(dlg.Exchange(FALSE));
    EXPECT_EQ("Cy", d.Text(1071));
    EXPECT_EQ(1, dlg.m_nNameChanges);
    d.Press(IDCANCEL);
  });
  dlg.DoModal();
}

TEST_F(DialogMfcTest, DataGoesInAtInitAndComesBackOnOk) {
  tw::testing::Dialogs dialogs;
  dialogs.Expect("Welcome to Exemplar!", [](tw::testing::DialogDriver& d) {
    // What the members held is in the controls.
    EXPECT_EQ(BST_UNCHECKED, d.Checked(1048));
    EXPECT_EQ(BST_CHECKED, d.Checked(1049));
    EXPECT_EQ(2, d.Selection(1058));
    EXPECT_EQ((std::vector<std::string>{"Nothing", "Original", "Like Opera"}), d.Items(1058));
    EXPECT_EQ("3", d.Text(1070));
    EXPECT_EQ(BST_CHECKED, d.Checked(1081));
    d.Check(1048);
    d.Check(1049, false);  // also a command the dialog's map routes to OnApply
    d.Select(1058, 0);
    // The leading space is accepted: the member comes back as 7.
    d.SetText(1070, " 7");
    d.SetText(1071, "abc");
    d.Check(1080);
    d.Press(IDOK);
  });
  CGreetingDlg dlg;
  dlg.m_bImportNS = TRUE;
  dlg.m_nPreset = 2;
  dlg.m_nCount = 3;
  dlg.m_nRadio = 1;
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(TRUE, dlg.m_bImportIE);
  EXPECT_EQ(FALSE, dlg.m_bImportNS);
  EXPECT_EQ(0, dlg.m_nPreset);
  EXPECT_EQ(7, dlg.m_nCount);
  EXPECT_EQ("abc", std::string(dlg.m_strName));
  EXPECT_EQ(0, dlg.m_nRadio);
  // Only the driver's click on 1049 counts. Setting that box from m_bImportNS at the start did not
  // call OnApply.
  EXPECT_EQ(1, dlg.m_nApplied);
  // The window is gone once DoModal returns, so the results above are read from the members, not
  // from the controls.
  EXPECT_EQ(nullptr, dlg.GetSafeHwnd());
}

// The radio group's value is the index of its checked button, -1 for none,
// both ways; a click on an auto radio button unchecks the others.
TEST_F(DialogMfcTest, TheRadioGroupExchangesTheCheckedIndexOrNone) {
  const struct {
    const char* name;
    int before;
    int click;  // -1: none
    UINT one, two;  // shown before the click
    int after;
  } cases[] = {
      {"none stays none", -1, -1, BST_UNCHECKED, BST_UNCHECKED, -1},
      {"none, then the second", -1, 1081, BST_UNCHECKED, BST_UNCHECKED, 1},
      {"the second, then the first", 1, 1080, BST_UNCHECKED, BST_CHECKED, 0},
      {"out of the group shows none", 5, -1, BST_UNCHECKED, BST_UNCHECKED, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tw::testing::Dialogs dialogs;
    dialogs.Expect("Welcome to Exemplar!", [&](tw::testing::DialogDriver& d) {
      EXPECT_EQ(c.one, d.Checked(1080));
      EXPECT_EQ(c.two, d.Checked(1081));
      if (c.click > 0) d.Check(c.click);
      d.Press(IDOK);
    });
    CGreetingDlg dlg;
    // OK validates every field, so the count needs a value from 1 to 9; the default 0 would keep
    // the dialog open.
    dlg.m_nCount = 3;
    dlg.m_nRadio = c.before;
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(c.after, dlg.m_nRadio);
  }
}

TEST_F(DialogMfcTest, FailedValidationComplainsKeepsTheDialogAndFocusesTheControl) {
  struct Case {
    const char* name;
    const char* count;
    const char* name_text;
    const char* message;
    int focus;
  };
  // Each row breaks one rule and keeps the other field valid. In the last one the count 5 passes,
  // so the exchange goes on to the name, whose six characters exceed the limit of five.
  static constexpr Case kCases[] = {
      {"not a number", "x1", "ok", "Please enter an integer.", 1070},
      {"out of range", "12", "ok", "Please enter an integer between 1 and 9.", 1070},
      {"too long", "5", "abcdef", "Enter no more than 5 characters.", 1071},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    tw::testing::MessageBoxes boxes;
    // Queued before the dialog runs, because the message box opens while the driver is still
    // inside Press(IDOK).
    boxes.Answer(IDOK, c.message);
    tw::testing::Dialogs dialogs;
    dialogs.Expect("Welcome to Exemplar!", [&](tw::testing::DialogDriver& d) {
      d.SetText(1070, c.count);
      d.SetText(1071, c.name_text);
      d.Press(IDOK);
      EXPECT_TRUE(IsWindowVisible(d.hwnd()));  // still open
      EXPECT_EQ(c.focus, d.Focus());
      // Cancel does not validate, so it closes the dialog with the bad text still in it and lets
      // DoModal return.
      d.Press(IDCANCEL);
    });
    CGreetingDlg dlg;
    dlg.m_nCount = 3;
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    // Shows that the complaint did appear: an unused answer would still be pending.
    EXPECT_EQ(0, boxes.pending());
  }
}

// The reporter is passed as a plain function, which can capture nothing, so the message is kept in
// a global.
std::string g_failure;
void CaptureFailure(const std::string& what) { g_failure = what; }

TEST_F(DialogMfcTest, UnexpectedDialogFailsWithItsCaptionAndIsCancelled) {
  tw::testing::Dialogs dialogs;
  tw::testing::SetFailureReporter(&CaptureFailure);
  CGreetingDlg dlg;
  INT_PTR result = dlg.DoModal();
  // Put back before the checks below, so that their failures and those of later tests reach
  // GoogleTest again.
  tw::testing::SetFailureReporter(&tw::testing::detail::GoogleTestReporter);
  EXPECT_EQ(IDCANCEL, result);
  EXPECT_EQ("unexpected dialog Welcome to Exemplar!", g_failure);
}

}  // namespace
