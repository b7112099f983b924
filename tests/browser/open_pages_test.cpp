// Opening pages in tabs: the one door with its tab limit, ignored URLs and
// security records, the frame's ways in (a page's new-window request,
// start-up pages, URL templates, the clipboard and duplicate commands, the
// hand-over of a second start) and the tabs that result.
#include "tabs_fixture.h"

#include "platform/testing/clipboard.h"
#include "platform/testing/keyboard.h"

namespace tw::testing {
namespace {

// Serves four small pages and adds helpers for the two things these tests look at most: a tab's
// switches as one comparable string, and texts handed over by WM_COPYDATA.
class OpenPages : public TabsTest {
 protected:
  OpenPages() {
    for (const char* name : {"a", "b", "c", "d"}) ServePage(name);
  }
  // The switches of a view in the view's order, as "JS Java RunAX DlAX
  // Sound Picture Video" bits, then the lock and the period.
  static std::string Switches(CQuillmarView* pView) {
    BOOL b[7] = {};
    // GetSecurity() fills the array in the order of its parameters, so the position of a digit in
    // the string identifies the switch. Changing that order would change every expected string
    // below.
    pView->GetSecurity(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6]);
    std::string out;
    for (BOOL v : b) out += v ? '1' : '0';
    const bool bLock = pView->IsNavigationLocked() != FALSE;
    return out + " lock=" + std::to_string(bLock ? 1 : 0) +
           " refresh=" + std::to_string(pView->m_nAutoRefresh);
  }
  // A dwData of 0 is the kind the frame accepts as a hand-over. SendMessage() returns after the
  // frame has handled the data, so the buffer needs to live no longer than the call.
  LRESULT SendCopyData(const void* pData, DWORD cbData, ULONG_PTR dwData = 0) {
    COPYDATASTRUCT cds{dwData, cbData, const_cast<void*>(pData)};
    return Frame()->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
  }
  std::string AddressText() { return std::string(Frame()->GetAddressBar().GetAddressText()); }
  // The extra byte sends the terminating zero along; the frame ignores a text that has none within
  // the bytes sent.
  LRESULT SendText(const std::string& text) { return SendCopyData(text.c_str(), DWORD(text.size() + 1)); }
};

TEST_F(OpenPages, CommandLinePagesOpenAsTabsTitledByTheirPages) {
  ASSERT_TRUE(Start("NewTabPosition=0\r\n", PageURL("a") + " " + PageURL("b")));
  LoadAll();
  // Labels() marks the active tab with a star.
  EXPECT_EQ("a* b", Labels()) << "opened without activation: the first stays active";
  EXPECT_EQ(PageURL("a") + " " + PageURL("b"), TabURLs());
}

TEST_F(OpenPages, ANewTabShowsItsAddressUntilThePageHasATitle) {
  ASSERT_TRUE(Start());
  CQuillmarView* pView = Frame()->OpenNewWindow(PageURL("a").c_str(), TRUE);
  ASSERT_NE(nullptr, pView);
  // Read before LoadAll(), while the page has not loaded. Other tests here rely on this: they read
  // the document's title to learn which address a new tab was given.
  EXPECT_EQ(PageURL("a"), std::string(pView->GetDocument()->GetTitle()));
  LoadAll();
  EXPECT_EQ("a", std::string(pView->GetDocument()->GetTitle()));
}

TEST_F(OpenPages, TheTabLimitRefusesEveryWayIn) {
  ASSERT_TRUE(Start("SetTabCount=1\r\nTabCount=2\r\n"));
  ASSERT_NE(nullptr, Frame()->OpenNewWindow(PageURL("a").c_str(), TRUE));
  ASSERT_NE(nullptr, Frame()->OpenNewWindow(PageURL("b").c_str(), TRUE));
  EXPECT_EQ(nullptr, Frame()->OpenNewWindow(PageURL("c").c_str(), TRUE));
  EXPECT_EQ(2, Frame()->GetTabCount());

  // The page's own request is cancelled.
  LPDISPATCH pDisp = nullptr;
  BOOL bCancel = FALSE;
  // Calls the frame's handler directly, as the engine would. A refusal needs all three results: no
  // view, the cancel flag set, and no browser handed back.
  EXPECT_EQ(nullptr, Frame()->OnViewNewWindow(Frame()->GetTabView(0), &pDisp, &bCancel));
  EXPECT_TRUE(bCancel);
  EXPECT_EQ(nullptr, pDisp);

  ScopedClipboard clipboard;
  // A usable address is on the clipboard, so the tab limit is what keeps the command disabled.
  clipboard.PutText(PageURL("c"));
  EXPECT_FALSE(IsCommandEnabled(Frame(), ID_FILE_CLIPBOARD));
  EXPECT_FALSE(IsCommandEnabled(Frame(), ID_FILE_DUPLICATE_ACTIVE_WINDOW));
  // With two tabs open, raising the limit to 3 enables both commands at once, so the limit is read
  // afresh each time their state is asked for.
  Frame()->GetSettings().TabCount = 3;
  EXPECT_TRUE(IsCommandEnabled(Frame(), ID_FILE_CLIPBOARD));
  EXPECT_TRUE(IsCommandEnabled(Frame(), ID_FILE_DUPLICATE_ACTIVE_WINDOW));
}

TEST_F(OpenPages, AnIgnoredPatternBlocksNewTabsAndNewWindowRequests) {
  ASSERT_TRUE(Start("IgnoredURL=1\r\nIgnoredURLNewWindow=1\r\n"));
  CQuillmarView* pOpener = Frame()->OpenNewWindow(PageURL("a").c_str(), TRUE);
  ASSERT_NE(nullptr, pOpener);
  // Added after the opener exists, since "*" matches every address and would have refused that tab
  // as well.
  Frame()->GetSettings().IgnoreURLList.Add("*");
  EXPECT_EQ(nullptr, Frame()->OpenNewWindow(PageURL("b").c_str(), TRUE));
  LPDISPATCH pDisp = nullptr;
  BOOL bCancel = FALSE;
  EXPECT_EQ(nullptr, Frame()->OnViewNewWindow(pOpener, &pDisp, &bCancel)) << "its URL is empty, and * matches it";
  EXPECT_TRUE(bCancel);
  EXPECT_EQ(1, Frame()->GetTabCount());
}

TEST_F(OpenPages, SecurityFlagsUnpackWithSoundAndPictureSwapped) {
  ASSERT_TRUE(Start());
  struct Case {
    DWORD flags;
    int period;
    const char* expected;  // JS Java RunAX DlAX Sound Picture Video
  };
  // Bits 0 to 6 set the seven switches in the printed order, bit 7 is the lock and bit 8 makes the
  // period count. 0x1B5 has bits 0, 2, 4, 5, 7 and 8, which gives 1010110, locked, with refresh
  // 30. 0x0B5 lacks bit 8, so its refresh is 0 although 30 is passed.
  const Case cases[] = {
      {0x1B5, 30, "1010110 lock=1 refresh=30"},
      {0x0B5, 30, "1010110 lock=1 refresh=0"},
      {0x010, 0, "0000100 lock=0 refresh=0"},
      {0x020, 5, "0000010 lock=0 refresh=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    CQuillmarView* pView = Frame()->OpenNewWindowWithFlags(PageURL("a").c_str(), FALSE, c.flags, c.period);
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ(c.expected, Switches(pView));
  }
}

TEST_F(OpenPages, ANewWindowRequestInheritsTheOpenersSwitchesOnly) {
  ASSERT_TRUE(Start("SecurityApplyNewWindow=1\r\nActiveNewWindow=1\r\n"));
  // 0x1C2 has bits 1, 6, 7 and 8: the second and seventh switches, the lock and the refresh
  // period.
  CQuillmarView* pOpener = Frame()->OpenNewWindowWithFlags(PageURL("a").c_str(), TRUE, 0x1C2, 60);
  ASSERT_NE(nullptr, pOpener);
  ASSERT_EQ("0100001 lock=1 refresh=60", Switches(pOpener));
  LPDISPATCH pDisp = nullptr;
  BOOL bCancel = FALSE;
  CQuillmarView* pView = Frame()->OnViewNewWindow(pOpener, &pDisp, &bCancel);
  ASSERT_NE(nullptr, pView);
  EXPECT_FALSE(bCancel);
  EXPECT_NE(nullptr, pDisp) << "the engine gets the new browser";
  // The out parameter carries a reference that belongs to the caller. Here the test stands in for
  // the engine, so it has to release it.
  if (pDisp) pDisp->Release();
  // The seven switches are copied, but the opener's lock and its period of 60 are not: a tab
  // opened by a page starts unlocked and without refresh.
  EXPECT_EQ("0100001 lock=0 refresh=0", Switches(pView));
  EXPECT_EQ(pOpener, pView->GetOpener());
  EXPECT_EQ(pView, GetActiveBrowserView()) << "ActiveNewWindow";

  // Without the setting the new tab starts from the defaults.
  Frame()->GetSettings().SecurityApplyNewWindow = 0;
  // The old pointer has been released. Clearing it keeps the later Release() from touching it
  // again if the call sets nothing.
  pDisp = nullptr;
  CQuillmarView* pOther = Frame()->OnViewNewWindow(pOpener, &pDisp, &bCancel);
  ASSERT_NE(nullptr, pOther);
  if (pDisp) pDisp->Release();
  // Says no more than that the opener's switches were not taken over; the defaults themselves are
  // not spelled out.
  EXPECT_NE("0100001 lock=0 refresh=0", Switches(pOther));
}

TEST_F(OpenPages, APageThatAsksForAWindowGetsANewTabActivatedAsSetCtrlInverting) {
  ASSERT_TRUE(Start("ActiveNewWindow=0\r\n"));
  CQuillmarView* pOpener = Frame()->OpenNewWindow(PageURL("a").c_str(), TRUE);
  // The opener's page has to be loaded before it can ask for a window.
  LoadAll();
  ASSERT_EQ("a*", Labels());
  PageOpensWindow(*EngineOf(pOpener), PageURL("b"));
  LoadAll();
  EXPECT_EQ(2, Frame()->GetTabCount());
  EXPECT_EQ(pOpener, GetActiveBrowserView()) << "opened in the background";

  ScopedKeyboard keyboard;
  // Ctrl stays down until LoadAll() has returned, so it is held whenever the request is actually
  // handled.
  keyboard.Press(VK_CONTROL);
  PageOpensWindow(*EngineOf(pOpener), PageURL("c"));
  LoadAll();
  keyboard.Release(VK_CONTROL);
  EXPECT_EQ(3, Frame()->GetTabCount());
  ASSERT_NE(nullptr, GetActiveBrowserView());
  EXPECT_EQ(PageURL("c"), std::string(GetActiveBrowserView()->GetLocationURL())) << "Ctrl inverts";
}

TEST_F(OpenPages, StartupPagesGoToTheEndInListOrderInTheBackground) {
  // The section is empty, so the pages opened below are those added to the list by hand.
  program.write("Startup.ini", "[StartupURL]\r\n");
  ASSERT_TRUE(Start("NewTabPosition=1\r\n"));
  Frame()->OpenNewWindow(PageURL("a").c_str(), TRUE);
  Frame()->GetSettings().StartupURL = 1;
  Frame()->GetSettings().StartupURLList.Add(PageURL("b").c_str());
  Frame()->GetSettings().StartupURLList.Add(PageURL("c").c_str());
  Frame()->OpenStartupPages();
  LoadAll();
  // NewTabPosition and the active tab are both left out of account: the pages follow the existing
  // tab in list order, and a stays active.
  EXPECT_EQ("a* b c", Labels()) << "NewTabPosition 1 would put them first";
  // BatchOpen has to be back at 0 once the batch is over.
  EXPECT_EQ(0, Frame()->GetSettings().BatchOpen);
}

TEST_F(OpenPages, UrlTemplatesCarryThePageAddressAsOneQueryValue) {
  ASSERT_TRUE(Start());
  // {URL} is replaced by the page's address in encoded form. Its own & becomes %26 and its #
  // becomes %23, so neither can end the value of u, and the template's "&to=ja" remains a separate
  // parameter.
  Frame()->GetSettings().ENJA = "http://translate.test/?u={URL}&to=ja";
  Frame()->GetSettings().SearchChache = "http://cache.test/search?q=cache:{URL}";
  // There is no LoadAll() after this: the title still shows the address the tab was given, which
  // is how the finished template is read.
  CQuillmarView* pView = Frame()->OpenTranslation("http://x.test/a b?c=1&d=2#e", FALSE);
  ASSERT_NE(nullptr, pView);
  EXPECT_EQ("http://translate.test/?u=http%3A%2F%2Fx.test%2Fa%20b%3Fc%3D1%26d%3D2%23e&to=ja",
            std::string(pView->GetDocument()->GetTitle()).substr(0, 200));
  pView = Frame()->OpenCacheSearch("http://x.test/?q=1");
  ASSERT_NE(nullptr, pView);
  EXPECT_EQ("http://cache.test/search?q=cache:http%3A%2F%2Fx.test%2F%3Fq%3D1",
            std::string(pView->GetDocument()->GetTitle()));
}

TEST_F(OpenPages, NewFromClipboardSplitsURLsWhenAskedTo) {
  ASSERT_TRUE(Start("ClipboardIgnoreNewLine=1\r\n"));
  struct Case {
    const char* text;
    const char* expected;  // the addresses the new tabs were given
  };
  const Case cases[] = {
      {"word http://a.test/x ", "wordhttp://a.test/x"},
      {"ttp://b.test/", "http://b.test/"},
      {"plain", ""},
      {"http://a.test/\r\nwww.b.test", "http://a.test/ www.b.test"},
  };
  ScopedClipboard clipboard;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The tabs of all the cases pile up in one frame. New views come at the end of the list, so
    // those from the old size onward belong to this case.
    std::vector<CQuillmarView*> before;
    GetAllBrowserViews(&before);
    clipboard.PutText(c.text);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_CLIPBOARD);
    std::vector<CQuillmarView*> after;
    GetAllBrowserViews(&after);
    std::string opened;
    for (std::size_t i = before.size(); i < after.size(); ++i)
      opened += (opened.empty() ? "" : " ") + std::string(after[i]->GetDocument()->GetTitle());
    EXPECT_EQ(c.expected, opened);
  }
}

