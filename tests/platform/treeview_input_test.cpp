// The tree view's geometry, hit tests, mouse, keys and label editing.
#include "platform/testing/paint.h"
#include "treeview_fixture.h"

namespace tw::testing {
namespace {

// Drives a tree view with simulated mouse, keyboard and message input and checks the rectangles,
// hit flags, pixels, item states and notifications that result. Each test creates the control with
// MakeTree, then fills it through Build or an insert message. State() gives the tree as one
// string: parentheses hold an open item's children, + marks a closed parent and * the selection.
// Events() hands over the notifications logged since its last call, so a bare call discards what
// setup caused. A simulated clock must be advanced between separate clicks, and answers() sets the
// parent's reply to a notification code.
constexpr DWORD kPlus = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;

TEST_F(TreeViewTest, RowsAndLabelsFollowDepthAndIndent) {
  MakeTree(kPlus);
  Build("F(A) L");
  Expand(Item("F"), TVE_EXPAND);
  const RECT f = ItemRect(Item("F")), a = ItemRect(Item("F/A")), l = ItemRect(Item("L"));
  EXPECT_EQ(19, f.left);  // one indent for the buttons at the top level
  // Two indents of 19: one for the top-level buttons and one for depth 1.
  EXPECT_EQ(38, a.left);
  EXPECT_EQ(19, l.left);
  EXPECT_EQ((RECT{19, 0, f.right, 16}.bottom), f.bottom);
  EXPECT_EQ(16, a.top);
  EXPECT_EQ(32, l.top);
  // The label's width depends on the font, so the test sets just a lower bound.
  EXPECT_GT(f.right, f.left + 4);
  // With false the rectangle is the whole row, from 0 to the client width of 200, whatever the
  // item's depth.
  const RECT row = ItemRect(Item("F/A"), false);
  EXPECT_EQ(0, row.left);
  EXPECT_EQ(200, row.right);
  Expand(Item("F"), TVE_COLLAPSE);
  EXPECT_EQ(-1, ItemRect(Item("F/A")).left);  // in no row
  // With A out of the rows, L moves up from 32 to 16.
  EXPECT_EQ(16, ItemRect(Item("L")).top);
}

TEST_F(TreeViewTest, HitTestsNameThePart) {
  MakeTree(kPlus);
  Build("F(A) L");
  const RECT f = ItemRect(Item("F"));
  struct Case {
    const char* name;
    POINT pt;
    UINT flags;
    const char* item;
  };
  // F is closed, so F's row covers 0 to 16 and L's 16 to 32, and y 20 falls on L. The points {9,
  // 8} and {2, 2} share one 19-pixel indent; what separates them is the button in its middle. A
  // point outside on two sides gets both flags.
  const Case cases[] = {
      {"button", {9, 8}, TVHT_ONITEMBUTTON, "F"},
      {"indent", {2, 2}, TVHT_ONITEMINDENT, "F"},
      {"label", {f.left + 3, 8}, TVHT_ONITEMLABEL, "F"},
      {"right of the label", {f.right + 5, 8}, TVHT_ONITEMRIGHT, "F"},
      {"second row", {f.left + 3, 20}, TVHT_ONITEMLABEL, "L"},
      {"below the rows", {30, 100}, TVHT_NOWHERE, nullptr},
      {"above", {30, -3}, TVHT_ABOVE, nullptr},
      {"below the control", {30, 250}, TVHT_BELOW, nullptr},
      {"left and above", {-1, -1}, TVHT_ABOVE | TVHT_TOLEFT, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TVHITTESTINFO info{};
    info.pt = c.pt;
    const auto got = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(c.flags, info.flags);
    EXPECT_EQ(c.item ? Item(c.item) : nullptr, got);
    // The item comes back twice, as the message's result and in hItem. Both must agree, also when
    // they are null.
    EXPECT_EQ(got, info.hItem);
  }
}

TEST_F(TreeViewTest, ClickSelectsAfterTellingTheParent) {
  MakeTree(kPlus);
  Build("F(A) L");
  Click(AtLabel(Item("L")));
  EXPECT_EQ("click, selchanging mouse ->L, selchanged mouse ->L", Events());
  EXPECT_EQ(tree, GetFocus());
  clock.advance(1000);  // no double click
  // A nonzero answer to the click keeps the tree from selecting, so L stays selected below.
  answers()[NM_CLICK] = 1;
  Click(AtLabel(Item("F")));
  EXPECT_EQ("click", Events());
  EXPECT_EQ("F+ *L", State());
  answers().clear();
  clock.advance(1000);
  // A press on the button toggles F without a click notification. The collapse that follows
  // notifies too, although F has been opened before; TVM_EXPAND stays silent in that case.
  Click(At(9, 8));  // the button
  EXPECT_EQ("expanding expand F, expanded expand F", Events());
  clock.advance(1000);
  Click(At(9, 8));
  EXPECT_EQ("expanding collapse F, expanded collapse F", Events());
}

TEST_F(TreeViewTest, DragStartsPastTheThresholdWithoutAClick) {
  MakeTree(kPlus);
  Build("F(A) L");
  const POINT start = AtLabel(Item("L"));
  MouseDown(start);
  // One pixel each way is still within the drag threshold; ten are past it.
  MoveMouse(POINT{start.x + 1, start.y + 1});
  EXPECT_EQ("", Events());
  MoveMouse(POINT{start.x + 10, start.y + 10});
  EXPECT_EQ("begindrag L", Events());
  // Once a drag has begun, the release is no click, and L is left unselected.
  MouseUp(POINT{start.x + 10, start.y + 10});
  EXPECT_EQ("", Events());
  EXPECT_EQ("F+ L", State());
  // The style is read while the control runs, not just at creation: the same gesture now reports
  // nothing, not even a click.
  SetWindowLongPtrA(tree, GWL_STYLE, GetWindowLongPtrA(tree, GWL_STYLE) | TVS_DISABLEDRAGDROP);
  clock.advance(1000);
  MouseDown(start);
  MoveMouse(POINT{start.x + 10, start.y + 10});
  MouseUp(POINT{start.x + 10, start.y + 10});
  EXPECT_EQ("", Events());
}

TEST_F(TreeViewTest, DoubleClickTogglesUnlessTheParentTakesIt) {
  MakeTree(kPlus);
  Build("F(A) L");
  DoubleClick(AtLabel(Item("F")));
  EXPECT_EQ("click, selchanging mouse ->F, selchanged mouse ->F, dblclk, expanding expand F, expanded expand F",
            Events());
  // F is already selected and open. The refused double click must leave it open, and the first
  // click reports no selection change.
  answers()[NM_DBLCLK] = 1;
  clock.advance(1000);
  DoubleClick(AtLabel(Item("F")));
  EXPECT_EQ("click, dblclk", Events());
  EXPECT_EQ("*F(A) L", State());
}

TEST_F(TreeViewTest, RightClickAsksForTheContextMenu) {
  MakeTree(kPlus);
  Build("F(A) L");
  Click(AtLabel(Item("L")), VK_RBUTTON);
  EXPECT_EQ("rclick, contextmenu", Events());
  // A nonzero answer to the right click also suppresses the context menu.
  answers()[NM_RCLICK] = 1;
  clock.advance(1000);
  Click(AtLabel(Item("L")), VK_RBUTTON);
  EXPECT_EQ("rclick", Events());
  EXPECT_EQ("F+ L", State());  // a right click selects nothing
}

TEST_F(TreeViewTest, KeysMoveExpandAndCollapse) {
  MakeTree(kPlus);
  Build("F(A B) L");
  SetFocus(tree);
  Select(Item("F"));
  Events();
  struct Step {
    int vk;
    const char* state;
  };
  // The steps build on each other. Right first opens F and then, with F open, moves to its first
  // child; Left on the open F closes it. End then goes to the last visible row, L, and Up skips
  // the hidden children back to F.
  const Step steps[] = {
      {VK_RIGHT, "*F(A B) L"}, {VK_RIGHT, "F(*A B) L"}, {VK_DOWN, "F(A *B) L"}, {VK_DOWN, "F(A B) *L"},
      {VK_HOME, "*F(A B) L"},  {VK_LEFT, "*F+ L"},      {VK_END, "F+ *L"},      {VK_UP, "*F+ L"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.vk);
    PressKey(s.vk);
    EXPECT_EQ(s.state, State());
  }
  Events();
  PressKey(VK_RETURN);
  EXPECT_EQ("key 13, return", Events());
}

TEST_F(TreeViewTest, TrackSelectMakesTheItemUnderTheMouseHot) {
  MakeTree(kPlus | TVS_TRACKSELECT);
  Build("F(A) L");
  MoveMouse(AtLabel(Item("L")));
  EXPECT_EQ(Item("L"), TreeHotItem(tree));
  // Twenty pixels past the label but still in L's row (y 16 to 32): the row alone does not make an
  // item hot.
  MoveMouse(At(ItemRect(Item("L")).right + 20, 20));
  EXPECT_EQ(nullptr, TreeHotItem(tree));
  MoveMouse(AtLabel(Item("F")));
  EXPECT_EQ(Item("F"), TreeHotItem(tree));
  SetWindowLongPtrA(tree, GWL_STYLE, GetWindowLongPtrA(tree, GWL_STYLE) & ~TVS_TRACKSELECT);
  MoveMouse(AtLabel(Item("L")));
  // Without the style the tree stops following the mouse, so the last hot item stays although the
  // mouse is now on L.
  EXPECT_EQ(Item("F"), TreeHotItem(tree));
}

TEST_F(TreeViewTest, LabelEditingEndsWithTheParentsAnswer) {
  MakeTree(kPlus | TVS_EDITLABELS);
  Build("F L");
  auto edit = reinterpret_cast<HWND>(SendMessageA(tree, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(Item("L"))));
  ASSERT_NE(nullptr, edit);
  EXPECT_EQ(edit, GetFocus());
  EXPECT_EQ(edit, reinterpret_cast<HWND>(SendMessageA(tree, TVM_GETEDITCONTROL, 0, 0)));
  EXPECT_EQ("beginedit L", Events());
  // The typed text replaces the old label as a whole: "Links" arrives, not "LLinks".
  TypeText("Links");
  PressKey(VK_RETURN);
  EXPECT_EQ("endedit Links", Events());
  EXPECT_EQ("F L", State());  // the parent answered 0: the old text stays
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_EQ(tree, GetFocus());

  answers()[TVN_ENDLABELEDITA] = TRUE;
  SendMessageA(tree, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(Item("L")));
  TypeText("Links");
  PressKey(VK_RETURN);
  EXPECT_EQ("F Links", State());
  Events();
  SendMessageA(tree, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(Item("F")));
  TypeText("X");
  PressKey(VK_ESCAPE);
  // Escape reports a null text. The parent still answers TRUE here, yet F keeps its label because
  // there is no text to take over.
  EXPECT_EQ("beginedit F, endedit <null>", Events());
  EXPECT_EQ("F Links", State());

  answers()[TVN_BEGINLABELEDITA] = TRUE;
  // A nonzero answer to the begin notification refuses the edit, and the message returns no edit
  // window.
  EXPECT_EQ(0, SendMessageA(tree, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(Item("F"))));
}

TEST_F(TreeViewTest, AClickOnTheSelectedLabelEditsItAfterTheDoubleClickTime) {
  MakeTree(kPlus | TVS_EDITLABELS);
  Build("F L");
  Click(AtLabel(Item("L")));
  Events();
  clock.advance(1000);
  Click(AtLabel(Item("L")));
  EXPECT_EQ("click", Events());
  // One millisecond short of the double-click time nothing may have started yet.
  clock.advance(GetDoubleClickTime() - 1);
  EXPECT_EQ("", Events());
  clock.advance(1);
  EXPECT_EQ("beginedit L", Events());
  ASSERT_NE(0, SendMessageA(tree, TVM_GETEDITCONTROL, 0, 0));
  PressKey(VK_ESCAPE);
  EXPECT_EQ("endedit <null>", Events());
  // A second click soon after is a double click: no editing.
  clock.advance(1000);
  // L is selected already, so the first click alone would lead to an edit; the second has to
  // cancel it.
  DoubleClick(AtLabel(Item("L")));
  clock.advance(1000);
  EXPECT_EQ(0, SendMessageA(tree, TVM_GETEDITCONTROL, 0, 0));
  EXPECT_EQ("click, dblclk", Events());
}

TEST_F(TreeViewTest, InsertMarkIsDrawnInItsColour) {
  MakeTree(kPlus);
  Build("F L");
  SendMessageA(tree, TVM_SETINSERTMARKCOLOR, 0, RGB(255, 0, 0));
  // TRUE puts the mark after F, so it is looked for at the bottom of F's row and must be absent
  // from the top.
  SendMessageA(tree, TVM_SETINSERTMARK, TRUE, reinterpret_cast<LPARAM>(Item("F")));
  PaintPending();
  const RECT f = ItemRect(Item("F"));
  EXPECT_EQ(RGB(255, 0, 0), WindowPixel(tree, f.left + 2, f.bottom - 1));
  EXPECT_NE(RGB(255, 0, 0), WindowPixel(tree, f.left + 2, f.top + 1));
  SendMessageA(tree, TVM_SETINSERTMARK, 0, 0);
  PaintPending();
  EXPECT_NE(RGB(255, 0, 0), WindowPixel(tree, f.left + 2, f.bottom - 1));
}

TEST_F(TreeViewTest, ImagesOfTheListStandBeforeTheLabelsAndWidenTheRows) {
  MakeTree(kPlus);
  // Images 16 x 20: 0 black, 1 red (the selected image), 2 blue.
  HIMAGELIST list = ImageList_Create(16, 20, ILC_COLOR32, 3, 0);
  for (COLORREF c : {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255)}) {
    // A COLORREF keeps red in the low byte, a 32-bit bitmap pixel in the third: RGB(255, 0, 0) is
    // 0x0000FF and becomes 0xFF0000.
    std::vector<DWORD> bits(16 * 20, (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    HBITMAP bm = CreateBitmap(16, 20, 1, 32, bits.data());
    ImageList_Add(list, bm, nullptr);
    // ImageList_Add copies the pixels, so the bitmap can go at once.
    DeleteObject(bm);
  }
  SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(list));
  TVINSERTSTRUCTA is{};
  is.hParent = TVI_ROOT;
  is.hInsertAfter = TVI_LAST;
  is.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  is.item.pszText = const_cast<LPSTR>("F");
  is.item.iImage = 2;
  is.item.iSelectedImage = 1;
  const auto f = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&is)));
  EXPECT_EQ(20, SendMessageA(tree, TVM_GETITEMHEIGHT, 0, 0));
  const RECT label = ItemRect(f);
  EXPECT_EQ(19 + 16, label.left);
  PaintPending();
  // Column 8 of the 16-pixel image that starts after the indent of 19, halfway down the 20-pixel
  // row.
  EXPECT_EQ(RGB(0, 0, 255), WindowPixel(tree, 19 + 8, 10));
  Select(f);
  PaintPending();
  EXPECT_EQ(RGB(255, 0, 0), WindowPixel(tree, 19 + 8, 10));
  TVHITTESTINFO info{};
  info.pt = POINT{19 + 8, 10};
  SendMessageA(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(static_cast<UINT>(TVHT_ONITEMICON), info.flags);
  // The tree does not own the list it was given. It is destroyed first so that it never refers to
  // a freed list, and the fixture's handle is cleared because the window is gone.
  DestroyWindow(tree);
  tree = nullptr;
  ImageList_Destroy(list);
}

TEST_F(TreeViewTest, SelectionIsDrawnInTheHighlightWhenFocused) {
  MakeTree(kPlus | TVS_SHOWSELALWAYS);
  Build("F L");
  Select(Item("L"));
  // With TVS_SHOWSELALWAYS the selection stays visible without the focus, but in the button face
  // colour.
  SetFocus(parent);
  PaintPending();
  const RECT l = ItemRect(Item("L"));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), WindowPixel(tree, l.right - 1, l.top + 1));
  SetFocus(tree);
  PaintPending();
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), WindowPixel(tree, l.right - 2, l.top + 2));
}

}  // namespace
}  // namespace tw::testing
