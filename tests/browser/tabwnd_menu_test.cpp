// The hidden-tabs menu: labels cut on whole characters, columns by the
// screen's height (none on a screen too short for one entry), the tabs in
// sight gathered in one submenu.
#include "tabwnd_fixture.h"

#include "platform/testing/menu.h"

namespace tw::testing {
namespace {

class TabWndMenuTest : public TabWndTest {};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST_F(TabWndMenuTest, MenuLabelsAreCutOnWholeCharacters) {
  struct Case {
    const char* name;
    UINT codePage;
    std::string label;
    std::string expected;
  };
  const std::string forty(40, 'x');
  // Shift_JIS "\x83\x41" (a katakana) has a trail byte outside the lead
  // range; "\x88\x9F" has one inside it, so a walk from the end would
  // misread it.
  const std::string kana = "\x83\x41";
  const std::string kanji = "\x88\x9F";
  const Case cases[] = {
      {"shorter than 25 stays", 1252, "short title", "short title"},
      {"40 characters: the first 25 and dots", 1252, forty, std::string(25, 'x') + "..."},
      {"a double-byte character across the 25th byte is left out", 932, "a" + Repeat(kana, 11) + "b" + kana,
       "a" + Repeat(kana, 11) + "b..."},
      {"trail bytes in the lead range are not taken for leads", 932, "a" + Repeat(kanji, 15), "a" + Repeat(kanji, 12) + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedCodePage codePage(c.codePage);
    const std::string got(CBCGTabWnd::MakeMenuLabel(c.label.c_str()));
    EXPECT_EQ(c.expected, got);
  }
}

TEST_F(TabWndMenuTest, MenuColumnsFollowTheScreenHeight) {
  struct Case {
    const char* name;
    int screen;
    int item;
    int expected;
  };
  const Case cases[] = {
      {"a normal screen", 749, 19, 36},
      {"exactly one entry", 80, 20, 1},
      {"too short for one entry: no breaks", 70, 19, 0},
      {"shorter than the reserve: no breaks", 40, 19, 0},
      {"no item height: no breaks", 749, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, CBCGTabWnd::MenuColumnLength(c.screen, c.item));
  }
}

// The main popup as "label|-|>sub" items with "^" for a column break.
std::string DescribeHiddenMenu(HMENU menu) {
  std::string out;
  const int n = ::GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    char text[128] = {};
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING | MIIM_ID;
    info.dwTypeData = text;
    info.cch = sizeof text;
    ::GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
    if (!out.empty()) out += "|";
    if (info.fType & MFT_MENUBARBREAK) out += "^";
    if (info.fType & MFT_SEPARATOR) {
      out += "-";
      continue;
    }
    if (info.fState & MFS_CHECKED) out += "[x]";
    if (info.hSubMenu) {
      out += ">" + std::string(text) + "(" + std::to_string(::GetMenuItemCount(info.hSubMenu)) + ")";
      continue;
    }
    out += text;
  }
  return out;
}

TEST_F(TabWndMenuTest, HiddenTabsBreakIntoColumnsAroundTheVisibleOnes) {
  MakeStrip(TRUE, 300);
  for (int i = 0; i < 12; ++i) AddTab("tab" + std::to_string(i));
  strip->SetActiveTab(11);  // scrolled to the end: the first tabs are out of sight
  HMENU menu = strip->BuildHiddenTabsMenu(4);
  ASSERT_NE(nullptr, menu);
  const std::string described = DescribeHiddenMenu(menu);
  ::DestroyMenu(menu);
  EXPECT_NE(std::string::npos, described.find(">Visible Tabs(")) << described;
  EXPECT_EQ(0u, described.find("tab0|tab1|tab2|tab3|^")) << described;
  // A strip with no tabs offers no menu.
  strip->RemoveAllTabs();
  EXPECT_EQ(nullptr, strip->BuildHiddenTabsMenu(4));
  EXPECT_EQ(nullptr, strip->BuildHiddenTabsMenu());
}

// On a screen too short for one entry per column the menu is one column:
// every hidden tab, the submenu of those in sight, and no break anywhere.
TEST_F(TabWndMenuTest, AScreenTooShortForOneRowGivesOneColumn) {
  MakeStrip(TRUE, 300);
  for (int i = 0; i < 12; ++i) AddTab("tab" + std::to_string(i));
  strip->SetActiveTab(11);
  for (int screen : {70, 40, 0}) {
    SCOPED_TRACE(screen);
    HMENU menu = strip->BuildHiddenTabsMenu(CBCGTabWnd::MenuColumnLength(screen, 19));
    ASSERT_NE(nullptr, menu);
    const std::string described = DescribeHiddenMenu(menu);
    ::DestroyMenu(menu);
    EXPECT_EQ(std::string::npos, described.find('^')) << described;
    EXPECT_EQ(0u, described.find("tab0|tab1|tab2|tab3|tab4|")) << described;
    EXPECT_NE(std::string::npos, described.find("|-|>Visible Tabs(")) << described;
  }
}

}  // namespace
}  // namespace tw::testing
