// The WebBrowser object's events as a sink sees them: order and arguments,
// the frames' own objects, a cancel that stops the rest, new windows.
#include "engine_com_fixture.h"

namespace tw::testing {
namespace {

// Serves one page with two frames, the first named and the second not, so that the log can show
// both a filled and an empty target.
class EngineComEventsTest : public EngineComTest {
 protected:
  void ServeFrames() {
    pages.Serve("http://a.test/",
                "<title>Top</title><iframe name=\"left\" src=\"left.html\"></iframe>"
                "<iframe src=\"right.html\"></iframe>");
    pages.Serve("http://a.test/left.html", "<title>Left</title>");
    pages.Serve("http://a.test/right.html", "<title>Right</title>");
  }
};

TEST_F(EngineComEventsTest, EventsOfAPageWithFramesComeInOrderWithTheirArguments) {
  ServeFrames();
  // These two events are left out so that the remaining sequence can be compared line by line.
  sink->ignored = {"ProgressChange", "StatusTextChange"};
  Load(u"http://a.test/");
  // Each frame runs through its own BeforeNavigate2, NavigateComplete2 and DocumentComplete. The
  // top page's DocumentComplete has to wait for both frames, and is the first line with rs=4.
  EXPECT_EQ(
      "BeforeNavigate2 top http://a.test/ flags=0 target= post= headers= rs=0\n"
      "DownloadBegin rs=1\n"
      "NavigateComplete2 top http://a.test/ rs=3\n"
      "SetSecureLockIcon 0 rs=3\n"
      "TitleChange Top rs=3\n"
      "CommandStateChange 2 0 rs=3\n"
      "CommandStateChange 1 0 rs=3\n"
      "BeforeNavigate2 frame0 http://a.test/left.html flags=0 target=left post= headers= rs=3\n"
      "NavigateComplete2 frame0 http://a.test/left.html rs=3\n"
      "DocumentComplete frame0 http://a.test/left.html rs=3\n"
      "BeforeNavigate2 frame1 http://a.test/right.html flags=0 target= post= headers= rs=3\n"
      "NavigateComplete2 frame1 http://a.test/right.html rs=3\n"
      "DocumentComplete frame1 http://a.test/right.html rs=3\n"
      "DocumentComplete top http://a.test/ rs=4\n"
      "DownloadComplete rs=4",
      sink->Describe());
  EXPECT_EQ("http://a.test/", LocationURL());
}

TEST_F(EngineComEventsTest, AFramesObjectIsItsOwnAndTellsTheFramesPage) {
  ServeFrames();
  Load(u"http://a.test/");
  ASSERT_EQ(2u, sink->frames.size());
  IWebBrowser2* left = nullptr;
  // QueryInterface adds a reference, which keeps this object usable after its frame is gone; the
  // Release at the end of the test balances it.
  ASSERT_EQ(S_OK, sink->frames[0]->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&left)));
  EXPECT_NE(static_cast<IUnknown*>(web), static_cast<IUnknown*>(left));
  BSTR url = nullptr, name = nullptr;
  ASSERT_EQ(S_OK, left->get_LocationURL(&url));
  ASSERT_EQ(S_OK, left->get_LocationName(&name));
  EXPECT_EQ("http://a.test/left.html", Narrow(url));
  EXPECT_EQ("Left", Narrow(name));
  // Starts as VARIANT_TRUE so that a call which succeeds without writing its result fails the
  // check.
  VARIANT_BOOL top = VARIANT_TRUE;
  EXPECT_EQ(S_OK, left->get_TopLevelContainer(&top));
  EXPECT_EQ(VARIANT_FALSE, top);
  SysFreeString(url);
  SysFreeString(name);

  // A new page drops the old frames: their objects answer E_FAIL.
  pages.Serve("http://b.test/", "<title>B</title>");
  Load(u"http://b.test/");
  // The string was freed above, so the pointer is cleared before it is passed again.
  url = nullptr;
  EXPECT_EQ(E_FAIL, left->get_LocationURL(&url));
  left->Release();
}

