// Painting: when WM_PAINT comes, what invalidation and validation leave,
// erasing, clipping to the update region, children painting into their
// top-level window's pixels.
#include <functional>
#include <string>

#include "platform/testing/paint.h"
#include "user_fixture.h"

namespace tw::testing {
namespace {

// Checks when windows get WM_PAINT and which pixels each paint may change. Most tests use two
// window classes: one whose procedure fills its client area red and counts its paints, and one
// that is just erased to white. A common pattern is to let a white window erase first, swap in a
// painting procedure, invalidate chosen parts and update, so that red pixels show exactly what the
// paint context let through. The counter, the erase flag and the current paint body are globals,
// since window procedures cannot reach the fixture, and they have to be reset between uses.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFace = RGB(192, 192, 192);

// Counts the paints of every window that uses RedProc, so a test with several such windows sees
// their sum. SetUp zeroes it.
int g_paints = 0;
BOOL g_erase_seen = FALSE;

// Paints its whole client area red, whatever the update region.
LRESULT CALLBACK RedProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    ++g_paints;
    PAINTSTRUCT ps;
    // BeginPaint validates the window as well as giving the context; without it WM_PAINT would be
    // generated again and again. The fill below covers the client area, so any pixel it leaves
    // unchanged was clipped by this context.
    HDC dc = BeginPaint(hwnd, &ps);
    // Nonzero when the erase message did not erase the background and left that to the paint.
    g_erase_seen = ps.fErase;
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH b = CreateSolidBrush(kRed);
    FillRect(dc, &r, b);
    DeleteObject(b);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

class Paint : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    g_paints = 0;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = RedProc;
    // The structure was zeroed, so this class has no background brush and the default erase does
    // nothing for it.
    wc.lpszClassName = "Red";
    ASSERT_NE(0, RegisterClassExA(&wc));
    // The same structure is reused for the second class. The default procedure paints nothing of
    // its own, so these windows show just their brush.
    wc.lpfnWndProc = DefWindowProcA;
    // A system colour stands in for a brush as its index plus one, which keeps zero free to mean
    // no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "White";
    ASSERT_NE(0, RegisterClassExA(&wc));
  }
};

TEST_F(Paint, PaintComesAfterPostedMessagesAndBeforeTimers) {
  HWND w = Top("w", {0, 0, 100, 80}, WS_POPUP | WS_VISIBLE, "Red");
  MessageLog log;
  log.Include({WM_PAINT});
  log.Watch(w, "w");
  // The timer is set first and is due once the clock has moved by its full period of 10. Posted
  // message, paint and timer are then all waiting together, so the logged order comes from their
  // priority and not from the order in which they were made.
  SetTimer(w, 1, 10, nullptr);
  PostMessageA(w, WM_USER, 0, 0);
  clock.advance(10);
  static constexpr ExpectedMessage kSeq[] = {{"w", WM_USER}, {"w", WM_PAINT}, {"w", WM_TIMER, 1}};
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
  EXPECT_EQ(1, g_paints) << "a validated window is not painted again";
}

