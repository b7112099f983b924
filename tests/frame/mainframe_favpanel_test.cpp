// The main frame as the favorites panel's owner: the explorer bar with its
// five tabs, the panel following every load, Add to Favorites and the
// bookmarks the panel opens.
#include "../browser/view_fixture.h"

#include "browser/PageTitle.h"
#include "favorites/FavoritesClipboard.h"
#include "favorites/FavoritesFile.h"
#include "favorites/SharedData.h"
#include "frame/MainFrameOwner.h"
#include "platform/testing/clipboard.h"
#include "platform/testing/commctrl.h"
#include "platform/testing/dialog.h"
#include "platform/testing/msgbox.h"
#include "res/resource.h"
#include "tests/favorites/favorites_fixture.h"

namespace tw::testing {
namespace {

using favtest::AddItem;
using favtest::Dump;

class MainFramePanel : public ViewTest {
 protected:
  CFavoritesTree& Tree() { return Frame()->GetFavoritesTree(); }
  // The panel's items below the item, as Dump shows a folder.
  std::string Items(HTREEITEM hFolder) {
    // One level only: a folder shows as its bare name, without the braces and children that Dump
    // adds. Two folders F that hold b give "F F" here and "F/{b} F/{b}" from Dump.
    std::string out;
    for (HTREEITEM h = Tree().GetChildItem(hFolder); h; h = Tree().GetNextSiblingItem(h)) {
      if (!out.empty()) out += ' ';
      out += Tree().GetItemText(h).str();
    }
    return out;
  }
};

TEST_F(MainFramePanel, TheExplorerBarHasFiveTabsAndTabMovesBetweenThem) {
  // Starting on the last of the five panels makes the step forward wrap from 4 to 0 and the step
  // back wrap from 0 to 4.
  ASSERT_TRUE(Start("ExplorerPage=4\r\nExplorerBarShowTitle=1\r\n"));
  CExplorerBar& bar = Frame()->GetExplorerBar();
  EXPECT_EQ(5, bar.GetTabWnd().GetTabsNum());
  EXPECT_EQ(4, bar.GetActivePanel());
  CString label;
  ASSERT_TRUE(bar.GetTabWnd().GetTabLabel(0, label));
  EXPECT_STREQ("Favorites", label);
  // The tab holds the frame's own tree window, so what the other tests read from Tree() is what
  // the bar shows.
  EXPECT_EQ(&Tree(), bar.GetTabWnd().GetTabWnd(0));
  // Without a skin's picture the tabs show the built-in panel images.
  ASSERT_TRUE(bar.GetTabWnd().GetImageList());
  EXPECT_EQ(5, ImageList_GetImageCount(bar.GetTabWnd().GetImageList()));
  Frame()->ShowNextPanel(TRUE);
  EXPECT_EQ(0, bar.GetActivePanel());
  Frame()->ShowNextPanel(FALSE);
  EXPECT_EQ(4, bar.GetActivePanel());
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFramePanel, TheShownPanelIsRememberedAtExitAndShownAtTheNextStart) {
  ASSERT_TRUE(Start("ExplorerPage=0\r\n"));
  Frame()->GetExplorerBar().ShowPanel(3);
  ASSERT_TRUE(runner->Close().has_value());
  // The line ends on both sides make this a whole-line match: neither a longer key ending in
  // ExplorerPage nor a value such as 30 would pass.
  EXPECT_NE(std::string::npos, program.read("Tarnwick.ini").find("\nExplorerPage=3\r\n"));
  // Replaces the closed runner with a new one on the same application object. Starting it directly
  // passes no settings, so the panel has to come from what the exit saved.
  runner.emplace(app);
  ASSERT_TRUE(runner->Start());
  EXPECT_EQ(3, Frame()->GetExplorerBar().GetActivePanel());
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFramePanel, TheBarShowsAtTheFirstStartAndStaysAsTheUserLeftIt) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Frame()->GetExplorerBar().IsVisible());
  // The command toggles: the bar was visible, so this hides it.
  Frame()->SendMessage(WM_COMMAND, ID_VIEW_EXPLORER_BAR);
  ASSERT_FALSE(Frame()->GetExplorerBar().IsVisible());
  ASSERT_TRUE(runner->Close().has_value());
  // The kit's saved state hides it at the next start.
  runner.emplace(app);
  ASSERT_TRUE(runner->Start());
  EXPECT_FALSE(Frame()->GetExplorerBar().IsVisible());
  // Must show the hidden bar again. The check comes after one more exit and start, so it covers
  // both the showing and the saving of it.
  Frame()->SendMessage(WM_COMMAND, ID_VIEW_FAVORITES);
  ASSERT_TRUE(runner->Close().has_value());
  runner.emplace(app);
  ASSERT_TRUE(runner->Start());
  EXPECT_TRUE(Frame()->GetExplorerBar().IsVisible());
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFramePanel, ThePanelsTipComesFromTheTabWindow) {
  ASSERT_TRUE(Start("ExplorerPage=0\r\n"));
  AddItem(Frame()->GetFavoritesRoot(), "first", "http://first.test/");
  // Adding to the model does not touch the panel, so the tree is filled again before its items are
  // looked up.
  Frame()->FillFavoritesTree();
  // The bar has to be shown and laid out before the item's rectangle is read, or the point
  // computed from it would not lie on the item.
  Frame()->ShowControlBar(&Frame()->GetExplorerBar(), TRUE, FALSE);
  Frame()->RecalcLayout();
  runner->Pump();
  CRect r;
  ASSERT_TRUE(Tree().GetItemRect(Tree().GetChildItem(Tree().GetRootItem()), &r, TRUE));
  CPoint p = r.CenterPoint();
  // The item's rectangle is in the tree's client coordinates, while the mouse is moved in screen
  // coordinates.
  Tree().ClientToScreen(&p);
  MoveMouse(p);
  // The tip waits on the clock, so time is advanced after the mouse has come to rest on the item;
  // the other way round no wait would have begun.
  clock.advance(600);
  CToolTipCtrl& tip = Tree().GetToolTip();
  ASSERT_TRUE(tip.IsWindowVisible());
  CString text;
  tip.GetWindowText(text);
  EXPECT_EQ("first\r\nURL=http://first.test/\r\nVisited = 0 times", text.str());
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFramePanel, ThePanelShowsTheFileAndFollowsTheToolsReload) {
  ASSERT_TRUE(Start());
  EXPECT_EQ("", Items(Tree().GetRootItem()));
  CFavoriteFolder links, favorites;
  AddItem(favorites, "from the tool", "http://t/");
  ASSERT_TRUE(SaveFavoritesFile(program.win("Favorite.qkm").c_str(), links, favorites));
  Frame()->SendMessage(WM_FAVORITES_CHANGED, 0, 0);
  EXPECT_EQ("from the tool", Items(Tree().GetRootItem()));
  // The same object, not just the same name: after a reload the panel's item must point at the
  // newly loaded node, as its commands work through that pointer.
  EXPECT_EQ(Frame()->GetFavoritesRoot().GetChild(0), Tree().GetItemNode(Tree().GetChildItem(Tree().GetRootItem())));
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFramePanel, AddToFavoritesPutsThePageNextToTheSelectionAndItOpensFromThePanel) {
  // With SetCopyedFolder=0 the page is added without the dialog, so none is expected here; the
  // test with the value 1 covers the dialog.
  ASSERT_TRUE(Start("SetCopyedFolder=0\r\nFavoriteAlwaysTop=0\r\n"));
  AddItem(Frame()->GetFavoritesRoot(), "first", "http://first.test/");
  AddItem(Frame()->GetFavoritesRoot(), "last", "http://last.test/");
  Frame()->FillFavoritesTree();
  CQuillmarView* pView = Open("page");
  ASSERT_NE(nullptr, pView);
  ASSERT_EQ("page", GetPageTitle(pView).str());
  // The selection decides the place. With "first" selected the page goes right after it, before
  // "last"; appending would give "first last page".
  Tree().SelectItem(Tree().GetChildItem(Tree().GetRootItem()));
  Frame()->SendMessage(WM_COMMAND, ID_FAV_ADD_FAVORITES, 0);
  EXPECT_EQ("first page last", Dump(Frame()->GetFavoritesRoot()));
  EXPECT_EQ("first page last", Items(Tree().GetRootItem()));
  // Children are held by their base type. The cast is right only because index 1 is the bookmark
  // just added and not a folder.
  const auto* pItem = static_cast<const CFavoriteItem*>(Frame()->GetFavoritesRoot().GetChild(1));
  EXPECT_STREQ(PageURL("page").c_str(), pItem->m_strURL);
  // Opened in a new tab from the panel, its visit count rises.
  ServePage("first");
  const int nTabs = Frame()->GetTabCount();
  Tree().OpenItem(Tree().GetChildItem(Tree().GetRootItem()), 1);
  LoadTabs();
  EXPECT_EQ(nTabs + 1, Frame()->GetTabCount());
  // Opening raised the count in the model from 0 to 1; the check after the exit shows that it was
  // also written to the file.
  EXPECT_EQ(1, Frame()->GetFavoritesRoot().GetChild(0)->m_nVisitCount);
  ASSERT_TRUE(runner->Close().has_value());
  CFavoriteFolder links, favorites;
  ASSERT_EQ(FAVORITES_LOADED, LoadFavoritesFile(program.win("Favorite.qkm").c_str(), links, favorites));
  EXPECT_EQ("first page last", Dump(favorites));
  EXPECT_EQ(1, favorites.GetChild(0)->m_nVisitCount);
}

