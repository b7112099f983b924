// Pixels after each drawing primitive, clipping, origins and saved states.
#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

// Runs a table of small drawing functions, giving each a fresh white 20 x 20 canvas, and compares
// chosen pixels with the expected colours. The probed points sit mostly on both sides of an edge,
// so a shape that is one pixel too large or too small is noticed. Separate tests cover what pixel
// calls return outside the clip, the system colour table with its brushes, and lines whose ends
// lie far from the bitmap.
struct Px {
  int x, y;
  COLORREF color;
};

// draw is a plain function pointer, so its lambda cannot capture anything; a case creates or
// selects what it needs inside its own body.
struct Case {
  const char* name;
  void (*draw)(HDC);
  std::vector<Px> expected;
};

// Stock objects belong to the system, so cases using this brush have nothing to delete.
void select_gray_brush(HDC dc) { SelectObject(dc, GetStockObject(GRAY_BRUSH)); }

const COLORREF kFace = RGB(192, 192, 192), kShadow = RGB(128, 128, 128), kLight = RGB(223, 223, 223);

// Right and bottom bounds are exclusive: Rectangle(2, 2, 8, 6) covers x 2 to 7 and y 2 to 5, and
// with the null pen one less, x 2 to 6 and y 2 to 4. A line likewise omits its end point, so the
// wide pen's line from (5,5) to (6,5) stamps one 3 x 3 square, x and y 4 to 6. Brushes given as
// system colours are the index plus one.
const Case kCases[] = {
    // Pixels and lines.
    {"set pixel", [](HDC dc) { SetPixel(dc, 3, 4, kRed); }, {{3, 4, kRed}, {4, 4, kWhite}, {3, 3, kWhite}}},
    {"horizontal line leaves its end point",
     [](HDC dc) { MoveToEx(dc, 2, 5, nullptr); LineTo(dc, 8, 5); },
     {{1, 5, kWhite}, {2, 5, kBlack}, {7, 5, kBlack}, {8, 5, kWhite}}},
    {"diagonal line", [](HDC dc) { MoveToEx(dc, 0, 0, nullptr); LineTo(dc, 5, 5); },
     {{0, 0, kBlack}, {4, 4, kBlack}, {5, 5, kWhite}, {1, 0, kWhite}}},
    {"wide pen is a square nib",
     [](HDC dc) { SelectObject(dc, CreatePen(PS_SOLID, 3, kRed)); MoveToEx(dc, 5, 5, nullptr); LineTo(dc, 6, 5); },
     {{4, 4, kRed}, {6, 6, kRed}, {7, 5, kWhite}, {5, 3, kWhite}}},
    {"null pen draws no line",
     [](HDC dc) { SelectObject(dc, GetStockObject(NULL_PEN)); MoveToEx(dc, 0, 0, nullptr); LineTo(dc, 9, 0); },
     {{0, 0, kWhite}, {5, 0, kWhite}}},
    // Rectangles.
    {"rectangle: pen outline inside, brush fill",
     [](HDC dc) { select_gray_brush(dc); Rectangle(dc, 2, 2, 8, 6); },
     {{2, 2, kBlack}, {7, 2, kBlack}, {7, 5, kBlack}, {2, 5, kBlack}, {3, 3, kGray}, {6, 4, kGray}, {8, 6, kWhite}, {8, 2, kWhite}}},
    {"rectangle with the null pen is one pixel smaller",
     [](HDC dc) { select_gray_brush(dc); SelectObject(dc, GetStockObject(NULL_PEN)); Rectangle(dc, 2, 2, 8, 6); },
     {{2, 2, kGray}, {6, 4, kGray}, {7, 4, kWhite}, {6, 5, kWhite}}},
    {"fill rect with a system colour index",
     [](HDC dc) { RECT r{1, 1, 4, 3}; FillRect(dc, &r, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)); },
     {{1, 1, kFace}, {3, 2, kFace}, {4, 2, kWhite}, {3, 3, kWhite}, {0, 0, kWhite}}},
    {"frame rect",
     [](HDC dc) { RECT r{1, 1, 5, 5}; FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); },
     {{1, 1, kBlack}, {4, 4, kBlack}, {2, 2, kWhite}, {5, 5, kWhite}, {4, 1, kBlack}}},
    {"polygon triangle", [](HDC dc) {
       // The slanted side runs along x + y = 10: (7,1) lies inside it, (6,6) outside. The null pen
       // keeps an outline from covering the filled area.
       select_gray_brush(dc);
       SelectObject(dc, GetStockObject(NULL_PEN));
       const POINT p[] = {{0, 0}, {10, 0}, {0, 10}};
       Polygon(dc, p, 3);
     },
     {{1, 1, kGray}, {7, 1, kGray}, {1, 7, kGray}, {8, 8, kWhite}, {6, 6, kWhite}}},
    {"invert rect", [](HDC dc) { RECT r{0, 0, 2, 2}; InvertRect(dc, &r); }, {{0, 0, kBlack}, {1, 1, kBlack}, {2, 2, kWhite}}},
    // Edges.
    {"raised edge", [](HDC dc) { RECT r{0, 0, 6, 6}; DrawEdge(dc, &r, EDGE_RAISED, BF_RECT); },
     {{0, 0, kLight}, {4, 0, kLight}, {5, 0, kBlack}, {0, 5, kBlack}, {5, 5, kBlack},
      {1, 1, kWhite}, {4, 1, kShadow}, {1, 4, kShadow}, {3, 1, kWhite}, {2, 2, kWhite}}},
    {"sunken edge with middle", [](HDC dc) { RECT r{0, 0, 6, 6}; DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_MIDDLE); },
     {{0, 0, kShadow}, {5, 0, kWhite}, {0, 5, kWhite}, {1, 1, kBlack}, {4, 1, kLight}, {4, 4, kLight}, {2, 2, kFace}, {3, 3, kFace}}},
    {"edge on the bottom only", [](HDC dc) { RECT r{0, 0, 6, 6}; DrawEdge(dc, &r, BDR_RAISEDOUTER, BF_BOTTOM); },
     {{0, 5, kBlack}, {5, 5, kBlack}, {0, 0, kWhite}, {5, 4, kWhite}}},
    // Origins, clipping and saved states.
    {"viewport origin moves drawing", [](HDC dc) { SetViewportOrgEx(dc, 5, 5, nullptr); SetPixel(dc, 0, 0, kRed); },
     {{5, 5, kRed}, {0, 0, kWhite}}},
    {"window origin moves the other way", [](HDC dc) { SetWindowOrgEx(dc, 2, 0, nullptr); SetPixel(dc, 3, 0, kRed); },
     {{1, 0, kRed}, {3, 0, kWhite}}},
    {"clip rectangle", [](HDC dc) {
       // The fill asks for the whole canvas, so the clip alone decides where the black ends.
       IntersectClipRect(dc, 0, 0, 5, 5);
       RECT r{0, 0, 20, 20};
       FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
     },
     {{4, 4, kBlack}, {5, 4, kWhite}, {4, 5, kWhite}}},
    {"clip region is in device units", [](HDC dc) {
       // The origin shift does not apply to the region, which stays at device (2,2) to (4,4),
       // exclusive. The filled rectangle is logical, and -3 to 17 becomes device 0 to 20.
       SetViewportOrgEx(dc, 3, 3, nullptr);
       HRGN rgn = CreateRectRgn(2, 2, 4, 4);
       SelectClipRgn(dc, rgn);
       DeleteObject(rgn);  // the context keeps its own copy
       RECT r{-3, -3, 17, 17};
       FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
     },
     {{2, 2, kBlack}, {3, 3, kBlack}, {1, 2, kWhite}, {4, 4, kWhite}}},
    {"restore brings back pen, origin and clip", [](HDC dc) {
       // Any one of the three changes below would spoil the line if it survived the restore: the
       // null pen draws nothing, the origin moves the line to y = 18, and the clip leaves a single
       // pixel.
       const int saved = SaveDC(dc);
       SelectObject(dc, GetStockObject(NULL_PEN));
       SetViewportOrgEx(dc, 10, 10, nullptr);
       IntersectClipRect(dc, 0, 0, 1, 1);
       RestoreDC(dc, saved);
       MoveToEx(dc, 0, 8, nullptr);
       LineTo(dc, 10, 8);
     },
     {{0, 8, kBlack}, {9, 8, kBlack}}},
    {"pat blt with the brush and blackness", [](HDC dc) {
       select_gray_brush(dc);
       PatBlt(dc, 0, 0, 2, 2, PATCOPY);
       PatBlt(dc, 4, 4, 2, 1, BLACKNESS);
       // Has to follow the gray fill, since it inverts what is already there: 255 - 128 = 127.
       PatBlt(dc, 0, 0, 1, 1, DSTINVERT);
     },
     {{0, 0, RGB(127, 127, 127)}, {1, 1, kGray}, {2, 2, kWhite}, {4, 4, kBlack}, {5, 4, kBlack}, {5, 5, kWhite}}},
};

}  // namespace

