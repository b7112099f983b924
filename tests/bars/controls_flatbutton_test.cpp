// The flat bitmap button: owner-drawn with a transparent image, a hot frame
// while the mouse is over it, default-button answers, and its tooltip.
#include <cstdint>
#include <vector>

#include "bars/FlatButton.h"
#include "controls_fixture.h"
#include "platform/testing/paint.h"

namespace tw::testing {
namespace {

// These tests check a subclassed flat button through its style bits, its answers to dialog-code
// queries and the pixels read back from its window. SetUp puts two 20 x 20 tab stops on the host
// window: the button under test and a plain second one that can take the focus. Painting is done
// on demand, so a test that changes the image or the hot state calls PaintPending before it reads
// pixels. Mouse moves use screen points derived from client coordinates.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);

// An 8 x 8 bitmap of one colour whose top-left pixel is magenta.
HBITMAP MakeBitmap(COLORREF colour) {
  // A COLORREF has red in its low byte while a 32-bit bitmap pixel has blue there, so the channels
  // are swapped: RGB(200, 0, 0) is 0x0000C8 and becomes 0xC80000.
  auto pixel = [](COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); };
  std::vector<std::uint32_t> bits(8 * 8, pixel(colour));
  bits[0] = pixel(kMagenta);
  return ::CreateBitmap(8, 8, 1, 32, bits.data());
}

class FlatButtonTest : public ControlsTest {
 protected:
  void SetUp() override {
    StartApp();
    HWND hButton = ::CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10,
                                     10, 20, 20, host.m_hWnd, reinterpret_cast<HMENU>(200), nullptr, nullptr);
    // The window already exists as a default push button, so the class has to pick up that state
    // while it attaches.
    ASSERT_TRUE(button.SubclassWindow(hButton));
    ASSERT_TRUE(other.Create("BUTTON", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(40, 10, 60, 30), &host, 201));
  }
  CFlatButton button;
  CWnd other;
};

TEST_F(FlatButtonTest, ItDrawsItselfAndRemembersADefaultButton) {
  // BS_OWNERDRAW and BS_DEFPUSHBUTTON are values of the same type field, so the style cannot hold
  // both. The default state must therefore be kept apart from the style, and SetButtonStyle may
  // change it only there.
  EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), button.GetStyle() & BS_TYPEMASK);
  EXPECT_TRUE(button.IsDefault());
  EXPECT_TRUE(button.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);
  button.SetButtonStyle(BS_PUSHBUTTON);
  EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), button.GetStyle() & BS_TYPEMASK);
  EXPECT_FALSE(button.IsDefault());
  EXPECT_TRUE(button.SendMessage(WM_GETDLGCODE) & DLGC_UNDEFPUSHBUTTON);
}

TEST_F(FlatButtonTest, BitmapsThatCannotBeReadLeaveNoImage) {
  struct Case {
    const char* name;
    bool good_first;
    bool bad_second;
    DWORD expected;
  };
  const Case cases[] = {
      {"one good bitmap", true, false, CFlatButton::BTNST_OK},
      {"no bitmap", false, false, CFlatButton::BTNST_INVALIDRESOURCE},
      {"a second one already deleted", true, true, CFlatButton::BTNST_INVALIDRESOURCE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The handle is deleted before the call, so SetBitmaps gets a value that no longer names a
    // bitmap.
    HBITMAP gone = MakeBitmap(kBlue);
    ::DeleteObject(gone);
    const DWORD result =
        button.SetBitmaps(c.good_first ? MakeBitmap(kRed) : nullptr, kMagenta, c.bad_second ? gone : nullptr, kMagenta);
    EXPECT_EQ(c.expected, result);
    PaintPending();
    // The point (10, 10) lies inside the centred image. The cases share one button, so the face
    // colour also shows that a failed call drops the red image set by the first case.
    EXPECT_EQ(c.expected == 0 ? kRed : ::GetSysColor(COLOR_BTNFACE), WindowPixel(button.m_hWnd, 10, 10));
  }
}

TEST_F(FlatButtonTest, TheImageIsCentredWithItsTransparentColourShowingTheFace) {
  ASSERT_EQ(0u, button.SetBitmaps(MakeBitmap(kRed), kMagenta, MakeBitmap(kBlue), kMagenta));
  button.SetFocus();
  other.SetFocus();  // the button is drawn neither focused nor hot
  PaintPending();
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  // The second image shows while the button is neither hot nor pressed.
  EXPECT_EQ(face, WindowPixel(button.m_hWnd, 6, 6));
  // An 8 x 8 image in a 20 x 20 button starts at (20 - 8) / 2 = 6 and ends at 13. Pixel 6, 6 is
  // the bitmap's magenta corner, 7, 7 is its first visible one on the diagonal, and 14, 14 is just
  // outside.
  EXPECT_EQ(kBlue, WindowPixel(button.m_hWnd, 7, 7));
  EXPECT_EQ(kBlue, WindowPixel(button.m_hWnd, 13, 13));
  EXPECT_EQ(face, WindowPixel(button.m_hWnd, 14, 14));
  EXPECT_EQ(face, WindowPixel(button.m_hWnd, 0, 0)) << "no frame while flat and cold";

  MoveMouse(ScreenPoint(button.m_hWnd, 3, 3));
  ASSERT_TRUE(button.IsHot());
  PaintPending();
  EXPECT_EQ(kRed, WindowPixel(button.m_hWnd, 7, 7));
  EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), WindowPixel(button.m_hWnd, 0, 0)) << "the raised frame";
}

TEST_F(FlatButtonTest, HotEndsWhenTheMouseLeavesOrTheButtonIsDisabled) {
  MoveMouse(ScreenPoint(button.m_hWnd, 5, 5));
  EXPECT_TRUE(button.IsHot());
  // This point is clear of both controls, which end at x = 60 and y = 30.
  MoveMouse(ScreenPoint(host.m_hWnd, 200, 150));
  EXPECT_FALSE(button.IsHot());

  MoveMouse(ScreenPoint(button.m_hWnd, 5, 5));
  // The button must own the focus first, otherwise disabling it would have no focus to pass on.
  button.SetFocus();
  ASSERT_TRUE(button.IsHot());
  button.EnableWindow(FALSE);
  EXPECT_FALSE(button.IsHot());
  EXPECT_EQ(other.m_hWnd, ::GetFocus()) << "the focus goes on to the next tab stop";
}

TEST_F(FlatButtonTest, TheTooltipIsMadeOnFirstUseWithOneTool) {
  button.SetTooltipText(nullptr);
  EXPECT_EQ(nullptr, button.GetToolTip());
  button.SetTooltipText("Go");
  // A second text has to replace the first under the same tool id 1. Adding another tool would
  // make the count 2.
  button.SetTooltipText("Go there");
  ASSERT_NE(nullptr, button.GetToolTip());
  EXPECT_EQ(1, button.GetToolTip()->GetToolCount());
  CString text;
  button.GetToolTip()->GetText(text, &button, 1);
  EXPECT_EQ("Go there", std::string(text));
}

}  // namespace
}  // namespace tw::testing
