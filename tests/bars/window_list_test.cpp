// The Window List panel over a host's tabs: where a new tab's item goes
// (parent mode, opener, NewTabPosition, BatchOpen), what a closed tab's
// children become, the keys and clicks that close and activate tabs, the
// focus change after an activation and the drag of an item.
#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "controls_fixture.h"

#include "bars/WindowListTree.h"
#include "browser/QuillmarView.h"
#include "core/Settings.h"
#include "platform/testing/menu.h"
#include "platform/testing/user.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

// Stands in for the frame that owns the tabs. Closing and tab commands are merely logged, so an
// item stays in the tree after its "close:" entry until the test itself calls RemoveView. That
// lets one tree serve a whole table of cases.
class FakeWindowListHost : public CWindowListHost {
 public:
  // In strip order, the order ActivateTab's index refers to. The pointers are borrowed; the
  // fixture's views_ owns the views.
  std::vector<CQuillmarView*> tabs;
  CQuillmarView* active = nullptr;
  std::map<CQuillmarView*, std::string> names;
  std::string log;

  int GetTabCount() const override { return static_cast<int>(tabs.size()); }
  CQuillmarView* GetTabView(int i) const override { return tabs[static_cast<size_t>(i)]; }
  CQuillmarView* GetActiveTabView() const override { return active; }
  void ActivateTab(int i) override {
    active = tabs[static_cast<size_t>(i)];
    log += "activate:" + std::to_string(i) + " ";
  }
  void CloseTab(CQuillmarView* pView) override { log += "close:" + names[pView] + " "; }
  void SendTabCommand(CQuillmarView* pView, UINT nID) override {
    log += "command:" + names[pView] + ":" + std::to_string(nID) + " ";
  }
  void ShowNextPanel(BOOL bForward) override { log += bForward ? "next " : "prev "; }
};

class WindowListTest : public ControlsTest {
 protected:
  void Build(const std::string& settings = {}) {
    StartApp(settings);
    // The host is set before the window is created, so the tree has it from its first message on.
    tree.SetHost(&host_);
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 300, 190), &host, 13));
  }
  // A tab's view (no window of its own) opened from pOpener.
  CQuillmarView* Tab(const std::string& name, CQuillmarView* pOpener = nullptr) {
    // Held by pointer so that a view keeps its address when the vector grows; the tree, the host
    // and the openers all refer to views by address.
    views_.push_back(std::make_unique<CQuillmarView>());
    CQuillmarView* pView = views_.back().get();
    // The opener must be known before AddView, which uses it to place the item.
    pView->SetOpener(pOpener);
    host_.names[pView] = name;
    // A new tab goes to the end of the strip wherever its item lands in the tree, so strip index
    // and tree position can differ.
    host_.tabs.push_back(pView);
    return pView;
  }
  CQuillmarView* Add(const std::string& name, CQuillmarView* pOpener = nullptr) {
    CQuillmarView* pView = Tab(name, pOpener);
    // The title follows the adding, as it would with a loading page; until then the item shows a
    // placeholder.
    tree.AddView(pView);
    tree.SetViewTitle(pView, name.c_str());
    return pView;
  }
  // The items below hItem as "a b/{c d}".
  std::string Items(HTREEITEM hItem = nullptr) {
    if (!hItem) hItem = tree.GetWindowRoot();
    std::string out;
    for (HTREEITEM h = tree.GetChildItem(hItem); h; h = tree.GetNextSiblingItem(h)) {
      if (!out.empty()) out += ' ';
      CQuillmarView* pView = tree.GetItemView(h);
      // Checked for each item on each call, so every comparison of Items() also proves that the
      // view-to-item map survived the change before it.
      EXPECT_EQ(h, tree.FindView(pView)) << "the map points at the item showing the view";
      out += tree.GetItemText(h).str();
      // Children follow their parent in braces: a with the child b, followed by c, reads "a/{b}
      // c".
      if (tree.GetChildItem(h)) out += "/{" + Items(h) + "}";
    }
    return out;
  }
  HTREEITEM Item(CQuillmarView* pView) { return tree.FindView(pView); }
  CPoint At(HTREEITEM hItem) {
    CRect r;
    // TRUE asks for the rectangle of the text alone, so the point hits the label and not the
    // expand button. It fails for an item that is not visible, such as one under a collapsed
    // parent.
    EXPECT_TRUE(tree.GetItemRect(hItem, &r, TRUE));
    CPoint p(r.left + 2, r.CenterPoint().y);
    tree.ClientToScreen(&p);
    return p;
  }
  // The parent mode is also handed to the tree; the position and batch values go into the settings
  // alone and take effect with the next tab added.
  void Settings(int parentMode, int position, int batch) {
    g_pSettings->WindowParentMode = parentMode;
    g_pSettings->NewTabPosition = position;
    g_pSettings->BatchOpen = batch;
    tree.SetParentMode(parentMode);
  }

  // Declared before the tree so that it is destroyed after it; the tree holds plain pointers to
  // these views.
  std::vector<std::unique_ptr<CQuillmarView>> views_;
  FakeWindowListHost host_;
  CWindowListTree tree;
};

