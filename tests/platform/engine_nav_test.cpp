// The navigation pipeline: the order of its events with frames, what a
// cancel stops, the ready state, Stop, Refresh and a second navigation.
#include <functional>

#include <urlhist.h>

#include "engine_fixture.h"
#include "platform/testing/registry.h"

namespace tw::testing {
namespace {

using tw::engine::Frame;

class EngineNavTest : public EngineTest {
 protected:
  // Builds three levels: the top page holds left and right, and right holds inner. The relative
  // addresses resolve against the page they stand in. The log calls a frame by its name if it has
  // one, else by its parent and index, so right is "top.1" and inner "top.1.0".
  void ServeFrames() {
    pages.Serve("http://a.test/",
                "<html><head><title>Top</title></head><body>"
                "<iframe name=\"left\" src=\"left.html\"></iframe><iframe src=\"right.html\"></iframe></body></html>");
    pages.Serve("http://a.test/left.html", "<title>Left</title>");
    pages.Serve("http://a.test/right.html", "<title>Right</title><iframe src=\"inner.html\"></iframe>");
    pages.Serve("http://a.test/inner.html", "<title>Inner</title>");
  }
};

TEST_F(EngineNavTest, LocationIsEmptyBeforeTheFirstNavigation) {
  EXPECT_EQ("", browser.LocationURL());
  EXPECT_EQ("", browser.LocationName());
  EXPECT_EQ(0, browser.ReadyState());
  EXPECT_FALSE(browser.Busy());
}

TEST_F(EngineNavTest, EventsOfAPageWithFramesComeInOrderFromTheLoop) {
  ServeFrames();
  // Adds the ready state at the time of each event: 0 uninitialized, 1 loading, 3 interactive, 4
  // complete.
  log.ShowReadyState(true);
  log.Ignore({"ProgressChange"});
  browser.Navigate("http://a.test/");
  EXPECT_EQ("BeforeNavigate2 top http://a.test/ rs=0", log.Describe())
      << "the top page's BeforeNavigate2 is raised inside Navigate, nothing else";
  ASSERT_TRUE(CompleteNavigation(browser));
  // A page completes after the frames inside it: inner, then right, then top. left is done before
  // right begins. The state stays at 3 until the last frame is in and turns 4 with the top page's
  // DocumentComplete, and DownloadComplete closes the whole load once.
  EXPECT_EQ(
      "BeforeNavigate2 top http://a.test/ rs=0\n"
      "DownloadBegin rs=1\n"
      "NavigateComplete2 top http://a.test/ rs=3\n"
      "TitleChange Top rs=3\n"
      "StatusTextChange http://a.test/ rs=3\n"
      "CommandStateChange 2 0 rs=3\n"
      "CommandStateChange 1 0 rs=3\n"
      "BeforeNavigate2 left http://a.test/left.html target=left rs=3\n"
      "NavigateComplete2 left http://a.test/left.html rs=3\n"
      "DocumentComplete left http://a.test/left.html rs=3\n"
      "BeforeNavigate2 top.1 http://a.test/right.html rs=3\n"
      "NavigateComplete2 top.1 http://a.test/right.html rs=3\n"
      "BeforeNavigate2 top.1.0 http://a.test/inner.html rs=3\n"
      "NavigateComplete2 top.1.0 http://a.test/inner.html rs=3\n"
      "DocumentComplete top.1.0 http://a.test/inner.html rs=3\n"
      "DocumentComplete top.1 http://a.test/right.html rs=3\n"
      "StatusTextChange rs=3\n"
      "DocumentComplete top http://a.test/ rs=4\n"
      "DownloadComplete rs=4",
      log.Describe());
  EXPECT_EQ("http://a.test/", browser.LocationURL());
  EXPECT_EQ("Top", browser.LocationName());
  EXPECT_FALSE(browser.Busy());
  // Each frame's document hangs in its FRAME element of the parent page.
  Frame& top = browser.top();
  // An assertion, since the next line indexes the second child.
  ASSERT_EQ(2u, top.children().size());
  Frame& right = *top.children()[1];
  EXPECT_EQ("Right", right.title());
  ASSERT_NE(nullptr, right.element());
  // The script side and the frame tree must lead to the same document object, not to two copies.
  EXPECT_EQ(right.document(), right.element()->contentDocument());
  EXPECT_EQ("Inner", right.children()[0]->document()->title());
}

TEST_F(EngineNavTest, ALoadEndsWithProgressMinusOneAndAnEmptyStatusBeforeTheTopPageCompletes) {
  const std::string page = "<title>A</title><iframe src=\"f.html\"></iframe>";
  pages.Serve("http://a.test/", page);
  pages.Serve("http://a.test/f.html", "<title>F</title>");
  // Leaves the status, progress and completion events, whose order at the end of a load is the
  // subject here.
  log.Ignore({"BeforeNavigate2", "DownloadBegin", "NavigateComplete2", "TitleChange", "CommandStateChange"});
  log.ShowReadyState(true);
  Load("http://a.test/");
  // The maximum is the size of the top page alone, without its frame: 46 bytes here, so the log
  // shows 46/46 and at the end -1/46.
  const std::string size = std::to_string(page.size());
  EXPECT_EQ("StatusTextChange http://a.test/ rs=3\n"
            "ProgressChange " + size + "/" + size + " rs=3\n"
            "DocumentComplete top.0 http://a.test/f.html rs=3\n"
            "ProgressChange -1/" + size + " rs=3\n"
            "StatusTextChange rs=3\n"
            "DocumentComplete top http://a.test/ rs=4\n"
            "DownloadComplete rs=4",
            log.Describe());
}

TEST_F(EngineNavTest, EveryStepIsOneMessage) {
  pages.Serve("http://a.test/", "<title>A</title>");
  log.Ignore({"StatusTextChange", "ProgressChange", "CommandStateChange"});
  browser.Navigate("http://a.test/");
  // BeforeNavigate2 is raised inside Navigate, before any message has been dispatched.
  ASSERT_EQ(1u, log.lines().size());
  EXPECT_EQ(0u, log.lines().back().rfind("BeforeNavigate2", 0)) << log.lines().back();
  const char* const kSteps[] = {"DownloadBegin", "NavigateComplete2", "TitleChange", "DocumentComplete",
                                "DownloadComplete"};
  for (const char* step : kSteps) {
    SCOPED_TRACE(step);
    // Dispatch one message at a time until the next event shows.
    const std::size_t before = log.lines().size();
    // Ignored events add no line but may take a message of their own, so several messages can pass
    // before the next line shows. The limit of 10 ends the loop if none does.
    for (int i = 0; i < 10 && log.lines().size() == before; ++i) {
      MSG msg;
      // An empty queue fails here: the expected step was not posted.
      ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
      DispatchMessageA(&msg);
    }
    // Exactly one more line. Two events raised from one message would fail here.
    ASSERT_EQ(before + 1, log.lines().size());
    EXPECT_EQ(0u, log.lines().back().rfind(step, 0)) << log.lines().back();
  }
  EXPECT_EQ(4, browser.ReadyState());
}

TEST_F(EngineNavTest, CancelInBeforeNavigate2StopsWhatWouldFollow) {
  pages.Serve("http://a.test/", "<title>Top</title><iframe name=\"f\" src=\"f.html\"></iframe>");
  pages.Serve("http://a.test/f.html", "<title>F</title>");
  struct Case {
    const char* name;
    const char* cancel;
    const char* expected;
    // Also picks out the case in which the top page itself is cancelled: the state stays 0 because
    // no load ever starts.
    long ready_state;
    const char* location;
  };
  const Case kCases[] = {
      {"top page", "http://a.test/", "BeforeNavigate2 top http://a.test/", 0, ""},
      {"frame", "http://a.test/f.html",
       "BeforeNavigate2 top http://a.test/\nDownloadBegin\nNavigateComplete2 top http://a.test/\nTitleChange Top\n"
       "BeforeNavigate2 f http://a.test/f.html target=f\nDocumentComplete top http://a.test/\nDownloadComplete",
       4, "http://a.test/"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new browser for each case, so that the ready state and location begin empty. The served
    // pages are shared.
    tw::engine::Browser b;
    EngineLog events(b);
    events.Ignore({"StatusTextChange", "ProgressChange", "CommandStateChange"});
    // Has to be set before Navigate, which raises the top page's BeforeNavigate2 before it
    // returns.
    events.CancelNavigationTo(c.cancel);
    b.Navigate("http://a.test/");
    if (c.ready_state == 0) {
      // Known when Navigate returns: nothing is queued.
      EXPECT_EQ(c.expected, events.Describe());
      EXPECT_EQ("", PendingMessages());
    }
    ASSERT_TRUE(CompleteNavigation(b));
    // Cancelling a frame ends only that frame: it gets no further event, while the page around it
    // still completes and reaches state 4.
    EXPECT_EQ(c.expected, events.Describe());
    EXPECT_EQ(c.ready_state, b.ReadyState());
    EXPECT_EQ(c.location, b.LocationURL());
    EXPECT_EQ("", PendingMessages());
  }
}

// Stops the browser when the top page arrives.
struct StopAtNavigateComplete : tw::engine::BrowserObserver {
  // Calls Stop from inside an event, so the step that raised it must cope with its own load being
  // ended when the call returns.
  void NavigateComplete2(Frame& frame, const std::string&) override { frame.browser().Stop(); }
};

TEST_F(EngineNavTest, StopDropsTheRestAndCompletesTheDownload) {
  pages.Serve("http://a.test/", "<title>A</title><iframe src=\"f.html\"></iframe>");
  StopAtNavigateComplete stopper;
  browser.AddObserver(&stopper);
  Load("http://a.test/");
  // The observer is a local while the browser belongs to the fixture and outlives it, so it must
  // be taken off before the test returns.
  browser.RemoveObserver(&stopper);
  // Nothing is ignored in this log, so the list shows that no title, status or progress event
  // follows the stop either.
  EXPECT_EQ(
      "BeforeNavigate2 top http://a.test/\nDownloadBegin\nNavigateComplete2 top http://a.test/\nDownloadComplete",
      log.Describe());
  // The state becomes complete even though no DocumentComplete was raised.
  EXPECT_EQ(4, browser.ReadyState());
  EXPECT_FALSE(browser.Busy());
  // The stop came before the page's frames were created.
  EXPECT_TRUE(browser.top().children().empty());
}

TEST_F(EngineNavTest, ASecondNavigationAbandonsTheFirst) {
  pages.Serve("http://a.test/", "<title>A</title>");
  pages.Serve("http://b.test/", "<title>B</title>");
  log.Ignore({"StatusTextChange", "ProgressChange", "CommandStateChange"});
  browser.Navigate("http://a.test/");
  browser.Navigate("http://b.test/");
  ASSERT_TRUE(CompleteNavigation(browser));
  // Both BeforeNavigate2 events are there because each Navigate raises its own at once. The rest
  // of the first load was still queued and is dropped, so DownloadBegin shows only once.
  EXPECT_EQ(
      "BeforeNavigate2 top http://a.test/\nBeforeNavigate2 top http://b.test/\nDownloadBegin\n"
      "NavigateComplete2 top http://b.test/\nTitleChange B\nDocumentComplete top http://b.test/\nDownloadComplete",
      log.Describe());
  EXPECT_TRUE(browser.travel_log().BackEntries().empty()) << "the abandoned page is not in the travel log";
}

TEST_F(EngineNavTest, RefreshReloadsWithoutNavigationEvents) {
  pages.Serve("http://a.test/", "<title>Old</title>");
  Load("http://a.test/");
  // Replaces what is served at the same address, so the new title proves that the page was fetched
  // again.
  pages.Serve("http://a.test/", "<title>New</title>");
  log.Clear();
  log.ShowReadyState(true);
  browser.Refresh2(REFRESH_COMPLETELY);
  ASSERT_TRUE(CompleteNavigation(browser));
  // No BeforeNavigate2, NavigateComplete2 or DocumentComplete, and the state goes from 1 straight
  // to 4. A host that waits for DocumentComplete hears nothing of a refresh.
  EXPECT_EQ("DownloadBegin rs=1\nTitleChange New rs=1\nDownloadComplete rs=4", log.Describe());
  EXPECT_EQ("New", browser.LocationName());
  EXPECT_EQ(REFRESH_COMPLETELY, browser.last_refresh_level());
  // The current travel log entry takes the new title.
  EXPECT_EQ("New", browser.travel_log().Current()->title);
}

TEST_F(EngineNavTest, RefreshBeforeAnyPageDoesNothing) {
  browser.Refresh();
  // With no page there is nothing to wait for, and waiting must still succeed.
  ASSERT_TRUE(CompleteNavigation(browser));
  EXPECT_EQ("", log.Describe());
}

TEST_F(EngineNavTest, ANamedTargetNavigatesThatFrameOnly) {
  pages.Serve("http://a.test/", "<title>Top</title><iframe name=\"main\" src=\"1.html\"></iframe>");
  pages.Serve("http://a.test/1.html", "<title>One</title>");
  pages.Serve("http://a.test/2.html", "<title>Two</title>");
  Load("http://a.test/");
  log.Clear();
  // The third argument names the frame to load into.
  browser.Navigate("http://a.test/2.html", 0, "main");
  ASSERT_TRUE(CompleteNavigation(browser));
  // The download events enclose a frame's load as they do a full one. Nothing is raised for the
  // top page, and the frame's title brings no TitleChange.
  EXPECT_EQ(
      "BeforeNavigate2 main http://a.test/2.html target=main\nDownloadBegin\n"
      "NavigateComplete2 main http://a.test/2.html\nDocumentComplete main http://a.test/2.html\nDownloadComplete",
      log.Describe());
  EXPECT_EQ("http://a.test/", browser.LocationURL());
  EXPECT_EQ("Two", browser.top().FindFrame("main")->title());
  EXPECT_EQ(4, browser.ReadyState());
}

TEST_F(EngineNavTest, AFrameNavigationThatCutsShortTheTopPageCompletesIt) {
  pages.Serve("http://a.test/", "<title>Top</title><iframe name=\"main\" src=\"1.html\"></iframe>");
  pages.Serve("http://a.test/1.html", "<title>One</title>");
  pages.Serve("http://a.test/2.html", "<title>Two</title>");
  pages.Serve("http://b.test/", "<title>B</title>");
  Load("http://a.test/");
  // Only begun: no message is dispatched before the next call, so the page of b.test does not
  // arrive.
  browser.Navigate("http://b.test/");
  browser.Navigate("http://a.test/2.html", 0, "main");
  ASSERT_TRUE(CompleteNavigation(browser));
  // The old top page is still the one shown. It has to be complete again, with the state back at
  // 4, or the browser would stay busy for a load that was given up.
  EXPECT_EQ("http://a.test/", browser.LocationURL());
  EXPECT_EQ("Two", browser.top().FindFrame("main")->title());
  EXPECT_EQ(4, browser.ReadyState());
  EXPECT_FALSE(browser.Busy());
}

TEST_F(EngineNavTest, ARefreshMetaGoesOnAfterItsSecondsOnTheClock) {
  pages.Serve("http://a.test/next.html", "<title>Next</title>");
  pages.Serve("http://b.test/x", "<title>X</title>");
  struct Case {
    const char* content;
    unsigned ms;          // when it goes on
    const char* goes_to;  // "" reloads the page
  };
  // The forms accepted: a comma or semicolon after the number, spaces around the parts, any case
  // of "url", quotes, or an address without "url=". Fractions are dropped, so 2.5 waits 2000 ms. A
  // number alone reloads the page.
  const Case kCases[] = {
      {"2; url=next.html", 2000, "http://a.test/next.html"},
      {"1 , Url = \"http://b.test/x\"", 1000, "http://b.test/x"},
      {"2.5;next.html", 2000, "http://a.test/next.html"},
      {" 3 ", 3000, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.content);
    // The attribute is put in single quotes because one of the contents holds double quotes.
    pages.Serve("http://a.test/", std::string("<html><head><meta http-equiv=\"Refresh\" content='") + c.content +
                                      "'><title>A</title></head></html>");
    tw::engine::Browser b;
    EngineLog events(b);
    events.Ignore({"StatusTextChange", "ProgressChange", "CommandStateChange"});
    b.Navigate("http://a.test/");
    ASSERT_TRUE(CompleteNavigation(b));
    events.Clear();
    // One millisecond short, 1999 for the first case. The clock is moved by hand, so the test
    // takes no real time.
    clock.advance(c.ms - 1);
    ASSERT_TRUE(CompleteNavigation(b));
    EXPECT_EQ("", events.Describe()) << "not before its time";
    // Served before the time is up, for the case that reloads: its new title shows the fetch, and
    // having no refresh of its own it ends the chain.
    pages.Serve("http://a.test/", "<title>Again</title>");
    clock.advance(1);
    ASSERT_TRUE(CompleteNavigation(b));
    // An empty address stands for a reload, which raises the events of a refresh and not those of
    // a navigation.
    if (*c.goes_to) {
      EXPECT_EQ(std::string("BeforeNavigate2 top ") + c.goes_to, events.lines().at(0));
      EXPECT_EQ(c.goes_to, b.LocationURL());
    } else {
      EXPECT_EQ("DownloadBegin\nTitleChange Again\nDownloadComplete", events.Describe());
      EXPECT_EQ("http://a.test/", b.LocationURL());
    }
  }
}

TEST_F(EngineNavTest, ARefreshMetaReloadsAgainAndAgainUntilStopOrAnotherPage) {
  const std::string refreshing = "<meta http-equiv=\"refresh\" content=\"5\"><title>A</title>";
  pages.Serve("http://a.test/", refreshing);
  pages.Serve("http://b.test/", "<title>B</title>");
  // Leaves DownloadBegin as the mark of each reload, together with the navigation events of
  // another page.
  log.Ignore({"StatusTextChange", "ProgressChange", "CommandStateChange", "TitleChange", "DownloadComplete"});
  struct Case {
    const char* name;
    std::function<void()> then;  // after the first reload
    const char* expected;
  };
  // Each case acts after the first reload, when the next one is already waiting. One DownloadBegin
  // means that this waiting reload was stopped, two that it ran. The last case shows that the
  // download control counts for a reload that was due before the flag was set.
  const Case kCases[] = {
      {"left alone", [] {}, "DownloadBegin\nDownloadBegin"},
      {"stopped", [&] { browser.Stop(); }, "DownloadBegin"},
      {"another page", [&] { Load("http://b.test/"); },
       "DownloadBegin\nBeforeNavigate2 top http://b.test/\nDownloadBegin\nNavigateComplete2 top http://b.test/\n"
       "DocumentComplete top http://b.test/"},
      // Last: the download control stays with the browser.
      {"no client pull", [&] { browser.SetDownloadControl(DLCTL_NO_CLIENTPULL); }, "DownloadBegin"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Load("http://a.test/");
    // Removes the events of the first load, so that only what the clock sets off is counted.
    log.Clear();
    clock.advance(5000);
    ASSERT_TRUE(CompleteNavigation(browser));
    c.then();
    clock.advance(5000);
    ASSERT_TRUE(CompleteNavigation(browser));
    EXPECT_EQ(c.expected, log.Describe());
  }
}

TEST_F(EngineNavTest, AMetaThatIsNoRefreshOrHasNoNumberIsNotFollowed) {
  // The first three have no number to wait for. The fourth uses name where http-equiv is needed,
  // and the fifth shows that the word must match as a whole.
  const char* const kPages[] = {
      "<meta http-equiv=\"refresh\" content=\"soon; url=http://b.test/\">",
      "<meta http-equiv=\"refresh\" content=\"\">",
      "<meta http-equiv=\"refresh\">",
      "<meta name=\"refresh\" content=\"1; url=http://b.test/\">",
      "<meta http-equiv=\"refreshed\" content=\"1; url=http://b.test/\">",
  };
  pages.Serve("http://b.test/", "<title>B</title>");
  for (const char* page : kPages) {
    SCOPED_TRACE(page);
    pages.Serve("http://a.test/", std::string(page) + "<title>A</title>");
    Load("http://a.test/");
    log.Clear();
    // A minute is well past the one second that two of the pages ask for, so a refresh wrongly
    // taken up would show.
    clock.advance(60000);
    ASSERT_TRUE(CompleteNavigation(browser));
    EXPECT_EQ("", log.Describe());
    EXPECT_EQ("http://a.test/", browser.LocationURL());
  }
}

TEST_F(EngineNavTest, PagesShownAtTheTopEnterTheUrlHistoryFramesAndErrorPagesDoNot) {
  ScopedRegistry registry;
  ServeFrames();
  // Loads four pages in all, the top one and three in frames, of which only the top one may be
  // recorded.
  Load("http://a.test/");
  Load("about:blank");
  // There is no such file, so the error page is shown, and its address must stay out of the
  // history.
  Load("file:///no/such/page.html");
  // S_FALSE, for a thread that is already initialized, is a success too and needs its
  // CoUninitialize just the same.
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  IUrlHistoryStg2* history = nullptr;
  ASSERT_EQ(S_OK, CoCreateInstance(CLSID_CUrlHistory, nullptr, CLSCTX_INPROC_SERVER, IID_IUrlHistoryStg2,
                                   reinterpret_cast<void**>(&history)));
  IEnumSTATURL* e = nullptr;
  ASSERT_EQ(S_OK, history->EnumUrls(&e));
  std::string seen;
  STATURL st{};
  ULONG got = 0;
  while (e->Next(1, &st, &got) == S_OK && got == 1) {
    // Narrowing each character is enough because the addresses and titles used here are plain
    // ASCII.
    for (const WCHAR* w = st.pwcsUrl; *w; ++w) seen += static_cast<char>(*w);
    seen += " ";
    // An entry may come without a title, so the pointer is checked first.
    for (const WCHAR* w = st.pwcsTitle; w && *w; ++w) seen += static_cast<char>(*w);
    seen += "\n";
    // The enumerator hands over both strings, and the caller has to free them on each round.
    CoTaskMemFree(st.pwcsUrl);
    CoTaskMemFree(st.pwcsTitle);
  }
  // Both interfaces are released before COM is shut down on this thread.
  e->Release();
  history->Release();
  CoUninitialize();
  EXPECT_EQ("http://a.test/ Top\n", seen);
}

}  // namespace
}  // namespace tw::testing
