// What the control channel says of lists, rebars and the kit's bars in
// another process.
#include "control_describe_fixture.h"

namespace tw::testing {
namespace {

std::vector<std::string> LinesStarting(const std::string& text, std::string_view prefix) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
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
  EXPECT_EQ(LinesStarting(a.text, "item "),
            (std::vector<std::string>{"item 0 \"Home\"", "item 1 \"Say \\\"hi\\\"\"", "item 2 \"Search\""}));
  struct Case {
    const char* key;
    const char* value;
  };
  for (const Case& c : {Case{"count", "3"}, Case{"selection", "1"}, Case{"dropped", "0"}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(DescribedValue(a.text, c.key).value_or("(none)"), c.value);
  }
}

TEST_F(ControlBarsTest, ACheckListBoxTellsEachLinesState) {
  StartBars();
  const ControlAnswer a = control->Describe(Item(kBarsCheckList));
  ASSERT_TRUE(a) << a.text;
  EXPECT_EQ(DescribedValue(a.text, "count").value_or("(none)"), "3");
  EXPECT_EQ(DescribedValue(a.text, "checks").value_or("(none)"), "1 0 2");
}

TEST_F(ControlBarsTest, ATreesItemsInOrderWithTheirMarks) {
  StartBars();
  const ControlAnswer a = control->Describe(Item(kBarsTree));
  ASSERT_TRUE(a) << a.text;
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
  ASSERT_EQ(2u, lines.size()) << tabs.text;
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
  const Case cases[] = {
      {"toolbar", kBarsToolBar,
       {"kind toolbar",
        "button 0 id=32832 image=0 text=\"\" checked=0 disabled=0 dropdown=0",
        "button 1 separator",
        "button 2 id=32877 image=1 text=\"\" checked=0 disabled=0 dropdown=0"}},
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
    std::vector<std::string> got = LinesStarting(a.text, "kind ");
    for (const char* prefix : {"button ", "pane "})
      for (std::string& l : LinesStarting(a.text, prefix)) got.push_back(l);
    EXPECT_EQ(got, c.lines) << a.text;
  }
}

}  // namespace
}  // namespace tw::testing