TEST_F(GdiTest, PixelsAfterEachPrimitive) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(20, 20);
    // Remembered before drawing, because a case may leave a pen of its own selected.
    HGDIOBJ pen = GetCurrentObject(canvas.dc, OBJ_PEN);
    c.draw(canvas.dc);
    for (const Px& p : c.expected) {
      SCOPED_TRACE(::testing::Message() << "at " << p.x << "," << p.y);
      EXPECT_EQ(p.color, canvas.at(p.x, p.y));
    }
    // Selecting the first pen again returns the one the case left behind, which can then be
    // deleted. Pens are the only objects the cases create and leave selected; a new case that
    // leaves a brush there would leak it.
    HGDIOBJ made = SelectObject(canvas.dc, pen);
    if (made != pen) DeleteObject(made);
  }
}

TEST_F(GdiTest, PixelReadsOutsideTheClipAreInvalid) {
  Canvas canvas(4, 4);
  EXPECT_EQ(kWhite, GetPixel(canvas.dc, 3, 3));
  // Columns run from 0 to 3, so x = 4 is already outside.
  EXPECT_EQ(CLR_INVALID, GetPixel(canvas.dc, 4, 0));
  EXPECT_EQ(SIMPLEREGION, IntersectClipRect(canvas.dc, 0, 0, 2, 2));
  // The same pixel was readable above; it is still in the bitmap but now lies outside the clip.
  EXPECT_EQ(CLR_INVALID, GetPixel(canvas.dc, 3, 3));
  EXPECT_EQ(CLR_INVALID, SetPixel(canvas.dc, 3, 3, kRed));
  RECT box{};
  EXPECT_EQ(SIMPLEREGION, GetClipBox(canvas.dc, &box));
  EXPECT_EQ((RECT{0, 0, 2, 2}.right), box.right);
  // The new rectangle starts at 3 and the clip ends at 2, so nothing is left of it.
  EXPECT_EQ(NULLREGION, IntersectClipRect(canvas.dc, 3, 3, 4, 4));
  // A null region removes the clip. The pixel is readable again and still white, which shows that
  // the refused SetPixel wrote nothing.
  EXPECT_EQ(SIMPLEREGION, SelectClipRgn(canvas.dc, nullptr));
  EXPECT_EQ(kWhite, GetPixel(canvas.dc, 3, 3));
}

