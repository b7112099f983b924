// The options dialog in the running browser: F12 opens it with its page
// tree, Ctrl+Tab walks the pages, Esc, Cancel and the close box change no
// file, OK writes back exactly what it read, one change per page reaches
// exactly its key and shows at the next start, the validation of an opened
// page keeps the dialog open, and out-of-range stored values open every
// page without harm.
#include "options_fixture.h"

#include <cctype>
#include <filesystem>
#include <fstream>

namespace tw::testing {
namespace {

// Every page key off its default ("Initialize", "QueryDefaultBrowser" and
// "AlertQuit" stay quiet), and lists that are not empty.
std::string FullSettings() {
  // Quiet() opens the [Generic] section, and the literals after it, joined by the compiler across
  // the comments, all land in it. kChanges depends on the values here: a click there turns
  // ShowURLOnly=1 into the expected "0", and a step of the spin turns MaxClosedURL=30 into "31".
  // Changing a value here can mean changing the entry for its key there.
  return OptionsTest::Quiet() +
         // General 1, General 2, Appearance
         "LinkTarget=1\r\nUseFlatScrollBar=0\r\nHomepage=\"about:blank\"\r\nUserHomepage=1\r\nShowURLOnly=1\r\n"
         "IgnoreTitleChange=1\r\nUserAgent=\"Tarnwick Test Agent/1.0\"\r\nShowProxy=0\r\n_StatusBarSingleToggle=0\r\n"
         "AcceptImageDrop=1\r\nAcceptPageDrop=0\r\nEnableExtendedMenuInTextArea=0\r\nShowPageMenu=1\r\n"
         "EnableExtendedMenuInLink=1\r\nClipboardIgnoreNewLine=0\r\nLargeToolBar=0\r\n"
         "_CompactMenu=0\r\n_OfficeXPStyle=0\r\nHideAroundLine=1\r\n_OfficeXPGrip=0\r\n_ShowMenuIcon=0\r\n"
         "VisualStudioDotNET=0\r\n"
         // Mouse Operation, Mouse Gesture, Address Bar, Search Bar, Link Bar
         "OperatorLButtonDblclk=1\r\nOperatorMButtonDown=1\r\nOperatorRButtonDblclk=2\r\nOperatorRightLeftClick=3\r\n"
         "EnableDblclkScroll=1\r\nEnableRightWheel=1\r\nDblclkScrollPageUpDown=1\r\nDblclkScrollTopBottom=0\r\n"
         "DblclkScrollRange=30\r\nEnableMouseGesture=1\r\nGestureRecognizedRange=25\r\nShowGestureState=0\r\n"
         "GestureCompleteCompare=0\r\nUseAutoComplete=0\r\nUseFileDialogAutoComplete=0\r\n"
         "AddressBarHistoryCount=40\r\nAddressBarNewWindow=1\r\nExAddressMenu=0\r\nOpenComboSelected=1\r\n"
         "_IgnoreWheel=0\r\nEnableJWord=0\r\nSearchBarHistoryCount=40\r\nSearchBarNewWindow=0\r\n"
         "HilightStyle=\"color:red;|color:green;\"\r\nRememberSearchEngine=0\r\nEnableSearchEngineShortcut=0\r\n"
         "OpenKeywordSelected=1\r\nOpenSearchEngineSelected=1\r\n_ParseSearchEngineRequest=1\r\n"
         "ShowSearchEngineIcon=0\r\nShowLinkBarIcon=0\r\nLinksBarNewWindow=0\r\n"
         // Explorer Bar and its panels
         "ExplorerBarBottomTab=1\r\nExplorerBarShowCaption=1\r\nExplorerBarAutoShow=1\r\nExplorerBarShowPlusMark=1\r\n"
         "ExplorerBarFullRowSelect=0\r\n_ExplorerBarAutoVisibleBottom=5\r\n_ExplorerBarAutoVisibleLeft=9\r\n"
         "_ExplorerBarAutoVisibleTop=9\r\n_ExplorerBarAutoVisibleRight=9\r\n_ExplorerBarAutoVisibleTime=150\r\n"
         "DblClkOpenAllItem=1\r\nEditDragAndDrop=0\r\nFavoriteFocusPage=0\r\nSingleExpand=0\r\n"
         "CloseBeforeOpenSnapshot=1\r\nWindowParentMode=0\r\nWindowListFocusPage=1\r\nWindowListSingleExpand=0\r\n"
         "WindowListLButtonDblClk=1\r\nWindowListMButtonDown=3\r\nWindowListRButtonDown=1\r\n"
         "WindowCollapaseNonActive=1\r\nMaxClosedURL=30\r\nRemoveOpenClosedURL=0\r\n"
         // Favorites General, Window, Tab, Detach, Start, Exit
         "FavoriteAlwaysTop=1\r\nFavoriteAutoSave=0\r\nFavoriteNewWindow=0\r\nSetFavoriteLength=1\r\n"
         "SortFavorite=1\r\nSortType=1\r\nFavoriteLength=400\r\nSortPreferred=1\r\nSetCopyedFolder=0\r\n"
         "OpenThisFolder=0\r\nFixedFolderSort=1\r\nCloseBeforeOpenFolder=1\r\n"
         "ActiveBlankWindow=2\r\nActiveNewWindow=1\r\nBlankNewWindow=0\r\nDoNotNewWindowLocked=1\r\nTabCount=20\r\n"
         "SetTabCount=0\r\nActiveTabClosed=2\r\nNewTabPosition=1\r\nActiveClosedURL=1\r\nActiveFavorites=1\r\n"
         "ActiveLinksBar=0\r\nActiveAddressBar=1\r\nActiveSearchBar=0\r\nActiveDDE=1\r\nActiveParameter=0\r\n"
         "ActiveTarnwick=1\r\nDoNotCloseNavigateLocked=0\r\n"
         "ActiveTabColor=255\r\nActiveTabString=0\r\nDeactiveTabColor=12632256\r\nDeactiveTabString=65280\r\n"
         "HideSingleTab=1\r\nLimitTabWidth=1\r\nShowTabIcon=0\r\nTabBottom=1\r\nTabWheel=1\r\n"
         "TabLeftDoubleClick=1\r\nTabRightClick=1\r\nTabWheelClick=2\r\nTabWidth=150\r\nScrollTab=0\r\n"
         "DetachTab=1\r\nDetachTabApp=\"viewer.exe\"\r\nDetachTabAppWithShift=\"editor.exe\"\r\n"
         "IgnoreParameterGived=0\r\nRestoreLog=1\r\nIgnoreBootByControlKey=0\r\n"
         "TerminateAddressBar=1\r\nTerminateClosedURL=1\r\nTerminateSearchBar=1\r\n"
         // Lists, Security, Script, System Tray, E-mail, Confirm
         "StartupURL=0\r\nIgnoredTitle=0\r\nIgnoredURL=0\r\nIgnoredURLCloseAdded=0\r\nIgnoredURLNewWindow=0\r\n"
         "DownloadActiveXEnabled=0\r\nIgnoreCache=1\r\nIgnoreDialog=0\r\nJavaEnabled=0\r\nJavaScriptEnabled=0\r\n"
         "PictureEnabled=0\r\nRefreshSettingChanged=0\r\nRunActiveXEnabled=0\r\nSoundEnabled=0\r\nVideoEnabled=0\r\n"
         "EnableScript=1\r\nEnableOnLoadScript=1\r\nActiveTaskTray=0\r\nUseTaskTray=1\r\nTrayIcon=2\r\n"
         "DoNotMailerMailto=1\r\nUserMailer=1\r\nMailerPath=\"mailer.exe\"\r\nMailerArgument=\"-to %M\"\r\n"
         "AlertCloseAllWindow=1\r\nAlertCloseRightWindow=1\r\nAlertCloseNotActiveWindow=1\r\nAlertRemoveFavorite=0\r\n"
         "AlertOpenSelectedLink=0\r\nAlertCloseLeftWindow=1\r\nAlertCloseRead=1\r\nbAlertQuitDownloading=0\r\n";
}

// Gives all seven files of OptionFiles(), so a start from this map keeps nothing in them from an
// earlier run. The counts must agree with the numbered items under them. The first rows matter to
// kChanges: Item0_Java=0 becomes "1", and SearchEngine0_First is replaced.
std::map<std::string, std::string> FullFiles() {
  return {
      {"Tarnwick.ini", FullSettings()},
      {"Startup.ini", "[StartupURL]\r\nCount=2\r\nItem0=\"about:blank\"\r\nItem1=\"about:blank#second\"\r\n"},
      {"IgnTitle.ini", "[IgnoreTitle]\r\nCount=2\r\nItem0=\"Advert*\"\r\nItem1=\"Pop-up\"\r\n"},
      {"IgnorURL.ini", "[IgnoreURL]\r\nCount=2\r\nItem0=\"http://ads.example/*\"\r\nItem1=\"*/banner/*\"\r\n"},
      {"SecGroup.ini",
       "[SecurityGroup]\r\nCount=2\r\nItem0_Name=\"Open\"\r\nItem0_JavaScript=1\r\nItem0_Java=0\r\n"
       "Item0_RunActiveX=1\r\nItem0_DownloadActiveX=0\r\nItem0_Picture=1\r\nItem0_Sound=0\r\nItem0_Video=1\r\n"
       "Item1_Name=\"Closed\"\r\nItem1_JavaScript=0\r\nItem1_Java=0\r\nItem1_RunActiveX=0\r\n"
       "Item1_DownloadActiveX=0\r\nItem1_Picture=0\r\nItem1_Sound=0\r\nItem1_Video=0\r\n"},
      {"Search.ini",
       "[SearchEngine]\r\nSearchEngineCount=2\r\nSearchEngine0_Name=\"Local\"\r\n"
       "SearchEngine0_First=\"http://127.0.0.1/find?q=\"\r\nSearchEngine0_Last=\"&n=1\"\r\nSearchEngine0_Lock=1\r\n"
       "SearchEngine0_Encode=2\r\nSearchEngine0_Shortcut=3\r\nSearchEngine0_Icon=0\r\nSearchEngine1_Name=\"Other\"\r\n"
       "SearchEngine1_First=\"http://other.example/?s=\"\r\nSearchEngine1_Last=\r\nSearchEngine1_Lock=0\r\n"
       "SearchEngine1_Encode=1\r\nSearchEngine1_Shortcut=0\r\nSearchEngine1_Icon=1\r\n"},
      {"Gesture.ini",
       "[MouseGesture]\r\nCount=2\r\nItem0_Gesture=\"<v\"\r\nItem0_Command=32921\r\nItem1_Gesture=\"^\"\r\n"
       "Item1_Command=32836\r\n"},
  };
}

// What a start and exit without the dialog leave of FullFiles: what every
// other run of the test, started again from FullFiles in the same folder,
// is compared with.
class OptionsFilesTest : public OptionsTest {
 protected:
  // Runs the program once on FullFiles() and keeps what its exit left. Later runs are compared
  // with this rather than with the given text, so a difference in how the program writes its files
  // doesn't count as a change. It has to come before the run under test, since both use the same
  // folder and the same main handle; the test then calls StartWith(FullFiles()) again to begin
  // from the same bytes.
  void TakeBaseline() {
    StartWith(FullFiles());
    baseline = Exit();
  }
  const std::map<std::string, std::string>& Baseline() const { return baseline; }
  std::map<std::string, std::string> baseline;
};

TEST_F(OptionsTest, F12ShowsTheTreeAndCtrlTabWalksEveryPageInOrderAndWraps) {
  StartWith({{"Tarnwick.ini", Quiet()}});
  ASSERT_TRUE(OpenOptions());
  EXPECT_EQ(PageCaptions(), TreeCaptions());
  // Ctrl+Tab from the first page to the last and round to the first.
  for (std::size_t i = 1; i <= PageCaptions().size(); ++i) {
    // The remainder closes the round: with 29 captions, step 28 expects the last one, "Confirm",
    // and step 29 gives index 0, "General 1".
    const std::string next = Trimmed(PageCaptions()[i % PageCaptions().size()]);
    ASSERT_TRUE(Step(next)) << "after " << i << " steps: " << CaptionShown() << Control().Focus().text << "\n" << Control().TreeText().text;
    ASSERT_TRUE(PageShown()) << "the page shows under its caption";
  }
  // Ctrl+Shift+Tab from the first page goes to the last.
  EXPECT_TRUE(Step("Confirm", true)) << CaptionShown();
  EXPECT_TRUE(Step("E-mail", true)) << CaptionShown();
  ASSERT_TRUE(Control().Click(DialogItem(IDCANCEL)));
  EXPECT_TRUE(DialogGone());
  Exit();
}

// Each way runs in a program of its own, started again from FullFiles(), and is checked twice. The
// files are compared right after the dialog closes, which catches a write by the dialog, and again
// after the exit, which catches a change that stayed in memory and was written only then.
TEST_F(OptionsFilesTest, EscCancelAndTheCloseBoxChangeNoFile) {
  TakeBaseline();
  enum class Way { kEsc, kCancel, kCloseBox };
  for (Way way : {Way::kEsc, Way::kCancel, Way::kCloseBox}) {
    SCOPED_TRACE(static_cast<int>(way));
    StartWith(FullFiles());
    // Taken once the program is running, so anything the start itself wrote isn't counted against
    // the dialog.
    const std::map<std::string, std::string> before = Files();
    ASSERT_TRUE(OpenOptions());
    // Something changed on two pages first.
    ASSERT_TRUE(Control().Click(PageItem(1081)));
    // General 1 is the page a new dialog shows, so the control clicked above is found without
    // GoTo(). The second page makes sure that more than the first page's change is dropped.
    ASSERT_TRUE(GoTo("Tab"));
    ASSERT_TRUE(Control().Click(PageItem(1164)));
    switch (way) {
      case Way::kEsc: ASSERT_TRUE(Control().Keys("Esc")); break;
      case Way::kCancel: ASSERT_TRUE(Control().Click(DialogItem(IDCANCEL))); break;
      case Way::kCloseBox: ASSERT_TRUE(Control().Post(dialog, WM_SYSCOMMAND, SC_CLOSE, 0)); break;
    }
    ASSERT_TRUE(DialogGone()) << Control().TreeText().text;
    EXPECT_EQ(before, Files()) << "nothing written when the dialog ends";
    EXPECT_EQ(Baseline(), Exit()) << "the exit writes what it would have written";
  }
}

// Every page is shown first, so OK goes through pages that have all been opened and filled from
// the stored values. A control that rounds, clips or reorders what it was given shows up as a
// difference from the baseline, byte for byte.
TEST_F(OptionsFilesTest, OkAfterEveryPageWritesBackWhatWasRead) {
  TakeBaseline();
  StartWith(FullFiles());
  ASSERT_TRUE(OpenOptions());
  ASSERT_TRUE(ShowEveryPage()) << CaptionShown();
  ASSERT_TRUE(PressOk()) << Control().MessageBoxShown().text;
  const std::map<std::string, std::string> after = Exit();
  for (const std::string& name : OptionFiles()) {
    SCOPED_TRACE(name);
    // Without this, two empty texts would compare equal and the test would pass with nothing
    // written.
    EXPECT_FALSE(Baseline().at(name).empty());
    EXPECT_EQ(Baseline().at(name), after.at(name));
  }
}

// One change on one page: the control, what a user does to it, the file
// and key it reaches, the value stored and how the control reads back.
struct Change {
  // The page is also the name of the test (see ChangeName), so a page may have one entry only.
  const char* page;
  int id;
  // kClick, kSpinUp and kFirstRowThenClick take no value. kSelect reads it with stoi, so it must
  // be a number; kColour puts it into a regular expression as the entry's number.
  enum Kind { kClick, kText, kSelect, kColour, kSpinUp, kFirstRowThenClick, kFirstRowThenText } kind;
  const char* value;     // text typed, index selected, palette entry chosen; the second control for the list pages
  int second_id;         // the list pages: the control changed after the first row is selected
  const char* file;
  const char* section;
  const char* key;
  const char* stored;    // the key's new value
  // Must reach to the end of its line. An empty text, used for the two list pages, leaves out the
  // second look.
  const char* shown;     // a line of the control's description at the next start
};

// Stored values follow from FullSettings() and FullFiles(): each must differ from the one given
// there, or no key would change. A stored value and its check need not agree: HideAroundLine goes
// from 1 to 0 while its box shows "check 1", and _IgnoreWheel goes from 0 to 1 while its box shows
// "check 0". Colours are stored as decimal numbers with blue in the highest of the three colour
// bytes, so 0x00FF0000 is 16711680.
const Change kChanges[] = {
    {"General 1", 1081, Change::kClick, "", 0, "Tarnwick.ini", "Generic", "ShowURLOnly", "0", "check 0"},
    {"General 2", 1203, Change::kClick, "", 0, "Tarnwick.ini", "Generic", "AcceptImageDrop", "0", "check 0"},
    {"Appearance", 1045, Change::kClick, "", 0, "Tarnwick.ini", "Generic", "HideAroundLine", "0", "check 1"},
    {"Mouse Operation", 1050, Change::kText, "77", 0, "Tarnwick.ini", "Generic", "DblclkScrollRange", "77",
     "text \"77\""},
    {"Mouse Gesture", 1051, Change::kText, "40", 0, "Tarnwick.ini", "Generic", "GestureRecognizedRange", "40",
     "text \"40\""},
    {"Address Bar", 1045, Change::kClick, "", 0, "Tarnwick.ini", "Generic", "_IgnoreWheel", "1", "check 0"},
    {"Search Bar", 1053, Change::kText, "color:blue;", 0, "Tarnwick.ini", "Generic", "HilightStyle",
     "\"color:blue;\"", "text \"color:blue;\""},
    {"Search Engine", 1119, Change::kFirstRowThenText, "http://127.0.0.1/other?q=", 1050, "Search.ini",
     "SearchEngine", "SearchEngine0_First", "\"http://127.0.0.1/other?q=\"", ""},
    {"Link Bar", 1176, Change::kClick, "", 0, "Tarnwick.ini", "Generic", "LinksBarNewWindow", "1", "check 1"},
    {"Explorer Bar", 1051, Change::kText, "12", 0, "Tarnwick.ini", "Generic", "_ExplorerBarAutoVisibleLeft", "12",
     "text \"12\""},
    {"Favorites", 1163, Change::kClick, "", 0, "Tarnwick.ini", "Generic", "DblClkOpenAllItem", "0", "check 0"},
    {"Window Snapshot", 1044, Change::kClick, "", 0, "Tarnwick.ini", "Generic", "CloseBeforeOpenSnapshot", "0",
     "check 0"},
    {"Window List", 1195, Change::kSelect, "2", 0, "Tarnwick.ini", "Generic", "WindowListLButtonDblClk", "2",
     "selection 2"},
    // A click on the spin's upper arrow counts its buddy up by one.
    {"Closed URL", 1057, Change::kSpinUp, "", 0, "Tarnwick.ini", "Generic", "MaxClosedURL", "31", "pos 31"},
    {"Favorites General", 1048, Change::kClick, "", 0, "Tarnwick.ini", "Generic", "SortFavorite", "0", "check 0"},
    {"Window", 1087, Change::kClick, "", 0, "Tarnwick.ini", "Generic", "ActiveBlankWindow", "0", "check 0"},
    // The thirteenth colour of the palette is blue.
    {"Tab", 1052, Change::kColour, "13", 0, "Tarnwick.ini", "Generic", "ActiveTabString", "16711680",
     "colour 0x00FF0000"},
    {"Detach", 1050, Change::kText, "other.exe", 0, "Tarnwick.ini", "Generic", "DetachTabApp", "\"other.exe\"",
     "text \"other.exe\""},
    {"Start", 1071, Change::kClick, "", 0, "Tarnwick.ini", "Generic", "RestoreLog", "0", "check 0"},
    {"Exit", 1044, Change::kClick, "", 0, "Tarnwick.ini", "Generic", "TerminateAddressBar", "0", "check 0"},
    {"Startup URL", 1120, Change::kClick, "", 0, "Tarnwick.ini", "Generic", "StartupURL", "1", "check 1"},
    {"Page Title Filter", 1122, Change::kClick, "", 0, "Tarnwick.ini", "Generic", "IgnoredTitle", "1", "check 1"},
    {"URL Filter", 1123, Change::kClick, "", 0, "Tarnwick.ini", "Generic", "IgnoredURL", "1", "check 1"},
    {"Security", 1055, Change::kClick, "", 0, "Tarnwick.ini", "Generic", "IgnoreCache", "0", "check 0"},
    {"Security Group", 1119, Change::kFirstRowThenClick, "", 1153, "SecGroup.ini", "SecurityGroup", "Item0_Java",
     "1", ""},
    {"Script", 1197, Change::kClick, "", 0, "Tarnwick.ini", "Generic", "EnableScript", "0", "check 0"},
    {"System Tray", 1044, Change::kClick, "", 0, "Tarnwick.ini", "Generic", "UseTaskTray", "0", "check 0"},
    {"E-mail", 1097, Change::kText, "%M", 0, "Tarnwick.ini", "Generic", "MailerArgument", "\"%M\"", "text \"%M\""},
    {"Confirm", 1084, Change::kClick, "", 0, "Tarnwick.ini", "Generic", "AlertCloseAllWindow", "0", "check 0"},
};

// A change is named by its page in the test's name and messages.
void PrintTo(const Change& c, std::ostream* os) { *os << c.page << " " << c.id << " " << c.key; }

class OptionsChangeTest : public OptionsFilesTest, public ::testing::WithParamInterface<Change> {
 protected:
  // The first row of an edit-list box's inner list clicked.
  bool ClickFirstRow(HWND box) {
    HWND list = nullptr;
    for (const WindowLine& w : Control().Tree())
      if (w.parent == box && w.cls == "ListBox") list = w.hwnd;
    if (!list) return false;
    const ControlAnswer height = Control().Send(list, LB_GETITEMHEIGHT, 0, 0);
    // The answer is tested first, so stoi isn't run on a failed one. Half the height of a row puts
    // the click in the middle of the first: with rows 16 high, at 10,8. This takes the list to be
    // scrolled to its top.
    return height && Control().Click(list, 10, std::stoi(height.text) / 2).ok;
  }
  // The palette's entry chosen on the colour button.
  bool ChooseColour(HWND button, const std::string& entry) {
    if (!Control().Click(button)) return false;
    HWND palette = nullptr;
    // The click opens the palette as a window of its own, so it is looked for in the whole tree
    // until it is visible. The wait's own result isn't used; a null handle says the same.
    Control().WaitForView({}, [&](const ProgramView& v) {
      for (const WindowLine& w : v.tree)
        if (w.cls == "BCGColorPalette" && w.visible) palette = w.hwnd;
      return palette != nullptr;
    });
    if (!palette) return false;
    const std::string described = Described(palette);
    std::smatch m;
    // The blank after the number keeps entry 1 from matching entry 13, and [^\n]* keeps the
    // rectangle on the same line as the entry. The four groups are left, top, right and bottom; a
    // rectangle of 40,20,58,38 is clicked at 49,29.
    const std::regex line("entry " + entry + " [^\\n]*rect=(\\d+),(\\d+),(\\d+),(\\d+)");
    if (!std::regex_search(described, m, line)) return false;
    return Control()
        .Click(palette, (std::stoi(m[1]) + std::stoi(m[3])) / 2, (std::stoi(m[2]) + std::stoi(m[4])) / 2)
        .ok;
  }
  void Apply(const Change& c) {
    HWND control = PageItem(c.id);
    ASSERT_TRUE(control) << c.id << " on " << CaptionShown() << "\n" << Control().TreeText().text;
    switch (c.kind) {
      case Change::kClick: ASSERT_TRUE(Control().Click(control)); break;
      case Change::kText: ASSERT_TRUE(Control().SendText(control, WM_SETTEXT, 0, c.value)); break;
      // CB_SETCURSEL sends no CBN_SELCHANGE and none is added here, so the stored value has to
      // come from the selection itself.
      case Change::kSelect: ASSERT_TRUE(Control().Send(control, CB_SETCURSEL, std::stoi(c.value), 0)); break;
      case Change::kColour: ASSERT_TRUE(ChooseColour(control, c.value)); break;
      case Change::kSpinUp:
        // The rectangle gives the width for a click in the middle, 2 below the upper edge, which
        // lies on the arrow that counts up: 30 becomes 31.
        for (const WindowLine& w : Control().Tree())
          if (w.hwnd == control) ASSERT_TRUE(Control().Click(control, (w.rect.right - w.rect.left) / 2, 2));
        break;
      case Change::kFirstRowThenClick:
      case Change::kFirstRowThenText: {
        // The row has to be selected first: the second control edits whichever entry is selected.
        ASSERT_TRUE(ClickFirstRow(control));
        HWND second = PageItem(c.second_id);
        ASSERT_TRUE(second);
        if (c.kind == Change::kFirstRowThenClick)
          ASSERT_TRUE(Control().Click(second));
        else
          ASSERT_TRUE(Control().SendText(second, WM_SETTEXT, 0, c.value));
        break;
      }
    }
    ASSERT_TRUE(Control().Idle());
  }
};

// Runs the program up to three times: for the baseline, for the change, and for the look at the
// stored result. The first two runs start from the same files, so what differs between their
// results comes from the one change.
TEST_P(OptionsChangeTest, OneChangeReachesExactlyItsKeyAndShowsAtTheNextStart) {
  const Change& c = GetParam();
  TakeBaseline();
  StartWith(FullFiles());
  ASSERT_TRUE(OpenOptions());
  ASSERT_TRUE(GoTo(c.page)) << CaptionShown();
  Apply(c);
  ASSERT_TRUE(PressOk()) << Control().MessageBoxShown().text;
  const std::map<std::string, std::string> after = Exit();
  for (const std::string& name : OptionFiles()) {
    SCOPED_TRACE(name);
    // The six other files must stay equal byte for byte; the changed one is compared by key, so a
    // failure names the keys.
    if (name != c.file) {
      EXPECT_EQ(Baseline().at(name), after.at(name));
      continue;
    }
    const auto was = SectionKeys(Baseline().at(name), c.section);
    const auto now = SectionKeys(after.at(name), c.section);
    // Fails for a key too many as well as for the expected one missing. KeysThatDiffer() also
    // counts keys that only one side has, so an added or dropped key shows up here.
    EXPECT_EQ(std::set<std::string>{c.key}, KeysThatDiffer(was, now));
    EXPECT_EQ(c.stored, now.count(c.key) ? now.at(c.key) : "(none)");
  }
  if (!*c.shown) return;
  // The next start shows it.
  StartWith({});
  // StartWith({}) writes nothing, so this dialog shows what the run with the change saved.
  ASSERT_TRUE(OpenOptions());
  ASSERT_TRUE(GoTo(c.page));
  const std::string described = Described(PageItem(c.id));
  // The line break is part of the search, so "pos 31" doesn't match a line "pos 310".
  EXPECT_NE(std::string::npos, described.find(std::string(c.shown) + "\n")) << described;
  ASSERT_TRUE(Control().Click(DialogItem(IDCANCEL)));
  ASSERT_TRUE(DialogGone());
  Exit();
}

// Googletest accepts only letters, digits and underscores in these names and wants them unique
// within the suite. "E-mail" becomes "Email" and "General 1" becomes "General1".
std::string ChangeName(const ::testing::TestParamInfo<Change>& info) {
  std::string name;
  // isalnum is undefined for negative values other than EOF, which a plain char can have, hence
  // the cast.
  for (const char* p = info.param.page; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
}
INSTANTIATE_TEST_SUITE_P(EveryPage, OptionsChangeTest, ::testing::ValuesIn(kChanges), ChangeName);

TEST_F(OptionsTest, TheBrowseButtonsAskTheFileChooserAndFillTheirFields) {
  struct Browse {
    const char* page;
    int button, field;
    const char* filter;  // as the chooser tells it: the filters' descriptions
    const char* ext;
    const char* flags;  // the page's, with the explorer style the framework adds
    const char* file;
  };
  // The expected pieces are searched for in the chooser's description one at a time, so their
  // order there doesn't matter. The Detach rows expect the bit 0x1000 in addition to the favorites
  // row's flags.
  static constexpr Browse kBrowses[] = {
      {"Favorites General", 1118, 1051, "filter \"Tarnwick Favorites files(*.qkm)\"", "ext \"qkm\"",
       "flags 0x80804", "mine.qkm"},
      {"Detach", 1202, 1050, "filter \"Executable Files(*.exe)\"", "ext \"exe\"", "flags 0x81804", "viewer.exe"},
      {"Detach", 1203, 1051, "filter \"Executable Files(*.exe)\"", "ext \"exe\"", "flags 0x81804", "editor.exe"},
  };
  std::filesystem::create_directories(program.folder().linux_of("picked"));
  for (const Browse& b : kBrowses) std::ofstream(program.folder().linux_of("picked/" + std::string(b.file))) << "x";
  StartWith({{"Tarnwick.ini", Quiet() + "DetachTab=1\r\n"}});
  ASSERT_TRUE(OpenOptions());
  for (const Browse& b : kBrowses) {
    SCOPED_TRACE(std::to_string(b.button));
    ASSERT_TRUE(GoTo(b.page));
    // Posted, not sent: the button's handler stays in the chooser until it is answered, and a sent
    // message wouldn't return before that, so the test could not go on to answer it.
    ASSERT_TRUE(Control().Post(PageItem(b.button), BM_CLICK, 0, 0));
    ASSERT_TRUE(Control().WaitForView({}, [&](const ProgramView&) { return Control().ChooserShown().ok; }, 20000))
        << Control().TreeText().text;
    const std::string shown = Control().ChooserShown().text;
    EXPECT_NE(std::string::npos, shown.find(b.filter)) << shown;
    EXPECT_NE(std::string::npos, shown.find(b.ext)) << shown;
    EXPECT_NE(std::string::npos, shown.find(b.flags)) << shown;
    const std::string path = program.folder().win("picked") + "\\" + b.file;
    ASSERT_TRUE(Control().AnswerChooser(path));
    ASSERT_TRUE(Control().Idle());
    EXPECT_EQ(QuoteText(path), DescribedValue(Described(PageItem(b.field)), "text").value_or("(none)"));
  }
  // The favorites folder is taken at once: Cancel keeps it.
  ASSERT_TRUE(Control().Click(DialogItem(IDCANCEL)));
  ASSERT_TRUE(DialogGone());
  // The key holds the folder of the chosen file with a closing backslash and without the file's
  // name, mine.qkm. The dialog ended with Cancel, so this can't come from OK.
  const auto keys = SectionKeys(Exit().at("Tarnwick.ini"), "Generic");
  EXPECT_EQ("\"" + program.folder().win("picked") + "\\\"", keys.count("FavoriteDir") ? keys.at("FavoriteDir") : "(none)");
}

TEST_F(OptionsTest, ZeroRecognitionAreaIsRefusedOnOkWithThatPageBroughtToTheFront) {
  StartWith({{"Tarnwick.ini", Quiet()}});
  ASSERT_TRUE(OpenOptions());
  ASSERT_TRUE(GoTo("Mouse Operation"));
  ASSERT_TRUE(Control().SendText(PageItem(1050), WM_SETTEXT, 0, "0"));
  // Leaves the page with the bad value, 0 where the range starts at 1, so that OK has to find it
  // on a page that isn't in front and bring that page back.
  ASSERT_TRUE(GoTo("Tab"));
  ASSERT_TRUE(Control().Click(DialogItem(IDOK)));
  const ControlAnswer box = Control().MessageBoxShown();
  EXPECT_NE(std::string::npos, box.text.find("\"Please enter an integer between 1 and 1024.\"")) << box.text;
  ASSERT_TRUE(Control().AnswerMessageBox(IDOK));
  EXPECT_TRUE(WaitForCaption("Mouse Operation")) << CaptionShown();
  EXPECT_TRUE(Control().Wait({"window text " + QuoteText("Tarnwick Options") + " visible"}).ok)
      << "the dialog stays open";
  ASSERT_TRUE(Control().Click(DialogItem(IDCANCEL)));
  ASSERT_TRUE(DialogGone());
  const auto keys = SectionKeys(Exit().at("Tarnwick.ini"), "Generic");
  // The settings given had no such key, so 20 is the program's own value; the refused 0 must not
  // have replaced it.
  EXPECT_EQ("20", keys.count("DblclkScrollRange") ? keys.at("DblclkScrollRange") : "(none)");
}

// 2000 is over the limit of 1024 that the Mouse Operation page enforces, but that page isn't
// opened here, so its check doesn't run and OK succeeds without a message. The stored number must
// come out unchanged, neither clipped to 1024 nor set back to a default.
TEST_F(OptionsTest, APageNeverOpenedPassesAStoredValueOutsideItsRangeThrough) {
  StartWith({{"Tarnwick.ini", Quiet() + "DblclkScrollRange=2000\r\n"}});
  ASSERT_TRUE(OpenOptions());
  ASSERT_TRUE(PressOk()) << Control().MessageBoxShown().text;
  const auto keys = SectionKeys(Exit().at("Tarnwick.ini"), "Generic");
  EXPECT_EQ("2000", keys.count("DblclkScrollRange") ? keys.at("DblclkScrollRange") : "(none)");
}

TEST_F(OptionsTest, OutOfRangeStoredValuesOpenEveryPageWithoutHarm) {
  // Indexes too high and negative, sizes too small and negative colours. Of these only
  // FavoriteLength=100, under the minimum of 200, is expected to bring a message; the others must
  // open silently.
  StartWith({{"Tarnwick.ini",
              Quiet() + "OperatorLButtonDblclk=99\r\nOperatorMButtonDown=-3\r\nWindowListLButtonDblClk=99\r\n"
                        "SortType=-3\r\nActiveTabClosed=99\r\nNewTabPosition=-3\r\nTabLeftDoubleClick=99\r\n"
                        "TabRightClick=-3\r\nTrayIcon=7\r\nFavoriteLength=100\r\nTabWidth=5\r\n"
                        "ActiveTabColor=-7\r\nActiveTabString=-7\r\nDeactiveTabColor=-7\r\nDeactiveTabString=-7\r\n"
                        "ActiveBlankWindow=5\r\n"}});
  ASSERT_TRUE(OpenOptions());
  // Each page once; a range message that a page's opening shows is
  // answered and noted with the page.
  std::vector<std::string> messages;
  for (std::size_t i = 1; i <= PageCaptions().size(); ++i) {
    const std::string next = Trimmed(PageCaptions()[i % PageCaptions().size()]);
    ASSERT_TRUE(Step(next)) << CaptionShown() << " " << Control().MessageBoxShown().text;
    // Read after each step, so a message is put down to the page that raised it, and answered
    // before the next Ctrl+Tab.
    const ControlAnswer box = Control().MessageBoxShown();
    if (!box) continue;
    const std::size_t text = box.text.find("\" \"");
    // Cuts the second quoted text out of the description. In "T" "Msg" the pattern is found at 2,
    // the closing quote of the first; the second starts at 4 and ends at 8, which gives a length
    // of 8 - 2 - 1 = 5 with both quotes for Unquote().
    messages.push_back(next + ": " + (text == std::string::npos ? box.text : Unquote(box.text.substr(text + 2, box.text.find('"', text + 3) - text - 1))));
    ASSERT_TRUE(Control().AnswerMessageBox(IDOK));
  }
  EXPECT_EQ((std::vector<std::string>{"Favorites General: Please enter an integer between 200 and 9999."}), messages);
  ASSERT_TRUE(Control().Click(DialogItem(IDCANCEL)));
  ASSERT_TRUE(DialogGone());
  EXPECT_TRUE(Control().Ping()) << "still running";
  Exit();
}

}  // namespace
}  // namespace tw::testing