TEST_F(Paint, UpdateRectangleAfterInvalidationAndValidation) {
  struct Case {
    const char* name;
    RECT invalid[2];
    int invalid_count;
    RECT valid;
    bool any;
    RECT expected;
  };
  // Invalid areas add up and validated ones are subtracted; the bound of what is left is reported.
  // {0, 0, 100, 40} less its top strip {0, 0, 100, 10} gives {0, 10, 100, 40}, while a hole at
  // {40, 10, 60, 20} leaves the bound unchanged.
  static constexpr Case kCases[] = {
      {"one part", {{10, 10, 20, 20}}, 1, {}, true, {10, 10, 20, 20}},
      {"two parts bound together", {{10, 10, 20, 20}, {50, 30, 60, 40}}, 2, {}, true, {10, 10, 60, 40}},
      {"clipped to the client area", {{-5, -5, 500, 20}}, 1, {}, true, {0, 0, 100, 20}},
      {"validating all of it", {{10, 10, 20, 20}}, 1, {0, 0, 100, 80}, false, {}},
      {"validating a side strip shrinks", {{0, 0, 100, 40}}, 1, {0, 0, 100, 10}, true, {0, 10, 100, 40}},
      {"validating the middle leaves it", {{0, 0, 100, 40}}, 1, {40, 10, 60, 20}, true, {0, 0, 100, 40}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HWND w = Top("w", {0, 0, 100, 80}, WS_POPUP | WS_VISIBLE, "Red");
    // A newly shown window is invalid as a whole; clearing that leaves the case's own rectangles
    // as the sole source of the update.
    ValidateRect(w, nullptr);
    for (int i = 0; i < c.invalid_count; ++i) InvalidateRect(w, &c.invalid[i], FALSE);
    // An all-zero rectangle means the case validates nothing, so a case that does validate needs a
    // nonzero right edge.
    if (c.valid.right) ValidateRect(w, &c.valid);
    // Starts with values no case expects, so the empty case passes only if the call really writes
    // zeros.
    RECT r{-1, -1, -1, -1};
    EXPECT_EQ(c.any, GetUpdateRect(w, &r, FALSE) != FALSE);
    EXPECT_TRUE(EqualRect(&r, &c.expected)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    DestroyWindow(w);
  }
}

TEST_F(Paint, HiddenWindowsTakeNoInvalidationAndShowingPaintsThem) {
  HWND w = Top("w", {0, 0, 100, 80}, WS_POPUP, "Red");
  // Has no lasting effect on a hidden window, as the pump below finds nothing to paint. Showing
  // the window is what makes it invalid.
  InvalidateRect(w, nullptr, TRUE);
  PumpMessages();
  EXPECT_EQ(0, g_paints);
  ShowWindow(w, SW_SHOWNA);
  PumpMessages();
  EXPECT_EQ(1, g_paints);
  EXPECT_TRUE(g_erase_seen) << "the default erase of a class without a brush leaves the background to the paint";
  EXPECT_EQ(kRed, WindowPixel(w, 50, 40));
}

TEST_F(Paint, BeginPaintClipsToTheUpdateRectangle) {
  HWND w = Top("w", {0, 0, 100, 80}, WS_POPUP | WS_VISIBLE, "White");
  EXPECT_EQ(kWhite, WindowPixel(w, 50, 40)) << "erased with the class brush COLOR_WINDOW + 1";
  // The procedure is swapped after the white erase has been seen, so the paint counted below comes
  // from the invalidation that follows and not from the window's creation.
  SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RedProc));
  const RECT part{10, 10, 30, 20};
  InvalidateRect(w, &part, FALSE);
  UpdateWindow(w);
  EXPECT_EQ(1, g_paints) << "UpdateWindow sends WM_PAINT at once";
  // The four probes sit on both sides of the edges. Right and bottom are exclusive, so (29, 19) is
  // the last pixel painted and (30, 19) the first one spared.
  EXPECT_EQ(kRed, WindowPixel(w, 10, 10));
  EXPECT_EQ(kRed, WindowPixel(w, 29, 19));
  EXPECT_EQ(kWhite, WindowPixel(w, 30, 19));
  EXPECT_EQ(kWhite, WindowPixel(w, 9, 10));
  UpdateWindow(w);
  EXPECT_EQ(1, g_paints) << "nothing left to paint";
}

