// The "ListBox" control: items, single and multiple selection, owner-drawn
// items and the notifications.
#include <string>
#include <vector>

#include <windows.h>

#include "user_fixture.h"

namespace {

// The window procedure is a plain function without access to the fixture, so it reaches the
// running test's notes through this pointer. It is null between tests, and notifications that
// arrive then are dropped.
std::vector<std::string>* g_notes = nullptr;
UINT g_measured_id = 0;
LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND && g_notes) g_notes->push_back(std::to_string(HIWORD(wParam)));
  // An owner-drawn list with fixed heights asks its parent for the item height while it is being
  // created. The answer of 20 is what the last test expects back.
  if (msg == WM_MEASUREITEM) {
    auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    g_measured_id = mi->CtlID;
    mi->itemHeight = 20;
    return TRUE;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class ListBoxTest : public tw::testing::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_NE(0, Register("ListParent", ParentProc));
    m_parent = Top("parent", {0, 0, 300, 200}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, "ListParent");
    g_notes = &m_notes;
  }
  void TearDown() override { g_notes = nullptr; }
  // For a child window the menu argument carries the control's id, here 8, which the parent sees
  // again in WM_MEASUREITEM.
  HWND Make(DWORD style) {
    return CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 100, m_parent,
                           reinterpret_cast<HMENU>(8), nullptr, nullptr);
  }
  static void Add(HWND l, std::initializer_list<const char*> items) {
    for (const char* s : items) SendMessageA(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  }
  // Joins the notification codes with spaces and empties the list, so each check covers what came
  // since the one before.
  std::string Notes() {
    std::string s;
    for (auto& n : m_notes) s += (s.empty() ? "" : " ") + n;
    m_notes.clear();
    return s;
  }
  HWND m_parent = nullptr;
  std::vector<std::string> m_notes;
};

TEST_F(ListBoxTest, SingleSelectionByMessagesMouseAndKeys) {
  HWND l = Make(LBS_NOTIFY | LBS_SORT);
  // LBS_SORT ignores case, so the rows become Apple, fig, pear.
  Add(l, {"pear", "Apple", "fig"});
  char text[16];
  SendMessageA(l, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ("Apple", text);
  EXPECT_EQ(LB_ERR, SendMessageA(l, LB_GETCURSEL, 0, 0));
  EXPECT_EQ(LB_ERR, SendMessageA(l, LB_SETSEL, TRUE, 0));  // single selection has no LB_SETSEL
  EXPECT_EQ(1, SendMessageA(l, LB_SETCURSEL, 1, 0));
  // A selection set by message does not notify the parent; those made by mouse and keyboard below
  // do.
  EXPECT_EQ("", Notes());
  // With rows of 13 pixels, y = 30 falls in 26 to 38, which is index 2.
  SendMessageA(l, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 30));  // the third row (13 px each)
  EXPECT_EQ(2, SendMessageA(l, LB_GETCURSEL, 0, 0));
  SendMessageA(l, WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(0, SendMessageA(l, LB_GETCURSEL, 0, 0));
  // Row 0 is already current after the Home key, so the double click adds its own code and no
  // further selection change.
  SendMessageA(l, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 2));
  EXPECT_EQ("4 1 1 2", Notes());  // SETFOCUS (the click), SELCHANGE, SELCHANGE, DBLCLK
  // The answer is the number of items left, not an index.
  EXPECT_EQ(2, SendMessageA(l, LB_DELETESTRING, 0, 0));
  EXPECT_EQ(LB_ERR, SendMessageA(l, LB_GETCURSEL, 0, 0));  // the current item went
}

TEST_F(ListBoxTest, MultipleSelection) {
  HWND l = Make(LBS_MULTIPLESEL);
  Add(l, {"a", "b", "c", "d"});
  // LB_SETCURSEL belongs to single selection lists and fails here, just as LB_SETSEL fails in the
  // test above.
  EXPECT_EQ(LB_ERR, SendMessageA(l, LB_SETCURSEL, 1, 0));
  SendMessageA(l, LB_SETSEL, TRUE, 1);
  // The low word is the first index and the high word the last, both included, so 3 and 3 select
  // "d" alone.
  SendMessageA(l, LB_SELITEMRANGE, TRUE, MAKELPARAM(3, 3));
  SendMessageA(l, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2));   // toggles "a" on
  SendMessageA(l, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 15));  // toggles "b" off
  // The -9 marks show which slots were written: with "a" and "d" selected the list fills two of
  // the four and must leave the third alone.
  int sel[4] = {-9, -9, -9, -9};
  EXPECT_EQ(2, SendMessageA(l, LB_GETSELCOUNT, 0, 0));
  EXPECT_EQ(2, SendMessageA(l, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(sel)));
  EXPECT_EQ(0, sel[0]);
  EXPECT_EQ(3, sel[1]);
  EXPECT_EQ(-9, sel[2]);
  // Index -1 stands for all items.
  SendMessageA(l, LB_SETSEL, FALSE, -1);
  EXPECT_EQ(0, SendMessageA(l, LB_GETSELCOUNT, 0, 0));
}

// Without LBS_HASSTRINGS the list keeps the LPARAM itself as the item's value instead of copying
// text from it.
TEST_F(ListBoxTest, OwnerDrawnWithoutStringsKeepsItemValues) {
  HWND l = Make(LBS_OWNERDRAWFIXED);
  EXPECT_EQ(8u, g_measured_id);
  EXPECT_EQ(20, SendMessageA(l, LB_GETITEMHEIGHT, 0, 0));
  SendMessageA(l, LB_ADDSTRING, 0, 0xBEEF);
  EXPECT_EQ(0xBEEF, SendMessageA(l, LB_GETITEMDATA, 0, 0));
  // LB_GETTEXT copies the value and returns its size in bytes, so the buffer must hold a full
  // pointer-sized number.
  ULONG_PTR copied = 0;
  EXPECT_EQ(static_cast<LRESULT>(sizeof copied), SendMessageA(l, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(&copied)));
  EXPECT_EQ(0xBEEFu, copied);
  RECT r{};
  SendMessageA(l, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(20, r.bottom);
}

}  // namespace

namespace {

// A real double click (two clicks of the input within the double-click time
// and distance) on a row: the row is selected and, with LBS_NOTIFY, the
// parent hears LBN_DBLCLK after the selection change. Below the last row a
// double click says nothing.
TEST_F(ListBoxTest, ADoubleClickOfTheInputOnARowTellsTheParent) {
  const struct {
    const char* name;
    DWORD style;
    int y;  // in the list's client area, rows of 13 px
    int selected;
    std::string notes;
  } cases[] = {
      {"notifying, second row", LBS_NOTIFY, 18, 1, "4 1 2"},
      {"notifying, below the rows", LBS_NOTIFY, 80, -1, "4"},
      {"silent", 0, 18, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HWND l = Make(c.style);
    Add(l, {"one", "two", "three"});
    Notes();
    POINT pt{10, c.y};
    ClientToScreen(l, &pt);
    tw::testing::DoubleClick(pt);
    EXPECT_EQ(c.selected, SendMessageA(l, LB_GETCURSEL, 0, 0));
    EXPECT_EQ(c.notes, Notes());
    DestroyWindow(l);
    Notes();
  }
}

}  // namespace
