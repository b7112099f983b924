// The privacy commands of the running browser: the Internet zone's cookie
// switches and levels (and the levels when "wininet.dll" lacks them), the
// engine switches, Internet Options with no tab, Delete Usage Information
// (its choices, what each item deletes, what is written at once, when it
// beeps and what it reports), and the engine's data deleted at exit.
#include <stdlib.h>

#include <urlhist.h>
#include <urlmon.h>
#include <wininet.h>

#include "../browser/tabs_fixture.h"

#include "favorites/FavoriteNode.h"
#include "options/DeleteUsageDlg.h"
#include "platform/testing/inet.h"
#include "platform/testing/kernel.h"
#include "platform/testing/occ.h"
#include "platform/testing/shell.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

// Zone 3 is the Internet zone, the same number the tests pass to the privacy functions. Tests that
// need a starting policy write it here before Start().
constexpr char kZone3[] = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Zones\\3";

// The check and enabling a menu item of the command would get.
struct ItemState {
  int nCheck = 0;
  bool bEnabled = true;
};
// Runs the command's update handler against a probe instead of a real menu. A handler that sets
// nothing leaves the defaults, unchecked and enabled; the TRUE given to DoUpdate disables an ID
// that has no command handler.
ItemState StateOf(CCmdTarget* pTarget, UINT nID) {
  struct Probe : CCmdUI {
    ItemState state;
    void Enable(BOOL bOn) override {
      // DoUpdate looks at this flag after the handler. Without it, the test for a command handler
      // would run as well and overwrite a disabled state the handler had just set.
      m_bEnableChanged = TRUE;
      state.bEnabled = bOn != FALSE;
    }
    void SetCheck(int nCheck) override { state.nCheck = nCheck; }
  } probe;
  probe.m_nID = nID;
  probe.DoUpdate(pTarget, TRUE);
  return probe.state;
}

DWORD Template(DWORD dwType) {
  // 99 is no level the tests use, so a read that stores nothing shows up as a mismatch and does
  // not pass for level 0.
  DWORD t = 99;
  PrivacyGetZonePreferenceW(3, dwType, &t, nullptr, nullptr);
  return t;
}

// The Cookies IE6 items in menu order, '*' for a checked one, '-' for a
// disabled one.
std::string LevelItems(CCmdTarget* pTarget) {
  const UINT kItems[] = {ID_SEC_COOKIES_BLOCK_ALL, ID_SEC_COOKIES_HIGH, ID_SEC_COOKIES_MEDIUM_HIGH,
                         ID_SEC_COOKIES_MEDIUM,    ID_SEC_COOKIES_LOW,  ID_SEC_COOKIES_ALLOW_ALL,
                         ID_SEC_COOKIES_CUSTOM};
  std::string out;
  for (UINT nID : kItems) {
    const ItemState s = StateOf(pTarget, nID);
    // A check wins over the enabling, so '-' means both unchecked and disabled.
    out += s.nCheck ? "*" : s.bEnabled ? "." : "-";
  }
  return out;
}

// Stands in for the URL history class while a ScopedInprocClass is alive, and fails the way an
// unregistered class does. The out pointer is cleared because COM callers may count on null after
// a failure.
HRESULT NoHistoryObject(REFIID, void** ppv) {
  *ppv = nullptr;
  return REGDB_E_CLASSNOTREG;
}

