// The main frame's session lists in a running browser: the previous run's
// pages restored at start and by Restore Previous Session, the histories
// across a restart, the closed pages with Close, Close All and Open Last
// Closed Page, what the exit records, and timer 5 on the test clock.
#include "../browser/view_fixture.h"

#include <cstdio>
#include <tuple>

#include "favorites/FavoriteNode.h"

namespace tw::testing {
namespace {

// These ids go to the frame as WM_COMMAND and must equal the ones it handles; with a wrong number
// the sends would open or close nothing.
constexpr UINT kRestoreSession = 32905;
constexpr UINT kOpenLastClosed = 33022;
constexpr UINT kCloseTab = 32921;
constexpr UINT kCloseAll = 32866;
// One period of timer 5 on the test clock: the sixth tick falls at 12000 and the eleventh at
// 22000.
constexpr int kAutoSaveTick = 2000;

// The tests lay the program's .ini files down before the start, because the frame reads them while
// it starts, and then drive it with WM_COMMAND or the clock. runner->Close() ends the run and
// makes the exit write its files, so what the exit saved can be read back only after it.
class MainFrameSession : public ViewTest {
 protected:
  // "LastWnd.ini" of these pages, each "url security period".
  void WriteLastSession(const std::vector<std::tuple<std::string, int, int>>& pages) {
    // The numbers go out in decimal, so 0x13F becomes Item0_Security=319 and 0x1A0 becomes 416.
    // Count comes from the list itself and agrees with the items; the test of a damaged count
    // writes its file by hand.
    std::string text = "[LastWindow]\r\nCount=" + std::to_string(pages.size()) + "\r\n";
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const std::string n = std::to_string(i);
      text += "Item" + n + "_URL=\"" + std::get<0>(pages[i]) + "\"\r\nItem" + n +
              "_Security=" + std::to_string(std::get<1>(pages[i])) + "\r\nItem" + n +
              "_AutoRefresh=" + std::to_string(std::get<2>(pages[i])) + "\r\n";
    }
    program.write("LastWnd.ini", text);
  }
  // The titles keep the list's own order, the page closed last in front: "c a" means that c closed
  // after a. An empty list gives "".
  std::string ClosedTitles() {
    std::string out;
    for (const CString& s : Frame()->GetClosedTitles()) out += (out.empty() ? "" : " ") + s.str();
    return out;
  }
  // The view's switches as "JavaScript Java RunActiveX DownloadActiveX
  // Sound Picture Video lock period".
  static std::string Switches(CQuillmarView* pView) {
    // GetSecurity fills the switches through pointers, so the place in the array fixes the place
    // of each digit. The stored flags run in the same order from bit 0 up: 0x3F sets the first six
    // and prints as "1111110".
    BOOL b[7] = {};
    pView->GetSecurity(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6]);
    std::string out;
    for (BOOL x : b) out += x ? "1" : "0";
    return out + " " + (pView->IsNavigationLocked() ? "locked" : "free") + " " + std::to_string(pView->m_nAutoRefresh);
  }
};

