// The travel log: entries nearest first, capped, frames not recorded, and
// moves through history that add nothing.
#include <engine/travel_log.h>

#include "engine_fixture.h"

namespace tw::testing {
namespace {

using tw::engine::TravelEntry;
using tw::engine::TravelLog;

// Checks the log of visited pages twice: by itself, with short strings of operations, and inside a
// browser that loads pages and travels between them. The log is flattened to one string, so a
// single comparison covers the page shown, both lists and their order. The browser tests let a
// navigation complete before they read the log, because a travel takes effect when its page
// arrives. In those tests the member named log collects browser events, while the history itself
// is browser.travel_log().
std::string Urls(const std::vector<TravelEntry>& entries) {
  std::string out;
  for (const auto& e : entries) out += (out.empty() ? "" : " ") + e.url;
  return out;
}

// "back | current | forward", each list nearest first.
std::string State(const TravelLog& log) {
  // An empty log has no current entry, shown as "-", so it reads " | - | ".
  return Urls(log.BackEntries()) + " | " + (log.Current() ? log.Current()->url : "-") + " | " +
         Urls(log.ForwardEntries());
}

TEST(EngineTravelLogTest, AddTravelReplaceAndCap) {
  struct Case {
    const char* name;
    const char* ops;  // a<x>: add x; r<x>: replace current by x; b / f: travel back / forward
    const char* expected;
  };
  // With "a1a2a3bb" the current page goes from 3 to 2 to 1, and the forward list reads "2 3"
  // because 2 is the nearer. The cap of three counts the current entry: after four adds 4, 3 and 2
  // remain and 1 is gone.
  constexpr Case kCases[] = {
      {"empty", "", " | - | "},
      {"adds", "a1a2a3", "2 1 | 3 | "},
      {"back twice", "a1a2a3bb", " | 1 | 2 3"},
      {"back past the start stays", "a1bbb", " | 1 | "},
      {"add drops forward", "a1a2a3bba4", "1 | 4 | "},
      {"forward", "a1a2bf", "1 | 2 | "},
      {"replace", "a1a2r9", "1 | 9 | "},
      {"replace on empty adds", "r9", " | 9 | "},
      {"cap drops the oldest", "a1a2a3a4", "3 2 | 4 | "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TravelLog log(3);
    // An operation that takes a page steps p on to its digit, and the loop's own step then reaches
    // the next operation. An a or r must therefore be followed by a character.
    for (const char* p = c.ops; *p; ++p) {
      switch (*p) {
        case 'a': log.Add({std::string(1, *++p), ""}); break;
        case 'r': log.ReplaceCurrent({std::string(1, *++p), ""}); break;
        case 'b': log.Travel(-1); break;
        case 'f': log.Travel(1); break;
      }
    }
    EXPECT_EQ(c.expected, State(log));
  }
}

class EngineTravelTest : public EngineTest {
 protected:
  void SetUp() override {
    // Each page holds a frame, so a log that recorded frames would show additional entries in the
    // tests below.
    for (const char* name : {"a", "b", "c"})
      pages.Serve(std::string("http://") + name + ".test/",
                  std::string("<title>") + name + "</title><iframe src=\"f.html\"></iframe>");
    pages.Serve("http://a.test/f.html", "<title>frame</title>");
    // The event strings compared below hold CommandStateChange lines and nothing else, so the
    // other events have to be ignored here or in the test.
    log.Ignore({"StatusTextChange", "ProgressChange", "TitleChange", "DownloadBegin", "DownloadComplete"});
  }
  std::string Titles(const std::vector<TravelEntry>& entries) {
    std::string out;
    for (const auto& e : entries) out += (out.empty() ? "" : " ") + e.title;
    return out;
  }
};

TEST_F(EngineTravelTest, TopPagesAreRecordedWithTheirTitlesAndFramesAreNot) {
  Load("http://a.test/");
  Load("http://b.test/");
  Load("http://c.test/");
  // c is the current page and so in neither list. A title that reached the log too late, or one
  // taken from the frame, would show here.
  EXPECT_EQ("b a", Titles(browser.travel_log().BackEntries()));
  EXPECT_EQ("http://b.test/ http://a.test/", Urls(browser.travel_log().BackEntries()));
  EXPECT_TRUE(browser.travel_log().ForwardEntries().empty());
}

TEST_F(EngineTravelTest, GoingBackAndForwardMovesWithoutAddingAndReportsCommandState) {
  Load("http://a.test/");
  Load("http://b.test/");
  // Drops the events of the two loads, so that the description covers the travel alone.
  log.Clear();
  log.Ignore({"BeforeNavigate2", "NavigateComplete2", "DocumentComplete"});
  ASSERT_TRUE(browser.GoBack());
  ASSERT_TRUE(CompleteNavigation(browser));
  EXPECT_EQ("http://a.test/", browser.LocationURL());
  EXPECT_EQ(" | http://a.test/ | http://b.test/", State(browser.travel_log()));
  // Command 2 is back and command 1 is forward. On the first page back is turned off and forward
  // on; the return to the last page below reports the opposite.
  EXPECT_EQ("CommandStateChange 2 0\nCommandStateChange 1 1", log.Describe());
  EXPECT_FALSE(browser.GoBack()) << "nothing before the first page";
  log.Clear();
  ASSERT_TRUE(browser.GoForward());
  ASSERT_TRUE(CompleteNavigation(browser));
  EXPECT_EQ("http://a.test/ | http://b.test/ | ", State(browser.travel_log()));
  EXPECT_EQ("CommandStateChange 2 1\nCommandStateChange 1 0", log.Describe());
  EXPECT_FALSE(browser.GoForward());
}

TEST_F(EngineTravelTest, GoBackCalledAgainBeforeThePageArrivesStepsOnFromTheFirstTarget) {
  Load("http://a.test/");
  Load("http://b.test/");
  Load("http://c.test/");
  ASSERT_TRUE(browser.GoBack());
  // This step counts from b, the target still on its way, and not from c, the page shown. The
  // third call is refused because the target is then already the first page.
  ASSERT_TRUE(browser.GoBack());
  EXPECT_FALSE(browser.GoBack()) << "nothing before the first page";
  ASSERT_TRUE(CompleteNavigation(browser));
  EXPECT_EQ("http://a.test/", browser.LocationURL());
  // One arrival has moved the log by two entries, and both skipped pages are ahead, nearest first.
  EXPECT_EQ(" | http://a.test/ | http://b.test/ http://c.test/", State(browser.travel_log()));
  ASSERT_TRUE(browser.GoForward());
  ASSERT_TRUE(browser.GoForward());
  ASSERT_TRUE(CompleteNavigation(browser));
  EXPECT_EQ("http://c.test/", browser.LocationURL());
  // Once a travel has arrived the next one starts from the page shown.
  ASSERT_TRUE(browser.GoBack());
  ASSERT_TRUE(CompleteNavigation(browser));
  EXPECT_EQ("http://b.test/", browser.LocationURL());
}

TEST_F(EngineTravelTest, ACancelledGoBackLeavesTheLogAsItWas) {
  Load("http://a.test/");
  Load("http://b.test/");
  log.CancelNavigationTo("http://a.test/");
  // The call still succeeds, since the travel is cancelled only after it has begun. Had the log
  // moved at the call, a would be the current entry below.
  ASSERT_TRUE(browser.GoBack());
  ASSERT_TRUE(CompleteNavigation(browser));
  EXPECT_EQ("http://b.test/", browser.LocationURL());
  EXPECT_EQ("http://a.test/ | http://b.test/ | ", State(browser.travel_log()));
}

TEST_F(EngineTravelTest, NoHistoryReplacesAndFrameLinksAddNothing) {
  Load("http://a.test/");
  Load("http://b.test/", navNoHistory);
  // The entry of a is overwritten by b, so the back list is empty instead of holding a.
  EXPECT_EQ(" | http://b.test/ | ", State(browser.travel_log()));
  Load("http://a.test/");
  // The link is followed in the page's frame: the frame's address changes to c while the log keeps
  // the same two entries.
  PageClicksLink(browser, *browser.top().children()[0], "http://c.test/");
  ASSERT_TRUE(CompleteNavigation(browser));
  EXPECT_EQ("http://b.test/ | http://a.test/ | ", State(browser.travel_log()));
  EXPECT_EQ("http://c.test/", browser.top().children()[0]->url());
}

}  // namespace
}  // namespace tw::testing