TEST_F(WindowListTest, TheRootIsWindowAndANewTabReadsUntilItsTitleComes) {
  Build();
  EXPECT_EQ("Window", tree.GetItemText(tree.GetWindowRoot()));
  // A COLORREF has red in its lowest byte, so this is pure red.
  EXPECT_EQ(0x000000FFu, tree.GetInsertMarkColor());
  CQuillmarView* pA = Tab("a");
  tree.AddView(pA);
  EXPECT_EQ("Reading...", Items());
  int image = -1, selected = -1;
  tree.GetItemImage(Item(pA), image, selected);
  EXPECT_EQ(1, image);
  // The item's image is one above the number given: 3 shows as 4, for both the normal and the
  // selected state.
  tree.SetViewImage(pA, 3);
  tree.GetItemImage(Item(pA), image, selected);
  EXPECT_EQ(4, image);
  EXPECT_EQ(4, selected);
  tree.SetViewTitle(pA, "a");
  tree.SelectView(pA);
  EXPECT_EQ(Item(pA), tree.GetSelectedItem());
  // Calls for a view without an item change nothing.
  CQuillmarView* pStranger = Tab("x");
  tree.SetViewTitle(pStranger, "x");
  tree.SelectView(pStranger);
  tree.RemoveView(pStranger);
  EXPECT_EQ("a", Items());
}

