// The strip's layout: tab widths under the width limit, squeezing without
// scroll buttons, the scroll offset's bounds, and what a removal leaves
// active.
#include "tabwnd_fixture.h"

namespace tw::testing {
namespace {

TEST_F(TabWndTest, TabWidthsFollowTheWidthLimit) {
  struct Case {
    const char* name;
    BOOL limit;
    BOOL fixOnlyMax;
    const char* label;
    // The two flags are compared with 120, the TabWidth set below: narrower only means below 120,
    // exact only means 120, and both false means wider, which the case without a limit also checks
    // outright.
    bool narrowerThanLimit;
    bool exactlyLimit;
  };
  const Case cases[] = {
      {"limit, only the maximum: a short word keeps its width", TRUE, TRUE, "News", true, false},
      {"limit, only the maximum: a long label is cut to the limit", TRUE, TRUE,
       "A rather long page title that never fits", false, true},
      {"limit without the flag: every tab is the limit", TRUE, FALSE, "News", false, true},
      {"no limit: the long label keeps its width", FALSE, FALSE, "A rather long page title that never fits", false,
       false},
  };
  MakeStrip(TRUE, 900);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The settings are in place before the tab is added, so its layout is worked out under this
    // case's limit. Emptying the strip first makes the new tab index 0, the one Width(0) measures.
    settings.LimitTabWidth = c.limit;
    settings._FixOnlyMaxTabSize = c.fixOnlyMax;
    settings.TabWidth = 120;
    strip->RemoveAllTabs();
    AddTab(c.label);
    EXPECT_EQ(c.narrowerThanLimit, Width(0) < 120) << Width(0);
    EXPECT_EQ(c.exactlyLimit, Width(0) == 120) << Width(0);
    if (!c.limit) EXPECT_GT(Width(0), 120);
  }
}

TEST_F(TabWndTest, ThirtyTabsWithoutScrollButtonsAreSqueezedIntoTheArea) {
  MakeStrip(FALSE, 600);
  // Tabs 0, 5, 10 and so on up to 25 are short, the other 24 long, so the row has both kinds to
  // share the 600 pixels.
  for (int i = 0; i < 30; ++i) AddTab(i % 5 == 0 ? "x" : "A page with a long title " + std::to_string(i));
  const CRect& area = strip->GetTabArea();
  CRect first, last;
  strip->GetTabRect(0, first);
  strip->GetTabRect(29, last);
  EXPECT_GE(first.left, area.left);
  EXPECT_LE(last.right, area.right) << "the whole row fits";
  // Tab 0 is an "x" in the crowded row. Its width is kept and compared with that of an "x" alone
  // in the strip, which shows that squeezing takes room from the long tabs only.
  const int natural = Width(0);
  strip->RemoveAllTabs();
  AddTab("x");
  EXPECT_EQ(Width(0), natural) << "a short tab keeps its own width";
  EXPECT_EQ(0, strip->GetMaxScrollOffset());
}

TEST_F(TabWndTest, TheScrollOffsetStaysWithinItsBounds) {
  MakeStrip(TRUE, 400);
  for (int i = 0; i < 12; ++i) AddTab("Tab number " + std::to_string(i));
  const int max = strip->GetMaxScrollOffset();
  // Without an overflow the bounds below would all be 0 and the checks would prove nothing.
  ASSERT_GT(max, 0);
  EXPECT_EQ(0, strip->GetScrollOffset());
  strip->ScrollTabsLeft();
  EXPECT_EQ(0, strip->GetScrollOffset()) << "never below 0";
  for (int i = 0; i < 20; ++i) strip->ScrollTabsRight();
  EXPECT_EQ(max, strip->GetScrollOffset()) << "never above the maximum";
  // A click of scroll right at the end changes nothing.
  CTabStripButton* right = strip->GetButton(CTabStripButton::scrollRight);
  ASSERT_NE(nullptr, right);
  // Both clicks carry the same id, 0xFFFF, and differ only in the button handle in lParam, so the
  // strip has to tell its buttons apart by that handle.
  strip->SendMessage(WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED), reinterpret_cast<LPARAM>(right->GetSafeHwnd()));
  EXPECT_EQ(max, strip->GetScrollOffset());
  strip->SendMessage(WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED),
                     reinterpret_cast<LPARAM>(strip->GetButton(CTabStripButton::scrollLeft)->GetSafeHwnd()));
  EXPECT_EQ(max - settings.TabScrollOffset, strip->GetScrollOffset());
  // Activating the first tab scrolls it back into view.
  strip->SetActiveTab(0);
  EXPECT_EQ(0, strip->GetScrollOffset());
}

