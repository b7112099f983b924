// The History panel over the shell's history folder: the groups, sites and
// pages it shows, reading a folder at each expansion, the clicks that
// expand and collapse folders and open pages, "Working.html", and the item
// lists it keeps.
#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controls_fixture.h"

#include "bars/ExplorerBar.h"
#include "bars/HistoryTree.h"
#include "platform/testing/history.h"
#include "platform/testing/shell.h"
#include "platform/testing/user.h"

namespace tw::testing {
namespace {

constexpr std::int64_t kDayMs = 86400000;

class HistoryTreeTest : public ControlsTest {
 protected:
  void Build(DWORD dwStyle = TVS_TRACKSELECT | TVS_FULLROWSELECT) {
    tree = std::make_unique<CHistoryTree>();
    ASSERT_TRUE(tree->Create(WS_CHILD | WS_VISIBLE | dwStyle, CRect(0, 0, 300, 190), &host, 15));
  }
  // A visit at the clock's time plus offset_ms.
  void Visit(const char* url, const char* title, std::int64_t offset_ms = 0) {
    SYSTEMTIME st;
    GetSystemTime(&st);
    FILETIME ft;
    SystemTimeToFileTime(&st, &ft);
    const std::uint64_t now = (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    AddHistoryVisit(url, title, now + static_cast<std::uint64_t>(offset_ms * 10000));
  }
  // The items below hItem (NULL: the top level) as "Today[0]/{a.test[1]}",
  // image in brackets, the children of expanded items in braces.
  std::string Items(HTREEITEM hItem = nullptr) {
    std::string out;
    for (HTREEITEM h = hItem ? tree->GetChildItem(hItem) : tree->GetRootItem(); h; h = tree->GetNextSiblingItem(h)) {
      if (!out.empty()) out += ' ';
      int image = -1, selected = -1;
      tree->GetItemImage(h, image, selected);
      out += tree->GetItemText(h).str() + "[" + std::to_string(image) + "]";
      if (tree->GetChildItem(h)) out += "/{" + Items(h) + "}";
    }
    return out;
  }
  // The item of a path of texts ("Today/a.test").
  HTREEITEM Find(const std::string& path) {
    HTREEITEM h = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
      const std::size_t slash = std::min(path.find('/', start), path.size());
      const std::string name = path.substr(start, slash - start);
      HTREEITEM c = h ? tree->GetChildItem(h) : tree->GetRootItem();
      while (c && tree->GetItemText(c).str() != name) c = tree->GetNextSiblingItem(c);
      if (!c) return nullptr;
      h = c;
      start = slash + 1;
    }
    return h;
  }
  void ClickLabel(const std::string& path) {
    HTREEITEM h = Find(path);
    ASSERT_TRUE(h) << path;
    CRect r;
    ASSERT_TRUE(tree->GetItemRect(h, &r, TRUE));
    CPoint p(r.left + 2, r.CenterPoint().y);
    tree->ClientToScreen(&p);
    Click(p);
  }
  bool Expanded(const std::string& path) {
    HTREEITEM h = Find(path);
    return h && (tree->GetItemState(h, TVIS_EXPANDED) & TVIS_EXPANDED);
  }