TEST_F(WindowListTest, ANewTabIsPlacedByParentModeOpenerPositionAndBatchOpen) {
  struct Case {
    int parentMode;
    bool opener;      // opened from b (which has the child k)
    bool nestedActive;  // the active tab is k, not b
    int position;
    int batch;
    const char* expected;
  };
  // Position 0 puts X last, 1 first, 2 before the active tab and 3 after it; BatchOpen puts it
  // last whatever the position. Parent mode 1 places X under its opener, mode 0 ignores the
  // opener. When the active tab is not among X's siblings, 2 falls back to last and 3 to first:
  // with X under b and b active, they give "k X" and "X k".
  const Case cases[] = {
      {0, false, false, 0, 0, "a b/{k} c X"}, {0, false, false, 1, 0, "X a b/{k} c"},
      {0, false, false, 2, 0, "a X b/{k} c"}, {0, false, false, 3, 0, "a b/{k} X c"},
      {0, false, false, 1, 1, "a b/{k} c X"}, {0, false, false, 3, 1, "a b/{k} c X"},
      {0, true, false, 2, 0, "a X b/{k} c"},  {0, true, false, 0, 0, "a b/{k} c X"},
      {1, true, false, 0, 0, "a b/{k X} c"},  {1, true, false, 1, 0, "a b/{X k} c"},
      {1, true, false, 2, 0, "a b/{k X} c"},  {1, true, false, 3, 0, "a b/{X k} c"},
      {1, true, false, 3, 1, "a b/{k X} c"},  {1, false, false, 3, 0, "a b/{k} X c"},
      {1, false, true, 2, 0, "a b/{k} c X"},  {1, false, true, 3, 0, "X a b/{k} c"},
      {1, false, true, 1, 0, "X a b/{k} c"},  {1, false, true, 0, 0, "a b/{k} c X"},
  };
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.parentMode) + (c.opener ? " opener" : " none") +
                 (c.nestedActive ? " nested" : "") + " position " + std::to_string(c.position) + " batch " +
                 std::to_string(c.batch));
    // Takes the first top item until none is left. The subtree is collected before anything is
    // removed, because removing a parent moves its children up and changes what lies below it.
    for (HTREEITEM h; (h = tree.GetChildItem(tree.GetWindowRoot()));) {
      std::vector<CQuillmarView*> all{tree.GetItemView(h)};
      tree.CollectDescendants(h, all);
      for (CQuillmarView* v : all) tree.RemoveView(v);
    }
    // The starting tree needs mode 1 to put k under b, and position 0 to keep a, b, c in order.
    // The case's own settings come just before X is added.
    Settings(1, 0, 0);
    CQuillmarView* pA = Add("a");
    CQuillmarView* pB = Add("b");
    Add("c");
    CQuillmarView* pK = Add("k", pB);
    ASSERT_EQ("a b/{k} c", Items());
    // Positions 2 and 3 are measured from this tab.
    host_.active = c.nestedActive ? pK : pB;
    (void)pA;
    Settings(c.parentMode, c.position, c.batch);
    Add("X", c.opener ? pB : nullptr);
    EXPECT_EQ(c.expected, Items());
  }
}

TEST_F(WindowListTest, AClosedTabsChildrenMoveUpInItsPlaceWithTheirOwnChildren) {
  struct Case {
    const char* removed;
    const char* expected;
  };
  // The children take the removed item's slot, not the end of the list. Without a, b and c stand
  // before e at the top, and d stays under b. Without b, d comes before c.
  const Case cases[] = {
      {"a", "b/{d} c e"}, {"b", "a/{d c} e"}, {"d", "a/{b c} e"}, {"e", "a/{b/{d} c}"},
  };
  Build();
  Settings(1, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removed);
    // views_ still holds the views of earlier rounds; removing one that has no item does nothing.
    for (auto& v : views_) tree.RemoveView(v.get());
    ASSERT_EQ("", Items());
    std::map<std::string, CQuillmarView*> by;
    by["a"] = Add("a");
    by["b"] = Add("b", by["a"]);
    by["d"] = Add("d", by["b"]);
    by["c"] = Add("c", by["a"]);
    by["e"] = Add("e");
    ASSERT_EQ("a/{b/{d} c} e", Items());
    tree.RemoveView(by[c.removed]);
    EXPECT_EQ(c.expected, Items());
    // A moved item still takes its tab's news.
    for (auto& [name, pView] : by)
      if (name != c.removed) tree.SetViewTitle(pView, (name + "'").c_str());
    std::string primed;
    // Puts a prime after each letter a to e and leaves the rest: "b/{d} c e" becomes "b'/{d'} c'
    // e'". It matches only if each title reached the item that now shows its view.
    for (char ch : std::string(c.expected)) primed += ch >= 'a' && ch <= 'e' ? std::string{ch, '\''} : std::string{ch};
    EXPECT_EQ(primed, Items());
  }
}

