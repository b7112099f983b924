// The favorites panel: a tree over a host's two roots that mirrors the model
// through every edit, refuses edits while the editing tool runs, drops at
// the place the marks show, and keeps a node unless it is safely copied.
#include <functional>

#include <windows.h>

#include "controls_fixture.h"

#include "bars/FavoritesTree.h"
#include "favorites/FavoritesClipboard.h"
#include "favorites/SharedData.h"
#include "platform/testing/base.h"
#include "platform/testing/clipboard.h"
#include "platform/testing/menu.h"
#include "platform/testing/user.h"
#include "res/resource.h"
#include "tests/favorites/favorites_fixture.h"

namespace tw::testing {
namespace {

using favtest::AddFolder;
using favtest::AddItem;
using favtest::Dump;

// Tests the favorites tree against a host that owns both model roots and writes down what the tree
// reports to it. The fixture fills the model, creates the tree window and calls Fill; tests then
// edit through direct calls, menu commands, keys or the mouse. Results are compared in three
// places: the model as Dump shows it, the tree's items, and the host's log. An edit that is right
// in one place and missing in another therefore fails.
class FakeHost : public CFavoritesTreeHost {
 public:
  CFavoriteFolder favorites{"Favorites", "", FAVORITES_ROOT_FLAGS};
  CFavoriteFolder links{"Links", "", LINKS_ROOT_FLAGS};
  CImageList* images = nullptr;
  std::string log;  // changes and openings, in order

  CFavoriteFolder& GetFavoritesRoot() override { return favorites; }
  CFavoriteFolder& GetLinksRoot() override { return links; }
  CImageList* GetFavoritesImages() override { return images; }
  // Each entry ends with a space, so a whole log compares as one string. A move from one root to
  // the other leaves both letters.
  void OnFavoritesTreeChanged(BOOL bLinks) override { log += bLinks ? "L " : "F "; }
  // No view comes back, yet the visit still counts: opening a logs "open:a " and then "F " for the
  // changed count.
  CQuillmarView* OpenFavoriteItem(const CFavoriteItem& item, int nActivate) override {
    log += "open:" + item.m_strName.str() + " ";
    return nullptr;
  }
  void NavigateFavoriteItem(CQuillmarView*, const CFavoriteItem& item) override {
    log += "go:" + item.m_strName.str() + " ";
  }
  // With no active tab, opening a bookmark goes to OpenFavoriteItem and not to
  // NavigateFavoriteItem.
  CQuillmarView* GetActiveFavoritesView() override { return nullptr; }
  CString GetViewTitle(CQuillmarView*) override { return "t"; }
  CString GetViewURL(CQuillmarView*) override { return "u"; }
  void BeforeOpenFolder() override { log += "closeall "; }
  void OpenTranslatedPage(LPCTSTR, BOOL) override {}
  void OpenArchivedPage(LPCTSTR) override {}
  BOOL EditFavoriteOptions(CFavoriteItem&) override { return TRUE; }
  BOOL EditFolderOptions(CFavoriteFolder&, BOOL) override { return TRUE; }
  void ShowNextPanel(BOOL bForward) override { log += bForward ? "next " : "prev "; }
};

class FavoritesTreeTest : public ControlsTest {
 protected:
  // favorites: a, F/{b, G/{}}, c; links: l
  void Build(const std::string& settings = "AlertRemoveFavorite=0\r\nEditDragAndDrop=1\r\n") {
    StartApp(settings);
    MakeImages({RGB(1, 1, 1)});
    host_.images = &images;
    tree.SetHost(&host_);
    Populate();
  }
  // Puts model and window back to the starting state, so a test may call it again. Item handles
  // taken before the call die with the old window and must be looked up again with Item.
  void Populate() {
    host_.favorites.DeleteChildren();
    host_.links.DeleteChildren();
    if (tree.GetSafeHwnd()) tree.DestroyWindow();
    AddItem(host_.favorites, "a", "http://a/");
    CFavoriteFolder& f = AddFolder(host_.favorites, "F");
    AddItem(f, "b", "http://b/");
    AddFolder(f, "G");
    AddItem(host_.favorites, "c", "http://c/");
    AddItem(host_.links, "l", "http://l/");
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 300, 190), &host, 11));
    tree.Fill();
    // GetItemRect fails for items inside a closed folder, so F and Links are opened for the tests
    // that aim the mouse at their children. G stays closed.
    tree.Expand(Item("F"), TVE_EXPAND);
    tree.Expand(tree.GetNextSiblingItem(tree.GetRootItem()), TVE_EXPAND);
  }
  // The item showing the node of that name (depth first, favorites first).
  HTREEITEM Item(const char* name) { return FindByName(tree.GetRootItem(), name); }
  // Looks into an item's children before its next sibling: Favorites, a, F, b, G, c, Links, l. If
  // a name occurs twice the first is found; if it is absent the result is nullptr.
  HTREEITEM FindByName(HTREEITEM h, const char* name) {
    for (; h; h = tree.GetNextSiblingItem(h)) {
      if (tree.GetItemText(h) == name) return h;
      if (HTREEITEM found = FindByName(tree.GetChildItem(h), name)) return found;
    }
    return nullptr;
  }
  // The items as Dump shows the model.
  std::string Items(HTREEITEM hFolder) {
    std::string out;
    for (HTREEITEM h = tree.GetChildItem(hFolder); h; h = tree.GetNextSiblingItem(h)) {
      if (!out.empty()) out += ' ';
      const CFavoriteNode* node = tree.GetItemNode(h);
      // The string is built from the model's names, so a label that was not updated would go
      // unnoticed without this check.
      EXPECT_EQ(node->m_strName, tree.GetItemText(h));
      out += node->m_strName.str();
      // Children are counted whether or not the folder is open, and an empty folder still gets its
      // braces, as in "G/{}".
      if (node->IsFolder()) out += "/{" + Items(h) + "}";
    }
    return out;
  }
  // Compares names, order and nesting for each root on its own; which folders are open is not part
  // of it.
  void ExpectMirrored() {
    EXPECT_EQ(Dump(host_.favorites), Items(tree.GetRootItem()));
    EXPECT_EQ(Dump(host_.links), Items(tree.GetNextSiblingItem(tree.GetRootItem())));
  }
  // A screen point dy pixels below the top of the item's row.
  CPoint At(HTREEITEM hItem, int dy) {
    CRect r;
    // FALSE asks for the whole row and not the label, so the point does not depend on the length
    // of the text.
    EXPECT_TRUE(tree.GetItemRect(hItem, &r, FALSE));
    CPoint p(r.left + 40, r.top + dy);
    tree.ClientToScreen(&p);
    return p;
  }
  int RowHeight() {
    CRect r;
    tree.GetItemRect(tree.GetRootItem(), &r, FALSE);
    return r.Height();
  }
  FakeHost host_;
  CFavoritesTree tree;
};