TEST_F(MainFrameSession, TheLastSessionReopensAtTheEndWithItsSwitchesAtStartAndOnTheCommand) {
  ServePage("a");
  ServePage("b");
  ServePage("c");
  // Bit 7 is the navigation lock and bit 8 says that the period counts. 0x1A0 is 0x100 + 0x80 +
  // 0x20, hence a period of 15, locked, and Picture alone. 0x3F lacks 0x100, so its 30 is dropped
  // and the view gets 0.
  WriteLastSession({{PageURL("a"), 0x13F, 30}, {PageURL("b"), 0x3F, 30}, {PageURL("c"), 0x1A0, 15}});
  ASSERT_TRUE(Start("RestoreLog=1\r\n"));
  LoadTabs();
  EXPECT_EQ(PageURL("a") + " " + PageURL("b") + " " + PageURL("c"), TabURLs());
  struct Row {
    const char* name;
    const char* switches;
  };
  const Row rows[] = {
      {"0x13F with 30: all but Video, free, 30 s", "1111110 free 30"},
      {"0x3F with 30: the period is not present", "1111110 free 0"},
      {"0x1A0 with 15: Picture only, locked, 15 s", "0000010 locked 15"},
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(rows[i].switches, Switches(Frame()->GetTabView(i)));
  }
  // The command opens the same pages again, after the tabs there are.
  ASSERT_TRUE(IsCommandEnabled(Frame(), kRestoreSession));
  Frame()->SendMessage(WM_COMMAND, kRestoreSession);
  LoadTabs();
  // Three tabs from the start plus three from the command: the new ones take indexes 3 to 5, so 3
  // is page a again and 5 is page c.
  ASSERT_EQ(6, Frame()->GetTabCount());
  EXPECT_EQ("1111110 free 30", Switches(Frame()->GetTabView(3)));
  EXPECT_EQ(PageURL("c"), std::string(Frame()->GetTabView(5)->GetLocationURL()));
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFrameSession, APageNoTabTakesIsSkippedAndTheRestStillOpen) {
  ServePage("a");
  ServePage("c");
  program.write("IgnorURL.ini", "[IgnoreURL]\r\nCount=1\r\nItem0=\"http://ignored.test/\"\r\n");
  // The refused page stands in the middle on purpose: the restore must go on to the third page and
  // not stop at the first one that gets no tab.
  WriteLastSession({{PageURL("a"), 0, 0}, {"http://ignored.test/", 0, 0}, {PageURL("c"), 0, 0}});
  ASSERT_TRUE(Start("RestoreLog=1\r\nIgnoredURL=1\r\nIgnoredURLNewWindow=1\r\n"));
  LoadTabs();
  EXPECT_EQ(PageURL("a") + " " + PageURL("c"), TabURLs());
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFrameSession, AStartupPageIsNotOpenedTwiceAtStartButTheCommandOpensIt) {
  ServePage("a");
  ServePage("b");
  program.write("Startup.ini", "[StartupURL]\r\nCount=1\r\nItem0=\"" + PageURL("a") + "\"\r\n");
  // Page a is both the startup page and the first page of the session. The start opens it once,
  // which gives two tabs; the command makes no such comparison and adds both pages, which gives
  // four.
  WriteLastSession({{PageURL("a"), 0, 0}, {PageURL("b"), 0, 0}});
  ASSERT_TRUE(Start("RestoreLog=1\r\nStartupURL=1\r\n"));
  LoadTabs();
  EXPECT_EQ(PageURL("a") + " " + PageURL("b"), TabURLs());
  Frame()->SendMessage(WM_COMMAND, kRestoreSession);
  LoadTabs();
  EXPECT_EQ(PageURL("a") + " " + PageURL("b") + " " + PageURL("a") + " " + PageURL("b"), TabURLs());
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFrameSession, ADamagedSessionOpensNoMoreTabsThanItsSectionHoldsKeysAndNoneIsDisabled) {
  // The section holds two keys, Count and Item0_URL, so two tabs are the most this count may
  // yield. Without that bound the restore would try 2147483647 pages.
  program.write("LastWnd.ini", "[LastWindow]\r\nCount=2147483647\r\nItem0_URL=\"about:blank\"\r\n");
  ASSERT_TRUE(Start("RestoreLog=1\r\n"));
  EXPECT_EQ(2, Frame()->GetTabCount());
  ASSERT_TRUE(runner->Close().has_value());
  // This has to follow Close, because the exit writes LastWnd.ini itself and would replace the
  // empty file.
  program.write("LastWnd.ini", "");
  // A second run within one test takes a fresh runner on the same app. The program's files stay in
  // place between the two runs.
  runner.emplace(app);
  ASSERT_TRUE(runner->Start());
  EXPECT_TRUE(Frame()->GetLastSession().empty());
  EXPECT_FALSE(IsCommandEnabled(Frame(), kRestoreSession));
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFrameSession, ExitWritesTheOpenTabsInStripOrderWithTheirSwitches) {
  ASSERT_TRUE(Start());
  CQuillmarView* pA = Open("a");
  CQuillmarView* pB = Open("b");
  // JavaScript and Sound with a period of 60 s.
  pA->SetSecurity(TRUE, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE);
  // The period adds 0x100 to the saved flags: 0x01 for JavaScript, 0x10 for Sound and 0x100 make
  // 0x111, the 273 expected below.
  pA->m_nAutoRefresh = 60;
  // Read before Close, since the view goes away with its tab. pB keeps its default switches, and
  // the test compares with whatever they are.
  const std::string b = std::to_string(pB->GetSecurityFlags());
  ASSERT_TRUE(runner->Close().has_value());
  EXPECT_EQ("[LastWindow]\r\nCount=2\r\nItem0_URL=\"" + PageURL("a") +
                "\"\r\nItem0_Security=273\r\nItem0_AutoRefresh=60\r\nItem1_URL=\"" + PageURL("b") +
                "\"\r\nItem1_Security=" + b + "\r\nItem1_AutoRefresh=0\r\n\r\n",
            program.read("LastWnd.ini"));
}

