// The Mouse Gesture page: the gesture texts in both languages' tokens, the
// command table from the main menu, the composer's buttons, and adding,
// overwriting and deleting bindings.
#include "options_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <afxmenu.h>
#include <afxwin.h>

#include "core/GestureText.h"
#include "options/OptionPagesGesture.h"
#include "options/SAPrefsDlg.h"
#include "platform/testing/base.h"
#include "platform/testing/dialog.h"
#include "platform/testing/locale.h"
#include "platform/testing/mfc.h"
#include "platform/testing/msgbox.h"
#include "platform/testing/user.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

// Code page 932's arrows.
constexpr char kUp[] = "\x81\xaa";
constexpr char kDown[] = "\x81\xab";
constexpr char kLeft[] = "\x81\xa9";
constexpr char kRight[] = "\x81\xa8";

// The four tokens stand in the order left, up, right, down, which has to match the
// GestureDirection values: a direction is the index into text, as in text[GESTURE_UP] further
// down. Each token is two bytes in both sets, a letter and a space or one double-byte arrow.
CGestureTokens EnglishTokens() { return CGestureTokens{{"L ", "U ", "R ", "D "}}; }
CGestureTokens JapaneseTokens() { return CGestureTokens{{kLeft, kUp, kRight, kDown}}; }

// Turns letters into a stroke so that cases can be written as words: "UL" gives GESTURE_UP,
// GESTURE_LEFT. Only L, U and R are looked for and whatever else is given becomes GESTURE_DOWN, so
// a mistyped letter is not reported. An empty string gives an empty stroke.
CGestureStroke Stroke(const std::string& letters) {
  CGestureStroke stroke;
  for (char c : letters) stroke.push_back(c == 'L' ? GESTURE_LEFT : c == 'U' ? GESTURE_UP : c == 'R' ? GESTURE_RIGHT : GESTURE_DOWN);
  return stroke;
}

TEST(GestureText, ParsesTwoBytePiecesOfEitherTokenSet) {
  struct Case {
    const char* name;
    CGestureTokens tokens;
    std::string text;
    std::string directions;
  };
  // The text is read in steps of two bytes from its start. "U x?L " splits into "U ", "x?" and "L
  // ", and the middle piece is dropped. " U L" splits into " U" and " L", neither of which is a
  // token, so nothing is found. In "U L" the final "L" has no second byte and is left out.
  const Case cases[] = {
      {"English", EnglishTokens(), "U L D R ", "ULDR"},
      {"unknown pieces skipped", EnglishTokens(), "U x?L ", "UL"},
      {"a token out of step with the pieces", EnglishTokens(), " U L", ""},
      {"a last single byte", EnglishTokens(), "U L", "U"},
      {"empty", EnglishTokens(), "", ""},
      {"Japanese", JapaneseTokens(), std::string(kUp) + kRight + kDown + kLeft, "URDL"},
      {"English text, Japanese tokens", JapaneseTokens(), "U L ", ""},
      {"half an arrow", JapaneseTokens(), std::string(kUp) + "\x81", "U"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The output starts with two strokes already in it, so a parse that appended instead of
    // replacing would show in every row, and the empty text has to clear it.
    CGestureStroke directions = Stroke("LL");
    ParseGesture(c.text.c_str(), c.tokens, directions);
    EXPECT_EQ(Stroke(c.directions), directions);
  }
}

TEST(GestureText, FormatsEveryDirectionAndSkipsOtherCodes) {
  CGestureStroke stroke = Stroke("ULDR");
  // The value 7 lies outside the four token positions. Formatting has to pass over it instead of
  // using it as an index, so the text ends after the "R" token.
  stroke.push_back(static_cast<GestureDirection>(7));
  EXPECT_EQ("U L D R ", std::string(FormatGesture(stroke, EnglishTokens())));
  EXPECT_EQ(std::string(kUp) + kLeft + kDown + kRight, std::string(FormatGesture(stroke, JapaneseTokens())));
}

TEST(GestureText, TheTokensOfBothStringTablesAreTwoBytesAndReadBack) {
  for (LANGID language : {MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT), MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)}) {
    SCOPED_TRACE(language);
    // Code page and thread locale are changed as a pair: the locale selects the string table and
    // the code page gives the loaded text its bytes. Both are undone at the end of each round.
    ScopedCodePage cp(language == MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT) ? 932 : 1252);
    ScopedThreadLocale locale(MAKELCID(language, SORT_DEFAULT));
    const CGestureTokens tokens = LoadGestureTokens();
    // The length counts bytes, not characters. Parsing moves two bytes at a time, so a token of
    // one or three bytes would never match and would put the pieces after it out of step.
    for (const CString& token : tokens.text) EXPECT_EQ(2, token.GetLength()) << std::string(token);
    const CGestureStroke stroke = Stroke("DRUL");
    CGestureStroke back;
    ParseGesture(FormatGesture(stroke, tokens), tokens, back);
    EXPECT_EQ(stroke, back);
  }
  // The round trip above would also succeed if the English tokens were loaded for both languages,
  // so the Japanese up arrow is compared by its bytes as well.
  ScopedCodePage cp(932);
  ScopedThreadLocale locale(MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), SORT_DEFAULT));
  EXPECT_EQ(kUp, std::string(LoadGestureTokens().text[GESTURE_UP]));
}