TEST_F(FavoritesTreeTest, FillShowsBothRootsWithTheirImagesAndOnlyTheFavoritesOpen) {
  // Build is not used because Populate opens Links, which would hide what Fill itself leaves
  // closed.
  StartApp();
  AddItem(AddFolder(host_.favorites, "F"), "b");
  static_cast<CFavoriteFolder*>(host_.favorites.GetChild(0))->m_nIcon = 5;
  AddItem(host_.links, "l");
  MakeImages({RGB(1, 1, 1)});
  host_.images = &images;
  tree.SetHost(&host_);
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 190), &host, 11));
  tree.Fill();
  HTREEITEM hFavorites = tree.GetRootItem();
  HTREEITEM hLinks = tree.GetNextSiblingItem(hFavorites);
  EXPECT_EQ(hFavorites, tree.GetSelectedItem());
  EXPECT_TRUE(tree.GetItemState(hFavorites, TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_FALSE(tree.GetItemState(hLinks, TVIS_EXPANDED) & TVIS_EXPANDED);
  int image = -1, selected = -1;
  // The folder with m_nIcon 5 is expected at image 9, while the roots and the bookmark have images
  // of their own.
  const std::pair<HTREEITEM, int> cases[] = {
      {hFavorites, 2}, {hLinks, 3}, {tree.GetChildItem(hFavorites), 9}, {tree.GetChildItem(tree.GetChildItem(hFavorites)), 0}};
  for (auto [hItem, expected] : cases) {
    tree.GetItemImage(hItem, image, selected);
    EXPECT_EQ(expected, image);
  }
  // Links has not been opened yet, so this also shows that Fill makes the items of closed folders.
  EXPECT_EQ(tree.GetChildItem(hLinks), tree.FindNodeItem(host_.links.GetChild(0)));
  EXPECT_EQ(RGB(255, 0, 0), tree.GetInsertMarkColor());
  ExpectMirrored();
}

TEST_F(FavoritesTreeTest, AddInsertAndInsertAtPutTheCloneWhereTheySayAndReportItsRoot) {
  Build();
  // The tree stores copies, as the pointer comparison below shows, so these locals keep their own
  // lifetime.
  const CFavoriteItem x("x", "http://x/");
  const CFavoriteFolder folder("N", "", 0);
  // A bookmark's item stands for its folder.
  EXPECT_NE(&x, tree.AddNode(x, Item("b")));
  EXPECT_EQ("a F/{b G/{} x} c", Dump(host_.favorites));
  // InsertNode: a bookmark goes after the selected bookmark, a folder to
  // the end of its folder; at root, to the end of the favorites.
  tree.SelectItem(Item("a"));
  // With a selected, y goes right after it, while the folder N goes behind c at the end of
  // Favorites.
  tree.InsertNode(CFavoriteItem("y", ""), FALSE);
  tree.InsertNode(folder, FALSE);
  tree.SelectItem(Item("l"));
  // TRUE passes over the selection: z goes to the end of Favorites although l is selected. The
  // selection stays in Links, or m would not land there next.
  tree.InsertNode(CFavoriteItem("z", ""), TRUE);
  tree.InsertNode(CFavoriteItem("m", ""), FALSE);
  EXPECT_EQ("a y F/{b G/{} x} c N/{} z", Dump(host_.favorites));
  EXPECT_EQ("l m", Dump(host_.links));
  // InsertAt: first, last, after a sibling.
  HTREEITEM hF = Item("F");
  tree.InsertAt(CFavoriteItem("p", ""), hF, TVI_FIRST);
  tree.InsertAt(CFavoriteItem("q", ""), hF, TVI_LAST);
  // b is given twice: first as the place, where a bookmark stands for its folder F, then as the
  // sibling that r must follow.
  tree.InsertAt(CFavoriteItem("r", ""), Item("b"), Item("b"));
  EXPECT_EQ("p b r G/{} x q", Dump(*static_cast<CFavoriteFolder*>(tree.GetItemNode(hF))));
  // One report for each insert, in order: x, y, N and z in Favorites, m in Links, then p, q and r.
  EXPECT_EQ("F F F F L F F F ", host_.log);
  ExpectMirrored();
}

TEST_F(FavoritesTreeTest, DeleteRemovesTheNodeButNeverARootAndAsksWhenAlertIsOn) {
  Build("AlertRemoveFavorite=1\r\n");
  EXPECT_FALSE(tree.DeleteItem(tree.GetRootItem()));  // asks nothing
  // The question names the kind of node, Folder or Favorites, and then its name. G is refused
  // first and must still be there to be deleted further down.
  boxes.Answer(IDNO, "Are you sure you want to delete Folder 'G' ?");
  EXPECT_FALSE(tree.DeleteItem(Item("G")));
  boxes.Answer(IDYES, "Are you sure you want to delete Favorites 'b' ?");
  EXPECT_TRUE(tree.DeleteItem(Item("b")));
  boxes.Answer(IDYES, "Folder 'G'");
  EXPECT_TRUE(tree.DeleteItem(Item("G")));
  // The last child gone, the folder stays open and empty.
  EXPECT_EQ("a F/{} c", Dump(host_.favorites));
  EXPECT_TRUE(tree.GetItemState(Item("F"), TVIS_EXPANDED) & TVIS_EXPANDED);
  // Two reports for two deletions; neither the refused one nor the attempt on the root leaves an
  // entry.
  EXPECT_EQ("F F ", host_.log);
  ExpectMirrored();
}

TEST_F(FavoritesTreeTest, TheDeleteQuestionIsCutWithoutSplittingADoubleByteCharacter) {
  Build("AlertRemoveFavorite=1\r\n");
  ScopedCodePage cp(932);
  // The Japanese question starts with 12 bytes before the name: a name of
  // one letter and then two-byte characters puts byte 1024 inside one.
  std::string name = "n";
  while (name.size() < 1100) name += "\x82\xA0";
  tree.InsertAt(CFavoriteItem(name.c_str(), ""), nullptr, TVI_LAST);
  boxes.Answer(IDYES);
  ASSERT_TRUE(tree.DeleteItem(Item(name.c_str())));
  ASSERT_EQ(1u, boxes.shown().size());
  const std::string& text = boxes.shown()[0].text;
  // 12 bytes of question, 1 letter and 505 two-byte characters make 12 + 1 + 1010 = 1023. A 1024th
  // byte would be half of the next character.
  EXPECT_EQ(1023u, text.size());
  EXPECT_EQ("\x82\xA0", text.substr(text.size() - 2));
}

TEST_F(FavoritesTreeTest, EveryEditIsRefusedWhileTheEditingToolRuns) {
  Build();
  // The tool counts as running as long as a mutex of this name exists; nobody has to own it, hence
  // FALSE. The handle must stay open until the last refusal is checked.
  HANDLE mutex = CreateMutexA(nullptr, FALSE, MARKWRIGHT_MUTEX_NAME);
  ASSERT_NE(nullptr, mutex);
  const char* refusal = "You can't execute it while Pennwold is running.";
  const CFavoriteItem x("x", "");
  struct Case {
    const char* what;
    std::function<void()> run;
  } cases[] = {
      {"AddNode", [&] { EXPECT_EQ(nullptr, tree.AddNode(x, nullptr)); }},
      {"InsertNode", [&] { EXPECT_EQ(nullptr, tree.InsertNode(x, TRUE)); }},
      {"InsertAt", [&] { EXPECT_EQ(nullptr, tree.InsertAt(x, nullptr, TVI_LAST)); }},
      {"Delete", [&] { EXPECT_FALSE(tree.DeleteItem(Item("a"))); }},
      {"Drop", [&] { EXPECT_FALSE(tree.Drop(At(Item("F"), RowHeight() / 2), &x)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One answer is queued for each attempt, with the text it must show, so every refused edit is
    // expected to tell the user once.
    boxes.Answer(IDOK, refusal);
    c.run();
  }
  // These commands reach the edits by way of the menu's code, where cut, paste and properties have
  // no direct call in the table above.
  for (UINT id : {ID_FAVTREE_ADD_ACTIVE_PAGE, ID_FAVTREE_NEW_FAVORITE, ID_FAVTREE_NEW_FOLDER, ID_FAVTREE_PROPERTIES,
                  ID_FAVTREE_CUT, ID_FAVTREE_PASTE, ID_FAVTREE_DELETE}) {
    SCOPED_TRACE(id);
    boxes.Answer(IDOK, refusal);
    tree.RunCommand(id, Item("a"));
  }
  // A drag does not start and DragOver shows nothing, silently.
  EXPECT_FALSE(tree.BeginDrag(Item("a")));
  EXPECT_FALSE(tree.DragOver(At(Item("F"), RowHeight() / 2)));
  EXPECT_EQ(nullptr, tree.GetDropHilightItem());
  // What follows looks at the log, the model and the items, and no longer needs the mutex.
  CloseHandle(mutex);
  // An empty log shows that no refused edit reported a change on its way.
  EXPECT_EQ("", host_.log);
  EXPECT_EQ("a F/{b G/{}} c", Dump(host_.favorites));
  ExpectMirrored();
}

TEST_F(FavoritesTreeTest, CutDeletesOnlyAfterAGoodCopy) {
  Build("AlertRemoveFavorite=1\r\n");
  ScopedClipboard clipboard;
  // While another owner holds the clipboard it cannot be opened, so the copy fails and the cut
  // must leave F with its children in place.
  clipboard.HoldByOtherOwner();
  boxes.Answer(IDOK, "Cannot open clipboard.");
  tree.RunCommand(ID_FAVTREE_CUT, Item("F"));
  EXPECT_EQ("a F/{b G/{}} c", Dump(host_.favorites));
  EXPECT_EQ("", host_.log);
  clipboard.HoldByOtherOwner(false);
  // A good copy: the folder goes without a question, and the setting stays.
  tree.RunCommand(ID_FAVTREE_CUT, Item("F"));
  EXPECT_EQ("a c", Dump(host_.favorites));
  // The alert is on and yet the cut asks nothing, so the setting is read back to show that it was
  // not left switched off.
  EXPECT_EQ(1, g_pSettings->AlertRemoveFavorite);
  // Pasted next to a bookmark of the links: a folder goes to its folder's end.
  tree.RunCommand(ID_FAVTREE_PASTE, Item("l"));
  // The copy carries the whole folder: b and the empty G come back with F.
  EXPECT_EQ("l F/{b G/{}}", Dump(host_.links));
  EXPECT_EQ("F L ", host_.log);
  ExpectMirrored();
}

TEST_F(FavoritesTreeTest, ADamagedBlockOnTheClipboardPastesNothing) {
  Build();
  ScopedClipboard clipboard;
  std::string block;
  // Child 1 is F, so the block holds a folder with nested nodes and the damage falls at its end.
  ASSERT_TRUE(EncodeFavoriteBlock(*host_.favorites.GetChild(1), block));
  block.resize(block.size() - 3);  // the stated length now runs past the end
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, block.size());
  memcpy(GlobalLock(h), block.data(), block.size());
  GlobalUnlock(h);
  // Once this succeeds the clipboard owns the memory, so h is not freed here. It had to be movable
  // and unlocked before being handed over.
  SetClipboardData(GetFavoritesClipboardFormat(), h);
  CloseClipboard();
  boxes.Answer(IDOK, "Read error.");
  tree.RunCommand(ID_FAVTREE_PASTE, Item("a"));
  EXPECT_EQ("a F/{b G/{}} c", Dump(host_.favorites));
  EXPECT_EQ("", host_.log);
}

TEST_F(FavoritesTreeTest, DropsLandWhereTheMarksShow) {
  // On a folder the middle drops into it, at its end, and the edges drop beside it: c on F with
  // part 0 gives "a c F", and a on F with part 2 gives "F a c" although F is open. A bookmark has
  // just the two halves, before and after.
  struct Case {
    const char* drag;
    const char* target;
    int part;  // 0 top edge / upper half, 1 middle, 2 bottom edge / lower half
    const char* favorites;
    const char* links;
    const char* log;
  } cases[] = {
      {"a", "c", 2, "F/{b G/{}} c a", "l", "F "},
      {"c", "a", 0, "c a F/{b G/{}}", "l", "F "},
      {"a", "F", 1, "F/{b G/{} a} c", "l", "F "},
      {"c", "F", 0, "a c F/{b G/{}}", "l", "F "},
      {"a", "F", 2, "F/{b G/{}} a c", "l", "F "},
      {"b", "Links", 1, "a F/{G/{}} c", "l b", "L F "},
      {"F", "G", 1, "a F/{b G/{}} c", "l", ""},  // into its own sub-folder
      {"a", "a", 1, "a F/{b G/{}} c", "l", ""},  // onto itself
  };
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.drag) + " on " + c.target);
    // Every case needs the starting order again, and the log would otherwise keep the entries of
    // the case before.
    Populate();
    host_.log.clear();
    const int h = RowHeight();
    // The last pixel of a row is h - 1; a point at h would already belong to the next row.
    const int dy[] = {1, h / 2, h - 1};
    HTREEITEM hTarget = Item(c.target);
    ASSERT_TRUE(tree.BeginDrag(Item(c.drag)));
    // TRUE is expected for every row of the table, even where the drop then changes nothing, as
    // for F over its own G.
    EXPECT_TRUE(tree.DragOver(At(hTarget, dy[c.part])));
    tree.Drop(At(hTarget, dy[c.part]));
    EXPECT_EQ(c.favorites, Dump(host_.favorites));
    EXPECT_EQ(c.links, Dump(host_.links));
    // A move inside one root reports once. Between roots the target comes first: b dropped on
    // Links logs "L " and then "F ".
    EXPECT_EQ(c.log, host_.log);
    ExpectMirrored();
    // No button goes up in this test, so the mouse is released by hand before the next case
    // replaces the window.
    ReleaseCapture();
  }
}

