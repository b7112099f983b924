// The Options command on the running frame: the dialog's pages, what OK
// applies at once and writes, that Cancel changes nothing, and how it
// meets a favorites file in use, a file it cannot write and a second run
// of itself.
#include "../browser/tabs_fixture.h"

#include <filesystem>
#include <map>

#include "browser/OleControlSite.h"
#include "core/DefaultBrowser.h"
#include "core/Paths.h"
#include "core/StringResource.h"
#include "favorites/FavoritesFile.h"
#include "favorites/SharedData.h"
#include <bcgcolorbutton.h>
#include <bcgeditlistbox.h>

#include "options/OptionPagesSecurity.h"
#include "options/SAPrefsDlg.h"
#include "platform/testing/commctrl.h"
#include "platform/testing/shell.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

constexpr char kZone3[] = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Zones\\3";

// The files OK writes, in the user folder.
const char* const kWrittenFiles[] = {"Tarnwick.ini", "Startup.ini", "IgnTitle.ini", "IgnorURL.ini",
                                     "SecGroup.ini", "Search.ini",  "Gesture.ini"};

std::string ItemText(HWND hTree, HTREEITEM hItem) { return tw::testing::TreeItemText(hTree, hItem); }

HTREEITEM NextItem(HWND hTree, UINT code, HTREEITEM hItem) {
  return reinterpret_cast<HTREEITEM>(SendMessageA(hTree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(hItem)));
}

// The tree's captions in order, a child's in braces after its parent's:
// "A{B} C".
std::string Outline(HWND hTree, HTREEITEM hFirst) {
  std::string out;
  for (HTREEITEM h = hFirst; h; h = NextItem(hTree, TVGN_NEXT, h)) {
    if (!out.empty()) out += ", ";
    out += ItemText(hTree, h);
    if (HTREEITEM hChild = NextItem(hTree, TVGN_CHILD, h)) out += "{" + Outline(hTree, hChild) + "}";
  }
  return out;
}

HTREEITEM FindItem(HWND hTree, HTREEITEM hFirst, const std::string& caption) {
  for (HTREEITEM h = hFirst; h; h = NextItem(hTree, TVGN_NEXT, h)) {
    if (ItemText(hTree, h) == caption) return h;
    if (HTREEITEM hFound = FindItem(hTree, NextItem(hTree, TVGN_CHILD, h), caption)) return hFound;
  }
  return nullptr;
}

class OptionsCommand : public TabsTest {
 protected:
  // Runs the command; the dialog is handed to handle, which ends it.
  void RunOptions(const std::function<void(DialogDriver&)>& handle) {
    dialogs.Expect(IDD_PREFS, [&](DialogDriver& d) {
      PumpMessages();
      handle(d);
    });
    Frame()->SendMessage(WM_COMMAND, ID_TOOLS_TARNWICK_OPTIONS);
  }
  // Shows the page of the caption, as a click on its tree item does, and
  // returns its window.
  static HWND ShowPage(DialogDriver& d, const std::string& caption) {
    HWND hTree = d.Item(IDC_PREFS_TREE);
    HTREEITEM hItem = FindItem(hTree, NextItem(hTree, TVGN_ROOT, nullptr), caption);
    EXPECT_NE(nullptr, hItem) << caption;
    SendMessageA(hTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hItem));
    PumpMessages();
    EXPECT_EQ(caption, d.Text(IDC_PREFS_CAPTION));
    for (HWND h = GetWindow(d.hwnd(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
      if (IsWindowVisible(h) && GetWindow(h, GW_CHILD) && GetDlgCtrlID(h) != IDC_PREFS_TREE) return h;
    ADD_FAILURE() << "no page shows for " << caption;
    return nullptr;
  }
  // The files OK writes, as they are now ("" for a missing one).
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const char* name : kWrittenFiles) files[name] = program.exists(name) ? program.read(name) : "";
    return files;
  }
  CSettings& Settings() { return *g_pSettings; }
  std::string Box(size_t n) const { return n < boxes.shown().size() ? boxes.shown()[n].text : "(none)"; }
};

