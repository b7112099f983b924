// The run-time menus: entry labels and their mnemonics, each placeholder's
// filler against its list and cap, the standard toolbar's drop-down
// buttons, the kit's customise mode, the customise sheet's user toolbars
// kept in the saved state, the user-toolbar commands and the window
// manager.
#include "../app/app_fixture.h"

#include <bcgcustomize.h>
#include <bcgpopupmenu.h>
#include <bcgtoolbarbutton.h>

#include <platform/testing/menu.h>

#include <cstring>
#include <functional>

#include "frame/MainFrameMenus.h"

namespace tw::testing {
namespace {

const MenuFormat kIds{true, false};

std::vector<CString> Texts(int nCount, const char* pszPrefix = "t") {
  std::vector<CString> texts;
  for (int i = 0; i < nCount; ++i) texts.push_back(CString(pszPrefix) + std::to_string(i).c_str());
  return texts;
}

// A popup holding a static item, a separator and the placeholder last.
HMENU PlaceholderPopup(UINT nPlaceholder) {
  HMENU hMenu = CreatePopupMenu();
  AppendMenuA(hMenu, MF_STRING, 100, "&Static");
  AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(hMenu, MF_STRING, nPlaceholder, "");
  return hMenu;
}

std::string TakeState(HMENU hMenu) {
  std::string state = MenuState(hMenu, kIds);
  DestroyMenu(hMenu);
  return state;
}

TEST(RuntimeMenuLabels, MnemonicsRunThroughDigitsAndLettersThenQuestionMarks) {
  struct Case {
    int index;
    const char* text;
    const char* label;
  };
  const Case cases[] = {
      {0, "Home", "&0: Home"},   {9, "x", "&9: x"},   {10, "x", "&A: x"},  {35, "x", "&Z: x"},
      {36, "x", "&?: x"},        {39, "x", "&?: x"},  {200, "", "&?: "},
      // A title's own '&' is doubled: it reads as one and takes no mnemonic.
      {1, "A&B", "&1: A&&B"},    {2, "&&", "&2: &&&&"}, {3, "R&D &", "&3: R&&D &&"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(CString(c.label), MakeMenuEntryLabel(c.index, c.text));
  }
  EXPECT_EQ(CString("&0: Work"), MakeSnapshotEntryLabel(0, "Work"));
  EXPECT_EQ(CString("&12: A&&B"), MakeSnapshotEntryLabel(12, "A&B"));
}

TEST(RuntimeMenuFillers, EachListReplacesItsPlaceholderUpToItsCap) {
  struct Case {
    const char* name;
    int count;
    UINT first;
    int cap;
    BOOL separator;
    int shown;
  };
  const Case cases[] = {
      {"300 proxies: the first 255", 300, PROXY_FIRST_ID, PROXY_MENU_CAP, TRUE, 255},
      {"20 closed pages: the 16 newest", 20, CLOSED_PAGES_FIRST_ID, CLOSED_PAGE_MENU_CAP, TRUE, 16},
      {"skins: no separator", 120, SKIN_FIRST_ID, SKIN_MENU_CAP, FALSE, 99},
      {"an empty list leaves the static items", 0, CLOSED_PAGES_FIRST_ID, CLOSED_PAGE_MENU_CAP, TRUE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HMENU hMenu = PlaceholderPopup(32827);
    FillListPlaceholder(hMenu, 2, Texts(c.count), c.first, c.cap, c.separator);
    // The static separator is not doubled, and goes with an empty list.
    const int nHead = 2;
    ASSERT_EQ((c.separator && !c.shown ? 1 : nHead) + c.shown, GetMenuItemCount(hMenu));
    if (c.shown) {
      EXPECT_EQ(static_cast<UINT>(MF_SEPARATOR), GetMenuState(hMenu, 1, MF_BYPOSITION) & MF_SEPARATOR);
      EXPECT_EQ(c.first, GetMenuItemID(hMenu, nHead));
      EXPECT_EQ(c.first + static_cast<UINT>(c.shown - 1), GetMenuItemID(hMenu, nHead + c.shown - 1));
      char text[64] = "";
      GetMenuStringA(hMenu, static_cast<UINT>(nHead), text, sizeof text, MF_BYPOSITION);
      EXPECT_STREQ("&0: t0", text);
    }
    DestroyMenu(hMenu);
  }
  // 40 proxies: items 36 to 39 carry '?'.
  HMENU hMenu = PlaceholderPopup(32950);
  FillListPlaceholder(hMenu, 2, Texts(40), PROXY_FIRST_ID, PROXY_MENU_CAP, TRUE);
  for (int i = 35; i < 40; ++i) {
    char text[64] = "";
    GetMenuStringA(hMenu, static_cast<UINT>(2 + i), text, sizeof text, MF_BYPOSITION);
    EXPECT_EQ(std::string(i == 35 ? "&Z: t35" : "&?: t") + (i == 35 ? "" : std::to_string(i)), text);
  }
  DestroyMenu(hMenu);
}

TEST(RuntimeMenuFillers, SecurityGroupsSnapshotsTravelAndScripts) {
  // No group: the popup stays; 159 groups: the popup is 158 of them.
  HMENU hMenu = PlaceholderPopup(33033);
  FillSecurityGroupMenu(hMenu, {});
  EXPECT_EQ("&Static#100|-|\"\"#33033", TakeState(hMenu));
  hMenu = PlaceholderPopup(33033);
  FillSecurityGroupMenu(hMenu, Texts(159, "g"));
  ASSERT_EQ(158, GetMenuItemCount(hMenu));
  EXPECT_EQ(3937u, GetMenuItemID(hMenu, 0));
  EXPECT_EQ(4094u, GetMenuItemID(hMenu, 157));
  DestroyMenu(hMenu);

  // Snapshots: the list menu's head, then at most ten numbered names.
  HMENU hList = GetSubMenu(LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SNAPSHOT_MENU)), 0);
  ASSERT_TRUE(hList);
  hMenu = PlaceholderPopup(32933);
  FillSnapshotMenu(hMenu, hList, {"Work", "R&D"});
  EXPECT_EQ("&Delete All Snapshots#32944|-|&0: Work#32934|&1: R&&D#32935", TakeState(hMenu));
  hMenu = PlaceholderPopup(32933);
  FillSnapshotMenu(hMenu, hList, Texts(12, "s"));
  ASSERT_EQ(12, GetMenuItemCount(hMenu));
  EXPECT_EQ(32943u, GetMenuItemID(hMenu, 11));
  DestroyMenu(hMenu);

  // The back list without a travel log: the five static items.
  HMENU hBack = GetSubMenu(LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_BACK_MENU)), 0);
  hMenu = PlaceholderPopup(32923);
  FillTravelMenu(hMenu, hBack);
  EXPECT_EQ("Back &1 Time#32923|Back &2 Times#32924|Back &3 Times#32925|Back &4 Times#32926|Back &5 Times#32927",
            TakeState(hMenu));
  hMenu = PlaceholderPopup(32923);
  FillTravelMenu(hMenu, nullptr);
  EXPECT_EQ("", TakeState(hMenu));