TEST_F(FavoritesTreeTest, AMovedFolderKeepsItsItemsOpenAndShowsTheMovedNodes) {
  Build();
  tree.Expand(Item("G"), TVE_EXPAND);
  ASSERT_TRUE(tree.BeginDrag(Item("F")));
  HTREEITEM hLinks = tree.GetNextSiblingItem(tree.GetRootItem());
  // No DragOver comes first: Drop finds its place from the point it is given.
  ASSERT_TRUE(tree.Drop(At(hLinks, RowHeight() / 2)));
  // A tree control cannot move an item to another parent, so F has a new item after the drop and
  // must be looked up again.
  HTREEITEM hF = Item("F");
  EXPECT_EQ(hF, tree.GetSelectedItem());
  EXPECT_TRUE(tree.GetItemState(hF, TVIS_EXPANDED) & TVIS_EXPANDED);
  // F is child 1, behind l, because a drop on the middle of Links adds at the end.
  EXPECT_EQ(host_.links.GetChild(1), tree.GetItemNode(hF));
  ExpectMirrored();
}

TEST_F(FavoritesTreeTest, TheTooltipNamesTheBookmarkItsVisitsSettingsAndComment) {
  Build();
  CFavoriteNode* a = host_.favorites.GetChild(0);
  static_cast<CFavoriteItem*>(a)->m_nVisitCount = 3;
  EXPECT_EQ("a\r\nURL=http://a/\r\nVisited = 3 times", tree.GetItemTipText(Item("a")).str());
  // Individual settings that are all zero still get a line, which reads "Disable all" in place of
  // a list.
  a->m_bIndividual = 1;
  EXPECT_EQ("a\r\nURL=http://a/\r\nVisited = 3 times\r\nIndividual settings = Disable all",
            tree.GetItemTipText(Item("a")).str());
  a->m_security.Java = 1;
  a->m_security.Sound = 1;
  a->m_security.AutoRefresh = 30;
  // The names of the settings that are on are joined by slashes, and AutoRefresh adds its value in
  // seconds.
  EXPECT_EQ("a\r\nURL=http://a/\r\nVisited = 3 times\r\nIndividual settings =Java/Sounds/Refresh every 30 seconds",
            tree.GetItemTipText(Item("a")).str());
  // A comment longer than 512 bytes is cut without splitting a character.
  std::string comment = "x";
  while (comment.size() < 600) comment += "\x82\xA0";
  a->m_strComment = comment.c_str();
  {
    ScopedCodePage cp(932);
    const std::string tip = tree.GetItemTipText(Item("a")).str();
    // One letter and 255 two-byte characters make 511 bytes; one more character would need 513 and
    // pass the limit of 512.
    EXPECT_EQ("\r\n\r\n" + comment.substr(0, 511), tip.substr(tip.find("\r\n\r\n")));
  }
  EXPECT_EQ("F", tree.GetItemTipText(Item("F")).str());
}

