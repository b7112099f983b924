// The main frame's side of the tabs' security: "SecGroup.ini" read at
// start and written at exit (a damaged file included), a group applied to
// the active tab, the security panes of the status bar (what they show, a
// click, the right-click popup and who may ask for it) and the defaults of
// new tabs.
#include "../browser/tabs_fixture.h"

#include "core/IniTable.h"
#include "core/Messages.h"
#include "platform/testing/menu.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

// The seven switches in the records' order (Picture before Sound).
std::string Switches(CQuillmarView* pView) {
  // GetSecurity hands out the sound switch before the picture switch, so b[5] and b[4] are passed
  // crosswise. With that, images on and sounds off reads "1 0 1 0 1 0 0" in the records' order.
  BOOL b[7] = {};
  pView->GetSecurity(&b[0], &b[1], &b[2], &b[3], &b[5], &b[4], &b[6]);
  std::string out;
  for (BOOL on : b) out += (out.empty() ? "" : " ") + std::string(on ? "1" : "0");
  return out;
}

// Takes the text through the same two steps for each case: parse it into a table, then read the
// groups from the table. Loading must succeed even for empty text, which simply yields no groups.
CSecurityGroupList ReadGroups(const std::string& text) {
  CIniTable table;
  EXPECT_TRUE(table.Load(text.data(), text.size()));
  CSecurityGroupList groups;
  groups.ReadTable(table);
  return groups;
}

// One line per group: the name, a space and seven digits, for example "Strict 0000100" for a group
// that allows pictures only. The numbers are printed as they are stored, so a value other than 0
// or 1 would show.
std::string GroupLines(const CSecurityGroupList& groups) {
  std::string out;
  for (const CSecurityGroup& g : groups)
    out += std::string(g.Name) + " " + std::to_string(g.JavaScript) + std::to_string(g.Java) +
           std::to_string(g.RunActiveX) + std::to_string(g.DownloadActiveX) + std::to_string(g.Picture) +
           std::to_string(g.Sound) + std::to_string(g.Video) + "\n";
  return out;
}

// The bits follow the order of the fields below, and there must be at least seven of them. The
// name goes in as given; a caller that wants it quoted passes the quotes along.
std::string Group(int n, const std::string& name, const std::string& bits) {
  const char* fields[] = {"JavaScript", "Java", "RunActiveX", "DownloadActiveX", "Picture", "Sound", "Video"};
  std::string out = "Item" + std::to_string(n) + "_Name=" + name + "\r\n";
  for (int i = 0; i < 7; ++i) out += "Item" + std::to_string(n) + "_" + fields[i] + "=" + bits[i] + "\r\n";
  return out;
}