TEST(CommandTable, NamesAreCutBeforeTheirLastParenthesis) {
  ScopedCodePage cp(932);
  struct Case {
    const char* text;
    const char* name;
  };
  // Only the last parenthesis counts: "A(b)(&C)" is cut to "A(b)". The cut does not need a closing
  // parenthesis, and it leaves a space before it in place, as in "Translate ". A text that starts
  // with its only parenthesis becomes empty, which matters to CollectCommandTable.
  const Case cases[] = {
      {"&File", "&File"},
      {"Japanese(EUC)", "Japanese"},
      {"Translate (Jpn->&Eng)", "Translate "},
      {"A(b)(&C)", "A(b)"},
      {"(&X)", ""},
      // "File" in katakana and its mnemonic.
      {"\x83\x74\x83\x40\x83\x43\x83\x8b(&F)", "\x83\x74\x83\x40\x83\x43\x83\x8b"},
      {"\x83\x74(", "\x83\x74"},
      {"Cut\x81", "Cut\x81"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.name, std::string(CutMenuItemName(c.text))) << c.text;
}

TEST(CommandTable, FlattensPopupsAndKeepsEmptyCategoriesInPlace) {
  CMenu popup;
  ASSERT_TRUE(popup.CreatePopupMenu());
  CMenu nested;
  ASSERT_TRUE(nested.CreatePopupMenu());
  // This item sits one level down, and its command is expected in the same flat list, at the place
  // where its popup stands between First and Last.
  nested.AppendMenu(MF_STRING, 11, "&Inner");
  popup.AppendMenu(MF_STRING, 10, "&First(&F)");
  popup.AppendMenu(MF_SEPARATOR);
  // Detach gives the handle up to the parent menu. Without it the CMenu object would destroy the
  // popup at the end of its scope although the parent still refers to it.
  popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(nested.Detach()), "&Nested");
  // An item with an id but no text: 12 must be missing from the collected commands, just as the
  // separator is.
  popup.AppendMenu(MF_STRING, 12, "");
  popup.AppendMenu(MF_STRING, 13, "&Last");
  CMenu empty;
  ASSERT_TRUE(empty.CreatePopupMenu());
  empty.AppendMenu(MF_STRING, 20, "&Lost");
  CMenu bar;
  ASSERT_TRUE(bar.CreateMenu());
  bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), "&One");
  // "(&2)" is cut to an empty name. The category still takes its position in the table, so that
  // the index of a category stays the index of its popup, but "&Lost" must not appear in it.
  bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(empty.Detach()), "(&2)");
  const std::vector<CommandCategory> table = CollectCommandTable(bar);
  ASSERT_EQ(2u, table.size());
  EXPECT_EQ("&One", std::string(table[0].name));
  std::string commands;
  // Writes each command as "name=id " in table order, so a single comparison covers names, ids,
  // order and what was left out.
  for (const MenuCommand& command : table[0].commands) commands += std::string(command.name) + "=" + std::to_string(command.id) + " ";
  EXPECT_EQ("&First=10 &Inner=11 &Last=13 ", commands);
  EXPECT_EQ("", std::string(table[1].name));
  EXPECT_TRUE(table[1].commands.empty()) << "a category without a name collects nothing";
  // The popups now belong to the bar, and destroying a menu destroys its submenus with it.
  bar.DestroyMenu();
}