TEST_F(Paint, BeginPaintClipsToTheUpdateRegionNotItsBound) {
  struct Case {
    const char* name;
    RECT invalid[2];
    int invalid_count;
    RECT valid;  // validated after
    // The white points lie inside the bound of the update region but outside the region, so
    // clipping to the bound alone would turn them red.
    POINT red[2], white[2];
  };
  static constexpr Case kCases[] = {
      {"two corners", {{0, 0, 20, 20}, {70, 50, 100, 80}}, 2, {}, {{5, 5}, {90, 70}}, {{50, 40}, {90, 5}}},
      {"all but the middle", {{0, 0, 100, 80}}, 1, {30, 20, 70, 60}, {{5, 5}, {80, 70}}, {{50, 40}, {31, 21}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HWND w = Top("w", {0, 0, 100, 80}, WS_POPUP | WS_VISIBLE, "White");
    EXPECT_EQ(kWhite, WindowPixel(w, 50, 40));
    SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RedProc));
    for (int i = 0; i < c.invalid_count; ++i) InvalidateRect(w, &c.invalid[i], FALSE);
    // As a rectangle of zeros stands for none, this step runs just for the case that cuts out the
    // middle.
    if (c.valid.right) ValidateRect(w, &c.valid);
    UpdateWindow(w);
    for (const POINT& p : c.red) EXPECT_EQ(kRed, WindowPixel(w, p.x, p.y)) << p.x << "," << p.y;
    for (const POINT& p : c.white) EXPECT_EQ(kWhite, WindowPixel(w, p.x, p.y)) << p.x << "," << p.y;
    DestroyWindow(w);
  }
}

// Runs g_paint_body between BeginPaint and EndPaint.
std::function<void(HWND, HDC)> g_paint_body;
LRESULT CALLBACK BodyProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // Calling an empty std::function would throw, and paints can arrive when no body is set.
    // BeginPaint and EndPaint still run then, so the window is validated either way.
    if (g_paint_body) g_paint_body(hwnd, dc);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// A white 100 x 80 window with two corners invalid, {0, 0, 20, 20} and
// {70, 50, 100, 80}, painted by body.
class PaintInParts : public Paint {
 protected:
  void SetUp() override {
    Paint::SetUp();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = BodyProc;
    wc.lpszClassName = "Body";
    ASSERT_NE(0, RegisterClassExA(&wc));
  }
  void TearDown() override {
    // Drops the body along with whatever it captured, even when a test stopped early.
    g_paint_body = nullptr;
    Paint::TearDown();
  }
  HWND PaintCorners(std::function<void(HWND, HDC)> body) {
    HWND w = Top("w", {0, 0, 100, 80}, WS_POPUP | WS_VISIBLE, "White");
    // Reading the pixel confirms the white start while the default procedure is still in place,
    // before BodyProc takes over.
    EXPECT_EQ(kWhite, WindowPixel(w, 50, 40));
    SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BodyProc));
    g_paint_body = std::move(body);
    const RECT a{0, 0, 20, 20}, b{70, 50, 100, 80};
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    // Sends WM_PAINT before returning, so body has run by the next line. That lets callers capture
    // their local variables by reference.
    UpdateWindow(w);
    // A later pixel read or update may paint the window again; without this it would call a body
    // whose captured references are gone.
    g_paint_body = nullptr;
    return w;
  }
};

