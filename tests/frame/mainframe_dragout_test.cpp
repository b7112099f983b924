// A tab dropped outside the window or on the throbber opens its page in the
// external browser and closes unless Ctrl is held; the tab-scroll commands,
// the Quick Options toggles and the lock and privacy panes.
#include "../browser/view_fixture.h"

#include "browser/OleControlSite.h"
#include "core/Messages.h"
#include "core/SystemUtil.h"
#include "platform/testing/keyboard.h"
#include "platform/testing/msgbox.h"
#include "platform/testing/shell.h"

namespace tw::testing {
namespace {

// Drives the main frame with window messages and reads the outcome from open tabs, recorded
// launches, message boxes, settings and status-bar pixels. StartWith comes first in each test and
// leaves the opened tab in pView; runner->Close comes last. The drop tests turn a place into a
// screen point with PointAt and hand it to Detach, with Launches created beforehand so that it
// covers the drop. The command tests send WM_COMMAND, then ask Update what the update handlers
// report for that command.
constexpr const char* kApp = "C:\\Tools\\open.exe";
constexpr const char* kShiftApp = "C:\\Tools\\shift.exe";

enum class Where { kOutside, kThrobber, kElsewhere };

// pView is null until StartWith has run, and PointAt(kElsewhere) dereferences it, so StartWith has
// to come before the other helpers.
class MainFrameDragOut : public ViewTest {
 protected:
  // Returns void because the ASSERT macros need a function without a return value. The settings
  // text goes to Start, so it must be complete before the program runs.
  void StartWith(const std::string& settings = {}) {
    ASSERT_TRUE(Start(settings));
    pView = Open("page");
    ASSERT_NE(nullptr, pView);
  }
  // Gives screen coordinates, as GetWindowRect does. With the frame's right edge at 800 and its
  // top at 100, kOutside yields (840, 140), which is past the right edge. kElsewhere is the middle
  // of the page, a point inside the window but off the throbber.
  POINT PointAt(Where where) {
    CRect r;
    switch (where) {
      case Where::kOutside:
        Frame()->GetWindowRect(&r);
        return POINT{r.right + 40, r.top + 40};
      case Where::kThrobber:
        Frame()->GetAnimateCtrl().GetWindowRect(&r);
        return r.CenterPoint();
      case Where::kElsewhere:
        pView->GetWindowRect(&r);
        return r.CenterPoint();
    }
    // Reached only by a value outside the enum, since the three enumerators return above.
    return POINT{};
  }
  // SendMessage returns after the frame has handled the drop, and Pump then runs what the handler
  // posted, so a test can check tabs and launches at once. The coordinates travel in full, x in
  // wParam and y in lParam, not packed into one parameter.
  void Detach(POINT pt) {
    Frame()->SendMessage(WM_TAB_DETACHED, static_cast<WPARAM>(pt.x), static_cast<LPARAM>(pt.y));
    runner->Pump();
  }
  CQuillmarView* pView = nullptr;
};

// One row of the drop table. The name becomes part of the test's name, so it has to be unique and
// made of letters and digits. An empty program also switches the test to expecting no launch.
struct DropCase {
  const char* name;
  Where where;
  int key;  // held at the drop, 0 none
  const char* program;  // started, "" none
  bool stays;
};

// WithParamInterface adds GetParam to a fixture that already has its own base class.
class MainFrameDragOutPoints : public MainFrameDragOut, public ::testing::WithParamInterface<DropCase> {};

TEST_P(MainFrameDragOutPoints, OpensTheExternalBrowserWhereTheDropLands) {
  const DropCase& c = GetParam();
  // Both programs are configured in each row, so the launched one shows which setting the held key
  // selected.
  StartWith(std::string("DetachTab=1\r\nDetachTabApp=") + kApp + "\r\nDetachTabAppWithShift=" + kShiftApp + "\r\n");
  const std::string expected = std::string(" \"") + std::string(pView->GetLocationURL()) + "\"";
  Launches launches;
  ScopedKeyboard keys;
  // The key goes down before the message and comes up after Detach has pumped, so it counts as
  // held both for the handler and for work the handler posts.
  if (c.key) keys.Press(c.key);
  Detach(PointAt(c.where));
  if (c.key) keys.Release(c.key);
  if (*c.program) {
    // An ASSERT, since the lines below index the first launch.
    ASSERT_EQ(1u, launches.all().size());
    EXPECT_EQ(c.program, launches.all()[0].application);
    EXPECT_EQ(expected, launches.all()[0].command_line);
    EXPECT_EQ(SW_SHOWNORMAL, launches.all()[0].show);
  } else {
    EXPECT_TRUE(launches.all().empty());
  }
  EXPECT_EQ(c.stays, IsOpen(pView));
  ASSERT_TRUE(runner->Close().has_value());
}

// Ctrl changes whether the tab stays, Shift changes the program, and a drop elsewhere starts
// nothing with or without Shift. The lambda turns the row name into the test's suffix, as in
// OpensTheExternalBrowserWhereTheDropLands/OutsideCtrl.
INSTANTIATE_TEST_SUITE_P(
    Drops, MainFrameDragOutPoints,
    ::testing::Values(DropCase{"Outside", Where::kOutside, 0, kApp, false},
                      DropCase{"OutsideCtrl", Where::kOutside, VK_CONTROL, kApp, true},
                      DropCase{"OutsideShift", Where::kOutside, VK_SHIFT, kShiftApp, false},
                      DropCase{"Throbber", Where::kThrobber, 0, kApp, false},
                      DropCase{"ThrobberCtrl", Where::kThrobber, VK_CONTROL, kApp, true},
                      DropCase{"Elsewhere", Where::kElsewhere, 0, "", true},
                      DropCase{"ElsewhereShift", Where::kElsewhere, VK_SHIFT, "", true}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

TEST_F(MainFrameDragOut, NothingWhileDetachTabIsOff) {
  // The program is set and the point is one that launches in the table above, so the absent
  // DetachTab is what holds the drop back.
  StartWith(std::string("DetachTabApp=") + kApp + "\r\n");
  Launches launches;
  Detach(PointAt(Where::kOutside));
  EXPECT_TRUE(launches.all().empty());
  EXPECT_TRUE(IsOpen(pView));
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFrameDragOut, WithoutAProgramTheSystemBrowserOpensTheURL) {
  StartWith("DetachTab=1\r\n");
  // Copied now, while the tab that owns the text is still open.
  const std::string url(pView->GetLocationURL());
  Launches launches;
  Detach(PointAt(Where::kOutside));
  ASSERT_EQ(1u, launches.all().size());
  EXPECT_EQ(std::string(GetIEPath()), launches.all()[0].application);
  // The first element is empty because Windows splits a command line that starts with a blank into
  // an empty program name and the arguments after it.
  EXPECT_EQ(std::vector<std::string>({"", url}), launches.all()[0].argv)
      << launches.all()[0].command_line;
  ASSERT_TRUE(runner->Close().has_value());
}

// A quote inside the URL would end the argument early: it goes as %22.
TEST_F(MainFrameDragOut, AQuoteInTheURLStaysInsideTheArgument) {
  StartWith("DetachTab=1\r\n");
  ServePage("quote");
  // The drop below is expected to launch this tab's URL and not pView's, so the test depends on
  // the new tab being the one the frame detaches.
  CQuillmarView* pQuoted = Frame()->OpenNewWindow("http://quote.test/?q=\"a b\"", TRUE);
  LoadTabs();
  ASSERT_NE(nullptr, pQuoted);
  const std::string url(pQuoted->GetLocationURL());
  // Without a raw quote in the reported URL the escaping below would have nothing to prove.
  ASSERT_NE(std::string::npos, url.find('"')) << url;
  Launches launches;
  Detach(PointAt(Where::kOutside));
  ASSERT_EQ(1u, launches.all().size());
  std::string expected = url;
  // Ends because %22 holds no quote, so each round leaves one fewer: ?q="a b" turns into ?q=%22a
  // b%22. Exactly two elements in argv then show that the URL stayed one argument.
  for (std::size_t at; (at = expected.find('"')) != std::string::npos;) expected.replace(at, 1, "%22");
  EXPECT_EQ(std::vector<std::string>({"", expected}), launches.all()[0].argv) << launches.all()[0].command_line;
  ASSERT_TRUE(runner->Close().has_value());
}

// A program that cannot start keeps the tab and says so.
TEST_F(MainFrameDragOut, AMissingProgramKeepsTheTabAndShowsAnError) {
  StartWith(std::string("DetachTab=1\r\nDetachTabApp=") + kApp + "\r\n");
  Launches launches;
  launches.FailNext();
  MessageBoxes boxes;
  // Queued before the drop, since the box comes up inside Detach, which does not return until it
  // is answered.
  boxes.Answer(IDOK, "Failed to launch application.");
  Detach(PointAt(Where::kOutside));
  EXPECT_TRUE(IsOpen(pView));
  ASSERT_EQ(1u, boxes.shown().size());
  // The mask drops the button bits, so the comparison looks at the icon alone.
  EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), boxes.shown()[0].type & MB_ICONMASK);
  ASSERT_TRUE(runner->Close().has_value());
}

// Records what an update handler reports, where the CCmdUI base would change a menu item or
// control.
struct UpdateProbe : CCmdUI {
  bool bEnabled = true;
  bool bChecked = false;
  void Enable(BOOL bOn) override {
    bEnabled = bOn != FALSE;
    // DoUpdate looks at this flag after the handler ran. Left FALSE, it would call Enable again
    // according to whether a command handler exists, and a handler's Enable(FALSE) would be
    // overwritten with TRUE.
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int nCheck) override { bChecked = nCheck != 0; }
};

UpdateProbe Update(CCmdTarget* pTarget, UINT nID) {
  UpdateProbe probe;
  probe.m_nID = nID;
  // TRUE makes a command without a handler read as disabled.
  probe.DoUpdate(pTarget, TRUE);
  return probe;
}

TEST_F(MainFrameDragOut, TabScrollIsEnabledOnlyWithScrollTab) {
  StartWith("ScrollTab=0\r\n");
  EXPECT_FALSE(Update(Frame(), ID_VIEW_TAB_SCROLL_LEFT).bEnabled);
  EXPECT_FALSE(Update(Frame(), ID_VIEW_TAB_SCROLL_RIGHT).bEnabled);
  // Changed on the running program: the handlers have to read the setting at each update, not once
  // at the start.
  Frame()->GetSettings().ScrollTab = 1;
  EXPECT_TRUE(Update(Frame(), ID_VIEW_TAB_SCROLL_LEFT).bEnabled);
  EXPECT_TRUE(Update(Frame(), ID_VIEW_TAB_SCROLL_RIGHT).bEnabled);
  ASSERT_TRUE(runner->Close().has_value());
}

// Tab Scroll Right and Left move the row three steps of TabScrollOffset,
// no further than its ends; a strip made without buttons does not scroll.
TEST_F(MainFrameDragOut, TabScrollCommandsMoveTheRowWithinItsEnds) {
  struct Case {
    const char* name;
    const char* settings;
    bool scrolls;
  };
  const Case cases[] = {
      {"with scroll buttons", "ScrollTab=1\r\nTabScrollOffset=15\r\n", true},
      {"without them", "ScrollTab=0\r\nTabScrollOffset=15\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWith(c.settings);
    // Eleven tabs on top of the one from StartWith make the row wider than the strip, which the
    // checks on its end need.
    for (int i = 0; i < 11; ++i) Open(i % 2 ? "page" : "other");
    // Selecting the first tab brings the row to offset 0, the base for the distances below.
    Strip().SetActiveTab(0);
    runner->Pump();
    ASSERT_EQ(0, Strip().GetScrollOffset());
    CRect rcFirst;
    Strip().GetTabRect(0, rcFirst);
    auto command = [&](UINT nID) {
      Frame()->SendMessage(WM_COMMAND, nID, 0);
      runner->Pump();
      return Strip().GetScrollOffset();
    };
    std::vector<int> offsets;
    // Forty steps of 45 pixels are far more than the row needs, so the later entries show it
    // resting at its end.
    for (int i = 0; i < 40; ++i) offsets.push_back(command(ID_VIEW_TAB_SCROLL_RIGHT));
    if (!c.scrolls) {
      EXPECT_EQ(std::vector<int>(40, 0), offsets);
      ASSERT_TRUE(runner->Close().has_value());
      // Drops the closed runner so that the next pass starts a fresh program with its own
      // settings.
      runner.reset();
      continue;
    }
    // Three times the TabScrollOffset of 15 is 45 for one command, and 90 after two.
    EXPECT_EQ(45, offsets[0]);
    EXPECT_EQ(90, offsets[1]);
    // The row stops where its last tab has come in; the tabs move with it.
    const int nEnd = offsets.back();
    CRect rcMoved;
    Strip().GetTabRect(0, rcMoved);
    EXPECT_EQ(rcFirst.left - nEnd, rcMoved.left);
    // An end beyond 90 means neither of the first two steps was cut short.
    EXPECT_GT(nEnd, 90);
    // Two equal offsets in a row mean the row has stopped; a moving one would differ.
    EXPECT_EQ(nEnd, offsets[offsets.size() - 2]);
    CRect rcLast, rcArea;
    Strip().GetTabRect(Strip().m_nTabs - 1, rcLast);
    Strip().GetClientRect(&rcArea);
    EXPECT_LT(rcLast.right, rcArea.right);
    // The way back counts from the end, which need not be a multiple of 45: from 200 it would go
    // 155, 110, 65, 20 and then 0. The loop's limit of 40 keeps a stuck row from hanging the test.
    EXPECT_EQ(nEnd - 45, command(ID_VIEW_TAB_SCROLL_LEFT));
    int nOffset = nEnd;
    for (int i = 0; i < 40 && nOffset > 0; ++i) nOffset = command(ID_VIEW_TAB_SCROLL_LEFT);
    EXPECT_EQ(0, nOffset);
    EXPECT_EQ(0, command(ID_VIEW_TAB_SCROLL_LEFT)) << "not before the first tab";
    ASSERT_TRUE(runner->Close().has_value());
    runner.reset();
  }
}

// The pointer to member lets one loop read and compare a different int setting for each command.
struct QuickCase {
  UINT nID;
  int CSettings::*setting;
};

TEST_F(MainFrameDragOut, QuickOptionsInvertTheirSettingAndShowItsCheck) {
  // Scripts must be on from the start: the command for scripts after loading is disabled without
  // them, and a disabled command does not run.
  StartWith("EnableScript=1\r\n");
  const QuickCase cases[] = {
      {ID_TOOLS_ENABLE_URL_FILTER, &CSettings::IgnoredURL},
      {ID_TOOLS_MAKE_NEW_WINDOW_ACTIVE, &CSettings::ActiveNewWindow},
      {ID_TOOLS_ENABLE_PAGE_TITLE_FILTER, &CSettings::IgnoredTitle},
      {ID_TOOLS_ENABLE_SCRIPTS_AFTER_LOADED, &CSettings::EnableOnLoadScript},
      {ID_TOOLS_NO_MAIL_CLIENT, &CSettings::DoNotMailerMailto},
      {ID_TOOLS_LIMIT_NUMBER_OF_WINDOWS, &CSettings::SetTabCount},
      {ID_TOOLS_SET_FAVORITES_FOLDER, &CSettings::SetCopyedFolder},
      {ID_TOOLS_SHOW_EXTENDED_CONTEXT_MENU, &CSettings::ShowPageMenu},
      {ID_TOOLS_ENABLE_SCRIPT_CONTROL, &CSettings::EnableScript},
  };
  CSettings& settings = Frame()->GetSettings();
  for (const QuickCase& c : cases) {
    // Works from either start value: 0 goes to 1 and back, 1 goes to 0 and back. The second
    // command thus leaves the setting as the next row expects it.
    const int before = settings.*c.setting;
    Frame()->SendMessage(WM_COMMAND, c.nID, 0);
    EXPECT_EQ(before ? 0 : 1, settings.*c.setting) << c.nID;
    EXPECT_EQ(before == 0, Update(Frame(), c.nID).bChecked) << c.nID;
    Frame()->SendMessage(WM_COMMAND, c.nID, 0);
    EXPECT_EQ(before ? 1 : 0, settings.*c.setting) << c.nID;
  }
  // Scripts after loading need scripts on.
  EXPECT_TRUE(Update(Frame(), ID_TOOLS_ENABLE_SCRIPTS_AFTER_LOADED).bEnabled);
  settings.EnableScript = 0;
  EXPECT_FALSE(Update(Frame(), ID_TOOLS_ENABLE_SCRIPTS_AFTER_LOADED).bEnabled);
  // The extended context menu sets the engine host's flag with it.
  settings.ShowPageMenu = 0;
  // Starting from 0, the first command turns the setting and the flag on, and the second turns
  // both off.
  Frame()->SendMessage(WM_COMMAND, ID_TOOLS_SHOW_EXTENDED_CONTEXT_MENU, 0);
  EXPECT_NE(0u, ROleControlSite::GetHostFlags() & DOCHOSTUIFLAG_DISABLE_HELP_MENU);
  Frame()->SendMessage(WM_COMMAND, ID_TOOLS_SHOW_EXTENDED_CONTEXT_MENU, 0);
  EXPECT_EQ(0u, ROleControlSite::GetHostFlags() & DOCHOSTUIFLAG_DISABLE_HELP_MENU);
  ASSERT_TRUE(runner->Close().has_value());
}

// Collects the pixels row by row, so two images of one size compare equal only when they match at
// each position.
std::vector<COLORREF> PaneImage(CMainStatusBar& bar, int nPane) {
  std::vector<COLORREF> pixels;
  const CSize size = bar.GetPaneIconSize(nPane);
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) pixels.push_back(bar.GetPaneIconPixel(nPane, x, y));
  return pixels;
}

TEST_F(MainFrameDragOut, TheLockAndPrivacyPanesFollowTheActivePage) {
  StartWith();
  CMainStatusBar& bar = Frame()->GetStatusBar();
  // Runs the two update handlers directly instead of waiting for idle time. The probes are
  // dropped, because the handlers' effect is on the status bar.
  auto show = [&](int lock, BOOL impacted) {
    pView->m_nSecureLockIcon = lock;
    pView->m_bPrivacyImpacted = impacted;
    Update(Frame(), ID_INDICATOR_SECURE);
    Update(Frame(), ID_INDICATOR_PRIVACY);
  };
  show(0, FALSE);
  const auto lock0 = PaneImage(bar, 11), privacy0 = PaneImage(bar, 10);
  // Makes sure there are 196 pixels to compare; two empty images would count as equal.
  ASSERT_EQ(14u * 14u, lock0.size());
  show(6, TRUE);
  const auto lock6 = PaneImage(bar, 11);
  EXPECT_NE(lock0, lock6);
  EXPECT_NE(privacy0, PaneImage(bar, 10));
  show(3, FALSE);
  EXPECT_NE(lock6, PaneImage(bar, 11));
  EXPECT_EQ(privacy0, PaneImage(bar, 10));
  // Out of range states show the nearest image.
  show(9, FALSE);
  // The pane showed state 3 just before, so ignoring the 9 would leave the wrong image. It has to
  // be drawn as 6, and -2 below as 0.
  EXPECT_EQ(lock6, PaneImage(bar, 11));
  show(-2, FALSE);
  EXPECT_EQ(lock0, PaneImage(bar, 11));
  ASSERT_TRUE(runner->Close().has_value());
}

}  // namespace
}  // namespace tw::testing
