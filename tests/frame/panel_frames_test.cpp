// The side bars' frames in the program's look: the lines along a sizing
// edge by HideAroundLine and the look, and the explorer bar's panel tabs
// with the frame round their page area.
#include "../app/app_fixture.h"

#include <bcgvisual.h>

#include "platform/testing/paint.h"

namespace tw::testing {
namespace {

// A side bar whose frame the test paints onto a context of its own.
class CProbePanelBar : public CPanelBar {
 public:
  using CPanelBar::DrawFrame;
  using CBCGSizingControlBar::GetEdgeRect;
};

// The colours as letters: f face, s shadow, d dark shadow, h highlight, l
// the 3-D light.
char Letter(COLORREF c) {
  if (c == GetSysColor(COLOR_BTNFACE)) return 'f';
  if (c == GetSysColor(COLOR_BTNSHADOW)) return 's';
  if (c == GetSysColor(COLOR_3DDKSHADOW)) return 'd';
  if (c == GetSysColor(COLOR_BTNHIGHLIGHT)) return 'h';
  if (c == GetSysColor(COLOR_3DLIGHT)) return 'l';
  return '?';
}

class PanelFramesTest : public AppTest {
 protected:
  void Start(const std::string& settings) {
    ExpectFrame();
    program.write("Tarnwick.ini", "[Generic]\r\nAlertQuit=0\r\n" + settings);
    ASSERT_TRUE(runner.Start());
  }
  void TearDown() override {
    CBCGVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGVisualManager));
  }
  AppRunner runner{app};
};

TEST_F(PanelFramesTest, TheSizingEdgeHasItsLinesOnlyWithHideAroundLine) {
  struct Case {
    const char* name;
    DWORD side;
    int hideAroundLine;
    bool xp;
    const char* across;  // the edge's pixels across it, left to right or top to bottom
  };
  const Case cases[] = {
      {"docked left, no lines", CBRS_LEFT, 0, true, "ffff"},
      {"docked left, classic look", CBRS_LEFT, 1, false, "fhdf"},
      {"docked left, XP look", CBRS_LEFT, 2, true, "shsh"},
      {"docked right, XP look", CBRS_RIGHT, 1, true, "shsh"},
      {"docked top, no lines", CBRS_TOP, 0, false, "ffff"},
      {"docked top, classic look", CBRS_TOP, 1, false, "fhff"},
      {"docked bottom, XP look", CBRS_BOTTOM, 1, true, "fhfh"},
  };
  Start("");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frame()->GetSettings().HideAroundLine = c.hideAroundLine;
    CBCGVisualManager::SetDefaultManager(c.xp ? RUNTIME_CLASS(CBCGVisualManagerXP) : RUNTIME_CLASS(CBCGVisualManager));
    CProbePanelBar bar;
    ASSERT_TRUE(bar.Create("Probe", Frame(), CSize(120, 120), TRUE, 40001, WS_CHILD | WS_VISIBLE | c.side));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    Frame()->DockControlBar(&bar);
    Frame()->RecalcLayout();
    CRect window;
    bar.GetWindowRect(&window);
    const UINT nEdge = c.side == CBRS_LEFT ? HTRIGHT : c.side == CBRS_RIGHT ? HTLEFT : c.side == CBRS_TOP ? HTBOTTOM : HTTOP;
    const CRect edge = bar.GetEdgeRect(nEdge);
    ASSERT_FALSE(edge.IsRectEmpty());
    HDC hScreen = GetDC(nullptr);
    HDC hdc = CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, window.Width(), window.Height());
    HGDIOBJ hOld = SelectObject(hdc, hBitmap);
    PatBlt(hdc, 0, 0, window.Width(), window.Height(), BLACKNESS);
    bar.DrawFrame(CDC::FromHandle(hdc));
    std::string across;
    const BOOL upright = c.side == CBRS_LEFT || c.side == CBRS_RIGHT;
    for (int i = 0; i < 4; ++i) {
      const int x = upright ? edge.left + i : edge.left + edge.Width() / 2;
      const int y = upright ? edge.top + edge.Height() / 2 : edge.top + i;
      across += Letter(GetPixel(hdc, x, y));
    }
    EXPECT_EQ(c.across, across);
    SelectObject(hdc, hOld);
    DeleteObject(hBitmap);
    DeleteDC(hdc);
    ReleaseDC(nullptr, hScreen);
    bar.DestroyWindow();
  }
  ASSERT_TRUE(runner.Close().has_value());
}

TEST_F(PanelFramesTest, ThePanelTabsFrameTheirPagesAndDrawTheirTabsInTheLook) {
  struct Case {
    const char* name;
    const char* settings;
    const char* frame;       // the page area's frame: left, top, right, bottom
    char activeLeftEdge;     // the active tab's left edge, 2 pixels below its top
    char separator;          // the right edge of the last tab, mid-height
  };
  const Case cases[] = {
      {"XP look, flat frames", "_OfficeXPStyle=1\r\nVisualStudioDotNET=1\r\n", "ssss", 's', 's'},
      {"XP look, 3-D frames", "_OfficeXPStyle=1\r\nVisualStudioDotNET=0\r\n", "hhdd", 'h', 's'},
      // The kit's own tabs: raised edges.
      {"classic look, flat frames", "_OfficeXPStyle=0\r\nVisualStudioDotNET=1\r\n", "hhdd", 'l', 's'},
      {"classic look", "_OfficeXPStyle=0\r\nVisualStudioDotNET=0\r\n", "hhdd", 'l', 's'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CBCGVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGVisualManager));
    CTestQuillmarApp rowApp;
    ExpectFrame();
    program.write("Tarnwick.ini", std::string("[Generic]\r\nAlertQuit=0\r\nExplorerPage=1\r\n") + c.settings);
    AppRunner rowRunner(rowApp);
    ASSERT_TRUE(rowRunner.Start());
    CMainFrame* pFrame = rowApp.GetMainFrame();
    CExplorerBar& bar = pFrame->GetExplorerBar();
    if (!bar.IsVisible()) pFrame->SendMessage(WM_COMMAND, ID_VIEW_EXPLORER_BAR);
    ASSERT_TRUE(bar.IsVisible());
    CExplorerTabWnd& tabs = bar.GetTabWnd();
    tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PaintPending();
    CRect area;
    tabs.GetWndArea(area);
    const int midX = (area.left + area.right) / 2, midY = (area.top + area.bottom) / 2;
    const std::string frame = {Letter(WindowPixel(tabs.m_hWnd, area.left - 1, midY)),
                               Letter(WindowPixel(tabs.m_hWnd, midX, area.top - 1)),
                               Letter(WindowPixel(tabs.m_hWnd, area.right, midY)),
                               Letter(WindowPixel(tabs.m_hWnd, midX, area.bottom))};
    EXPECT_EQ(c.frame, frame);
    ASSERT_EQ(1, tabs.GetActiveTab());
    CRect active, last;
    ASSERT_TRUE(tabs.GetTabRect(1, active));
    ASSERT_TRUE(tabs.GetTabRect(tabs.GetTabsNum() - 1, last));
    EXPECT_EQ(c.activeLeftEdge, Letter(WindowPixel(tabs.m_hWnd, active.left, active.top + 2)));
    EXPECT_EQ(c.separator, Letter(WindowPixel(tabs.m_hWnd, last.right - 1, (last.top + last.bottom) / 2)));
    EXPECT_EQ(std::optional<int>(0), rowRunner.Close());
  }
}

}  // namespace
}  // namespace tw::testing