TEST_F(PaintInParts, EveryDrawingCallStaysInsideTheParts) {
  const RECT all{0, 0, 100, 80};
  struct Case {
    const char* name;
    std::function<void(HDC)> draw;  // red over all of the client area
  };
  auto red_brush = [](HDC dc, const std::function<void()>& f) {
    // The old brush is selected back before the new one is deleted, because a GDI object must not
    // be deleted while it is selected in a context.
    HBRUSH b = CreateSolidBrush(kRed);
    HGDIOBJ old = SelectObject(dc, b);
    f();
    SelectObject(dc, old);
    DeleteObject(b);
  };
  auto red_source = [](HDC dc, const std::function<void(HDC)>& f) {
    HDC mem = CreateCompatibleDC(dc);
    // Made from dc and not from mem: a new memory context holds a monochrome bitmap, and one
    // compatible with it could not store red. At 50 x 40 it covers a quarter of the client area.
    HBITMAP bm = CreateCompatibleBitmap(dc, 50, 40);
    HGDIOBJ old = SelectObject(mem, bm);
    const RECT r{0, 0, 50, 40};
    HBRUSH b = CreateSolidBrush(kRed);
    FillRect(mem, &r, b);
    DeleteObject(b);
    f(mem);
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
  };
  const Case kCases[] = {
      {"FillRect", [&](HDC dc) {
         HBRUSH b = CreateSolidBrush(kRed);
         FillRect(dc, &all, b);
         DeleteObject(b);
       }},
      {"PatBlt", [&](HDC dc) { red_brush(dc, [&] { PatBlt(dc, 0, 0, 100, 80, PATCOPY); }); }},
      {"Rectangle", [&](HDC dc) {
         red_brush(dc, [&] {
           // Without a pen the shape has no black outline, but Rectangle then stops one pixel
           // earlier on the right and at the bottom; 101 and 81 make up for that and fill 100 x
           // 80.
           SelectObject(dc, GetStockObject(NULL_PEN));
           Rectangle(dc, 0, 0, 101, 81);
         });
       }},
      {"Polygon", [&](HDC dc) {
         red_brush(dc, [&] {
           SelectObject(dc, GetStockObject(NULL_PEN));
           const POINT p[4] = {{0, 0}, {100, 0}, {100, 80}, {0, 80}};
           Polygon(dc, p, 4);
         });
       }},
      {"lines", [&](HDC dc) {
         HPEN pen = CreatePen(PS_SOLID, 1, kRed);
         HGDIOBJ old = SelectObject(dc, pen);
         for (int y = 0; y < 80; ++y) {
           MoveToEx(dc, 0, y, nullptr);
           // LineTo leaves out its end point, so a line to x = 100 colours 0 to 99.
           LineTo(dc, 100, y);
         }
         SelectObject(dc, old);
         DeleteObject(pen);
       }},
      {"SetPixel", [&](HDC dc) {
         for (int y = 0; y < 80; ++y)
           for (int x = 0; x < 100; ++x) SetPixel(dc, x, y, kRed);
       }},
      {"ExtTextOut opaque", [&](HDC dc) {
         SetBkColor(dc, kRed);
         // The string is empty: with ETO_OPAQUE the rectangle itself is filled with the background
         // colour set above.
         ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &all, "", 0, nullptr);
       }},
      {"BitBlt", [&](HDC dc) {
         red_source(dc, [&](HDC mem) {
           // Four copies at x = 0 and 50 and y = 0 and 40 tile the whole 100 x 80 area.
           for (int y = 0; y < 80; y += 40)
             for (int x = 0; x < 100; x += 50) BitBlt(dc, x, y, 50, 40, mem, 0, 0, SRCCOPY);
         });
       }},
      {"StretchBlt", [&](HDC dc) {
         red_source(dc, [&](HDC mem) { StretchBlt(dc, 0, 0, 100, 80, mem, 0, 0, 50, 40, SRCCOPY); });
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HWND w = PaintCorners([&](HWND, HDC dc) { c.draw(dc); });
    // The first and last pixels of each part.
    for (POINT p : {POINT{0, 0}, POINT{19, 19}, POINT{70, 50}, POINT{99, 79}})
      EXPECT_EQ(kRed, WindowPixel(w, p.x, p.y)) << p.x << "," << p.y;
    // (20, 19), (19, 20) and (69, 79) are one pixel outside a part, (99, 0) and (0, 79) are the
    // unpainted corners of the bound, and (50, 40) lies between the parts.
    for (POINT p : {POINT{50, 40}, POINT{20, 19}, POINT{19, 20}, POINT{69, 79}, POINT{99, 0}, POINT{0, 79}})
      EXPECT_EQ(kWhite, WindowPixel(w, p.x, p.y)) << p.x << "," << p.y;
    DestroyWindow(w);
  }
}

TEST_F(PaintInParts, DrawingThroughAnotherContextBetweenThePartsStays) {
  constexpr COLORREF kBlue = RGB(0, 0, 255);
  HWND w = PaintCorners([](HWND hwnd, HDC dc) {
    // A context from GetDC is not limited to the update region, so it can draw where the paint
    // context cannot.
    HDC other = GetDC(hwnd);
    // Touches neither part: the first ends at x = 20 and the second starts at x = 70. The blue
    // must outlive both the red fill and EndPaint, so a paint that put old pixels back between the
    // parts would fail here.
    const RECT middle{30, 20, 70, 60};
    HBRUSH blue = CreateSolidBrush(kBlue);
    FillRect(other, &middle, blue);
    DeleteObject(blue);
    ReleaseDC(hwnd, other);
    const RECT all{0, 0, 100, 80};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(dc, &all, red);
    DeleteObject(red);
  });
  EXPECT_EQ(kBlue, WindowPixel(w, 50, 40));
  EXPECT_EQ(kRed, WindowPixel(w, 10, 10));
  EXPECT_EQ(kRed, WindowPixel(w, 80, 60));
  EXPECT_EQ(kWhite, WindowPixel(w, 80, 10));
}

TEST_F(PaintInParts, TheClipBoxIsTheBoundAndASelectedClipCombinesWithTheParts) {
  struct Seen {
    int box_type = 0, after_intersect = 0, after_select = 0, after_reset = 0;
    RECT box{}, narrowed{};
  } seen;
  HWND w = PaintCorners([&seen](HWND, HDC dc) {
    // Two separate rectangles make a complex region, although its box is simply the full client
    // area.
    seen.box_type = GetClipBox(dc, &seen.box);
    // Only the top-left part lies in the left half.
    seen.after_intersect = IntersectClipRect(dc, 0, 0, 50, 80);
    // Intersecting {0, 0, 50, 80} with the two parts leaves {0, 0, 20, 20}, a single rectangle.
    // The red fill that follows therefore misses the second part, which is why (75, 55) stays
    // white.
    GetClipBox(dc, &seen.narrowed);
    const RECT all{0, 0, 100, 80};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(dc, &all, red);
    // A region over the middle meets neither part.
    HRGN middle = CreateRectRgn(30, 20, 70, 60);
    // Replaces the narrowed clip but not the update region, and the two have nothing in common, so
    // the green fill draws nothing. The context keeps a copy of the region, so the handle can be
    // deleted at once.
    seen.after_select = SelectClipRgn(dc, middle);
    DeleteObject(middle);
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc, &all, green);
    DeleteObject(green);
    // A null region removes the selected clip and leaves the two parts in force. The last fill at
    // {90, 70, 100, 80} lies in the second part and shows that drawing works again.
    seen.after_reset = SelectClipRgn(dc, nullptr);
    const RECT corner{90, 70, 100, 80};
    FillRect(dc, &corner, red);
    DeleteObject(red);
  });
  EXPECT_EQ(COMPLEXREGION, seen.box_type);
  const RECT bound{0, 0, 100, 80}, left{0, 0, 20, 20};
  EXPECT_TRUE(EqualRect(&bound, &seen.box));
  EXPECT_EQ(SIMPLEREGION, seen.after_intersect);
  EXPECT_TRUE(EqualRect(&left, &seen.narrowed));
  EXPECT_EQ(NULLREGION, seen.after_select);
  EXPECT_EQ(COMPLEXREGION, seen.after_reset);
  EXPECT_EQ(kRed, WindowPixel(w, 10, 10));
  EXPECT_EQ(kWhite, WindowPixel(w, 75, 55));
  EXPECT_EQ(kWhite, WindowPixel(w, 50, 40));
  EXPECT_EQ(kRed, WindowPixel(w, 95, 75));
}