TEST(SecurityGroupFile, WhatCanBeReadIsReadAndAMissingKeyHasItsDefault) {
  struct Case {
    const char* what;
    std::string text;
    std::string expected;
  };
  const std::string two = Group(0, "Open", "1111111") + Group(1, "Strict", "0000100");
  // The count decides, not the items present: a count of 1 reads one of two groups, and a missing
  // or negative count reads none. Within a counted group a missing name becomes "<error>" and a
  // missing switch 0.
  const Case cases[] = {
      {"whole", "[SecurityGroup]\r\nCount=2\r\n" + two, "Open 1111111\nStrict 0000100\n"},
      {"count short", "[SecurityGroup]\r\nCount=1\r\n" + two, "Open 1111111\n"},
      {"no count", "[SecurityGroup]\r\n" + two, ""},
      {"negative count", "[SecurityGroup]\r\nCount=-4\r\n" + two, ""},
      {"missing keys", "[SecurityGroup]\r\nCount=2\r\nItem0_Picture=1\r\nItem1_Name=B\r\n",
       "<error> 0000100\nB 0000000\n"},
      {"other section", "[Other]\r\nCount=2\r\n" + two, ""},
      {"no file content", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, GroupLines(ReadGroups(c.text))) << c.what;
}

TEST(SecurityGroupFile, ADamagedCountReadsNoMoreGroupsThanTheSectionHoldsKeys) {
  // Four keys: Count and three of group 0. A count read as it stands would
  // make a hundred thousand "<error>" groups.
  const CSecurityGroupList groups =
      ReadGroups("[SecurityGroup]\r\nCount=100000\r\nItem0_Name=A\r\nItem0_JavaScript=1\r\nItem0_Picture=1\r\n");
  // Four keys in the section cap the count at four. Group 0 gets its three values, and the other
  // three consist of defaults only.
  ASSERT_EQ(4u, groups.size());
  EXPECT_EQ("A 1000100\n<error> 0000000\n<error> 0000000\n<error> 0000000\n", GroupLines(groups));
  // The largest int with a single key in the section: at most one group may come out.
  EXPECT_TRUE(ReadGroups("[SecurityGroup]\r\nCount=2147483647\r\n").size() <= 1u);
}

TEST(SecurityGroupFile, AHugeNameIsCutAndTheGroupsAfterItStillRead) {
  // Far longer than the limit for a name. The name is cut to INI_MAX_CSTRING characters, and the
  // rest of the long line must not be mistaken for further keys.
  const std::string huge(100000, 'n');
  const CSecurityGroupList groups =
      ReadGroups("[SecurityGroup]\r\nCount=2\r\n" + Group(0, huge, "1000000") + Group(1, "B", "0100000"));
  ASSERT_EQ(2u, groups.size());
  EXPECT_EQ(INI_MAX_CSTRING, groups[0].Name.GetLength());
  EXPECT_EQ(1, groups[0].JavaScript);
  EXPECT_EQ("B", std::string(groups[1].Name));
}

// The index is turned into one character: 0 to 9 are digits, 10 to 35 the letters A to Z, and from
// 36 on there is only the question mark.
TEST(SecurityGroupMenu, EntriesCarryTheMnemonicOfTheirIndex) {
  EXPECT_EQ("&0: Open", std::string(MakeMenuEntryLabel(0, "Open")));
  EXPECT_EQ("&A: x", std::string(MakeMenuEntryLabel(10, "x")));
  EXPECT_EQ("&Z: x", std::string(MakeMenuEntryLabel(35, "x")));
  EXPECT_EQ("&?: x", std::string(MakeMenuEntryLabel(36, "x")));
  EXPECT_EQ("&?: x", std::string(MakeMenuEntryLabel(157, "x")));
}

class MainFrameSecurity : public TabsTest {
 protected:
  // Both pages have to be served before a test opens them by name.
  MainFrameSecurity() {
    ServePage("a");
    ServePage("b");
  }
  // Groups with an even index switch everything on, those with an odd index allow pictures only.
  // Neighbours thus differ, and a mix-up of indexes shows in the switches.
  void WriteGroups(int nGroups) {
    std::string text = "[SecurityGroup]\r\nCount=" + std::to_string(nGroups) + "\r\n";
    for (int i = 0; i < nGroups; ++i) text += Group(i, "G" + std::to_string(i), i % 2 ? "0000100" : "1111111");
    program.write("SecGroup.ini", text);
  }
  // GetDlgItem may return a temporary wrapper, on which the cast would fail. Its handle is looked
  // up again among the permanent objects to get the real status bar; the result is null if there
  // is none.
  CBCGStatusBar* StatusBar() {
    CWnd* pBar = Frame()->GetDlgItem(AFX_IDW_STATUS_BAR);
    return pBar ? dynamic_cast<CBCGStatusBar*>(CWnd::FromHandlePermanent(pBar->m_hWnd)) : nullptr;
  }
  // The picture a pane shows, as one number.
  std::uint64_t PaneImage(int nPane) {
    // Folds every pixel into a running digest in which the position counts too. The value means
    // nothing by itself; tests compare it with an earlier one of the same pane to see whether the
    // picture changed.
    CBCGStatusBar* pBar = StatusBar();
    const CSize size = pBar->GetPaneIconSize(nPane);
    std::uint64_t digest = 1469598103934665603ull;
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x) digest = (digest ^ pBar->GetPaneIconPixel(nPane, x, y)) * 1099511628211ull;
    return digest;
  }
  // The point is in the status bar's own client coordinates, as its mouse messages expect. Callers
  // that need a screen position convert it.
  POINT PaneCentre(int nPane) {
    RECT r{};
    StatusBar()->GetItemRect(nPane, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void RightClickPane(int nPane) {
    const POINT pt = PaneCentre(nPane);
    StatusBar()->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    runner->Pump();
  }
  // Returns only after the page has loaded, so later loads seen by a test come from the test's own
  // actions. The new tab becomes the active one unless the caller says otherwise.
  CQuillmarView* Open(const char* name, BOOL bActivate = TRUE) {
    CQuillmarView* pView = Frame()->OpenNewWindow(PageURL(name).c_str(), bActivate);
    LoadAll();
    return pView;
  }
};

TEST_F(MainFrameSecurity, TheGroupsAreReadAtStartAndWrittenBackAtExit) {
  WriteGroups(3);
  ASSERT_TRUE(Start());
  EXPECT_EQ((std::vector<CString>{"G0", "G1", "G2"}), Frame()->GetSecurityGroupNames());
  // A copy: erasing and renaming here do not reach the frame until SetSecurityGroups is called.
  CSecurityGroupList groups = Frame()->GetSecurityGroups();
  groups.erase(groups.begin());
  groups[0].Name = "Last";
  Frame()->SetSecurityGroups(groups);
  EXPECT_EQ(std::optional<int>(0), runner->Close());
  // G0 was erased, so the old G1 is now item 0 under its new name, with pictures only, and G2 is
  // item 1. The names come back in quotes although the file that was read had none.
  EXPECT_EQ("[SecurityGroup]\r\nCount=2\r\n" + Group(0, "\"Last\"", "0000100") + Group(1, "\"G2\"", "1111111") + "\r\n",
            program.read("SecGroup.ini"));
}

TEST_F(MainFrameSecurity, AGroupSetsAllSevenSwitchesOfTheActiveTabAndLeavesItsLockAndRefresh) {
  // In both groups picture and sound have opposite values, so swapping the two when a group is
  // applied would be noticed.
  program.write("SecGroup.ini",
                "[SecurityGroup]\r\nCount=2\r\n" + Group(0, "Pictures", "1010100") + Group(1, "Sounds", "0101011"));
  ASSERT_TRUE(Start("RefreshSettingChanged=1\r\n"));
  CQuillmarView* pOther = Open("a");
  CQuillmarView* pView = Open("b");
  const std::string other = Switches(pOther);
  // Lock and refresh interval are not part of a group. They are set to values that would be lost
  // if applying a group reset the whole tab.
  pView->SetNavigationLock(TRUE);
  pView->SetAutoRefresh(30);
  // Attached after the pages have loaded, so the log counts only the loading that the group
  // causes.
  EngineLog log(*EngineOf(pView));

  Frame()->SendMessage(WM_COMMAND, SECURITY_GROUP_FIRST_ID + 0);
  EXPECT_EQ("1 0 1 0 1 0 0", Switches(pView)) << "images on, sounds off";
  // The mask keeps just the two flags of interest. This checks that the switches also reach the
  // control that decides what is downloaded.
  EXPECT_EQ(DLCTL_DLIMAGES, pView->GetDownloadControl() & (DLCTL_DLIMAGES | DLCTL_BGSOUNDS));
  LoadAll();
  EXPECT_EQ(1, std::count(log.lines().begin(), log.lines().end(), "DownloadBegin")) << "reloaded once";
  Frame()->SendMessage(WM_COMMAND, SECURITY_GROUP_FIRST_ID + 1);
  EXPECT_EQ("0 1 0 1 0 1 1", Switches(pView)) << "images off, sounds on";
  EXPECT_TRUE(pView->IsNavigationLocked());
  EXPECT_EQ(30, pView->m_nAutoRefresh);
  EXPECT_EQ(other, Switches(pOther)) << "only the active tab";

  // A group beyond the list does nothing.
  const std::string before = Switches(pView);
  // The list has the indexes 0 and 1, so 2 is the first one past it, and the last id of the range
  // lies far beyond. Neither may change a switch.
  Frame()->SendMessage(WM_COMMAND, SECURITY_GROUP_FIRST_ID + 2);
  Frame()->SendMessage(WM_COMMAND, SECURITY_GROUP_LAST_ID);
  EXPECT_EQ(before, Switches(pView));
  EXPECT_FALSE(Frame()->ApplySecurityGroup(-1));
}

TEST_F(MainFrameSecurity, APanesRightClickOffersTheGroupsAndTheChosenOneIsApplied) {
  WriteGroups(2);
  ASSERT_TRUE(Start());
  CQuillmarView* pView = Open("a");
  // Everything is off first, so the seven ones at the end can only come from the chosen group.
  pView->SetSecurity(FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE);
  PopupMenus popups;
  // The choice must be set before the click, because the popup is answered while the click is
  // being handled.
  popups.Choose(SECURITY_GROUP_FIRST_ID + 0);
  RightClickPane(3);
  ASSERT_EQ(1u, popups.shown().size());
  EXPECT_EQ("&0: G0|&1: G1", popups.shown()[0].items);
  EXPECT_EQ(static_cast<UINT>(TPM_RIGHTBUTTON), popups.shown()[0].flags & TPM_RIGHTBUTTON);
  EXPECT_EQ(Frame()->m_hWnd, popups.shown()[0].owner);
  // The popup has to open at the clicked point in screen coordinates, so the pane's centre is
  // converted for the comparison.
  POINT screen = PaneCentre(3);
  StatusBar()->ClientToScreen(&screen);
  EXPECT_EQ(screen.x, popups.shown()[0].at.x);
  EXPECT_EQ(screen.y, popups.shown()[0].at.y);
  EXPECT_EQ("1 1 1 1 1 1 1", Switches(pView));

  // Only the seven security panes have it (a popup not expected fails).
  for (int nPane : {0, 1, 2, 10, 11, 12}) RightClickPane(nPane);
  EXPECT_EQ(1u, popups.shown().size());
}

TEST_F(MainFrameSecurity, ThePopupLabelsThe37thGroupWithAQuestionMarkAndStopsAt158) {
  // One group more than the popup takes, so the last one, index 158, must be missing.
  WriteGroups(159);
  ASSERT_TRUE(Start());
  Open("a");
  HMENU hMenu = Frame()->BuildSecurityGroupPopup();
  ASSERT_NE(nullptr, hMenu);
  EXPECT_EQ(158, GetMenuItemCount(hMenu));
  char text[64] = {};
  // Positions count from 0: 35 is the last entry with a letter and 36 the 37th group, the first
  // with a question mark.
  GetMenuStringA(hMenu, 35, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ("&Z: G35", text);
  GetMenuStringA(hMenu, 36, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ("&?: G36", text);
  EXPECT_EQ(static_cast<UINT>(SECURITY_GROUP_FIRST_ID + 157), GetMenuItemID(hMenu, 157));
  // The menu was built but never shown, and the caller has to destroy it.
  DestroyMenu(hMenu);
}

TEST_F(MainFrameSecurity, WithoutGroupsNoPopupShows) {
  // No "SecGroup.ini" is written here, so the list is empty. The builder then returns null instead
  // of an empty menu, and a right click ends without a popup.
  ASSERT_TRUE(Start());
  Open("a");
  EXPECT_EQ(nullptr, Frame()->BuildSecurityGroupPopup());
  PopupMenus popups;
  RightClickPane(3);
  EXPECT_TRUE(popups.shown().empty());
}

// The message carries a pointer: only the status bar's own point, sent on
// the frame's thread, is taken. A point of anybody else's, or the message
// posted, shows nothing and reads nothing.
TEST_F(MainFrameSecurity, ThePanePopupTakesOnlyTheStatusBarsOwnPoint) {
  WriteGroups(2);
  ASSERT_TRUE(Start());
  Open("a");
  PopupMenus popups;
  // A readable point, sent on the right thread, yet not the one the status bar keeps. It must be
  // refused for its address alone.
  POINT elsewhere{10, 10};
  EXPECT_EQ(0,
            Frame()->SendMessage(WM_STATUS_PANE_MENU, ID_INDICATOR_JAVASCRIPT, reinterpret_cast<LPARAM>(&elsewhere)));
  // The value 0x10 is no readable address, so a handler that looked at the point before checking
  // how the message came would crash here.
  Frame()->PostMessage(WM_STATUS_PANE_MENU, ID_INDICATOR_JAVASCRIPT, 0x10);
  runner->Pump();
  EXPECT_TRUE(popups.shown().empty());
}

TEST_F(MainFrameSecurity, ThePanesShowTheActiveTabsSwitchesAtTheNextUpdate) {
  ASSERT_TRUE(Start("JavaScriptEnabled=1\r\nPictureEnabled=1\r\n_StatusBarSingleToggle=0\r\n"));
  CQuillmarView* pOn = Open("a");
  CQuillmarView* pOff = Open("b");
  // The panes are redrawn in the idle update. Without it the first pictures would not yet belong
  // to the active tab.
  runner->Idle();
  const std::uint64_t first = PaneImage(3);
  // Pane 7 shows the image switch, which stays untouched, and serves as a check that toggling one
  // pane leaves the others alone.
  const std::uint64_t images = PaneImage(7);

  // A double click on the JavaScript pane toggles the active tab's switch.
  const POINT pt = PaneCentre(3);
  StatusBar()->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(pt.x, pt.y));
  runner->Pump();
  // Starts as TRUE, so the FALSE expected below must come from the tab. Switches that are not
  // wanted are passed as null.
  BOOL bJavaScript = TRUE;
  pOff->GetSecurity(&bJavaScript, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(bJavaScript);
  const std::uint64_t off = PaneImage(3);
  EXPECT_NE(first, off);
  EXPECT_EQ(images, PaneImage(7)) << "the other panes kept theirs";

  // The pane follows at the next update of the bar, not before.
  Frame()->SendMessage(WM_COMMAND, ID_SEC_TAB_ENABLE_JAVASCRIPT);
  // The command has already changed the tab, but with no idle pass in between the pane must still
  // show the old picture.
  EXPECT_EQ(off, PaneImage(3));
  runner->Idle();
  EXPECT_NE(off, PaneImage(3));
  // A second toggle returns to the off state, and the picture must be the very same as before.
  Frame()->SendMessage(WM_COMMAND, ID_SEC_TAB_ENABLE_JAVASCRIPT);
  runner->Idle();
  EXPECT_EQ(off, PaneImage(3));
  LoadAll();

  // The panes follow the active tab.
  Frame()->MDIActivate(pOn->GetParentFrame());
  runner->Idle();
  const std::uint64_t on = PaneImage(3);
  EXPECT_NE(off, on);
  Frame()->MDIActivate(pOff->GetParentFrame());
  runner->Idle();
  EXPECT_EQ(off, PaneImage(3));
}

TEST_F(MainFrameSecurity, APaneIconIsDrawnOnlyWhenItsStateChanges) {
  ASSERT_TRUE(Start());
  struct Case {
    int nCache, nState;
    BOOL bDrawn;
    int nCacheAfter;
  };
  // Nothing is drawn when the state equals the cached one. The last case shows that any state
  // other than zero counts as on: 5 is drawn and cached as 1, so it would not be drawn again for
  // 1.
  const Case cases[] = {{1, 1, FALSE, 1}, {1, 0, TRUE, 0}, {0, 0, FALSE, 0}, {0, 1, TRUE, 1}, {0, 5, TRUE, 1}};
  for (const Case& c : cases) {
    // The function updates the cache through its parameter, so it gets a copy and the table stays
    // as it is.
    int nCache = c.nCache;
    EXPECT_EQ(c.bDrawn, Frame()->SetStatusPaneIcon(3, nCache, c.nState)) << c.nCache << " " << c.nState;
    EXPECT_EQ(c.nCacheAfter, nCache);
  }
}

TEST_F(MainFrameSecurity, APaneCommandPostsTheTabsToggleAndOnlyWithATab) {
  ASSERT_TRUE(Start());
  const HWND hFrame = Frame()->m_hWnd;
  Frame()->SendMessage(WM_COMMAND, ID_INDICATOR_JAVASCRIPT);
  EXPECT_TRUE(TakePostedCommands(hFrame).empty()) << "no tab, nothing";
  // Working offline concerns the whole program, so this pane acts without a tab, unlike the
  // JavaScript pane above.
  Frame()->SendMessage(WM_COMMAND, ID_INDICATOR_OFFLINE);
  EXPECT_EQ(std::vector<UINT>{ID_FILE_WORK_OFFLINE}, TakePostedCommands(hFrame));
  Open("a");
  const std::pair<UINT, UINT> panes[] = {
      {ID_INDICATOR_JAVASCRIPT, ID_SEC_TAB_ENABLE_JAVASCRIPT},
      {ID_INDICATOR_JAVA, ID_SEC_TAB_ENABLE_JAVA},
      {ID_INDICATOR_ACTIVEX, ID_SEC_TAB_ENABLE_ACTIVEX},
      {ID_INDICATOR_ACTIVEX_DOWNLOAD, ID_SEC_TAB_ENABLE_ACTIVEX_DOWNLOAD},
      {ID_INDICATOR_IMAGES, ID_SEC_TAB_LOAD_IMAGES},
      {ID_INDICATOR_SOUNDS, ID_SEC_TAB_PLAY_SOUNDS},
      {ID_INDICATOR_VIDEOS, ID_SEC_TAB_PLAY_VIDEOS},
  };
  // The posted command is taken from the queue and not carried out, so the tab's switches stay put
  // and each pane is seen to post exactly one command.
  for (const auto& [nPane, nCommand] : panes) {
    Frame()->SendMessage(WM_COMMAND, nPane);
    EXPECT_EQ(std::vector<UINT>{nCommand}, TakePostedCommands(hFrame)) << nPane;
  }
}

TEST_F(MainFrameSecurity, DefaultSecurityChangesOnlyTabsMadeAfterwards) {
  ASSERT_TRUE(Start("JavaScriptEnabled=1\r\nSoundEnabled=0\r\nSecurityApplyNewWindow=0\r\n"));
  CQuillmarView* pBefore = Open("a");
  const std::string before = Switches(pBefore);
  // The three settings start as 1, 0 and 0, so toggling is tried in both directions.
  const std::pair<UINT, int*> toggles[] = {
      {ID_SEC_DEFAULT_ENABLE_JAVASCRIPT, &g_pSettings->JavaScriptEnabled},
      {ID_SEC_DEFAULT_PLAY_SOUNDS, &g_pSettings->SoundEnabled},
      {ID_SEC_SUCCESSION_OF_SECURITY, &g_pSettings->SecurityApplyNewWindow},
  };
  for (const auto& [nID, pSetting] : toggles) {
    const int was = *pSetting;
    Frame()->SendMessage(WM_COMMAND, nID);
    EXPECT_EQ(1 - was, *pSetting) << nID;
    // The check starts at -1, a value neither state uses, so an update handler that never sets it
    // is told apart from one that clears it.
    struct Probe : CCmdUI {
      int nCheck = -1;
      void SetCheck(int n) override { nCheck = n; }
    } probe;
    probe.m_nID = nID;
    probe.DoUpdate(Frame(), FALSE);
    EXPECT_EQ(1 - was, probe.nCheck) << nID;
  }
  // The defaults have changed by now, but the tab opened before them must not have followed.
  EXPECT_EQ(before, Switches(pBefore)) << "an open tab keeps its switches";
  CQuillmarView* pAfter = Open("b");
  // Both start as the opposite of what is expected, so a call that filled in nothing would fail
  // the test. After the toggles JavaScript is 0 and sound 1, and the new tab must show just that.
  BOOL bJavaScript = TRUE, bSound = FALSE;
  pAfter->GetSecurity(&bJavaScript, nullptr, nullptr, nullptr, &bSound, nullptr, nullptr);
  EXPECT_FALSE(bJavaScript);
  EXPECT_TRUE(bSound);
}

}  // namespace
}  // namespace tw::testing