  // Scripts: folders are submenus whose mnemonics start again.
  EXPECT_EQ(CString("a.b"), ScriptDisplayName("C:\\Scripts\\sub\\a.b.js"));
  EXPECT_EQ(CString("plain"), ScriptDisplayName("plain"));
  std::vector<ScriptMenuEntry> scripts(2);
  scripts[0].strName = "one";
  scripts[0].nIndex = 0;
  scripts[1].strName = "F&G";
  scripts[1].bFolder = TRUE;
  scripts[1].children.resize(1);
  scripts[1].children[0].strName = "two";
  scripts[1].children[0].nIndex = 1;
  hMenu = CreatePopupMenu();
  AppendScriptEntries(hMenu, scripts);
  EXPECT_EQ("&0: one#19700|&1: F&&G[&0: two#19701]", TakeState(hMenu));
}

class RuntimeMenusFrame : public AppTest {
 protected:
  bool Start(const std::string& settings = "") {
    ExpectFrame();
    program.write("Tarnwick.ini", "[Generic]\r\nAlertQuit=0\r\nMaxClosedURL=30\r\n" + settings);
    return runner.Start();
  }
  // The popup as the kit shows it, ids included: "" when it was refused.
  std::string Show(HMENU hMenu) {
    return ShowWith([&] { (new CBCGPopupMenu)->Create(Frame(), 0, 0, hMenu); });
  }
  static std::string ShowWith(const std::function<void()>& open) {
    PopupMenus popups;
    std::string state;
    popups.Input([&state](HMENU hPopup) {
      state = MenuState(hPopup, kIds);
      QueueKey(VK_ESCAPE);
    });
    open();
    if (popups.shown().empty()) popups.Dismiss();  // the queued answer is not used
    return state;
  }
  AppRunner runner{app};
};

