// A tab's content switches and its automatic refresh: the download-control
// word the engine reads, the Security menu's commands, the switches carried
// from a tab to a packed word, a record and a new tab and back, the period
// commands with their check marks, and the one-second countdown on the
// test clock.
#include "tabs_fixture.h"

#include "favorites/SessionPage.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

// The check mark a menu item of the command would get from pTarget's route.
int CheckOf(CCmdTarget* pTarget, UINT nID) {
  // The check starts at -1, a value neither 0 nor 1, so a route on which no handler calls SetCheck
  // fails a comparison with either mark. m_nID has to be set before DoUpdate, because the command
  // is routed by that ID. The FALSE keeps DoUpdate from disabling an item that has no handler.
  struct Probe : CCmdUI {
    int nCheck = -1;
    void SetCheck(int n) override { nCheck = n; }
  } probe;
  probe.m_nID = nID;
  probe.DoUpdate(pTarget, FALSE);
  return probe.nCheck;
}

// The seven switches in the records' order (Picture before Sound) as
// "JS Java AX AXDL Pic Snd Vid", 1 or 0 each.
std::string Switches(CQuillmarView* pView) {
  BOOL b[7] = {};
  // GetSecurity hands back Sound before Picture, while the string wants Picture first, so the
  // fifth argument fills b[5] and the sixth b[4]. Passing the array straight through would swap
  // the two in each comparison below.
  pView->GetSecurity(&b[0], &b[1], &b[2], &b[3], &b[5], &b[4], &b[6]);
  std::string out;
  for (BOOL on : b) out += (out.empty() ? "" : " ") + std::string(on ? "1" : "0");
  return out;
}

// Every test opens its tabs on the same small page, whose inline script and image give the engine
// one decision on scripts and one on pictures. The settings text goes to Start first, then OpenA
// makes the tab and finishes its load. An EngineLog made after that counts later loads only.
class ViewSecurity : public TabsTest {
 protected:
  ViewSecurity() { ServePage("a", "<script>x()</script><img src='p.png'>"); }
  CQuillmarView* OpenA(BOOL bActivate = TRUE) {
    CQuillmarView* pView = Frame()->OpenNewWindow(PageURL("a").c_str(), bActivate);
    LoadAll();
    return pView;
  }
  // Counts loads by the log lines that are exactly "DownloadBegin". The count is a running total
  // for the log's life, so the tests compare it with the total so far and not with the loads since
  // the last check.
  static int Reloads(const EngineLog& log) {
    int n = 0;
    for (const std::string& line : log.lines()) n += line == "DownloadBegin" ? 1 : 0;
    return n;
  }
  // The decisions of the tab's top page: "script inline blocked" ...
  static std::string Decisions(CQuillmarView* pView) {
    // Joins the decisions with '|' in the order the engine gives them. The expected strings
    // therefore name the image first, although the script stands first in the markup.
    std::string out;
    for (const std::string& line : EngineOf(pView)->top().decisions()) out += (out.empty() ? "" : "|") + line;
    return out;
  }
  // The test clock takes milliseconds, so 15 becomes 15000, which is fifteen ticks of the
  // one-second countdown.
  void Tick(int nSeconds) { clock.advance(static_cast<std::uint32_t>(nSeconds) * 1000); }
};

