// The strip draws its model: moves and colour and label changes reach the
// row, the strip's removal forwards the policy, and a change asked of the
// strip while its model's observers are told is refused.
#include "tabwnd_fixture.h"

#include <algorithm>
#include <utility>

namespace tw::testing {
namespace {

class TabWndModel : public TabWndTest {};

// The labels by the tabs' places on the row, left to right.
std::string RowByPlace(const CBCGTabWnd& strip) {
  // Each tab is paired with the left edge of its rectangle, so the result follows what is laid out
  // and not the order of the indexes.
  std::vector<std::pair<int, std::string>> placed;
  for (int i = 0; i < strip.m_nTabs; ++i) {
    CRect r;
    strip.GetTabRect(i, r);
    placed.emplace_back(r.left, std::string(strip.GetTabLabel(i)));
  }
  // Pairs compare by left edge first, so a label decides only between two tabs with the same edge.
  std::sort(placed.begin(), placed.end());
  std::string out;
  for (const auto& p : placed) out += (out.empty() ? "" : " ") + p.second;
  return out;
}

TEST_F(TabWndModel, AMovedTabMovesOnTheRowAndTheActiveTabStays) {
  MakeStrip(FALSE);
  for (const char* label : {"a", "b", "c", "d"}) AddTab(label);
  strip->SetActiveTab(1);
  CWnd* active = strip->GetActiveWnd();
  const unsigned change = strip->GetTabsChange();
  EXPECT_TRUE(strip->MoveTab(3, 0));
  // The star is State's mark for the active tab. Moving index 3 to 0 shifts b from index 1 to 2,
  // and the star must go with it.
  EXPECT_EQ("d a *b c", State());
  EXPECT_EQ("d a b c", RowByPlace(*strip));
  EXPECT_EQ(active, strip->GetActiveWnd());
  EXPECT_EQ(strip->GetTabWindow(0), strip->GetTabInfo(0)->m_pWnd);
  EXPECT_NE(change, strip->GetTabsChange()) << "a table of the tabs' windows is out of date";
  // With four tabs the targets run from 0 to 3, so 4 is one past the end. The refused move must
  // leave the order as it was.
  EXPECT_FALSE(strip->MoveTab(0, 4));
  EXPECT_EQ("d a *b c", State());
}

TEST_F(TabWndModel, WhatTheModelHoldsIsWhatTheRowDraws) {
  MakeStrip(FALSE);
  AddTab("a");
  AddTab("b");
  // Measured before the label grows, since the later check compares the two widths.
  const int narrow = Width(1);
  ASSERT_TRUE(strip->SetTabLabel(1, "a much longer label"));
  EXPECT_GT(Width(1), narrow) << "the row is laid out again";
  ASSERT_TRUE(strip->SetTabTextColor(0, RGB(1, 2, 3)));
  ASSERT_TRUE(strip->SetTabBkColor(0, RGB(4, 5, 6)));
  ASSERT_TRUE(strip->SetTabImage(1, 2));
  ASSERT_TRUE(strip->SetTabSavedState(1, 3));
  const CBCGTabInfo* first = strip->GetTabInfo(0);
  const CBCGTabInfo* second = strip->GetTabInfo(1);
  EXPECT_EQ(RGB(1, 2, 3), first->m_clrText);
  EXPECT_EQ(RGB(4, 5, 6), first->m_clrBack);
  EXPECT_EQ(CString("a much longer label"), second->m_strText);
  EXPECT_EQ(2, second->m_iImage);
  EXPECT_EQ(3, second->m_nSavedState);
  EXPECT_EQ(RGB(1, 2, 3), strip->GetModel().Tab(0)->textColour);
  EXPECT_NE(first->m_uiID, second->m_uiID) << "each tab has its own tooltip";
}

TEST_F(TabWndModel, TheStripRemovesByTheGivenPolicy) {
  struct Case {
    const char* name;
    CloseNeighbour policy;
    const char* expected;
  };
  // The active c is removed from index 2. With "left" b takes over at index 1, with "right" d
  // slides into index 2. As d is also the last tab, "last" and "right" end alike here.
  const Case cases[] = {
      {"first", CloseNeighbour::first, "*a b d"},
      {"last", CloseNeighbour::last, "a b *d"},
      {"left", CloseNeighbour::left, "a *b d"},
      {"right", CloseNeighbour::right, "a b *d"},
  };
  MakeStrip(FALSE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTabs({"a", "b", "c", "d"});
    strip->SetActiveTab(2);
    EXPECT_TRUE(strip->RemoveTab(2, c.policy));
    EXPECT_EQ(c.expected, State());
    EXPECT_EQ(strip->GetActiveWnd(), strip->GetTabWindow(strip->m_nActiveTab));
  }
}

// Closes the first tab when it hears that a tab came, as a careless close
// handler might.
class ClosingObserver : public TabStripObserver {
 public:
  void OnTabStripChanged(const TabStripModel&, const TabStripChange& change) override {
    if (change.kind != TabStripChange::Kind::inserted) return;
    removed = strip->RemoveTab(0);
    activated = strip->SetActiveTab(change.index);
  }
  CBCGTabWnd* strip = nullptr;
  // Both results start as TRUE, so the checks for FALSE hold only if the observer was called and
  // its requests were refused.
  BOOL removed = TRUE;
  BOOL activated = TRUE;
};

TEST_F(TabWndModel, AStripChangeAskedForWhileItsModelTellsIsRefused) {
  MakeStrip(FALSE);
  AddTab("a");
  AddTab("b");
  ClosingObserver closer;
  closer.strip = strip.get();
  // Registered after a and b, so c is the insertion it hears of. It is taken off again before the
  // last RemoveTab and before closer goes out of scope.
  strip->AddModelObserver(&closer);
  AddTab("c");
  strip->RemoveModelObserver(&closer);
  EXPECT_FALSE(closer.removed);
  EXPECT_FALSE(closer.activated);
  EXPECT_EQ("*a b c", State());
  EXPECT_TRUE(strip->RemoveTab(0)) << "afterwards the same request goes through";
  EXPECT_EQ(2, strip->m_nTabs);
}

}  // namespace
}  // namespace tw::testing
