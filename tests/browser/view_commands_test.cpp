// The tab view's page commands: moving up a folder, the history popups, the
// filter prompts, the tab's click actions and the page zoom.
#include "view_fixture.h"

#include <mshtml.h>

#include <platform/testing/dialog.h>
#include <platform/testing/menu.h>
#include <platform/testing/shell.h>

#include <cstring>
#include <string>
#include <vector>

#include "browser/QuillmarViewInternal.h"
#include "frame/SkinToolBar.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

using ViewCommandsTest = ViewTest;

TEST(UpperDirectoryTest, CutsAfterTheSeparatorBeforeTheQueryAndStopsAtTheHostsRoot) {
  struct Case {
    const char* url;
    const char* expected;  // "" : nothing to go to
  };
  static constexpr Case kCases[] = {
      {"http://host/", ""},
      {"http://host", ""},
      {"https://host/a", "https://host/"},
      {"http://host/a/b/", "http://host/a/"},
      {"http://host/a/b.html", "http://host/a/"},
      {"http://h/p?a=b/c", "http://h/"},
      {"http://h/d/p#x/y", "http://h/d/"},
      {"http://h/d/?q=/x/", "http://h/"},
      {"http://h/?q=/x/", ""},
      {"C:\\dir\\sub\\", "C:\\dir\\"},
      {"C:\\", ""},
      {"nohost", ""},
      {"", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(c.expected, std::string(CQuillmarView::GetUpperDirectoryURL(c.url)));
  }
}

TEST(ZoomTextTest, ReadsFactorsAndPercentagesAndCountsNonsenseAsOne) {
  struct Case {
    const char* text;
    double expected;
  };
  // A percentage is divided by 100, so "150%" reads as 1.5. Empty text, "nan", "inf" and numbers
  // too large for a double count as 1.0, and so does "99999999999%", although its value is finite.
  // 0.25 and 10.00 are taken as they are.
  static constexpr Case kCases[] = {
      {"1.20", 1.2},  {"150%", 1.5},     {"", 1.0},          {"nan", 1.0},
      {"1e400", 1.0}, {"-1e400", 1.0},   {"inf", 1.0},       {"99999999999%", 1.0},
      {"0.25", 0.25}, {"10.00", 10.0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(c.expected, CQuillmarView::ParseZoomText(c.text));
  }
}

// The "zoom" of each document's body in walk order, joined by blanks.
std::string BodyZooms(CQuillmarView* pView) {
  std::string out;
  // A flag marks the first document because its zoom may be an empty string. Testing out.empty()
  // instead would lose the blank: two documents without a zoom must give " ", not "".
  bool first = true;
  WalkBrowserDocuments(pView->m_pBrowserApp, [&](IHTMLDocument2* pDocument) {
    IHTMLElement* pBody = nullptr;
    pDocument->get_body(&pBody);
    // The question mark stays when the body, its style or a string value can't be had, which keeps
    // that apart from a body whose zoom is simply not set.
    std::string zoom = "?";
    if (pBody) {
      IHTMLStyle* pStyle = nullptr;
      pBody->get_style(&pStyle);
      if (pStyle) {
        // The name is a BSTR owned here and freed below. The value's string belongs to the VARIANT
        // and goes with VariantClear, and the style and body references are released after use.
        BSTR name = CString("zoom").AllocSysString();
        VARIANT value;
        VariantInit(&value);
        if (SUCCEEDED(pStyle->getAttribute(name, 0, &value)) && V_VT(&value) == VT_BSTR)
          zoom = std::string(CString(V_BSTR(&value)));
        VariantClear(&value);
        SysFreeString(name);
        pStyle->Release();
      }
      pBody->Release();
    }
    out += (first ? "" : " ") + zoom;
    first = false;
  });
  return out;
}

// Each case opens a page, gives its body a zoom if the case has one, sends the command, and then
// checks both the text written to the body and the factor kept by the view.
TEST_F(ViewCommandsTest, ZoomStepsFromEachDocumentsOwnValue) {
  struct Case {
    const char* style;  // the body's zoom before the command
    UINT command;
    const char* expected;
    double factor;
  };
  // A step is 0.10 and starts from the body's own value: "150%" is 1.5 and becomes "1.60". The
  // limits hold back a step that starts on them, not one that passes them: 9.95 goes to 10.05
  // while 10.00 stays, and 0.25 goes to 0.15 while 0.20 stays. Values that can't be read count as
  // 1.0, so "nan" becomes "1.10".
  static constexpr Case kCases[] = {
      {"", ID_VIEW_ZOOM_IN, "1.10", 1.1},
      {"9.95", ID_VIEW_ZOOM_IN, "10.05", 10.05},
      {"10.00", ID_VIEW_ZOOM_IN, "10.00", 10.0},
      {"0.25", ID_VIEW_ZOOM_OUT, "0.15", 0.15},
      {"0.20", ID_VIEW_ZOOM_OUT, "0.20", 0.2},
      {"150%", ID_VIEW_ZOOM_IN, "1.60", 1.6},
      {"nan", ID_VIEW_ZOOM_IN, "1.10", 1.1},
      {"1e400", ID_VIEW_ZOOM_OUT, "0.90", 0.9},
      {"99999999999%", ID_VIEW_ZOOM_IN, "1.10", 1.1},
      {"3.00", ID_VIEW_ZOOM_NORMAL, "1.00", 1.0},
      {"", ID_VIEW_ZOOM_FIXED3, "1.20", 1.2},
      {"", ID_VIEW_ZOOM_FIXED4, "0.90", 0.9},
  };
  ASSERT_TRUE(Start());
  int n = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.style) + " " + std::to_string(c.command));
    // A page name of its own for each case (z0, z1 and so on) keeps the cases from sharing a page.
    const std::string name = "z" + std::to_string(n++);
    CQuillmarView* pView = Open(name, "x");
    ASSERT_NE(nullptr, pView);
    // With an empty style nothing is written, so the command meets a body that has no zoom at all.
    if (*c.style) {
      CQuillmarView::SetPageZoom(pView->m_pBrowserApp, 1.0);
      // A value of the page's own: written as the page would have it.
      WalkBrowserDocuments(pView->m_pBrowserApp, [&](IHTMLDocument2* pDocument) {
        IHTMLElement* pBody = nullptr;
        pDocument->get_body(&pBody);
        IHTMLStyle* pStyle = nullptr;
        pBody->get_style(&pStyle);
        BSTR name = CString("zoom").AllocSysString();
        VARIANT value;
        VariantInit(&value);
        V_VT(&value) = VT_BSTR;
        // The string passes to the VARIANT, so VariantClear frees it. Only the attribute's name
        // needs its own SysFreeString.
        V_BSTR(&value) = CString(c.style).AllocSysString();
        pStyle->setAttribute(name, value, 0);
        VariantClear(&value);
        SysFreeString(name);
        pStyle->Release();
        pBody->Release();
      });
    }
    pView->SendMessage(WM_COMMAND, c.command);
    EXPECT_EQ(c.expected, BodyZooms(pView));
    // Factors such as 1.1 have no exact binary form and are reached by adding, hence a tolerance
    // and not equality.
    EXPECT_NEAR(c.factor, pView->m_dZoom, 1e-9);
  }
}

