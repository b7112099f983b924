// A page with CSS in the program's own window: the describer gives its
// boxes and the page window's pixels show them there.
#include "e2e_fixture.h"
#include "png_pixels.h"

#include <sstream>

namespace tw::testing {
namespace {

// Loads a small styled page into the running browser and compares two accounts of it: the boxes in
// the page's text description and the pixels in a snapshot of its window. The test first waits for
// a description that lists the block, then walks down from the embedding window to the one that is
// captured, and finally samples colours just inside and outside the described edges.
class PageDrawingTest : public TarnwickTest {
 protected:
  void SetUp() override {
    ReturningUser();
    main = StartMain();
    ASSERT_TRUE(main) << program.Report();
  }
  ControlClient Control() const { return program.Control(first); }

  HWND main = nullptr;
};

// The laid-out box of the element with this id; empty when none is listed.
RECT Box(const std::string& description, const std::string& id) {
  return DescribedBox(description, id).value_or(RECT{});
}

TEST_F(PageDrawingTest, APageWithCssShowsItsBoxesWhereTheDescriberSays) {
  program.Write("pages/css.html",
                "<html><head><title>Css</title><style>#block { background: #00c000; height: 60px; width: 120px }"
                "h1 { font-size: 32px }</style></head><body><h1 id=head>Heading</h1><div id=block></div>"
                "<p><a id=link href=\"css.html\">a link</a></p></body></html>");
  // The page file has to exist before this message names it. The appended '\0' makes the
  // terminator part of the data sent.
  Control().SendCopyData(main, 0, 0, "file://" + program.program_folder() + "/pages/css.html" + '\0');
  HWND embedding = nullptr;
  std::string description;
  ASSERT_TRUE(Control().WaitForView(
      [](const WindowLine& w) { return w.cls == "Shell Embedding"; },
      [&](const ProgramView& v) {
        for (HWND page : v.described) {
          const std::string* d = v.Description(page);
          // Matching the file name skips any other page, and requiring the block's box below skips
          // a description without layout.
          if (!d || d->find("css.html") == std::string::npos || DescribedValue(*d, "ready") != "4") continue;
          if (d->find("box \"block\"") == std::string::npos) continue;
          // Window and description are kept from the same matching view, so the boxes belong to
          // the window searched below.
          embedding = page;
          description = *d;
          return true;
        }
        return false;
      },
      15000))
      << Control().TreeText().text;
  // The page window inside the view inside the in-place window.
  const auto tree = Control().Tree();
  HWND view = nullptr, server = nullptr;
  for (const WindowLine& w : tree)
    if (w.parent == embedding && w.cls == "Shell DocObject View") view = w.hwnd;
  // A second pass keeps the lookup independent of tree order, and testing view first stops a null
  // parent from matching.
  for (const WindowLine& w : tree)
    if (view && w.parent == view && w.cls == "Internet Explorer_Server") server = w.hwnd;
  ASSERT_TRUE(server) << Control().TreeText().text;

  const RECT block = Box(description, "block"), head = Box(description, "head");
  EXPECT_EQ(120, block.right - block.left);
  EXPECT_EQ(60, block.bottom - block.top);
  EXPECT_GE(head.bottom - head.top, 32);
  // Box positions are used unchanged as snapshot coordinates below, which needs a page that is not
  // scrolled.
  EXPECT_EQ("0", DescribedValue(description, "scroll")->substr(0, 1));
  const ControlAnswer shot = Control().Snapshot(server);
  ASSERT_TRUE(shot) << shot.text;
  const SnapshotImage image = ReadSnapshot(shot.text);
  ASSERT_TRUE(image.ok());
  // The right and bottom edges lie just past the box. For a block from x 8 to 128, x 11 and 126
  // must be green and x 130 white.
  EXPECT_EQ(0x00C000, image.Pixel(block.left + 3, block.top + 3));
  EXPECT_EQ(0x00C000, image.Pixel(block.right - 2, block.bottom - 2));
  EXPECT_EQ(0xFFFFFF, image.Pixel(block.right + 2, block.top + 3));
  EXPECT_EQ(0xFFFFFF, image.Pixel(block.left + 3, block.bottom + 1));
}

}  // namespace
}  // namespace tw::testing
