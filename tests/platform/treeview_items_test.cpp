// The tree view's items, expansion, selection and deletion, with the
// notifications its parent hears.
#include <cstring>
#include <utility>
#include <vector>

#include "treeview_fixture.h"

namespace tw::testing {
namespace {

// Sends the tree view item messages and compares its contents and notifications with short
// strings. Insert and Build fill the tree, Expand and Select wrap the messages under test, and
// State() and Events() read the outcome. Besides the marks for open, closed and selected items,
// State() shows ! for the drop highlight and | for the insert mark, before or after the item.
// Item() finds an item by its path, such as "F/A". Events() empties the log, so setup
// notifications are drained before the step that is checked.
TEST_F(TreeViewTest, InsertPlacesItemsWhereAsked) {
  MakeTree(TVS_HASBUTTONS);
  const HTREEITEM b = Insert("B");
  Insert("D");
  Insert("A", TVI_ROOT, TVI_FIRST);
  Insert("C", TVI_ROOT, b);
  // Sorted among A B C D, Ca goes before D, the first sibling greater than it.
  Insert("Ca", TVI_ROOT, TVI_SORT);
  Insert("E", TVI_ROOT, reinterpret_cast<HTREEITEM>(0x1));  // no sibling: appended
  EXPECT_EQ("A B C Ca D E", State());
  // A parent handle that names no item makes the insert fail, and the count stays at 6.
  EXPECT_EQ(nullptr, Insert("x", reinterpret_cast<HTREEITEM>(0x7777)));
  EXPECT_EQ(6, SendMessageA(tree, TVM_GETCOUNT, 0, 0));
  const HTREEITEM child = Insert("b1", b);
  EXPECT_EQ(b, reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(child))));
  EXPECT_EQ("A B+ C Ca D E", State());
}