TEST_F(WindowListTest, DeleteKeysCloseTheTabTheSubtreeOrOnlyTheChildren) {
  struct Case {
    const char* item;
    unsigned modifiers;
    const char* expected;
  };
  // Delete closes the item's tab, Shift+Delete its whole subtree, Ctrl+Delete just what is below
  // it. The order is parent first, then each child with its own children, so d comes before c. A
  // leaf has nothing for Ctrl to close, and on the root Ctrl closes every tab.
  const Case cases[] = {
      {"a", kNoModifiers, "close:a "},
      {"a", kShift, "close:a close:b close:d close:c "},
      {"a", kCtrl, "close:b close:d close:c "},
      {"e", kCtrl, ""},
      {"Window", kCtrl, "close:a close:b close:d close:c close:e "},
  };
  Build();
  Settings(1, 0, 0);
  std::map<std::string, CQuillmarView*> by;
  by["a"] = Add("a");
  by["b"] = Add("b", by["a"]);
  by["d"] = Add("d", by["b"]);
  by["c"] = Add("c", by["a"]);
  by["e"] = Add("e");
  tree.SetFocus();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.modifiers));
    host_.log.clear();
    // "Window" is not a key of the map, so that case selects the root.
    tree.SelectItem(by.count(c.item) ? Item(by[c.item]) : tree.GetWindowRoot());
    PressKey(VK_DELETE, c.modifiers);
    EXPECT_EQ(c.expected, host_.log);
  }
  host_.log.clear();
  PressKey(VK_TAB);
  PressKey(VK_TAB, kShift);
  EXPECT_EQ("next prev ", host_.log);
}

TEST_F(WindowListTest, EnterActivatesTheItemsTabByItsStripPosition) {
  Build("WindowListFocusPage=0\r\n");
  Add("a");
  CQuillmarView* pB = Add("b");
  tree.SetFocus();
  tree.SelectItem(Item(pB));
  PressKey(VK_RETURN);
  // b is second in the strip, hence index 1. With WindowListFocusPage=0 no view is left waiting
  // for the focus.
  EXPECT_EQ("activate:1 ", host_.log);
  EXPECT_EQ(pB, host_.active);
  EXPECT_EQ(nullptr, tree.GetFocusView());
}

TEST_F(WindowListTest, AClosedTabsPendingFocusChangeIsDropped) {
  Build("WindowListFocusPage=1\r\n");
  CQuillmarView* pA = Add("a");
  CQuillmarView* pB = Add("b");
  host_.active = pA;
  tree.SetFocus();
  tree.SelectItem(Item(pB));
  PressKey(VK_RETURN);
  ASSERT_EQ(pB, tree.GetFocusView()) << "the activated tab's view waits for the timer";
  // The focus change hangs on a timer: the clock has to pass its time, and the message has to be
  // pumped, before the tree acts.
  clock.advance(200);
  PumpMessages();
  EXPECT_EQ(nullptr, tree.GetFocusView()) << "the timer fires once";

  // Enter, then Delete closes the tab before the timer fires.
  tree.SelectItem(Item(pA));
  PressKey(VK_RETURN);
  ASSERT_EQ(pA, tree.GetFocusView());
  PressKey(VK_DELETE);
  EXPECT_EQ(pA, tree.GetFocusView()) << "a key is no click action";
  // The host merely logged the close, so the test takes the item out itself. The waiting view must
  // be dropped here, since a closed tab's view may be gone when the timer fires.
  tree.RemoveView(pA);
  EXPECT_EQ(nullptr, tree.GetFocusView());
  clock.advance(200);
  PumpMessages();
  EXPECT_EQ(nullptr, tree.GetFocusView());
}

TEST_F(WindowListTest, ClickActionsRunOnTheItemUnderTheCursor) {
  // The numbers choose the action per button: 4 closes the item's children, 2 closes its tab, and
  // 7 sends its tab command 32836, the refresh.
  Build("WindowListSingleExpand=1\r\nWindowListMButtonDown=4\r\nWindowListRButtonDown=2\r\n"
        "WindowListLButtonDblClk=7\r\n");
  Settings(1, 0, 0);
  CQuillmarView* pA = Add("a");
  CQuillmarView* pB = Add("b", pA);
  Add("c");
  Click(At(Item(pB)), VK_MBUTTON);
  EXPECT_EQ("", host_.log) << "b has no children";
  Click(At(Item(pA)), VK_MBUTTON);
  EXPECT_EQ("close:b ", host_.log);
  host_.log.clear();
  Click(At(Item(pB)), VK_RBUTTON);
  EXPECT_EQ(Item(pB), tree.GetSelectedItem()) << "a right click selects first";
  EXPECT_EQ("close:b ", host_.log);
  host_.log.clear();
  Click(At(Item(pA)));
  EXPECT_EQ("activate:0 ", host_.log);
  host_.log.clear();
  DoubleClick(At(Item(pA)));
  // Searched for and not compared whole, because the clicks that make up the double click can log
  // an activation too.
  EXPECT_NE(std::string::npos, host_.log.find("command:a:32836 ")) << host_.log;
}

