// The strip's gestures, as the main window sees them: a press activates, a
// drag reorders, duplicates or ends at the main window, a right click or a
// lost capture cancels it; Ctrl+PgUp / Ctrl+PgDn go round the ends.
#include "tabwnd_fixture.h"

#include "platform/testing/user.h"

namespace tw::testing {
namespace {

class TabWndInput : public TabWndTest {
 protected:
  void SetUp() override {
    MakeStrip(FALSE, 600);
    for (const char* label : {"a", "b", "c"}) AddTab(label);
    strip->UpdateWindow();
    parent.recording = TRUE;
  }
  // The middle of a tab, in screen coordinates.
  POINT On(int nIndex) const {
    CRect r;
    strip->GetTabRect(nIndex, r);
    return At(r.CenterPoint().x, r.CenterPoint().y);
  }
  POINT At(int x, int y) const { return ScreenPoint(strip->GetSafeHwnd(), x, y); }
  // Empty row space right of the last tab.
  POINT AfterLast() const {
    CRect r;
    strip->GetTabRect(strip->m_nTabs - 1, r);
    EXPECT_LT(r.right + 10, strip->GetTabArea().right);
    return At(r.right + 10, r.CenterPoint().y);
  }
  std::string Client(POINT screen) const {
    ::ScreenToClient(strip->GetSafeHwnd(), &screen);
    return "(" + std::to_string(screen.x) + "," + std::to_string(screen.y) + ")";
  }
};

TEST_F(TabWndInput, APressOnAnInactiveTabActivatesItAndStartsNoDrag) {
  MouseDown(On(2));
  EXPECT_EQ("active 2", parent.Take());
  EXPECT_EQ("a b *c", State());
  MoveMouse(On(0));
  MouseUp(On(0));
  EXPECT_EQ("", parent.Take()) << "holding and moving does not drag";
  EXPECT_EQ("a b *c", State());
}

TEST_F(TabWndInput, DraggingTheActiveThirdTabOntoTheFirstPutsItFirst) {
  strip->SetActiveTab(2);
  const POINT to = On(0);
  MouseDown(On(2));
  MoveMouse(to);
  MouseUp(to);
  EXPECT_EQ("drag over " + Client(to) + " c\ndrop " + Client(to) + " c\ndetached " + Client(to), parent.Take());
  EXPECT_EQ("*c a b", State());
  EXPECT_FALSE(strip->IsDragging());
  EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(TabWndInput, AReleaseOnEmptyRowSpaceDuplicatesThePage) {
  const POINT to = AfterLast();
  MouseDown(On(0));
  MoveMouse(to);
  parent.dropResult = 1;  // the main window keeps the drop: nothing detaches
  MouseUp(to);
  EXPECT_EQ("drag over " + Client(to) + " a\ndrop " + Client(to) + " a\ncommand 32825", parent.Take());
  EXPECT_EQ("*a b c", State());
}

TEST_F(TabWndInput, AClickOnTheActiveTabOnlyReportsTheDrop) {
  const POINT on = On(0);
  Click(on);
  EXPECT_EQ("drop " + Client(on) + " a\ndetached " + Client(on), parent.Take());
  EXPECT_EQ("*a b c", State());
}

TEST_F(TabWndInput, ARightClickDuringADragCancelsItOnce) {
  const POINT to = On(2);
  MouseDown(On(0));
  MouseDown(to, VK_RBUTTON);
  MouseUp(to, VK_RBUTTON);
  EXPECT_EQ("drag over " + Client(to) + " a\ndrop " + Client(to) + " none", parent.Take());
  MoveMouse(On(1));
  MouseUp(On(1));
  EXPECT_EQ("", parent.Take()) << "a cancelled drag sends nothing more";
  EXPECT_EQ("*a b c", State());
}

// Losing the capture ends the drag as a cancelled one: before, "dragging"
// stayed set and a later release anywhere moved or detached the tab.
TEST_F(TabWndInput, LosingTheCaptureEndsTheDragAsACancelledOne) {
  MouseDown(On(0));
  MoveMouse(On(1));
  parent.Take();
  parent.SetCapture();
  EXPECT_EQ("drop " + Client(On(1)) + " none", parent.Take());
  EXPECT_FALSE(strip->IsDragging());
  ::ReleaseCapture();

  // The button's release now lands on the strip: nothing follows.
  MouseUp(On(2));
  MouseDown(On(2));
  EXPECT_EQ("active 2", parent.Take());
  MouseUp(On(1));
  EXPECT_EQ("", parent.Take());
  EXPECT_EQ("a b *c", State());
}

TEST_F(TabWndInput, APressBelowTheRowOnNoTabGoesToTheParent) {
  const int below = strip->GetRowHeight() + 5;
  MouseDown(At(7, below));
  MouseUp(At(7, below));
  POINT inParent = At(7, below);
  ::ScreenToClient(parent.GetSafeHwnd(), &inParent);
  EXPECT_EQ("press parent (" + std::to_string(inParent.x) + "," + std::to_string(inParent.y) + ")", parent.Take());
  MouseDown(AfterLast());
  MouseUp(AfterLast());
  EXPECT_EQ("", parent.Take()) << "empty row space itself keeps the press";
}

TEST_F(TabWndInput, CtrlPageKeysGoRoundTheEnds) {
  struct Case {
    int from;
    WPARAM key;
    BOOL ctrl;
    std::string state;
    std::string trace;
  };
  const Case cases[] = {
      {0, VK_PRIOR, TRUE, "a b *c", "active 2"},
      {2, VK_NEXT, TRUE, "*a b c", "active 0"},
      {1, VK_PRIOR, TRUE, "*a b c", "active 0"},
      {1, VK_NEXT, FALSE, "a *b c", ""},
  };
  for (const Case& c : cases) {
    strip->SetActiveTab(c.from);
    parent.Take();
    if (c.ctrl) KeyDown(VK_CONTROL);
    MSG msg{strip->GetSafeHwnd(), WM_KEYDOWN, c.key, 0, 0, {}};
    EXPECT_EQ(c.ctrl, strip->PreTranslateMessage(&msg)) << c.from;
    if (c.ctrl) KeyUp(VK_CONTROL);
    EXPECT_EQ(c.state, State()) << c.from;
    EXPECT_EQ(c.trace, parent.Take()) << c.from;
  }
}

}  // namespace
}  // namespace tw::testing