TEST_F(TreeViewTest, SortedInsertGoesBeforeTheFirstGreaterSiblingWhateverTheOrderSoFar) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, bool>> inserts;  // text, by TVI_SORT
    const char* renamed_first;  // the first item's new text, then one more TVI_SORT of "D"
    const char* expected;
  } cases[] = {
      {"all sorted", {{"b", true}, {"D", true}, {"a", true}, {"c", true}, {"B", true}}, nullptr, "a b B c D"},
      {"appended out of order", {{"C", false}, {"A", false}, {"B", true}}, nullptr, "B C A"},
      {"appended in order", {{"A", false}, {"C", false}, {"B", true}}, nullptr, "A B C"},
      {"a sorted item renamed", {{"A", true}, {"B", true}, {"C", true}}, "Z", "D Z B C"},
  };
  MakeTree(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Deleting the root empties the tree, so one control serves all the cases.
    SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    HTREEITEM first = nullptr;
    for (const auto& [text, sorted] : c.inserts) {
      const HTREEITEM h = Insert(text, TVI_ROOT, sorted ? TVI_SORT : TVI_LAST);
      // The first item inserted is kept for the rename; in the case that renames, it also stands
      // first in the tree.
      if (!first) first = h;
    }
    if (c.renamed_first) {
      TVITEMA item{};
      item.mask = TVIF_TEXT;
      item.hItem = first;
      item.pszText = const_cast<LPSTR>(c.renamed_first);
      ASSERT_TRUE(SendMessageA(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
      Insert("D", TVI_ROOT, TVI_SORT);
    }
    EXPECT_EQ(c.expected, State());
  }
}

TEST_F(TreeViewTest, FirstExpandNotifiesAndLaterOnesDoNot) {
  MakeTree(TVS_HASBUTTONS);
  Build("Fav(A B) Leaf");
  const HTREEITEM fav = Item("Fav");
  EXPECT_TRUE(Expand(fav, TVE_EXPAND));
  EXPECT_EQ("expanding expand Fav, expanded expand Fav", Events());
  EXPECT_TRUE(Expand(fav, TVE_COLLAPSE));
  // The toggle opens Fav again silently: by message, only the first expansion of an item notifies.
  EXPECT_TRUE(Expand(fav, TVE_TOGGLE));
  EXPECT_EQ("", Events());
  EXPECT_EQ("Fav(A B) Leaf", State());
  // An item without children cannot be opened, and one that is closed already cannot be closed;
  // both return FALSE.
  EXPECT_FALSE(Expand(Item("Leaf"), TVE_EXPAND));
  EXPECT_TRUE(Expand(fav, TVE_COLLAPSE));
  EXPECT_FALSE(Expand(fav, TVE_COLLAPSE));
  // The flag outlives the collapse, which is how a later expansion is known not to be the first.
  EXPECT_NE(0u, SendMessageA(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(fav), TVIS_EXPANDEDONCE));
}

TEST_F(TreeViewTest, ParentCanRefuseAnExpansion) {
  MakeTree(TVS_HASBUTTONS);
  Build("Fav(A)");
  // TRUE refuses the expansion: no "expanded" follows, the message returns FALSE and Fav stays
  // closed.
  answers()[TVN_ITEMEXPANDINGA] = TRUE;
  EXPECT_FALSE(Expand(Item("Fav"), TVE_EXPAND));
  EXPECT_EQ("expanding expand Fav", Events());
  EXPECT_EQ("Fav+", State());
}

TEST_F(TreeViewTest, SelectionNotifiesAndCanBeRefused) {
  MakeTree(0);
  Build("Fav(A B) Links");
  EXPECT_TRUE(Select(Item("Fav/B")));
  // B is hidden at first, so its parent is opened before the selection changes. "unknown" is the
  // cause given for a selection made by message, and the dash stands for no old item.
  EXPECT_EQ("expanding expand Fav, expanded expand Fav, selchanging unknown ->B, selchanged unknown ->B", Events());
  // Selecting the selected item again succeeds without a notification.
  EXPECT_TRUE(Select(Item("Fav/B")));
  EXPECT_EQ("", Events());
  answers()[TVN_SELCHANGINGA] = TRUE;
  EXPECT_FALSE(Select(Item("Links")));
  EXPECT_EQ("selchanging unknown B>Links", Events());
  EXPECT_EQ("Fav(A *B) Links", State());
}

TEST_F(TreeViewTest, CollapsingAboveTheSelectionSelectsTheItem) {
  MakeTree(0);
  Build("Fav(A(A1)) Links");
  Select(Item("Fav/A/A1"));
  Events();
  Expand(Item("Fav"), TVE_COLLAPSE);
  // The selection was two levels down and goes to Fav itself, not to A. The collapse adds no
  // notification, since Fav was opened earlier.
  EXPECT_EQ("selchanging unknown A1>Fav, selchanged unknown A1>Fav", Events());
  EXPECT_EQ("*Fav+ Links", State());
}

TEST_F(TreeViewTest, DeletingTheSelectionMovesIt) {
  struct Case {
    const char* name;
    const char* selected;
    const char* deleted;
    const char* after;
  };
  // A child with no next sibling passes the selection to its parent, even with B before it, while
  // a top-level item has no parent and passes it to the previous one. Selecting an item under F
  // also opens F, which is why most results show it open.
  const Case cases[] = {
      {"to the next sibling", "F/A", "F/A", "F(*B C) L"},
      {"a parent goes: its next sibling", "F/B", "F", "*L"},
      {"the last child: to the parent", "F/C", "F/C", "*F(A B) L"},
      {"the last top item: to the previous", "L", "L", "*F+"},
      {"elsewhere: unchanged", "F/A", "F/C", "F(*A B) L"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new tree for each case drops the expansion left by the one before; on the first pass there
    // is none to destroy.
    if (tree) DestroyWindow(tree);
    MakeTree(0);
    Build("F(A B C) L");
    Select(Item(c.selected));
    ASSERT_TRUE(SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(Item(c.deleted))));
    EXPECT_EQ(c.after, State());
  }
}

TEST_F(TreeViewTest, DeleteTellsOfEveryItemDeepestFirst) {
  MakeTree(0);
  const HTREEITEM f = Insert("F", TVI_ROOT, TVI_LAST, 1);
  const HTREEITEM a = Insert("A", f, TVI_LAST, 2);
  Insert("A1", a, TVI_LAST, 3);
  Insert("B", f, TVI_LAST, 4);
  Insert("L", TVI_ROOT, TVI_LAST, 5);
  // With the selection outside F, the deletion causes no selection change that would mix into the
  // log.
  Select(Item("L"));
  Events();
  SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(f));
  // The numbers are the lParam values given at insertion. Children go before their parent and
  // siblings in order: A1, A, B, then F.
  EXPECT_EQ("delete 3, delete 2, delete 4, delete 1", Events());
  SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  EXPECT_EQ("delete 5", Events());
  EXPECT_EQ(0, SendMessageA(tree, TVM_GETCOUNT, 0, 0));
  EXPECT_EQ(0, SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
}

TEST_F(TreeViewTest, ItemFieldsRoundTripAndTextIsCutWhole) {
  MakeTree(0);
  const HTREEITEM a = Insert("abcdef");
  TVITEMA set{};
  set.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
  set.hItem = a;
  set.iImage = 4;
  set.iSelectedImage = 5;
  set.lParam = 77;
  set.state = TVIS_BOLD | TVIS_SELECTED;
  set.stateMask = TVIS_BOLD | TVIS_SELECTED;
  ASSERT_TRUE(SendMessageA(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&set)));
  char text[4];
  // The filler keeps a leftover zero from passing for the terminator the tree has to write.
  std::memset(text, '#', sizeof text);
  TVITEMA get{};
  get.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
  get.hItem = a;
  get.stateMask = 0xFF;
  get.pszText = text;
  get.cchTextMax = sizeof text;
  ASSERT_TRUE(SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&get)));
  EXPECT_STREQ("abc", text);
  EXPECT_EQ(4, get.iImage);
  EXPECT_EQ(5, get.iSelectedImage);
  EXPECT_EQ(77, get.lParam);
  EXPECT_EQ(static_cast<UINT>(TVIS_BOLD), get.state);  // the selection goes through TVM_SELECTITEM

  // A double-byte character that does not fit stays out whole.
  ScopedCodePage cp932(932);
  const HTREEITEM jp = Insert("a\x82\xa0\x82\xa2");  // "a" and two hiragana
  // The text has 5 bytes and needs 6 with its terminator. Four would fit here, but the fourth is
  // the first half of the second character, so the result stops after 3.
  char cut[5];
  std::memset(cut, '#', sizeof cut);
  TVITEMA wide{};
  wide.mask = TVIF_TEXT;
  wide.hItem = jp;
  wide.pszText = cut;
  wide.cchTextMax = 5;
  ASSERT_TRUE(SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&wide)));
  EXPECT_STREQ("a\x82\xa0", cut);
}