TEST_F(OpenPages, ALockedRecordLetsTheTabLoadItsPageThenLocksIt) {
  ASSERT_TRUE(Start());
  // 0x80 is the lock bit alone. The lock must not act on the tab's first load, or the tab would
  // send its own page to a new tab and stay empty itself.
  CQuillmarView* pView = Frame()->OpenNewWindowWithFlags(PageURL("a").c_str(), TRUE, 0x80, 0);
  ASSERT_NE(nullptr, pView);
  LoadAll();
  EXPECT_EQ(1, Frame()->GetTabCount()) << "its own page did not go to a new tab";
  EXPECT_EQ(PageURL("a"), std::string(pView->GetLocationURL()));
  EXPECT_TRUE(pView->IsNavigationLocked());
  // From now on its links open in new tabs.
  PageClicksLink(*EngineOf(pView), EngineOf(pView)->top(), PageURL("b"));
  LoadAll();
  // The same lock now applies to the link, which opens a second tab while the first keeps its
  // page.
  EXPECT_EQ(2, Frame()->GetTabCount());
  EXPECT_EQ(PageURL("a"), std::string(pView->GetLocationURL()));
}

TEST_F(OpenPages, DuplicateCopiesTheActiveTabsPageAndSecurity) {
  ASSERT_TRUE(Start("ActiveNewWindow=1\r\n"));
  // 0x185 has bits 0, 2, 7 and 8, so there are switches, a lock and a period to copy.
  CQuillmarView* pView = Frame()->OpenNewWindowWithFlags(PageURL("a").c_str(), TRUE, 0x185, 20);
  LoadAll();
  ASSERT_EQ(pView, GetActiveBrowserView());
  Frame()->SendMessage(WM_COMMAND, ID_FILE_DUPLICATE_ACTIVE_WINDOW);
  LoadAll();
  ASSERT_EQ(2, Frame()->GetTabCount());
  // ActiveNewWindow=1 brings the copy to the front, which is why the active view is the new tab.
  CQuillmarView* pCopy = GetActiveBrowserView();
  ASSERT_NE(pView, pCopy);
  // Unlike a window opened by a page, a duplicate also takes over the lock and the refresh period;
  // both are part of the compared string.
  EXPECT_EQ(Switches(pView), Switches(pCopy));
  EXPECT_EQ(PageURL("a"), std::string(pCopy->GetLocationURL()));
}