TEST_F(MainFramePanel, NewFolderAndPropertiesGoThroughTheirDialogs) {
  ASSERT_TRUE(Start());
  // The 7 is the visit count, which the properties dialog shows and the Reset button clears.
  AddItem(Frame()->GetFavoritesRoot(), "a", "http://a/", 7);
  Frame()->FillFavoritesTree();
  HTREEITEM hRoot = Tree().GetRootItem();
  // The comment edits show as one line here; the dialogs work the same.
  session.ExpectFixme("Edit ES_MULTILINE (edits as one line)");
  Dialogs dialogs;
  // New Folder: the Folder Options dialog with the name of string 174.
  dialogs.Expect(IDD_FOLDER_OPTIONS, [](DialogDriver& d) {
    EXPECT_EQ("Create New Folder", d.Text(IDC_FAV_NAME));
    EXPECT_EQ(0, SendMessageA(d.Item(IDC_FAV_ICON), CB_GETCURSEL, 0, 0));
    EXPECT_EQ(9, SendMessageA(d.Item(IDC_FAV_ICON), CB_GETCOUNT, 0, 0));
    // The security boxes stay disabled until the individual switch is ticked, so the order of the
    // steps below matters: first the switch, then Java.
    EXPECT_FALSE(IsWindowEnabled(d.Item(IDC_FAV_JAVA)));
    d.SetText(IDC_FAV_NAME, "News");
    SendMessageA(d.Item(IDC_FAV_ICON), CB_SETCURSEL, 5, 0);
    d.Check(IDC_FAV_INDIVIDUAL);
    EXPECT_TRUE(IsWindowEnabled(d.Item(IDC_FAV_JAVA)));
    d.Check(IDC_FAV_JAVA);
    d.Press(IDOK);
  });
  Tree().RunCommand(ID_FAVTREE_NEW_FOLDER, hRoot);
  ASSERT_EQ("a News/{}", Dump(Frame()->GetFavoritesRoot()));
  const auto* pFolder = static_cast<const CFavoriteFolder*>(Frame()->GetFavoritesRoot().GetChild(1));
  EXPECT_EQ(5, pFolder->m_nIcon);
  EXPECT_EQ(1, pFolder->m_bIndividual);
  EXPECT_EQ(1, pFolder->m_security.Java);
  int image = -1, selected = -1;
  // The panel's item is found from the model node. The icon number is not the image index: icon 5
  // is drawn with image 9.
  Tree().GetItemImage(Tree().FindNodeItem(pFolder), image, selected);
  EXPECT_EQ(9, image);
  // Reset then Cancel keeps the visits; with the switch off the settings
  // are greyed but kept.
  dialogs.Expect(IDD_FAVORITE_OPTIONS, [](DialogDriver& d) {
    EXPECT_EQ("7", d.Text(IDC_FAV_VISIT_COUNT));
    d.Press(IDC_FAV_RESET);
    EXPECT_EQ("0", d.Text(IDC_FAV_VISIT_COUNT));
    d.Press(IDCANCEL);
  });
  HTREEITEM hA = Tree().GetChildItem(hRoot);
  Tree().RunCommand(ID_FAVTREE_PROPERTIES, hA);
  // Reset changed only the dialog's field; without OK the bookmark keeps its 7 visits.
  EXPECT_EQ(7, Frame()->GetFavoritesRoot().GetChild(0)->m_nVisitCount);
  dialogs.Expect(IDD_FAVORITE_OPTIONS, [](DialogDriver& d) {
    d.SetText(IDC_FAV_NAME, "renamed");
    d.SetText(IDC_FAV_URL, "http://r/");
    // Entry 2 of the list is stored as the value 30, not as its index. The handler does not tick
    // the individual switch, yet the choice is kept.
    d.Select(IDC_FAV_REFRESH, 2);
    d.Press(IDOK);
  });
  Tree().RunCommand(ID_FAVTREE_PROPERTIES, hA);
  const auto* pItem = static_cast<const CFavoriteItem*>(Frame()->GetFavoritesRoot().GetChild(0));
  EXPECT_STREQ("renamed", pItem->m_strName);
  EXPECT_STREQ("http://r/", pItem->m_strURL);
  EXPECT_EQ(30, pItem->m_security.AutoRefresh);
  // The same item handle as before the edit: the panel renames the item in place and does not
  // rebuild the tree.
  EXPECT_EQ("renamed", Tree().GetItemText(hA).str());
  // A root's name and icon are locked; its settings are not.
  dialogs.Expect(IDD_FOLDER_OPTIONS, [](DialogDriver& d) {
    EXPECT_FALSE(IsWindowEnabled(d.Item(IDC_FAV_NAME)));
    EXPECT_FALSE(IsWindowEnabled(d.Item(IDC_FAV_ICON)));
    d.Check(IDC_FAV_INDIVIDUAL);
    d.Press(IDOK);
  });
  Tree().RunCommand(ID_FAVTREE_PROPERTIES, hRoot);
  EXPECT_EQ(1, Frame()->GetFavoritesRoot().m_bIndividual);
  EXPECT_STREQ("Favorites", Frame()->GetFavoritesRoot().m_strName);
  ASSERT_TRUE(runner->Close().has_value());
}

