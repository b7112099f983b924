// The check list box: states that follow their lines, the box a click or
// Space turns, and the parent told of each turn.
#include "mfc_fixture.h"

namespace tw::testing {
namespace {

class CChecksParent : public CWnd {
 public:
  CallLog log;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    log.Add(Fmt("command %u from %u", HIWORD(wParam), LOWORD(wParam)));
    return TRUE;
  }
};

class CheckListBoxTest : public MfcTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
    ASSERT_TRUE(list.Create("LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY,
                            CRect(0, 0, 150, 150), &parent, 9));
    for (const char* text : {"a", "b", "c"}) list.AddString(text);
  }
  std::string States() const {
    std::string out;
    for (int i = 0; i < list.GetCount(); ++i) out += std::to_string(list.GetCheck(i));
    return out;
  }
  POINT LinePoint(int nIndex, int x) {
    CRect rc;
    list.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&rc));
    return ScreenPoint(list.m_hWnd, x, rc.top + rc.Height() / 2);
  }
  CChecksParent parent;
  CCheckListBox list;
};

TEST_F(CheckListBoxTest, StatesFollowTheirLinesThroughInsertAndDelete) {
  list.SetCheck(0, 1);
  list.SetCheck(2, 1);
  EXPECT_EQ(States(), "101");
  list.InsertString(1, "new");
  EXPECT_EQ(States(), "1001");
  list.DeleteString(0);
  EXPECT_EQ(States(), "001");
  EXPECT_EQ(list.GetCheck(7), -1);
  list.ResetContent();
  list.AddString("x");
  EXPECT_EQ(States(), "0");
}

TEST_F(CheckListBoxTest, AClickOnTheBoxOrSpaceTurnsItWithAnAutomaticStyle) {
  // Without an automatic style nothing turns.
  Click(LinePoint(1, 5));
  EXPECT_EQ(States(), "000");
  list.SetCheckStyle(BS_AUTOCHECKBOX);
  parent.log.Take();
  Click(LinePoint(1, 5));
  EXPECT_EQ(States(), "010");
  EXPECT_EQ(parent.log.Take().find("command 40 from 9") != std::string::npos, true);
  // A click on the text selects without turning.
  Click(LinePoint(2, 80));
  EXPECT_EQ(States(), "010");
  EXPECT_EQ(list.GetCurSel(), 2);
  list.SetFocus();
  PressKey(VK_SPACE);
  EXPECT_EQ(States(), "011");
  // A disabled line keeps its state.
  list.Enable(2, FALSE);
  PressKey(VK_SPACE);
  EXPECT_EQ(States(), "011");
}

}  // namespace
}  // namespace tw::testing
