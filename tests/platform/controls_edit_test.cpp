// The edit control: typing, selection, notifications, limit, read-only,
// clipboard, undo and double-byte characters.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/clipboard.h"
#include "platform/testing/edit.h"
#include "platform/testing/msgbox.h"
#include "user_fixture.h"

namespace tw::testing {
namespace {

// Drives the edit control with typed text, keys and messages and compares its state, its
// notifications, the clipboard and the beeps with what is expected. MakeEdit creates a focused
// edit in a parent whose window procedure records notifications in heard, Play turns a short
// script into key presses, and EditState gives the result as text. In that text "|" is the caret,
// brackets enclose the selection and a trailing " *" means the modify flag is set. The record is
// reached through a global pointer that is valid while a test runs.
constexpr int kEditId = 7;

// What the parent heard: "EN_CHANGE" per WM_COMMAND from the edit.
std::vector<std::string>* g_heard = nullptr;

// An unlisted code becomes "?", so an unexpected notification still shows up in the record and
// fails the comparison.
const char* CodeName(WORD code) {
  switch (code) {
    case EN_SETFOCUS: return "EN_SETFOCUS";
    case EN_KILLFOCUS: return "EN_KILLFOCUS";
    case EN_CHANGE: return "EN_CHANGE";
    case EN_UPDATE: return "EN_UPDATE";
    case EN_ERRSPACE: return "EN_ERRSPACE";
    case EN_MAXTEXT: return "EN_MAXTEXT";
    default: return "?";
  }
}

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The low word of wp is the control's id, the high word its notification code, and lp its
  // window. A menu command has no window in lp and is left out.
  if (msg == WM_COMMAND && g_heard && LOWORD(wp) == kEditId && lp) g_heard->push_back(CodeName(HIWORD(wp)));
  return DefWindowProcA(hwnd, msg, wp, lp);
}

class EditTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_NE(0, Register("EditParent", ParentProc));
    m_parent = Top("parent", {0, 0, 300, 200}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, "EditParent");
    ASSERT_NE(nullptr, m_parent);
    g_heard = &heard;
  }
  // The pointer leads to a member of the fixture, so it is cleared before that member is
  // destroyed; a notification that comes later is then ignored.
  void TearDown() override { g_heard = nullptr; }

  HWND MakeEdit(DWORD style = ES_LEFT | ES_AUTOHSCROLL, const char* text = "") {
    HWND edit = Child(m_parent, kEditId, {10, 10, 200, 30}, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, "Edit", text);
    EXPECT_NE(nullptr, edit);
    // Taking the focus notifies the parent too, so the record is cleared after it and a test
    // starts with an empty one.
    SetFocus(edit);
    heard.clear();
    return edit;
  }

  // Plays a script: plain characters are typed; {Key}, {S-Key} (Shift) and
  // {C-Key} (Ctrl) press keys.
  static void Play(std::string_view script) {
    // A pass consumes either a run of plain text or one braced key, so the script gets shorter
    // until nothing is left. An opening brace needs its closing one, and a brace cannot be typed
    // as text.
    while (!script.empty()) {
      if (script[0] != '{') {
        // Without a further brace n is npos: substr then takes the whole rest, and the prefix to
        // remove has to be given as the script's size.
        size_t n = script.find('{');
        TypeText(script.substr(0, n));
        script.remove_prefix(n == std::string_view::npos ? script.size() : n);
        continue;
      }
      size_t close = script.find('}');
      std::string_view key = script.substr(1, close - 1);
      script.remove_prefix(close + 1);
      unsigned mods = kNoModifiers;
      // One modifier per key: mods is assigned, not combined. "S-Left" gives kShift and leaves
      // "Left" to be looked up.
      if (key.starts_with("S-")) mods = kShift, key.remove_prefix(2);
      if (key.starts_with("C-")) mods = kCtrl, key.remove_prefix(2);
      struct Named { std::string_view name; int vk; };
      static constexpr Named kKeys[] = {{"BS", VK_BACK},     {"Del", VK_DELETE}, {"Left", VK_LEFT},
                                        {"Right", VK_RIGHT}, {"Home", VK_HOME},  {"End", VK_END},
                                        {"Tab", VK_TAB},     {"Enter", VK_RETURN}, {"Esc", VK_ESCAPE},
                                        {"Ins", VK_INSERT}};
      // The virtual-key code of a letter or digit is its upper-case ASCII code, so letters are
      // written as capitals: {C-A} presses 'A', 0x41. Longer names start at 0 and are looked up in
      // the table.
      int vk = key.size() == 1 ? key[0] : 0;
      for (const Named& k : kKeys)
        if (k.name == key) vk = k.vk;
      // A misspelt key name ends the script here. ASSERT leaves Play alone, so the caller goes on
      // and compares the state reached so far.
      ASSERT_NE(0, vk) << key;
      PressKey(vk, mods);
    }
  }

  std::vector<std::string> heard;
  HWND m_parent = nullptr;
};