TEST_F(GdiTest, SystemColoursAreTheClassicScheme) {
  struct Row {
    int index;
    COLORREF color;
  };
  const Row rows[] = {{COLOR_BTNFACE, RGB(192, 192, 192)}, {COLOR_BTNSHADOW, RGB(128, 128, 128)},
                      {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)}, {COLOR_3DDKSHADOW, RGB(0, 0, 0)},
                      {COLOR_3DLIGHT, RGB(223, 223, 223)}, {COLOR_WINDOW, RGB(255, 255, 255)},
                      {COLOR_WINDOWTEXT, RGB(0, 0, 0)}, {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
                      {COLOR_INFOBK, RGB(255, 255, 225)}, {COLOR_GRAYTEXT, RGB(128, 128, 128)}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    EXPECT_EQ(r.color, GetSysColor(r.index));
    HBRUSH b = GetSysColorBrush(r.index);
    LOGBRUSH lb{};
    // GetObjectA returns the number of bytes it filled in, so a full LOGBRUSH confirms that the
    // handle is a brush.
    ASSERT_EQ(static_cast<int>(sizeof lb), GetObjectA(b, sizeof lb, &lb));
    EXPECT_EQ(r.color, lb.lbColor);
    EXPECT_TRUE(DeleteObject(b));  // stock: stays usable
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(b));
  }
}

TEST_F(GdiTest, LinesCrossingTheBitmapFromFarAway) {
  Canvas canvas(5, 5);
  MoveToEx(canvas.dc, 2, 2, nullptr);
  LineTo(canvas.dc, 2, 2000000000);  // stops once it leaves the bitmap
  EXPECT_EQ(kBlack, canvas.at(2, 4));
  EXPECT_EQ(kBlack, canvas.at(2, 2));
  // The line runs downwards from (2,2), so the pixel above its start stays white.
  EXPECT_EQ(kWhite, canvas.at(2, 1));
  MoveToEx(canvas.dc, -100, -100, nullptr);
  // Both ends are outside; the part crossing the bitmap must still run from (0,0) to (4,4) without
  // shifting off the diagonal.
  LineTo(canvas.dc, 100, 100);
  EXPECT_EQ(kBlack, canvas.at(0, 0));
  EXPECT_EQ(kBlack, canvas.at(4, 4));
  EXPECT_EQ(kWhite, canvas.at(1, 0));
}