// A dialog's tree control, by its messages (the dialog's own object holds
// the window).
struct DialogTree {
  // Keeps the window handle without owning it, so use it only while the dialog is open.
  explicit DialogTree(HWND h) : hTree(h) {}
  // The code picks the relation. The root and the selected item are found without a starting item,
  // so the callers pass null for those two.
  HTREEITEM Next(HTREEITEM hItem, UINT code) const {
    return reinterpret_cast<HTREEITEM>(SendMessageA(hTree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(hItem)));
  }
  std::string Text(HTREEITEM hItem) const { return tw::testing::TreeItemText(hTree, hItem); }
  HTREEITEM Find(const std::string& text) const { return Find(Next(nullptr, TVGN_ROOT), text); }
  // Searches depth first from the given item through its later siblings, and returns the first
  // match or null. Looking for "G" below Favorites/F goes Favorites, F, G. Starting at the first
  // root also reaches the other roots, as they are its siblings. With equal names the upper one
  // wins.
  HTREEITEM Find(HTREEITEM hItem, const std::string& text) const {
    for (; hItem; hItem = Next(hItem, TVGN_NEXT)) {
      if (Text(hItem) == text) return hItem;
      if (HTREEITEM found = Find(Next(hItem, TVGN_CHILD), text)) return found;
    }
    return nullptr;
  }
  HWND hTree;
};