TEST_F(TreeViewTest, SingleExpandOpensTheNewAndClosesTheOld) {
  MakeTree(TVS_SINGLEEXPAND);
  Build("A(A1(A11)) B(B1)");
  Select(Item("A"));
  // A1 lies inside A, so A stays open while A1 opens as well.
  Select(Item("A/A1"));
  EXPECT_EQ("A(*A1(A11)) B+", State());
  Events();
  Select(Item("B"));
  EXPECT_EQ("A+ *B(B1)", State());
  // The selection change comes first, then the single-expand notice, then the expansion of B. The
  // closing of A is not reported.
  EXPECT_EQ("selchanging unknown A1>B, selchanged unknown A1>B, singleexpand B, expanding expand B, expanded expand B",
            Events());
  // Switched off at run time, as a program does before a selection of its own.
  SetWindowLongPtrA(tree, GWL_STYLE, GetWindowLongPtrA(tree, GWL_STYLE) & ~TVS_SINGLEEXPAND);
  // Now a selection neither opens A nor closes B.
  Select(Item("A"));
  EXPECT_EQ("*A+ B(B1)", State());
}

TEST_F(TreeViewTest, DropHighlightAndInsertMark) {
  MakeTree(0);
  Build("F(A B) L");
  Expand(Item("F"), TVE_EXPAND);
  EXPECT_TRUE(Select(Item("F/A"), TVGN_DROPHILITE));
  EXPECT_EQ(Item("F/A"), reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_DROPHILITE, 0)));
  // There is one drop highlight at a time: setting it on L takes it from A.
  EXPECT_TRUE(Select(Item("L"), TVGN_DROPHILITE));
  // TRUE puts the mark after the item and FALSE before it, hence B| here and |A below.
  EXPECT_TRUE(SendMessageA(tree, TVM_SETINSERTMARK, TRUE, reinterpret_cast<LPARAM>(Item("F/B"))));
  EXPECT_EQ("F(A B|) !L", State());
  SendMessageA(tree, TVM_SETINSERTMARK, FALSE, reinterpret_cast<LPARAM>(Item("F/A")));
  Select(nullptr, TVGN_DROPHILITE);
  EXPECT_EQ("F(|A B) L", State());
  SendMessageA(tree, TVM_SETINSERTMARK, 0, 0);
  EXPECT_EQ("F(A B) L", State());
  // Setting the colour returns the previous one, here the default because none was set.
  EXPECT_EQ(static_cast<LRESULT>(CLR_DEFAULT), SendMessageA(tree, TVM_SETINSERTMARKCOLOR, 0, RGB(255, 0, 0)));
  EXPECT_EQ(static_cast<LRESULT>(RGB(255, 0, 0)), SendMessageA(tree, TVM_GETINSERTMARKCOLOR, 0, 0));
}

TEST_F(TreeViewTest, VerticalScrollBarFollowsTheRows) {
  MakeTree(0, RECT{0, 0, 200, 64});  // four rows of 16 pixels
  Build("F(A B C D E)");
  EXPECT_FALSE(GetWindowLongPtrA(tree, GWL_STYLE) & WS_VSCROLL);
  // F and its five children make six rows where four fit; closed, F alone needs one.
  Expand(Item("F"), TVE_EXPAND);
  EXPECT_TRUE(GetWindowLongPtrA(tree, GWL_STYLE) & WS_VSCROLL);
  Expand(Item("F"), TVE_COLLAPSE);
  EXPECT_FALSE(GetWindowLongPtrA(tree, GWL_STYLE) & WS_VSCROLL);
}

}  // namespace
}  // namespace tw::testing