TEST_F(OpenPages, ALockedFramesetDuplicatedIsOneTabWithItsFramesLoaded) {
  ASSERT_TRUE(Start("ActiveNewWindow=1\r\n"));
  pages.Serve("http://set.test/",
              "<html><head><title>set</title></head><frameset cols=\"50%,50%\">"
              "<frame name=\"left\" src=\"http://a.test/\"><frame name=\"right\" src=\"http://b.test/\">"
              "</frameset></html>");
  CQuillmarView* pView = Frame()->OpenNewWindowWithFlags("http://set.test/", TRUE, 0x80, 0);
  ASSERT_NE(nullptr, pView);
  LoadAll();
  // Loading the frames counts as part of the first load. If the lock diverted them, there would be
  // three tabs here.
  ASSERT_EQ(1, Frame()->GetTabCount()) << "the locked page's own frames stay in it";
  ASSERT_TRUE(pView->IsNavigationLocked());
  ASSERT_EQ(pView, GetActiveBrowserView());

  Frame()->SendMessage(WM_COMMAND, ID_FILE_DUPLICATE_ACTIVE_WINDOW);
  LoadAll();
  // The copy is locked too and must load a page and two frames before the lock takes hold, so the
  // count rises by exactly one.
  EXPECT_EQ(2, Frame()->GetTabCount()) << "one tab, none for its frames";
  CQuillmarView* pCopy = GetActiveBrowserView();
  ASSERT_NE(pView, pCopy);
  EXPECT_TRUE(pCopy->IsNavigationLocked());
  EXPECT_EQ("http://set.test/", std::string(pCopy->GetLocationURL()));
  const auto& frames = EngineOf(pCopy)->top().children();
  std::string titles;
  // The titles come from the frames' own pages, so "a b" shows that both were loaded inside the
  // copy and in the right order.
  for (const auto& frame : frames) titles += (titles.empty() ? "" : " ") + frame->title();
  EXPECT_EQ("a b", titles);

  // A link in one of its frames still goes to a new tab.
  PageClicksLink(*EngineOf(pCopy), *frames[0], PageURL("c"));
  LoadAll();
  EXPECT_EQ(3, Frame()->GetTabCount());
  // The frame that held the link still shows its page, so the link was diverted and not followed
  // in place.
  EXPECT_EQ("a", EngineOf(pCopy)->top().children()[0]->title());
}

