// The flat combo: room for the icon, the image index, the hot frame, and
// the icon's double-click that opens the text outside the program.
#include "bars/FlatCombo.h"
#include "controls_fixture.h"
#include "platform/testing/shell.h"

namespace tw::testing {
namespace {

// Creates a real combo window on a host and checks its layout, image index, hover state and icon
// double-click from outside, by public calls and simulated mouse input. SetUp starts the program
// with a viewer path and builds three images, but attaches none, so a test that needs the icon
// calls SetImageList itself and then resizes the combo to lay it out. Edit and EditRect read the
// result back from the child edit, in the combo's client coordinates. Hover and launches are
// looked at after the clock has been advanced.
class FlatComboTest : public ControlsTest {
 protected:
  void SetUp() override {
    StartApp("AddressBarApplication=Z:\\apps\\viewer.exe\r\n");
    MakeImages({RGB(0, 128, 0), RGB(0, 0, 200), RGB(200, 0, 0)});
    ASSERT_TRUE(combo.Create("COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                             CRect(0, 0, 300, 22), &host, 100));
  }
  // A CBS_DROPDOWN combo holds its edit as a child window; a drop-down list style would have none,
  // and GW_CHILD would then give nothing to measure.
  CWnd* Edit() { return combo.GetWindow(GW_CHILD); }
  CRect EditRect() {
    CRect rc;
    Edit()->GetWindowRect(&rc);
    combo.ScreenToClient(&rc);
    return rc;
  }
  CFlatCombo combo;
};

TEST_F(FlatComboTest, AnImageListMakesRoomForTheIconOnEverySize) {
  // Set by hand so that both outcomes can be seen: without images a resize leaves the style alone,
  // with images it removes it.
  Edit()->ModifyStyle(0, ES_NOHIDESEL);
  combo.MoveWindow(0, 0, 320, 22);
  EXPECT_LT(EditRect().left, 22) << "no image list: the edit keeps its full width";
  EXPECT_TRUE(Edit()->GetStyle() & ES_NOHIDESEL);

  combo.SetImageList(&images);
  for (int width : {300, 250}) {
    SCOPED_TRACE(width);
    // Each width differs from the one before (320, 300, 250), because moving a window to the size
    // it already has sends no WM_SIZE.
    combo.MoveWindow(0, 0, width, 22);
    CRect client;
    combo.GetClientRect(&client);
    EXPECT_EQ(CRect(22, 3, width - 22, client.Height() - 3), EditRect());
    EXPECT_FALSE(Edit()->GetStyle() & ES_NOHIDESEL);
  }
}

TEST_F(FlatComboTest, ImageIndexesOutOfRangeGiveTheFirst) {
  struct Case {
    int index;
    int expected;
  };
  // With three images the valid indexes are 0 to 2, so 3 is the first one past the end.
  const Case cases[] = {{2, 2}, {1, 1}, {3, 0}, {-1, 0}};
  combo.SetImage(2);
  EXPECT_EQ(0, combo.GetImage()) << "nothing without an image list";
  combo.SetImageList(&images);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    combo.SetImage(c.index);
    EXPECT_EQ(c.expected, combo.GetImage());
  }
}

TEST_F(FlatComboTest, TheFrameIsHotWhileTheMouseIsOverIt) {
  combo.SetImageList(&images);
  combo.MoveWindow(0, 0, 320, 22);
  MoveMouse(ScreenPoint(combo.m_hWnd, 10, 10));  // the icon area is the combo's own
  EXPECT_FALSE(combo.IsHot());
  clock.advance(10);
  EXPECT_TRUE(combo.IsHot());
  MoveMouse(ScreenPoint(host.m_hWnd, 10, 150));
  clock.advance(10);
  EXPECT_FALSE(combo.IsHot());
  EXPECT_EQ("", PendingMessages()) << "the hover timer stops";

  combo.SetFlat(FALSE);
  MoveMouse(ScreenPoint(combo.m_hWnd, 10, 10));
  clock.advance(10);
  EXPECT_FALSE(combo.IsHot()) << "only the flat look tracks the mouse";
}

TEST_F(FlatComboTest, TheIconsDoubleClickOpensTheTextAsOneArgument) {
  struct Case {
    const char* name;
    const char* text;
    BOOL enabled;
    bool images;
    // The edit starts at 22, so 21 still hits the combo itself and not the edit.
    int x;
    const char* command_line;  // nullptr: nothing started
    const char* argument;      // the one argument the program reads from it
  };
  // A backslash before a quote escapes it on a Windows command line, so a final backslash is sent
  // doubled and read back as one. A typed quote becomes %22 and no longer ends the argument.
  const Case cases[] = {
      {"plain text", "http://a.test/", TRUE, true, 8, " \"http://a.test/\"", "http://a.test/"},
      {"quotes are encoded", "a\" /x \"b", TRUE, true, 8, " \"a%22 /x %22b\"", "a%22 /x %22b"},
      {"a trailing backslash keeps the closing quote", "C:\\dir\\", TRUE, true, 8, " \"C:\\dir\\\\\"",
       "C:\\dir\\"},
      {"a backslash before a typed quote", "a\\\" /x", TRUE, true, 8, " \"a\\%22 /x\"", "a\\%22 /x"},
      {"empty text", "", TRUE, true, 8, "", nullptr},
      {"turned off", "http://a.test/", FALSE, true, 8, nullptr, nullptr},
      {"no image list", "http://a.test/", TRUE, false, 8, nullptr, nullptr},
      {"right of the icon", "http://a.test/", TRUE, true, 21, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    combo.SetImageList(c.images ? &images : nullptr);
    // The width changes whenever the image list comes or goes, so the edit is laid out again for
    // the new case.
    combo.MoveWindow(0, 0, c.images ? 320 : 300, 22);
    combo.m_bIconDblClick = c.enabled;
    combo.SetWindowText(c.text);
    Launches launches;
    DoubleClick(ScreenPoint(combo.m_hWnd, c.x, 10));
    clock.advance(1000);
    // A null pointer means no launch. A case with a command line but a null argument goes on and
    // expects the program to start with its name alone.
    if (!c.command_line) {
      EXPECT_TRUE(launches.all().empty());
      continue;
    }
    ASSERT_EQ(1u, launches.all().size());
    EXPECT_EQ("Z:\\apps\\viewer.exe", launches.all()[0].application);
    EXPECT_EQ(c.command_line, launches.all()[0].command_line);
    EXPECT_EQ(SW_SHOWNORMAL, launches.all()[0].show);
    EXPECT_LE(launches.all()[0].argv.size(), 2u);
    // The program reads its line after its own name.
    std::vector<std::string> expected{"viewer.exe"};
    if (c.argument) expected.push_back(c.argument);
    EXPECT_EQ(expected, SplitCommandLine("viewer.exe" + launches.all()[0].command_line));
  }
}

}  // namespace
}  // namespace tw::testing