TEST_F(EngineComEventsTest, ACancelInBeforeNavigate2StopsTheRest) {
  struct Case {
    const char* name;
    const char16_t* url;
    const char* cancelled;
    const char* expected_last;
    const char* expected_location;
  };
  // The order matters: the first case expects an empty location, which holds only while nothing
  // has loaded. The second case does load the page, with only its left frame cancelled, so the
  // events run on to DownloadComplete.
  const Case cases[] = {
      {"the page", u"http://a.test/", "http://a.test/", "BeforeNavigate2 top http://a.test/", ""},
      {"one frame", u"http://a.test/", "http://a.test/left.html", "DownloadComplete", "http://a.test/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServeFrames();
    sink->lines.clear();
    sink->cancel_urls = {c.cancelled};
    Load(c.url);
    ASSERT_FALSE(sink->lines.empty());
    // rfind with position 0 is a "starts with" test, so the flags and other arguments after the
    // address need not be spelled out.
    EXPECT_EQ(0u, sink->lines.back().rfind(c.expected_last, 0)) << sink->Describe();
    // The search names frame0 because in the second case the top page and frame1 still log their
    // own NavigateComplete2.
    EXPECT_EQ(std::string::npos, sink->Describe().find(std::string("NavigateComplete2 ") + "frame0"))
        << "the left frame never loads in either case";
    EXPECT_EQ(c.expected_location, LocationURL());
  }
}

TEST_F(EngineComEventsTest, PostDataAndHeadersReachBeforeNavigate2AsGiven) {
  pages.Serve("http://a.test/form", "<title>Form</title>");
  sink->ignored = {"DownloadBegin", "NavigateComplete2", "SetSecureLockIcon", "TitleChange", "StatusTextChange",
                   "ProgressChange", "CommandStateChange", "DocumentComplete", "DownloadComplete"};
  // None of these is initialised, so each gets its type before use. The VT_EMPTY target shows in
  // the log as an empty "target=".
  VARIANT url, flags, target, post, headers;
  V_VT(&url) = VT_BSTR;
  V_BSTR(&url) = SysAllocString(u"http://a.test/form");
  V_VT(&flags) = VT_I4;
  V_I4(&flags) = navNoHistory;
  V_VT(&target) = VT_EMPTY;
  V_VT(&post) = VT_ARRAY | VT_UI1;
  // Three bytes for "q=1" with no terminating null: the array carries its own length.
  V_ARRAY(&post) = SafeArrayCreateVector(VT_UI1, 0, 3);
  std::memcpy(V_ARRAY(&post)->pvData, "q=1", 3);
  V_VT(&headers) = VT_BSTR;
  V_BSTR(&headers) = SysAllocString(u"X-A: 1\r\n");
  ASSERT_EQ(S_OK, web->Navigate2(&url, &flags, &target, &post, &headers));
  const std::string expected = "BeforeNavigate2 top http://a.test/form flags=2 target= post=q=1 headers=X-A: 1\r\n rs=0";
  // Checked before the navigation is completed, which shows that the event comes during the call.
  // The same check after completion shows that it isn't raised a second time.
  EXPECT_EQ(expected, sink->Describe()) << "raised inside Navigate2";
  ASSERT_TRUE(CompleteNavigation(*engine));
  EXPECT_EQ(expected, sink->Describe());
  // Frees the two strings and the byte array. The flags and the target own no memory, so they are
  // left out.
  for (VARIANT* v : {&url, &post, &headers}) VariantClear(v);
}

TEST_F(EngineComEventsTest, ANewWindowGoesToTheBrowserTheSinkAnswers) {
  pages.Serve("http://a.test/", "<title>A</title>");
  pages.Serve("http://b.test/", "<title>B</title>");
  Load(u"http://a.test/");
  IWebBrowser2* other = Create();
  ASSERT_NE(nullptr, other);
  sink->new_window = other;
  sink->lines.clear();
  PageOpensWindow(*engine, "http://b.test/");
  ASSERT_TRUE(CompleteNavigation(*engine));
  tw::engine::Browser* target = tw::engine::com::BrowserOf(other);
  // The address loads in the other browser, so that one has to be completed as well before its
  // location is read.
  ASSERT_TRUE(CompleteNavigation(*target));
  EXPECT_EQ("NewWindow2 rs=4", sink->Describe()) << "NewWindow3 only when NewWindow2 names no browser";
  EXPECT_EQ("http://b.test/", target->LocationURL());
  // Cleared before the Release so that the sink no longer names an object the test has given up.
  sink->new_window = nullptr;
  other->Release();
}

TEST_F(EngineComEventsTest, AnHttpsPageShowsTheLock) {
  pages.Serve("https://s.test/", "<title>S</title>");
  // Everything but the lock event is ignored. The http page in the first test reports 0 at the
  // same point, where this one reports 6.
  sink->ignored = {"BeforeNavigate2", "DownloadBegin", "NavigateComplete2", "TitleChange", "StatusTextChange",
                   "ProgressChange", "CommandStateChange", "DocumentComplete", "DownloadComplete"};
  Load(u"https://s.test/");
  EXPECT_EQ("SetSecureLockIcon 6 rs=3", sink->Describe());
}

}  // namespace
}  // namespace tw::testing
