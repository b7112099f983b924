/*
 * Plain integer geometry held by value: a size, a point and a rectangle that add no fields to the
 * platform structures they derive from. Operators take the plain structures, so framework and
 * platform values mix freely in one expression. Arithmetic works edge by edge and checks nothing,
 * while emptiness, hit testing, equality, intersection and union go to the platform's rectangle
 * calls. Rectangles may therefore have negative extents until NormalizeRect is called.
 */
#pragma once
// CPoint, CSize and CRect: the framework's value classes over POINT, SIZE and
// RECT. They derive from the platform structures, so a CRect passes wherever
// a RECT* is taken. Rectangles are not normalized unless asked.
#include <utility>

#include <user/window.h>
#include <wintypes.h>

class CPoint;
// CPoint's rectangle operators return a CRect before that class is complete, so they are only
// declared there and are defined at the end of the header.
class CRect;

class CSize : public tagSIZE {
 public:
  CSize() : tagSIZE{0, 0} {}
  CSize(int x, int y) : tagSIZE{x, y} {}
  CSize(SIZE s) : tagSIZE(s) {}
  explicit CSize(POINT p) : tagSIZE{p.x, p.y} {}
  // The casts to SHORT keep the sign of each half: 0xFFFE0003 gives cx 3 and cy -2, not 65534.
  explicit CSize(DWORD size) : tagSIZE{static_cast<SHORT>(LOWORD(size)), static_cast<SHORT>(HIWORD(size))} {}

  bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
  bool operator!=(SIZE s) const { return !(*this == s); }
  void operator+=(SIZE s) { cx += s.cx, cy += s.cy; }
  void operator-=(SIZE s) { cx -= s.cx, cy -= s.cy; }
  CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
  CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
};

class CPoint : public tagPOINT {
 public:
  CPoint() : tagPOINT{0, 0} {}
  CPoint(int x, int y) : tagPOINT{x, y} {}
  CPoint(POINT p) : tagPOINT(p) {}
  explicit CPoint(SIZE s) : tagPOINT{s.cx, s.cy} {}
  // A point packed as in mouse messages: signed 16-bit x in the low word.
  explicit CPoint(LPARAM packed) : tagPOINT{GET_X_LPARAM(packed), GET_Y_LPARAM(packed)} {}

  void Offset(int dx, int dy) { x += dx, y += dy; }
  void Offset(POINT p) { Offset(p.x, p.y); }
  void Offset(SIZE s) { Offset(s.cx, s.cy); }
  void SetPoint(int nx, int ny) { x = nx, y = ny; }

  bool operator==(POINT p) const { return x == p.x && y == p.y; }
  bool operator!=(POINT p) const { return !(*this == p); }
  void operator+=(SIZE s) { Offset(s); }
  void operator-=(SIZE s) { Offset(-s.cx, -s.cy); }
  void operator+=(POINT p) { Offset(p); }
  void operator-=(POINT p) { Offset(-p.x, -p.y); }
  CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
  CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
  CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
  // The difference of two points is a displacement, hence a CSize: (10, 7) - (4, 9) gives (6, -2).
  // Subtracting a SIZE instead yields a moved point.
  CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
  CPoint operator-() const { return CPoint(-x, -y); }
  CRect operator+(const RECT* r) const;
  CRect operator-(const RECT* r) const;
};