using Heard = std::vector<std::string>;

TEST_F(EditTest, TypingSequencesEndInTheirState) {
  struct Case {
    std::string_view name;
    DWORD style;
    const char* text;  // set first; the caret starts at 0
    std::string_view script;
    std::string_view expected;
  };
  static constexpr DWORD kPlain = ES_LEFT | ES_AUTOHSCROLL;
  // An example of the notation: "abc{Left}{Left}x{Right}y" goes from abc| to a|bc, ax|bc, axb|c
  // and axby|c, and the star is there because text was typed. When a selection is shown, the state
  // does not tell at which end the caret is.
  static constexpr Case kCases[] = {
      // inserting and deleting
      {"types at the caret", kPlain, "", "abc", "abc| *"},
      {"types before existing text", kPlain, "yz", "x", "x|yz *"},
      {"backspace deletes before the caret", kPlain, "", "abc{BS}", "ab| *"},
      {"backspace at the start changes nothing", kPlain, "ab", "{BS}", "|ab"},
      {"delete deletes after the caret", kPlain, "abc", "{Del}", "|bc *"},
      {"delete at the end changes nothing", kPlain, "ab", "{End}{Del}", "ab|"},
      {"tab, enter and escape are no text", kPlain, "", "a{Tab}{Enter}{Esc}", "a| *"},
      {"ctrl+a selects nothing", kPlain, "ab", "{End}{C-A}", "ab|"},
      // moving
      {"left and right move by one", kPlain, "", "abc{Left}{Left}x{Right}y", "axby|c *"},
      {"home and end", kPlain, "bc", "{End}d{Home}a", "a|bcd *"},
      {"left stops at the start", kPlain, "ab", "{Left}{Left}", "|ab"},
      // selecting
      {"shift+left selects backwards", kPlain, "abcd", "{End}{S-Left}{S-Left}", "ab[cd]"},
      {"shift+home selects to the start", kPlain, "abcd", "{End}{Left}{S-Home}", "[abc]d"},
      {"shift+end selects to the end", kPlain, "abcd", "{Right}{S-End}", "a[bcd]"},
      {"shift+left after shift+right shrinks", kPlain, "abcd", "{S-Right}{S-Right}{S-Right}{S-Left}", "[ab]cd"},
      {"shift across the anchor flips", kPlain, "abcd", "{Right}{Right}{S-Right}{S-Left}{S-Left}", "a[b]cd"},
      {"left collapses to the start", kPlain, "abcd", "{End}{S-Left}{S-Left}{Left}", "ab|cd"},
      {"right collapses to the end", kPlain, "abcd", "{S-End}{Right}", "abcd|"},
      {"typing replaces the selection", kPlain, "abcd", "{End}{S-Left}{S-Left}x", "abx| *"},
      {"backspace deletes the selection", kPlain, "abcd", "{S-Right}{S-Right}{BS}", "|cd *"},
      {"delete deletes the selection", kPlain, "abcd", "{End}{S-Home}{Del}", "| *"},
      // styles
      {"uppercase", kPlain | ES_UPPERCASE, "", "aB1", "AB1| *"},
      {"lowercase", kPlain | ES_LOWERCASE, "", "aB1", "ab1| *"},
      {"number takes digits only", kPlain | ES_NUMBER, "", "1a2.", "12| *"},
      {"password keeps the text", kPlain | ES_PASSWORD, "", "pw", "pw| *"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new edit per case, so that text, style, caret and undo do not carry over.
    HWND edit = MakeEdit(c.style, c.text);
    Play(c.script);
    EXPECT_EQ(c.expected, EditState(edit));
    DestroyWindow(edit);
  }
}

TEST_F(EditTest, NumberBeepsAtOtherCharacters) {
  HWND edit = MakeEdit(ES_LEFT | ES_NUMBER);
  ClearBeeps();
  TypeText("1x");
  EXPECT_EQ("1| *", EditState(edit));
  // The refused "x" gives one beep, the accepted "1" none. 0xFFFFFFFF is the value that asks
  // MessageBeep for the simple beep.
  EXPECT_EQ((std::vector<UINT>{0xFFFFFFFFu}), Beeps());
}

TEST_F(EditTest, ChangesNotifyTheParent) {
  struct Case {
    std::string_view name;
    // A plain function pointer, which a lambda converts to as long as it captures nothing; the
    // edit is therefore passed in.
    void (*act)(HWND edit);
    Heard expected;
  };
  const Case kCases[] = {
      {"typing", [](HWND) { TypeText("a"); }, {"EN_UPDATE", "EN_CHANGE"}},
      {"each character", [](HWND) { TypeText("ab"); }, {"EN_UPDATE", "EN_CHANGE", "EN_UPDATE", "EN_CHANGE"}},
      {"moving the caret", [](HWND) { PressKey(VK_HOME); PressKey(VK_RIGHT, kShift); }, {}},
      {"backspace with nothing before", [](HWND) { PressKey(VK_BACK); }, {}},
      {"WM_SETTEXT", [](HWND e) { SetWindowTextA(e, "new"); }, {"EN_UPDATE", "EN_CHANGE"}},
      {"EM_REPLACESEL",
       [](HWND e) { SendMessageA(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("x")); },
       {"EN_UPDATE", "EN_CHANGE"}},
      {"EM_SETSEL", [](HWND e) { SendMessageA(e, EM_SETSEL, 0, -1); }, {}},
      {"typing at the limit",
       [](HWND e) {
         // With a limit of 1 the "a" fits and gives EN_UPDATE and EN_CHANGE, while the "b" gives
         // EN_MAXTEXT and no change.
         SendMessageA(e, EM_SETLIMITTEXT, 1, 0);
         TypeText("ab");
       },
       {"EN_UPDATE", "EN_CHANGE", "EN_MAXTEXT"}},
      {"losing the focus", [](HWND) { SetFocus(nullptr); }, {"EN_KILLFOCUS"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HWND edit = MakeEdit();
    c.act(edit);
    // The whole list is compared, so order and surplus notifications count as well. What
    // destroying the edit may add is cleared by the next MakeEdit.
    EXPECT_EQ(c.expected, heard);
    DestroyWindow(edit);
  }
}

TEST_F(EditTest, FocusGainNotifiesAndSelectsNothing) {
  HWND edit = MakeEdit(ES_LEFT, "text");
  // MakeEdit has already given the edit the focus, so it is taken away first and the record
  // cleared; what remains comes from the gain alone.
  SetFocus(nullptr);
  heard.clear();
  SetFocus(edit);
  EXPECT_EQ((Heard{"EN_SETFOCUS"}), heard);
  EXPECT_EQ("|text", EditState(edit));
  EXPECT_EQ(DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS, SendMessageA(edit, WM_GETDLGCODE, 0, 0));
}

TEST_F(EditTest, SetTextResetsCaretModifyAndUndo) {
  HWND edit = MakeEdit();
  TypeText("abc");
  // Makes sure there is something to undo, otherwise the later check that undo is gone would prove
  // nothing.
  ASSERT_TRUE(SendMessageA(edit, EM_CANUNDO, 0, 0));
  SetWindowTextA(edit, "hello");
  EXPECT_EQ("|hello", EditState(edit));
  EXPECT_FALSE(SendMessageA(edit, EM_CANUNDO, 0, 0));
  char buffer[16] = "sentinel";
  // The returned length leaves out the closing NUL.
  EXPECT_EQ(5, GetWindowTextA(edit, buffer, sizeof buffer));
  EXPECT_STREQ("hello", buffer);
  EXPECT_EQ(5, GetWindowTextLengthA(edit));
  // Setting the flag by message adds the star without touching text or caret, which ties the star
  // to the modify flag.
  SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
  EXPECT_EQ("|hello *", EditState(edit));
}

TEST_F(EditTest, SetSelClampsAndOrders) {
  struct Case {
    std::string_view name;
    WPARAM start;
    LPARAM end;
    std::string_view expected;
    // EM_GETSEL returns the start in the low word and the end in the high word, so selecting all
    // of "abcde" gives MAKELONG(0, 5).
    LRESULT getsel;
  };
  static constexpr Case kCases[] = {
      {"a range", 1, 3, "a[bc]de", MAKELONG(1, 3)},
      {"all", 0, -1, "[abcde]", MAKELONG(0, 5)},
      {"reversed", 4, 1, "a[bcd]e", MAKELONG(1, 4)},
      {"past the end", 10, 20, "abcde|", MAKELONG(5, 5)},
      {"-1 deselects and keeps the caret", static_cast<WPARAM>(-1), 0, "ab|cde", MAKELONG(2, 2)},
  };
  HWND edit = MakeEdit(ES_LEFT, "abcde");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Puts the caret at 2 before the case. The row with -1 depends on it: it expects the caret
    // where it was, "ab|cde".
    SendMessageA(edit, EM_SETSEL, 2, 2);
    SendMessageA(edit, EM_SETSEL, c.start, c.end);
    EXPECT_EQ(c.expected, EditState(edit));
    // The start values lie outside the text, so a position that EM_GETSEL fails to write is
    // noticed.
    DWORD start = 0xDEAD, end = 0xDEAD;
    EXPECT_EQ(c.getsel,
              SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end)));
    EXPECT_EQ(static_cast<DWORD>(LOWORD(c.getsel)), start);
    EXPECT_EQ(static_cast<DWORD>(HIWORD(c.getsel)), end);
  }
}