void SelectText(DialogDriver& d, const std::string& text) {
  DialogTree t(d.Item(IDC_FAV_FOLDER_TREE));
  HTREEITEM hItem = t.Find(text);
  // This leaves only the helper when the text is missing: the dialog's handler goes on, with the
  // test already marked as failed.
  ASSERT_NE(nullptr, hItem) << text;
  SendMessageA(t.hTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hItem));
}

std::string SelectedText(DialogDriver& d) {
  DialogTree t(d.Item(IDC_FAV_FOLDER_TREE));
  HTREEITEM hItem = t.Next(nullptr, TVGN_CARET);
  // An empty string stands for no selection, so a failed comparison shows it as such.
  return hItem ? t.Text(hItem) : "";
}

TEST_F(MainFramePanel, AddToFavoritesThroughItsDialogGoesToTheChosenFolder) {
  ASSERT_TRUE(Start("SetCopyedFolder=1\r\nFavoriteAutoSave=1\r\n"));
  favtest::AddFolder(Frame()->GetFavoritesRoot(), "F");
  AddItem(Frame()->GetFavoritesRoot(), "a", "http://a/");
  Frame()->FillFavoritesTree();
  ASSERT_NE(nullptr, Open("page"));
  // The selected bookmark's folder is where the dialog starts.
  Tree().SelectItem(Tree().GetNextSiblingItem(Tree().GetChildItem(Tree().GetRootItem())));
  session.ExpectFixme("Edit ES_MULTILINE (edits as one line)");
  Dialogs dialogs;
  // The handler queues further dialogs itself, for the New Folder button, and therefore captures
  // by reference.
  dialogs.Expect(IDD_ADD_FAVORITE, [&](DialogDriver& d) {
    EXPECT_EQ("page", d.Text(IDC_FAV_TITLE));
    EXPECT_EQ(PageURL("page"), d.Text(IDC_FAV_URL));
    EXPECT_EQ("Favorites", SelectedText(d));
    // The setting was 1 at the start, is 0 while the dialog is open and is 1 again afterwards, so
    // the dialog has to restore it when it closes.
    EXPECT_EQ(0, g_pSettings->FavoriteAutoSave);
    // An empty name makes no folder; a named one is made at once.
    dialogs.Expect(IDD_NEW_FOLDER, [](DialogDriver& n) { n.Press(IDOK); });
    d.Press(IDC_FAV_NEW_FOLDER);
    dialogs.Expect(IDD_NEW_FOLDER, [](DialogDriver& n) {
      n.SetText(IDC_FAV_TITLE, "G");
      n.Press(IDOK);
    });
    // The new folder is made below the selected one. Selecting F first puts G inside F, and the
    // selection then moves to G, so the page goes there on OK.
    SelectText(d, "F");
    d.Press(IDC_FAV_NEW_FOLDER);
    EXPECT_EQ("G", SelectedText(d));
    d.SetText(IDC_FAV_COMMENT, "note");
    d.Check(IDC_FAV_JAVA);
    d.Press(IDOK);
  });
  Frame()->SendMessage(WM_COMMAND, ID_FAV_ADD_FAVORITES, 0);
  EXPECT_EQ(1, g_pSettings->FavoriteAutoSave);
  EXPECT_EQ("F/{G/{page}} a", Dump(Frame()->GetFavoritesRoot()));
  // The first child of the first child: F, then G.
  HTREEITEM hG = Tree().GetChildItem(Tree().GetChildItem(Tree().GetRootItem()));
  EXPECT_EQ("page", Items(hG));
  // Both casts depend on the shape just checked, "F/{G/{page}} a": the first child of the root and
  // its own first child are folders.
  const auto& g = *static_cast<const CFavoriteFolder*>(
      static_cast<const CFavoriteFolder*>(Frame()->GetFavoritesRoot().GetChild(0))->GetChild(0));
  EXPECT_STREQ("note", g.GetChild(0)->m_strComment);
  EXPECT_EQ(1, g.GetChild(0)->m_security.Java);
  // Add All with Cancel adds nothing, but the folder made stays.
  dialogs.Expect(IDD_ADD_ALL, [](DialogDriver& d) {
    d.Press(IDCANCEL);
  });
  Frame()->SendMessage(WM_COMMAND, ID_FAV_ADD_ALL, 0);
  EXPECT_EQ("F/{G/{page}} a", Dump(Frame()->GetFavoritesRoot()));
  dialogs.Expect(IDD_ADD_ALL, [](DialogDriver& d) {
    SelectText(d, "Links");
    d.Press(IDOK);
  });
  Frame()->SendMessage(WM_COMMAND, ID_FAV_ADD_ALL, 0);
  // One tab is open, so Add All puts a single bookmark into the chosen Links root; the Favorites
  // root is not part of this choice.
  EXPECT_EQ("page", Dump(Frame()->GetLinksRoot()));
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFramePanel, ACopiedFolderIsTheClipboardBlockOfTheLayoutAndPastesBack) {
  ASSERT_TRUE(Start());
  ScopedClipboard clipboard;
  auto& f = favtest::AddFolder(Frame()->GetFavoritesRoot(), "F");
  AddItem(f, "b", "http://b/", 2);
  Frame()->FillFavoritesTree();
  HTREEITEM hF = Tree().GetChildItem(Tree().GetRootItem());
  Tree().RunCommand(ID_FAVTREE_COPY, hF);
  // Length, the folder byte, then the folder as a version-101 tree.
  const std::string tree = favtest::Bytes().folder("F").u32(1).u8(1).item("b", "http://b/", 2).s;
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE h = GetClipboardData(GetFavoritesClipboardFormat());
  ASSERT_NE(nullptr, h);
  const char* p = static_cast<const char*>(GlobalLock(h));
  // The bytes are copied out while the memory is locked. The handle belongs to the clipboard, so
  // it is unlocked but not freed.
  const std::string block(p, GlobalSize(h));
  GlobalUnlock(h);
  CloseClipboard();
  // The block starts with four bytes of length and one kind byte, and the length counts neither:
  // it is the size of the folder's bytes alone.
  const std::uint32_t n = static_cast<std::uint32_t>(block.size() - 5);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&n), 4) + '\x01', block.substr(0, 5));
  EXPECT_TRUE(tree == block.substr(5));
  Tree().RunCommand(ID_FAVTREE_PASTE, Tree().GetRootItem());
  // The paste makes a second folder with its own children, next to the first, and the copied one
  // stays as it was.
  EXPECT_EQ("F/{b} F/{b}", Dump(Frame()->GetFavoritesRoot()));
  EXPECT_EQ("F F", Items(Tree().GetRootItem()));
  ASSERT_TRUE(runner->Close().has_value());
}


