// What a page does by itself, and who answers: new windows, closing its
// own window, script errors, messages, right clicks and link clicks.
#include <cstring>

#include "engine_fixture.h"
#include "platform/testing/msgbox.h"
#include "platform/testing/registry.h"

namespace tw::testing {
namespace {

// Starts each test with a page and its frame "f" already loaded. The log is cleared after that
// load, so a test sees only the events it causes itself.
class EnginePageTest : public EngineTest {
 protected:
  void SetUp() override {
    pages.Serve("http://a.test/", "<title>A</title><iframe name=\"f\" src=\"f.html\"></iframe>");
    pages.Serve("http://a.test/f.html", "<title>F</title>");
    pages.Serve("http://b.test/", "<title>B</title>");
    Load("http://a.test/");
    log.Clear();
    log.Ignore({"StatusTextChange", "ProgressChange", "CommandStateChange"});
  }
  // Joins the top frame's recorded decisions with line breaks and none at the ends: "a" and "b"
  // give "a\nb". Decisions of child frames are not included.
  std::string Decisions() {
    std::string out;
    for (const auto& d : browser.top().decisions()) out += (out.empty() ? "" : "\n") + d;
    return out;
  }
};

// A browser supplied in NewWindow2 settles the question, so NewWindow3 is not raised. The
// navigation's events go to the supplied browser, and the opener logs nothing more.
TEST_F(EnginePageTest, NewWindowGoesToTheBrowserTheHostGives) {
  tw::engine::Browser other;
  EngineLog other_log(other);
  other_log.Ignore({"StatusTextChange", "ProgressChange", "CommandStateChange", "TitleChange"});
  log.SetNewWindowBrowser(&other);
  PageOpensWindow(browser, "http://b.test/");
  ASSERT_TRUE(CompleteNavigation(browser));
  ASSERT_TRUE(CompleteNavigation(other));
  EXPECT_EQ("NewWindow2", log.Describe());
  EXPECT_EQ("BeforeNavigate2 top http://b.test/\nDownloadBegin\nNavigateComplete2 top http://b.test/\n"
            "DocumentComplete top http://b.test/\nDownloadComplete",
            other_log.Describe());
}

// A cancel ends the matter at NewWindow2. Without a cancel or a browser the engine goes on to ask
// with NewWindow3, which carries the address, and only then gives up. In both cases the opener
// stays on its page.
TEST_F(EnginePageTest, NewWindowCancelledOrUnansweredOpensNothing) {
  struct Case {
    const char* name;
    bool cancel;
    const char* events;
    const char* decision;
  };
  constexpr Case kCases[] = {
      {"cancelled", true, "NewWindow2", "window http://b.test/ cancelled"},
      {"unanswered", false, "NewWindow2\nNewWindow3 http://b.test/ flags=0x86", "window http://b.test/ not opened"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    log.CancelNewWindows(c.cancel);
    PageOpensWindow(browser, "http://b.test/");
    ASSERT_TRUE(CompleteNavigation(browser));
    EXPECT_EQ(c.events, log.Describe());
    // Clearing the log does not clear the decisions, which pile up over the cases, so only the
    // last one is compared.
    EXPECT_EQ(c.decision, browser.top().decisions().back());
    EXPECT_EQ("http://a.test/", browser.LocationURL());
  }
}

// The cancel keeps the check short: reaching NewWindow2 is enough to show that "_blank" takes the
// new window path.
TEST_F(EnginePageTest, ABlankTargetAsksForANewWindow) {
  log.CancelNewWindows(true);
  PageClicksLink(browser, browser.top(), "http://b.test/", "_blank");
  ASSERT_TRUE(CompleteNavigation(browser));
  EXPECT_EQ("NewWindow2", log.Describe());
}

TEST_F(EnginePageTest, ClosingItselfAsksFirst) {
  struct Case {
    const char* name;
    bool cancel;
    const char* events;
  };
  // Both cases use the same browser, so the one that ends in Quit comes last.
  constexpr Case kCases[] = {
      {"kept open", true, "WindowClosing"},
      {"closed", false, "WindowClosing\nQuit"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    log.CancelWindowClosing(c.cancel);
    PageClosesItself(browser);
    ASSERT_TRUE(CompleteNavigation(browser));
    EXPECT_EQ(c.events, log.Describe());
  }
}

// A host that takes over the page's boxes and menus when told to.
struct Host : tw::engine::BrowserHost {
  // The answer given to all three questions. True means the host has dealt with it and the engine
  // shows nothing; false leaves it to the engine. Calls are recorded in seen either way.
  bool handles = false;
  std::vector<std::string> seen;
  bool ShowContextMenu(int kind, POINT) override {
    seen.push_back("menu " + std::to_string(kind));
    return handles;
  }
  bool ShowScriptError(long line, long, long, const std::string& message, const std::string& url,
                       bool& keep_running) override {
    // Only the line, message and address are kept, and keep_running is left as it came in.
    seen.push_back("script error " + std::to_string(line) + " " + message + " " + url);
    return handles;
  }
  bool ShowMessage(const std::string& text, const std::string&, UINT) override {
    seen.push_back("message " + text);
    return handles;
  }
};

TEST_F(EnginePageTest, TheHostAnswersFirstThenTheEngineShowsItsOwn) {
  MessageBoxes boxes;
  Host host;
  browser.SetHost(&host);

  host.handles = true;
  PageScriptError(browser, 3, 7, 5, "x is undefined");
  PageShowsMessage(browser, "hello");
  PageContextMenu(browser, tw::engine::kMenuAnchor, POINT{10, 20});
  EXPECT_EQ((std::vector<std::string>{"script error 3 x is undefined http://a.test/", "message hello", "menu 5"}),
            host.seen);
  // With the host handling everything, there must be neither a message box nor a recorded
  // decision.
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_TRUE(browser.top().decisions().empty());

  host.handles = false;
  // The answer is lined up before the page shows its message. The script error and the menu do not
  // go through a message box, so exactly one is counted below.
  boxes.Answer(IDOK, "hello");
  PageScriptError(browser, 3, 7, 5, "x is undefined");
  PageShowsMessage(browser, "hello");
  PageContextMenu(browser, tw::engine::kMenuDefault, POINT{10, 20});
  ASSERT_EQ(1u, boxes.shown().size());
  EXPECT_EQ("Microsoft Internet Explorer", boxes.shown()[0].caption);
  // A script error or message that was shown leaves no decision; of the three, only the menu does.
  EXPECT_EQ("context menu 0 shown", Decisions());
  // The script-error window stays open, modeless, until someone closes it.
  HWND error = FindWindowA("Internet Explorer_TridentDlgFrame", nullptr);
  ASSERT_NE(nullptr, error);
  char title[64] = {};
  GetWindowTextA(error, title, sizeof title);
  EXPECT_NE(nullptr, std::strstr(title, "Script"));
  EXPECT_NE(nullptr, std::strstr(title, "Error"));
  // SendMessage returns after the window has handled the close, so the next line can check at
  // once. Closing it also matters to the test for silent downloads, which expects to find no
  // window of this class.
  SendMessageA(error, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(error));
  // The host is a local, so the browser must let go of it before the test returns.
  browser.SetHost(nullptr);
}

// Nobody is asked and no window opens, but the suppressed error still leaves a decision, unlike
// one that was shown.
TEST_F(EnginePageTest, SilentDownloadControlHidesScriptErrors) {
  browser.SetDownloadControl(DLCTL_SILENT);
  PageScriptError(browser, 1, 1, 1, "oops");
  EXPECT_EQ(nullptr, FindWindowA("Internet Explorer_TridentDlgFrame", nullptr));
  EXPECT_EQ("script error not shown", Decisions());
}

TEST_F(EnginePageTest, ALinkClickNavigatesItsFrameAsAHyperlink) {
  // With no target the click loads into the frame that holds the link. The log carries flags=0x40,
  // which navigations made through Navigate do not show.
  PageClicksLink(browser, *browser.top().children()[0], "http://b.test/");
  ASSERT_TRUE(CompleteNavigation(browser));
  EXPECT_EQ("BeforeNavigate2 f http://b.test/ flags=0x40\nDownloadBegin\nNavigateComplete2 f http://b.test/\n"
            "DocumentComplete f http://b.test/\nDownloadComplete",
            log.Describe());
  log.Clear();
  // The same link with "_top" leaves the frame and replaces the whole page, so this time the
  // browser's location changes.
  PageClicksLink(browser, *browser.top().children()[0], "http://b.test/", "_top");
  ASSERT_TRUE(CompleteNavigation(browser));
  EXPECT_EQ("http://b.test/", browser.LocationURL());
}

TEST_F(EnginePageTest, GoHomeOpensTheStartPageOfTheSettings) {
  struct Case {
    const char* name;
    const char* start_page;  // nullptr: none set
    const char* expected;
  };
  constexpr Case kCases[] = {
      {"set", "http://b.test/", "http://b.test/"},
      {"none", nullptr, "about:blank"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so the start page set by the first is gone when the second expects
    // the fallback to about:blank.
    ScopedRegistry registry;
    if (c.start_page)
      registry.SetString("HKCU\\Software\\Microsoft\\Internet Explorer\\Main", "Start Page", c.start_page);
    browser.GoHome();
    ASSERT_TRUE(CompleteNavigation(browser));
    EXPECT_EQ(c.expected, browser.LocationURL());
  }
}

}  // namespace
}  // namespace tw::testing