TEST_F(OpenPages, TheHandOverTakesOnlyItsOwnKindOfMessage) {
  ASSERT_TRUE(Start("ActiveParameter=1\r\n"));
  // Another kind of data, and a text with no end within the bytes sent.
  SendCopyData(PageURL("a").c_str(), DWORD(PageURL("a").size() + 1), 7);
  const std::string unterminated = PageURL("b");
  // The length leaves out the terminating zero, so the text has no end within the data and is
  // ignored.
  SendCopyData(unterminated.data(), DWORD(unterminated.size()));
  EXPECT_EQ(0, Frame()->GetTabCount());

  SendText(PageURL("a"));
  EXPECT_EQ(1, Frame()->GetTabCount());
  // The first tab becomes active although no marker has been received, as there is no other tab to
  // show.
  EXPECT_EQ(0, Frame()->GetTabbedClient().m_wndTabs.m_nActiveTab) << "the first tab";
  SendText(PageURL("b"));
  LoadAll();
  // ActiveParameter=1 has no effect before the marker arrives, so b opens behind a.
  EXPECT_EQ(PageURL("a"), std::string(GetActiveBrowserView()->GetLocationURL())) << "no marker yet: background";

  SendText("%ACTIVATE");  // not the marker: opened as an address
  EXPECT_EQ(3, Frame()->GetTabCount());
  SendText("%activate");
  // The marker itself opens nothing and the count stays at 3. It is matched in lower case; the
  // capitals above opened a tab.
  EXPECT_EQ(3, Frame()->GetTabCount());
  SendText(PageURL("c"));
  LoadAll();
  EXPECT_EQ(PageURL("c"), std::string(GetActiveBrowserView()->GetLocationURL())) << "ActiveParameter after the marker";
}