TEST_F(ViewCommandsTest, EveryFrameStepsAndTheTabKeepsItsZoomForTheNextPage) {
  ASSERT_TRUE(Start());
  ServePage("inner", "in");
  CQuillmarView* pView = Open("outer", "<iframe src='http://inner.test/'></iframe>");
  ASSERT_NE(nullptr, pView);
  // Makes sure the frame is there before the zooms are read, since every expected text below with
  // two values relies on one child document.
  ASSERT_EQ(1u, EngineOf(pView)->top().children().size());
  ASSERT_EQ(" ", BodyZooms(pView));  // two documents, no zoom yet
  pView->SendMessage(WM_COMMAND, ID_VIEW_ZOOM_IN);
  EXPECT_EQ("1.10 1.10", BodyZooms(pView));
  pView->SendMessage(WM_COMMAND, ID_VIEW_ZOOM_IN);
  EXPECT_EQ("1.20 1.20", BodyZooms(pView));
  EXPECT_NEAR(1.2, pView->m_dZoom, 1e-9);

  ServePage("next", "<iframe src='http://inner.test/'></iframe>");
  // No zoom command follows this navigation. The 1.20 in both new documents can come only from the
  // factor the tab has kept.
  pView->NavigateURL(PageURL("next").c_str());
  LoadTabs();
  EXPECT_EQ("1.20 1.20", BodyZooms(pView));

  pView->SendMessage(WM_COMMAND, ID_VIEW_ZOOM_NORMAL);
  EXPECT_EQ("1.00 1.00", BodyZooms(pView));
  ServePage("plain", "p");
  pView->NavigateURL(PageURL("plain").c_str());
  LoadTabs();
  EXPECT_EQ("", BodyZooms(pView));  // a new page is left alone after Normal
}