TEST_F(ViewSecurity, TheDownloadControlFollowsTheSwitchesAndTheCacheSetting) {
  // The defaults of new tabs, all off.
  ASSERT_TRUE(
      Start("JavaScriptEnabled=0\r\nJavaEnabled=0\r\nRunActiveXEnabled=0\r\nDownloadActiveXEnabled=0\r\n"
            "PictureEnabled=0\r\nSoundEnabled=0\r\nVideoEnabled=0\r\nIgnoreCache=0\r\n"));
  CQuillmarView* pView = OpenA();
  ASSERT_NE(nullptr, pView);
  // The word mixes two senses. Scripts, Java, running and downloading ActiveX have bits that
  // forbid, so off sets them: 0x80 + 0x100 + 0x200 + 0x400 = 0x780. Pictures, videos and sounds
  // have bits that permit, so off leaves 0x10, 0x20 and 0x40 clear.
  EXPECT_EQ(0x780u, pView->GetDownloadControl());
  EXPECT_EQ(0x780u, EngineOf(pView)->DownloadControl()) << "the engine asked the host";
  struct Case {
    BOOL bOn;
    int nIgnoreCache;
    DWORD expected;
  };
  // All on gives 0x10 + 0x20 + 0x40 = 0x70 with the four forbidding bits clear. IgnoreCache adds
  // 0x4000 whatever the switches are, so 0x780 becomes 0x4780 and 0x70 becomes 0x4070.
  const Case cases[] = {{TRUE, 0, 0x70}, {FALSE, 0, 0x780}, {FALSE, 1, 0x4780}, {TRUE, 1, 0x4070}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    g_pSettings->IgnoreCache = c.nIgnoreCache;
    pView->SetSecurity(c.bOn, c.bOn, c.bOn, c.bOn, c.bOn, c.bOn, c.bOn);
    EXPECT_EQ(c.expected, pView->GetDownloadControl());
    VARIANT value;
    VariantInit(&value);
    // The word is also read the way an ActiveX host is asked for it, as an ambient property, and
    // must come as a VT_I4. The cast to LONG matches that signed type.
    ASSERT_TRUE(pView->OnAmbientProperty(nullptr, DISPID_AMBIENT_DLCONTROL, &value));
    EXPECT_EQ(VT_I4, V_VT(&value));
    EXPECT_EQ(static_cast<LONG>(c.expected), V_I4(&value));
    // SetSecurity changes the tab's own word at once, but the engine's copy is compared only after
    // ApplySecurity and a finished load.
    pView->ApplySecurity();
    LoadAll();
    EXPECT_EQ(c.expected, EngineOf(pView)->DownloadControl());
  }
}

TEST_F(ViewSecurity, EachSecurityCommandTogglesItsOwnSwitchAndReloadsThePage) {
  // RefreshSettingChanged=1 makes a switch command load the page again. IgnoreCache=0 keeps 0x4000
  // out of the word, so the comparisons can start from a plain 0x70.
  ASSERT_TRUE(Start("RefreshSettingChanged=1\r\nIgnoreCache=0\r\n"));
  CQuillmarView* pView = OpenA();
  pView->SetSecurity(TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE);
  ASSERT_EQ(0x70u, pView->GetDownloadControl());
  struct Case {
    UINT nID;
    DWORD bit;
  };
  // Each bit is flipped with XOR, which serves both senses of the word. Scripts off sets a
  // forbidding bit, 0x70 ^ 0x80 = 0xF0, and pictures off clears a permitting one, 0x70 ^ 0x10 =
  // 0x60.
  const Case cases[] = {
      {ID_SEC_TAB_ENABLE_JAVASCRIPT, 0x80}, {ID_SEC_TAB_ENABLE_JAVA, 0x100},
      {ID_SEC_TAB_ENABLE_ACTIVEX, 0x200},   {ID_SEC_TAB_ENABLE_ACTIVEX_DOWNLOAD, 0x400},
      {ID_SEC_TAB_LOAD_IMAGES, 0x10},       {ID_SEC_TAB_PLAY_SOUNDS, 0x40},
      {ID_SEC_TAB_PLAY_VIDEOS, 0x20},
  };
  EngineLog log(*EngineOf(pView));
  int nReloads = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nID);
    EXPECT_EQ(1, CheckOf(pView, c.nID));
    Frame()->SendMessage(WM_COMMAND, c.nID);
    EXPECT_EQ(0x70u ^ c.bit, pView->GetDownloadControl()) << "only its own bit changed";
    EXPECT_EQ(0, CheckOf(pView, c.nID));
    LoadAll();
    EXPECT_EQ(++nReloads, Reloads(log)) << "the page loads again under the new word";
    EXPECT_EQ(0x70u ^ c.bit, EngineOf(pView)->DownloadControl());
    // Sending the command again turns the switch back on, so the next case starts from 0x70 with
    // its mark set. This load is in the log as well, hence the second increment: the first case
    // checks for 1 reload, the second for 3.
    Frame()->SendMessage(WM_COMMAND, c.nID);
    LoadAll();
    ++nReloads;
    EXPECT_EQ(0x70u, pView->GetDownloadControl());
  }
}