class MainFramePrivacy : public TabsTest {
 protected:
  // SendMessage returns only after the handler has finished, including a modal dialog it opens.
  // Dialog expectations and message box answers must therefore be queued before the call.
  void Command(UINT nID) { Frame()->SendMessage(WM_COMMAND, nID); }
  // Delete Usage Information with these boxes ticked, OK pressed.
  void DeleteUsage(std::initializer_list<int> boxes) {
    // All seven boxes are set, ticked or not, so choices stored by an earlier run cannot leak into
    // this one. The captured list is only a view of the caller's braces, which last until
    // DeleteUsage returns; the dialog runs within that time.
    dialogs.Expect(IDD_DELETE_USAGE, [boxes](DialogDriver& d) {
      for (int id : {IDC_DELETE_ADDRESS_BAR, IDC_DELETE_SEARCH_BAR, IDC_DELETE_CLOSED_URL, IDC_DELETE_TEMPORARY,
                     IDC_DELETE_HISTORY, IDC_DELETE_COOKIES, IDC_DELETE_VISIT_COUNT})
        d.Check(id, std::find(boxes.begin(), boxes.end(), id) != boxes.end());
      d.Press(IDOK);
    });
    // Beeps() afterwards holds just what this run produced.
    ClearBeeps();
    Command(ID_FILE_DELETE_USAGE_INFORMATION);
  }
  // One entry of each kind the delete items must tell apart. The flags add up to the numbers in
  // the expected listings: 0x1 for a normal entry, 0x1 + 0x4 = 0x5 for the sticky one, 0x1 +
  // 0x100000 = 0x100001 for the cookie and 0x200000 for the history entry.
  void SeedCache() {
    AddUrlCacheEntry("http://page.test/a", NORMAL_CACHE_ENTRY, 10);
    AddUrlCacheEntry("http://page.test/b", NORMAL_CACHE_ENTRY | STICKY_CACHE_ENTRY, 10);
    AddUrlCacheEntry("Cookie:u@page.test/", NORMAL_CACHE_ENTRY | COOKIE_CACHE_ENTRY);
    AddUrlCacheEntry("Visited: u@http://page.test/a", URLHISTORY_CACHE_ENTRY);
  }
  // The URL history's entries; COM is set up for the call (the
  // application may have ended).
  static int HistoryCount() {
    CoInitialize(nullptr);
    // The counting is a function of its own so that its interface pointers are released before
    // CoUninitialize.
    const int n = CountHistory();
    CoUninitialize();
    return n;
  }
  // Gives -1 when the history object cannot be created, which keeps that failure apart from an
  // empty history, 0. COM must already be set up on the thread.
  static int CountHistory() {
    IUrlHistoryStg2* pHistory = nullptr;
    if (FAILED(CoCreateInstance(CLSID_CUrlHistory, nullptr, CLSCTX_INPROC_SERVER, IID_IUrlHistoryStg2,
                                reinterpret_cast<void**>(&pHistory))))
      return -1;
    IEnumSTATURL* pEnum = nullptr;
    int n = 0;
    if (SUCCEEDED(pHistory->EnumUrls(&pEnum)) && pEnum) {
      STATURL st{};
      st.cbSize = sizeof st;
      ULONG got = 0;
      while (pEnum->Next(1, &st, &got) == S_OK && got == 1) {
        ++n;
        // The enumerator allocates both strings for each entry and leaves them to the caller to
        // free.
        CoTaskMemFree(st.pwcsUrl);
        CoTaskMemFree(st.pwcsTitle);
      }
      pEnum->Release();
    }
    pHistory->Release();
    return n;
  }
  // Uses the COM set up by the running application, so call it between Start() and Close(). A
  // failed ASSERT leaves only this function, not the test that called it.
  static void AddHistory(LPCOLESTR url) {
    IUrlHistoryStg2* pHistory = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_CUrlHistory, nullptr, CLSCTX_INPROC_SERVER, IID_IUrlHistoryStg2,
                                     reinterpret_cast<void**>(&pHistory)));
    pHistory->AddUrl(url, u"t", 0);
    pHistory->Release();
  }
  // Puts an item with 7 visits in two places, inside a folder of the favorites and directly among
  // the links. A reset has to go down into folders and cover both roots to bring the total from 14
  // to 0.
  void AddFavorites() {
    CFavoriteItem item("a", "http://a.test/");
    item.m_nVisitCount = 7;
    CFavoriteFolder folder("f", "", 0);
    folder.AddChild(item);
    Frame()->GetFavoritesRoot().AddChild(folder);
    Frame()->GetLinksRoot().AddChild(item);
  }
  // Sums the two counts AddFavorites placed, so that must have run first; the cast holds only
  // while the child picked from the favorites root is its folder.
  int VisitCounts() {
    auto* pFolder = static_cast<CFavoriteFolder*>(Frame()->GetFavoritesRoot().GetChild(-1));
    return pFolder->GetChild(0)->m_nVisitCount + Frame()->GetLinksRoot().GetChild(-1)->m_nVisitCount;
  }
};