// The editing tool's window as the frame sees it: what the block held when
// each page was handed over.
std::vector<std::string> g_handed;

LRESULT CALLBACK EditorProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_MARKWRIGHT_ADD_PAGE) {
    // The shared block is read while the message is being handled, so the record proves that the
    // frame had filled it before it sent the message.
    const SharedData* pShared = GetMainFrameOwner()->GetSharedBlock();
    g_handed.push_back(std::to_string(wParam) + " " + pShared->szTitle + " " + pShared->szURL);
    // The nonzero answer tells the frame that the page was taken; an unhandled message would give
    // 0 from the default procedure.
    return 1;
  }
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

TEST_F(MainFramePanel, WhileTheToolRunsAddToFavoritesHandsThePageToIt) {
  ASSERT_TRUE(Start("SetCopyedFolder=0\r\n"));
  CQuillmarView* pView = Open("page");
  ASSERT_NE(nullptr, pView);
  WNDCLASSA wc{};
  wc.lpfnWndProc = EditorProc;
  wc.lpszClassName = "FakeEditor";
  RegisterClassA(&wc);
  HWND hEditor = CreateWindowA("FakeEditor", "Pennwold", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_TRUE(hEditor);
  // The named mutex is what makes the tool count as running; the window alone would not.
  HANDLE hRunning = CreateMutexA(nullptr, FALSE, "Tarnwick-Markwright-Mutex");
  SharedData* pShared = GetMainFrameOwner()->GetSharedBlock();
  ASSERT_NE(nullptr, pShared);
  // The frame finds the tool's window through this field of the shared block, so it has to be set
  // before the command.
  pShared->hwndEditor = HandleToValue(hEditor);
  g_handed.clear();
  Frame()->SendMessage(WM_COMMAND, ID_FAV_ADD_FAVORITES, 0);
  EXPECT_EQ((std::vector<std::string>{"0 page " + PageURL("page")}), g_handed);
  EXPECT_EQ("", Dump(Frame()->GetFavoritesRoot())) << "the page is the tool's to add";
  // A tool whose window is gone gets nothing and the user hears why.
  DestroyWindow(hEditor);
  g_handed.clear();
  MessageBoxes boxes;
  boxes.Answer(IDOK, "Coordination failure has occured between Tarnwick and Pennwold.");
  Frame()->SendMessage(WM_COMMAND, ID_FAV_ADD_FAVORITES, 0);
  EXPECT_TRUE(g_handed.empty());
  EXPECT_EQ(1u, boxes.shown().size()) << boxes.Summary();
  // Cleared together with the mutex, so that neither the exit nor a later test in this process
  // finds a tool that is not there.
  pShared->hwndEditor = 0;
  CloseHandle(hRunning);
  ASSERT_TRUE(runner->Close().has_value());
}

}  // namespace
}  // namespace tw::testing