TEST_F(ViewCommandsTest, MoveUpNavigatesToTheFolderAndLeavesTheRootAlone) {
  ASSERT_TRUE(Start());
  // Each folder on the way up has a page, so every step has somewhere to arrive: from b.html to
  // "/a/", and from there to the root.
  pages.Serve("http://up.test/a/b.html", "<title>b</title>");
  pages.Serve("http://up.test/a/", "<title>a</title>");
  pages.Serve("http://up.test/", "<title>root</title>");
  CQuillmarView* pView = Frame()->OpenNewWindow("http://up.test/a/b.html", TRUE);
  LoadTabs();
  ASSERT_NE(nullptr, pView);
  pView->SendMessage(WM_COMMAND, ID_VIEW_MOVE_UPPER_DIRECTORY);
  LoadTabs();
  EXPECT_EQ("http://up.test/a/", std::string(pView->GetLocationURL()));
  pView->SendMessage(WM_COMMAND, ID_VIEW_MOVE_UPPER_DIRECTORY);
  LoadTabs();
  EXPECT_EQ("http://up.test/", std::string(pView->GetLocationURL()));
  pView->SendMessage(WM_COMMAND, ID_VIEW_MOVE_UPPER_DIRECTORY);
  // Tabs are loaded after the third command too, so a navigation started by mistake would have
  // shown itself before the address is compared.
  LoadTabs();
  EXPECT_EQ("http://up.test/", std::string(pView->GetLocationURL()));
}

TEST_F(ViewCommandsTest, APrivacyPaneClickShowsTheActivePagesReportAndFreesTheLibrary) {
  ASSERT_TRUE(Start());
  pages.Serve("http://privacy.test/a.html", "<title>a</title>");
  pages.Serve("http://privacy.test/b.html", "<title>b</title>");
  Frame()->OpenNewWindow("http://privacy.test/a.html", TRUE);
  // The second page is opened on top of the first, so a report on the wrong tab would list a.html.
  CQuillmarView* pView = Frame()->OpenNewWindow("http://privacy.test/b.html", TRUE);
  LoadTabs();
  ASSERT_NE(nullptr, pView);
  ASSERT_EQ(pView, Frame()->GetActiveTabView());
  std::vector<std::string> listed;
  std::string url;
  Dialogs dialogs;
  // The handler copies the list and the address while the dialog is open and then closes it with
  // OK. The copies are compared after SendMessage has returned.
  dialogs.Expect("Privacy Report", [&](DialogDriver& d) {
    listed = d.Items(TW_PRIVACY_REPORT_LIST);
    url = d.Text(2);
    d.Press(IDOK);
  });
  Frame()->SendMessage(WM_COMMAND, ID_INDICATOR_PRIVACY);
  EXPECT_EQ(std::vector<std::string>{"http://privacy.test/b.html"}, listed);
  EXPECT_EQ("http://privacy.test/b.html", url);
  // The report's load was freed: one load here takes one free, no more.
  HMODULE hModule = ::LoadLibraryA("shdocvw.dll");
  ASSERT_NE(nullptr, hModule);
  EXPECT_TRUE(::FreeLibrary(hModule));
  // A load left behind by the report would keep the module's count above zero here, and this
  // second free would succeed.
  EXPECT_FALSE(::FreeLibrary(hModule));
}