TEST_F(FavoritesTreeTest, ItsOwnTooltipShowsTheTipOfTheLabelUnderTheMouse) {
  Build();
  CToolTipCtrl& tip = tree.GetToolTip();
  ASSERT_TRUE(tip.GetSafeHwnd());
  EXPECT_EQ(TTS_ALWAYSTIP | TTS_NOPREFIX, tip.GetStyle() & (TTS_ALWAYSTIP | TTS_NOPREFIX));
  EXPECT_EQ(400, static_cast<int>(tip.SendMessage(TTM_GETMAXTIPWIDTH)));
  static_cast<CFavoriteItem*>(host_.favorites.GetChild(0))->m_nVisitCount = 2;
  auto shown = [&]() -> std::string {
    if (!tip.IsWindowVisible()) return "(hidden)";
    CString text;
    tip.GetWindowText(text);
    return text.str();
  };
  // The middle of the item's label, or a point of its row right of it.
  auto label = [&](const char* name, int dx) {
    CRect r;
    // TRUE asks for the label alone, because the tip belongs to the text and not to the whole row.
    EXPECT_TRUE(tree.GetItemRect(Item(name), &r, TRUE));
    CPoint p(dx ? r.right + dx : r.CenterPoint().x, r.CenterPoint().y);
    tree.ClientToScreen(&p);
    return p;
  };
  struct Step {
    const char* name;
    // nullptr leaves the mouse where the step before put it and just lets the time pass.
    const char* item;
    int dx;
    std::uint32_t advance;
    std::string shown;
    int tools;
  };
  const Step steps[] = {
      {"the mouse comes to a label", "a", 0, 0, "(hidden)", 1},
      {"after the delay", nullptr, 0, 600, "a\r\nURL=http://a/\r\nVisited = 2 times", 1},
      {"another label takes the tip away", "c", 0, 0, "(hidden)", 1},
      {"and shows its own", nullptr, 0, 600, "c\r\nURL=http://c/\r\nVisited = 0 times", 1},
      {"a folder", "F", 0, 600, "F", 1},
      {"beside a label there is no tool", "F", 30, 600, "(hidden)", 0},
  };
  // The steps build on each other and must run in this order: a tip shown by one step is what the
  // next has to take away.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.item) MoveMouse(label(s.item, s.dx));
    clock.advance(s.advance);
    EXPECT_EQ(s.shown, shown());
    // Beside a label the tool itself is gone, so the count drops to 0 and the tip is not merely
    // hidden.
    EXPECT_EQ(s.tools, tip.GetToolCount());
  }
  MoveMouse(label("a", 0));
  clock.advance(600);
  EXPECT_TRUE(tip.GetExStyle() & WS_EX_TOPMOST);
}