  std::unique_ptr<CHistoryTree> tree;
};

TEST_F(HistoryTreeTest, VisitsOnTwoDaysShowUnderTheirDaysWithSitesAndPagesSorted) {
  // Friday's visits, then a day later (before the program runs, so that no
  // timer of its has a day to catch up with) today's.
  Visit("http://b.test/2", "Second");
  Visit("http://a.test/", "Alpha", 1000);
  Visit("http://b.test/1", "First", 2000);
  clock.advance(static_cast<std::uint32_t>(kDayMs));
  StartApp();
  Visit("http://c.test/", "Charlie");
  Build();
  EXPECT_EQ("Today[0] Friday[0]", Items());
  ClickLabel("Friday");
  EXPECT_EQ("Today[0] Friday[0]/{a.test[1] b.test[1]}", Items()) << "sites below the top level sorted by name";
  ClickLabel("Friday/b.test");
  EXPECT_EQ("Today[0] Friday[0]/{a.test[1] b.test[1]/{First[2] Second[2]}}", Items());
  // Item heights are two pixels more than the tree's own.
  CTreeCtrl plain;
  ASSERT_TRUE(plain.Create(WS_CHILD, CRect(0, 0, 10, 10), &host, 99));
  EXPECT_EQ(plain.GetItemHeight() + 2, tree->GetItemHeight());
}

TEST_F(HistoryTreeTest, EveryExpansionReadsTheFolderAgainByClickOrByButton) {
  StartApp();
  Visit("http://a.test/1", "One");
  Build(TVS_HASBUTTONS | TVS_LINESATROOT);
  ClickLabel("Today");
  ClickLabel("Today/a.test");
  EXPECT_EQ("Today[0]/{a.test[1]/{One[2]}}", Items());

  // Collapsed and expanded by clicks: a visit made meanwhile shows.
  ClickLabel("Today/a.test");
  EXPECT_EQ("Today[0]/{a.test[1]}", Items()) << "a collapse drops the children";
  Visit("http://a.test/2", "Two");
  ClickLabel("Today/a.test");
  EXPECT_EQ("Today[0]/{a.test[1]/{One[2] Two[2]}}", Items());

  // Collapsed by the button, expanded by a click.
  HTREEITEM hSite = Find("Today/a.test");
  CRect r;
  ASSERT_TRUE(tree->GetItemRect(hSite, &r, TRUE));
  CPoint button(r.left - 16 - tree->GetIndent() / 2, r.CenterPoint().y);
  tree->ClientToScreen(&button);
  Click(button);
  EXPECT_FALSE(Expanded("Today/a.test"));
  Visit("http://a.test/3", "Three");
  ClickLabel("Today/a.test");
  EXPECT_EQ("Today[0]/{a.test[1]/{One[2] Three[2] Two[2]}}", Items());
}

TEST_F(HistoryTreeTest, AClickOnAFolderCollapsesItsExpandedSiblingsTheButtonDoesNot) {
  StartApp();
  Visit("http://a.test/", "A", -kDayMs);
  Visit("http://b.test/", "B");
  Build(TVS_HASBUTTONS | TVS_LINESATROOT);
  ClickLabel("Today");
  EXPECT_TRUE(Expanded("Today"));
  ClickLabel("Thursday");
  EXPECT_FALSE(Expanded("Today"));
  EXPECT_TRUE(Expanded("Thursday"));
  EXPECT_EQ("Today[0] Thursday[0]/{a.test[1]}", Items());

  // The expand button is the tree's own: the sibling stays open.
  HTREEITEM hToday = Find("Today");
  CRect r;
  ASSERT_TRUE(tree->GetItemRect(hToday, &r, TRUE));
  CPoint button(r.left - 16 - tree->GetIndent() / 2, r.CenterPoint().y);
  tree->ClientToScreen(&button);
  Click(button);
  EXPECT_TRUE(Expanded("Today"));
  EXPECT_TRUE(Expanded("Thursday"));
  // A second click on an expanded folder collapses it.
  ClickLabel("Thursday");
  EXPECT_FALSE(Expanded("Thursday"));
}

TEST_F(HistoryTreeTest, AClickOnAPageHandsItToTheShellsDefaultAction) {
  StartApp();
  Visit("http://a.test/page", "Page");
  Build();
  ClickLabel("Today");
  ClickLabel("Today/a.test");
  Launches launches;
  ClickLabel("Today/a.test/Page");
  ASSERT_EQ(1u, launches.all().size());
  EXPECT_EQ("http://a.test/page", launches.all()[0].file);
  EXPECT_EQ(SW_SHOWNORMAL, launches.all()[0].show);
  // The space right of a label counts as the item; below the last row does not.
  CPoint below(5, 180);
  tree->ClientToScreen(&below);
  Click(below);
  EXPECT_EQ(1u, launches.all().size());
}

TEST_F(HistoryTreeTest, WorkingHtmlIsDeletedOnlyWhenThePanelMadeIt) {
  StartApp();
  const std::string path = program.linux_of("Working.html");
  struct Case {
    const char* name;
    const char* before;  // nullptr: no file
    bool exists_after;
  } cases[] = {
      {"made by the panel", nullptr, false},
      {"there before", "<html>kept</html>", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(path.c_str());
    if (c.before) program.write("Working.html", c.before);
    tree = std::make_unique<CHistoryTree>();
    EXPECT_TRUE(program.exists("Working.html"));
    EXPECT_EQ(c.before ? c.before : "", program.read("Working.html"));
    tree.reset();
    EXPECT_EQ(c.exists_after, program.exists("Working.html"));
    if (c.before) EXPECT_EQ(c.before, program.read("Working.html"));
  }
}

TEST_F(HistoryTreeTest, ItemListsAreCopiedAndComparedByTheirEntries) {
  const BYTE a[] = {4, 0, 'x', 'y', 3, 0, 'z', 0, 0};
  const BYTE same[] = {4, 0, 'x', 'y', 3, 0, 'z', 0, 0, 0xEE};  // bytes after the end do not count
  const BYTE other[] = {4, 0, 'x', 'y', 3, 0, 'q', 0, 0};
  const BYTE shorter[] = {4, 0, 'x', 'y', 0, 0};
  const BYTE empty[] = {0, 0};
  auto L = [](const BYTE* p) { return reinterpret_cast<LPCITEMIDLIST>(p); };
  EXPECT_EQ(7u, CHistoryTree::GetIDListSize(L(a)));
  EXPECT_EQ(0u, CHistoryTree::GetIDListSize(L(empty)));
  EXPECT_EQ(0u, CHistoryTree::GetIDListSize(nullptr));
  struct Case {
    const BYTE* one;
    const BYTE* two;
    BOOL same;
  } cases[] = {
      {a, same, TRUE}, {a, other, FALSE}, {a, shorter, FALSE}, {empty, empty, TRUE},
      {a, nullptr, FALSE}, {nullptr, nullptr, TRUE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.same, CHistoryTree::IsSameIDList(c.one ? L(c.one) : nullptr, c.two ? L(c.two) : nullptr));
  }
  LPITEMIDLIST copy = CHistoryTree::CopyIDList(L(same));
  EXPECT_EQ(0, std::memcmp(copy, a, sizeof a));
  EXPECT_TRUE(CHistoryTree::IsSameIDList(copy, L(a)));
  LPITEMIDLIST joined = CHistoryTree::AppendIDList(L(shorter), L(a));
  const BYTE expected[] = {4, 0, 'x', 'y', 4, 0, 'x', 'y', 3, 0, 'z', 0, 0};
  EXPECT_EQ(0, std::memcmp(joined, expected, sizeof expected));
  EXPECT_EQ(nullptr, CHistoryTree::CopyIDList(nullptr));
  CoTaskMemFree(copy);
  CoTaskMemFree(joined);
}

TEST_F(HistoryTreeTest, TabAndShiftTabMoveToTheNeighbouringPanels) {
  StartApp("ExplorerPage=4\r\n");
  CExplorerBar& bar = Frame()->GetExplorerBar();
  Frame()->ShowControlBar(&bar, TRUE, FALSE);
  bar.ShowPanel(4);
  CHistoryTree& panel = bar.GetHistoryTree();
  ASSERT_TRUE(panel.IsWindowVisible());
  panel.SetFocus();
  PressKey(VK_TAB);
  EXPECT_EQ(0, bar.GetActivePanel());
  bar.ShowPanel(4);
  panel.SetFocus();
  PressKey(VK_TAB, kShift);
  EXPECT_EQ(3, bar.GetActivePanel());
}

}  // namespace
}  // namespace tw::testing