TEST_F(ViewCommandsTest, TheBackPopupListsTheTitledEntriesNearestFirstAndTheRestGo) {
  ASSERT_TRUE(Start());
  CQuillmarView* pView = Open("p1");
  ASSERT_NE(nullptr, pView);
  // Three navigations leave p3, p2 and p1 behind the current p4, nearest first.
  for (const char* name : {"p2", "p3", "p4"}) {
    ServePage(name);
    pView->NavigateURL(PageURL(name).c_str());
    LoadTabs();
  }
  // A popup of the nine back items, as the frame hands it over.
  CMenu popup;
  ASSERT_TRUE(popup.CreatePopupMenu());
  // In order of distance: ids[i] goes back i + 1 pages. The loop below relies on this when it
  // matches each label with its id.
  const UINT ids[9] = {ID_VIEW_BACK_1_TIME,  ID_VIEW_BACK_2_TIMES, ID_VIEW_BACK_3_TIMES,
                       ID_VIEW_BACK_4_TIMES, ID_VIEW_BACK_5_TIMES, ID_VIEW_BACK_6_TIMES,
                       ID_VIEW_BACK_7_TIMES, ID_VIEW_BACK_8_TIMES, ID_VIEW_BACK_9_TIMES};
  for (UINT id : ids) popup.AppendMenu(MF_STRING | MF_GRAYED, id, "x");
  ASSERT_TRUE(pView->BuildBackMenu(&popup));
  // Three entries lie behind, so six of the nine items must have been removed and not just left
  // grayed.
  ASSERT_EQ(3, popup.GetMenuItemCount());
  const char* const expected[] = {"&0 p3", "&1 p2", "&2 p1"};
  for (int i = 0; i < 3; ++i) {
    CString text;
    popup.GetMenuString(i, text, MF_BYPOSITION);
    EXPECT_EQ(expected[i], std::string(text));
    EXPECT_EQ(ids[i], popup.GetMenuItemID(i));
  }
  CMenu forward;
  ASSERT_TRUE(forward.CreatePopupMenu());
  forward.AppendMenu(MF_STRING, ID_VIEW_FORWARD_1_TIME, "x");
  // With no page ahead the call still returns TRUE, and the popup ends up empty.
  ASSERT_TRUE(pView->BuildForwardMenu(&forward));
  EXPECT_EQ(0, forward.GetMenuItemCount());

  // Back 5 Times with three pages behind goes as far as there is.
  pView->SendMessage(WM_COMMAND, ID_VIEW_BACK_5_TIMES);
  LoadTabs();
  // Five steps were asked for and three exist, so the view lands on the oldest page, p1.
  EXPECT_EQ(PageURL("p1"), std::string(pView->GetLocationURL()));
}

// The texts and ids of the toolbar button's drop-down as it opens.
std::string DropDownItems(CMainFrame* pFrame, UINT nCommand) {
  CSkinToolBar& bar = pFrame->GetToolBar();
  const int nIndex = bar.CommandToIndex(nCommand);
  // A button that isn't on the bar gives a text that no expected list equals, and the negative
  // index does not reach OnDropDown.
  if (nIndex < 0) return "no button";
  PopupMenus popups;
  std::string items;
  // Set up before OnDropDown, because the items have to be read while the popup is open. The
  // queued Escape then closes it without choosing an item.
  popups.Input([&items](HMENU hPopup) {
    items = MenuState(hPopup, MenuFormat{true, false});
    QueueKey(VK_ESCAPE);
  });
  bar.OnDropDown(nIndex);
  if (popups.shown().empty()) popups.Dismiss();
  // The state marks are cut out so that the expected texts need only labels and ids. Each search
  // starts from the beginning again and ends when the mark is no longer found.
  for (const char* mark : {"(gray)", "(off)"})
    for (std::size_t at; (at = items.find(mark)) != std::string::npos;) items.erase(at, std::strlen(mark));
  return items;
}

