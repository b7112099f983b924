// What the control channel says of lists, rebars and the kit's bars in
// another process.
#include "control_describe_fixture.h"

#include <thread>

namespace tw::testing {
namespace {

// Splits the text at newlines and keeps, in their order, the lines that begin with the prefix;
// none found gives an empty vector. "a 1\nb\na 2" with "a " gives "a 1" and "a 2". The space that
// ends a prefix matters: "pane " leaves out "pane-rect 0", which has its own prefix.
std::vector<std::string> LinesStarting(const std::string& text, std::string_view prefix) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    // A last line without a newline still counts: end is npos then, and the rest of the text is
    // taken before the loop breaks.
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // rfind from position 0 can match only at the start, so this is a starts-with test.
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return out;
}

TEST_F(ControlBarsTest, ACombosItemsSelectionAndDroppedState) {
  StartBars();
  const ControlAnswer a = control->Describe(Item(kBarsCombo));
  ASSERT_TRUE(a) << a.text;
  // Quotes inside an item's text come escaped with a backslash, so the second line reads item 1
  // "Say \"hi\"" in the answer.
  EXPECT_EQ(LinesStarting(a.text, "item "),
            (std::vector<std::string>{"item 0 \"Home\"", "item 1 \"Say \\\"hi\\\"\"", "item 2 \"Search\""}));
  struct Case {
    const char* key;
    const char* value;
  };
  for (const Case& c : {Case{"count", "3"}, Case{"selection", "1"}, Case{"dropped", "0"}}) {
    SCOPED_TRACE(c.key);
    // A key the answer lacks compares as "(none)", so the test fails with a readable value and
    // goes on to the next key.
    EXPECT_EQ(DescribedValue(a.text, c.key).value_or("(none)"), c.value);
  }
}

TEST_F(ControlBarsTest, ACheckListBoxTellsEachLinesState) {
  StartBars();
  const ControlAnswer a = control->Describe(Item(kBarsCheckList));
  ASSERT_TRUE(a) << a.text;
  EXPECT_EQ(DescribedValue(a.text, "count").value_or("(none)"), "3");
  // One number for each line of the box, in line order: the third line's 2 is neither of the plain
  // on and off states.
  EXPECT_EQ(DescribedValue(a.text, "checks").value_or("(none)"), "1 0 2");
}

TEST_F(ControlBarsTest, ATreesItemsInOrderWithTheirMarks) {
  StartBars();
  const ControlAnswer a = control->Describe(Item(kBarsTree));
  ASSERT_TRUE(a) << a.text;
  // A child follows its parent one depth further in. Words such as expanded or selected stand only
  // on the items they hold for, and whole lines are compared, so a word too many fails as well as
  // one missing.
  EXPECT_EQ(LinesStarting(a.text, "item "),
            (std::vector<std::string>{
                "item 0 depth=0 \"Favorites\" image=2 selimage=2 children expanded mark-before",
                "item 1 depth=1 \"Say \\\"hi\\\"\" image=0 selimage=0",
                "item 2 depth=0 \"Links\" image=3 selimage=3 selected",
            }));
  for (const auto& [key, value] : {std::pair{"count", "3"}, std::pair{"mark-colour", "0x0000FF"},
                                   std::pair{"first-visible", "0"}, std::pair{"editing", "0"}}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(DescribedValue(a.text, key).value_or("(none)"), value);
  }
}

TEST_F(ControlBarsTest, ATabWindowsTabsAndAnExtendedCombosImages) {
  StartBars();
  const ControlAnswer tabs = control->Describe(Item(kBarsTabs));
  ASSERT_TRUE(tabs) << tabs.text;
  const std::vector<std::string> lines = LinesStarting(tabs.text, "tab ");
  // The lines are indexed below, so a wrong count has to end the test here.
  ASSERT_EQ(2u, lines.size()) << tabs.text;
  // The prefix stops at 0x because the window's handle differs from run to run; the active mark
  // behind it is looked for separately.
  EXPECT_EQ(0u, lines[0].rfind("tab 0 \"Favorites\" image=4 window=0x", 0)) << lines[0];
  EXPECT_NE(std::string::npos, lines[0].find(" active=0"));
  EXPECT_NE(std::string::npos, lines[1].find(" active=1"));
  EXPECT_EQ(DescribedValue(tabs.text, "kind").value_or("(none)"), "tabs");
  EXPECT_EQ(DescribedValue(tabs.text, "location").value_or("(none)"), "bottom");
  const ControlAnswer combo = control->Describe(Item(kBarsComboEx));
  ASSERT_TRUE(combo) << combo.text;
  EXPECT_EQ(LinesStarting(combo.text, "item "),
            (std::vector<std::string>{"item 0 \"Default\" image=4 selimage=4", "item 1 \"Red\" image=5 selimage=5"}));
  EXPECT_EQ(DescribedValue(combo.text, "selection").value_or("(none)"), "1");
}

TEST_F(ControlBarsTest, ARebarsBandsInOrderWithTheirRows) {
  StartBars();
  const ControlAnswer a = control->Describe(Item(kBarsRebar));
  ASSERT_TRUE(a) << a.text;
  const std::vector<std::string> bands = LinesStarting(a.text, "band ");
  ASSERT_EQ(bands.size(), 3u) << a.text;
  struct Case {
    std::size_t index;
    const char* has;
  };
  // Each text ends at rect=, leaving the sizes open. The hidden band keeps its index and its place
  // in the list but lies on no row: it tells row=-1, and rows counts just the one row that bands 0
  // and 1 share.
  const Case cases[] = {
      {0, "band 0 id=7 style=0x00000001 text=\"Address\" child=0x00000000 row=0 rect="},
      {1, "band 1 id=8 style=0x00000000 text=\"Links\" child=0x00000000 row=0 rect="},
      {2, "band 2 id=9 style=0x00000008 text=\"Gone\" child=0x00000000 row=-1 rect="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(bands[c.index].rfind(c.has, 0), 0u) << bands[c.index];
  }
  EXPECT_NE(bands[0].find(" hidden=0"), std::string::npos);
  EXPECT_NE(bands[2].find(" hidden=1"), std::string::npos);
  EXPECT_EQ(DescribedValue(a.text, "rows").value_or("(none)"), "1");
}

TEST_F(ControlBarsTest, TheKitsBarsTellTheirButtonsAndPanes) {
  StartBars();
  struct Case {
    const char* name;
    int id;
    std::vector<std::string> lines;
  };
  // The separator has an index but no rectangle; its width shows in its neighbours: button 0 ends
  // at 22 and button 2 starts at 30, so it takes 8 pixels.
  const Case cases[] = {
      {"toolbar", kBarsToolBar,
       {"kind toolbar",
        "button 0 id=32832 image=0 text=\"\" checked=0 disabled=0 dropdown=0 rect=0,0,22,22",
        "button 1 separator",
        "button 2 id=32877 image=1 text=\"\" checked=0 disabled=0 dropdown=0 rect=30,0,52,22"}},
      {"status bar", kBarsStatus,
       {"kind statusbar",
        "pane 0 id=0 width=0 text=\"Done\" image=0 tip=\"\"",
        "pane 1 id=32803 width=0 text=\"\" image=0 tip=\"\"",
        "pane 2 id=32784 width=40 text=\"\" image=0 tip=\"Zone\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ControlAnswer a = control->Describe(Item(c.id));
    ASSERT_TRUE(a) << a.text;
    // Both kinds of bar go through the same collection: the kind line, then buttons, then panes.
    // Comparing the whole list also shows that the toolbar tells no panes and the status bar no
    // buttons.
    std::vector<std::string> got = LinesStarting(a.text, "kind ");
    for (const char* prefix : {"button ", "pane "})
      for (std::string& l : LinesStarting(a.text, prefix)) got.push_back(l);
    EXPECT_EQ(got, c.lines) << a.text;
  }
}

}  // namespace
}  // namespace tw::testing

namespace tw::testing {
namespace {

// Where each pane lies, so that a click through the channel can hit it:
// one rectangle per pane, left to right inside the bar.
TEST_F(ControlBarsTest, TheStatusBarTellsWhereEachPaneLies) {
  StartBars();
  const ControlAnswer a = control->Describe(Item(kBarsStatus));
  ASSERT_TRUE(a) << a.text;
  const std::vector<std::string> rects = LinesStarting(a.text, "pane-rect ");
  ASSERT_EQ(3u, rects.size()) << a.text;
  // Starting at -1 lets the first pane begin at 0 and still pass the check against the pane before
  // it.
  long right = -1;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    std::istringstream words(rects[i]);
    std::string word;
    // A line that ends after its first word leaves this at 99, which is the index of no pane here.
    std::size_t index = 99;
    long l = 0, t = 0, r = 0, b = 0;
    words >> word >> index >> l >> t >> r >> b;
    EXPECT_EQ(i, index) << rects[i];
    // A pane may touch the one before it but not overlap it. With edges 0 to 40 and then 40 to 90,
    // the second pane's 40 is checked against the first one's right edge, 40, and passes.
    EXPECT_GE(l, right) << rects[i];
    EXPECT_GE(r, l) << rects[i];
    EXPECT_GT(b, t) << rects[i];
    right = r;
  }
  EXPECT_TRUE(LinesStarting(a.text, "pane-image ").empty()) << "no pane shows an image";
}

// A text shown only for a moment between two looks is still told: the
// texts each pane was given, oldest first, a text set again counted once.
TEST_F(ControlBarsTest, TheStatusBarTellsTheTextsAPaneWasGiven) {
  StartBars();
  const ControlAnswer a = control->Describe(Item(kBarsStatus));
  ASSERT_TRUE(a) << a.text;
  // One line is expected although the bar has three panes: the other two, whose text is empty in
  // the description, get none.
  EXPECT_EQ(LinesStarting(a.text, "pane-texts "), (std::vector<std::string>{"pane-texts 0 \"Opening\" \"Done\""}))
      << a.text;
}

}  // namespace
}  // namespace tw::testing

namespace tw::testing {
namespace {

// A tree's item found by its texts, the pointer moved onto its label, and
// the tree's own tooltip and hot item read back through the descriptions.
// Statuses: 2 a bad request, 3 unsupported.
TEST_F(ControlBarsTest, ATreeItemIsFoundByItsTextsAndItsTipAndHotMarkAreDescribed) {
  StartBars();
  HWND tree = Item(kBarsTipTree);
  ASSERT_NE(nullptr, tree);
  const ControlAnswer missing = control->TreeItem(tree, {"Nothing"});
  EXPECT_EQ(3, missing.status) << missing.text;
  // The texts are a path from the root down. "Inner" is found under its parent though it is not on
  // view, and the answer says so with visible 0.
  const ControlAnswer hidden = control->TreeItem(tree, {kTipTreeLong, "Inner"});
  ASSERT_TRUE(hidden) << hidden.text;
  EXPECT_NE(std::string::npos, hidden.text.find(" visible 0")) << hidden.text;
  EXPECT_EQ(2, control->TreeItem(Item(kBarsCombo), {"Home"}).status);

  const ControlAnswer item = control->TreeItem(tree, {kTipTreeLong});
  ASSERT_TRUE(item) << item.text;
  int left = 0, top = 0, right = 0, bottom = 0;
  // %*s skips a word without counting it, so 4 means that all edges of the label were read.
  ASSERT_EQ(4, std::sscanf(item.text.c_str(), "item %*s label %d,%d,%d,%d visible 1", &left, &top, &right, &bottom))
      << item.text;
  EXPECT_GT(right, 70) << "the label runs past the tree's client area";
  const ControlAnswer before = control->Describe(tree);
  ASSERT_TRUE(before) << before.text;
  const std::string tip = DescribedValue(before.text, "tooltip").value_or("(none)");
  ASSERT_EQ(0u, tip.rfind("0x", 0)) << before.text;
  // The handle is everything before the first blank; the wait below uses it to name this very
  // tooltip.
  const std::string tip_handle = tip.substr(0, tip.find(' '));
  EXPECT_EQ(tip_handle + " shown 0 text \"\"", tip);

  // The child's clock jumps from timer to timer, so the tip shows and pops
  // again in a moment of real time: the wait is pending in the child before
  // the pointer moves, and so looks at every step.
  const std::string h = Hex(HandleToValue(tree));
  child->Tell("watch waits");
  // Written by the waiter thread, so it may be read only after the join.
  ControlAnswer shown;
  // Wait blocks its caller until it is answered, so it runs beside this thread, which has to move
  // the pointer meanwhile.
  std::thread waiter([&] {
    shown = control->Wait(
        {"line " + h + " tooltip " + tip_handle + " shown 1 text " + QuoteText(kTipTreeLong),
         "line " + h + " item 0 depth=0 " + QuoteText(kTipTreeLong) + " image=0 selimage=0 children hot"});
  });
  const std::string pending = child->Hear();
  // The outcome is kept instead of asserted: an assertion that returned here would destroy a
  // joinable std::thread and end the process. If the child did not say that the wait is pending,
  // && leaves the pointer where it is. A label at 20,0,220,16 would be hit at 23,8.
  const bool moved = pending == "waits pending" && control->Move(tree, left + 3, (top + bottom) / 2);
  waiter.join();
  ASSERT_EQ("waits pending", pending);
  ASSERT_TRUE(moved);
  EXPECT_TRUE(shown) << shown.text;
}

}  // namespace
}  // namespace tw::testing