TEST_F(MainFrameSession, TheHistoriesComeBackInTheirOrderKeptToTheirLimits) {
  std::string text = "[History]\r\nSearchCount=80\r\nURLCount=3\r\n";
  for (int i = 0; i < 80; ++i) text += "Search-data" + std::to_string(i) + "=\"w" + std::to_string(i) + "\"\r\n";
  text += "URL-data0=\"http://c/\"\r\nURL-data1=\"http://b/\"\r\nURL-data2=\"http://a/\"\r\n\r\n";
  program.write("History.ini", text);
  ASSERT_TRUE(Start("SearchBarHistoryCount=50\r\nAddressBarHistoryCount=50\r\n"));
  // The limit cuts from the end: w0 to w49 stay and w50 to w79 go. The saved file then says
  // SearchCount=50 and has no Search-data50.
  ASSERT_EQ(50u, Frame()->GetSearchHistory().size());
  EXPECT_EQ(CString("w49"), Frame()->GetSearchHistory().back());
  CComboBox& combo = Frame()->GetAddressBar().GetCombo();
  ASSERT_EQ(3, combo.GetCount());
  CString item;
  // URL-data0 is the top line of the combo box, so the file's order is also the order on screen.
  combo.GetLBText(0, item);
  EXPECT_EQ(CString("http://c/"), item);
  combo.GetLBText(2, item);
  EXPECT_EQ(CString("http://a/"), item);
  ASSERT_TRUE(runner->Close().has_value());
  const std::string saved = program.read("History.ini");
  EXPECT_NE(std::string::npos, saved.find("SearchCount=50\r\nURLCount=3\r\nSearch-data0=\"w0\"\r\n"));
  EXPECT_EQ(std::string::npos, saved.find("Search-data50="));

  // With the limits 0 nothing shows and every entry is written back.
  program.write("History.ini", text);
  // runner->Start() takes no settings text, so the second run's settings are written to the file
  // directly.
  program.write("Tarnwick.ini", "[Generic]\r\nSearchBarHistoryCount=0\r\nAddressBarHistoryCount=0\r\n");
  runner.emplace(app);
  ASSERT_TRUE(runner->Start());
  EXPECT_EQ(0, Frame()->GetAddressBar().GetCombo().GetCount());
  // A limit of 0 hides the addresses but trims nothing: the 80 words stay in memory and the exit
  // writes back the very bytes it read. Taken as a plain maximum, 0 would wipe both histories from
  // the file.
  EXPECT_EQ(80u, Frame()->GetSearchHistory().size());
  ASSERT_TRUE(runner->Close().has_value());
  EXPECT_EQ(text, program.read("History.ini"));
}