TEST_F(EditTest, LimitRefusesInputPastIt) {
  HWND edit = MakeEdit();
  EXPECT_EQ(32767, SendMessageA(edit, EM_GETLIMITTEXT, 0, 0));
  SendMessageA(edit, EM_SETLIMITTEXT, 3, 0);
  EXPECT_EQ(3, SendMessageA(edit, EM_GETLIMITTEXT, 0, 0));
  // The fourth character is refused whole: the text stays "abc" and the last notification is
  // EN_MAXTEXT.
  TypeText("abcd");
  EXPECT_EQ("abc| *", EditState(edit));
  EXPECT_EQ("EN_MAXTEXT", heard.back());

  // The limit binds the user and EM_REPLACESEL, never WM_SETTEXT.
  SetWindowTextA(edit, "abcdef");
  EXPECT_EQ("|abcdef", EditState(edit));
  heard.clear();
  // The text already has 6 characters under a limit of 3, so there is no room for even one more;
  // nothing is cut from what is there.
  SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("x"));
  EXPECT_EQ("|abcdef", EditState(edit));
  EXPECT_EQ((Heard{"EN_MAXTEXT"}), heard);

  // A paste takes what fits.
  SetWindowTextA(edit, "a");
  ScopedClipboard clipboard;
  clipboard.PutText("xyz");
  // WM_SETTEXT left the caret at 0; the pasted text should go behind the "a".
  PressKey(VK_END);
  heard.clear();
  SendMessageA(edit, WM_PASTE, 0, 0);
  // The limit is still 3 and "a" uses one place, so two characters of "xyz" fit. EN_MAXTEXT comes
  // before the notifications of the change.
  EXPECT_EQ("axy| *", EditState(edit));
  EXPECT_EQ((Heard{"EN_MAXTEXT", "EN_UPDATE", "EN_CHANGE"}), heard);

  // A limit of 0 does not forbid input but selects the largest limit, 0x7FFFFFFE.
  SendMessageA(edit, EM_SETLIMITTEXT, 0, 0);
  EXPECT_EQ(0x7FFFFFFE, SendMessageA(edit, EM_GETLIMITTEXT, 0, 0));
}

