// What the standard controls show: a few pixels of each, read after the
// paint the message loop would send.
#include <string>

#include "platform/testing/paint.h"
#include "user_fixture.h"

namespace tw::testing {
namespace {

// Puts standard controls on a parent with a blue background and checks how they look by comparing
// single pixels, or counts of matching pixels in a small rectangle, with expected colours. The
// fixture registers the parent's class and creates the parent before each test; Control then adds
// children to it, and the tests change their state by message before reading pixels. ParentProc
// and the tests share g_static_brush, which must be cleared before the brush behind it is deleted.
// Regions expected to be blank are checked along with those expected to hold ink, so that drawing
// in the wrong place fails too.
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kBlue = RGB(0, 0, 255);

HBRUSH g_static_brush = nullptr;  // what the parent answers WM_CTLCOLORSTATIC with

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // With a null brush the message falls through to the default answer, so a test switches
  // behaviour just by setting the global. The background colour is set as well because opaque text
  // fills its own cells with that colour, not with the returned brush. The brush stays the test's
  // to delete.
  if (msg == WM_CTLCOLORSTATIC && g_static_brush) {
    SetBkColor(reinterpret_cast<HDC>(wp), kWhite);
    return reinterpret_cast<LRESULT>(g_static_brush);
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

class PaintControlsTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ParentProc;
    // Blue differs from the colours the controls are checked for, so a pixel of the parent cannot
    // pass for one of theirs. Once registered, the class owns this brush, which is why no test
    // deletes it.
    wc.hbrBackground = CreateSolidBrush(kBlue);
    wc.lpszClassName = "PaintParent";
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // parent class.
    ASSERT_NE(0, RegisterClassExA(&wc));
    parent = Top("p", {0, 0, 300, 200}, WS_POPUP | WS_VISIBLE, "PaintParent");
  }
  // Clears the handle even when a test stops half way, so the next test does not answer with a
  // deleted brush.
  void TearDown() override { g_static_brush = nullptr; }

  HWND Control(const char* cls, const char* text, DWORD style, RECT r) {
    // The rectangle is in the parent's client coordinates with right and bottom exclusive: {10,
    // 10, 90, 35} makes a control 80 wide and 25 high. Each control gets the id 100, so tests must
    // tell them apart by handle.
    return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, parent, reinterpret_cast<HMENU>(100), nullptr, nullptr);
  }
  // Pixels of the colour inside rect of a window's client area.
  static int Count(HWND hwnd, RECT r, COLORREF colour) {
    // Only exact matches count, so the smoothed edges of text are left out. Right and bottom are
    // exclusive: {0, 0, 20, 13} reads 260 pixels.
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += WindowPixel(hwnd, x, y) == colour;
    return n;
  }
  // Pixels of any other colour than back: ink of text, whose smoothed
  // edges take mixed colours.
  static int Ink(HWND hwnd, RECT r, COLORREF back) {
    // Any pixel that differs from back counts, borders included, so the rectangle has to lie
    // inside the control's edges.
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += WindowPixel(hwnd, x, y) != back;
    return n;
  }
  HWND parent = nullptr;
};