TEST_F(FavoritesTreeTest, AFolderOpensItsOwnBookmarksSkippingSeparators) {
  Build();
  CFavoriteFolder& f = *static_cast<CFavoriteFolder*>(host_.favorites.GetChild(1));
  // The two bookmarks go straight into the model after Fill, so the tree has no items for them.
  // Opening F still finds d, which shows that it walks the model.
  AddItem(f, "-");
  AddItem(f, "d");
  tree.OpenItem(Item("F"), 0);
  // G is passed over, as is the bookmark named "-". Unlike the single bookmark below, a folder's
  // opening logs no change.
  EXPECT_EQ("closeall open:b open:d ", host_.log);
  EXPECT_EQ(1, f.GetChild(0)->m_nVisitCount);
  // The children are now b, G, "-" and d, so index 2 is the separator, whose count must not rise.
  EXPECT_EQ(0, f.GetChild(2)->m_nVisitCount);
  host_.log.clear();
  // Without a tab a bookmark opens in a new one; its count rises.
  tree.OpenItem(Item("a"), 0);
  EXPECT_EQ("open:a F ", host_.log);
  EXPECT_EQ(1, host_.favorites.GetChild(0)->m_nVisitCount);
}

TEST_F(FavoritesTreeTest, EffectiveSettingsComeFromTheBookmarkOrItsNearestFolder) {
  Build();
  SecurityRecord record;
  // Neither b nor a folder above it has individual settings yet, so there is nothing to return.
  EXPECT_FALSE(tree.GetEffectiveSettings(Item("b"), record));
  EXPECT_FALSE(tree.GetEffectiveSettings(Item("F"), record));
  CFavoriteNode* f = host_.favorites.GetChild(1);
  f->m_bIndividual = 1;
  f->m_security.Video = 1;
  ASSERT_TRUE(tree.GetEffectiveSettings(Item("b"), record));
  EXPECT_EQ(1, record.Video);
  CFavoriteNode* b = static_cast<CFavoriteFolder*>(f)->GetChild(0);
  b->m_bIndividual = 1;
  // The bookmark's own record replaces the folder's as a whole and is not merged with it: Video
  // falls from 1 back to 0.
  ASSERT_TRUE(tree.GetEffectiveSettings(Item("b"), record));
  EXPECT_EQ(0, record.Video);
}