TEST_F(RuntimeMenusFrame, RecentlyClosedPagesListsTheSixteenNewestWithTheirAmpersandsDoubled) {
  ASSERT_TRUE(Start());
  CMainFrame* frame = Frame();
  HMENU hBar = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_MAINFRAME));
  HMENU hFile = GetSubMenu(hBar, 0);
  const std::string before = Show(hFile);
  EXPECT_NE(std::string::npos, before.find("Recent&ly Closed Pages[Open &Last Closed Page#33022]|-|P&rint"))
      << before;
  for (int i = 0; i < 19; ++i) frame->RecordClosedPage(CString("p") + std::to_string(i).c_str(), "http://x/");
  frame->RecordClosedPage("A&B", "http://ab/");
  const std::string after = Show(hFile);
  std::string expected = "Recent&ly Closed Pages[Open &Last Closed Page#33022|-|&0: A&&B#3840";
  for (int i = 1; i < 16; ++i)
    expected += "|&" + std::string(1, "0123456789ABCDEF"[i]) + ": p" + std::to_string(19 - i) + "#" +
                std::to_string(3840 + i);
  EXPECT_NE(std::string::npos, after.find(expected + "]")) << after;
  // The menu resource itself keeps its placeholder.
  EXPECT_EQ(3, GetMenuItemCount(GetSubMenu(hFile, 3)));
  DestroyMenu(hBar);
  ASSERT_TRUE(runner.Close().has_value());
}

