// CDC and the window contexts.
#include <map>

#include <afxwin.h>

// Wraps device contexts so that drawing calls work on m_hDC and handles coming back from the
// platform turn into objects. Two maps per thread tie handles to objects: Attach enters an object
// in the held map, Detach takes it out, and FromHandle looks there first, then among temporaries,
// before it makes a new temporary. The destructor deletes whatever handle is still attached. The
// window contexts therefore detach in their own destructors and give the handle back through
// EndPaint or ReleaseDC instead.
IMPLEMENT_DYNCREATE(CDC, CObject)

namespace {

struct DcMaps {
  std::map<HDC, CDC*> held;
  std::map<HDC, CDC*> temps;
  // Temporary objects not yet deleted at idle go with the thread.
  ~DcMaps() {
    for (auto& [h, dc] : temps) {
      // With the handle cleared, ~CDC finds nothing to delete and does not come back to maps()
      // while the maps are being destroyed.
      dc->m_hDC = dc->m_hAttribDC = nullptr;
      delete dc;
    }
  }
};
DcMaps& maps() {
  // One set of maps per thread: a context attached on one thread is not found by FromHandle on
  // another, which makes a temporary for it.
  thread_local DcMaps m;
  return m;
}

// Hands back the object that was selected before, for the caller to select again later. The cast
// holds because SelectObject returns an object of the kind it replaced, and FromHandle makes
// temporaries of the handle's kind.
template <class T>
T* select(HDC hdc, HGDIOBJ obj) {
  HGDIOBJ old = ::SelectObject(hdc, obj);
  return static_cast<T*>(CGdiObject::FromHandle(old));
}

}  // namespace

CDC::~CDC() { DeleteDC(); }

CDC* CDC::FromHandle(HDC h) {
  if (!h) return nullptr;
  auto& m = maps();
  if (auto it = m.held.find(h); it != m.held.end()) return it->second;
  if (auto it = m.temps.find(h); it != m.temps.end()) return it->second;
  auto* dc = new CDC;
  dc->m_hDC = dc->m_hAttribDC = h;
  m.temps.emplace(h, dc);
  return dc;
}

// Ends the life of the pointers FromHandle made, so callers must not keep them. The map is emptied
// before the objects are deleted.
void CDC::DeleteTempMap() {
  auto doomed = std::move(maps().temps);
  maps().temps.clear();
  for (auto& [h, dc] : doomed) {
    dc->m_hDC = dc->m_hAttribDC = nullptr;
    delete dc;
  }
}

BOOL CDC::Attach(HDC h) {
  if (!h || m_hDC) return FALSE;
  m_hDC = m_hAttribDC = h;
  maps().held[h] = this;
  return TRUE;
}

HDC CDC::Detach() {
  HDC h = m_hDC;
  if (h) {
    auto& held = maps().held;
    // The entry is erased only if it is this object's own, since a later Attach of the same handle
    // may have put another object there.
    if (auto it = held.find(h); it != held.end() && it->second == this) held.erase(it);
  }
  m_hDC = m_hAttribDC = nullptr;
  return h;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr)); }

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  // Detach runs first, so the map no longer names the handle once it is deleted.
  return ::DeleteDC(Detach());
}

CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

CPen* CDC::SelectObject(CPen* p) { return select<CPen>(m_hDC, p ? p->m_hObject : nullptr); }
CBrush* CDC::SelectObject(CBrush* p) { return select<CBrush>(m_hDC, p ? p->m_hObject : nullptr); }
CFont* CDC::SelectObject(CFont* p) { return select<CFont>(m_hDC, p ? p->m_hObject : nullptr); }
CBitmap* CDC::SelectObject(CBitmap* p) { return select<CBitmap>(m_hDC, p ? p->m_hObject : nullptr); }
// A region goes in as the clipping region, so the result is the kind of region, not an earlier
// object. Null removes the clipping region.
int CDC::SelectObject(CRgn* p) { return ::SelectClipRgn(m_hDC, p ? static_cast<HRGN>(p->m_hObject) : nullptr); }

