// The framework's drawing objects over window contexts.
#include <afxwin.h>

#include "platform/testing/paint.h"
#include "user_fixture.h"

namespace tw::testing {
namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    // Begins the paint and ends it when the object goes out of scope, which validates the window.
    // Without that WM_PAINT would keep coming.
    CPaintDC dc(CWnd::FromHandle(hwnd));
    CBrush blue(kBlue);
    dc.FillRect(&dc.m_ps.rcPaint, &blue);
    dc.Draw3dRect(0, 0, 10, 10, RGB(255, 255, 255), RGB(0, 0, 0));
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

TEST_F(UserTest, PaintAndClientContextsDrawIntoTheWindow) {
  ASSERT_NE(0, Register("Framed", FrameProc));
  HWND w = Top("w", {0, 0, 60, 40}, WS_POPUP | WS_VISIBLE, "Framed");
  EXPECT_EQ(kBlue, WindowPixel(w, 30, 20));
  EXPECT_EQ(RGB(255, 255, 255), WindowPixel(w, 0, 0));
  // The right and bottom edges are exclusive, so the 10x10 frame ends at pixel 9.
  EXPECT_EQ(RGB(0, 0, 0), WindowPixel(w, 9, 9));
  {
    // The inner scope gives the context back before the pixel is read below.
    CClientDC dc(CWnd::FromHandle(w));
    EXPECT_EQ(CWnd::FromHandle(w), dc.GetWindow());
    dc.FillSolidRect(20, 10, 5, 5, RGB(255, 0, 0));
    EXPECT_EQ(CDC::FromHandle(dc.m_hDC), &dc) << "the object that holds a context is found by it";
  }
  EXPECT_EQ(RGB(255, 0, 0), WindowPixel(w, 22, 12));
  // FromHandle made temporary CWnd objects, which the framework normally frees when idle. No
  // message loop runs here to do that.
  CWnd::DeleteTempMap();
}

}  // namespace
}  // namespace tw::testing
