// Every navigation of a tab passes the view's decision point: mail links,
// the URL filter, the navigation lock and the search box.
#include "view_fixture.h"

#include "platform/testing/shell.h"

namespace tw::testing {
namespace {

using NavigationTest = ViewTest;

TEST_F(NavigationTest, MailLinksGoToTheMailProgramWithTheAddressEncoded) {
  struct Case {
    const char* name;
    const char* link;
    bool do_not_mail;
    bool user_mailer;
    const char* argument;
    const char* expected;  // the mailer's argument; nullptr: not started
  };
  // A percent sign followed by two hex digits is taken as already encoded: %40 stays %40, while
  // the lone one in "100%" becomes %25. A quote becomes %22 and a backslash %5C, so an address
  // placed inside "\"%M\"" cannot end the quoted argument early. The marks that structure a mail
  // link, such as ?, & and =, pass unchanged.
  static constexpr Case kCases[] = {
      {"empty argument", "mailto:me@a.test", false, true, "", "mailto:me@a.test"},
      {"template", "mailto:me@a.test", false, true, "/compose %M /x", "/compose me@a.test /x"},
      {"scheme in capitals", "MAILTO:me@a.test", false, true, "", "mailto:me@a.test"},
      {"quotes and blanks encoded", "mailto:a b\"c@a.test&x", false, true, "\"%M\"",
       "\"a%20b%22c@a.test&x\""},
      {"kept marks", "mailto:a.b-c_d+e@a.test", false, true, "%M", "a.b-c_d+e@a.test"},
      {"the subject stays", "mailto:a@b.test?subject=x&cc=c@d.test", false, true, "%M",
       "a@b.test?subject=x&cc=c@d.test"},
      {"an encoded address is not encoded again", "mailto:a%40b.test?subject=50%25%20off", false, true, "%M",
       "a%40b.test?subject=50%25%20off"},
      {"a lone percent is encoded", "mailto:a@b.test?subject=100%", false, true, "%M", "a@b.test?subject=100%25"},
      {"a trailing backslash cannot eat the quote", "mailto:a@b.test?body=C:\\dir\\", false, true, "\"%M\" /x",
       "\"a@b.test?body=C:%5Cdir%5C\" /x"},
      {"no URI characters", "mailto:a@b.test?s=<>^`{|}\x01\x7F", false, true, "%M",
       "a@b.test?s=%3C%3E%5E%60%7B%7C%7D%01%7F"},
      {"never mail", "mailto:me@a.test", true, true, "", nullptr},
      {"capitals cannot pass never-mail", "MaIlTo:me@a.test", true, true, "", nullptr},
  };
  ASSERT_TRUE(Start());
  CQuillmarView* pView = Open("a");
  ASSERT_NE(nullptr, pView);
  // One tab serves all the cases. That works because a mail link must leave the page where it is,
  // which is checked in each round.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new recorder for each case, so the count of 1 below covers this case's launch and no
    // earlier one.
    Launches launches;
    g_pSettings->DoNotMailerMailto = c.do_not_mail;
    g_pSettings->UserMailer = c.user_mailer;
    g_pSettings->MailerPath = "C:\\Mail\\mailer.exe";
    g_pSettings->MailerArgument = c.argument;
    // The click goes through the engine, as a user's would, so the link reaches the view by the
    // normal navigation path.
    PageClicksLink(*EngineOf(pView), EngineOf(pView)->top(), c.link);
    LoadTabs();
    EXPECT_EQ(PageURL("a"), std::string(pView->GetLocationURL()));  // the page stays
    if (!c.expected) {
      // With mail turned off the link is swallowed: no program starts and, as checked above, the
      // page does not change either.
      EXPECT_TRUE(launches.all().empty());
      continue;
    }
    ASSERT_EQ(1u, launches.all().size());
    EXPECT_EQ("C:\\Mail\\mailer.exe", launches.all()[0].file);
    EXPECT_EQ("open", launches.all()[0].verb);
    EXPECT_EQ(c.expected, launches.all()[0].command_line);
  }
}

TEST_F(NavigationTest, AMailerThatCannotStartIsReported) {
  ASSERT_TRUE(Start("UserMailer=1\r\n"));
  CQuillmarView* pView = Open("a");
  Launches launches;
  // The failure and the answer to the box are both set up before the click, because they are used
  // while the link is being handled.
  launches.FailNext();
  boxes.Answer(IDOK, "Failed to Launch Mailer.");
  PageClicksLink(*EngineOf(pView), EngineOf(pView)->top(), "mailto:me@a.test");
  LoadTabs();
  EXPECT_EQ(PageURL("a"), std::string(pView->GetLocationURL()));
}

TEST_F(NavigationTest, TheURLFilterClosesBlankTabsAndSparesLoadedPages) {
  ASSERT_TRUE(Start("IgnoredURL=1\r\nIgnoredURLNewWindow=1\r\n"));
  // The pattern is added to the running settings, after the start and before any page is opened.
  g_pSettings->IgnoreURLList.Add("http://bad.test/*");
  ServePage("bad");
  CQuillmarView* pView = Open("a", "<iframe src=\"http://bad.test/\"></iframe>");
  ASSERT_NE(nullptr, pView);
  // A frame of the page is not filtered.
  ASSERT_EQ(1u, EngineOf(pView)->top().children().size());
  EXPECT_EQ(PageURL("bad"), EngineOf(pView)->top().children()[0]->url());

  // The page opens a window on a filtered address: the new blank tab goes,
  // and is not remembered as closed.
  PageOpensWindow(*EngineOf(pView), PageURL("bad"));
  LoadTabs();
  EXPECT_EQ(1, Frame()->GetTabCount());
  // A tab closed by the filter is left out of the closed list, so reopening closed tabs cannot
  // bring a filtered address back.
  EXPECT_TRUE(Frame()->GetClosedURLs().empty());

  // A loaded page may be left for it.
  PageClicksLink(*EngineOf(pView), EngineOf(pView)->top(), PageURL("bad"));
  LoadTabs();
  // With IgnoredURLNewWindow=1 the filter lets a tab that already shows a page go to a filtered
  // address. The next test has the setting at 0, and there the same click is cancelled.
  EXPECT_EQ(PageURL("bad"), std::string(pView->GetLocationURL()));
}

TEST_F(NavigationTest, WithoutNewWindowsTheFilterCancelsLinksOfLoadedPages) {
  ASSERT_TRUE(Start("IgnoredURL=1\r\nIgnoredURLNewWindow=0\r\n"));
  g_pSettings->IgnoreURLList.Add("*bad*");
  CQuillmarView* pView = Open("a");
  ServePage("bad");
  PageClicksLink(*EngineOf(pView), EngineOf(pView)->top(), PageURL("bad"));
  LoadTabs();
  EXPECT_EQ(1, Frame()->GetTabCount());
  EXPECT_EQ(PageURL("a"), std::string(pView->GetLocationURL()));

  // A blank tab sent there is closed unrecorded.
  CQuillmarView* pBlank = Frame()->OpenNewWindow(PageURL("bad").c_str(), TRUE);
  // With the setting at 0 the tab is created first and closed when its navigation is decided
  // during LoadTabs(). The pointer must not be used after that.
  ASSERT_NE(nullptr, pBlank);
  LoadTabs();
  EXPECT_EQ(1, Frame()->GetTabCount());
  EXPECT_TRUE(Frame()->GetClosedURLs().empty());
}

TEST_F(NavigationTest, ALockedTabSendsItsLinksToNewTabsAndStaysAsItWas) {
  ASSERT_TRUE(Start());
  ServePage("in");
  ServePage("b");
  CQuillmarView* pView = Open("a", "<iframe name=\"f\" src=\"http://in.test/\"></iframe>");
  ASSERT_NE(nullptr, pView);
  pView->SetNavigationLock(TRUE);
  // Set by hand to a known state, so that the checks in the loop notice if a diverted link marks
  // the tab as loading. The copy of m_strURL serves the same purpose for the address.
  pView->m_bLoading = FALSE;
  const CString strURL = pView->m_strURL;
  struct Case {
    const char* name;
    bool in_frame;
    bool do_not_open;
    // The count is cumulative, since the cases share one frame: 1 tab at first, 2 after the top
    // link, 3 after the frame link, and still 3 when new tabs are forbidden.
    int tabs_after;
  };
  static constexpr Case kCases[] = {
      {"top link", false, false, 2},
      {"frame link", true, false, 3},
      {"no new tabs", false, true, 3},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    g_pSettings->DoNotNewWindowLocked = c.do_not_open;
    // A link inside a child frame is diverted like one in the top frame, so the lock covers the
    // whole page and not just its outermost address.
    tw::engine::Frame& frame = c.in_frame ? *EngineOf(pView)->top().children()[0] : EngineOf(pView)->top();
    PageClicksLink(*EngineOf(pView), frame, PageURL("b"));
    LoadTabs();
    EXPECT_EQ(c.tabs_after, Frame()->GetTabCount());
    EXPECT_EQ(PageURL("a"), std::string(pView->GetLocationURL()));
    EXPECT_EQ(std::string(strURL), std::string(pView->m_strURL));
    EXPECT_FALSE(pView->m_bLoading);
  }
  // Index 1 is the tab that the first case opened; it has to hold the link's address.
  CQuillmarView* pNew = Frame()->GetTabView(1);
  ASSERT_NE(nullptr, pNew);
  EXPECT_EQ(PageURL("b"), std::string(pNew->GetLocationURL()));
  // NavigateURL leaves a locked tab alone too.
  pView->NavigateURL(PageURL("b").c_str());
  LoadTabs();
  EXPECT_EQ(PageURL("a"), std::string(pView->GetLocationURL()));
}

TEST_F(NavigationTest, TheSearchBoxTakesTheQueryOfTheSelectedEnginesResultPage) {
  ASSERT_TRUE(Start("SearchEngineIndex=0\r\n"));
  CQuillmarView* pView = Open("a");
  ASSERT_NE(nullptr, pView);
  CSearchEngine engine;
  engine.Name = "S";
  // The last parameter name, here q, is the one whose value goes to the search box. The first case
  // has no lang=en and still matches, so an address need not repeat this whole string.
  engine.First = "http://s.test/find?lang=en&q=";
  Frame()->SetSearchEngines(CSearchEngineList(1, engine));
  // The start found no engines and left no selection.
  g_pSettings->SearchEngineIndex = 0;
  struct Case {
    const char* name;
    const char* url;
    const char* expected;
  };
  // The value ends at the next &, so "q=x%41y&n=1" gives "x%41y", and %41 decodes to A: "xAy". In
  // "ab%4" the percent sign lacks two digits and is dropped, leaving "ab4". A raw ~ is not
  // accepted and empties the whole value.
  static constexpr Case kCases[] = {
      {"plus is a blank", "http://s.test/find?q=a+b", "a b"},
      {"after other parameters", "http://s.test/find?lang=en&q=x%41y&n=1", "xAy"},
      {"raw byte empties", "http://s.test/find?q=a~b", ""},
      {"not inside another name", "http://s.test/find?aq=wrong&q=right", "right"},
      {"only inside another name", "http://s.test/find?aq=wrong", "before"},
      {"other address", "http://t.test/find?q=x", "before"},
      {"percent near the end dropped", "http://s.test/find?q=ab%4", "ab4"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A marker text: a case that expects "before" shows that the box was left alone. The call
    // returns TRUE even then.
    Frame()->SetSearchBoxText("before");
    EXPECT_TRUE(pView->SyncSearchBoxFromURL(c.url));
    EXPECT_EQ(c.expected, std::string(Frame()->GetSearchBoxText()));
  }
  // The list has one engine, at index 0, so index 1 selects none and the call reports FALSE.
  g_pSettings->SearchEngineIndex = 1;
  EXPECT_FALSE(pView->SyncSearchBoxFromURL("http://s.test/find?q=x"));
}

TEST(QueryValueTest, DecodesAsTheEngineEncodes) {
  struct Case {
    const char* name;
    UINT code_page;
    const char* value;
    // Selects how the decoded bytes are read. In the cases below, 2 goes with UTF-8 and 3 with
    // EUC, and both yield the same character in code page 932.
    int encode;
    std::string expected;
  };
  // In "%4z" the z counts as 0, so the byte is 0x40, "@"; %4a and %4A are both 0x4A, "J". A slash
  // is not among the characters accepted raw, so "a/b" comes back empty.
  const Case cases[] = {
      {"kept characters", 1252, "aZ09*-._", 0, "aZ09*-._"},
      {"hex either case, non-digit as 0", 1252, "%4a%4A%4z", 1, "JJ@"},
      {"lone percent at the end", 1252, "x%", 0, "x"},
      {"utf-8 to 932", 932, "%E3%81%82", 2, "\x82\xa0"},
      {"euc to shift_jis", 932, "%A4%A2", 3, "\x82\xa0"},
      {"slash is raw", 1252, "a/b", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must be in force before the call, because the result is given in the active code page.
    ScopedCodePage code_page(c.code_page);
    EXPECT_EQ(c.expected, std::string(CQuillmarView::DecodeQueryValue(c.value, c.encode)));
  }
}

}  // namespace
}  // namespace tw::testing