TEST_F(ViewSecurity, ScriptsOffInOneTabBlockThemThereWhileTheOtherTabRunsThem) {
  ASSERT_TRUE(Start("RefreshSettingChanged=1\r\nJavaScriptEnabled=1\r\nPictureEnabled=1\r\n"));
  CQuillmarView* pOther = OpenA();
  CQuillmarView* pTab = OpenA();
  // The commands go to the frame and act on the active tab, so the test must know that it is pTab
  // before it sends them.
  ASSERT_EQ(pTab, GetActiveBrowserView());
  ASSERT_EQ("image http://a.test/p.png loaded|script inline allowed", Decisions(pTab));
  Frame()->SendMessage(WM_COMMAND, ID_SEC_TAB_ENABLE_JAVASCRIPT);
  Frame()->SendMessage(WM_COMMAND, ID_SEC_TAB_LOAD_IMAGES);
  LoadAll();
  EXPECT_EQ("image http://a.test/p.png skipped|script inline blocked", Decisions(pTab));
  EXPECT_EQ("image http://a.test/p.png loaded|script inline allowed", Decisions(pOther));
}

TEST_F(ViewSecurity, WithoutRefreshSettingChangedTheWordChangesAtTheNextLoadOnly) {
  ASSERT_TRUE(Start("RefreshSettingChanged=0\r\nPictureEnabled=1\r\nJavaScriptEnabled=1\r\n"));
  CQuillmarView* pView = OpenA();
  EngineLog log(*EngineOf(pView));
  Frame()->SendMessage(WM_COMMAND, ID_SEC_TAB_LOAD_IMAGES);
  LoadAll();
  // The command has changed the switch but started no load, so the decisions are still those of
  // the first load. Refresh then loads the page under the new word, and the image is skipped.
  EXPECT_EQ(0, Reloads(log));
  EXPECT_EQ("image http://a.test/p.png loaded|script inline allowed", Decisions(pView));
  pView->Refresh();
  LoadAll();
  EXPECT_EQ("image http://a.test/p.png skipped|script inline allowed", Decisions(pView));
}

// Pictures and sounds keep their places on every copy: tab to packed word
// to record to a new tab, tab to record (Duplicate), word to tab.
TEST_F(ViewSecurity, PictureAndSoundKeepTheirPlacesOnEveryCopy) {
  struct Case {
    BOOL bPicture, bSound;
    const char* switches;  // records' order
    DWORD word;
  };
  // Just one of the two is on in each case, since a swap would not show if they were equal. The
  // packed word has its own layout: the other switches that are on give 0x45 in both rows, Picture
  // adds 0x20 (0x65) and Sound adds 0x10 (0x55). These are not the bits of the download-control
  // word, where pictures are 0x10 and sounds 0x40.
  const Case cases[] = {
      {TRUE, FALSE, "1 0 1 0 1 0 1", 0x065},
      {FALSE, TRUE, "1 0 1 0 0 1 1", 0x055},
  };
  ASSERT_TRUE(Start("ActiveNewWindow=1\r\n"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switches);
    CQuillmarView* pView = OpenA();
    pView->SetSecurity(TRUE, FALSE, TRUE, FALSE, c.bSound, c.bPicture, TRUE);
    ASSERT_EQ(c.switches, Switches(pView));
    // Tab to word.
    int nPeriod = -1;
    EXPECT_EQ(c.word, pView->GetSecurityFlags(&nPeriod));
    EXPECT_EQ(0, nPeriod);
    // Word to record to tab.
    const SecurityRecord record = UnpackSessionSecurity(static_cast<int>(c.word), 0);
    EXPECT_EQ(c.bPicture ? 1 : 0, record.Picture);
    EXPECT_EQ(c.bSound ? 1 : 0, record.Sound);
    CQuillmarView* pFromRecord = Frame()->OpenNewWindow(PageURL("a").c_str(), TRUE, nullptr, FALSE, nullptr, &record);
    ASSERT_NE(nullptr, pFromRecord);
    EXPECT_EQ(c.switches, Switches(pFromRecord));
    // Word to tab.
    CQuillmarView* pFromWord = Frame()->OpenNewWindowWithFlags(PageURL("a").c_str(), TRUE, c.word, 0);
    ASSERT_NE(nullptr, pFromWord);
    EXPECT_EQ(c.switches, Switches(pFromWord));
    // Tab to record to tab.
    LoadAll();
    Frame()->SendMessage(WM_COMMAND, ID_FILE_DUPLICATE_ACTIVE_WINDOW);
    LoadAll();
    CQuillmarView* pDuplicate = GetActiveBrowserView();
    // The source tab has the same switches, so without this check the comparisons below would pass
    // even if no new tab had become active.
    ASSERT_NE(pFromWord, pDuplicate);
    EXPECT_EQ(c.switches, Switches(pDuplicate));
    EXPECT_EQ(c.word, pDuplicate->GetSecurityFlags());
    EXPECT_EQ((c.bPicture ? DLCTL_DLIMAGES : 0u) | (c.bSound ? DLCTL_BGSOUNDS : 0u),
              pDuplicate->GetDownloadControl() & (DLCTL_DLIMAGES | DLCTL_BGSOUNDS));
  }
}

