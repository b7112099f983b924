// The window tree, Z order, enumeration, geometry and show states.
#include <map>
#include <string>

#include "user_fixture.h"

namespace tw::testing {
namespace {

// Gives handles short names so that a Z order can be compared as one string such as "c b a". A
// window that was not named shows as "?" and a null handle as "-".
class Tree : public UserTest {
 protected:
  // Returns the handle it was given, so it can be wrapped around the call that creates the window.
  HWND Named(const std::string& name, HWND w) {
    names[w] = name;
    return w;
  }
  std::string Name(HWND w) const {
    auto it = names.find(w);
    return it == names.end() ? (w ? "?" : "-") : it->second;
  }
  // The children of parent (NULL: the top-level windows) in Z order.
  std::string Order(HWND parent) const {
    std::string out;
    // Hidden windows are listed too, since GetWindow takes no account of visibility.
    for (HWND w = GetTopWindow(parent); w; w = GetWindow(w, GW_HWNDNEXT)) out += (out.empty() ? "" : " ") + Name(w);
    return out;
  }
  std::map<HWND, std::string> names;
};

// Reads the window's title, not the name given through Named, so a test that compares both lists
// must use the same text for both. Returning TRUE keeps the enumeration going; FALSE would end it
// at the first window.
BOOL CALLBACK Collect(HWND hwnd, LPARAM lp) {
  auto* self = reinterpret_cast<std::pair<const Tree*, std::string>*>(lp);
  self->second += (self->second.empty() ? "" : " ");
  char name[32] = {};
  GetWindowTextA(hwnd, name, sizeof name);
  self->second += name;
  return TRUE;
}

// The accumulator lives on this stack frame. That works because both enumeration functions make
// their callbacks before they return.
std::string Enumerated(const Tree* t, HWND parent) {
  std::pair<const Tree*, std::string> acc{t, {}};
  if (parent)
    EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&acc));
  else
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&acc));
  return acc.second;
}