TEST_F(MainFrameSession, ExitEmptiesTheHistoriesTheSettingsAskToClear) {
  const std::string text =
      "[History]\r\nSearchCount=1\r\nURLCount=1\r\nSearch-data0=\"w\"\r\nURL-data0=\"http://u/\"\r\n\r\n";
  struct Case {
    const char* settings;
    const char* saved;
  };
  // Each setting empties its own history and leaves the other alone. An emptied history keeps its
  // count line, with 0, and loses its data lines.
  const Case cases[] = {
      {"TerminateAddressBar=1\r\n", "[History]\r\nSearchCount=1\r\nURLCount=0\r\nSearch-data0=\"w\"\r\n\r\n"},
      {"TerminateSearchBar=1\r\n", "[History]\r\nSearchCount=0\r\nURLCount=1\r\nURL-data0=\"http://u/\"\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    // Written anew in each round, because the exit of the round before has rewritten the file.
    program.write("History.ini", text);
    ASSERT_TRUE(Start(c.settings));
    ASSERT_TRUE(runner->Close().has_value());
    EXPECT_EQ(c.saved, program.read("History.ini"));
  }
}

TEST_F(MainFrameSession, CloseTabRecordsThePageAndOpenLastClosedPageReopensIt) {
  ASSERT_TRUE(Start("RemoveOpenClosedURL=1\r\nDoNotCloseNavigateLocked=1\r\n"));
  EXPECT_FALSE(IsCommandEnabled(Frame(), kOpenLastClosed));
  Open("a");
  CQuillmarView* pB = Open("b");
  // b was opened last and is the active tab, the one Close acts on. Its lock alone disables the
  // command, and taking the lock off enables it again.
  pB->SetNavigationLock(TRUE);
  EXPECT_FALSE(IsCommandEnabled(Frame(), kCloseTab)) << "a locked tab";
  pB->SetNavigationLock(FALSE);
  ASSERT_TRUE(IsCommandEnabled(Frame(), kCloseTab));
  Frame()->SendMessage(WM_COMMAND, kCloseTab);
  runner->Pump();
  EXPECT_EQ(1, Frame()->GetTabCount());
  EXPECT_EQ("b", ClosedTitles());
  ASSERT_TRUE(IsCommandEnabled(Frame(), kOpenLastClosed));
  Frame()->SendMessage(WM_COMMAND, kOpenLastClosed);
  LoadTabs();
  EXPECT_EQ(PageURL("a") + " " + PageURL("b"), TabURLs());
  EXPECT_EQ("", ClosedTitles()) << "removed once its tab opened";
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFrameSession, OpenLastClosedPageKeepsTheEntryWhenTheTabLimitRefusesIt) {
  program.write("CloseURL.ini", "[ClosedURL]\r\nCount=1\r\nURL0=\"" + PageURL("gone") + "\"\r\nName0=\"gone\"\r\n");
  ASSERT_TRUE(Start("RemoveOpenClosedURL=1\r\nSetTabCount=1\r\nTabCount=1\r\n"));
  Open("a");
  EXPECT_FALSE(IsCommandEnabled(Frame(), CLOSED_PAGES_FIRST_ID)) << "the tab limit is reached";
  // SendMessage reaches the handler even while the command is disabled, so this tries the
  // handler's own check. If the entry went before the tab was sure, a refused page would be lost
  // from the list.
  Frame()->SendMessage(WM_COMMAND, kOpenLastClosed);
  runner->Pump();
  EXPECT_EQ(1, Frame()->GetTabCount());
  EXPECT_EQ("gone", ClosedTitles());
  // With room, the menu's item opens it and the entry stays.
  Frame()->GetSettings().TabCount = 5;
  ASSERT_TRUE(IsCommandEnabled(Frame(), CLOSED_PAGES_FIRST_ID));
  Frame()->SendMessage(WM_COMMAND, CLOSED_PAGES_FIRST_ID);
  // The list has one entry, so this id points past its end and opens nothing: one old tab and one
  // new make two. The entry stays although RemoveOpenClosedURL=1 is set, unlike with Open Last
  // Closed Page.
  Frame()->SendMessage(WM_COMMAND, CLOSED_PAGES_FIRST_ID + 1);
  EXPECT_EQ(2, Frame()->GetTabCount());
  EXPECT_EQ("gone", ClosedTitles());
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFrameSession, CloseAllAsksFirstAndKeepsTheLockedTabs) {
  ASSERT_TRUE(Start("AlertCloseAllWindow=1\r\nDoNotCloseNavigateLocked=1\r\n"));
  EXPECT_FALSE(IsCommandEnabled(Frame(), kCloseAll));
  Open("a");
  Open("b")->SetNavigationLock(TRUE);
  Open("c");
  ASSERT_TRUE(IsCommandEnabled(Frame(), kCloseAll));
  // The answer is queued first, because SendMessage does not return until the question has been
  // answered.
  boxes.Answer(IDNO, "close all windows");
  Frame()->SendMessage(WM_COMMAND, kCloseAll);
  runner->Pump();
  EXPECT_EQ(3, Frame()->GetTabCount());
  boxes.Answer(IDYES, "close all windows");
  Frame()->SendMessage(WM_COMMAND, kCloseAll);
  runner->Pump();
  EXPECT_EQ(PageURL("b"), TabURLs());
  // a closes before c, and each closed page goes to the front of the list.
  EXPECT_EQ("c a", ClosedTitles());
  Frame()->GetTabView(0)->SetNavigationLock(FALSE);
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFrameSession, ExitRecordsTheOpenPagesAsClosedOnlyWhenTheSettingsSaySo) {
  struct Case {
    const char* name;
    const char* settings;
    const char* count;
  };
  const Case cases[] = {
      {"added", "TerminateAddClosedURL=1\r\nRestoreLog=0\r\n", "Count=3\r\n"},
      {"the session is restored instead", "TerminateAddClosedURL=1\r\nRestoreLog=1\r\n", "Count=1\r\n"},
      {"added, then cleared", "TerminateAddClosedURL=1\r\nTerminateClosedURL=1\r\n", "Count=0\r\n"},
      {"not added", "TerminateAddClosedURL=0\r\n", "Count=1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every round starts from one old entry, so Count tells the cases apart: 1 means untouched, 3
    // means a and b joined it, and 0 means the old entry was cleared as well.
    program.write("CloseURL.ini", "[ClosedURL]\r\nCount=1\r\nURL0=\"http://old.test/\"\r\nName0=\"old\"\r\n");
    // The exit of the round before has stored a and b here. Left in place, they would be reopened
    // in the round with RestoreLog=1.
    program.write("LastWnd.ini", "");
    ASSERT_TRUE(Start(c.settings));
    Open("a");
    Open("b");
    ASSERT_TRUE(runner->Close().has_value());
    const std::string saved = program.read("CloseURL.ini");
    // Position 0 means that the file begins with the section and this count.
    EXPECT_EQ(0u, saved.find(std::string("[ClosedURL]\r\n") + c.count)) << saved;
    if (std::string(c.count) == "Count=3\r\n")
      EXPECT_EQ("[ClosedURL]\r\nCount=3\r\nURL0=\"" + PageURL("b") + "\"\r\nName0=\"b\"\r\nURL1=\"" + PageURL("a") +
                    "\"\r\nName1=\"a\"\r\nURL2=\"http://old.test/\"\r\nName2=\"old\"\r\n\r\n",
                saved);
  }
}

TEST_F(MainFrameSession, TimerFiveSavesAFavoritesChangeAtItsSixthTickAndSaysHowItWent) {
  ASSERT_TRUE(Start("FavoriteAutoSave=1\r\nFavoriteFile=Fav.qkm\r\n"));
  CMainFrame* pFrame = Frame();
  CFavoriteItem item;
  item.m_strName = "saved";
  item.m_strURL = "http://saved.test/";
  pFrame->GetFavoritesRoot().AddChild(item);
  pFrame->SetFavoritesChanged();
  // Five ticks reach 10000, one short of the save. SetFavoritesChanged starts the countdown, and
  // any value above 5 means that no save is pending.
  clock.advance(5 * kAutoSaveTick);
  EXPECT_FALSE(program.exists("Fav.qkm")) << "not before the sixth tick";
  clock.advance(kAutoSaveTick);
  EXPECT_TRUE(program.exists("Fav.qkm"));
  EXPECT_EQ(CString("Auto save finished"), pFrame->GetStatusBar().GetPaneText(0));
  EXPECT_GT(pFrame->GetFavoritesSaveCountdown(), 5) << "idle";

  // A save that fails says so, and the countdown goes idle all the same.
  pFrame->GetSettings().FavoriteFile = "missing\\Fav.qkm";
  pFrame->SetFavoritesChanged();
  clock.advance(6 * kAutoSaveTick);
  EXPECT_EQ(CString("Auto save failed"), pFrame->GetStatusBar().GetPaneText(0));
  EXPECT_GT(pFrame->GetFavoritesSaveCountdown(), 5);

  // While the editing tool runs nothing is saved; the countdown still goes
  // idle.
  pFrame->GetSettings().FavoriteFile = "Other.qkm";
  // Emptied first, so that an empty pane afterwards shows that the skipped save left no message,
  // neither finished nor failed.
  pFrame->GetStatusBar().SetPaneText(0, "");
  // The editing tool is recognised by this named mutex; its existence is enough, and nobody has to
  // own it. The handle stays open over the six ticks, since the name vanishes with its last
  // handle.
  HANDLE hMutex = CreateMutexA(nullptr, FALSE, "Tarnwick-Markwright-Mutex");
  pFrame->SetFavoritesChanged();
  clock.advance(6 * kAutoSaveTick);
  EXPECT_FALSE(program.exists("Other.qkm"));
  EXPECT_EQ(CString(""), pFrame->GetStatusBar().GetPaneText(0));
  EXPECT_GT(pFrame->GetFavoritesSaveCountdown(), 5);
  CloseHandle(hMutex);
  pFrame->GetSettings().FavoriteFile = "Fav.qkm";
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFrameSession, TimerFiveWritesTheSessionFileAtItsEleventhTickWhenThePagesChanged) {
  ASSERT_TRUE(Start());
  Open("a");
  // Deleted first, so that the file can exist later only because the timer wrote it.
  std::remove(program.linux_of("LastWnd.ini").c_str());
  Frame()->SetSessionChanged();
  clock.advance(10 * kAutoSaveTick);
  EXPECT_FALSE(program.exists("LastWnd.ini")) << "not before the eleventh tick";
  clock.advance(kAutoSaveTick);
  ASSERT_TRUE(program.exists("LastWnd.ini"));
  // The write clears the changed flag, and that is what keeps the next look from writing again.
  EXPECT_FALSE(Frame()->IsSessionChanged());
  // Unchanged pages are not written again at the next look.
  std::remove(program.linux_of("LastWnd.ini").c_str());
  clock.advance(10 * kAutoSaveTick);
  EXPECT_FALSE(program.exists("LastWnd.ini"));
  ASSERT_TRUE(runner->Close().has_value());
}

}  // namespace
}  // namespace tw::testing