TEST_F(TabWndTest, AHeldScrollButtonRepeatsEveryFiftyMilliseconds) {
  MakeStrip(TRUE, 400);
  for (int i = 0; i < 30; ++i) AddTab("Tab number " + std::to_string(i));
  // Room for more than ten steps keeps the upper bound from cutting off the five steps counted
  // below.
  ASSERT_GT(strip->GetMaxScrollOffset(), 10 * settings.TabScrollOffset);
  CTabStripButton* right = strip->GetButton(CTabStripButton::scrollRight);
  CRect r;
  right->GetClientRect(&r);
  const POINT at = ScreenPoint(right->GetSafeHwnd(), r.Width() / 2, r.Height() / 2);
  MouseDown(at);
  EXPECT_EQ(0, strip->GetScrollOffset()) << "a press alone does not scroll yet";
  // The manual clock makes the count exact: 200 ms at 50 ms a repeat gives 4 steps, 160 pixels
  // with the fixture's offset of 40. The release over the same button adds the fifth, making 200.
  clock.advance(200);
  EXPECT_EQ(4 * settings.TabScrollOffset, strip->GetScrollOffset()) << "four repeats";
  MouseUp(at);
  EXPECT_EQ(5 * settings.TabScrollOffset, strip->GetScrollOffset()) << "and the click of the release";
  clock.advance(200);
  EXPECT_EQ(5 * settings.TabScrollOffset, strip->GetScrollOffset()) << "released: no more";
}

TEST_F(TabWndTest, WithoutButtonsTheStripDoesNotScroll) {
  MakeStrip(FALSE);
  AddTab("a");
  EXPECT_FALSE(strip->ScrollTabsRight());
  EXPECT_FALSE(strip->ScrollTabsLeft());
  // A strip made without buttons returns null here, so callers have to check before using the
  // result.
  EXPECT_EQ(nullptr, strip->GetButton(CTabStripButton::close));
}

TEST_F(TabWndTest, RemovingATabPicksTheNextActiveOne) {
  struct Case {
    const char* name;
    int active;
    int removed;
    const char* expected;
  };
  // Windows without a browser view: the active tab that goes hands over to
  // the window after it in the Z order (the last added lies on top).
  const Case cases[] = {
      {"left of the active one: the same page stays active", 2, 0, "b *c d"},
      {"right of the active one: nothing changes", 1, 3, "a *b c"},
      {"the active one: the window below it", 1, 1, "*a c d"},
  };
  MakeStrip(FALSE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh windows for each case matter because the successor depends on the Z order, which
    // earlier cases would otherwise have changed.
    ResetTabs({"a", "b", "c", "d"});
    strip->SetActiveTab(c.active);
    // Removing tab 0 while c is active at index 2 moves c to index 1, so the active index has to
    // follow the page. When b itself goes, c slides into index 1, yet a becomes active.
    EXPECT_TRUE(strip->RemoveTab(c.removed));
    EXPECT_EQ(c.expected, State());
  }
  // Three tabs remain from the last case, so 7 lies past the end and -1 before the start.
  EXPECT_FALSE(strip->RemoveTab(7));
  EXPECT_FALSE(strip->RemoveTab(-1));
}

TEST_F(TabWndTest, LabelsAreNeverEmptyAndBadIndexesAreRefused) {
  MakeStrip(FALSE);
  AddTab("a");
  EXPECT_FALSE(strip->SetTabLabel(0, ""));
  EXPECT_TRUE(strip->SetTabLabel(0, "renamed"));
  EXPECT_FALSE(strip->SetTabLabel(1, "x"));
  // The refused empty label and the refused index 1 have left the accepted text alone.
  EXPECT_EQ(CString("renamed"), strip->GetTabLabel(0));
  EXPECT_EQ(nullptr, strip->GetTabWindow(1));
  EXPECT_EQ(-1, strip->GetTabImage(-1));
  EXPECT_FALSE(strip->SetActiveTab(1));
  strip->RemoveTab(0);
  // With no tab left the active index is -1, which matches no tab, so nothing may use it as an
  // index unchecked.
  EXPECT_EQ(-1, strip->m_nActiveTab);
  EXPECT_EQ("", State());
}

TEST_F(TabWndTest, HidingASingleTabTakesTheRowAway) {
  MakeStrip(FALSE);
  strip->HideSingleTab(TRUE);
  AddTab("a");
  // The row's height follows the tab count: 0 with one tab, and back as soon as a second arrives,
  // with no further call to HideSingleTab.
  EXPECT_EQ(0, strip->GetTabsHeight());
  AddTab("b");
  EXPECT_GT(strip->GetTabsHeight(), 0);
  EXPECT_EQ(strip->GetTabArea().bottom + 2, strip->GetPageArea().top);
}

}  // namespace
}  // namespace tw::testing