TEST(CommandTable, TheJapaneseMainMenuGivesItsNamesWithoutTheirMnemonics) {
  ScopedCodePage cp(932);
  ScopedThreadLocale locale(MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), SORT_DEFAULT));
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_TARNWICK_TYPE));
  const std::vector<CommandCategory> table = CollectCommandTable(menu);
  // The menu is gone before the table is looked at, so the names have to be copies that do not
  // depend on it.
  menu.DestroyMenu();
  ASSERT_EQ(10u, table.size());
  // "File" and "Help" in katakana.
  EXPECT_EQ("\x83\x74\x83\x40\x83\x43\x83\x8b", std::string(table[0].name));
  EXPECT_EQ("\x83\x77\x83\x8b\x83\x76", std::string(table[9].name));
  for (const CommandCategory& category : table) {
    EXPECT_FALSE(category.commands.empty()) << std::string(category.name);
    for (const MenuCommand& command : category.commands) {
      // Windows reports the id of a popup as -1 and that of a separator as 0, so a positive id
      // shows that neither got in as a command.
      EXPECT_GT(command.id, 0);
      EXPECT_EQ(std::string::npos, std::string(command.name).find("(&")) << std::string(command.name);
    }
  }
}

// The rows of the list view: "gesture=command".
std::vector<std::string> Rows(HWND list) {
  // Asks the control itself, not the page's entries, so the result is in display order. The tokens
  // end in a space, hence "D R =#99999" for the gesture "D R " and the command text "#99999".
  std::vector<std::string> rows;
  const int n = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    std::string row;
    for (int column : {0, 1}) {
      char buffer[256] = {};
      LVITEMA item{};
      item.iSubItem = column;
      // The control copies the text into this buffer and ends it with a null. The row number
      // travels in the message's first parameter, and only the column is taken from the structure.
      item.pszText = buffer;
      item.cchTextMax = sizeof buffer;
      SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      row += (column ? "=" : "") + std::string(buffer);
    }
    rows.push_back(row);
  }
  return rows;
}