CGdiObject* CDC::SelectStockObject(int nIndex) { return select<CGdiObject>(m_hDC, ::GetStockObject(nIndex)); }

CFont* CDC::GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
CBitmap* CDC::GetCurrentBitmap() const {
  return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}
CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
CBrush* CDC::GetCurrentBrush() const {
  return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CPoint CDC::SetViewportOrg(int x, int y) {
  // Stays (0, 0) if the call fails.
  POINT old{};
  ::SetViewportOrgEx(m_hDC, x, y, &old);
  return CPoint(old);
}

CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  POINT old{};
  ::OffsetViewportOrgEx(m_hDC, dx, dy, &old);
  return CPoint(old);
}

CPoint CDC::GetViewportOrg() const {
  POINT p{};
  ::GetViewportOrgEx(m_hDC, &p);
  return CPoint(p);
}

CPoint CDC::SetWindowOrg(int x, int y) {
  POINT old{};
  ::SetWindowOrgEx(m_hDC, x, y, &old);
  return CPoint(old);
}

CPoint CDC::MoveTo(int x, int y) {
  POINT old{};
  ::MoveToEx(m_hDC, x, y, &old);
  return CPoint(old);
}

void CDC::FillRect(LPCRECT r, CBrush* pBrush) { ::FillRect(m_hDC, r, pBrush ? static_cast<HBRUSH>(*pBrush) : nullptr); }

void CDC::FillSolidRect(LPCRECT r, COLORREF clr) {
  // The colour becomes the background colour, as on the platform.
  ::SetBkColor(m_hDC, clr);
  HBRUSH brush = ::CreateSolidBrush(clr);
  ::FillRect(m_hDC, r, brush);
  ::DeleteObject(brush);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  // The right and bottom edges lie outside the fill: x 10 with cx 5 gives right 15 and paints
  // columns 10 to 14.
  const RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, clr);
}

void CDC::FrameRect(LPCRECT r, CBrush* pBrush) { ::FrameRect(m_hDC, r, pBrush ? static_cast<HBRUSH>(*pBrush) : nullptr); }

void CDC::Draw3dRect(LPCRECT r, COLORREF tl, COLORREF br) {
  Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, tl, br);
}

// The second colour gets the top right and bottom left corners. With x 0, y 0, cx 10, cy 5, the
// first colour covers columns 0 to 8 of the top row and rows 0 to 3 of the left column; the second
// covers all of column 9 and row 4.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF tl, COLORREF br) {
  FillSolidRect(x, y, cx - 1, 1, tl);
  FillSolidRect(x, y, 1, cy - 1, tl);
  FillSolidRect(x + cx - 1, y, 1, cy, br);
  FillSolidRect(x, y + cy - 1, cx, 1, br);
}

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* pSrcDC, int xs, int ys, DWORD rop) {
  return ::BitBlt(m_hDC, x, y, w, h, pSrcDC ? pSrcDC->m_hDC : nullptr, xs, ys, rop);
}

BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* pSrcDC, int xs, int ys, int ws, int hs, DWORD rop) {
  return ::StretchBlt(m_hDC, x, y, w, h, pSrcDC ? pSrcDC->m_hDC : nullptr, xs, ys, ws, hs, rop);
}

CSize CDC::GetTextExtent(LPCTSTR s, int n) const {
  SIZE size{};
  ::GetTextExtentPoint32A(m_hDC, s, n, &size);
  return CSize(size);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

CPaintDC::~CPaintDC() {
  // Must come before the base destructor, which would otherwise delete a context that belongs to
  // BeginPaint and EndPaint.
  Detach();
  ::EndPaint(m_hWnd, &m_ps);
}

// Without a window this is a context for the whole screen.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

// Detach supplies the handle and also leaves the base destructor nothing to delete.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
