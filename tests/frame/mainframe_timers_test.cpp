// The main frame's timers on the manual clock: the throbber and the overall
// progress against the tabs' loads, the engine's dialogs refused while
// IgnoreDialog is on, URLs copied by another program opened as tabs, and
// the explorer bar popping up at the page area's edge.
#include "../browser/view_fixture.h"

#include "frame/MainFrameTimers.h"
#include "platform/testing/clipboard.h"
#include "platform/testing/http_server.h"
#include "platform/testing/user.h"

namespace tw::testing {
namespace {

// --- what the timers compute -----------------------------------------------------

struct ProgressCase {
  // Streamed into each assertion, so a failure names the case and not just its numbers.
  const char* what;
  std::vector<CViewLoad> loads;
  int expected;  // -1: no tab is loading
};

// GetOverallProgress averages the percentages of the tabs, and a complete tab counts as 100. With
// nine complete tabs and one at 50 of 100 that is (9 * 100 + 50) / 10 = 95. The two tabs at 1/3
// and 2/3 must give 50: cutting each share to a whole percent first would give (33 + 66) / 2 = 49.
TEST(OverallProgress, SumsTheTabsShares) {
  // The fields are the complete flag, the progress and its maximum. A complete tab needs no
  // maximum to count as fully loaded.
  const CViewLoad done{TRUE, 0, 0};
  std::vector<CViewLoad> tenWithOneAtHalf(9, done);
  tenWithOneAtHalf.push_back({FALSE, 50, 100});
  // A tab whose maximum is 0 still counts in the divisor when another tab loads, so 1/2 beside it
  // gives 50 / 2 = 25. On its own it does not make the result "loading". Out-of-range progress is
  // clamped to 0..100 per tab, not rejected.
  const ProgressCase cases[] = {
      {"ten tabs, one at 50 %", tenWithOneAtHalf, 95},
      {"no tab", {}, -1},
      {"every tab complete", {done, done}, -1},
      {"a loading tab without a maximum does not count as loading", {{FALSE, 5, 0}, done}, -1},
      {"two loading at a third and two thirds", {{FALSE, 1, 3}, {FALSE, 2, 3}}, 50},
      {"a tab without a maximum adds nothing", {{FALSE, 1, 2}, {FALSE, 9, 0}}, 25},
      {"beyond the maximum is clamped", {{FALSE, 900, 100}}, 100},
      {"a negative progress is clamped", {{FALSE, -50, 100}}, 0},
  };
  for (const ProgressCase& c : cases) {
    int value = -1;
    const BOOL loading = GetOverallProgress(c.loads, &value);
    // An expected -1 stands for a FALSE return. The value is compared only after TRUE, so the
    // table says nothing about what the out parameter holds otherwise.
    EXPECT_EQ(c.expected >= 0, loading != FALSE) << c.what;
    if (loading) EXPECT_EQ(c.expected, value) << c.what;
  }
}

TEST(ClipboardScan, FindsTheURLsInTheirSearchOrder) {
  struct Case {
    const char* text;
    std::vector<std::string> urls;
  };
  const Case cases[] = {
      {"", {}},
      {"no address here", {}},
      {"http://a.test/x", {"http://a.test/x"}},
      // "http://" is searched first: the earlier ftp: address is passed over.
      {"get ftp://f.test/file, then http://a.test/ and ftp://g.test/", {"http://a.test/", "ftp://g.test/"}},
      {"ttp://a.test/", {"http://a.test/"}},
      {"ftp://f.test/a b", {"ftp://f.test/a"}},
      {"https://s.test/", {}},
      {"<http://a.test/p?q=1&r=(2)#f>", {"http://a.test/p?q=1&r=(2)#f"}},
      {"\"http://a.test/~u/;x+y=!,.\\z\"tail", {"http://a.test/~u/;x+y=!,.\\z"}},
      {"http://a.test/\x82\xa0", {"http://a.test/"}},
      {"http://a.test/ http://a.test/", {"http://a.test/", "http://a.test/"}},
      {"x http://", {"http://"}},
  };
  for (const Case& c : cases) {
    std::vector<CString> found;
    FindClipboardURLs(c.text, found);
    // Copied into std::string so that the whole list can be compared at once and printed when it
    // differs.
    std::vector<std::string> got(found.begin(), found.end());
    EXPECT_EQ(c.urls, got) << c.text;
  }
}

// The strip takes its thickness from the margin of the bar's own side and its length from the
// page: on the right it starts at 900 - 6 = 894, at the bottom at 650 - 2 = 648. A floating bar
// uses the left margin, and its strip is as high as the last argument, from 50 to 50 + 300 = 350.
TEST(ExplorerBarStrip, LiesAlongTheEdgeOfTheBarsSide) {
  const CRect page(100, 50, 900, 650);
  CEdgeMargins margins;
  margins.nLeft = 8;
  margins.nTop = 4;
  margins.nRight = 6;
  margins.nBottom = 2;
  struct Case {
    ExplorerBarSide side;
    CRect strip;
  };
  const Case cases[] = {
      {EXPLORER_LEFT, CRect(100, 50, 108, 650)},   {EXPLORER_RIGHT, CRect(894, 50, 900, 650)},
      {EXPLORER_TOP, CRect(100, 50, 900, 54)},     {EXPLORER_BOTTOM, CRect(100, 648, 900, 650)},
      {EXPLORER_FLOATING, CRect(100, 50, 108, 350)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.strip, GetExplorerBarEdgeStrip(page, c.side, margins, 300)) << c.side;
}

// The title has to match as a whole, since "Microsoft Internet Explorer - page" is let through,
// while the text is searched for phrases. Naming ActiveX is not enough without the rest of the
// wording. The offline dialog is recognised by its title alone.
TEST(EngineDialogs, TheRefusedOnesAreTheEnginesKinds) {
  CSettings settings;
  settings.SetDefaults();
  struct Case {
    const char* title;
    const char* text;
    bool refused;
  };
  const Case cases[] = {
      {"Microsoft Internet Explorer", "This page may not display correctly.", true},
      {"Microsoft Internet Explorer", "The ActiveX control is not safe for running ActiveX here", true},
      {"Microsoft Internet Explorer", "Only ActiveX is named", false},
      {"Microsoft Internet Explorer", "Your current security settings prohibit running ActiveX controls", true},
      {"Microsoft Internet Explorer", "Hello from the page", false},
      {"Microsoft Internet Explorer - page", "This page may not display correctly.", false},
      {"Web page unavailable while offline", "", true},
      {"Tarnwick", "may not display correctly", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.refused, IsRefusedEngineDialog(c.title, c.text, settings) != FALSE) << c.title << ": " << c.text;
  // A text emptied in the settings matches no dialog at all.
  settings.Lang_DK_Offline = "";
  settings.Lang_DK_NotOpen = "";
  EXPECT_FALSE(IsRefusedEngineDialog("Tarnwick", "", settings));
  // The first row of the table has this title and contains this phrase, and it was refused. The
  // changed settings alone make the difference, so the phrases must be read from them at the time
  // of the call.
  EXPECT_FALSE(IsRefusedEngineDialog("Microsoft Internet Explorer", "may not display correctly", settings));
}

// --- the timers in the running frame ---------------------------------------------

class MainFrameTimers : public ViewTest {
 protected:
  CMainStatusBar& Status() { return Frame()->GetStatusBar(); }
  bool ThrobberRuns() { return Frame()->GetAnimateCtrl().IsPlaying() != FALSE; }
  // A tab whose page never answers: it stays loading.
  CQuillmarView* OpenLoading(SilentHttpServer& server) {
    CQuillmarView* pView = Frame()->OpenNewWindow(server.Url("/slow").c_str(), FALSE);
    // The queue is pumped on both sides of the wait: first so that the navigation's posted work
    // can run, then so that whatever arrived meanwhile is handled before the caller uses the view.
    runner->Pump();
    server.WaitForRequest();
    runner->Pump();
    return pView;
  }
};

// The first half checks the figures while one of ten tabs loads, the second that the same timer
// cleans up once no tab is left. Nine complete tabs and one at 50 of 100 give (900 + 50) / 10 = 95
// of 100 in pane 12.
TEST_F(MainFrameTimers, TheThrobberAndPane12FollowTheLoadsAndStopWithNoTab) {
  ASSERT_TRUE(Start());
  std::vector<CQuillmarView*> views;
  for (int i = 0; i < 9; ++i) views.push_back(Open("p" + std::to_string(i)));
  SilentHttpServer server;
  CQuillmarView* pLoading = OpenLoading(server);
  ASSERT_TRUE(pLoading);
  // The progress is written straight into the view, because a server that never answers gives no
  // known figures to compute with.
  pLoading->m_nProgress = 50;
  pLoading->m_nProgressMax = 100;
  clock.advance(1000);
  EXPECT_TRUE(ThrobberRuns());
  EXPECT_TRUE(Frame()->IsSessionChanged());
  EXPECT_EQ(95, Status().GetPaneProgress(12));
  EXPECT_EQ(100, Status().GetPaneProgressTotal(12));

  // Every tab closed: the throbber stops and pane 12 loses its bar.
  for (int i = Frame()->GetTabCount() - 1; i >= 0; --i) Frame()->GetTabView(i)->GetParentFrame()->SendMessage(WM_CLOSE);
  runner->Pump();
  ASSERT_EQ(0, Frame()->GetTabCount());
  // Opening and closing tabs marks the session as changed. With the mark cleared here, the last
  // check shows that a tick without tabs does not set it again.
  Frame()->ClearSessionChanged();
  // Pane 2 gets a bar by hand, so that finding it gone after the tick proves the timer removed it.
  Status().EnablePaneProgressBar(2, 100);
  clock.advance(1000);
  EXPECT_FALSE(ThrobberRuns());
  EXPECT_EQ(-1, Status().GetPaneProgress(12));
  EXPECT_EQ(-1, Status().GetPaneProgress(2));
  EXPECT_FALSE(Frame()->IsSessionChanged());
}

// Page b is already open when the text naming both addresses is copied, so one new tab is
// expected, for a. The listing shows b first because the test opened it first, not because the
// text names it first.
TEST_F(MainFrameTimers, CopiedURLsOpenOnceAndNotWhenAlreadyOpen) {
  ScopedClipboard clipboard;
  ServePage("a");
  ServePage("b");
  ASSERT_TRUE(Start("CheckClipboard=1\r\nActiveNewWindow=0\r\n"));
  Open("b");
  clipboard.PutText("see http://b.test/ and http://a.test/");
  clock.advance(800);
  LoadTabs();
  EXPECT_EQ("http://b.test/ http://a.test/", TabURLs());
  // The same text again, and copied anew: nothing more opens.
  clock.advance(1600);
  clipboard.PutText("see http://b.test/ and http://a.test/");
  clock.advance(800);
  EXPECT_EQ(2, Frame()->GetTabCount());
}

TEST_F(MainFrameTimers, TheClipboardIsLeftAloneWhileTheMonitorIsOff) {
  ScopedClipboard clipboard;
  ASSERT_TRUE(Start("CheckClipboard=0\r\n"));
  clipboard.PutText("http://a.test/");
  // Twice the 800 ms in which the test above sees a copied address picked up, so a running monitor
  // would have had its chance.
  clock.advance(1600);
  EXPECT_EQ(0, Frame()->GetTabCount());
}

// The commands an engine dialog stand-in was given, in order.
std::vector<WPARAM> g_dialogCommands;
LRESULT CALLBACK LoggingDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) g_dialogCommands.push_back(LOWORD(wParam));
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST_F(MainFrameTimers, EngineMessageDialogsOfTheRefusedKindGetCancelThenOK) {
  ASSERT_TRUE(Start("IgnoreDialog=1\r\n"));
  // The log is a global that outlives a test, so it is emptied before use.
  g_dialogCommands.clear();
  // Builds a window of the system's dialog class with its text in a child Static, as a message box
  // has it. The window is visible before the text exists. That does no harm, because the manual
  // clock does not advance in between and no tick sees it half built.
  auto make = [](const char* title, const char* text) {
    HWND dialog = CreateWindowExA(0, "#32770", title, WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LoggingDialogProc));
    CreateWindowExA(0, "Static", text, WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, dialog,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(0xFFFF)), nullptr, nullptr);
    return dialog;
  };
  // It shares its title with the refused dialog and differs in the text alone. Both log into the
  // same list, so a list of exactly two commands also proves that this one was sent none.
  HWND kept = make("Microsoft Internet Explorer", "Hello from the page");
  HWND refused = make("Microsoft Internet Explorer", "This page may not display correctly.");
  Frame()->SetTimer(TIMER_ENGINE_DIALOGS, 10, nullptr);
  clock.advance(10);
  EXPECT_EQ((std::vector<WPARAM>{IDCANCEL, IDOK}), g_dialogCommands);
  DestroyWindow(kept);
  DestroyWindow(refused);
  // Lets the three-second watch run out before the test ends.
  clock.advance(3100);
}

TEST_F(MainFrameTimers, ScriptErrorWindowsAreClosedWithinTheWatch) {
  ASSERT_TRUE(Start("IgnoreDialog=1\r\n"));
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  // DefWindowProc destroys a window on WM_CLOSE, which is what makes IsWindow a usable test for
  // having been closed.
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "Internet Explorer_TridentDlgFrame";
  RegisterClassExA(&wc);
  auto make = [](const char* title) {
    return CreateWindowExA(0, "Internet Explorer_TridentDlgFrame", title, WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100,
                           100, nullptr, nullptr, nullptr, nullptr);
  };
  HWND error = make("Internet Explorer Script Error");
  // The title is only the beginning of the script error's, so it shows that a partial match does
  // not close a window.
  HWND other = make("Internet Explorer Script");
  Frame()->SetTimer(TIMER_ENGINE_DIALOGS, 10, nullptr);
  clock.advance(10);
  EXPECT_FALSE(IsWindow(error));
  EXPECT_TRUE(IsWindow(other));
  // The watch ends after three seconds: a window shown later stays.
  clock.advance(3100);
  HWND late = make("Internet Explorer Script Error");
  // Sixty times the 10 ms after which the first window was gone, so the late window is not just
  // waiting for its tick.
  clock.advance(600);
  EXPECT_TRUE(IsWindow(late));
  // Armed again, a new watch closes it.
  Frame()->SetTimer(TIMER_ENGINE_DIALOGS, 10, nullptr);
  clock.advance(10);
  EXPECT_FALSE(IsWindow(late));
  DestroyWindow(other);
  clock.advance(3100);
}

TEST_F(MainFrameTimers, TheHiddenExplorerBarShowsAtTheLeftStripAndHidesOutsideIt) {
  ASSERT_TRUE(Start("ExplorerBarAutoShow=1\r\n_ExplorerBarAutoVisibleLeft=8\r\n_ExplorerBarAutoVisibleTime=100\r\n"));
  CExplorerBar& bar = Frame()->GetExplorerBar();
  // The bar shows at start; the user hides it.
  Frame()->SendMessage(WM_COMMAND, ID_VIEW_EXPLORER_BAR);
  ASSERT_FALSE(bar.IsWindowVisible());
  SetForegroundWindow(Frame()->GetSafeHwnd());
  CRect page;
  ::GetWindowRect(Frame()->GetMDIClientWindow(), &page);
  // The strip is 8 pixels wide, so column 20 lies outside it and column 7, used next, is the last
  // one inside.
  MoveMouse({page.left + 20, page.top + 40});
  clock.advance(100);
  EXPECT_FALSE(bar.IsWindowVisible());
  MoveMouse({page.left + 7, page.top + 40});
  clock.advance(100);
  ASSERT_TRUE(bar.IsWindowVisible());
  // Over the bar it stays; with a button held it stays too.
  CRect rcBar;
  bar.GetWindowRect(&rcBar);
  MoveMouse({rcBar.left + 5, rcBar.top + 40});
  clock.advance(100);
  EXPECT_TRUE(bar.IsWindowVisible());
  ::GetWindowRect(Frame()->GetMDIClientWindow(), &page);
  // The cursor is now off both the bar and the strip, so the held button is all that keeps the bar
  // shown. The release at the same point changes nothing else, and the next tick hides it.
  MouseDown({page.left + 200, page.top + 40}, VK_RBUTTON);
  clock.advance(100);
  EXPECT_TRUE(bar.IsWindowVisible());
  MouseUp({page.left + 200, page.top + 40}, VK_RBUTTON);
  clock.advance(100);
  EXPECT_FALSE(bar.IsWindowVisible());
}

TEST_F(MainFrameTimers, ATabDraggedToTheLeftEdgeShowsTheHiddenExplorerBar) {
  ASSERT_TRUE(Start("ExplorerBarAutoShow=1\r\n_ExplorerBarAutoVisibleLeft=8\r\n_ExplorerBarAutoVisibleTime=100\r\n"));
  Open("a");
  CExplorerBar& bar = Frame()->GetExplorerBar();
  Frame()->SendMessage(WM_COMMAND, ID_VIEW_EXPLORER_BAR);
  ASSERT_FALSE(bar.IsWindowVisible());
  SetForegroundWindow(Frame()->GetSafeHwnd());
  CBCGTabWnd& tabs = Frame()->GetTabbedClient().m_wndTabs;
  CRect rcTab;
  ASSERT_TRUE(tabs.GetTabRect(0, rcTab));
  // GetTabRect gives client coordinates, but the mouse helpers take screen points.
  tabs.ClientToScreen(&rcTab);
  CRect page;
  ::GetWindowRect(Frame()->GetMDIClientWindow(), &page);
  // The left button held alone keeps the bar away.
  MouseDown({page.left + 200, page.top + 60}, VK_LBUTTON);
  MoveMouse({page.left + 3, page.top + 60});
  clock.advance(100);
  EXPECT_FALSE(bar.IsWindowVisible());
  MouseUp({page.left + 3, page.top + 60}, VK_LBUTTON);
  // Held for a tab's drag, it does not.
  MouseDown(rcTab.CenterPoint(), VK_LBUTTON);
  MoveMouse({rcTab.CenterPoint().x + 30, rcTab.CenterPoint().y});
  // Checked before moving on: without a running drag the next move would repeat the case above,
  // where the bar stays away.
  ASSERT_TRUE(tabs.IsDragging());
  MoveMouse({page.left + 3, page.top + 60});
  clock.advance(100);
  EXPECT_TRUE(bar.IsWindowVisible());
  MouseUp({page.left + 3, page.top + 60}, VK_LBUTTON);
  clock.advance(100);
}

TEST_F(MainFrameTimers, AFloatingExplorerBarShowsFloatedAtThePagesLeftEdge) {
  ASSERT_TRUE(Start("ExplorerBarAutoShow=1\r\n_ExplorerBarAutoVisibleLeft=8\r\n_ExplorerBarAutoVisibleTime=100\r\n"));
  CExplorerBar& bar = Frame()->GetExplorerBar();
  Frame()->SendMessage(WM_COMMAND, ID_VIEW_EXPLORER_BAR);
  Frame()->FloatControlBar(&bar, CPoint(500, 300), CBRS_ALIGN_LEFT);
  ASSERT_TRUE(bar.IsFloating());
  ASSERT_FALSE(bar.GetFloatingFrame()->IsWindowVisible());
  SetForegroundWindow(Frame()->GetSafeHwnd());
  CRect page, floating;
  ::GetWindowRect(Frame()->GetMDIClientWindow(), &page);
  // The hidden floating window already has its size. Its height sets the length of the strip,
  // which the two cursor positions below probe from either side.
  bar.GetFloatingFrame()->GetWindowRect(&floating);
  // The strip is as high as the floating window: below it nothing shows.
  MoveMouse({page.left + 3, page.top + floating.Height() + 5});
  clock.advance(100);
  EXPECT_FALSE(bar.GetFloatingFrame()->IsWindowVisible());
  MoveMouse({page.left + 3, page.top + 5});
  clock.advance(100);
  ASSERT_TRUE(bar.IsFloating());
  EXPECT_TRUE(bar.GetFloatingFrame()->IsWindowVisible());
  bar.GetFloatingFrame()->GetWindowRect(&floating);
  // Showing the bar moves its window from where it was floated to the page's corner, two pixels
  // further left than the page. The alignment also turns from the left, given when floating it, to
  // the top.
  EXPECT_EQ(page.left - 2, floating.left);
  EXPECT_EQ(page.top, floating.top);
  EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_TOP), bar.GetBarStyle() & CBRS_ALIGN_ANY);
  // Past the lower right corner of the floating window, and so outside the strip as well.
  MoveMouse({floating.right + 20, floating.bottom + 20});
  clock.advance(100);
  EXPECT_FALSE(bar.GetFloatingFrame()->IsWindowVisible());
}

}  // namespace
}  // namespace tw::testing