// The two kinds of window are inserted at opposite ends: top-level windows made as a, b, c read "c
// b a", while children made as k1, k2, k3 keep that order.
TEST_F(Tree, NewTopLevelWindowsGoOnTopNewChildrenBelowTheirSiblings) {
  HWND a = Named("a", Top("a", {0, 0, 50, 50}, WS_POPUP));
  Named("b", Top("b", {0, 0, 50, 50}, WS_POPUP));
  Named("c", Top("c", {0, 0, 50, 50}, WS_POPUP));
  EXPECT_EQ("c b a", Order(nullptr));
  EXPECT_EQ("c b a", Enumerated(this, nullptr));
  HWND k1 = Named("k1", Child(a, 1, {0, 0, 5, 5}, WS_CHILD, kClass, "k1"));
  HWND k2 = Named("k2", Child(a, 2, {0, 0, 5, 5}, WS_CHILD, kClass, "k2"));
  HWND k3 = Named("k3", Child(a, 3, {0, 0, 5, 5}, WS_CHILD, kClass, "k3"));
  EXPECT_EQ("k1 k2 k3", Order(a));

  struct Move {
    const char* name;
    HWND window;
    HWND after;
    const char* order;
  };
  // The moves build on each other, so the order of the rows matters. From "k1 k2 k3", raising k3
  // gives "k3 k1 k2", putting k1 after k2 gives "k3 k2 k1", and sending k3 to the bottom gives "k2
  // k1 k3". Placing a window after itself leaves that as it is.
  const Move kMoves[] = {
      {"to the top", k3, HWND_TOP, "k3 k1 k2"},
      {"after a sibling", k1, k2, "k3 k2 k1"},
      {"to the bottom", k3, HWND_BOTTOM, "k2 k1 k3"},
      {"after itself", k1, k1, "k2 k1 k3"},
  };
  for (const Move& m : kMoves) {
    SCOPED_TRACE(m.name);
    EXPECT_TRUE(SetWindowPos(m.window, m.after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    EXPECT_EQ(m.order, Order(a));
  }
  // These follow from the final order, "k2 k1 k3": k2 is first, so nothing comes before it.
  EXPECT_EQ(k2, GetWindow(k3, GW_HWNDFIRST));
  EXPECT_EQ(k3, GetWindow(k2, GW_HWNDLAST));
  EXPECT_EQ(k2, GetWindow(k1, GW_HWNDPREV));
  EXPECT_EQ(nullptr, GetWindow(k2, GW_HWNDPREV));
}

// A walk of the siblings stays right while siblings come, go and move
// between its steps.
TEST_F(Tree, TheNextSiblingStaysRightWhileSiblingsComeAndGo) {
  HWND a = Named("a", Top("a", {0, 0, 50, 50}, WS_POPUP));
  HWND k[4];
  for (int i = 0; i < 4; ++i) {
    const std::string name = "k" + std::to_string(i);
    k[i] = Named(name, Child(a, i + 1, {0, 0, 5, 5}, WS_CHILD, kClass, name.c_str()));
  }
  EXPECT_EQ(k[2], GetWindow(k[1], GW_HWNDNEXT));
  // A sibling was asked for just before this, so any position remembered from that walk is now out
  // of date. With k0 gone the order is k1, k2, k3.
  EXPECT_TRUE(DestroyWindow(k[0]));
  EXPECT_EQ(k[3], GetWindow(k[2], GW_HWNDNEXT));
  EXPECT_EQ(k[1], GetWindow(k[2], GW_HWNDPREV));
  // A new child goes to the bottom, so k3, which was last, must now find n after it.
  HWND n = Named("n", Child(a, 9, {0, 0, 5, 5}, WS_CHILD, kClass, "n"));
  EXPECT_EQ(n, GetWindow(k[3], GW_HWNDNEXT));
  // Moving n to the top changes both ends at once: k3 is last again, and n has k1 after it and
  // nothing before it.
  EXPECT_TRUE(SetWindowPos(n, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
  EXPECT_EQ(nullptr, GetWindow(k[3], GW_HWNDNEXT));
  EXPECT_EQ(k[1], GetWindow(n, GW_HWNDNEXT));
  EXPECT_EQ(nullptr, GetWindow(n, GW_HWNDPREV));
  EXPECT_EQ("n k1 k2 k3", Order(a));
}

TEST_F(Tree, AVisibleChildPlacedWithoutNoActivateIsToldItIsActivated) {
  HWND top = Top("t", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
  HWND child = Child(top, 1, {0, 0, 20, 20}, WS_CHILD | WS_VISIBLE);
  HWND hidden = Child(top, 2, {0, 0, 20, 20}, WS_CHILD);
  MessageLog log;
  log.Include({WM_CHILDACTIVATE});
  log.Watch(child, "child");
  log.Watch(hidden, "hidden");
  BringWindowToTop(child);
  SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  MoveWindow(child, 5, 5, 20, 20, TRUE);
  // Raised in the same way as the first child, but it is hidden, so it gets no WM_CHILDACTIVATE.
  BringWindowToTop(hidden);
  std::string seen;
  for (const LoggedMessage& m : log.messages())
    if (m.message == WM_CHILDACTIVATE) seen += m.window + " ";
  EXPECT_EQ("child ", seen) << "raised once; MoveWindow and SWP_NOACTIVATE activate nothing";
}

TEST_F(Tree, TopmostWindowsStayAboveAndOwnedWindowsAboveTheirOwner) {
  HWND owner = Named("owner", Top("owner", {0, 0, 50, 50}, WS_POPUP | WS_VISIBLE));
  HWND tool = Named("tool", Top("tool", {0, 0, 50, 50}, WS_POPUP | WS_VISIBLE, kClass, nullptr, WS_EX_TOPMOST));
  HWND other = Named("other", Top("other", {0, 0, 50, 50}, WS_POPUP | WS_VISIBLE));
  HWND owned = Named("owned", Top("owned", {0, 0, 50, 50}, WS_POPUP | WS_VISIBLE, kClass, owner));
  // The topmost tool window stays above those made after it. The others stack with the newest on
  // top, which already puts owned above owner.
  EXPECT_EQ("tool owned other owner", Order(nullptr));
  EXPECT_TRUE(BringWindowToTop(other));
  EXPECT_EQ("tool other owned owner", Order(nullptr));
  EXPECT_EQ(other, GetActiveWindow());
  // Activating the owner raises it above other, and its owned window moves along to stay above it.
  SetActiveWindow(owner);
  EXPECT_EQ("tool owned owner other", Order(nullptr));
  EXPECT_EQ(owner, GetWindow(owned, GW_OWNER));
  EXPECT_EQ(owner, GetParent(owned));  // a popup's parent is its owner
  // Losing the topmost state puts the window at the top of the ordinary ones, so its place does
  // not change here; the style bit does.
  SetWindowPos(tool, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(0, GetWindowLongA(tool, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ("tool owned owner other", Order(nullptr));
  // A window that becomes topmost goes above all the ordinary ones, and tool is one of them by
  // now.
  SetWindowPos(other, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ("other tool owned owner", Order(nullptr));
}

TEST_F(Tree, EnumChildWindowsGoesDepthFirst) {
  HWND p = Top("p", {0, 0, 100, 100}, WS_POPUP);
  HWND a = Child(p, 1, {0, 0, 5, 5}, WS_CHILD, kClass, "a");
  Child(a, 2, {0, 0, 5, 5}, WS_CHILD, kClass, "a1");
  Child(a, 3, {0, 0, 5, 5}, WS_CHILD, kClass, "a2");
  HWND b = Child(p, 4, {0, 0, 5, 5}, WS_CHILD, kClass, "b");
  Child(b, 5, {0, 0, 5, 5}, WS_CHILD, kClass, "b1");
  // Each child is followed by its own descendants before its next sibling. The starting window
  // itself is not in the list.
  EXPECT_EQ("a a1 a2 b b1", Enumerated(this, p));
  EXPECT_EQ("b1", Enumerated(this, b));
}

TEST_F(Tree, FindingWindows) {
  ASSERT_NE(0, Register("Other"));
  HWND first = Top("Main Window", {0, 0, 10, 10}, WS_POPUP);
  HWND second = Top("Main Window", {0, 0, 10, 10}, WS_POPUP, "Other");
  HWND p = Top("p", {0, 0, 10, 10}, WS_POPUP);
  HWND k1 = Child(p, 1, {0, 0, 5, 5}, WS_CHILD, kClass, "x");
  HWND k2 = Child(p, 2, {0, 0, 5, 5}, WS_CHILD, kClass, "x");
  struct Case {
    const char* name;
    HWND parent, after;
    const char* cls;
    const char* title;
    HWND found;
  };
  // Class and title are compared without regard to case, but the whole title must match: "Main"
  // does not find "Main Window". The search runs in Z order, so by title alone the later window,
  // second, is found ahead of first. With a child given in after, the search begins behind it.
  const Case kCases[] = {
      {"class and title, any case", nullptr, nullptr, "testwindow", "MAIN WINDOW", first},
      {"title alone: the topmost", nullptr, nullptr, nullptr, "main window", second},
      {"class alone", nullptr, nullptr, "OTHER", nullptr, second},
      {"no such title", nullptr, nullptr, kClass, "Main", nullptr},
      {"children", p, nullptr, kClass, "x", k1},
      {"the child after", p, k1, kClass, "x", k2},
      {"none after the last", p, k2, nullptr, nullptr, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.found, FindWindowExA(c.parent, c.after, c.cls, c.title));
  }
  EXPECT_EQ(first, FindWindowA(kClass, "Main Window"));
  EXPECT_EQ(nullptr, FindWindowA(kClass, "x")) << "children are not top-level windows";
}

TEST_F(Tree, ParentsOwnersAndAncestors) {
  HWND frame = Top("frame", {0, 0, 100, 100}, WS_OVERLAPPEDWINDOW);
  HWND view = Child(frame, 10, {0, 0, 50, 50});
  HWND edit = Child(view, 11, {0, 0, 10, 10});
  HWND popup = Top("popup", {0, 0, 10, 10}, WS_POPUP, kClass, edit);  // the owner is the top-level window
  // Owned like the popup but without WS_POPUP, and GetParent returns an owner only for popups, so
  // it gives null here.
  HWND overlapped = Top("owned", {0, 0, 10, 10}, WS_OVERLAPPED, kClass, frame);
  struct Case {
    const char* name;
    HWND got, expected;
  };
  // The results are computed while the table is built, so they describe the tree as it was before
  // the SetParent calls further down.
  const Case kCases[] = {
      {"child's parent", GetParent(edit), view},
      {"popup's parent is its owner", GetParent(popup), frame},
      {"an owned overlapped window has no parent", GetParent(overlapped), nullptr},
      {"owner of the popup", GetWindow(popup, GW_OWNER), frame},
      {"GA_PARENT of a top-level window", GetAncestor(frame, GA_PARENT), GetDesktopWindow()},
      {"GA_ROOT", GetAncestor(edit, GA_ROOT), frame},
      {"GA_ROOTOWNER", GetAncestor(popup, GA_ROOTOWNER), frame},
      {"GetDlgItem", GetDlgItem(view, 11), edit},
      {"GetDlgItem looks at children only", GetDlgItem(frame, 11), nullptr},
      {"the desktop's first child", GetWindow(GetDesktopWindow(), GW_CHILD), GetTopWindow(nullptr)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, c.got);
  }
  EXPECT_TRUE(IsChild(frame, edit));
  EXPECT_FALSE(IsChild(edit, frame));
  // Ownership is not parentage: the popup belongs to the frame but is not its child.
  EXPECT_FALSE(IsChild(frame, popup));
  // SetParent returns the previous parent, or null on failure.
  EXPECT_EQ(view, SetParent(edit, frame));
  EXPECT_EQ(frame, GetParent(edit));
  EXPECT_EQ(nullptr, SetParent(frame, edit)) << "a window cannot go below its own descendant";
}

TEST_F(Tree, TheClientAreaFollowsTheNonClientRule) {
  struct Case {
    const char* name;
    DWORD style, ex_style;
    SIZE client;  // of a 200 x 100 window
  };
  // The frame is taken off both sides: 1 pixel for a border, 3 for a dialog frame, 4 for a sizing
  // frame, 2 for a client edge. A caption takes 19 more from the height, or 15 on a tool window,
  // and a scroll bar takes 16. So the overlapped window has 200 - 8 = 192 by 100 - 8 - 19 = 73.
  const Case kCases[] = {
      {"no frame", WS_POPUP, 0, {200, 100}},
      {"border", WS_POPUP | WS_BORDER, 0, {198, 98}},
      {"dialog frame", WS_POPUP | WS_DLGFRAME, 0, {194, 94}},
      {"sizing frame", WS_POPUP | WS_THICKFRAME, 0, {192, 92}},
      {"caption", WS_POPUP | WS_CAPTION, 0, {194, 75}},
      {"overlapped window", WS_OVERLAPPEDWINDOW, 0, {192, 73}},
      {"tool window caption", WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, {194, 79}},
      {"client edge", WS_POPUP, WS_EX_CLIENTEDGE, {196, 96}},
      {"static edge and border", WS_POPUP | WS_BORDER, WS_EX_STATICEDGE, {196, 96}},
      {"scroll bars", WS_POPUP | WS_VSCROLL | WS_HSCROLL, 0, {184, 84}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HWND w = Top("w", {10, 10, 210, 110}, c.style, kClass, nullptr, c.ex_style);
    RECT r{};
    ASSERT_TRUE(GetClientRect(w, &r));
    EXPECT_EQ(c.client.cx, r.right);
    EXPECT_EQ(c.client.cy, r.bottom);
    RECT adjusted{0, 0, c.client.cx, c.client.cy};
    AdjustWindowRectEx(&adjusted, c.style, FALSE, c.ex_style);
    EXPECT_EQ(200, adjusted.right - adjusted.left);
    EXPECT_EQ(100, adjusted.bottom - adjusted.top);
    DestroyWindow(w);
  }
}

TEST_F(Tree, CoordinatesMapThroughTheTree) {
  HWND frame = Top("frame", {100, 50, 500, 350}, WS_POPUP | WS_BORDER);  // client origin (101, 51)
  HWND view = Child(frame, 1, {10, 20, 210, 220}, WS_CHILD | WS_VISIBLE | WS_BORDER);
  POINT p{5, 5};
  ASSERT_TRUE(ClientToScreen(view, &p));
  // The frame's client origin, plus the view's position in it, plus the view's own border, plus
  // the point: (117, 77). Back in the frame's client area that is (117 - 101, 77 - 51) = (16, 26).
  EXPECT_EQ(101 + 10 + 1 + 5, p.x);
  EXPECT_EQ(51 + 20 + 1 + 5, p.y);
  ASSERT_TRUE(ScreenToClient(frame, &p));
  EXPECT_EQ(16, p.x);
  EXPECT_EQ(26, p.y);
  RECT r{};
  GetWindowRect(view, &r);
  // The window rectangle includes the border, so it starts at 101 + 10 = 111, one pixel before the
  // client area.
  EXPECT_EQ(111, r.left);
  EXPECT_EQ(71, r.top);
  EXPECT_EQ(311, r.right);
  POINT pts[2] = {{0, 0}, {1, 2}};
  // A null target means the screen. The result packs the shift, x in the low word and y in the
  // high word; here it is the view's client origin (112, 72), so point (1, 2) becomes (113, 74).
  const int shift = MapWindowPoints(view, nullptr, pts, 2);
  EXPECT_EQ(112, LOWORD(shift));
  EXPECT_EQ(72, HIWORD(shift));
  EXPECT_EQ(113, pts[1].x);
  EXPECT_EQ(74, pts[1].y);
  EXPECT_EQ(nullptr, WindowFromPoint(POINT{120, 80})) << "hidden frame: nothing under the point";
  ShowWindow(frame, SW_SHOWNA);
  EXPECT_EQ(view, WindowFromPoint(POINT{120, 80}));
  // This point is in the frame but left of the view, which begins at x = 111.
  EXPECT_EQ(frame, WindowFromPoint(POINT{105, 60}));
}

TEST_F(Tree, MovingSendsPositionMessagesAndMoveAndSize) {
  HWND w = Top("w", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
  MessageLog log;
  log.Watch(w, "w");
  MoveWindow(w, 10, 10, 100, 100, TRUE);  // moved only
  MoveWindow(w, 10, 10, 120, 90, TRUE);   // sized only
  MoveWindow(w, 10, 10, 120, 90, TRUE);   // nothing changes
  // The third call still sends the position pair, but WM_MOVE and WM_SIZE follow only when the
  // position or the size really changed. Without a frame the client size equals the window size,
  // 120 by 90.
  static constexpr ExpectedMessage kSeq[] = {
      {"w", WM_WINDOWPOSCHANGING}, {"w", WM_WINDOWPOSCHANGED}, {"w", WM_MOVE, 0, MAKELPARAM(10, 10)},
      {"w", WM_WINDOWPOSCHANGING}, {"w", WM_WINDOWPOSCHANGED}, {"w", WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 90)},
      {"w", WM_WINDOWPOSCHANGING}, {"w", WM_WINDOWPOSCHANGED},
  };
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
}

TEST_F(Tree, MinimizeMaximizeAndRestore) {
  HWND w = Top("w", {10, 10, 210, 110}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  MessageLog log;
  log.Watch(w, "w");
  log.Ignore({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP,
              WM_SETFOCUS, WM_KILLFOCUS});
  struct Step {
    int command;
    BOOL iconic, zoomed;
    RECT rect;
    UINT show_cmd;
  };
  // Each step starts from the state the last one left. Restoring a minimized window returns it to
  // maximized, and a second restore is needed to reach the normal rectangle.
  const Step kSteps[] = {
      {SW_MAXIMIZE, FALSE, TRUE, {0, 0, 1024, 768}, SW_SHOWMAXIMIZED},
      {SW_MINIMIZE, TRUE, FALSE, {-32000, -32000, -31840, -31976}, SW_SHOWMINIMIZED},
      {SW_RESTORE, FALSE, TRUE, {0, 0, 1024, 768}, SW_SHOWMAXIMIZED},  // back to maximized
      {SW_RESTORE, FALSE, FALSE, {10, 10, 210, 110}, SW_SHOWNORMAL},
  };
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.command);
    ShowWindow(w, s.command);
    EXPECT_EQ(s.iconic, IsIconic(w));
    EXPECT_EQ(s.zoomed, IsZoomed(w));
    RECT r{};
    GetWindowRect(w, &r);
    EXPECT_TRUE(EqualRect(&s.rect, &r));
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    ASSERT_TRUE(GetWindowPlacement(w, &wp));
    EXPECT_EQ(s.show_cmd, wp.showCmd);
    // The normal rectangle must be remembered through all the states, or the last restore would
    // have nowhere to return to.
    RECT normal{10, 10, 210, 110};
    EXPECT_TRUE(EqualRect(&normal, &wp.rcNormalPosition));
  }
  // WM_SIZE carries the client size: maximized that is 1024 - 8 = 1016 by 768 - 8 - 19 = 741, and
  // minimized it is 0.
  static constexpr ExpectedMessage kSeq[] = {
      {"w", WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(1016, 741)},
      {"w", WM_SIZE, SIZE_MINIMIZED, 0},
      {"w", WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(1016, 741)},
      {"w", WM_SIZE, SIZE_RESTORED, MAKELPARAM(192, 73)},
  };
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
}

TEST_F(Tree, HidingAndShowing) {
  HWND w = Top("w", {0, 0, 10, 10}, WS_POPUP);
  HWND c = Child(w, 1, {0, 0, 5, 5});
  EXPECT_FALSE(IsWindowVisible(c)) << "a visible child of a hidden window";
  // ShowWindow returns whether the window was visible before the call, not whether it succeeded:
  // false here, true for the first hide and false for the second.
  EXPECT_FALSE(ShowWindow(w, SW_SHOWNA));
  EXPECT_TRUE(IsWindowVisible(c));
  EXPECT_EQ(nullptr, GetActiveWindow()) << "SW_SHOWNA does not activate";
  EXPECT_TRUE(ShowWindow(w, SW_HIDE));
  EXPECT_FALSE(ShowWindow(w, SW_HIDE));
}

TEST_F(Tree, DumpShowsTheTree) {
  HWND frame = Top("Frame", {0, 0, 400, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND view = Child(frame, 59648, {0, 0, 392, 200}, WS_CHILD | WS_VISIBLE | WS_TABSTOP, kClass, "view");
  // 0x5 has no common style name, so the dump must show these bits as a number.
  Child(view, 1, {2, 2, 20, 20}, WS_CHILD | 0x5);
  Top("tip", {0, 0, 10, 10}, WS_POPUP, kClass, frame, WS_EX_TOOLWINDOW);
  // Top-level windows come in Z order, so the owned tip stands before its owner and is not
  // indented under it. Children are indented by two spaces per level and end with their id after
  // "#".
  EXPECT_EQ(
      "TestWindow \"tip\" (0,0,10,10) WS_POPUP [ex WS_EX_TOOLWINDOW]\n"
      "TestWindow \"Frame\" (0,0,400,300) WS_CAPTION|WS_VISIBLE|WS_CLIPSIBLINGS|WS_SYSMENU|WS_THICKFRAME|"
      "WS_MINIMIZEBOX|WS_MAXIMIZEBOX\n"
      "  TestWindow \"view\" (0,0,392,200) WS_CHILD|WS_VISIBLE|WS_TABSTOP #59648\n"
      "    TestWindow \"\" (2,2,20,20) WS_CHILD|0x5 #1\n",
      DumpWindows());
}

TEST_F(Tree, SystemMetricsOfTheFixedScreen) {
  struct Case {
    int index;
    int value;
  };
  // Other tests rest on these values: the caption of 19 and frame of 4 put a client area 23 pixels
  // below the window's top, and the double-click width of 4 allows 2 pixels to either side.
  const Case kCases[] = {{SM_CXSCREEN, 1024}, {SM_CYSCREEN, 768},  {SM_CYCAPTION, 19},  {SM_CXFRAME, 4},
                         {SM_CXVSCROLL, 16},  {SM_CXDOUBLECLK, 4}, {SM_CMOUSEBUTTONS, 3}, {SM_SWAPBUTTON, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(c.value, GetSystemMetrics(c.index));
  }
  // An unknown index gives 0 and a report, which is announced before the call.
  session.ExpectFixme("GetSystemMetrics 9999");
  EXPECT_EQ(0, GetSystemMetrics(9999));
}

}  // namespace
}  // namespace tw::testing
