// CGdiObject and its kinds: ownership of GDI handles and the handle map.
#include <map>

#include <afxwin.h>

// Ties GDI handles to objects that own them, and hands out temporary objects for handles that no
// object on the thread holds. The Create and Load members make a handle and pass it to Attach,
// which records it in a map per thread; DeleteObject, also run by the destructor, detaches it and
// deletes it unless it is a shared stock object or system colour brush. FromHandle prefers the
// holding object to a temporary one. Temporaries last until DeleteTempMap or the end of the
// thread.
IMPLEMENT_DYNAMIC(CGdiObject, CObject)

namespace {

// Objects that hold a handle (owned or not), and the temporary ones that
// FromHandle made for handles nobody holds.
struct GdiMaps {
  std::map<HGDIOBJ, CGdiObject*> held;
  std::map<HGDIOBJ, CGdiObject*> temps;
  // Temporary objects not yet deleted at idle go with the thread.
  ~GdiMaps() {
    for (auto& [h, o] : temps) {
      // Keeps the destructor from deleting a handle that the temporary object merely refers to.
      o->m_hObject = nullptr;
      delete o;
    }
  }
};
GdiMaps& maps() {
  thread_local GdiMaps m;
  return m;
}

// Stock objects are held but never deleted.
bool is_stock(HGDIOBJ h) {
  for (int i = WHITE_BRUSH; i <= DC_PEN; ++i)
    if (i != 9 && i != 15 && GetStockObject(i) == h) return true;
  // System colour brushes are shared by the whole process, so they count as stock here.
  for (int c = COLOR_SCROLLBAR; c <= COLOR_MENUBAR; ++c)
    if (GetSysColorBrush(c) == h) return true;
  return false;
}

}  // namespace

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ h) {
  if (!h) return nullptr;
  auto& m = maps();
  if (auto it = m.held.find(h); it != m.held.end()) return it->second;
  if (auto it = m.temps.find(h); it != m.temps.end()) return it->second;
  // A temporary object of the handle's own kind, so that the typed
  // FromHandle and SelectObject hand out what they say.
  CGdiObject* o = nullptr;
  switch (::GetObjectType(h)) {
    case OBJ_PEN: o = new CPen; break;
    case OBJ_BRUSH: o = new CBrush; break;
    case OBJ_FONT: o = new CFont; break;
    case OBJ_BITMAP: o = new CBitmap; break;
    // Other kinds, regions among them, get a plain CGdiObject.
    default: o = new CGdiObject; break;
  }
  o->m_hObject = h;
  m.temps.emplace(h, o);
  return o;
}

void CGdiObject::DeleteTempMap() {
  // The map is taken over and left empty first, so the loop does not walk a map that is still in
  // use.
  auto doomed = std::move(maps().temps);
  maps().temps.clear();
  for (auto& [h, o] : doomed) {
    o->m_hObject = nullptr;  // a temporary object owns nothing
    delete o;
  }
}

BOOL CGdiObject::Attach(HGDIOBJ h) {
  // An object that already has a handle refuses another; it must be detached or deleted first.
  if (!h || m_hObject) return FALSE;
  m_hObject = h;
  maps().held[h] = this;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  if (h) {
    auto& held = maps().held;
    // Two objects may hold the same stock handle, and the later Attach takes the map entry.
    // Detaching the earlier object must then leave that entry alone.
    if (auto it = held.find(h); it != held.end() && it->second == this) held.erase(it);
  }
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  HGDIOBJ h = Detach();
  // A stock handle is only let go, and that counts as success.
  return is_stock(h) ? TRUE : ::DeleteObject(h);
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const { return ::GetObjectA(m_hObject, nCount, lpObject); }

UINT CGdiObject::GetObjectType() const { return m_hObject ? ::GetObjectType(m_hObject) : 0; }

// The handle is shared; is_stock keeps DeleteObject from destroying it later.
BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
  return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }

BOOL CBrush::CreateSysColorBrush(int nIndex) { return Attach(::GetSysColorBrush(nIndex)); }

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) { return Attach(::CreateFontIndirectA(lpLogFont)); }

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC*) {
  LOGFONT lf{};
  // Adding 360, half the divisor, rounds to the nearest pixel at 96 pixels to the inch: 110 (11
  // points) gives 10920 / 720 = 15, so -15. The minus sign asks for character height without
  // internal leading.
  lf.lfHeight = -((nPointSize * 96 + 360) / 720);  // tenths of a point to pixels
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  // Copies at most LF_FACESIZE - 1 characters and ends the name with a null.
  if (lpszFaceName) lstrcpynA(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
  return CreateFontIndirect(&lf);
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
  return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  return Attach(::CreateCompatibleBitmap(pDC ? pDC->m_hDC : nullptr, nWidth, nHeight));
}

// The id travels in the pointer argument, so both forms share one loading path.
BOOL CBitmap::LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEA(nIDResource)); }

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName) {
  return Attach(::LoadBitmapA(AfxGetResourceHandle(), lpszResourceName));
}

// Reads the size in pixels from the bitmap itself; an object without a bitmap gives (0, 0).
CSize CBitmap::GetBitmapDimension() const {
  BITMAP bm{};
  if (!GetObject(sizeof bm, &bm)) return CSize(0, 0);
  return CSize(bm.bmWidth, bm.bmHeight);
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }

// The result replaces the region this object holds, so it must already have one, such as an empty
// one from CreateRectRgn.
int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
  return ::CombineRgn(*this, pRgn1 ? static_cast<HRGN>(*pRgn1) : nullptr, pRgn2 ? static_cast<HRGN>(*pRgn2) : nullptr,
                      nCombineMode);
}

int CRgn::GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox(*this, lpRect); }

BOOL CRgn::PtInRegion(POINT point) const { return ::PtInRegion(*this, point.x, point.y); }