TEST_F(ViewCommandsTest, TheToolbarsBackAndForwardDropDownsListTheActiveTabsTravelLog) {
  ASSERT_TRUE(Start());
  CQuillmarView* pView = Open("p1");
  ASSERT_NE(nullptr, pView);
  // A page alone: no entry either way, so the static items stay.
  EXPECT_EQ("Back &1 Time#32923|Back &2 Times#32924|Back &3 Times#32925|Back &4 Times#32926|Back &5 Times#32927",
            DropDownItems(Frame(), ID_VIEW_BACK));
  for (const char* name : {"p2", "p3"}) {
    ServePage(name);
    pView->NavigateURL(PageURL(name).c_str());
    LoadTabs();
  }
  // The current page is p3, so p2 is one step back and takes the first id, and p1 takes the
  // second.
  EXPECT_EQ("&0 p2#32923|&1 p1#32924", DropDownItems(Frame(), ID_VIEW_BACK));
  pView->SendMessage(WM_COMMAND, ID_VIEW_BACK_2_TIMES);
  LoadTabs();
  ASSERT_EQ(PageURL("p1"), std::string(pView->GetLocationURL()));
  // Going back two steps from p3 to p1 puts p2 and p3 ahead, again nearest first but with the
  // forward ids.
  EXPECT_EQ("&0 p2#32928|&1 p3#32929", DropDownItems(Frame(), ID_VIEW_FORWARD));
  // Another tab active: its own log.
  CQuillmarView* pOther = Open("q1");
  ASSERT_NE(nullptr, pOther);
  ServePage("q2");
  pOther->NavigateURL(PageURL("q2").c_str());
  LoadTabs();
  // The first tab now stands on its oldest page and has nothing behind it, so "q1" can come only
  // from the second tab's log.
  EXPECT_EQ("&0 q1#32923", DropDownItems(Frame(), ID_VIEW_BACK));
}

TEST_F(ViewCommandsTest, ShortcutToDesktopAsksThenWritesTheTitlesValidNameThere) {
  TempFolder folder;
  ASSERT_TRUE(Start());
  CQuillmarView* pView = Open("short", "");
  ASSERT_NE(nullptr, pView);
  // The title holds a slash, a colon and a question mark, which Windows does not allow in file
  // names. Each becomes an underscore: "A/B: c?" gives "A_B_ c_".
  pages.Serve("http://short.test/x?y", "<title>A/B: c?</title>");
  pView->NavigateURL("http://short.test/x?y");
  LoadTabs();
  // No desktop folder: nothing is asked.
  {
    // The inner braces end this desktop's lifetime before the next one is set up.
    ShellDesktop missing(folder.linux_of("none"));
    pView->SendMessage(WM_COMMAND, ID_FILE_SHORTCUT_DESKTOP);
    EXPECT_TRUE(boxes.shown().empty());
  }
  ShellDesktop desktopFolder(folder.linux_path());
  const std::string path = folder.win("A_B_ c_.url");
  // The question shows the title unchanged and the file's path with the cleaned name. Answering No
  // must leave no file.
  boxes.Answer(IDNO, "Do you want to create a shortcut to 'A/B: c?' on your Desktop?\n\nFile Name: " + path);
  pView->SendMessage(WM_COMMAND, ID_FILE_SHORTCUT_DESKTOP);
  EXPECT_FALSE(folder.exists("A_B_ c_.url"));
  boxes.Answer(IDYES, "File Name: " + path);
  pView->SendMessage(WM_COMMAND, ID_FILE_SHORTCUT_DESKTOP);
  EXPECT_EQ("[InternetShortcut]\r\nURL=http://short.test/x?y\r\n", folder.read("A_B_ c_.url"));
  // Two boxes in all, one for No and one for Yes. The attempt without a desktop folder has added
  // none.
  ASSERT_EQ(2u, boxes.shown().size());
  EXPECT_EQ(UINT(MB_ICONWARNING | MB_YESNO), boxes.shown()[1].type);
}

