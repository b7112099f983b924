// The "ComboBox" control: its data model, its edit child and its
// notifications.
#include <string>
#include <vector>

#include <windows.h>

#include "user_fixture.h"

namespace {

// A window procedure has no access to the test object, so the running test lends its vector
// through this pointer. While it is null, ParentProc records nothing.
std::vector<std::string>* g_notes = nullptr;
LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // WM_COMMAND carries the control's id in the low word and the notification code in the high
  // word. The 7 must match the id that Make gives its boxes.
  if (msg == WM_COMMAND && g_notes && LOWORD(wParam) == 7) g_notes->push_back(std::to_string(HIWORD(wParam)));
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class ComboTest : public tw::testing::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_NE(0, Register("ComboParent", ParentProc));
    m_parent = Top("parent", {0, 0, 300, 200}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, "ComboParent");
    g_notes = &m_notes;
  }
  // m_notes goes away with the test object, so the pointer must not outlive it.
  void TearDown() override { g_notes = nullptr; }
  // For a child window the menu argument holds the control's id. The height of 120 covers the
  // dropped list as well as the closed box.
  HWND Make(DWORD style) {
    return CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 0, 0, 100, 120, m_parent,
                           reinterpret_cast<HMENU>(7), nullptr, nullptr);
  }
  // Joins the items with "|" and marks the selected one with "*", as in "a|*b|c". Each item must
  // fit into 64 bytes with its terminator, since CB_GETLBTEXT is given no buffer size.
  static std::string Items(HWND c) {
    std::string s;
    int n = static_cast<int>(SendMessageA(c, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char buf[64];
      SendMessageA(c, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buf));
      s += (i ? "|" : "") + std::string(i == SendMessageA(c, CB_GETCURSEL, 0, 0) ? "*" : "") + buf;
    }
    return s;
  }
  static LRESULT Send(HWND c, UINT m, WPARAM w, const char* text) {
    return SendMessageA(c, m, w, reinterpret_cast<LPARAM>(text));
  }
  // Returns the codes gathered since the last call and empties the list, so each check sees only
  // what happened after the previous one.
  std::string Notes() {
    std::string s;
    for (auto& n : m_notes) s += (s.empty() ? "" : " ") + n;
    m_notes.clear();
    return s;
  }
  HWND m_parent = nullptr;
  std::vector<std::string> m_notes;
};