TEST_F(EditTest, ReadOnlyRefusesEditsButTakesReplaceSel) {
  ScopedClipboard clipboard;
  clipboard.PutText("pasted");
  HWND edit = MakeEdit(ES_LEFT | ES_READONLY, "fixed");
  // Covers typing, both deleting keys, cut and paste by key. The selection may still move: {S-End}
  // is what turns "|fixed" into "[fixed]".
  Play("x{BS}{Del}{S-End}{S-Del}{C-V}{C-X}");
  SendMessageA(edit, WM_CLEAR, 0, 0);
  SendMessageA(edit, WM_PASTE, 0, 0);
  EXPECT_EQ("[fixed]", EditState(edit));
  EXPECT_EQ(Heard{}, heard);

  SendMessageA(edit, WM_COPY, 0, 0);  // reading is allowed
  EXPECT_EQ("fixed", clipboard.Text().value_or(""));
  // Collapses the selection to the end, as EM_REPLACESEL would otherwise replace "fixed" instead
  // of adding to it.
  SendMessageA(edit, EM_SETSEL, 5, 5);
  SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("!"));
  EXPECT_EQ("fixed!| *", EditState(edit));
  // Undo is refused while the edit is read-only, although the replacement just before was made as
  // an undoable one.
  EXPECT_FALSE(SendMessageA(edit, EM_UNDO, 0, 0));

  EXPECT_TRUE(SendMessageA(edit, EM_SETREADONLY, FALSE, 0));
  // The state is kept in the window's style, so the ES_READONLY bit has to follow the message in
  // both directions.
  EXPECT_EQ(0, GetWindowLongA(edit, GWL_STYLE) & ES_READONLY);
  TypeText("?");
  EXPECT_EQ("fixed!?| *", EditState(edit));
  SendMessageA(edit, EM_SETREADONLY, TRUE, 0);
  EXPECT_NE(0, GetWindowLongA(edit, GWL_STYLE) & ES_READONLY);
}