TEST_F(FavoritesTreeTest, TheContextMenuFitsTheItemAndRunsItsChoice) {
  Build();
  auto at = [&](const char* name) {
    CRect r;
    tree.GetItemRect(Item(name), &r, TRUE);
    return ScreenPoint(tree.m_hWnd, r.left + 2, r.top + 2);
  };
  PopupMenus popups;
  // The answers are used up in order, one for each menu shown: a, then the Favorites root, then F.
  popups.Dismiss().Dismiss().Choose(ID_FAVTREE_OPEN_ACTIVE_WINDOW);
  Click(at("a"), VK_RBUTTON);
  ASSERT_EQ(1u, popups.shown().size());
  EXPECT_EQ("Open &Active Window|Open &New Window|-|&Add Active Page|N&ew Favorite|New &Folder|-|Copy &Title|"
            "Copy UR&L|-|Translate (Jpn->&Eng)|Translate (Eng->&Jpn)|&Wayback Machine|-|C&ut|&Copy|&Paste|&Delete|-|"
            "Proper&ties...",
            popups.shown()[0].items);
  EXPECT_EQ(Item("a"), tree.GetSelectedItem());
  // On a root without the favorites format on the clipboard.
  ScopedClipboard clipboard;
  // A root can take new nodes but cannot itself be cut, copied or deleted, and it has no title or
  // address to copy, so those entries are gray.
  Click(at("Favorites"), VK_RBUTTON);
  ASSERT_EQ(2u, popups.shown().size());
  EXPECT_EQ("&Open all folder items|-|&Add Active Page|N&ew Favorite|New &Folder|-|(gray)Copy &Title|"
            "(gray)Copy UR&L|-|(gray)Translate (Jpn->&Eng)|(gray)Translate (Eng->&Jpn)|(gray)&Wayback Machine|-|"
            "(gray)C&ut|(gray)&Copy|(gray)&Paste|(gray)&Delete|-|Proper&ties...",
            popups.shown()[1].items);
  // Empty space: no menu.
  CRect client;
  tree.GetClientRect(&client);
  Click(ScreenPoint(tree.m_hWnd, 5, client.bottom - 2), VK_RBUTTON);
  // The count stays at 2, so the third answer is still waiting for the click on F.
  EXPECT_EQ(2u, popups.shown().size());
  // The folder's open-all skips its sub-folders.
  Click(at("F"), VK_RBUTTON);
  // The command that opens a bookmark in the active window opens all of a folder's bookmarks when
  // the item is a folder.
  EXPECT_EQ("closeall open:b ", host_.log);
}