TEST_F(RuntimeMenusFrame, TheToolbarsDropDownsOpenTheirMenusFilledAndCustomiseModeLeavesPlaceholders) {
  ASSERT_TRUE(Start("LargeToolBar=0\r\n"));
  CMainFrame* frame = Frame();
  CSkinToolBar& bar = frame->GetToolBar();
  struct Case {
    UINT command;
    const char* items;
  };
  const Case cases[] = {
      // Without a tab the back list is empty.
      {ID_VIEW_BACK, ""},
      {ID_FILE_NEW_WINDOW, "&New Window#32920|&Clipboard#32824|&Duplicate Active Window#32825|"
                           "Open &Selected String#32830|Open Selected &Link#32901"},
      {ID_FILE_OPEN_LAST_CLOSED_PAGE, "Open &Last Closed Page#33022|-|&0: Gone#3840"},
  };
  frame->RecordClosedPage("Gone", "http://gone/");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const int nIndex = bar.CommandToIndex(c.command);
    ASSERT_GE(nIndex, 0);
    ASSERT_TRUE(bar.GetButton(nIndex)->IsDropDown());
    std::string items = ShowWith([&] { bar.OnDropDown(nIndex); });
    // The items' states come from the update handlers; only texts and ids count here.
    for (const char* mark : {"(gray)", "(off)"})
      for (std::size_t at; (at = items.find(mark)) != std::string::npos;) items.erase(at, std::strlen(mark));
    EXPECT_EQ(c.items, items);
  }
  // With a tab and no travel log the back list is its five static items.
  frame->OpenNewWindow("about:blank", TRUE);
  runner.Pump();
  EXPECT_EQ("Back &1 Time#32923|Back &2 Times#32924|Back &3 Times#32925|Back &4 Times#32926|Back &5 Times#32927",
            [&] {
              std::string items = ShowWith([&] { bar.OnDropDown(bar.CommandToIndex(ID_VIEW_BACK)); });
              for (std::size_t at; (at = items.find("(gray)")) != std::string::npos;) items.erase(at, 6);
              return items;
            }());
  // Four buttons only open their menus; the labels are the strings'.
  int nMenuOnly = 0;
  for (int i = 0; i < bar.GetCount(); ++i) {
    const CBCGToolbarButton* pButton = bar.GetButton(i);
    if (pButton->IsDropDown() && pButton->m_nID == 0) ++nMenuOnly;
  }
  EXPECT_EQ(4, nMenuOnly);
  EXPECT_EQ(CString("Closed URL"), bar.GetButton(bar.CommandToIndex(ID_FILE_OPEN_LAST_CLOSED_PAGE))->m_strText);

  // In customise mode the frame refuses to fill: the placeholder stays.
  CBCGToolBar::SetCustomizeMode(TRUE);
  const std::string customizing = ShowWith([&] { bar.OnDropDown(bar.CommandToIndex(ID_FILE_OPEN_LAST_CLOSED_PAGE)); });
  CBCGToolBar::SetCustomizeMode(FALSE);
  EXPECT_NE(std::string::npos, customizing.find("-|\"\"#32827")) << customizing;
  ASSERT_TRUE(runner.Close().has_value());
}

// The check mark and enabling as a menu would ask for them.
struct StateProbe : CCmdUI {
  int nCheck = -1;
  BOOL bEnabled = TRUE;
  void Enable(BOOL bOn) override {
    m_bEnableChanged = TRUE;
    bEnabled = bOn;
  }
  void SetCheck(int n) override { nCheck = n; }
};

std::string UserToolbarState(CFrameWnd* pFrame, UINT nID) {
  StateProbe probe;
  probe.m_nID = nID;
  probe.DoUpdate(pFrame, FALSE);
  return std::string(probe.bEnabled ? "enabled" : "disabled") + (probe.nCheck == 1 ? " checked" : "");
}

