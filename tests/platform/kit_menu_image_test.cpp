// The kit's popup menus: rows of the kit's menu height, and each item's
// image drawn by the frame's OnDrawMenuImage in its cell.
#include <bcgcb.h>

#include "mfc_fixture.h"
#include "platform/testing/menu.h"
#include "platform/testing/paint.h"

namespace tw::testing {
namespace {

// Opens a popup menu over a frame that paints every item image solid red and notes what it was
// asked to draw. The kit calls OnDrawMenuImage while the popup paints; the test measures the rows
// and reads a pixel from inside the open menu, then checks these and the frame's notes after the
// menu has closed.
class CImageFrame : public CBCGMDIFrameWnd {
 public:
  std::vector<std::string> drawn;
  BOOL OnDrawMenuImage(CDC* pDC, const CBCGToolbarButton* pButton, const CRect& rect) override {
    const HMENU sub = pButton->GetPopupMenu();
    drawn.push_back(Fmt("%u %s %dx%d%s", pButton->m_nID, static_cast<LPCTSTR>(pButton->m_strText), rect.Width(),
                        rect.Height(), sub ? Fmt(" sub %d", GetMenuItemCount(sub)).c_str() : ""));
    CBrush red(RGB(255, 0, 0));
    pDC->FillRect(&rect, &red);
    return TRUE;
  }
};

class KitMenuImageTest : public MfcTest {
 protected:
  void SetUp() override {
    frame = new CImageFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Exemplar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 10001, "&News");
    HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, 10003, "&Deep");
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&Folder");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  }
  void TearDown() override {
    DestroyMenu(menu);
    frame->DestroyWindow();
    // The sizes are set through a static call and outlive the frame, so they are put back for
    // later tests.
    CBCGToolBar::SetMenuSizes(CSize(22, 21), CSize(16, 15));
  }
  CImageFrame* frame = nullptr;
  HMENU menu = nullptr;
};

TEST_F(KitMenuImageTest, RowsTakeTheKitsHeightAndTheFrameDrawsEachImage) {
  // The row height of 24 expected below comes from the first size, not from the 15 pixel image.
  CBCGToolBar::SetMenuSizes(CSize(26, 24), CSize(16, 15));
  PopupMenus popups;
  RECT first{}, second{};
  COLORREF image_pixel = 0;
  // Runs while the menu is open; the queued Esc closes it so that the test can go on.
  popups.Input([&](HMENU) {
    PaintPending();
    first = PopupItemRect(0, 0);
    second = PopupItemRect(0, 1);
    const HWND window = OpenPopupWindows().at(0);
    POINT p{first.left + 3 + 11, (first.top + first.bottom) / 2};
    // The row is measured on the screen, but the pixel is read in the popup's own coordinates.
    ScreenToClient(window, &p);
    image_pixel = WindowPixel(window, p.x, p.y);
    QueueKey(VK_ESCAPE);
  });
  auto* popup = new CBCGPopupMenu;
  ASSERT_TRUE(popup->Create(frame, 20, 20, menu));
  PumpMessages();
  EXPECT_EQ(24, first.bottom - first.top);
  EXPECT_EQ(24, second.bottom - second.top);
  EXPECT_EQ(RGB(255, 0, 0), image_pixel);
  // Only a minimum is checked, since repainting may draw the images again.
  ASSERT_GE(frame->drawn.size(), 2u);
  EXPECT_EQ("10001 &News 16x15", frame->drawn[0]);
  // An item that opens a submenu is reported with ID 0, and its popup handle gives the count of
  // one.
  EXPECT_EQ("0 &Folder 16x15 sub 1", frame->drawn[1]);
}

}  // namespace
}  // namespace tw::testing