TEST_F(Paint, ChildrenPaintIntoTheirTopLevelWindowAndTheScreenShowsIt) {
  HWND parent = Top("p", {100, 100, 300, 250}, WS_POPUP | WS_VISIBLE, "White");
  HWND child = Child(parent, 7, {20, 30, 60, 50}, WS_CHILD | WS_VISIBLE, "Red");
  EXPECT_EQ(kRed, WindowPixel(parent, 20, 30));
  EXPECT_EQ(kRed, WindowPixel(parent, 59, 49));
  EXPECT_EQ(kWhite, WindowPixel(parent, 60, 50));
  // The parent stands at (100, 100) on the screen, so the child's client origin (20, 30) appears
  // at (120, 130). The point (99, 99) below is just outside the parent and shows the desktop.
  EXPECT_EQ(kRed, ScreenPixel(POINT{120, 130}));
  EXPECT_EQ(GetSysColor(COLOR_BACKGROUND), ScreenPixel(POINT{99, 99}));
  // Moving the child repaints the parent where it was.
  MoveWindow(child, 100, 30, 40, 20, TRUE);
  EXPECT_EQ(kWhite, WindowPixel(parent, 20, 30));
  EXPECT_EQ(kRed, WindowPixel(parent, 100, 30));
  // A child's context never draws outside the child.
  HDC dc = GetDC(child);
  // Reaches past the child on all sides. The child now spans x 100 to 139 in the parent, so 99 and
  // 140 are the nearest pixels that must stay white.
  RECT big{-50, -50, 500, 500};
  FillRect(dc, &big, GetSysColorBrush(COLOR_3DFACE));
  ReleaseDC(child, dc);
  EXPECT_EQ(kFace, WindowPixel(child, 0, 0));
  EXPECT_EQ(kWhite, WindowPixel(parent, 99, 30));
  EXPECT_EQ(kWhite, WindowPixel(parent, 140, 30));
}

