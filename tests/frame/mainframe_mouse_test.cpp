// The mouse-action engine: strokes recognised from moves, gestures matched
// and read from "Gesture.ini", the click actions, and the engine in the
// running browser (the trail, a command on release, a plain right click,
// the right double click, the wheel under the right button and Alt).
#include "../browser/tabs_fixture.h"

#include <cstdio>

#include "core/IniTable.h"
#include "core/Messages.h"
#include "frame/ClickActionTable.h"
#include "frame/MouseGesture.h"
#include "platform/testing/engine.h"

namespace tw::testing {
namespace {

// Turns the notation of the file into directions; Text goes the other way. An unknown character
// fails the test and is left out of the stroke.
CGestureStroke Stroke(const std::string& text) {
  CGestureStroke stroke;
  for (char c : text) {
    switch (c) {
      case '<': stroke.push_back(GESTURE_LEFT); break;
      case '^': stroke.push_back(GESTURE_UP); break;
      case '>': stroke.push_back(GESTURE_RIGHT); break;
      case 'v': stroke.push_back(GESTURE_DOWN); break;
      default: ADD_FAILURE() << "no direction " << c;
    }
  }
  return stroke;
}

std::string Text(const CGestureStroke& stroke) { return std::string(GestureStrokeText(stroke)); }

// Empty text must load too: the row without a section depends on it and expects an empty list.
CGestureList ReadGestures(const std::string& text) {
  CIniTable table;
  EXPECT_TRUE(table.Load(text.data(), text.size()));
  CGestureList gestures;
  gestures.ReadTable(table);
  return gestures;
}

// One line for each entry, its directions and then its command, so that a whole list can be
// compared as text.
std::string Lines(const CGestureList& gestures) {
  std::string out;
  for (const CGestureEntry& e : gestures) out += Text(e.directions) + " " + std::to_string(e.command) + "\n";
  return out;
}

TEST(GestureRecorder, MovesCountPastTheRangeAlongOneAxisAndRepeatsCollapse) {
  struct Case {
    const char* name;
    // The cursor's positions in order, not distances; the recorder keeps the last counted point
    // itself.
    std::vector<POINT> moves;  // from (100, 100)
    int range;
    std::string stroke;
  };
  const Case cases[] = {
      {"15 to the right is not counted", {{115, 100}}, 15, ""},
      {"16 to the right is", {{116, 100}}, 15, ">"},
      {"16 to the left, up, down", {{84, 100}, {84, 84}, {84, 100}}, 15, "<^v"},
      {"a diagonal never counts", {{130, 130}, {160, 160}}, 15, ""},
      {"a diagonal keeps measuring from the start", {{110, 110}, {117, 100}}, 15, ">"},
      {"short moves add up from the last counted point", {{108, 100}, {116, 100}}, 15, ">"},
      {"right, right, down", {{120, 100}, {140, 100}, {140, 120}}, 15, ">v"},
      {"mostly across wins", {{120, 110}}, 15, ">"},
      {"mostly down wins", {{110, 120}}, 15, "v"},
      {"the range is the setting", {{106, 100}}, 5, ">"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGestureRecorder recorder;
    // Start sets the point the first move is measured from.
    recorder.Start({100, 100});
    for (POINT pt : c.moves) recorder.Move(pt, c.range);
    EXPECT_EQ(c.stroke, Text(recorder.GetStroke()));
  }
}

TEST(GestureList, TheLongestMatchingEntryWinsAndCompleteCompareWantsTheWholeStroke) {
  CGestureList gestures;
  gestures.push_back({Stroke("<"), 1});
  gestures.push_back({Stroke("<v"), 2});
  // Same directions as the entry before. The earlier one is expected, so a match has to be
  // strictly longer to replace the one found.
  gestures.push_back({Stroke("<v"), 3});  // a later tie loses
  gestures.push_back({Stroke(">^<"), 4});
  struct Case {
    const char* stroke;
    int partial;   // GestureCompleteCompare off
    int complete;  // on
  };
  // Without the complete compare an entry matches when the stroke begins with it: "<v>" gives 2,
  // as "<v" is longer than "<". With it the lengths must be equal too, so the same stroke gives 0.
  // An entry longer than the stroke does not match either way, as ">^" shows. 0 means no command.
  const Case cases[] = {
      {"<", 1, 1}, {"<v", 2, 2}, {"<v>", 2, 0}, {"<^", 1, 0}, {">^<", 4, 4}, {">^", 0, 0}, {">^<v", 4, 0}, {"v", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stroke);
    EXPECT_EQ(c.partial, gestures.Match(Stroke(c.stroke), FALSE));
    EXPECT_EQ(c.complete, gestures.Match(Stroke(c.stroke), TRUE));
  }
  EXPECT_EQ(0, CGestureList().Match(Stroke("<"), FALSE));
}

TEST(GestureList, TheFileIsReadAsItStandsAndADamagedOneNeverMakesEntriesItLacks) {
  struct Case {
    const char* what;
    std::string text;
    std::string expected;
  };
  // Far longer than a read value may be, so the row that uses it must come back cut to
  // INI_MAX_CSTRING directions.
  const std::string huge(100000, '<');
  // The count is not taken at its word: the largest one gives just the item that is there, and a
  // negative one gives none. Only a lower-case v is a direction, so "a<x^ >Vv" becomes "<^>v".
  // Commands come through as they are, below zero or above 16 bits; just 0 drops the entry.
  const Case cases[] = {
      {"two", "[MouseGesture]\r\nCount=2\r\nItem0_Gesture=\"<v\"\r\nItem0_Command=32921\r\nItem1_Gesture=>\r\n"
              "Item1_Command=32832\r\n",
       "<v 32921\n> 32832\n"},
      {"other characters are skipped", "[MouseGesture]\r\nCount=1\r\nItem0_Gesture=a<x^ >Vv\r\nItem0_Command=7\r\n",
       "<^>v 7\n"},
      {"no direction, no entry", "[MouseGesture]\r\nCount=2\r\nItem0_Gesture=abc\r\nItem0_Command=7\r\n"
                                 "Item1_Gesture=^\r\nItem1_Command=8\r\n",
       "^ 8\n"},
      {"command 0, no entry", "[MouseGesture]\r\nCount=1\r\nItem0_Gesture=^\r\nItem0_Command=0\r\n", ""},
      {"ids as they read", "[MouseGesture]\r\nCount=2\r\nItem0_Gesture=^\r\nItem0_Command=-5\r\n"
                           "Item1_Gesture=v\r\nItem1_Command=70000\r\n",
       "^ -5\nv 70000\n"},
      {"a huge count", "[MouseGesture]\r\nCount=2147483647\r\nItem0_Gesture=^\r\nItem0_Command=8\r\n", "^ 8\n"},
      {"a negative count", "[MouseGesture]\r\nCount=-3\r\nItem0_Gesture=^\r\nItem0_Command=8\r\n", ""},
      {"a huge gesture is cut",
       "[MouseGesture]\r\nCount=1\r\nItem0_Gesture=" + huge + "\r\nItem0_Command=9\r\n",
       std::string(INI_MAX_CSTRING, '<') + " 9\n"},
      {"no section", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, Lines(ReadGestures(c.text))) << c.what;
}

TEST(GestureList, WrittenEntriesReadBackTheSame) {
  CGestureList gestures;
  gestures.push_back({Stroke("<v"), 32921});
  // 70000 does not fit into 16 bits, so a command cut on the way to the file or back would show.
  gestures.push_back({Stroke(">^<v"), 70000});
  CIniTable table;
  ASSERT_TRUE(gestures.WriteTable(table));
  CIniBytes image;
  ASSERT_TRUE(table.SaveImage(image));
  const std::string text(image.begin(), image.end());
  // The directions are written in quotes, while the reader takes them with or without.
  EXPECT_NE(std::string::npos, text.find("Item0_Gesture=\"<v\""));
  EXPECT_EQ(Lines(gestures), Lines(ReadGestures(text)));
}

TEST(RepeatGate, OneActionInEachInterval) {
  struct Case {
    std::vector<DWORD> times;
    std::string passed;
  };
  // The interval runs from the last action that passed, not from the last attempt: 199 is refused,
  // and 200 still passes. The first action passes even at time 0. Across the wrap, 0x10 is 112 ms
  // after 0xFFFFFFA0 and is refused, and 0x68 is exactly 200 ms after it and passes; this works
  // because the difference is taken without a sign.
  const Case cases[] = {
      {{0, 100, 199, 200, 399, 400}, "100101"},
      {{5000, 5199, 5200, 5201}, "1010"},
      {{0xFFFFFFA0, 0x00000010, 0x00000068}, "101"},  // the tick count wraps
  };
  for (const Case& c : cases) {
    // A new gate for each row, as the gate remembers the time of its last action.
    CRepeatGate gate(200);
    std::string out;
    for (DWORD t : c.times) out += gate.Pass(t) ? "1" : "0";
    EXPECT_EQ(c.passed, out);
  }
}

class MainFrameMouse : public TabsTest {
 protected:
  // The pages are served before any tab is opened, so each address has an answer when a test loads
  // it.
  MainFrameMouse() {
    ServePage("a", "<p><a id='l' href='http://b.test/'>link to b</a></p>");
    ServePage("b");
    ServePage("c");
  }
  bool StartWith(const std::string& settings, const std::string& gestures = kLeftDownCloses) {
    // Written before the start, because the gestures are read then. Without an argument the file
    // binds left then down to the command that closes the tab.
    program.write("Gesture.ini", gestures);
    if (!Start(settings)) return false;
    Frame()->ShowWindow(SW_SHOWNORMAL);
    // The window is shown and brought to the front so that the simulated mouse reaches the page,
    // and the pump handles what this posts.
    Frame()->SetForegroundWindow();
    runner->Pump();
    return true;
  }
  CQuillmarView* Open(const char* name) {
    CQuillmarView* pView = Frame()->OpenNewWindow(PageURL(name).c_str(), TRUE);
    // Waits for the loading to finish, so the page's window exists and takes the mouse when this
    // returns.
    LoadAll();
    return pView;
  }
  // The page window of the active tab and a screen point on it.
  HWND Page() {
    CQuillmarView* pView = GetActiveBrowserView();
    HWND hWnd = pView ? pView->GetSafeHwnd() : nullptr;
    // The page's window lies three levels below the view. Without an active tab, or when a level
    // is not there yet, the result is null.
    for (int i = 0; i < 3 && hWnd; ++i) hWnd = GetWindow(hWnd, GW_CHILD);
    return hWnd;
  }
  // The window is looked up on every call, so after a tab switch the same numbers mean a point on
  // the new active page.
  POINT At(int x, int y) { return ScreenPoint(Page(), x, y); }
  // The active tab's page name ("b" for http://b.test/).
  std::string Active() {
    CQuillmarView* pView = GetActiveBrowserView();
    const std::string url = pView ? std::string(pView->GetLocationURL()) : "";
    return url.size() > 7 ? url.substr(7, 1) : "none";
  }
  std::string PaneText() { return std::string(Frame()->GetStatusBar().GetPaneText(0)); }
  // A right-button stroke through the points (client points of the page).
  void Stroke(const std::vector<POINT>& points, bool release = true) {
    // Inside the class this name hides the function that builds a stroke from text. The first
    // point is the press, so the list must not be empty. Without the release the button stays down
    // for the test to look at the trail, and the test has to send it later.
    MouseDown(At(points[0].x, points[0].y), VK_RBUTTON);
    for (std::size_t i = 1; i < points.size(); ++i) MoveMouse(At(points[i].x, points[i].y));
    if (release) MouseUp(At(points.back().x, points.back().y), VK_RBUTTON);
  }
  static constexpr const char* kLeftDownCloses =
      "[MouseGesture]\r\nCount=1\r\nItem0_Gesture=\"<v\"\r\nItem0_Command=32921\r\n";
};

TEST_F(MainFrameMouse, AStrokeLeftThenDownShowsItsTrailAndClosesTheTabOnRelease) {
  ASSERT_TRUE(StartWith("EnableMouseGesture=1\r\n"));
  Open("b");
  Open("c");
  ASSERT_EQ(2, Frame()->GetTabCount());
  // Each leg is 16 pixels long, one more than the 15 that are not counted.
  Stroke({{100, 100}, {84, 100}, {84, 116}}, false);
  EXPECT_EQ("Gesture:L D (Close)", PaneText());
  EXPECT_TRUE(Frame()->IsGestureShown());
  // The page's window holds the capture during a stroke and must give it up at the release, or
  // later mouse input would keep going there.
  EXPECT_EQ(Page(), GetCapture());
  MouseUp(At(84, 116), VK_RBUTTON);
  // The pump lets the command of the gesture run; the tab count is read after it.
  runner->Pump();
  EXPECT_EQ(1, Frame()->GetTabCount());
  EXPECT_EQ("", PaneText());
  EXPECT_FALSE(Frame()->IsGestureShown());
  EXPECT_EQ(nullptr, GetCapture());
}

TEST_F(MainFrameMouse, TheTrailNamesEachBoundCommandByItsMenuText) {
  ASSERT_TRUE(StartWith("EnableMouseGesture=1\r\n",
                        "[MouseGesture]\r\nCount=4\r\nItem0_Gesture=\"<\"\r\nItem0_Command=32863\r\n"
                        "Item1_Gesture=\"^\"\r\nItem1_Command=32881\r\nItem2_Gesture=\">\"\r\n"
                        "Item2_Command=33205\r\nItem3_Gesture=\"v\"\r\nItem3_Command=40000\r\n"));
  Open("b");
  struct Case {
    POINT to;
    const char* trail;
  };
  // Each stroke is one step of 16 pixels, so every row tests a single binding. The name in
  // brackets comes from the command's text, and without one the trail ends after the direction and
  // its space.
  const Case cases[] = {
      {{84, 100}, "Gesture:L (Next Window)"},
      {{100, 84}, "Gesture:U (Search Bar)"},
      {{116, 100}, "Gesture:R (Find SearchBar String)"},
      {{100, 116}, "Gesture:D "},  // an id without a string names nothing
  };
  for (const Case& c : cases) {
    Stroke({{100, 100}, c.to}, false);
    EXPECT_EQ(c.trail, PaneText());
    // The release ends the stroke and the pump runs its command, so the next row begins with an
    // empty trail.
    MouseUp(At(c.to.x, c.to.y), VK_RBUTTON);
    runner->Pump();
  }
}

TEST_F(MainFrameMouse, WithTheStatusBarHiddenTheTitleCarriesTheTrail) {
  ASSERT_TRUE(StartWith("EnableMouseGesture=1\r\n"));
  Open("b");
  Open("c");
  // With the bar hidden the frame has to choose the title for the trail, and to put the plain
  // title back afterwards.
  Frame()->GetStatusBar().ShowWindow(SW_HIDE);
  Stroke({{100, 100}, {84, 100}, {84, 116}}, false);
  char title[256] = {};
  GetWindowTextA(Frame()->m_hWnd, title, sizeof title);
  EXPECT_EQ("Tarnwick - Gesture:L D (Close)", std::string(title));
  MouseUp(At(84, 116), VK_RBUTTON);
  runner->Pump();
  GetWindowTextA(Frame()->m_hWnd, title, sizeof title);
  EXPECT_EQ("Tarnwick", std::string(title));
  EXPECT_EQ(1, Frame()->GetTabCount());
}

TEST_F(MainFrameMouse, FifteenPixelsCountNoDirectionAndSixteenDo) {
  ASSERT_TRUE(StartWith("EnableMouseGesture=1\r\n"));
  Open("b");
  // 15 pixels from the press: no direction yet, and so no trail.
  Stroke({{100, 100}, {85, 100}}, false);
  EXPECT_EQ("", PaneText());
  EXPECT_FALSE(Frame()->IsGestureShown());
  // One more pixel in the same stroke. The distance is measured from the press, so it is now 16
  // and counts; measured from the last position it would be 1.
  MoveMouse(At(84, 100));
  EXPECT_EQ("Gesture:L ", PaneText());
  MouseUp(At(84, 100), VK_RBUTTON);
  runner->Pump();
  EXPECT_EQ(1, Frame()->GetTabCount());  // Left alone is bound to nothing
}

TEST_F(MainFrameMouse, AMoveThatFindsTheRightButtonUpEndsTheStrokeAsTheReleaseWould) {
  ASSERT_TRUE(StartWith("EnableMouseGesture=1\r\n"));
  Open("b");
  Stroke({{100, 100}, {70, 100}}, false);
  ASSERT_EQ("Gesture:L ", PaneText());
  ASSERT_EQ(Page(), GetCapture());
  // The release went past the hook: only the button's state says so.
  KeyUp(VK_RBUTTON);
  MoveMouse(At(60, 100));
  EXPECT_EQ(nullptr, GetCapture());
  EXPECT_FALSE(Frame()->IsGestureShown());
  // An empty pane shows that the trail was taken down, as at a normal release.
  EXPECT_EQ("", PaneText());
  // The page's status text shows again.
  Frame()->OnViewStatusText(GetActiveBrowserView(), "http://b.test/x");
  EXPECT_EQ("http://b.test/x", PaneText());
}

TEST_F(MainFrameMouse, ARightClickWithoutMovementBringsThePagesContextMenu) {
  ASSERT_TRUE(StartWith("EnableMouseGesture=1\r\n"));
  Open("b");
  tw::engine::Browser* browser = EngineOf(GetActiveBrowserView());
  ASSERT_NE(nullptr, browser);
  // The number of decisions before the click; the click must add exactly one, the context menu.
  const std::size_t before = browser->top().decisions().size();
  MessageLog log;
  log.Watch(Page(), "page");
  Click(At(100, 100), VK_RBUTTON);
  runner->Pump();
  ASSERT_EQ(before + 1, browser->top().decisions().size());
  EXPECT_EQ("context menu 0 shown", browser->top().decisions().back());
  int presses = 0;
  for (const LoggedMessage& m : log.messages())
    if (m.message == WM_RBUTTONDOWN) ++presses;
  // The page must see a single press: two would mean that it got the press both directly and a
  // second time when no stroke followed.
  EXPECT_EQ(1, presses);
  EXPECT_EQ(1, Frame()->GetTabCount());
}

TEST_F(MainFrameMouse, TwoRightPressesCloseInTimeAndPlaceRunTheDoubleClickAction) {
  struct Case {
    const char* name;
    DWORD ms;
    int dx;
    bool action;
  };
  // Both limits must hold: 900 ms apart and 5 pixels away runs the action, while 1000 ms or 10
  // pixels alone prevents it.
  const Case cases[] = {
      {"900 ms, 5 px", 900, 5, true},
      {"1000 ms", 1000, 5, false},
      {"900 ms, 10 px", 900, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Row 2 closes the tab.
    ASSERT_TRUE(StartWith("OperatorRButtonDblclk=2\r\n"));
    Open("b");
    Open("c");
    Click(At(100, 100), VK_RBUTTON);
    // The time between the presses passes on the test's clock, so the rows do not depend on the
    // speed of the machine.
    clock.advance(c.ms);
    MouseDown(At(100 + c.dx, 100), VK_RBUTTON);
    runner->Pump();
    const std::vector<UINT> posted = TakePostedCommands(Frame()->m_hWnd);
    MouseUp(At(100 + c.dx, 100), VK_RBUTTON);
    runner->Pump();
    // Two tabs were open, so the action leaves one.
    EXPECT_EQ(c.action ? 1 : 2, Frame()->GetTabCount());
    // Ends this row's program, so the next row starts with its own tabs and no earlier press to
    // pair with.
    runner.reset();
  }
}

TEST_F(MainFrameMouse, TheWheelUnderTheRightButtonSwitchesTabsAtMostEvery200Ms) {
  ASSERT_TRUE(StartWith("EnableRightWheel=1\r\n"));
  Open("a");
  Open("b");
  Open("c");
  ASSERT_EQ("c", Active());
  MouseDown(At(100, 100), VK_RBUTTON);
  struct Step {
    DWORD advance;
    int delta;
    const char* active;
  };
  // The tabs are a, b, c, with c active. A turn down goes from c round to a; 100 ms later it is
  // too early, and at 200 ms it goes on to b. A turn up after 250 ms goes back to a, one 199 ms
  // later is refused, and 1 ms more is enough to go from a round to c. A refused turn does not
  // start the interval anew, or the third and the last step would fail.
  const Step steps[] = {
      {0, -WHEEL_DELTA, "a"}, {100, -WHEEL_DELTA, "a"}, {100, -WHEEL_DELTA, "b"}, {250, WHEEL_DELTA, "a"},
      {199, WHEEL_DELTA, "a"}, {1, WHEEL_DELTA, "c"},
  };
  for (const Step& s : steps) {
    clock.advance(s.advance);
    // Set again for each step, since the page under the cursor belongs to another tab after a
    // switch.
    SetCursorPos(At(100, 100).x, At(100, 100).y);
    TurnWheel(s.delta);
    runner->Pump();
    EXPECT_EQ(s.active, Active()) << s.advance << " " << s.delta;
  }
  // Taken after the last switch, because the release lands on the tab that is active now.
  tw::engine::Browser* browser = EngineOf(GetActiveBrowserView());
  const std::size_t before = browser->top().decisions().size();
  MouseUp(At(100, 100), VK_RBUTTON);
  runner->Pump();
  // No context menu follows the switching.
  EXPECT_EQ(before, browser->top().decisions().size());
}

TEST_F(MainFrameMouse, EachLeftClickUnderTheHeldRightButtonRunsTheRockerAction) {
  // Row 2 closes the tab.
  ASSERT_TRUE(StartWith("EnableMouseGesture=1\r\nOperatorRightLeftClick=2\r\n"));
  Open("a");
  Open("b");
  Open("c");
  MouseDown(At(100, 100), VK_RBUTTON);
  // The right button stays down across both clicks, and each click closes one tab: from three to
  // two, then to one.
  Click(At(100, 100), VK_LBUTTON);
  runner->Pump();
  EXPECT_EQ(2, Frame()->GetTabCount());
  Click(At(100, 100), VK_LBUTTON);
  runner->Pump();
  EXPECT_EQ(1, Frame()->GetTabCount());
  // The release that ends the rocker brings no context menu.
  tw::engine::Browser* browser = EngineOf(GetActiveBrowserView());
  const std::size_t after = browser->top().decisions().size();
  MouseUp(At(100, 100), VK_RBUTTON);
  runner->Pump();
  EXPECT_EQ(after, browser->top().decisions().size());
}

TEST_F(MainFrameMouse, TheWheelOverTheTabRowSwitchesTabsWithTabWheel) {
  ASSERT_TRUE(StartWith("TabWheel=1\r\n"));
  Open("a");
  Open("b");
  Open("c");
  ASSERT_EQ("c", Active());
  CRect rcStrip;
  Strip().GetWindowRect(&rcStrip);
  const int nRow = Strip().GetTabsHeight();
  ASSERT_GT(nRow, 0);
  // The strip is on top: its first row is the tab row.
  const CPoint inRow(rcStrip.left + 5, rcStrip.top + nRow / 2);
  auto wheel = [&](int delta, CPoint pt) {
    // The high word of wParam carries the turn and lParam a screen point. Going through WORD keeps
    // the bits of a negative turn without filling the other half: -120 becomes 0xFF88.
    Frame()->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), MAKELPARAM(pt.x, pt.y));
    runner->Pump();
  };
  wheel(-WHEEL_DELTA, inRow);
  EXPECT_EQ("a", Active());
  // No time is advanced between the two turns, and both of them switch: c round to a, then back to
  // c.
  wheel(WHEEL_DELTA, inRow);
  EXPECT_EQ("c", Active());
  // Below the row it is no tab switch.
  wheel(-WHEEL_DELTA, CPoint(inRow.x, rcStrip.top + nRow + 40));
  EXPECT_EQ("c", Active());
}

// Without TabWheel the wheel over the tab row scrolls the row, three steps
// of TabScrollOffset a notch, and leaves the active tab as it is.
TEST_F(MainFrameMouse, TheWheelOverTheTabRowScrollsItWithoutTabWheel) {
  ASSERT_TRUE(StartWith("TabWheel=0\r\nScrollTab=1\r\nTabScrollOffset=10\r\n"));
  // Twelve tabs, so that the row is wider than the strip and has something to scroll.
  for (int i = 0; i < 12; ++i) Open(i % 2 ? "a" : "b");
  // Activating the first tab brings the row back to its start; the expected offsets count from
  // there.
  Strip().SetActiveTab(0);
  runner->Pump();
  ASSERT_EQ(0, Strip().GetScrollOffset());
  CRect rcStrip, rcFirst;
  Strip().GetWindowRect(&rcStrip);
  Strip().GetTabRect(0, rcFirst);
  const CPoint inRow(rcStrip.left + 5, rcStrip.top + Strip().GetTabsHeight() / 2);
  auto wheel = [&](int delta) {
    Frame()->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), MAKELPARAM(inRow.x, inRow.y));
    runner->Pump();
  };
  wheel(-WHEEL_DELTA);
  // One notch is three steps of 10, so 30 pixels, and the first tab moves left by the same amount.
  EXPECT_EQ(30, Strip().GetScrollOffset());
  CRect rcMoved;
  Strip().GetTabRect(0, rcMoved);
  EXPECT_EQ(rcFirst.left - 30, rcMoved.left);
  EXPECT_EQ(0, Strip().m_nActiveTab) << "no tab switch";
  wheel(WHEEL_DELTA);
  EXPECT_EQ(0, Strip().GetScrollOffset());
  wheel(WHEEL_DELTA);
  // The offset was already 0, and another turn up must not make it negative.
  EXPECT_EQ(0, Strip().GetScrollOffset()) << "not before the first tab";
  EXPECT_EQ(0, Strip().m_nActiveTab);
}

// With EnableDblclkScroll a left double click on the page scrolls it: near
// the top or bottom to that end with DblclkScrollTopBottom, else a page up
// or down by the half of the view it lands in; the scroll bar's strip at
// the right keeps its own double click.
TEST_F(MainFrameMouse, ADoubleClickOnThePageScrollsItByTheSettings) {
  struct Case {
    const char* name;
    const char* settings;
    int y;  // from the view's top, or from its bottom when negative
    bool onScrollBar;
    int code;  // the WM_VSCROLL sent to the page window, -1 none
  };
  // The ends lie within 30 pixels of the top and bottom, so 20 and -20 reach them. With both kinds
  // on, the ends go first: -20 is also in the lower half, yet the bottom is expected and not a
  // page down. The scroll bar's row lies where the second row would page down, so its -1 comes
  // from the strip alone.
  const Case cases[] = {
      {"page up in the upper half", "DblclkScrollTopBottom=0\r\nDblclkScrollPageUpDown=1\r\n", 60, false, SB_PAGEUP},
      {"page down in the lower half", "DblclkScrollTopBottom=0\r\nDblclkScrollPageUpDown=1\r\n", -60, false,
       SB_PAGEDOWN},
      {"the top within the range", "DblclkScrollTopBottom=1\r\nDblclkScrollRange=30\r\n", 20, false, SB_TOP},
      {"the bottom within the range", "DblclkScrollTopBottom=1\r\nDblclkScrollRange=30\r\n", -20, false, SB_BOTTOM},
      {"the ends before page up and down",
       "DblclkScrollTopBottom=1\r\nDblclkScrollPageUpDown=1\r\nDblclkScrollRange=30\r\n", -20, false, SB_BOTTOM},
      {"on the scroll bar's strip", "DblclkScrollTopBottom=0\r\nDblclkScrollPageUpDown=1\r\n", -60, true, -1},
      {"switched off", "EnableDblclkScroll=0\r\nDblclkScrollTopBottom=0\r\nDblclkScrollPageUpDown=1\r\n", -60,
       false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first line of a key counts: a case's own settings come first.
    ASSERT_TRUE(StartWith(c.settings + std::string("EnableDblclkScroll=1\r\n")));
    Open("b");
    HWND hPage = Page();
    ASSERT_NE(nullptr, hPage);
    CRect rcView;
    ::GetWindowRect(GetActiveBrowserView()->GetSafeHwnd(), &rcView);
    // The strip at the right edge is as wide as a scroll bar and a border; the test point lies in
    // its middle.
    const int nStrip = ::GetSystemMetrics(SM_CXVSCROLL) + ::GetSystemMetrics(SM_CXBORDER);
    // A negative y counts from the bottom edge, so -60 is 60 pixels above it whatever the height
    // of the view.
    const CPoint pt(c.onScrollBar ? rcView.right - nStrip / 2 : rcView.left + 40,
                    c.y >= 0 ? rcView.top + c.y : rcView.bottom + c.y);
    MessageLog log;
    log.Watch(hPage, "page");
    DoubleClick(pt);
    runner->Pump();
    std::vector<int> codes;
    for (const LoggedMessage& m : log.messages())
      if (m.message == WM_VSCROLL) codes.push_back(static_cast<int>(LOWORD(m.wParam)));
    // The whole list is compared, so a second scroll message fails the row as much as a wrong or
    // missing one.
    EXPECT_EQ(c.code < 0 ? std::vector<int>{} : std::vector<int>{c.code}, codes);
    ASSERT_TRUE(runner->Close().has_value());
    runner.reset();
  }
}

TEST_F(MainFrameMouse, AltAndTheWheelZoomTheActivePage) {
  ASSERT_TRUE(StartWith(""));
  Open("b");
  MessageLog log;
  HWND hView = GetActiveBrowserView()->GetSafeHwnd();
  // The zoom arrives as a command at the view's window, not at the page's window below it, so the
  // view is watched.
  log.Watch(hView, "view");
  SetCursorPos(At(100, 100).x, At(100, 100).y);
  KeyDown(VK_MENU);
  TurnWheel(-WHEEL_DELTA);
  TurnWheel(-WHEEL_DELTA);  // within 200 ms: taken, nothing done
  clock.advance(200);
  TurnWheel(WHEEL_DELTA);
  runner->Pump();
  std::vector<UINT> zooms;
  for (const LoggedMessage& m : log.messages())
    if (m.message == WM_COMMAND) zooms.push_back(LOWORD(m.wParam));
  // Three turns give two commands: the second came within 200 ms of the first and was dropped,
  // while the third came 200 ms later. A turn down gives ID_VIEW_ZOOM_IN, a turn up
  // ID_VIEW_ZOOM_OUT.
  EXPECT_EQ((std::vector<UINT>{ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT}), zooms);
}

TEST_F(MainFrameMouse, AMiddleClickOnALinkOpensItInANewTab) {
  // Row 25, "New Window", is the middle button's default.
  ASSERT_TRUE(StartWith("NewTabPosition=0\r\n"));
  Open("a");
  // The link's box, in page coordinates, from the engine's describer.
  CQuillmarView* pView = GetActiveBrowserView();
  HWND hEmbedding = GetWindow(pView->GetSafeHwnd(), GW_CHILD);
  const std::string described = DescribeEmbedding(hEmbedding);
  const std::size_t at = described.find("box \"l\" ");
  ASSERT_NE(std::string::npos, at) << described;
  int left = 0, top = 0, right = 0, bottom = 0;
  // The text searched for is eight characters long, with its quotes and the space at the end, so
  // the four edges start right after it.
  ASSERT_EQ(4, std::sscanf(described.c_str() + at + 8, "%d %d %d %d", &left, &top, &right, &bottom));
  // The middle of the box, so the click hits the link whatever the size of its text.
  Click(At((left + right) / 2, (top + bottom) / 2), VK_MBUTTON);
  LoadAll();
  EXPECT_EQ("http://a.test/ http://b.test/", TabURLs());
  // Elsewhere on the page the click opens nothing.
  Click(At(right + 40, bottom + 40), VK_MBUTTON);
  LoadAll();
  EXPECT_EQ(2, Frame()->GetTabCount());
}

TEST_F(MainFrameMouse, TheGesturesAreWrittenBackAtClose) {
  // The "x" is not a direction and no quotes stand around the first gesture, so the file written
  // at the exit must differ from the one read.
  ASSERT_TRUE(StartWith("", "[MouseGesture]\r\nCount=2\r\nItem0_Gesture=x^\r\nItem0_Command=5\r\n"
                            "Item1_Gesture=\"<v\"\r\nItem1_Command=32921\r\n"));
  EXPECT_EQ("^ 5\n<v 32921\n", Lines(Frame()->GetGestures()));
  EXPECT_EQ(std::optional<int>(0), runner->Close());
  // The file is written from the entries and not copied: the "x" is gone and both gestures stand
  // in quotes.
  EXPECT_EQ("[MouseGesture]\r\nCount=2\r\nItem0_Gesture=\"^\"\r\nItem0_Command=5\r\nItem1_Gesture=\"<v\"\r\n"
            "Item1_Command=32921\r\n\r\n",
            program.read("Gesture.ini"));
}

TEST(ClickActionTable, NamesTheRowsAndKnowsTheirCount) {
  CClickActionTable table;
  EXPECT_EQ(32, table.GetCount());
  EXPECT_EQ("Nothing", std::string(table.GetName(0)));
  EXPECT_EQ("New Window", std::string(table.GetName(25)));
  EXPECT_EQ("Close Leftward", std::string(table.GetName(31)));
  // The rows run from 0 to 31, so 32 and -1 are the nearest numbers outside and must not be used
  // to read the table.
  EXPECT_EQ("Unknown Command", std::string(table.GetName(32)));
  EXPECT_EQ("Unknown Command", std::string(table.GetName(-1)));
}

class ClickActions : public ::testing::Test {
 protected:
  // What reached the main window and the page, one line each.
  static std::string* s_pRecord;
  // Static, like the record, because the window procedure has no object; the constructor points
  // both at the running test. Main window and page share one class, so the handle tells them
  // apart.
  static HWND s_hMain;
  static LRESULT CALLBACK Proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::string& out = *s_pRecord;
    // The flag has this meaning only in the mouse messages; the other cases do not use it.
    const bool shift = (wParam & MK_SHIFT) != 0;
    switch (msg) {
      case WM_COMMAND: out += "command " + std::to_string(LOWORD(wParam)) + "\n"; return 0;
      // Recorded and not passed on, so close, minimize or maximize does not really change the
      // window, and later rows find it as it was.
      case WM_SYSCOMMAND: out += "syscommand " + std::to_string(wParam) + "\n"; return 0;
      case WM_SHOW_PAGE_MENU: out += "page menu\n"; return 0;
      default: break;
    }
    if (hWnd != s_hMain) {
      switch (msg) {
        case WM_LBUTTONDOWN: out += shift ? "page left down+shift\n" : "page left down\n"; break;
        case WM_LBUTTONUP: out += shift ? "page left up+shift\n" : "page left up\n"; break;
        case WM_RBUTTONDOWN: out += "page right down\n"; break;
        // Ends here, because the default procedure would answer a right release with a context
        // menu message.
        case WM_RBUTTONUP: out += "page right up\n"; return 0;
        default: break;
      }
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
  }
  ClickActions() {
    s_pRecord = &record;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &Proc;
    wc.lpszClassName = "ClickActionsTarget";
    RegisterClassA(&wc);
    hMain = CreateWindowExA(0, "ClickActionsTarget", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                            nullptr, nullptr, nullptr, nullptr);
    s_hMain = hMain;
    hPage = CreateWindowExA(0, "ClickActionsTarget", "page", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, hMain, nullptr,
                            nullptr, nullptr);
    SetForegroundWindow(hMain);
  }
  // Swapped buttons would reach beyond this test, so they are set back even when it stops early.
  ~ClickActions() override { SetSwapButtons(false); }
  std::string Run(int nRow) {
    CClickActionTable table;
    const POINT pt = ScreenPoint(hPage, 50, 50);
    // The special actions work at the cursor, so it is put on the page first.
    SetCursorPos(pt.x, pt.y);
    PumpMessages();
    // Drops what the preparation caused. For row 25 that is the right press the test sent, so the
    // record begins with the release.
    record.clear();
    table.Execute(nRow, hMain);
    // The commands are posted, so they reach the windows only when the messages are pumped.
    PumpMessages();
    return record;
  }
  ManualClock clock;
  UserSession session;
  std::string record;
  HWND hMain = nullptr;
  HWND hPage = nullptr;
};
std::string* ClickActions::s_pRecord = nullptr;
HWND ClickActions::s_hMain = nullptr;

TEST_F(ClickActions, EachRowPostsItsCommandOrRunsItsSpecialAction) {
  struct Case {
    int row;
    bool swapped;
    std::string expected;
  };
  // The held right button is released first and the left click follows with Shift, so the click
  // does not reach the page with both buttons down.
  const std::string kShiftClick = "page right up\npage left down+shift\npage left up+shift\n";
  // The rows outside the table do nothing, like row 0. Row 25 runs with the buttons swapped and
  // unswapped and must give the page the same messages.
  const Case cases[] = {
      {0, false, ""},
      {-1, false, ""},
      {32, false, ""},
      {2, false, "command 32921\n"},
      {31, true, "command 33074\n"},
      {25, false, kShiftClick},
      {25, true, kShiftClick},
      {26, false, "page menu\n"},
      {27, false, "syscommand " + std::to_string(SC_MAXIMIZE) + "\n"},
      {28, false, "syscommand " + std::to_string(SC_MINIMIZE) + "\n"},
      {29, false, "syscommand " + std::to_string(SC_CLOSE) + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + (c.swapped ? " swapped" : ""));
    // The right button held, as when the rocker or a press runs the row:
    // with the buttons swapped that is the physical left one.
    SetSwapButtons(c.swapped);
    if (c.row == 25) MouseDown(ScreenPoint(hPage, 50, 50), c.swapped ? VK_LBUTTON : VK_RBUTTON);
    EXPECT_EQ(c.expected, Run(c.row));
    // Set back before the next row, which chooses its own setting.
    SetSwapButtons(false);
  }
  // Row 27 depends on the window's state: the same row that asks to maximize a normal window asks
  // to restore a maximized one.
  ShowWindow(hMain, SW_MAXIMIZE);
  EXPECT_EQ("syscommand " + std::to_string(SC_RESTORE) + "\n", Run(27));
}

}  // namespace
}  // namespace tw::testing