TEST_F(RuntimeMenusFrame, TheCustomiseSheetMakesAUserToolbarThatTheSavedStateKeeps) {
  ASSERT_TRUE(Start());
  CMainFrame* frame = Frame();
  EXPECT_EQ("disabled", UserToolbarState(frame, ID_VIEW_USER_TOOLBAR1));
  bool bCustomizing = false;
  std::vector<std::string> listed;
  dialogs.Expect("Customize", [&](DialogDriver& d) {
    bCustomizing = CBCGToolBar::IsCustomizeMode() != FALSE;
    d.SetText(BCGCUSTOMIZE_IDC_NAME, "Mine");
    d.Press(BCGCUSTOMIZE_IDC_NEW);
    d.Press(BCGCUSTOMIZE_IDC_NEW);
    listed = d.Items(BCGCUSTOMIZE_IDC_TOOLBARS);
    // The second goes again.
    d.Select(BCGCUSTOMIZE_IDC_TOOLBARS, 1);
    d.Press(BCGCUSTOMIZE_IDC_DELETE);
    d.Press(IDCANCEL);
  });
  frame->SendMessage(WM_COMMAND, ID_TOOLS_CUSTOMIZE);
  EXPECT_EQ(0u, dialogs.pending());
  EXPECT_TRUE(bCustomizing);
  EXPECT_FALSE(CBCGToolBar::IsCustomizeMode());
  EXPECT_EQ((std::vector<std::string>{"Mine", "Custom 2"}), listed);
  ASSERT_EQ(1, frame->GetUserToolbarCount());
  EXPECT_EQ("enabled checked", UserToolbarState(frame, ID_VIEW_USER_TOOLBAR1));
  EXPECT_EQ("disabled", UserToolbarState(frame, ID_VIEW_USER_TOOLBAR2));
  // The bars' context menu names it; the other user entries are gone.
  HMENU hBars = GetSubMenu(LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_BARS_MENU)), 0);
  CMenu bars;
  bars.Attach(hBars);
  frame->SetupToolbarMenu(bars, ID_VIEW_USER_TOOLBAR1, ID_VIEW_USER_TOOLBAR10);
  const std::string state = MenuState(hBars, kIds);
  EXPECT_NE(std::string::npos, state.find("&Output Bar#32804|Mine#32793|-|F&ix Tool Bars#33021")) << state;
  bars.Detach();
  // The kit's right-click message shows the same list at its point.
  {
    PopupMenus popups;
    popups.Dismiss();
    frame->SendMessage(BCGM_TOOLBARMENU, 0, MAKELPARAM(40, 50));
    ASSERT_EQ(1u, popups.shown().size());
    EXPECT_NE(std::string::npos, popups.shown()[0].items.find("&Output Bar|[x]Mine|-|")) << popups.shown()[0].items;
    EXPECT_EQ(40, popups.shown()[0].at.x);
    EXPECT_EQ(50, popups.shown()[0].at.y);
  }
  // Hidden by its command, and kept so over a restart.
  frame->SendMessage(WM_COMMAND, ID_VIEW_USER_TOOLBAR1);
  EXPECT_EQ("enabled", UserToolbarState(frame, ID_VIEW_USER_TOOLBAR1));
  ASSERT_EQ(std::optional<int>(0), runner.Close());

  CTestQuillmarApp again;
  AppRunner againRunner(again);
  ASSERT_TRUE(againRunner.Start());
  CMainFrame* pAgain = again.GetMainFrame();
  ASSERT_EQ(1, pAgain->GetUserToolbarCount());
  CString strName;
  pAgain->GetUserToolbarByIndex(0)->GetWindowText(strName);
  EXPECT_EQ(CString("Mine"), strName);
  EXPECT_EQ("enabled", UserToolbarState(pAgain, ID_VIEW_USER_TOOLBAR1));
  pAgain->SendMessage(WM_COMMAND, ID_VIEW_USER_TOOLBAR1);
  EXPECT_EQ("enabled checked", UserToolbarState(pAgain, ID_VIEW_USER_TOOLBAR1));
  EXPECT_EQ(std::optional<int>(0), againRunner.Close());
}

TEST_F(RuntimeMenusFrame, TheWindowManagerListsTheTabsAndClosesTheChosenOnes) {
  ASSERT_TRUE(Start());
  CMainFrame* frame = Frame();
  frame->OpenNewWindow("about:blank", TRUE);
  frame->OpenNewWindow("about:blank", TRUE);
  runner.Pump();
  ASSERT_EQ(2, frame->GetTabCount());
  std::vector<std::string> before, after;
  dialogs.Expect("Windows", [&](DialogDriver& d) {
    before = d.Items(BCGWINDOWS_IDC_LIST);
    SendMessageA(d.Item(BCGWINDOWS_IDC_LIST), LB_SETSEL, FALSE, -1);
    SendMessageA(d.Item(BCGWINDOWS_IDC_LIST), LB_SETSEL, TRUE, 0);
    d.Press(BCGWINDOWS_IDC_CLOSE);
    after = d.Items(BCGWINDOWS_IDC_LIST);
    d.Press(IDOK);
  });
  frame->SendMessage(WM_COMMAND, ID_WINDOW_MANAGER);
  EXPECT_EQ(0u, dialogs.pending());
  EXPECT_EQ(2u, before.size());
  EXPECT_EQ(1u, after.size());
  runner.Pump();
  EXPECT_EQ(1, frame->GetTabCount());
  ASSERT_TRUE(runner.Close().has_value());
}

}  // namespace
}  // namespace tw::testing