TEST_F(EditTest, ClipboardRoundTrip) {
  ScopedClipboard clipboard;
  HWND edit = MakeEdit(ES_LEFT, "hello");
  SendMessageA(edit, EM_SETSEL, 1, 4);
  SendMessageA(edit, WM_COPY, 0, 0);
  EXPECT_EQ("ell", clipboard.Text().value_or(""));
  // Copying leaves both the selection and the modify flag as they were; the cut that follows
  // changes both.
  EXPECT_EQ("h[ell]o", EditState(edit));

  SendMessageA(edit, WM_CUT, 0, 0);
  EXPECT_EQ("h|o *", EditState(edit));
  EXPECT_EQ("ell", clipboard.Text().value_or(""));
  EXPECT_FALSE(clipboard.IsOpen());

  // From "h|o" the first paste at the end gives "hoell|", and the second at the start gives
  // "ell|hoell".
  Play("{End}{C-V}{Home}{S-Ins}");
  EXPECT_EQ("ell|hoell *", EditState(edit));

  // Keys: Ctrl+C, Ctrl+X, Ctrl+Insert, Shift+Delete.
  Play("{Home}{S-Right}{C-C}");
  EXPECT_EQ("e", clipboard.Text().value_or(""));
  // The copied "e" is still selected, so one more {S-Right} extends the selection to "el". After
  // this cut the text is "|lhoell", which leaves the "l" for the next two steps.
  Play("{S-Right}{C-X}");
  EXPECT_EQ("el", clipboard.Text().value_or(""));
  Play("{S-Right}{C-Ins}");
  EXPECT_EQ("l", clipboard.Text().value_or(""));
  Play("{S-Del}");
  EXPECT_EQ("|hoell *", EditState(edit));

  // One line takes the first line; WM_CLEAR leaves the clipboard alone.
  clipboard.PutText("one\r\ntwo");
  SendMessageA(edit, WM_PASTE, 0, 0);
  EXPECT_EQ("one|hoell *", EditState(edit));
  // Selects the pasted "one" so that WM_CLEAR has something to delete.
  SendMessageA(edit, EM_SETSEL, 0, 3);
  SendMessageA(edit, WM_CLEAR, 0, 0);
  EXPECT_EQ("|hoell *", EditState(edit));
  EXPECT_EQ("one\r\ntwo", clipboard.Text().value_or(""));

  // A clipboard held by another window pastes nothing.
  clipboard.HoldByOtherOwner();
  SendMessageA(edit, WM_PASTE, 0, 0);
  EXPECT_EQ("|hoell *", EditState(edit));
}