TEST_F(OpenPages, AShortcutFileHandedOverOpensTheAddressItHolds) {
  ASSERT_TRUE(Start());
  // The handed-over text is the path of this file. The tab must get the address on its URL line,
  // not the path.
  program.write("page.URL", "[InternetShortcut]\r\nURL=" + PageURL("d") + "\r\n");
  SendText(program.win("page.URL"));
  LoadAll();
  EXPECT_EQ(PageURL("d"), TabURLs());
}

TEST_F(OpenPages, AddressesOfAnyLengthOrSchemeOpenATabThatShowsThePageOrTheError) {
  ASSERT_TRUE(Start());
  // A served page at an address of 100,000 characters: it loads only when
  // every character arrives.
  const std::string huge = "http://a.test/?" + std::string(100000, 'x');
  pages.Serve(huge, "<html><head><title>Huge</title></head></html>");
  const std::string colons(5000, ':');
  const std::string error = "The page cannot be displayed";
  struct Case {
    std::string address;
    std::string location;
    std::string title;
  };
  // The location is expected back as it was given, even when the load fails; the exception is the
  // drive path, which turns into a file address with forward slashes. An empty address stays empty
  // and shows the error page.
  const Case cases[] = {
      {huge, huge, "Huge"},
      {"gopher://old.test/", "gopher://old.test/", error},
      {"no scheme at all", "no scheme at all", error},
      {"", "", error},
      {"about:nothing", "about:nothing", error},
      {"mailto:someone@a.test", "mailto:someone@a.test", error},
      {"file:///no/such/file.html", "file:///no/such/file.html", error},
      {colons, colons, error},
      {"data:text/html,<title>D</title>", "data:text/html,<title>D</title>", "D"},
      {"C:\\missing\\page.html", "file:///C:/missing/page.html", error},
  };
  // Counts along with the cases, since their tabs stay open. Each address must add exactly one,
  // even when its page cannot be shown.
  int tabs = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address.substr(0, 40));
    CQuillmarView* pView = Frame()->OpenNewWindow(c.address.c_str(), TRUE);
    ASSERT_NE(nullptr, pView);
    LoadAll();
    ASSERT_EQ(++tabs, Frame()->GetTabCount());
    ASSERT_EQ(pView, GetActiveBrowserView());
    const std::string location(pView->GetLocationURL());
    EXPECT_EQ(c.location.size(), location.size());
    // Compared inside EXPECT_TRUE so that a mismatch prints 60 characters and not the whole
    // address, which can run past 100,000.
    EXPECT_TRUE(c.location == location) << location.substr(0, 60);
    EXPECT_EQ(c.title, std::string(pView->GetDocument()->GetTitle()));
    // The strip keeps its own label, so it is checked separately from the document's title.
    EXPECT_EQ(c.title, std::string(Strip().GetTabLabel(Strip().GetActiveTab()))) << "what the tab shows";
  }
  // The same address handed over by another program opens one more tab
  // that shows the page.
  SendText(huge);
  LoadAll();
  ASSERT_EQ(++tabs, Frame()->GetTabCount());
  int showing = 0;
  for (int i = 0; i < Strip().m_nTabs; ++i) showing += std::string(Strip().GetTabLabel(i)) == "Huge";
  // One is the tab from the first case and the other is the one just handed over. It arrived by
  // WM_COPYDATA, so that way in must not shorten the address either.
  EXPECT_EQ(2, showing) << Labels().substr(0, 200);
}