class CRect : public tagRECT {
 public:
  CRect() : tagRECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : tagRECT{l, t, r, b} {}
  CRect(const RECT& r) : tagRECT(r) {}
  // Copies the rectangle through the pointer, which must not be null.
  CRect(LPCRECT r) : tagRECT(*r) {}
  // The size is added to the corner: point (10, 20) with size (30, 40) gives edges 10, 20, 40, 60.
  CRect(POINT p, SIZE s) : tagRECT{p.x, p.y, p.x + s.cx, p.y + s.cy} {}
  CRect(POINT top_left, POINT bottom_right) : tagRECT{top_left.x, top_left.y, bottom_right.x, bottom_right.y} {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  // The corners as points that alias the rectangle's fields.
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
  CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
  const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
  const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
  // Integer division drops the fraction toward zero: edges 0 and 5 center on 2, edges -5 and 0 on
  // -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  // Empty means no area (right <= left or bottom <= top), whereas IsRectNull needs four zero
  // edges: {5, 5, 5, 9} is empty but not null.
  BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
  BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // The left and top edges count as inside, the right and bottom edges as outside.
  BOOL PtInRect(POINT p) const { return ::PtInRect(this, p); }
  void SetRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
  void SetRect(POINT tl, POINT br) { SetRect(tl.x, tl.y, br.x, br.y); }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void CopyRect(LPCRECT r) { *this = *r; }
  BOOL EqualRect(LPCRECT r) const { return ::EqualRect(this, r); }

  void InflateRect(int dx, int dy) { left -= dx, top -= dy, right += dx, bottom += dy; }
  void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
  // The fields of r are margins for the matching sides, not coordinates.
  void InflateRect(LPCRECT r) { left -= r->left, top -= r->top, right += r->right, bottom += r->bottom; }
  void InflateRect(int l, int t, int r, int b) { left -= l, top -= t, right += r, bottom += b; }
  // Nothing stops the edges from crossing: {0, 0, 10, 10} deflated by 6 becomes {6, 6, 4, 4}, with
  // width -2.
  void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  void DeflateRect(SIZE s) { InflateRect(-s.cx, -s.cy); }
  void DeflateRect(LPCRECT r) { left += r->left, top += r->top, right -= r->right, bottom -= r->bottom; }
  void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
  void OffsetRect(int dx, int dy) { left += dx, top += dy, right += dx, bottom += dy; }
  void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
  void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
  // The right edge must be set first, because Width() still reads the old left. Moving edges
  // 10..30 to 50 gives 50..70; with left set first, right would stay 30.
  void MoveToX(int x) { right = x + Width(), left = x; }
  void MoveToY(int y) { bottom = y + Height(), top = y; }
  void MoveToXY(int x, int y) { MoveToX(x), MoveToY(y); }
  void MoveToXY(POINT p) { MoveToXY(p.x, p.y); }
  // Each axis is swapped on its own: {30, 5, 10, 20} becomes {10, 5, 30, 20}.
  void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }
  // FALSE when the two do not overlap; this rectangle is then set to all zeros.
  BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
  // The smallest rectangle around both; an empty source is ignored, so it does not stretch the
  // result toward its position.
  BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }

  bool operator==(const RECT& r) const { return ::EqualRect(this, &r) != FALSE; }
  bool operator!=(const RECT& r) const { return !(*this == r); }
  void operator+=(POINT p) { OffsetRect(p); }
  void operator+=(SIZE s) { OffsetRect(s); }
  void operator-=(POINT p) { OffsetRect(-p.x, -p.y); }
  void operator-=(SIZE s) { OffsetRect(-s.cx, -s.cy); }
  void operator&=(const RECT& r) { ::IntersectRect(this, this, &r); }
  void operator|=(const RECT& r) { ::UnionRect(this, this, &r); }
  CRect operator+(POINT p) const { return CRect(left + p.x, top + p.y, right + p.x, bottom + p.y); }
  CRect operator-(POINT p) const { return CRect(left - p.x, top - p.y, right - p.x, bottom - p.y); }
  CRect operator+(SIZE s) const { return CRect(left + s.cx, top + s.cy, right + s.cx, bottom + s.cy); }
  CRect operator-(SIZE s) const { return CRect(left - s.cx, top - s.cy, right - s.cx, bottom - s.cy); }
  CRect operator&(const RECT& r) const {
    CRect out;
    ::IntersectRect(&out, this, &r);
    return out;
  }
  CRect operator|(const RECT& r) const {
    CRect out;
    ::UnionRect(&out, this, &r);
    return out;
  }
};

// Returns a moved copy of *r, leaving the source unchanged; r must not be null.
inline CRect CPoint::operator+(const RECT* r) const { return CRect(*r) + *this; }
inline CRect CPoint::operator-(const RECT* r) const { return CRect(*r) - *this; }