TEST_F(OptionsCommand, F12OpensTheTwentyNinePagesInTheirOrderAndNestingAndIsOffWhileItRuns) {
  ASSERT_TRUE(Start());
  std::string outline, title;
  bool bEnabledInside = true;
  dialogs.Expect(IDD_PREFS, [&](DialogDriver& d) {
    PumpMessages();
    title = d.Caption();
    HWND hTree = d.Item(IDC_PREFS_TREE);
    outline = Outline(hTree, NextItem(hTree, TVGN_ROOT, nullptr));
    bEnabledInside = IsCommandEnabled(Frame(), ID_TOOLS_TARNWICK_OPTIONS);
    // Sent while the dialog runs (as a script's command is): nothing
    // happens, in particular no second dialog.
    Frame()->SendMessage(WM_COMMAND, ID_TOOLS_TARNWICK_OPTIONS);
    d.Press(IDCANCEL);
  });
  ASSERT_TRUE(IsCommandEnabled(Frame(), ID_TOOLS_TARNWICK_OPTIONS));
  PressKey(VK_F12);
  runner->Pump();
  EXPECT_EQ(0u, dialogs.pending()) << "F12 opened the dialog";
  EXPECT_EQ("Tarnwick Options", title);
  EXPECT_EQ(
      "General 1{General 2}, Appearance, Mouse Operation{Mouse Gesture}, Address Bar, Search Bar{Search Engine}, "
      "Link Bar, Explorer Bar{Favorites, Window Snapshot, Window List, Closed URL}, Favorites General, Window, "
      "Tab{Detach}, Start, Exit, Startup URL, Page Title Filter, URL Filter, Security{Security Group}, Script, "
      "System Tray, E-mail, Confirm",
      outline);
  EXPECT_FALSE(bEnabledInside);
  EXPECT_EQ(1u, dialogs.shown().size());
  EXPECT_TRUE(IsCommandEnabled(Frame(), ID_TOOLS_TARNWICK_OPTIONS)) << "on again once the dialog ended";
}