// Click action 1 brings the item's context menu: its close commands close
// the item's tab, its subtree or its children, the others go to its tab;
// on the root only Close Children is there to choose, and it closes all.
TEST_F(WindowListTest, TheContextMenuClosesOrSendsToTheItemsTabAndOnTheRootOnlyClosesChildren) {
  Build("WindowListRButtonDown=1\r\n");
  Settings(1, 0, 0);
  CQuillmarView* pA = Add("a");
  CQuillmarView* pB = Add("b", pA);
  Add("c", pB);
  Add("d");
  struct Case {
    const char* name;
    const char* item;  // "" the root
    UINT nID;
    const char* log;
  };
  const Case cases[] = {
      {"close", "b", ID_TAB_CLOSE, "close:b "},
      {"close all", "a", ID_TAB_CLOSE_ALL, "close:a close:b close:c "},
      {"close children", "a", ID_TAB_CLOSE_CHILDREN, "close:b close:c "},
      {"children of a leaf", "d", ID_TAB_CLOSE_CHILDREN, ""},
      {"a page command", "b", ID_TAB_REFRESH, "command:b:32836 "},
      {"the lock", "d", ID_TAB_NAVIGATION_LOCK, "command:d:32838 "},
      {"copy the address", "c", ID_TAB_COPY_URL, "command:c:32873 "},
      {"the root's children", "", ID_TAB_CLOSE_CHILDREN, "close:a close:b close:c close:d "},
  };
  std::map<std::string, CQuillmarView*> views;
  // Turns the host's map around to find a view by name; that needs the names to be unique, as they
  // are here.
  for (const auto& [pView, name] : host_.names) views[name] = pView;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_.log.clear();
    // Made anew for each case, so exactly one menu is expected every time.
    PopupMenus popups;
    popups.Choose(c.nID);
    // An empty name stands for the root, which has no view to look up.
    const HTREEITEM hItem = *c.item ? Item(views[c.item]) : tree.GetWindowRoot();
    Click(At(hItem), VK_RBUTTON);
    ASSERT_EQ(1u, popups.shown().size());
    EXPECT_EQ(c.log, host_.log);
    EXPECT_EQ(hItem, tree.GetSelectedItem());
  }
  // On the root every command but Close Children is grayed.
  host_.log.clear();
  PopupMenus popups;
  // The menu closes without a choice, so its text can be checked while the log stays empty.
  popups.Dismiss();
  Click(At(tree.GetWindowRoot()), VK_RBUTTON);
  ASSERT_EQ(1u, popups.shown().size());
  EXPECT_EQ("(gray)&Close|(gray)Close A&ll|Close Ch&ildren|-|(gray)&Add to Favorites|(gray)&Save As...|-|"
            "(gray)&Refresh|(gray)Refresh C&ompletely|(gray)S&top|-|(gray)Copy &Title|(gray)Copy &URL|-|"
            "(gray)&Navigation Lock",
            popups.shown()[0].items);
  EXPECT_EQ("", host_.log);
}