// Selects by message instead of by mouse. The list notifies its parent before SendMessage returns,
// so the page's fields can be read straight afterwards.
void SelectRow(HWND list, int row) {
  LVITEMA item{};
  item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// Gives the entries in the order they are stored, unlike Rows, which shows them sorted. The
// strokes appear as marks: up and down followed by command 12 would read "^v=12 ".
std::string Entries(const CGestureList& gestures) {
  std::string text;
  for (const CGestureEntry& entry : gestures) text += std::string(GestureStrokeText(entry.directions)) + "=" + std::to_string(entry.command) + " ";
  return text;
}

CGestureEntry Entry(const std::string& letters, int command) {
  CGestureEntry entry;
  entry.directions = Stroke(letters);
  entry.command = command;
  return entry;
}

// A page as the Options command fills it: a threshold in its range.
class CGesturePage : public CQVMouseGestureDlg {
 public:
  // OK does not close the dialog while the threshold is outside 3 to 1024. A page starting outside
  // that range would bring up a message box that these tests have not prepared an answer for.
  CGesturePage() { m_GestureRecognizedRange = 16; }
};

class GesturePageTest : public OptionPageTest {};

TEST_F(GesturePageTest, ShowsTheBindingsSortedWithTheMenusCommandsAndTakesBackItsValues) {
  CGesturePage page;
  page.m_gestures.push_back(Entry("U", ID_FILE_CLOSE_TAB));
  // An id that no menu contains. It has no name to show, so the row falls back to "#99999", and
  // the binding must survive all the same.
  page.m_gestures.push_back(Entry("DR", 99999));
  page.m_gestures.push_back(Entry("L", ID_FILE_NEW_WINDOW));
  page.m_EnableMouseGesture = 1;
  page.m_GestureRecognizedRange = 16;
  EXPECT_EQ(IDOK, Run(page, [&](DialogDriver& d, DialogDriver& p) {
              EXPECT_EQ((std::vector<std::string>{"D R =#99999", "L =&New Window", "U =&Close"}), Rows(p.Item(1188)));
              const std::vector<std::string> categories = p.Items(1058);
              ASSERT_EQ(10u, categories.size());
              EXPECT_EQ("&File", categories[0]);
              EXPECT_EQ("&Help", categories[9]);
              EXPECT_EQ(0, p.Selection(1058));
              EXPECT_EQ("&New Window", p.Items(1059).at(0));
              EXPECT_EQ(0, p.Selection(1059));
              EXPECT_EQ("16", p.Text(1051));
              EXPECT_EQ(1, p.Checked(1044));
              p.Check(1046);
              // The answer is set up before the press because the message box opens and closes
              // within it. 2 is just below the lower limit and is refused; 1024 is the upper limit
              // itself and is accepted.
              boxes.Answer(IDOK, "Please enter an integer between 3 and 1024.");
              p.SetText(1051, "2");
              d.Press(IDOK);
              EXPECT_TRUE(IsWindowVisible(d.hwnd())) << "the dialog stays open";
              p.SetText(1051, "1024");
              d.Press(IDOK);
            }));
  EXPECT_EQ(1024, page.m_GestureRecognizedRange);
  EXPECT_EQ(1, page.m_GestureCompleteCompare);
}

TEST_F(GesturePageTest, TheDirectionButtonsComposeTheGesture) {
  struct Case {
    std::vector<int> buttons;
    const char* text;
  };
  // 1185 U, 1186 D, 1190 L, 1191 R, 1193 BS.
  const Case cases[] = {
      {{1185, 1185}, "U "},
      {{1185, 1190, 1185}, "U L U "},
      {{1186, 1191, 1186, 1190}, "D R D L "},
      {{1193}, ""},
      {{1185, 1190, 1193}, "U "},
      {{1185, 1193, 1193, 1191}, "R "},
  };
  // One page serves all the rows. A direction equal to the last one in the text adds nothing, so
  // U, U gives "U ", while U, L, U keeps all three. Backspace takes off a whole two-byte token and
  // does nothing on an empty text: U, BS, BS, R gives "R ".
  CGesturePage page;
  Run(page, [&](DialogDriver& d, DialogDriver& p) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      // Clears what the row before left behind, since a press depends on the token at the end of
      // the text.
      p.SetText(1050, "");
      for (int button : c.buttons) p.Press(button);
      EXPECT_EQ(c.text, p.Text(1050));
    }
    d.Press(IDCANCEL);
  });
}

TEST_F(GesturePageTest, SelectingARowShowsItsGestureAndCommandAndActsOnTheFirstOfTwins) {
  CGesturePage page;
  page.m_gestures.push_back(Entry("UD", ID_FILE_CLOSE_TAB));
  page.m_gestures.push_back(Entry("UD", ID_FILE_NEW_WINDOW));
  page.m_gestures.push_back(Entry("R", 99999));
  Run(page, [&](DialogDriver& d, DialogDriver& p) {
    const HWND list = p.Item(1188);
    ASSERT_EQ((std::vector<std::string>{"R =#99999", "U D =&Close", "U D =&New Window"}), Rows(list));
    // Moves the category away from 0 first, so that finding 0 after the selection proves the page
    // set it.
    p.Select(1058, 1);
    SelectRow(list, 2);
    EXPECT_EQ("U D ", p.Text(1050));
    EXPECT_EQ(0, p.Selection(1058));
    EXPECT_EQ("&Close", p.Items(1059).at(static_cast<std::size_t>(p.Selection(1059)))) << "the first entry's command";
    SelectRow(list, 0);
    EXPECT_EQ("R ", p.Text(1050));
    EXPECT_EQ(-1, p.Selection(1058)) << "a command in no menu selects no category";
    EXPECT_EQ(-1, p.Selection(1059));
    // The selected row reads "&New Window", but the page looks an entry up by its gesture and
    // finds the first "U D ", the one for "&Close". Delete therefore removes that one and the New
    // Window binding remains.
    SelectRow(list, 2);
    p.Press(1053);
    d.Press(IDOK);
  });
  EXPECT_EQ("^v=" + std::to_string(ID_FILE_NEW_WINDOW) + " >=99999 ", Entries(page.m_gestures))
      << "deleting a twin's row removes the first entry";
}