TEST_F(ViewCommandsTest, TheFilterPromptsAddToTheListsSortedAndMayCloseTheTab) {
  ASSERT_TRUE(Start());
  CQuillmarView* pView = Open("mid");
  ASSERT_NE(nullptr, pView);
  g_pSettings->IgnoreTitleList.RemoveAll();
  // The two entries are already in order and "mid" falls between them, so an entry merely appended
  // would end up at index 2 and fail the checks.
  g_pSettings->IgnoreTitleList.Add("alpha");
  g_pSettings->IgnoreTitleList.Add("zulu");
  // Off for the first prompts, because the same tab is needed for the later ones. It is switched
  // on for the last prompt, which is meant to close the tab.
  g_pSettings->IgnoredURLCloseAdded = FALSE;
  dialogs.Expect(IDD_INPUT_BOX, [](DialogDriver& d) {
    EXPECT_EQ("Add to Page Title Filter", d.Caption());
    EXPECT_EQ("&Title:", d.Text(IDC_INPUT_PROMPT));
    EXPECT_EQ("mid", d.Text(IDC_INPUT_TEXT));
    d.Press(IDOK);
  });
  pView->SendMessage(WM_COMMAND, ID_TOOLS_ADD_PAGE_TITLE_FILTER);
  ASSERT_EQ(3, g_pSettings->IgnoreTitleList.GetSize());
  EXPECT_EQ("alpha", std::string(g_pSettings->IgnoreTitleList[0]));
  EXPECT_EQ("mid", std::string(g_pSettings->IgnoreTitleList[1]));
  EXPECT_EQ("zulu", std::string(g_pSettings->IgnoreTitleList[2]));

  // Cancel and an emptied text add nothing.
  g_pSettings->StartupURLList.RemoveAll();
  // First Cancel with the text untouched, then OK with the text emptied. Both must leave the
  // startup list at zero entries.
  dialogs.Expect(IDD_INPUT_BOX, [](DialogDriver& d) { d.Press(IDCANCEL); });
  pView->SendMessage(WM_COMMAND, ID_TOOLS_ADD_STARTUP_URL);
  dialogs.Expect(IDD_INPUT_BOX, [](DialogDriver& d) {
    d.SetText(IDC_INPUT_TEXT, "");
    d.Press(IDOK);
  });
  pView->SendMessage(WM_COMMAND, ID_TOOLS_ADD_STARTUP_URL);
  EXPECT_EQ(0, g_pSettings->StartupURLList.GetSize());
  dialogs.Expect(IDD_INPUT_BOX, [](DialogDriver& d) {
    EXPECT_EQ("Add to Startup URL", d.Caption());
    EXPECT_EQ("http://mid.test/", d.Text(IDC_INPUT_TEXT));
    d.Press(IDOK);
  });
  pView->SendMessage(WM_COMMAND, ID_TOOLS_ADD_STARTUP_URL);
  ASSERT_EQ(1, g_pSettings->StartupURLList.GetSize());

  g_pSettings->IgnoreURLList.RemoveAll();
  g_pSettings->IgnoredURLCloseAdded = TRUE;
  dialogs.Expect(IDD_INPUT_BOX, [](DialogDriver& d) {
    EXPECT_EQ("Add to URL Filter", d.Caption());
    EXPECT_EQ("&URL:", d.Text(IDC_INPUT_PROMPT));
    // The offered text is replaced by a pattern that covers the page in this tab, so that adding
    // it also closes the tab.
    d.SetText(IDC_INPUT_TEXT, "http://mid.test/*");
    d.Press(IDOK);
  });
  pView->SendMessage(WM_COMMAND, ID_TOOLS_ADD_URL_FILTER);
  // The pump lets the close take place. From here on pView is used only as a value to look up, not
  // to reach the view.
  runner->Pump();
  ASSERT_EQ(1, g_pSettings->IgnoreURLList.GetSize());
  EXPECT_EQ("http://mid.test/*", std::string(g_pSettings->IgnoreURLList[0]));
  EXPECT_FALSE(IsOpen(pView));
}