TEST_F(OptionsCommand, EveryPageOpensOnOutOfRangeValuesAndCancelKeepsThem) {
  const char* const kCaptions[] = {
      "General 1",       "General 2",    "Appearance",  "Mouse Operation",   "Mouse Gesture", "Address Bar",
      "Search Bar",      "Search Engine", "Link Bar",   "Explorer Bar",      "Favorites",     "Window Snapshot",
      "Window List",     "Closed URL",   "Favorites General", "Window",     "Tab",           "Detach",
      "Start",           "Exit",         "Startup URL", "Page Title Filter", "URL Filter",    "Security",
      "Security Group",  "Script",       "System Tray", "E-mail",            "Confirm"};
  ASSERT_TRUE(Start("NewTabPosition=99\r\nActiveTabClosed=-3\r\nSortType=99\r\nTabLeftDoubleClick=-3\r\n"
                    "OperatorMButtonDown=99\r\nWindowListMButtonDown=-3\r\nTrayIcon=7\r\nFavoriteLength=100\r\n"
                    "TabWidth=5\r\nActiveTabColor=-7\r\nDeactiveTabString=-7\r\nActiveBlankWindow=9\r\n"));
  const auto files = Files();
  // The favorites page puts its stored width before the user at once.
  boxes.Answer(IDOK, "between 200 and 9999");
  int nShown = 0;
  RunOptions([&](DialogDriver& d) {
    for (const char* caption : kCaptions)
      if (ShowPage(d, caption)) ++nShown;
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(29, nShown);
  EXPECT_EQ(99, Settings().NewTabPosition);
  EXPECT_EQ(5, Settings().TabWidth);
  EXPECT_EQ(-7, Settings().ActiveTabColor);
  EXPECT_EQ(files, Files());
}

TEST_F(OptionsCommand, CancelEscAndTheCloseBoxChangeNoSettingNorFile) {
  const struct {
    const char* how;
    std::function<void(DialogDriver&, HWND)> end;
  } ways[] = {
      {"Cancel", [](DialogDriver& d, HWND) { d.Press(IDCANCEL); }},
      {"Esc in a page", [](DialogDriver&, HWND hPage) { DialogDriver(hPage).Key(VK_ESCAPE); }},
      {"close box", [](DialogDriver& d, HWND) { SendMessageA(d.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  ASSERT_TRUE(Start("ShowProxy=0\r\nTabBottom=0\r\n"));
  const auto files = Files();
  for (const auto& way : ways) {
    RunOptions([&](DialogDriver& d) {
      DialogDriver(ShowPage(d, "General 1")).Check(1064);
      HWND hTab = ShowPage(d, "Tab");
      DialogDriver(hTab).Check(1164);
      PumpMessages();
      way.end(d, hTab);
      PumpMessages();
    });
    EXPECT_EQ(0u, dialogs.pending()) << way.how;
    EXPECT_EQ(0, Settings().ShowProxy) << way.how;
    EXPECT_EQ(0, Settings().TabBottom) << way.how;
    EXPECT_EQ(files, Files()) << way.how;
  }
}

TEST_F(OptionsCommand, OKWithoutOpeningAPageWritesEveryFileAsASaveWithoutTheDialogDoes) {
  ASSERT_TRUE(Start("ShowProxy=1\r\nTabWidth=120\r\nMaxClosedURL=2000\r\nTrayIcon=7\r\nFavoriteLength=100\r\n"));
  Settings().StartupURLList.Add("http://start.test/");
  Settings().IgnoreTitleList.Add("*ad*");
  Settings().IgnoreURLList.Add("http://ads.test/*");
  CSecurityGroupList groups;
  groups.push_back(CSecurityGroup{});
  groups.back().Name = "Strict";
  groups.back().Picture = 1;
  Frame()->SetSecurityGroups(groups);
  CSearchEngineList engines;
  engines.push_back(CSearchEngine{});
  engines.back().Name = "Local";
  engines.back().First = "http://local.test/?q=";
  Frame()->SetSearchEngines(engines);
  CGestureList gestures;
  gestures.push_back(CGestureEntry{{GESTURE_LEFT, GESTURE_UP}, ID_VIEW_BACK});
  Frame()->SetGestures(gestures);

  Frame()->FillSearchEngineCombo();
  ASSERT_TRUE(Settings().Save());
  ASSERT_TRUE(Frame()->SaveSecurityGroups());
  ASSERT_TRUE(Frame()->SaveSearchEngines());
  ASSERT_TRUE(Frame()->SaveGestures());
  const auto saved = Files();
  for (const char* name : kWrittenFiles) ASSERT_TRUE(DeleteFileA(program.win(name).c_str())) << name;

  RunOptions([](DialogDriver& d) { d.Press(IDOK); });
  EXPECT_EQ(saved, Files());
  EXPECT_EQ("", boxes.Summary());
  EXPECT_EQ(2000, Settings().MaxClosedURL) << "a page never opened passes its value through";
}

// A change on the Tab page: the strip is laid out anew only when its shape
// changed (TabBottom), and repainted when only its colours did.
struct TabChange {
  const char* what;
  void (*change)(HWND hPage);
  bool bLaidOut;
  int nTabBottom;
};

void PrintTo(const TabChange& c, std::ostream* os) { *os << c.what; }

class OptionsTabStrip : public OptionsCommand, public ::testing::WithParamInterface<TabChange> {};

TEST_P(OptionsTabStrip, TheStripIsLaidOutAnewOnlyWhenItsShapeChanged) {
  const TabChange& c = GetParam();
  ServePage("a");
  ASSERT_TRUE(Start("TabBottom=0\r\nShowTabBar=1\r\nShowTabIcon=1\r\nDeactiveTabColor=8421504\r\n"));
  Frame()->OpenNewWindow(PageURL("a").c_str(), TRUE);
  LoadAll();
  ASSERT_EQ(1, Strip().m_nTabs);
  ASSERT_TRUE(Strip().IsWindowVisible());
  // Changed behind the frame's back: a new layout hides the strip, a
  // repaint leaves it shown.
  Settings().ShowTabBar = 0;
  RunOptions([&](DialogDriver& d) {
    c.change(ShowPage(d, "Tab"));
    d.Press(IDOK);
  });
  EXPECT_EQ(c.bLaidOut, !Strip().IsWindowVisible());
  EXPECT_EQ(c.nTabBottom, Settings().TabBottom);
  EXPECT_EQ(static_cast<COLORREF>(Settings().DeactiveTabColor), Strip().GetTabBkColor(0)) << "the tabs' colours";
}

INSTANTIATE_TEST_SUITE_P(Changes, OptionsTabStrip,
                         ::testing::Values(TabChange{"Bottom", [](HWND h) { DialogDriver(h).Check(1164); }, true, 1},
                                           TabChange{"TabIcons", [](HWND h) { DialogDriver(h).Check(1053, false); },
                                                     true, 0},
                                           TabChange{"Colour",
                                                     [](HWND h) {
                                                       auto* pButton = dynamic_cast<CBCGColorButton*>(
                                                           CWnd::FromHandlePermanent(GetDlgItem(h, 1179)));
                                                       ASSERT_NE(nullptr, pButton);
                                                       pButton->SetColor(RGB(40, 50, 60));
                                                     },
                                                     false, 0},
                                           TabChange{"Nothing", [](HWND) {}, false, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

// A cookie box of the Security page (1080 cookies, 1054 session cookies)
// clicked so many times, and the Internet zone's two cookie policies after
// OK.
struct CookieClicks {
  int nBox;
  int clicks;
  DWORD cookies;
  DWORD sessionCookies;
};

void PrintTo(const CookieClicks& c, std::ostream* os) { *os << c.nBox << " " << c.clicks << " clicks"; }

class OptionsCookies : public OptionsCommand, public ::testing::WithParamInterface<CookieClicks> {};

TEST_P(OptionsCookies, TheBoxTurnsTheZonesPolicyRoundOnlyWhenItEndsChanged) {
  const CookieClicks& c = GetParam();
  registry.SetDword(kZone3, "1A02", 0);
  registry.SetDword(kZone3, "1A03", 0);
  ASSERT_TRUE(Start());
  RunOptions([&](DialogDriver& d) {
    DialogDriver page(ShowPage(d, "Security"));
    EXPECT_EQ(1, page.Checked(1080));
    EXPECT_EQ(1, page.Checked(1054));
    for (int i = 0; i < c.clicks; ++i) page.Press(c.nBox);
    d.Press(IDOK);
  });
  EXPECT_EQ(c.cookies, registry.GetDword(kZone3, "1A02"));
  EXPECT_EQ(c.sessionCookies, registry.GetDword(kZone3, "1A03"));
}

INSTANTIATE_TEST_SUITE_P(Clicks, OptionsCookies,
                         ::testing::Values(CookieClicks{1080, 1, 3, 0}, CookieClicks{1080, 2, 0, 0},
                                           CookieClicks{1054, 1, 0, 3}, CookieClicks{1054, 2, 0, 0}));

// One box changed on a page, and what it changes at once on the frame.
struct BoxEffect {
  const char* name;
  const char* settings;  // the start's [Generic] lines
  const char* page;
  int nBox;
  bool (*effect)(CMainFrame* pFrame);  // false before OK, true after
  const char* note = nullptr;          // a note the box shows when clicked
};

void PrintTo(const BoxEffect& c, std::ostream* os) { *os << c.name; }

bool HasStyle(CWnd& wnd, DWORD dwStyle) { return wnd.GetSafeHwnd() && (wnd.GetStyle() & dwStyle) == dwStyle; }

const BoxEffect kBoxEffects[] = {
    {"PageMenu", "ShowPageMenu=0\r\n", "General 2", 1082,
     [](CMainFrame*) { return (ROleControlSite::GetHostFlags() & 0x2) != 0; }, "Extended Context Menu"},
    {"DefaultBrowser", "QueryDefaultBrowser=0\r\n", "General 1", 1060,
     [](CMainFrame*) { return IsDefaultBrowser() == FALSE; }},
    {"ExplorerTabsAtBottom", "ExplorerBarBottomTab=0\r\n", "Explorer Bar", 1048,
     [](CMainFrame* pFrame) {
       return pFrame->GetExplorerBar().GetTabWnd().GetLocation() == CBCGOriginalTabWnd::LOCATION_BOTTOM;
     }},
    {"PlusMarks", "ExplorerBarShowPlusMark=0\r\n", "Explorer Bar", 1049,
     [](CMainFrame* pFrame) { return HasStyle(pFrame->GetFavoritesTree(), TVS_HASBUTTONS | TVS_HASLINES); }},
    {"ExplorerCaptions", "ExplorerBarShowCaption=0\r\n", "Explorer Bar", 1046,
     [](CMainFrame*) { return CBCGSizingControlBar::IsDrawCaption() != FALSE; }},
    {"FullRowSelect", "ExplorerBarFullRowSelect=0\r\n", "Explorer Bar", 1050,
     [](CMainFrame* pFrame) {
       return HasStyle(pFrame->GetFavoritesTree(), TVS_FULLROWSELECT) &&
              HasStyle(pFrame->GetExplorerBar().GetWindowList(), TVS_FULLROWSELECT);
     }},
    {"CollapseNonActive", "WindowListSingleExpand=1\r\nWindowCollapaseNonActive=0\r\n", "Window List", 1211,
     [](CMainFrame* pFrame) { return HasStyle(pFrame->GetExplorerBar().GetWindowList(), TVS_SINGLEEXPAND); }},
    {"FavoritesSingleExpand", "SingleExpand=0\r\n", "Favorites", 1171,
     [](CMainFrame* pFrame) { return HasStyle(pFrame->GetFavoritesTree(), TVS_SINGLEEXPAND); }},
    {"WindowListSingleExpand", "WindowListSingleExpand=0\r\n", "Window List", 1186,
     [](CMainFrame* pFrame) { return HasStyle(pFrame->GetExplorerBar().GetWindowList(), TVS_TRACKSELECT); }},
    {"OpenThisFolder", "OpenThisFolder=0\r\n", "Favorites General", 1173,
     [](CMainFrame* pFrame) { return pFrame->GetFavoritesSaveCountdown() == 0 && pFrame->IsFavoritesMenuDirty(); }},
};

class OptionsBoxEffect : public OptionsCommand, public ::testing::WithParamInterface<BoxEffect> {};

TEST_P(OptionsBoxEffect, TheChangeTakesEffectRightAfterOK) {
  const BoxEffect& c = GetParam();
  ASSERT_TRUE(Start(c.settings));
  Frame()->RebuildFavoritesMenu();
  ASSERT_FALSE(c.effect(Frame()));
  if (c.note) boxes.Answer(IDOK, c.note);
  RunOptions([&](DialogDriver& d) {
    DialogDriver(ShowPage(d, c.page)).Press(c.nBox);
    d.Press(IDOK);
  });
  EXPECT_TRUE(c.effect(Frame()));
}

INSTANTIATE_TEST_SUITE_P(Boxes, OptionsBoxEffect, ::testing::ValuesIn(kBoxEffects),
                         [](const auto& info) { return std::string(info.param.name); });

// A new item typed into the list of the page: Insert, the text, Enter.
void AddListItem(HWND hPage, const std::string& text) {
  auto* pList = dynamic_cast<CEditListBox*>(CWnd::FromHandlePermanent(GetDlgItem(hPage, 1119)));
  ASSERT_NE(nullptr, pList);
  pList->GetListWindow().SetFocus();
  PressKey(VK_INSERT);
  PumpMessages();
  TypeText(text);
  PressKey(VK_RETURN);
  PumpMessages();
}

TEST_F(OptionsCommand, ListsEditedOnTheirPagesReplaceTheFramesListsAndFiles) {
  ASSERT_TRUE(Start());
  Settings().StartupURLList.Add("http://old.test/");
  RunOptions([&](DialogDriver& d) {
    AddListItem(ShowPage(d, "Startup URL"), "http://new.test/");
    AddListItem(ShowPage(d, "Security Group"), "Fresh");
    d.Press(IDOK);
  });
  ASSERT_EQ(2, Settings().StartupURLList.GetSize());
  EXPECT_EQ("http://new.test/", std::string(Settings().StartupURLList[1]));
  const std::vector<CString> groups = Frame()->GetSecurityGroupNames();
  ASSERT_FALSE(groups.empty());
  EXPECT_EQ("Fresh", std::string(groups.back())) << "the Security Group menu lists it";
  EXPECT_NE(std::string::npos, program.read("Startup.ini").find("http://new.test/"));
  EXPECT_NE(std::string::npos, program.read("SecGroup.ini").find("\"Fresh\""));
}

TEST_F(OptionsCommand, AnotherClosedPageCountKeepsTheNewestUpTo1024AndStoresTheCountAsTyped) {
  ASSERT_TRUE(Start("MaxClosedURL=1500\r\n"));
  Frame()->SendMessage(WM_COMMAND, ID_VIEW_CLOSED_URL);
  for (int i = 0; i < 1100; ++i)
    Frame()->RecordClosedPage(("page " + std::to_string(i)).c_str(), PageURL("p" + std::to_string(i)).c_str());
  ASSERT_EQ(1100u, Frame()->GetClosedURLs().size());
  CClosedURLList* pPanel = Frame()->GetClosedPagesPanel();
  ASSERT_NE(nullptr, pPanel);
  const struct {
    const char* typed;
    int stored;
    size_t kept;
  } steps[] = {{"2000", 2000, 1024}, {"5", 5, 5}};
  for (const auto& step : steps) {
    RunOptions([&](DialogDriver& d) {
      DialogDriver(ShowPage(d, "Closed URL")).SetText(1181, step.typed);
      d.Press(IDOK);
    });
    EXPECT_EQ(step.stored, Settings().MaxClosedURL);
    ASSERT_EQ(step.kept, Frame()->GetClosedURLs().size()) << step.typed;
    EXPECT_EQ(step.kept, Frame()->GetClosedTitles().size());
    EXPECT_EQ(static_cast<int>(step.kept), pPanel->GetCount());
    EXPECT_EQ(CString(PageURL("p1099").c_str()), Frame()->GetClosedURLs().front()) << "the newest stays";
    EXPECT_EQ(CString(PageURL("p" + std::to_string(1100 - step.kept)).c_str()), Frame()->GetClosedURLs().back());
  }
}

// The stored tray icon choice, the spin's arrow on the System Tray page,
// the choice stored after OK and the icon it picks (0..4).
struct TrayStep {
  int nStored;
  bool bUp;
  int nChoice;
  int nIcon;
};

void PrintTo(const TrayStep& c, std::ostream* os) { *os << c.nStored << (c.bUp ? " up" : " down"); }

class OptionsTrayIcon : public OptionsCommand, public ::testing::WithParamInterface<TrayStep> {};

TEST_P(OptionsTrayIcon, InTheTrayTheNewIconShowsInPlaceOfTheOld) {
  const TrayStep& c = GetParam();
  UINT ids[CQVTaskTrayDlg::kIconCount];
  CQVTaskTrayDlg::GetIconIds(ids);
  ASSERT_TRUE(Start("TrayIcon=" + std::to_string(c.nStored) + "\r\nUseTaskTray=1\r\n"));
  // In the tray; a script runs the dialog.
  Frame()->SendMessage(WM_COMMAND, ID_VIEW_MINIMIZE_SYSTEM_TRAY);
  runner->Pump();
  ASSERT_FALSE(Frame()->IsWindowVisible());
  ASSERT_EQ(1u, ShownTrayIcons().size());
  RunOptions([&](DialogDriver& d) {
    HWND hSpin = GetDlgItem(ShowPage(d, "System Tray"), 1057);
    RECT rc;
    GetClientRect(hSpin, &rc);
    Click(ScreenPoint(hSpin, rc.right / 2, c.bUp ? rc.bottom / 4 : rc.bottom * 3 / 4));
    d.Press(IDOK);
  });
  EXPECT_EQ(c.nChoice, Settings().TrayIcon);
  ASSERT_NE(nullptr, Frame()->GetTrayIcon());
  EXPECT_EQ(ids[c.nIcon], Frame()->GetTrayIcon()->GetIconResource());
  EXPECT_TRUE(Frame()->GetTrayIcon()->IsShown()) << "the window in the tray keeps an icon";
  const std::vector<TrayIcon> icons = ShownTrayIcons();
  ASSERT_EQ(1u, icons.size());
  EXPECT_EQ(Frame()->GetTrayIcon()->m_hIcon, icons[0].icon);
}

INSTANTIATE_TEST_SUITE_P(Steps, OptionsTrayIcon, ::testing::Values(TrayStep{1, true, 2, 2}, TrayStep{7, false, 6, 4}));

class OptionsFavoritesFile : public OptionsCommand {
 protected:
  // Types the name into Favorites General and presses OK.
  void ChooseFile(const std::string& name) {
    RunOptions([&](DialogDriver& d) {
      DialogDriver(ShowPage(d, "Favorites General")).SetText(1051, name);
      d.Press(IDOK);
    });
  }
};

// The answer to "load the existing file?", the favorites file after it and
// whether that file's favorites were loaded.
struct ExistingFileAnswer {
  int answer;
  const char* file;
  bool bLoaded;
};

void PrintTo(const ExistingFileAnswer& c, std::ostream* os) { *os << "answer " << c.answer; }

class OptionsExistingFavoritesFile : public OptionsFavoritesFile,
                                     public ::testing::WithParamInterface<ExistingFileAnswer> {};

TEST_P(OptionsExistingFavoritesFile, YesLoadsItNoOnlyNamesItCancelLeavesAll) {
  const ExistingFileAnswer& c = GetParam();
  ASSERT_TRUE(Start());
  ASSERT_EQ("Favorite.qkm", std::string(Settings().FavoriteFile));
  // "Other.qkm" holds the favorites as they are; the ones in memory then
  // get one bookmark more.
  CFavoriteFolder& root = Frame()->GetFavoritesRoot();
  const int nInFile = root.GetChildCount();
  ASSERT_TRUE(Frame()->WriteFavoritesFile(GetFavoritesFilePath("Other.qkm")));
  root.AddChild(CFavoriteItem("Added", "http://added.test/"));

  boxes.Answer(c.answer, "already exist");
  ChooseFile("Other.qkm");
  EXPECT_EQ(0u, boxes.pending());
  EXPECT_EQ(c.file, std::string(Settings().FavoriteFile));
  EXPECT_EQ(c.bLoaded ? nInFile : nInFile + 1, Frame()->GetFavoritesRoot().GetChildCount());
}

INSTANTIATE_TEST_SUITE_P(Answers, OptionsExistingFavoritesFile,
                         ::testing::Values(ExistingFileAnswer{IDYES, "Other.qkm", true},
                                           ExistingFileAnswer{IDNO, "Other.qkm", false},
                                           ExistingFileAnswer{IDCANCEL, "Favorite.qkm", false}));

TEST_F(OptionsFavoritesFile, ANewNameIsTakenAndAnEmptyOneStandsForTheDefaultFile) {
  ASSERT_TRUE(Start("FavoriteFile=\"Mine.qkm\"\r\n"));
  ChooseFile("Fresh.qkm");
  EXPECT_EQ("Fresh.qkm", std::string(Settings().FavoriteFile)) << "a file not there: no question";
  ChooseFile("");
  EXPECT_EQ("Favorite.qkm", std::string(Settings().FavoriteFile));
  EXPECT_EQ("", boxes.Summary());
}

TEST_F(OptionsFavoritesFile, WhileTheEditingToolRunsTheNameStaysAndTheRestApplies) {
  ASSERT_TRUE(Start("ShowProxy=0\r\n"));
  HANDLE hMutex = CreateMutexA(nullptr, FALSE, MARKWRIGHT_MUTEX_NAME);
  ASSERT_TRUE(IsMarkwrightRunning());
  boxes.Answer(IDOK, "Pennwold is running");
  RunOptions([&](DialogDriver& d) {
    DialogDriver(ShowPage(d, "General 1")).Check(1064);
    DialogDriver(ShowPage(d, "Favorites General")).SetText(1051, "Other.qkm");
    d.Press(IDOK);
  });
  CloseHandle(hMutex);
  EXPECT_EQ(0u, boxes.pending());
  EXPECT_EQ("Favorite.qkm", std::string(Settings().FavoriteFile));
  EXPECT_EQ(1, Settings().ShowProxy);
}

TEST_F(OptionsCommand, AListFileThatCouldNotBeReadIsKeptWhileItsListStaysEmpty) {
  // Folders in place of the files: they cannot be read, the lists are
  // empty, and OK neither tries to replace them nor calls that a failure.
  for (const char* name : {"Search.ini", "SecGroup.ini", "Gesture.ini"})
    ASSERT_TRUE(CreateDirectoryA(program.win(name).c_str(), nullptr)) << name;
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Frame()->IsSearchEngineFileUnreadable());
  RunOptions([&](DialogDriver& d) {
    ShowPage(d, "Search Engine");
    ShowPage(d, "Security Group");
    d.Press(IDOK);
  });
  EXPECT_EQ("", boxes.Summary());
  EXPECT_TRUE(Frame()->IsSearchEngineFileUnreadable());
  for (const char* name : {"Search.ini", "SecGroup.ini", "Gesture.ini"})
    EXPECT_TRUE(std::filesystem::is_directory(program.linux_of(name))) << name;
}

TEST_F(OptionsCommand, FilesThatCannotBeWrittenAreNamedAndKeepTheirContentWhileTheSettingsApply) {
  ASSERT_TRUE(Start("ShowProxy=0\r\n"));
  Frame()->FillSearchEngineCombo();
  ASSERT_TRUE(Settings().Save());
  ASSERT_TRUE(Frame()->SaveSearchEngines());
  ASSERT_TRUE(Frame()->SaveSecurityGroups());
  const auto before = Files();
  for (const char* name : {"Tarnwick.ini", "Search.ini"})
    ASSERT_TRUE(SetFileAttributesA(program.win(name).c_str(), FILE_ATTRIBUTE_READONLY)) << name;
  // Both files would change: a setting and an engine more.
  CSearchEngineList engines = Frame()->GetSearchEngines();
  engines.push_back(CSearchEngine{});
  engines.back().Name = "Local";
  Frame()->SetSearchEngines(engines);
  boxes.Answer(IDOK);
  RunOptions([&](DialogDriver& d) {
    DialogDriver(ShowPage(d, "General 1")).Check(1064);
    d.Press(IDOK);
  });
  for (const char* name : {"Tarnwick.ini", "Search.ini"})
    SetFileAttributesA(program.win(name).c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_EQ(1u, boxes.shown().size());
  EXPECT_NE(std::string::npos, Box(0).find("Tarnwick.ini")) << Box(0);
  EXPECT_NE(std::string::npos, Box(0).find("Search.ini")) << Box(0);
  EXPECT_EQ(std::string::npos, Box(0).find("SecGroup.ini")) << Box(0);
  EXPECT_EQ(before.at("Tarnwick.ini"), program.read("Tarnwick.ini"));
  EXPECT_EQ(before.at("Search.ini"), program.read("Search.ini"));
  EXPECT_EQ(1, Settings().ShowProxy) << "applied in memory";
  EXPECT_EQ(engines.size(), Frame()->GetSearchEngines().size());
}

}  // namespace
}  // namespace tw::testing
