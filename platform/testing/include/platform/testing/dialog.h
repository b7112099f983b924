#pragma once
// Test driver of dialogs: answer modal dialogs while they run, and read a
// dialog's controls.
//
//   tw::testing::Dialogs dialogs;
//   dialogs.Expect(248, [](tw::testing::DialogDriver& d) {
//     d.Check(1049);
//     d.Select(1058, 0);
//     d.Press(IDOK);
//   });
//   ... code that runs the dialog ...
//
// While a Dialogs object lives, every modal dialog is given, once it is
// shown and before its loop waits, to the next expectation: it must name
// the dialog's template id (or its caption). A dialog that no expectation
// names fails the test with its caption and is ended with IDCANCEL; a
// dialog the handler leaves open fails the test and is ended with
// IDCANCEL too, so nothing waits. Expectations left unused fail the test
// when the object ends. Without a Dialogs object a modal dialog runs its
// own loop (a test ends it from a timer or a posted message).
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/testing/msgbox.h"

namespace tw::testing {

// A running dialog as a user sees it. Control ids are the template's.
class DialogDriver {
 public:
  explicit DialogDriver(HWND dialog) : m_dialog(dialog) {}
  HWND hwnd() const { return m_dialog; }
  HWND Item(int id) const { return GetDlgItem(m_dialog, id); }
  std::string Caption() const;

  std::string Text(int id) const;
  // Replaces a control's text as typing would (the edit's notifications).
  void SetText(int id, const std::string& text);
  int Checked(int id) const { return static_cast<int>(IsDlgButtonChecked(m_dialog, id)); }
  // Clicks the box when its state differs (BN_CLICKED), then makes sure
  // of the state.
  void Check(int id, bool on = true);
  // A user's pick of item index: a combo box opens, takes it (CBN_DROPDOWN,
  // CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP); a list box takes it
  // (LBN_SELCHANGE with LBS_NOTIFY).
  void Select(int id, int index);
  int Selection(int id) const;
  std::vector<std::string> Items(int id) const;
  // Clicks the button (BM_CLICK); an id without a button sends the
  // dialog WM_COMMAND as a menu would.
  void Press(int id);
  // A key as the dialog manager takes it (IsDialogMessage), with Shift held
  // when asked; what it posts is dispatched.
  void Key(UINT vk, bool shift = false);
  // The id of the control holding the focus (its child in the dialog), 0.
  int Focus() const;
  // DM_GETDEFID's id, 0 when none.
  int DefaultButton() const;
  // One line per control: class id "text" style-bits (x,y wxh).
  std::string Tree() const;

 private:
  HWND m_dialog;
};

// The control tree of any dialog or window (see DialogDriver::Tree).
std::string DescribeControls(HWND parent);

class Dialogs {
 public:
  using Handler = std::function<void(DialogDriver&)>;
  Dialogs();
  ~Dialogs();
  Dialogs(const Dialogs&) = delete;
  Dialogs& operator=(const Dialogs&) = delete;

  Dialogs& Expect(int template_id, Handler handler);
  Dialogs& Expect(std::string caption, Handler handler);
  size_t pending() const { return m_expected.size(); }
  // One line per dialog shown: "248 Welcome to Exemplar!".
  const std::vector<std::string>& shown() const { return m_shown; }

 private:
  struct Expected {
    int template_id = -1;
    std::string caption;
    Handler handler;
  };
  void OnDialog(HWND dialog);
  std::deque<Expected> m_expected;
  std::vector<std::string> m_shown;
  std::function<void(HWND)> m_previous;
};

}  // namespace tw::testing