TEST(AutoRefreshPeriods, EachPeriodChecksTheCommandWhoseRangeHoldsIt) {
  struct Case {
    int nSeconds;
    UINT nID;
  };
  // Each range includes its upper end: 15 still marks the 15-second command and 16 moves on to the
  // 30-second one. Zero and negative periods count as never, and whatever exceeds 120 falls to the
  // 300-second command, even a whole day.
  const Case cases[] = {
      {-5, ID_VIEW_AUTO_REFRESH_NEVER}, {0, ID_VIEW_AUTO_REFRESH_NEVER},   {1, ID_VIEW_AUTO_REFRESH_15},
      {15, ID_VIEW_AUTO_REFRESH_15},    {16, ID_VIEW_AUTO_REFRESH_30},     {30, ID_VIEW_AUTO_REFRESH_30},
      {31, ID_VIEW_AUTO_REFRESH_60},    {45, ID_VIEW_AUTO_REFRESH_60},     {60, ID_VIEW_AUTO_REFRESH_60},
      {61, ID_VIEW_AUTO_REFRESH_120},   {120, ID_VIEW_AUTO_REFRESH_120},   {121, ID_VIEW_AUTO_REFRESH_300},
      {300, ID_VIEW_AUTO_REFRESH_300},  {86400, ID_VIEW_AUTO_REFRESH_300},
  };
  for (const Case& c : cases) EXPECT_EQ(c.nID, CQuillmarView::AutoRefreshCommandOf(c.nSeconds)) << c.nSeconds;
  const std::pair<UINT, int> periods[] = {
      {ID_VIEW_AUTO_REFRESH_NEVER, 0}, {ID_VIEW_AUTO_REFRESH_15, 15},   {ID_VIEW_AUTO_REFRESH_30, 30},
      {ID_VIEW_AUTO_REFRESH_60, 60},   {ID_VIEW_AUTO_REFRESH_120, 120}, {ID_VIEW_AUTO_REFRESH_300, 300},
  };
  for (const auto& [nID, nSeconds] : periods) {
    EXPECT_EQ(nSeconds, CQuillmarView::AutoRefreshPeriodOf(nID)) << nID;
    EXPECT_EQ(nID, CQuillmarView::AutoRefreshCommandOf(nSeconds)) << "a chosen period shows its own mark";
  }
}

TEST_F(ViewSecurity, APeriodCommandSetsThePeriodAndTheMarksFollowIt) {
  ASSERT_TRUE(Start());
  CQuillmarView* pView = OpenA();
  EXPECT_EQ(1, CheckOf(pView, ID_VIEW_AUTO_REFRESH_NEVER));
  // A count other than zero is put in first, so that the 0 read below shows that the command
  // restarts the countdown.
  pView->m_nAutoRefreshCount = 7;
  Frame()->SendMessage(WM_COMMAND, ID_VIEW_AUTO_REFRESH_30);
  EXPECT_EQ(30, pView->m_nAutoRefresh);
  EXPECT_EQ(0, pView->m_nAutoRefreshCount);
  EXPECT_EQ(1, CheckOf(pView, ID_VIEW_AUTO_REFRESH_30));
  EXPECT_EQ(0, CheckOf(pView, ID_VIEW_AUTO_REFRESH_NEVER));
  // A period set from outside the menu (45 s) shows the 1-minute mark.
  pView->SetAutoRefresh(45);
  EXPECT_EQ(1, CheckOf(pView, ID_VIEW_AUTO_REFRESH_60));
  EXPECT_EQ(0, CheckOf(pView, ID_VIEW_AUTO_REFRESH_30));
  // The packed word carries 0x100 while a period is set; the words of tabs without one, such as
  // 0x065, lack it.
  EXPECT_EQ(0x100u, pView->GetSecurityFlags() & 0x100u);
}