TEST_F(OpenPages, ABlankNewWindowLeavesTheAddressEditReadyForTyping) {
  ASSERT_TRUE(Start("BlankNewWindow=1\r\nActiveBlankWindow=1\r\n"));
  Frame()->SendMessage(WM_COMMAND, ID_FILE_NEW_WINDOW);
  LoadAll();
  ASSERT_EQ(1, Frame()->GetTabCount());
  EXPECT_EQ("about:blank", std::string(Frame()->GetTabView(0)->GetLocationURL()));
  CWnd* pEdit = Frame()->GetAddressBar().GetEdit();
  // The focus must still be in the edit after the blank page has loaded; a load that took it away
  // would interrupt typing.
  EXPECT_EQ(pEdit->m_hWnd, ::GetFocus());
  DWORD start = 0, end = 0;
  // EM_GETSEL writes both ends of the selection through the pointers. From 0 to the text's length
  // means that the first key typed replaces the address.
  pEdit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(0u, start);
  EXPECT_EQ(static_cast<DWORD>(AddressText().size()), end) << "the whole text selected";
}

TEST_F(OpenPages, TheFirstTabShowsItsAddressEvenInTheBackground) {
  ASSERT_TRUE(Start());
  Frame()->OpenNewWindow(PageURL("a").c_str(), FALSE);
  LoadAll();
  // With no other tab to show, the bar follows this one although it was opened without activation.
  EXPECT_EQ(PageURL("a"), AddressText());
  Frame()->OpenNewWindow(PageURL("b").c_str(), FALSE);
  LoadAll();
  EXPECT_EQ(PageURL("a"), AddressText()) << "a later background tab leaves it";
  Frame()->OpenNewWindow("javascript:void(0)", TRUE);
  // Checked at once, without loading. The tab was opened as the active one, so its address would
  // otherwise be the one to appear.
  EXPECT_NE("javascript:void(0)", AddressText()) << "never shown";
}

}  // namespace
}  // namespace tw::testing
