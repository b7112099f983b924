// CImageList: ownership of image lists, the handle map and the members over
// the image-list calls.
#include <map>

#include <afxwin.h>

// Owns image list handles and passes the members' work on to the ImageList_ functions. The Create
// members obtain a new list and give it to Attach, which enters the object in a map per thread;
// Detach gives ownership up, and DeleteImageList, also run by the destructor, destroys the list.
// FromHandle returns the holding object or else a temporary one, which stays valid until
// DeleteTempMap.
IMPLEMENT_DYNCREATE(CImageList, CObject)

namespace {

struct ListMaps {
  std::map<HIMAGELIST, CImageList*> held;
  std::map<HIMAGELIST, CImageList*> temps;
};
ListMaps& maps() {
  thread_local ListMaps m;
  return m;
}

// Null stays null, so a caller can leave out the mask.
HBITMAP bitmap_of(CBitmap* b) { return b ? static_cast<HBITMAP>(b->m_hObject) : nullptr; }

}  // namespace

CImageList::~CImageList() { DeleteImageList(); }

// Finds only objects that hold their handle; it makes no temporary and returns null for an unknown
// handle.
CImageList* CImageList::FromHandlePermanent(HIMAGELIST h) {
  auto& held = maps().held;
  auto it = held.find(h);
  return it == held.end() ? nullptr : it->second;
}

CImageList* CImageList::FromHandle(HIMAGELIST h) {
  if (!h) return nullptr;
  if (CImageList* o = FromHandlePermanent(h)) return o;
  auto& temps = maps().temps;
  if (auto it = temps.find(h); it != temps.end()) return it->second;
  auto* o = new CImageList;
  o->m_hImageList = h;
  temps.emplace(h, o);
  return o;
}

void CImageList::DeleteTempMap() {
  // Emptying the shared map first means it no longer names the objects being deleted.
  auto doomed = std::move(maps().temps);
  maps().temps.clear();
  for (auto& [h, o] : doomed) {
    o->m_hImageList = nullptr;  // a temporary object owns nothing
    delete o;
  }
}

BOOL CImageList::Attach(HIMAGELIST h) {
  // A list already held by another object on this thread is refused, since both would destroy it.
  if (!h || m_hImageList || FromHandlePermanent(h)) return FALSE;
  m_hImageList = h;
  maps().held[h] = this;
  return TRUE;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST h = m_hImageList;
  if (h) {
    auto& held = maps().held;
    if (auto it = held.find(h); it != held.end() && it->second == this) held.erase(it);
  }
  m_hImageList = nullptr;
  return h;
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  // Detach clears m_hImageList and the map entry before the list goes, so a second call returns
  // FALSE.
  return ImageList_Destroy(Detach());
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
  return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
  return Create(MAKEINTRESOURCEA(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask) {
  // The bitmap is cut into images cx wide: one 64 pixels wide with cx 16 gives 4 images. Pixels of
  // colour crMask become transparent.
  return Attach(ImageList_LoadImageA(AfxGetResourceHandle(), lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP, 0));
}

BOOL CImageList::Create(CImageList* pImageList) {
  // The copy is a list of its own; later changes to one do not show in the other.
  return pImageList && Attach(ImageList_Duplicate(pImageList->m_hImageList));
}

int CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
// Images added by raising the count have no defined content until Replace fills them.
BOOL CImageList::SetImageCount(UINT uNewCount) { return ImageList_SetImageCount(m_hImageList, uNewCount); }
BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const {
  return ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
}
COLORREF CImageList::SetBkColor(COLORREF cr) { return ImageList_SetBkColor(m_hImageList, cr); }
COLORREF CImageList::GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
  return ImageList_Add(m_hImageList, bitmap_of(pbmImage), bitmap_of(pbmMask));
}
int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
  return ImageList_AddMasked(m_hImageList, bitmap_of(pbmImage), crMask);
}
// Index -1 appends. The icon is copied, so the caller still owns hIcon.
int CImageList::Add(HICON hIcon) { return ImageList_ReplaceIcon(m_hImageList, -1, hIcon); }
BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask) {
  return ImageList_Replace(m_hImageList, nImage, bitmap_of(pbmImage), bitmap_of(pbmMask));
}
int CImageList::Replace(int nImage, HICON hIcon) { return ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }
// Later images move down: after removing image 1 of 4, the old 2 and 3 become 1 and 2. Index -1
// removes all.
BOOL CImageList::Remove(int nImage) { return ImageList_Remove(m_hImageList, nImage); }
// Makes a new icon, which the caller must destroy with DestroyIcon.
HICON CImageList::ExtractIcon(int nImage) { return ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL); }

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
  return pDC && ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}