TEST_F(EditTest, PasswordNeverReachesTheClipboard) {
  ScopedClipboard clipboard;
  clipboard.PutText("before");
  HWND edit = MakeEdit(ES_LEFT | ES_PASSWORD, "secret");
  EXPECT_EQ('*', SendMessageA(edit, EM_GETPASSWORDCHAR, 0, 0));
  SendMessageA(edit, EM_SETSEL, 0, -1);
  // Copy and cut both do nothing on a password edit: the clipboard keeps "before", and the cut
  // does not delete the text either.
  SendMessageA(edit, WM_COPY, 0, 0);
  SendMessageA(edit, WM_CUT, 0, 0);
  EXPECT_EQ("before", clipboard.Text().value_or(""));
  EXPECT_EQ("[secret]", EditState(edit));

  // Without a password character the edit is an ordinary one: the style bit goes, and the
  // selection, still in place, can be copied.
  SendMessageA(edit, EM_SETPASSWORDCHAR, 0, 0);
  EXPECT_EQ(0, GetWindowLongA(edit, GWL_STYLE) & ES_PASSWORD);
  SendMessageA(edit, WM_COPY, 0, 0);
  EXPECT_EQ("secret", clipboard.Text().value_or(""));
}

TEST_F(EditTest, UndoTakesBackTheLastStep) {
  HWND edit = MakeEdit(ES_LEFT, "hello");
  // The text given at creation is not a step that can be undone.
  EXPECT_FALSE(SendMessageA(edit, EM_CANUNDO, 0, 0));
  EXPECT_FALSE(SendMessageA(edit, EM_UNDO, 0, 0));

  // A run of typing is one step; undo selects what it put back; a second
  // undo redoes.
  Play("{Right}{S-Right}{S-Right}{S-Right}ab");
  EXPECT_EQ("hab|o *", EditState(edit));
  heard.clear();
  EXPECT_TRUE(SendMessageA(edit, EM_UNDO, 0, 0));
  EXPECT_EQ("h[ell]o *", EditState(edit));
  EXPECT_EQ((Heard{"EN_UPDATE", "EN_CHANGE"}), heard);
  // The undo itself became the last step, so undoing again restores "ab", selected in its turn.
  SendMessageA(edit, WM_UNDO, 0, 0);
  EXPECT_EQ("h[ab]o *", EditState(edit));

  // Ctrl+Z; a deletion comes back selected.
  Play("{End}{BS}{C-Z}");
  EXPECT_EQ("hab[o] *", EditState(edit));

  SendMessageA(edit, EM_EMPTYUNDOBUFFER, 0, 0);
  EXPECT_FALSE(SendMessageA(edit, EM_CANUNDO, 0, 0));
  // The first argument says whether the replacement can be undone. TRUE records a step; FALSE,
  // below, also discards the step recorded before it.
  SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("x"));
  EXPECT_TRUE(SendMessageA(edit, EM_CANUNDO, 0, 0));
  SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("y"));
  EXPECT_FALSE(SendMessageA(edit, EM_CANUNDO, 0, 0));
}