TEST_F(ViewCommandsTest, TabClickActionsPostTheirCommandsToTheView) {
  struct Case {
    int action;
    std::vector<UINT> posted;
  };
  // Actions 0 and 9 post nothing, yet the three calls return TRUE for them as well.
  const Case kCases[] = {
      {0, {}},
      {3, {ID_VIEW_REFRESH}},
      {4, {ID_VIEW_BACK}},
      {5, {ID_VIEW_NAVIGATION_LOCK}},
      {9, {}},
  };
  ASSERT_TRUE(Start());
  CQuillmarView* pView = Open("t");
  ASSERT_NE(nullptr, pView);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.action);
    // One action goes into all three settings, and the posted commands are taken after each call,
    // so every gesture is checked on its own.
    g_pSettings->TabRightClick = c.action;
    g_pSettings->TabLeftDoubleClick = c.action;
    g_pSettings->TabWheelClick = c.action;
    EXPECT_TRUE(pView->DoTabRightClickAction());
    EXPECT_EQ(c.posted, TakePostedCommands(pView->m_hWnd));
    EXPECT_TRUE(pView->DoTabDoubleClickAction());
    EXPECT_EQ(c.posted, TakePostedCommands(pView->m_hWnd));
    EXPECT_TRUE(pView->DoTabMiddleClickAction());
    EXPECT_EQ(c.posted, TakePostedCommands(pView->m_hWnd));
  }
  // Action 2 closes the tab, so it comes last, when no other case needs the view.
  g_pSettings->TabWheelClick = 2;
  pView->DoTabMiddleClickAction();
  runner->Pump();
  EXPECT_FALSE(IsOpen(pView));
}

TEST_F(ViewCommandsTest, CloseManyClosesTheChosenSideAndLeavesLockedTabs) {
  struct Case {
    UINT command;
    int from;         // the tab whose view takes the command
    bool ask;         // the confirmation setting
    int answer;       // to the question, when asked
    const char* left; // the tabs' labels afterwards
  };
  // Tab t1 is locked in every case. Leftward from t3 would close t0, t1 and t2, but t1 stays,
  // which leaves "t1 t3". Answering No keeps all four tabs.
  static constexpr Case kCases[] = {
      {ID_WINDOW_CLOSE_RIGHTWARD, 0, false, 0, "t0 t1"},
      {ID_WINDOW_CLOSE_LEFTWARD, 3, false, 0, "t1 t3"},
      {ID_WINDOW_CLOSE_ALL_BUT_ACTIVE, 2, false, 0, "t1 t2"},
      {ID_WINDOW_CLOSE_ALL_BUT_ACTIVE, 2, true, IDNO, "t0 t1 t2 t3"},
      {ID_WINDOW_CLOSE_RIGHTWARD, 1, true, IDYES, "t0 t1"},
  };
  ASSERT_TRUE(Start());
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.command) + " from " + std::to_string(c.from));
    std::vector<CQuillmarView*> views;
    // The views are gathered before the first one is closed, as closing changes the set of tabs.
    // The lock is taken off first so that t1 of the previous case goes like the others.
    GetAllBrowserViews(&views);
    for (CQuillmarView* pView : views) {
      pView->SetNavigationLock(FALSE);
      pView->GetParentFrame()->SendMessage(WM_CLOSE);
    }
    runner->Pump();
    std::vector<CQuillmarView*> tabs;
    for (int i = 0; i < 4; ++i) tabs.push_back(Open("t" + std::to_string(i)));
    tabs[1]->SetNavigationLock(TRUE);
    g_pSettings->DoNotCloseNavigateLocked = TRUE;
    // All three settings get the same value, so a case need not say which of them its command
    // reads.
    g_pSettings->AlertCloseNotActiveWindow = c.ask;
    g_pSettings->AlertCloseRightWindow = c.ask;
    g_pSettings->AlertCloseLeftWindow = c.ask;
    // The answer has to be in place before the command is sent. Cases that don't ask prepare none.
    if (c.ask) boxes.Answer(c.answer, "Do you want to close all windows");
    tabs[c.from]->SendMessage(WM_COMMAND, c.command);
    runner->Pump();
    std::string labels;
    for (int i = 0; i < Strip().m_nTabs; ++i) labels += (labels.empty() ? "" : " ") + std::string(Strip().GetTabLabel(i));
    EXPECT_EQ(c.left, labels);
  }
}