TEST_F(ComboTest, ListModelAnswersAsTheRealOne) {
  HWND c = Make(CBS_DROPDOWNLIST | CBS_SORT);
  EXPECT_EQ(0, Send(c, CB_ADDSTRING, 0, "Original"));
  // Index 0 shows that case is ignored: compared by character code, the lower-case "l" would sort
  // after the "O" of "Original".
  EXPECT_EQ(0, Send(c, CB_ADDSTRING, 0, "like Opera"));
  EXPECT_EQ(1, Send(c, CB_ADDSTRING, 0, "Nothing"));  // sorted case-blind
  EXPECT_EQ(1, Send(c, CB_INSERTSTRING, 1, "zzz"));    // insert keeps its place
  EXPECT_EQ("like Opera|zzz|Nothing|Original", Items(c));
  struct Case {
    const char* name;
    UINT msg;
    WPARAM w;
    const char* text;
    LRESULT result;
  };
  // The rows run in order on the same box and depend on each other. A search starts after the
  // given index and wraps: from 3, the last item, "no" is found at 2, while -1 starts at the top.
  // "Or" selects item 3, and deleting item 1 then moves that selection to 2.
  static constexpr Case kCases[] = {
      {"prefix, case-blind", CB_FINDSTRING, static_cast<WPARAM>(-1), "LIKE", 0},
      {"prefix wraps after start", CB_FINDSTRING, 3, "no", 2},
      {"exact needs the whole text", CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "like", CB_ERR},
      {"exact, case-blind", CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "ORIGINAL", 3},
      {"select by prefix", CB_SELECTSTRING, static_cast<WPARAM>(-1), "Or", 3},
      {"no match leaves the selection", CB_SELECTSTRING, static_cast<WPARAM>(-1), "q", CB_ERR},
      {"text length", CB_GETLBTEXTLEN, 2, nullptr, 7},
      {"length past the end", CB_GETLBTEXTLEN, 4, nullptr, CB_ERR},
      {"delete returns the count left", CB_DELETESTRING, 1, nullptr, 3},
      {"delete past the end", CB_DELETESTRING, 9, nullptr, CB_ERR},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(k.result, Send(c, k.msg, k.w, k.text));
  }
  EXPECT_EQ("like Opera|Nothing|*Original", Items(c));  // the selection moved with its item
  char text[32];
  // A drop-down list has no edit child; its window text is the text of the selected item.
  GetWindowTextA(c, text, sizeof text);
  EXPECT_STREQ("Original", text);
  EXPECT_EQ(TRUE, SendMessageA(c, CB_SETITEMDATA, 1, 0x1234));
  EXPECT_EQ(0x1234, SendMessageA(c, CB_GETITEMDATA, 1, 0));
  // With three items left, index 5 is out of range: the call reports CB_ERR and also removes the
  // selection, as the next line checks.
  EXPECT_EQ(CB_ERR, SendMessageA(c, CB_SETCURSEL, 5, 0));
  EXPECT_EQ(-1, SendMessageA(c, CB_GETCURSEL, 0, 0));
  SendMessageA(c, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(0, SendMessageA(c, CB_GETCOUNT, 0, 0));
  EXPECT_EQ("", Notes());  // CB_ messages notify nobody
}

TEST_F(ComboTest, DropDownHasAnEditChildThatCarriesTheText) {
  HWND c = Make(CBS_DROPDOWN);
  HWND edit = GetWindow(c, GW_CHILD);
  ASSERT_NE(nullptr, edit);
  char cls[16];
  GetClassNameA(edit, cls, sizeof cls);
  EXPECT_STREQ("Edit", cls);
  Send(c, CB_ADDSTRING, 0, "alpha");
  SendMessageA(c, CB_SETCURSEL, 0, 0);
  char text[16];
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ("alpha", text);
  EXPECT_EQ("", Notes());  // the box's own writes are no edit changes
  // Setting the box's text reaches the edit child, so the text can be read back from there.
  SetWindowTextA(c, "typed");
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ("typed", text);
  // Sent straight to the edit, so both notifications have arrived when the call returns and no
  // message loop is needed.
  SendMessageA(edit, WM_CHAR, 'x', 0);  // the user types
  EXPECT_EQ("6 5", Notes());            // CBN_EDITUPDATE, CBN_EDITCHANGE
  SendMessageA(c, CB_LIMITTEXT, 3, 0);
  EXPECT_EQ(3, SendMessageA(edit, EM_GETLIMITTEXT, 0, 0));
  // The box passes the focus on to its edit child. The parent still sees a single CBN_SETFOCUS
  // and, after the focus leaves, a single CBN_KILLFOCUS.
  SetFocus(c);
  EXPECT_EQ(edit, GetFocus());
  SetFocus(m_parent);
  EXPECT_EQ("3 4", Notes());  // CBN_SETFOCUS, CBN_KILLFOCUS
  HWND simple_list = Make(CBS_DROPDOWNLIST);
  EXPECT_EQ(nullptr, GetWindow(simple_list, GW_CHILD));
}

TEST_F(ComboTest, UserChoicesNotifyInOrder) {
  HWND c = Make(CBS_DROPDOWNLIST);
  for (const char* s : {"a", "b", "c"}) Send(c, CB_ADDSTRING, 0, s);
  SetFocus(c);
  EXPECT_EQ("3", Notes());
  SendMessageA(c, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageA(c, WM_KEYDOWN, VK_DOWN, 0);
  // No item is selected at first, so the two Down keys go from -1 to 0 and then to 1.
  EXPECT_EQ(1, SendMessageA(c, CB_GETCURSEL, 0, 0));
  EXPECT_EQ("1 1", Notes());  // CBN_SELCHANGE each
  SendMessageA(c, WM_KEYDOWN, VK_F4, 0);
  EXPECT_EQ(TRUE, SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  // Moving in the open list changes the selection at once, so SELCHANGE comes before Enter accepts
  // the choice and closes the list.
  SendMessageA(c, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageA(c, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(FALSE, SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ("7 1 9 8", Notes());  // DROPDOWN, SELCHANGE, SELENDOK, CLOSEUP
  // Unlike the CB_ messages that change items or the selection, opening the list by message does
  // notify the parent. Nothing is moved before Escape, so no SELCHANGE appears between the codes.
  SendMessageA(c, CB_SHOWDROPDOWN, TRUE, 0);
  SendMessageA(c, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ("7 10 8", Notes());  // DROPDOWN, SELENDCANCEL, CLOSEUP
}

}  // namespace