TEST_F(Paint, AWindowThatClipsSiblingsDrawsNothingUnderAVisibleSiblingAbove) {
  HWND parent = Top("p", {0, 0, 200, 150}, WS_POPUP | WS_VISIBLE, "White");
  // A child is made below the children before it.
  HWND high = Child(parent, 2, {0, 0, 200, 100}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, "White");
  // Lies below high and covers the whole parent, so its red may show only where high leaves it
  // open.
  HWND low = Child(parent, 1, {0, 0, 200, 150}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, "Red");
  UpdateWindow(parent);
  struct Case {
    const char* name;
    RECT high;
    POINT probe;       // parent client point
    COLORREF expected;
  };
  // The probe at y = 120 is below the upper window's bottom edge of 100 and shows red. In the last
  // case that window grows to 150 and covers y = 140 as well.
  const Case cases[] = {
      {"covered band", {0, 0, 200, 100}, {10, 10}, kWhite},
      {"band left open", {0, 0, 200, 100}, {10, 120}, kRed},
      {"covered whole", {0, 0, 200, 150}, {10, 140}, kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoveWindow(high, c.high.left, c.high.top, c.high.right - c.high.left, c.high.bottom - c.high.top, TRUE);
    // Finishes the paints caused by the move, so the low window's own repaint below is the last
    // thing drawn.
    UpdateWindow(parent);
    // The low window repaints last, as when it is invalidated alone.
    InvalidateRect(low, nullptr, TRUE);
    UpdateWindow(low);
    EXPECT_EQ(c.expected, WindowPixel(parent, c.probe.x, c.probe.y));
  }
}

// Invalidating a parent with its children leaves a child that clips its
// siblings without an update where a shown sibling above covers it; a
// child that does not clip them, or shows a part left open, gets one.
TEST_F(Paint, AChildCoveredByASiblingAboveIsNotInvalidatedWithItsParent) {
  HWND parent = Top("p", {0, 0, 200, 150}, WS_POPUP | WS_VISIBLE, "White");
  // A child is made below the children before it.
  HWND top = Child(parent, 1, {0, 0, 200, 100}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, "White");
  // Lies entirely within top, so no pixel of it shows. The last child, by contrast, reaches from y
  // = 50 to 150 and sticks out below top's edge at 100.
  HWND covered = Child(parent, 2, {10, 10, 190, 90}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, "Red");
  HWND unclipped = Child(parent, 3, {0, 0, 200, 100}, WS_CHILD | WS_VISIBLE, "Red");
  HWND open = Child(parent, 4, {0, 50, 200, 150}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, "Red");
  UpdateWindow(parent);
  // Removes any update left from creation, so those read below come from RedrawWindow alone.
  for (HWND w : {top, covered, unclipped, open}) ValidateRect(w, nullptr);
  RECT r;
  RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  EXPECT_TRUE(GetUpdateRect(top, &r, FALSE));
  EXPECT_FALSE(GetUpdateRect(covered, &r, FALSE));
  // Has the same rectangle as top but no WS_CLIPSIBLINGS, so it may draw over its sibling and gets
  // an update although it is covered.
  EXPECT_TRUE(GetUpdateRect(unclipped, &r, FALSE));
  EXPECT_TRUE(GetUpdateRect(open, &r, FALSE));
  UpdateWindow(parent);

  // Once the one above goes, the one below is uncovered and repainted.
  for (HWND w : {top, covered, unclipped, open}) ValidateRect(w, nullptr);
  DestroyWindow(top);
  EXPECT_TRUE(GetUpdateRect(covered, &r, FALSE));
}

TEST_F(Paint, RepaintingTheFrameLeavesTheClientAndItsChildrenAlone) {
  HWND top = Top("frame", {0, 0, 200, 150}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, "White");
  HWND child = Child(top, 1, {0, 0, 50, 40}, WS_CHILD | WS_VISIBLE, "Red");
  UpdateWindow(top);
  // If the child had not been painted at the start, the checks after the caption change would say
  // nothing about it.
  ASSERT_EQ(kRed, WindowPixel(top, 10, 10));
  // A new caption redraws the frame only.
  SetWindowTextA(top, "another title");
  // The point lies in the child, and the frame does not clip its children, so an erase of the
  // client area would have turned it white.
  EXPECT_EQ(kRed, WindowPixel(top, 10, 10));
  EXPECT_EQ(kRed, WindowPixel(child, 49, 39));
}

TEST_F(Paint, ChildrenOfAWindowThatClipsThemShowAfterItPaints) {
  HWND parent = Top("p", {0, 0, 200, 150}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, "White");
  HWND child = Child(parent, 1, {10, 10, 50, 40}, WS_CHILD | WS_VISIBLE, "Red");
  UpdateWindow(parent);
  ASSERT_EQ(kRed, WindowPixel(parent, 20, 20));
  // The parent alone is invalidated: its background covers the child,
  // which then shows again.
  InvalidateRect(parent, nullptr, TRUE);
  EXPECT_EQ(kRed, WindowPixel(parent, 20, 20));
  // Outside the child the parent's own background shows.
  EXPECT_EQ(kWhite, WindowPixel(parent, 100, 100));
  (void)child;
}

TEST_F(Paint, RedrawWindowFlags) {
  HWND parent = Top("p", {0, 0, 200, 150}, WS_POPUP | WS_VISIBLE, "White");
  HWND child = Child(parent, 7, {20, 30, 60, 50}, WS_CHILD | WS_VISIBLE, "Red");
  PumpMessages();
  // Creation has already painted the child. Just the child is counted here, as the white parent
  // uses the default procedure.
  g_paints = 0;
  struct Case {
    const char* name;
    UINT flags;
    int child_paints;  // after a pump
  };
  // With neither child flag, children are included unless the parent has WS_CLIPCHILDREN, which
  // this one lacks.
  static constexpr Case kCases[] = {
      {"children by default", RDW_INVALIDATE, 1},
      {"no children", RDW_INVALIDATE | RDW_NOCHILDREN, 0},
      {"painted now with the children", RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    g_paints = 0;
    RedrawWindow(parent, nullptr, nullptr, c.flags);
    // RDW_UPDATENOW paints within the call. The same count after the pump shows that nothing was
    // painted a second time.
    if (c.flags & RDW_UPDATENOW) EXPECT_EQ(c.child_paints, g_paints) << "before any pump";
    PumpMessages();
    EXPECT_EQ(c.child_paints, g_paints);
  }
  (void)child;
}

}  // namespace
}  // namespace tw::testing