TEST_F(WindowListTest, ADragMovesTheSubtreeAndLosingTheCaptureCancelsIt) {
  Build();
  Settings(1, 0, 0);
  CQuillmarView* pA = Add("a");
  CQuillmarView* pB = Add("b", pA);
  CQuillmarView* pC = Add("c");
  CQuillmarView* pD = Add("d");
  ASSERT_EQ("a/{b} c d", Items());
  // Presses on one item and stops over another with the button still down; the caller ends the
  // drag. The short first move takes the pointer past the distance at which Windows starts a drag,
  // before it goes to the target.
  auto drag = [&](CQuillmarView* pFrom, CQuillmarView* pOver) {
    const CPoint from = At(Item(pFrom));
    MouseDown(from);
    MoveMouse(CPoint(from.x + 12, from.y + 12));
    MoveMouse(At(Item(pOver)));
  };
  drag(pA, pC);
  ASSERT_TRUE(tree.IsDragging());
  EXPECT_EQ(Item(pC), tree.GetDropHilightItem());
  MouseUp(At(Item(pC)));
  EXPECT_FALSE(tree.IsDragging());
  // The dropped item becomes a child of the one under the pointer and brings its own children
  // along.
  EXPECT_EQ("c/{a/{b}} d", Items());
  EXPECT_EQ(Item(pA), tree.GetSelectedItem());

  // Onto its own descendant: nothing.
  drag(pA, pB);
  // b lies below a, so moving a there would cut the subtree off from the root; the tree stays as
  // it was.
  MouseUp(At(Item(pB)));
  EXPECT_EQ("c/{a/{b}} d", Items());

  // Another window takes the mouse in the middle of a drag.
  drag(pD, pB);
  ASSERT_TRUE(tree.IsDragging());
  // Windows tells the tree that it lost the capture, and that ends the drag and clears the
  // highlighted target.
  host.SetCapture();
  EXPECT_FALSE(tree.IsDragging());
  EXPECT_EQ(nullptr, tree.GetDropHilightItem());
  // Gives the mouse back, so that the late release below can reach the tree. With the drag gone it
  // must not drop d on b.
  ReleaseCapture();
  MouseUp(At(Item(pB)));
  // A later press and release over another item moves nothing.
  MouseDown(At(Item(pC)));
  MouseUp(At(Item(pC)));
  EXPECT_EQ("c/{a/{b}} d", Items());
}

}  // namespace
}  // namespace tw::testing

namespace tw::testing {
namespace {

// The tree's own tooltip shows a title the panel cuts; when it shows, the
// panel puts it above every other window, and only that tooltip.
TEST_F(WindowListTest, ItsTooltipShowsACutTitleAndIsPutOnTopWhenItShows) {
  Build();
  const std::string title = "A page whose title is far too long for the panel to show whole";
  CQuillmarView* pA = Add(title);
  CWnd* pTips = tree.GetToolTips();
  ASSERT_NE(nullptr, pTips);
  HWND tips = pTips->GetSafeHwnd();
  MoveMouse(At(Item(pA)));
  // The tooltip waits for the pointer to rest, so the clock moves past that delay.
  clock.advance(500);
  ASSERT_TRUE(::IsWindowVisible(tips));
  char shown[128] = {};
  ::GetWindowTextA(tips, shown, sizeof shown);
  EXPECT_EQ(title, shown);

  auto topmost = [](HWND w) { return (::GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
  // A second window of the same tooltip class, so that only the handle tells the two apart.
  HWND stranger = ::CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP, 0, 0, 0, 0, tree.GetSafeHwnd(), nullptr,
                                    nullptr, nullptr);
  struct Case {
    HWND from;
    bool topmost;
  };
  for (const Case& c : {Case{stranger, false}, Case{tips, true}}) {
    SCOPED_TRACE(c.from == tips ? "its own tooltip" : "another window");
    ::SetWindowPos(c.from, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Both start out below the topmost windows; otherwise the tree's own tooltip could pass
    // without the handler doing anything.
    ASSERT_FALSE(topmost(c.from));
    // The control ID and the code are the same in both cases; only the sending window differs, so
    // the panel has to decide by that.
    NMHDR show{c.from, 1, TTN_SHOW};
    tree.SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&show));
    EXPECT_EQ(c.topmost, topmost(c.from));
  }
  ::DestroyWindow(stranger);
}

}  // namespace
}  // namespace tw::testing