TEST_F(PaintControlsTest, PushButtonEdgesShowTheirState) {
  struct Case {
    const char* name;
    DWORD style;
    BOOL pushed;
    COLORREF corner;
  };
  const Case cases[] = {
      {"raised", BS_PUSHBUTTON, FALSE, RGB(223, 223, 223)},
      {"pushed", BS_PUSHBUTTON, TRUE, RGB(128, 128, 128)},
      {"default", BS_DEFPUSHBUTTON, FALSE, kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND b = Control("Button", "OK", c.style, {10, 10, 90, 35});
    // BM_SETSTATE changes the pushed look without a click, so no mouse input or notification is
    // involved.
    SendMessageA(b, BM_SETSTATE, c.pushed, 0);
    EXPECT_EQ(c.corner, WindowPixel(b, 0, 0));
    EXPECT_EQ(kFace, WindowPixel(b, 5, 5));
    // The button is 80 wide, so centred text crosses x = 40, in the middle of this rectangle.
    EXPECT_GT(Ink(b, {30, 5, 50, 20}, kFace), 0) << "the text";
    DestroyWindow(b);
  }
}

TEST_F(PaintControlsTest, CheckBoxShowsItsMarkAfterSetCheck) {
  HWND box = Control("Button", "Lock", BS_AUTOCHECKBOX, {10, 10, 110, 30});
  // The area inside the box where the mark is drawn. The probe (4, 10) used below lies in it, and
  // the same pixel must turn from white to black.
  const RECT mark{3, 8, 11, 14};
  EXPECT_EQ(0, Count(box, mark, kBlack));
  EXPECT_EQ(kWhite, WindowPixel(box, 4, 10));
  SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(kBlack, WindowPixel(box, 4, 10));
  SendMessageA(box, BM_SETCHECK, BST_UNCHECKED, 0);
  EXPECT_EQ(0, Count(box, mark, kBlack));

  HWND radio = Control("Button", "One", BS_AUTORADIOBUTTON, {10, 40, 110, 60});
  EXPECT_EQ(kWhite, WindowPixel(radio, 5, 9));
  SendMessageA(radio, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(kBlack, WindowPixel(radio, 5, 9)) << "the dot";
}

TEST_F(PaintControlsTest, StaticsTakeTheBackgroundTheParentGives) {
  HWND label = Control("Static", "Welcome", SS_LEFT, {10, 10, 110, 30});
  // x = 90 is to the right of the text, so this reads pure background: the face colour from the
  // default answer, not the parent's blue.
  EXPECT_EQ(kFace, WindowPixel(label, 90, 15));
  EXPECT_GT(Count(label, {0, 0, 60, 13}, kBlack), 0);

  HBRUSH white = CreateSolidBrush(kWhite);
  g_static_brush = white;
  // The label cannot know that the parent's answer has changed; invalidating it makes it ask
  // again.
  InvalidateRect(label, nullptr, TRUE);
  EXPECT_EQ(kWhite, WindowPixel(label, 90, 15));
  // The global is cleared and the label destroyed before the brush is deleted, so nothing can
  // still paint with the dead handle.
  g_static_brush = nullptr;
  DestroyWindow(label);
  DeleteObject(white);
}

TEST_F(PaintControlsTest, StaticTextAlignment) {
  struct Case {
    const char* name;
    DWORD style;
    RECT ink, blank;
  };
  const Case cases[] = {
      {"left", SS_LEFT, {0, 0, 20, 13}, {80, 0, 120, 13}},
      {"centre", SS_CENTER, {50, 0, 70, 13}, {0, 0, 40, 13}},
      {"right", SS_RIGHT, {100, 0, 120, 13}, {0, 0, 80, 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND label = Control("Static", "Abc", c.style, {0, 0, 120, 20});
    EXPECT_GT(Count(label, c.ink, kBlack), 0);
    EXPECT_EQ(0, Count(label, c.blank, kBlack));
    DestroyWindow(label);
  }
}

TEST_F(PaintControlsTest, EtchedLineAndBitmapStatics) {
  HWND line = Control("Static", "", SS_ETCHEDHORZ, {10, 10, 110, 12});
  // The line is two pixels high: a dark row above a light one gives the etched look.
  EXPECT_EQ(RGB(128, 128, 128), WindowPixel(line, 50, 0));
  EXPECT_EQ(kWhite, WindowPixel(line, 50, 1));

  HWND picture = Control("Static", "", SS_BITMAP, {10, 20, 50, 60});
  EXPECT_EQ(kFace, WindowPixel(picture, 1, 1));
  // Pixels of a 32-bit bitmap hold red in the high byte of the three, the reverse of a COLORREF,
  // so 0xFF0000 here is RGB(255, 0, 0) when read back.
  const DWORD red[4] = {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000};
  HBITMAP bm = CreateBitmap(2, 2, 1, 32, red);
  SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bm));
  EXPECT_EQ(RGB(255, 0, 0), WindowPixel(picture, 1, 1));
  // The 2 x 2 image is neither stretched nor centred: it covers (0, 0) to (1, 1), and (3, 3) keeps
  // the background.
  EXPECT_EQ(kFace, WindowPixel(picture, 3, 3));
  DestroyWindow(picture);
  DeleteObject(bm);
}

TEST_F(PaintControlsTest, StatusPaneTextFollowsItsTabs) {
  struct Case {
    const char* name;
    const char* text;
    RECT ink, blank;
  };
  const Case cases[] = {
      {"left", "Ready", {0, 0, 40, 19}, {100, 0, 200, 19}},
      {"centred after a tab", "\tDone", {80, 0, 120, 19}, {0, 0, 60, 19}},
      {"right after two tabs", "\t\tDone", {160, 0, 196, 19}, {0, 0, 140, 19}},
  };
  HWND bar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", parent, 1);
  // Right edges of the panes in client coordinates, where -1 reaches to the bar's end. The first
  // pane runs from 0 to 200, so centred text falls around x = 100 and right-aligned text ends just
  // short of 200.
  const int edges[] = {200, -1};
  SendMessageA(bar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SendMessageA(bar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(c.text));
    EXPECT_GT(Count(bar, c.ink, kBlack), 0);
    EXPECT_EQ(0, Count(bar, c.blank, kBlack));
  }
  EXPECT_EQ(RGB(128, 128, 128), WindowPixel(bar, 0, 2)) << "the sunken edge";
  // The drawing type is combined with the pane index in one argument; the plain 0 used above means
  // pane 0 with a sunken border.
  SendMessageA(bar, SB_SETTEXTA, 0 | SBT_NOBORDERS, reinterpret_cast<LPARAM>(""));
  EXPECT_EQ(kFace, WindowPixel(bar, 0, 2));
}

TEST_F(PaintControlsTest, ProgressFillsItsShareOfTheWell) {
  HWND smooth = Control(PROGRESS_CLASSA, "", PBS_SMOOTH, {10, 10, 112, 22});
  EXPECT_EQ(kFace, WindowPixel(smooth, 20, 6));
  // The default range is 0 to 100 and the bar is 102 wide, so 50 ends the fill near x = 51,
  // between the two probes at 40 and 70.
  SendMessageA(smooth, PBM_SETPOS, 50, 0);
  EXPECT_EQ(kNavy, WindowPixel(smooth, 40, 6));
  EXPECT_EQ(kFace, WindowPixel(smooth, 70, 6));

  HWND blocks = Control(PROGRESS_CLASSA, "", 0, {10, 40, 112, 52});
  SendMessageA(blocks, PBM_SETPOS, 100, 0);
  // A single row of 98 pixels. A solid fill would count all 98, so a count between 60 and 98 shows
  // a full bar broken by gaps.
  const int filled = Count(blocks, {2, 6, 100, 7}, kNavy);
  EXPECT_GT(filled, 60);
  EXPECT_LT(filled, 98) << "gaps between the blocks";
}

TEST_F(PaintControlsTest, AMaskedImageDrawnInAWindowLeavesItsBackground) {
  HIMAGELIST himl = ImageList_Create(2, 1, ILC_MASK | ILC_COLOR32, 1, 1);
  const DWORD px[2] = {0xFF0000, 0xFF00FF};
  HBITMAP bm = CreateBitmap(2, 1, 1, 32, px);
  ImageList_AddMasked(himl, bm, RGB(255, 0, 255));
  // The parent's first erase must be done before the drawing, or it would come later and wipe the
  // image out.
  PaintPending();
  HDC dc = GetDC(parent);
  ImageList_Draw(himl, 0, dc, 5, 5, ILD_NORMAL);
  ReleaseDC(parent, dc);
  // The left pixel of the image lands on (5, 5). The right one has the mask colour, so (6, 5)
  // still shows the parent.
  EXPECT_EQ(RGB(255, 0, 0), WindowPixel(parent, 5, 5));
  EXPECT_EQ(kBlue, WindowPixel(parent, 6, 5));
  ImageList_Destroy(himl);
  DeleteObject(bm);
}

}  // namespace
}  // namespace tw::testing