TEST_F(FavoritesTreeTest, KeysOpenToggleDeleteAndMoveToTheNextPanel) {
  // With DblClkOpenAllItem at 0, Enter on a folder opens or closes it in the tree and does not
  // open its bookmarks.
  Build("AlertRemoveFavorite=0\r\nDblClkOpenAllItem=0\r\n");
  tree.SetFocus();
  tree.SelectItem(Item("F"));
  PressKey(VK_RETURN);
  // Populate left F open, so the first Enter closes it.
  EXPECT_FALSE(tree.GetItemState(Item("F"), TVIS_EXPANDED) & TVIS_EXPANDED);
  tree.SelectItem(Item("c"));
  PressKey(VK_RETURN);
  EXPECT_EQ("open:c F ", host_.log);
  // c is still selected, and with the alert off it is deleted without a question.
  PressKey(VK_DELETE);
  EXPECT_EQ("a F/{b G/{}}", Dump(host_.favorites));
  PressKey(VK_TAB);
  PressKey(VK_TAB, kShift);
  // The first "F " is the visit to c and the second its deletion; Tab and Shift+Tab then log next
  // and prev.
  EXPECT_EQ("open:c F F next prev ", host_.log);
  ExpectMirrored();
}

TEST_F(FavoritesTreeTest, AMouseDragMovesTheBookmarkWithTheMarksOnTheWay) {
  Build();
  const int h = RowHeight();
  MouseDown(At(Item("a"), h / 2));
  // Two pixels above the end of c's row is in its lower half, so a must land after c.
  CPoint over = At(Item("c"), h - 2);
  // The first move ends one row higher, over G; a press becomes a drag only after the mouse has
  // gone beyond the system's drag distance.
  MoveMouse(CPoint(over.x, over.y - h));  // past the drag distance
  MoveMouse(over);
  ASSERT_TRUE(tree.IsDragging());
  // Over a bookmark the place is shown between rows, so no item may be highlighted as a target.
  EXPECT_EQ(nullptr, tree.GetDropHilightItem());
  // The drag shows its own pointer.
  const HCURSOR hDrag = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_FAVORITES_DRAG));
  ASSERT_NE(nullptr, hDrag);
  EXPECT_EQ(hDrag, ::GetCursor());
  MouseUp(over);
  EXPECT_FALSE(tree.IsDragging());
  EXPECT_EQ("F/{b G/{}} c a", Dump(host_.favorites));
  ExpectMirrored();
}

}  // namespace
}  // namespace tw::testing
