// CWnd's painting members: invalidation, validation, updates and contexts.
#include <afxwin.h>

#include "platform/testing/paint.h"
#include "user_fixture.h"

namespace tw::testing {
namespace {

// Exercises CWnd's painting wrappers on a live window whose procedure fills the update rectangle
// blue and counts each WM_PAINT. SetUp paints what creation left due and only then zeroes the
// counter, so a test counts just the paints it causes. Blue pixels therefore mark what the window
// painted, and other colours what a test drew.
int g_paints = 0;

LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    ++g_paints;
    CWnd* wnd = CWnd::FromHandle(hwnd);
    PAINTSTRUCT ps;
    // BeginPaint validates the update region; without it WM_PAINT would stay due and keep coming.
    CDC* dc = wnd->BeginPaint(&ps);
    dc->FillSolidRect(&ps.rcPaint, RGB(0, 0, 255));
    wnd->EndPaint(&ps);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

class CWndPaintTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_NE(0, Register("Counting", CountingProc));
    hwnd = Top("w", {0, 0, 40, 30}, WS_POPUP | WS_VISIBLE, "Counting");
    PaintPending();
    g_paints = 0;
    wnd = CWnd::FromHandle(hwnd);
  }
  void TearDown() override {
    // FromHandle and GetDC hand out temporary wrappers, so wnd is good for one test only.
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
  }
  HWND hwnd = nullptr;
  CWnd* wnd = nullptr;
};

TEST_F(CWndPaintTest, InvalidateAndValidateChangeWhatIsDue) {
  CRect due;
  EXPECT_FALSE(wnd->GetUpdateRect(&due));
  wnd->InvalidateRect(CRect(2, 3, 10, 12), FALSE);
  ASSERT_TRUE(wnd->GetUpdateRect(&due));
  EXPECT_EQ(CRect(2, 3, 10, 12), due);
  wnd->ValidateRect(nullptr);
  EXPECT_FALSE(wnd->GetUpdateRect(&due));

  CRgn rgn;
  rgn.CreateRectRgn(0, 0, 5, 5);
  wnd->InvalidateRgn(&rgn);
  EXPECT_TRUE(wnd->GetUpdateRect(&due));
  wnd->ValidateRgn(&rgn);
  EXPECT_FALSE(wnd->GetUpdateRect(&due));
}

TEST_F(CWndPaintTest, UpdateWindowAndRedrawWindowPaintAtOnce) {
  wnd->UpdateWindow();
  EXPECT_EQ(0, g_paints) << "nothing was due";
  wnd->Invalidate();
  wnd->UpdateWindow();
  EXPECT_EQ(1, g_paints);
  // The default flags include RDW_INVALIDATE and RDW_UPDATENOW, so no Invalidate call is needed
  // first.
  wnd->RedrawWindow();
  EXPECT_EQ(2, g_paints);
  wnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE);
  EXPECT_EQ(2, g_paints) << "without RDW_UPDATENOW the paint waits for the loop";
  PaintPending();
  EXPECT_EQ(3, g_paints);
}

TEST_F(CWndPaintTest, ContextsFromGetDCDrawIntoTheWindow) {
  CDC* dc = wnd->GetDC();
  ASSERT_NE(nullptr, dc);
  dc->FillSolidRect(0, 0, 4, 4, RGB(255, 0, 0));
  EXPECT_EQ(1, wnd->ReleaseDC(dc));
  EXPECT_EQ(RGB(255, 0, 0), WindowPixel(hwnd, 1, 1));
  // Outside the 4 by 4 square, the blue from SetUp's paint must survive.
  EXPECT_EQ(RGB(0, 0, 255), WindowPixel(hwnd, 20, 20));
  CDC* window_dc = wnd->GetWindowDC();
  ASSERT_NE(nullptr, window_dc);
  EXPECT_EQ(1, wnd->ReleaseDC(window_dc));
  EXPECT_EQ(0, wnd->ReleaseDC(nullptr));
}

}  // namespace
}  // namespace tw::testing