TEST_F(ViewSecurity, AFifteenSecondPeriodReloadsAfterSixteenSecondsThenEveryFifteen) {
  ASSERT_TRUE(Start());
  CQuillmarView* pView = OpenA();
  EngineLog log(*EngineOf(pView));
  Frame()->SendMessage(WM_COMMAND, ID_VIEW_AUTO_REFRESH_15);
  // Fifteen ticks only bring the count to 15. The sixteenth finds it at the period, reloads and
  // leaves it at 1, so the next reload needs 14 ticks to reach 15 and one more to fire: seconds
  // 16, 31 and so on.
  Tick(15);
  EXPECT_EQ(0, Reloads(log));
  Tick(1);
  EXPECT_EQ(1, Reloads(log)) << "on the tick after the count reached the period";
  LoadAll();
  Tick(14);
  EXPECT_EQ(1, Reloads(log));
  Tick(1);
  EXPECT_EQ(2, Reloads(log));
  LoadAll();
  Frame()->SendMessage(WM_COMMAND, ID_VIEW_AUTO_REFRESH_NEVER);
  Tick(60);
  EXPECT_EQ(2, Reloads(log));
}

TEST_F(ViewSecurity, TheSettingsHoldRefreshesBackWhileTheCountGoesOn) {
  ASSERT_TRUE(Start("ActiveNoAutoRefresh=1\r\nOfflineNoAutoRefresh=1\r\nNoAutoRefresh=0\r\n"));
  CQuillmarView* pBack = OpenA(FALSE);
  CQuillmarView* pActive = OpenA(TRUE);
  ASSERT_EQ(pActive, GetActiveBrowserView());
  ASSERT_NE(pBack, pActive);
  EngineLog backLog(*EngineOf(pBack));
  EngineLog activeLog(*EngineOf(pActive));
  pBack->SetAutoRefresh(15);
  pActive->SetAutoRefresh(15);
  Tick(16);
  EXPECT_EQ(1, Reloads(backLog)) << "a background tab refreshes";
  EXPECT_EQ(0, Reloads(activeLog)) << "the active one does not";
  // The tick on which a refresh falls due restarts the count at 1 even when the refresh is held
  // back. Each Tick(15) below therefore ends exactly on the next due tick, at seconds 31, 46 and
  // 61.
  EXPECT_EQ(1, pActive->m_nAutoRefreshCount) << "its count started again all the same";
  LoadAll();

  // Offline (the state last seen), neither refreshes.
  Frame()->SetOffline(TRUE);
  Tick(15);
  EXPECT_EQ(1, Reloads(backLog));
  // The frame goes online again before the next step, so that only Stop All Auto Refresh can be
  // what holds the background tab.
  Frame()->SetOffline(FALSE);

  // Stop All Auto Refresh holds every tab, and its mark shows it.
  Frame()->SendMessage(WM_COMMAND, ID_VIEW_STOP_ALL_AUTO_REFRESH);
  EXPECT_EQ(1, CheckOf(Frame(), ID_VIEW_STOP_ALL_AUTO_REFRESH));
  Tick(15);
  EXPECT_EQ(1, Reloads(backLog));
  // Both commands are toggles. The first lifts the stop, and the second turns off the
  // ActiveNoAutoRefresh the test started with, so at second 61 both tabs reload.
  Frame()->SendMessage(WM_COMMAND, ID_VIEW_STOP_ALL_AUTO_REFRESH);
  Frame()->SendMessage(WM_COMMAND, ID_VIEW_NO_AUTO_REFRESH_ACTIVE);
  EXPECT_EQ(0, CheckOf(Frame(), ID_VIEW_NO_AUTO_REFRESH_ACTIVE));
  Tick(15);
  EXPECT_EQ(2, Reloads(backLog));
  EXPECT_EQ(1, Reloads(activeLog)) << "with the setting off the active tab refreshes too";
}

}  // namespace
}  // namespace tw::testing