TEST_F(MainFramePrivacy, CookieLevelsFollowBothTemplatesOfTheInternetZone) {
  ASSERT_TRUE(Start());
  struct Case {
    DWORD first, third;
    const char* items;  // Block All, High, Medium-High, Medium, Low, Allow All, Custom
  };
  // A level is checked only when both templates agree: 3/3 checks Medium, while 3/1 checks
  // nothing. 101 for first-party cookies checks Custom even with 3 for third-party ones, and
  // Custom is disabled in all the other cases.
  const Case kCases[] = {
      {3, 1, "......-"}, {3, 3, "...*..-"}, {2, 2, "..*...-"}, {1, 1, ".*....-"},
      {0, 0, "*.....-"}, {4, 4, "....*.-"}, {5, 5, ".....*-"}, {101, 3, "......*"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.first) + "/" + std::to_string(c.third));
    PrivacySetZonePreferenceW(3, PRIVACY_TYPE_FIRST_PARTY, c.first, nullptr);
    PrivacySetZonePreferenceW(3, PRIVACY_TYPE_THIRD_PARTY, c.third, nullptr);
    EXPECT_EQ(c.items, LevelItems(Frame()));
  }
  // Levels go by item: Medium-High is 2, High is 1.
  const std::pair<UINT, DWORD> kCommands[] = {{ID_SEC_COOKIES_MEDIUM_HIGH, 2}, {ID_SEC_COOKIES_HIGH, 1},
                                              {ID_SEC_COOKIES_BLOCK_ALL, 0},   {ID_SEC_COOKIES_MEDIUM, 3},
                                              {ID_SEC_COOKIES_LOW, 4},         {ID_SEC_COOKIES_ALLOW_ALL, 5}};
  for (const auto& [nID, level] : kCommands) {
    SCOPED_TRACE(nID);
    // Starting from 101 makes a command that writes nothing fail. The third-party template still
    // holds the level of the round before, which differs from the one expected now, so a command
    // that sets only one of the two fails as well.
    PrivacySetZonePreferenceW(3, PRIVACY_TYPE_FIRST_PARTY, 101, nullptr);
    Command(nID);
    EXPECT_EQ(level, Template(PRIVACY_TYPE_FIRST_PARTY));
    EXPECT_EQ(level, Template(PRIVACY_TYPE_THIRD_PARTY));
  }
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFramePrivacy, WithoutThePrivacyFunctionsTheLevelsAreUncheckedAndDoNothing) {
  ASSERT_TRUE(Start());
  // With both functions present this value would check Custom, so the missing check below comes
  // from the hidden export.
  PrivacySetZonePreferenceW(3, PRIVACY_TYPE_FIRST_PARTY, 101, nullptr);
  for (const char* name : {"PrivacyGetZonePreferenceW", "PrivacySetZonePreferenceW"}) {
    SCOPED_TRACE(name);
    // One function is hidden at a time, until the end of the loop body. Lacking either one is
    // enough to turn the levels off: with only the getter hidden, the command must not write
    // although the setter is there.
    ScopedMissingExport missing("wininet.dll", name);
    EXPECT_EQ("......-", LevelItems(Frame()));
    Command(ID_SEC_COOKIES_HIGH);
    EXPECT_EQ(101u, Template(PRIVACY_TYPE_FIRST_PARTY));
  }
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFramePrivacy, EnableCookiesTurnsAQueryPolicyToDisallowThenToAllow) {
  // 1A02 is the policy behind Enable Cookies and 1A03 the one behind the session cookies. Query
  // counts as enabled, so the item starts checked and the first toggle disallows; the second goes
  // to allow, not back to query.
  registry.SetDword(kZone3, "1A02", URLPOLICY_QUERY);
  registry.SetDword(kZone3, "1A03", URLPOLICY_DISALLOW);
  ASSERT_TRUE(Start());
  EXPECT_EQ(1, StateOf(Frame(), ID_SEC_ENABLE_COOKIES).nCheck);
  EXPECT_EQ(0, StateOf(Frame(), ID_SEC_SESSION_COOKIES).nCheck);
  Command(ID_SEC_ENABLE_COOKIES);
  EXPECT_EQ(static_cast<DWORD>(URLPOLICY_DISALLOW), registry.GetDword(kZone3, "1A02"));
  EXPECT_EQ(0, StateOf(Frame(), ID_SEC_ENABLE_COOKIES).nCheck);
  EXPECT_EQ(0u, registry.GetDword(kZone3, "CurrentLevel"));  // the zone shows as custom
  Command(ID_SEC_ENABLE_COOKIES);
  EXPECT_EQ(static_cast<DWORD>(URLPOLICY_ALLOW), registry.GetDword(kZone3, "1A02"));
  EXPECT_EQ(1, StateOf(Frame(), ID_SEC_ENABLE_COOKIES).nCheck);
  Command(ID_SEC_SESSION_COOKIES);
  EXPECT_EQ(static_cast<DWORD>(URLPOLICY_ALLOW), registry.GetDword(kZone3, "1A03"));
  EXPECT_EQ(1, StateOf(Frame(), ID_SEC_SESSION_COOKIES).nCheck);
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFramePrivacy, EngineSwitchesToggleTheirSettings) {
  // Two switches start at 0 and one at 1, so the toggle is seen in both directions.
  ASSERT_TRUE(Start("IgnoreDialog=0\r\nIgnoreCache=0\r\nSuperSilentMode=1\r\n"));
  CSettings& s = Frame()->GetSettings();
  const struct {
    UINT nID;
    // Points into the frame's live settings, so the value read after the command is the one the
    // browser now uses.
    int* pSetting;
  } kSwitches[] = {{ID_SEC_CLOSE_ERROR_DIALOGS, &s.IgnoreDialog},
                   {ID_SEC_NO_CACHE, &s.IgnoreCache},
                   {ID_SEC_SILENT_MODE, &s.SuperSilentMode}};
  for (const auto& sw : kSwitches) {
    SCOPED_TRACE(sw.nID);
    const int before = *sw.pSetting;
    EXPECT_EQ(before, StateOf(Frame(), sw.nID).nCheck);
    Command(sw.nID);
    EXPECT_EQ(!before, *sw.pSetting);
    EXPECT_EQ(!before, StateOf(Frame(), sw.nID).nCheck);
  }
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFramePrivacy, InternetOptionsWithoutATabStartsTheControlPanelOfTheSystemFolder) {
  setenv("TWPLATFORM_SYSTEM_DIR", "/srv/tw/system32", 1);
  // A planted one beside the program is never the one started.
  program.write("Control.exe", "planted");
  ASSERT_TRUE(Start());
  Launches launches;
  Command(ID_TOOLS_INTERNET_OPTIONS);
  unsetenv("TWPLATFORM_SYSTEM_DIR");
  ASSERT_EQ(1u, launches.all().size());
  // The program is started by its full path, which leaves no folder search that could find the
  // planted copy. The system folder set above appears here under drive Z:.
  EXPECT_EQ("Z:\\srv\\tw\\system32\\Control.exe", launches.all()[0].application);
  EXPECT_EQ("\"Z:\\srv\\tw\\system32\\Control.exe\" /INETCPL.CPL", launches.all()[0].command_line);
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFramePrivacy, InternetOptionsWithATabShowsTheEnginesDialog) {
  ServePage("a");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Frame()->OpenNewWindow(PageURL("a").c_str(), TRUE));
  LoadAll();
  Launches launches;
  Command(ID_TOOLS_INTERNET_OPTIONS);
  // Messages are run before the search so that the dialog has a chance to appear.
  runner->Pump();
  HWND dialog = FindWindowA("Internet Explorer_TridentDlgFrame", "Internet Options");
  EXPECT_TRUE(dialog);
  EXPECT_TRUE(launches.all().empty());
  // The dialog is closed before the browser. The check above is an EXPECT, so the test also gets
  // here without a dialog and still has to close the browser.
  if (dialog) SendMessageA(dialog, WM_CLOSE, 0, 0);
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFramePrivacy, DeleteUsageOffersTheStoredChoicesAndKeepsThoseGiven) {
  program.write("Docking.ini", "[PersonalInfo]\r\nSearchBar=1\r\nVisitCount=1\r\n");
  ASSERT_TRUE(Start());
  std::string shown;
  // This run only looks and cancels, so it does not use DeleteUsage, which would set the boxes and
  // press OK.
  dialogs.Expect(IDD_DELETE_USAGE, [&](DialogDriver& d) {
    for (int id : {IDC_DELETE_ADDRESS_BAR, IDC_DELETE_SEARCH_BAR, IDC_DELETE_CLOSED_URL, IDC_DELETE_TEMPORARY,
                   IDC_DELETE_HISTORY, IDC_DELETE_COOKIES, IDC_DELETE_VISIT_COUNT})
      shown += std::to_string(d.Checked(id));
    d.Press(IDCANCEL);
  });
  Command(ID_FILE_DELETE_USAGE_INFORMATION);
  // Second and last are the search bar and the visit counts, the two stored as 1. Keys absent from
  // the profile show as unticked.
  EXPECT_EQ("0100001", shown);
  EXPECT_TRUE(Beeps().empty());

  DeleteUsage({IDC_DELETE_COOKIES, IDC_DELETE_TEMPORARY});
  const std::string profile = program.read("Docking.ini");
  // Unticked items are written as 0 too: SearchBar and VisitCount were 1 in the file and must not
  // survive.
  for (const char* line : {"AddressBar=0", "SearchBar=0", "ClosedURL=0", "Temporary=1", "History=0", "Cookies=1",
                           "VisitCount=0"})
    EXPECT_NE(std::string::npos, profile.find(line)) << line << "\n" << profile;
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFramePrivacy, EachItemDeletesItsOwnDataAndTheRunEndsWithABeep) {
  ASSERT_TRUE(Start());
  struct Case {
    int nBox;
    const char* kept;  // the cache afterwards
    int nHistory;
  };
  const Case kCases[] = {
      {IDC_DELETE_TEMPORARY, "0x100001 Cookie:u@page.test/\n0x200000 Visited: u@http://page.test/a\n", 1},
      {IDC_DELETE_COOKIES,
       "0x200000 Visited: u@http://page.test/a\n0x1 http://page.test/a\n0x5 http://page.test/b\n", 1},
      {IDC_DELETE_HISTORY,
       "0x100001 Cookie:u@page.test/\n0x200000 Visited: u@http://page.test/a\n0x1 http://page.test/a\n"
       "0x5 http://page.test/b\n",
       0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.nBox);
    SeedCache();
    // The URL may still be in the history from the round before; adding it again keeps the count
    // at 1.
    AddHistory(u"http://page.test/a");
    DeleteUsage({c.nBox});
    EXPECT_EQ(c.kept, UrlCacheEntries());
    EXPECT_EQ(c.nHistory, HistoryCount());
    // The braces make a list of one beep whose type is 1, not a count.
    EXPECT_EQ(std::vector<UINT>{1}, Beeps());
    EXPECT_TRUE(boxes.shown().empty()) << boxes.Summary();
    // Removes what the round kept, so the next one seeds the same starting state.
    for (const char* url : {"http://page.test/a", "http://page.test/b", "Cookie:u@page.test/"})
      DeleteUrlCacheEntryA(url);
  }
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFramePrivacy, TheHistoriesAreWrittenAtOnce) {
  program.write("History.ini",
                "[History]\r\nSearchCount=1\r\nURLCount=1\r\nSearch-data0=\"w\"\r\nURL-data0=\"http://u/\"\r\n\r\n");
  program.write("CloseURL.ini", "[ClosedURL]\r\nCount=1\r\nURL0=http://c.test/\r\nName0=c\r\n");
  ASSERT_TRUE(Start());
  // Shows that the file was really loaded, so its URL being gone later means it was deleted.
  ASSERT_EQ(1u, Frame()->GetClosedURLs().size());
  DeleteUsage({IDC_DELETE_ADDRESS_BAR});
  // The file is read while the browser still runs, so the change cannot come from the saving at
  // exit. Only the address list goes; the search word in the same file stays until its own item is
  // chosen.
  EXPECT_EQ(std::string::npos, program.read("History.ini").find("http://u/")) << program.read("History.ini");
  EXPECT_NE(std::string::npos, program.read("History.ini").find("\"w\""));
  DeleteUsage({IDC_DELETE_SEARCH_BAR, IDC_DELETE_CLOSED_URL});
  EXPECT_EQ(std::string::npos, program.read("History.ini").find("\"w\""));
  EXPECT_EQ(std::string::npos, program.read("CloseURL.ini").find("http://c.test/")) << program.read("CloseURL.ini");
  EXPECT_EQ(0, Frame()->GetAddressBar().GetCombo().GetCount());
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFramePrivacy, WhatWasNotFullyDeletedIsNamedAndNothingBeeps) {
  ASSERT_TRUE(Start());
  SeedCache();
  // Both entries stay in use until the test ends, so neither can be deleted, while page a can.
  ScopedUrlCacheEntryInUse busy("http://page.test/b");
  ScopedUrlCacheEntryInUse busyCookie("Cookie:u@page.test/");
  // One box names both incomplete items, a line for each.
  boxes.Answer(IDOK, "Temporary internet files\nCookies");
  DeleteUsage({IDC_DELETE_TEMPORARY, IDC_DELETE_COOKIES});
  EXPECT_TRUE(Beeps().empty());
  ASSERT_EQ(1u, boxes.shown().size());
  // The type also carries the button bits, so only the icon part is compared.
  EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), boxes.shown()[0].type & MB_ICONMASK);
  // The rest went.
  EXPECT_EQ("0x100001 Cookie:u@page.test/\n0x200000 Visited: u@http://page.test/a\n0x5 http://page.test/b\n",
            UrlCacheEntries());
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFramePrivacy, AHistoryObjectMissingShowsItsMessageAndTheOtherItemsStillGo) {
  ASSERT_TRUE(Start());
  SeedCache();
  ScopedInprocClass none(CLSID_CUrlHistory, &NoHistoryObject);
  boxes.Answer(IDOK, "Failed to clear the history entries in Internet Explorer.");
  // The history item fails while the cookie item succeeds; one failure is enough to suppress the
  // beep for the whole run.
  DeleteUsage({IDC_DELETE_HISTORY, IDC_DELETE_COOKIES});
  EXPECT_EQ(1u, boxes.shown().size()) << boxes.Summary();
  EXPECT_TRUE(Beeps().empty());
  EXPECT_EQ(std::string::npos, UrlCacheEntries().find("Cookie:"));
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFramePrivacy, VisitCountsAreResetUnlessTheFavoritesToolRuns) {
  ASSERT_TRUE(Start());
  AddFavorites();
  SeedCache();
  // The mutex existing under this name is what marks the tool as running; nobody needs to own it.
  // Its handle has to be closed before the second run, or the reset would be refused again.
  HANDLE hRunning = CreateMutexA(nullptr, FALSE, "Tarnwick-Markwright-Mutex");
  boxes.Answer(IDOK, "You can't execute it while Pennwold is running.");
  DeleteUsage({IDC_DELETE_VISIT_COUNT, IDC_DELETE_TEMPORARY});
  CloseHandle(hRunning);
  // Both items keep their 7 visits, 7 + 7 = 14.
  EXPECT_EQ(14, VisitCounts());
  EXPECT_TRUE(Beeps().empty());
  EXPECT_EQ(std::string::npos, UrlCacheEntries().find("0x1 http://page.test/a")) << "the other items run";

  DeleteUsage({IDC_DELETE_VISIT_COUNT});
  EXPECT_EQ(0, VisitCounts());
  EXPECT_EQ(std::vector<UINT>{1}, Beeps());
  // The reset marks the favorites menu as out of date, so it is not left as it was before the
  // counts changed.
  EXPECT_TRUE(Frame()->IsFavoritesMenuDirty());
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFramePrivacy, ExitDeletesTheEngineDataTheSettingsName) {
  struct Case {
    const char* settings;
    const char* kept;
    int nHistory;
  };
  const Case kCases[] = {
      {"TerminateInternetTemporary=1\r\n", "0x100001 Cookie:u@page.test/\n0x200000 Visited: u@http://page.test/a\n",
       1},
      {"TerminateCookie=1\r\nTerminateInternetHistory=1\r\n",
       "0x200000 Visited: u@http://page.test/a\n0x1 http://page.test/a\n0x5 http://page.test/b\n", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.settings);
    // Each case starts and closes the browser once with its own settings, since the deletion
    // happens on the way out. The data is seeded after the start and checked after Close().
    ASSERT_TRUE(Start(c.settings));
    SeedCache();
    AddHistory(u"http://page.test/a");
    ASSERT_TRUE(runner->Close().has_value());
    EXPECT_EQ(c.kept, UrlCacheEntries());
    // The browser has ended here, so this relies on HistoryCount setting up COM for itself.
    EXPECT_EQ(c.nHistory, HistoryCount());
    for (const char* url : {"http://page.test/a", "http://page.test/b", "Cookie:u@page.test/"})
      DeleteUrlCacheEntryA(url);
  }
}

}  // namespace
}  // namespace tw::testing