TEST_F(ViewCommandsTest, CloseRightwardIsDisabledOnTheLastTabAndLeftwardOnTheFirst) {
  ASSERT_TRUE(Start());
  CQuillmarView* pFirst = Open("f");
  CQuillmarView* pLast = Open("l");
  ASSERT_NE(nullptr, pLast);
  // The new tab stands to the right of the first, so the last has no neighbour on its right and
  // the first none on its left. Each view is asked about its own place.
  EXPECT_FALSE(IsCommandEnabled(pLast, ID_WINDOW_CLOSE_RIGHTWARD));
  EXPECT_TRUE(IsCommandEnabled(pLast, ID_WINDOW_CLOSE_LEFTWARD));
  EXPECT_TRUE(IsCommandEnabled(pFirst, ID_WINDOW_CLOSE_RIGHTWARD));
  EXPECT_FALSE(IsCommandEnabled(pFirst, ID_WINDOW_CLOSE_LEFTWARD));
}

TEST_F(ViewCommandsTest, ShowCommentTurnsThePagesCommentsIntoText) {
  ASSERT_TRUE(Start());
  CQuillmarView* pView = Open("c", "a<!-- hidden -->b");
  ASSERT_NE(nullptr, pView);
  pView->SendMessage(WM_COMMAND, ID_VIEW_SHOW_COMMENT);
  // The document, the body and the text are all owned by the test from here and are released at
  // its end.
  IHTMLDocument2* pDocument = TakeHtmlDocument(pView->GetHtmlDocument());
  ASSERT_NE(nullptr, pDocument);
  IHTMLElement* pBody = nullptr;
  pDocument->get_body(&pBody);
  ASSERT_NE(nullptr, pBody);
  BSTR text = nullptr;
  pBody->get_innerText(&text);
  // innerText leaves comments out, so the comment can show up here only if the command has turned
  // it into text.
  EXPECT_EQ("a<!-- hidden -->b", std::string(CString(text)));
  SysFreeString(text);
  pBody->Release();
  pDocument->Release();
}

// Ctrl with the keypad's plus, minus and 0 as the page's window takes them:
// the frame's accelerators step the zoom.
TEST_F(ViewCommandsTest, TheKeypadKeysWithCtrlZoom) {
  ASSERT_TRUE(Start());
  CQuillmarView* pView = Open("keys", "x");
  ASSERT_NE(nullptr, pView);
  // Goes down three levels of first children from the view's window. GetWindow gives null for a
  // null window, so a shorter chain ends in null and the focus falls back to the view.
  HWND hPage = ::GetWindow(::GetWindow(::GetWindow(pView->m_hWnd, GW_CHILD), GW_CHILD), GW_CHILD);
  ::SetFocus(hPage ? hPage : pView->m_hWnd);
  struct Case {
    int vk;
    const char* expected;
  };
  // The keys act on one page in turn, each starting from the zoom the last one left: 1.10, 1.20,
  // back to 1.10, then 1.00.
  static constexpr Case kCases[] = {{VK_ADD, "1.10"}, {VK_ADD, "1.20"}, {VK_SUBTRACT, "1.10"}, {VK_NUMPAD0, "1.00"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.vk);
    PressKey(c.vk, kCtrl);
    runner->Pump();
    EXPECT_EQ(c.expected, BodyZooms(pView));
  }
}

}  // namespace
}  // namespace tw::testing