TEST_F(GesturePageTest, AddAppendsOverwritesOnYesAndKeepsTheOldBindingOtherwise) {
  struct Case {
    const char* name;
    const char* gesture;
    int category;  // -1: the selection the setup leaves
    int answer;    // 0: no question
    const char* entries;
    std::vector<std::string> rows;
  };
  const std::string close = std::to_string(ID_FILE_CLOSE_TAB);
  const std::string fresh = std::to_string(ID_FILE_NEW_WINDOW);
  const Case cases[] = {
      {"a new gesture", "L ", 0, 0, "^=99999 >=<close> <=<new> ", {"L =&New Window", "R =&Close", "U =#99999"}},
      {"overwritten on Yes", "R ", 0, IDYES, "^=99999 >=<new> ", {"R =&New Window", "U =#99999"}},
      {"kept on No", "R ", 0, IDNO, "^=99999 >=<close> ", {"R =&Close", "U =#99999"}},
      {"no direction", "", 0, 0, "^=99999 >=<close> ", {"R =&Close", "U =#99999"}},
      // Selecting the row of a command in no menu clears both combos: Add
      // has nothing to put in its place and keeps it.
      {"a command in no menu", "U ", -1, 0, "^=99999 >=<close> ", {"R =&Close", "U =#99999"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGesturePage page;
    page.m_gestures.push_back(Entry("U", 99999));
    page.m_gestures.push_back(Entry("R", ID_FILE_CLOSE_TAB));
    Run(page, [&](DialogDriver& d, DialogDriver& p) {
      if (c.category < 0) {
        // Rows are sorted by gesture, so row 1 is "U =#99999", although that entry was stored
        // first.
        SelectRow(p.Item(1188), 1);
      } else {
        // The category goes first because the command list belongs to it. Index 0 in both is "&New
        // Window" in the File menu.
        p.Select(1058, c.category);
        p.Select(1059, 0);
      }
      p.SetText(1050, c.gesture);
      // An answer is prepared only for the rows where the gesture is already bound and there is a
      // command to replace it with.
      if (c.answer) boxes.Answer(c.answer, "Already registered!\nOverwrite your configuration?");
      p.Press(1138);
      EXPECT_EQ(c.rows, Rows(p.Item(1188)));
      d.Press(IDOK);
    });
    std::string expected = c.entries;
    // Puts the real ids in place of the marks, since they are known only as resource constants.
    // For the first row, "<=<new> " becomes "<=" and the id of ID_FILE_NEW_WINDOW. The loop ends
    // because an id in digits never contains a mark.
    for (const auto& [mark, id] : {std::pair{std::string("<close>"), close}, std::pair{std::string("<new>"), fresh}})
      for (std::size_t at; (at = expected.find(mark)) != std::string::npos;) expected.replace(at, mark.size(), id);
    EXPECT_EQ(expected, Entries(page.m_gestures));
  }
}

TEST_F(GesturePageTest, JapaneseTokensAreComposedAndParsedAsArrows) {
  ScopedCodePage cp(932);
  ScopedThreadLocale locale(MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), SORT_DEFAULT));
  CGesturePage page;
  Run(page, [&](DialogDriver& d, DialogDriver& p) {
    p.Press(1185);
    p.Press(1190);
    EXPECT_EQ(std::string(kUp) + kLeft, p.Text(1050));
    // Nothing was chosen in the combos: the page opens with the first category and its first
    // command selected, which is enough for Add.
    p.Press(1138);
    EXPECT_EQ("", p.Text(1050)) << "the gesture was added";
    d.Press(IDOK);
  });
  ASSERT_EQ(1u, page.m_gestures.size());
  EXPECT_EQ(Stroke("UL"), page.m_gestures[0].directions);
}

}  // namespace
}  // namespace tw::testing
