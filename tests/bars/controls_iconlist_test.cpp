// The icon list: each line's image, and texts kept in one column whether a
// line has an image or not.
#include "bars/IconListBox.h"
#include "controls_fixture.h"
#include "platform/testing/paint.h"

namespace tw::testing {
namespace {

// These tests fill an owner-drawn list box and check it through its item data and through the
// pixels it paints. The image index of a line travels as that line's item data, with -1 for no
// image, and drawing places the text after a 16-pixel icon column in both cases. PaintPending must
// run after the lines are added and before pixels are read.
class IconListTest : public ControlsTest {
 protected:
  void SetUp() override {
    StartApp();
    MakeImages({RGB(0, 128, 0), RGB(0, 0, 200)});
    ASSERT_TRUE(list.Create("LISTBOX", "",
                            WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                            CRect(0, 0, 200, 100), &host, 400));
  }
  CIconListBox list;
};

TEST_F(IconListTest, ItemsCarryTheirImageAsData) {
  EXPECT_EQ(0, list.AddItem("one", 1));
  EXPECT_EQ(1, list.AddItem("two", -1));
  // Inserting at 0 moves the two earlier lines down, so the images read 0, 1, -1 from the top.
  EXPECT_EQ(0, list.InsertItem(0, "zero", 0));
  EXPECT_EQ(LB_ERR, list.InsertItem(9, "far", 0));
  const int expected[] = {0, 1, -1};
  // Item data comes back as an unsigned value of pointer size; the cast through INT_PTR turns it
  // into -1 again.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(expected[i], static_cast<int>(static_cast<INT_PTR>(list.GetItemData(i))));
  EXPECT_EQ(CIconListBox::kItemHeight, static_cast<int>(list.SendMessage(LB_GETITEMHEIGHT)));
}

TEST_F(IconListTest, TextsStartAfterTheIconColumnEvenWithoutAnImage) {
  list.SetImageList(&images);
  // Both lines have the same letter, so their ink must fall in the same columns if the texts start
  // at the same place.
  list.AddItem("W", 1);
  list.AddItem("W", -1);
  PaintPending();
  const COLORREF window = ::GetSysColor(COLOR_WINDOW);
  EXPECT_EQ(RGB(0, 0, 200), WindowPixel(list.m_hWnd, 4, 4)) << "the image of the first line";
  EXPECT_EQ(window, WindowPixel(list.m_hWnd, 4, 20)) << "no image on the second";
  // Each line's text is drawn at the same place, right of the icon column.
  auto row = [&](int top) {
    return WindowArt(list.m_hWnd, RECT{0, top, 40, top + 16}, {{window, '.'}, {::GetSysColor(COLOR_WINDOWTEXT), '#'}});
  };
  const std::string first = row(0);
  const std::string second = row(16);
  // Folds a picture of several rows into one row that has '#' wherever any row has text colour.
  // Columns 0 to 15 stay '.', so the icon cannot affect the comparison.
  auto text_columns = [](const std::string& art) {
    std::string columns;
    size_t start = 0;
    while (start < art.size()) {
      const size_t end = art.find('\n', start);
      const std::string line = art.substr(start, end - start);
      if (columns.size() < line.size()) columns.resize(line.size(), '.');
      for (size_t i = 16; i < line.size(); ++i)
        if (line[i] == '#') columns[i] = '#';
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return columns;
  };
  EXPECT_EQ(text_columns(first), text_columns(second));
  // Two lines without any text would also compare equal, so some ink must be present.
  EXPECT_NE(std::string::npos, text_columns(second).find('#'));
}

}  // namespace
}  // namespace tw::testing