TEST_F(EditTest, LineQueriesOfOneLine) {
  HWND edit = MakeEdit(ES_LEFT, "abcdef");
  SendMessageA(edit, EM_SETSEL, 1, 3);
  EXPECT_EQ(1, SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
  EXPECT_EQ(6, SendMessageA(edit, EM_LINELENGTH, 0, 0));
  // With -1 the answer is the number of unselected characters in the line: 6 less the 2 selected
  // gives 4.
  EXPECT_EQ(4, SendMessageA(edit, EM_LINELENGTH, static_cast<WPARAM>(-1), 0));
  char line[8];
  // EM_GETLINE reads the buffer's size from its first word and adds no NUL. The filler shows that
  // exactly 4 characters were written.
  std::memset(line, '#', sizeof line);
  *reinterpret_cast<WORD*>(line) = 4;
  EXPECT_EQ(4, SendMessageA(edit, EM_GETLINE, 0, reinterpret_cast<LPARAM>(line)));
  EXPECT_EQ("abcd####", std::string(line, sizeof line));
}

TEST_F(EditTest, DoubleByteCharactersAreOneCaretStep) {
  // Code page 932 makes 0x82 and 0x88 lead bytes for the length of this test.
  ScopedCodePage cp(932);
  // "\x88\x9f" is one character whose trail byte is also a lead byte value.
  struct Case {
    std::string_view name;
    const char* text;
    std::string_view script;
    std::string_view expected;
  };
  // The literals are split before "b" because it is a hex digit and would otherwise be read as
  // part of the escape "\xa0".
  static constexpr Case kCases[] = {
      {"right steps over a character", "a\x82\xa0" "b", "{Right}{Right}", "a\x82\xa0|b"},
      {"left steps back over a character", "\x88\x9f\x88\x9f", "{End}{Left}", "\x88\x9f|\x88\x9f"},
      {"shift selects whole characters", "a\x82\xa0" "b", "{Right}{S-Right}", "a[\x82\xa0]b"},
      {"backspace deletes both bytes", "\x88\x9f\x88\x9f", "{End}{BS}", "\x88\x9f| *"},
      {"delete deletes both bytes", "a\x82\xa0" "b", "{Right}{Del}", "a|b *"},
      {"typing a double-byte character", "ab", "{Right}\x82\xa0", "a\x82\xa0|b *"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HWND edit = MakeEdit(ES_LEFT, c.text);
    Play(c.script);
    EXPECT_EQ(c.expected, EditState(edit));
    DestroyWindow(edit);
  }

  HWND edit = MakeEdit(ES_LEFT, "a\x82\xa0");
  SendMessageA(edit, EM_SETSEL, 2, 2);  // inside the character: before it
  EXPECT_EQ("a|\x82\xa0", EditState(edit));
  char buffer[3] = {'#', '#', '#'};  // room for "a" and one byte only
  // The buffer holds two bytes besides the NUL. Filling both would cut the character in half, so
  // just "a" is returned.
  EXPECT_EQ(1, SendMessageA(edit, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)));
  EXPECT_STREQ("a", buffer);

  // The limit never splits a character.
  SendMessageA(edit, EM_SETLIMITTEXT, 4, 0);
  PressKey(VK_END);
  heard.clear();
  TypeText("\x82\xa0");
  EXPECT_EQ("a\x82\xa0|", EditState(edit));
  EXPECT_EQ((Heard{"EN_MAXTEXT"}), heard);
}

TEST_F(EditTest, MultiLineIsAnnouncedAndSetTextIsSilent) {
  // The expected message is named before the multi-line edit is created.
  session.ExpectFixme("Edit ES_MULTILINE (edits as one line)");
  HWND edit = MakeEdit(ES_LEFT | ES_MULTILINE, "a");
  SetWindowTextA(edit, "b");
  // With ES_MULTILINE, WM_SETTEXT sends neither EN_UPDATE nor EN_CHANGE, unlike the one-line edit
  // above.
  EXPECT_EQ(Heard{}, heard);
  EXPECT_EQ("|b", EditState(edit));
  // A multi-line edit also asks for all keys, which adds DLGC_WANTALLKEYS to the flags of the
  // one-line edit.
  EXPECT_EQ(DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | DLGC_WANTALLKEYS,
            SendMessageA(edit, WM_GETDLGCODE, 0, 0));
}

}  // namespace
}  // namespace tw::testing

