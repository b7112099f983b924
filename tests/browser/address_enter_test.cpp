// Enter in the address bar as the frame's loop takes it (the rebar's
// dialog-key handling makes it IDOK for the frame): the active tab
// navigates, Shift (or AddressBarNewWindow) opens a new tab, Ctrl runs the
// address menu, and the typed text heads the history.
#include "tabs_fixture.h"

#include "platform/testing/keyboard.h"
#include "platform/testing/oledrag.h"

namespace tw::testing {
namespace {

// Serves pages a, b and c up front so that the addresses typed in the navigation tests have
// something to load. A test calls Start(), then Enter() for each typed address, and afterwards
// compares TabURLs() and History().
class AddressEnter : public TabsTest {
 protected:
  AddressEnter() {
    for (const char* name : {"a", "b", "c"}) ServePage(name);
  }
  CWnd* Edit() { return Frame()->GetAddressBar().GetEdit(); }
  // Types the text into the address edit and presses Enter there.
  void Enter(const std::string& text) {
    CWnd* pEdit = Edit();
    // A failed ASSERT here returns from Enter() alone; the calling test goes on and fails at its
    // own checks.
    ASSERT_NE(nullptr, pEdit);
    pEdit->SetFocus();
    pEdit->SetWindowText(text.c_str());
    MSG msg{pEdit->m_hWnd, WM_KEYDOWN, VK_RETURN, 1};
    // The key is offered to the pre-translate chain first, as a message loop does, and is
    // dispatched to the edit only if no window up to the frame claimed it. Without this step the
    // frame's handling of Enter would be bypassed.
    if (!CWnd::WalkPreTranslateTree(Frame()->m_hWnd, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // Finishes the loads, so callers can compare tab addresses at once.
    LoadAll();
  }
  // Returns the frame's history, newest first and joined by blanks. Along the way it rebuilds the
  // same string from the combo's items, so each call also checks that the two lists agree.
  std::string History() {
    std::string out;
    for (const CString& s : Frame()->GetURLHistory()) out += (out.empty() ? "" : " ") + std::string(s);
    CComboBox& combo = Frame()->GetAddressBar().GetCombo();
    std::string items;
    for (int i = 0; i < combo.GetCount(); ++i) {
      CString s;
      combo.GetLBText(i, s);
      items += (items.empty() ? "" : " ") + std::string(s);
    }
    EXPECT_EQ(out, items) << "the combo's list follows the history";
    return out;
  }
};

TEST_F(AddressEnter, EnterNavigatesTheActiveTabAndShiftOpensANewOne) {
  ASSERT_TRUE(Start("NewTabPosition=0\r\nActiveAddressBar=1\r\nAddressBarHistoryCount=5\r\n"));
  // No tab yet: a new one.
  Enter(PageURL("a"));
  EXPECT_EQ(PageURL("a"), TabURLs());
  Enter(PageURL("b"));
  EXPECT_EQ(PageURL("b"), TabURLs()) << "the active tab navigated";
  {
    ScopedKeyboard keys;
    // Shift has to be down while Enter() runs, because the key state is looked at when the message
    // is handled; hence the release comes after the call.
    keys.Press(VK_SHIFT);
    Enter(PageURL("c"));
    keys.Release(VK_SHIFT);
  }
  EXPECT_EQ(PageURL("b") + " " + PageURL("c"), TabURLs());
  // The order typed was a, b, c. The history still holds a, although b replaced it in its tab.
  EXPECT_EQ(PageURL("c") + " " + PageURL("b") + " " + PageURL("a"), History());
  // An empty text does nothing at all.
  Enter("");
  EXPECT_EQ(2, Frame()->GetTabCount());
  EXPECT_EQ(PageURL("c") + " " + PageURL("b") + " " + PageURL("a"), History());
}

TEST_F(AddressEnter, TheSettingInvertsShiftAndCtrlLeavesTheHistoryAlone) {
  ASSERT_TRUE(Start("AddressBarNewWindow=1\r\nActiveAddressBar=1\r\nAddressBarHistoryCount=5\r\n"));
  Enter(PageURL("a"));
  Enter(PageURL("b"));
  EXPECT_EQ(2, Frame()->GetTabCount()) << "Enter alone opens a new tab";
  {
    ScopedKeyboard keys;
    keys.Press(VK_SHIFT);
    Enter(PageURL("c"));
    keys.Release(VK_SHIFT);
  }
  EXPECT_EQ(2, Frame()->GetTabCount()) << "Shift+Enter navigates the active tab";
  const std::string before = History();
  {
    ScopedKeyboard keys;
    keys.Press(VK_CONTROL);
    // With no "AddrMenu.ini" the menu cannot be read: its box says so.
    boxes.Answer(IDOK);
    // The answer to the box is queued before this call, since the box opens while the key is being
    // handled.
    Enter("keyword");
    keys.Release(VK_CONTROL);
  }
  EXPECT_EQ(before, History());
}

// With a count of 3, typing a b c d drops a, the oldest. Typing a b a gives "a b": the repeat
// moves to the front and leaves no second entry. A count of 0 keeps nothing.
TEST_F(AddressEnter, TheHistoryMovesRepeatsToTheFrontAndKeepsItsCount) {
  struct Case {
    int count;
    std::vector<std::string> typed;
    std::string expected;
  };
  const Case cases[] = {
      {3, {"a", "b", "c", "d"}, "d c b"},
      {3, {"a", "b", "a"}, "a b"},
      {1, {"a", "b"}, "b"},
      {0, {"a", "b"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    CTestQuillmarApp caseApp;
    ExpectFrame();
    // Each case runs its own application, and the count has to be in the settings file before that
    // application starts.
    program.write("Tarnwick.ini", "[Generic]\r\nAddressBarHistoryCount=" + std::to_string(c.count) + "\r\n");
    AppRunner caseRunner(caseApp);
    ASSERT_TRUE(caseRunner.Start());
    CMainFrame* pFrame = caseApp.GetMainFrame();
    CWnd* pEdit = pFrame->GetAddressBar().GetEdit();
    for (const std::string& name : c.typed) {
      pEdit->SetFocus();
      pEdit->SetWindowText(PageURL(name).c_str());
      // Sends the command straight to the frame, without a key message. No page needs to load, as
      // only the history is compared.
      pFrame->SendMessage(WM_COMMAND, IDOK);
    }
    std::string out;
    for (const CString& s : pFrame->GetURLHistory()) {
      std::string one(s);
      out += (out.empty() ? "" : " ") + one.substr(7, one.find('.') - 7);
    }
    EXPECT_EQ(c.expected, out);
  }
}

TEST_F(AddressEnter, HugeAddressesAndControlCharactersAreTakenWithoutHarm) {
  ASSERT_TRUE(Start("AddressBarHistoryCount=5\r\n"));
  const std::string huge = "http://a.test/?" + std::string(100000, 'q');
  const std::string controls = std::string("http://b.test/\x01\x02\t\x7F");
  Enter(huge);
  Enter(controls);
  EXPECT_EQ(1, Frame()->GetTabCount()) << "the first opened a tab, the second navigated it";
  ASSERT_EQ(2u, Frame()->GetURLHistory().size());
  EXPECT_EQ(controls, std::string(Frame()->GetURLHistory()[0]));
  // Comparing the length, 100,015 bytes, shows that nothing was cut off without printing the whole
  // address on a failure.
  EXPECT_EQ(huge.size(), static_cast<std::size_t>(Frame()->GetURLHistory()[1].GetLength()));
}

TEST_F(AddressEnter, WithoutTabsTheAddressEditHasTheFocusAndTakesDroppedText) {
  ASSERT_TRUE(Start());
  ASSERT_NE(nullptr, Edit());
  EXPECT_EQ(Edit()->m_hWnd, ::GetFocus()) << "no tab was opened at start-up";
  // CF_TEXT data ends with a zero byte, so one is appended to the text by hand.
  IDataObject* pData = MakeDataObject({{CF_TEXT, std::string("http://dropped.test/") + '\0'}});
  ASSERT_NE(nullptr, pData);
  EXPECT_NE(static_cast<DWORD>(DROPEFFECT_NONE), DragOnto(Edit()->m_hWnd, POINT{5, 5}, pData));
  pData->Release();
  EXPECT_EQ("http://dropped.test/", std::string(Frame()->GetAddressBar().GetAddressText()));
}

}  // namespace
}  // namespace tw::testing