namespace tw::testing {
namespace {

// One double-click and the selection it should give. start is the first selected character and end
// lies one past the last, so "beta_2" at 6 to 11 is written 6, 12.
struct WordCase {
  const char* text;
  int at;  // the character double-clicked
  DWORD start, end;
};

TEST_F(EditTest, ADoubleClickSelectsTheWordUnderItAndKeepsTheFocus) {
  // The first click of each pair places no caret yet.
  session.ExpectFixme("Edit WM_LBUTTONDOWN (caret placement by mouse)");
  const WordCase cases[] = {
      {"alpha beta_2 gamma", 8, 6, 12},            // a word with a digit and '_'
      {"alpha beta_2 gamma", 0, 0, 5},             // the first word
      {"alpha beta_2 gamma", 17, 13, 18},          // the last one
      {"http://www.example.com/x", 13, 11, 18},    // a word of an address
      {"http://www.example.com/x", 10, 10, 11},    // a mark alone
      {"one   two", 4, 3, 6},                      // the run of spaces
  };
  for (const WordCase& c : cases) {
    HWND edit = MakeEdit(ES_LEFT | ES_AUTOHSCROLL, c.text);
    HWND other = Child(m_parent, 2, {10, 60, 100, 80});
    // Moves the focus away from the edit, so the check at the end shows that the click brought it
    // back.
    SetFocus(other);
    // The middle of the character, where the edit shows it.
    HDC dc = GetDC(edit);
    // The widths of the text up to the character and up to its end; their mean is its middle. With
    // 20 and 28, for example, the point lies at 1 + 24 = 25.
    SIZE before{}, upto{};
    GetTextExtentPoint32A(dc, c.text, c.at, &before);
    GetTextExtentPoint32A(dc, c.text, c.at + 1, &upto);
    ReleaseDC(edit, dc);
    POINT p{1 + (before.cx + upto.cx) / 2, 8};
    // The point was worked out in the edit's client coordinates, but the click is given in screen
    // coordinates.
    ClientToScreen(edit, &p);
    DoubleClick(p);
    // Lets the edit handle the clicks before its selection is read.
    PumpMessages();
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(c.start, start) << c.text << " at " << c.at;
    EXPECT_EQ(c.end, end) << c.text << " at " << c.at;
    EXPECT_EQ(edit, GetFocus()) << c.text;
    DestroyWindow(edit);
    DestroyWindow(other);
  }
}

}  // namespace
}  // namespace tw::testing
