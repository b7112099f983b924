// The kinds of values that travel as archived byte blocks, for every store
// class: they reach the class only through its byte-block operations.
#include <bcgregistry.h>

#include <cstring>

// Converts objects, arrays, lists, points and rectangles to and from the store's byte blocks. Most
// overloads hand WriteArchived or ReadArchived a lambda that does the transfer on a CArchive;
// rectangles and the reading of points use the raw block directly. Each Read must take the data in
// the form its Write laid down. The pointer overload writes the object with its class information,
// so that reading can create it.
BOOL CBCGRegistry::Write(LPCTSTR pszKey, CObject* pObj) {
  return WriteArchived(pszKey, [&](CArchive& ar) { ar << pObj; });
}

// Stores the contents only, with no class information, so the reader must supply an object of the
// matching class.
BOOL CBCGRegistry::Write(LPCTSTR pszKey, CObject& obj) {
  return WriteArchived(pszKey, [&](CArchive& ar) { obj.Serialize(ar); });
}

// The cast selects the CObject& overload; without it this function would call itself for ever.
BOOL CBCGRegistry::Write(LPCTSTR pszKey, CObList& list) { return Write(pszKey, static_cast<CObject&>(list)); }

BOOL CBCGRegistry::Write(LPCTSTR pszKey, const POINT& point) {
  CDWordArray a;
  // Only the first two elements carry the point, and the reader accepts any array of at least two.
  a.SetSize(5);
  a[0] = static_cast<DWORD>(point.x);
  a[1] = static_cast<DWORD>(point.y);
  return Write(pszKey, a);
}

BOOL CBCGRegistry::Write(LPCTSTR pszKey, const RECT& rect) {
  // Four sides of four bytes each, lowest byte first, with no archive around them: a left of 300
  // (0x12C) is stored as 2C 01 00 00.
  BYTE bytes[16];
  const LONG sides[4] = {rect.left, rect.top, rect.right, rect.bottom};
  for (int i = 0; i < 4; ++i)
    for (int b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<BYTE>(static_cast<DWORD>(sides[i]) >> (8 * b));
  return Write(pszKey, bytes, sizeof bytes);
}

BOOL CBCGRegistry::Write(LPCTSTR pszKey, CWordArray& wcArray) {
  return WriteArchived(pszKey, [&](CArchive& ar) {
    // A layout of its own: a 4-byte count, then 2 bytes per word, so three words take 10 bytes.
    // The CWordArray Read mirrors it and must change with it.
    ar << static_cast<int>(wcArray.GetSize());
    for (INT_PTR i = 0; i < wcArray.GetSize(); ++i) ar << wcArray[i];
  });
}

BOOL CBCGRegistry::Write(LPCTSTR pszKey, CByteArray& bcArray) {
  return WriteArchived(pszKey, [&](CArchive& ar) { bcArray.Serialize(ar); });
}

BOOL CBCGRegistry::Write(LPCTSTR pszKey, CDWordArray& dwcArray) {
  return WriteArchived(pszKey, [&](CArchive& ar) { dwcArray.Serialize(ar); });
}

BOOL CBCGRegistry::Write(LPCTSTR pszKey, CStringArray& scArray) {
  return WriteArchived(pszKey, [&](CArchive& ar) { scArray.Serialize(ar); });
}

BOOL CBCGRegistry::Write(LPCTSTR pszKey, CStringList& scStringList) {
  return WriteArchived(pszKey, [&](CArchive& ar) { scStringList.Serialize(ar); });
}

BOOL CBCGRegistry::Read(LPCTSTR pszKey, CObject*& pObj) {
  // Reads into a local, so pObj keeps its old value on failure. On success the caller owns the new
  // object.
  CObject* pRead = nullptr;
  if (!ReadArchived(pszKey, [&](CArchive& ar) { ar >> pRead; })) return FALSE;
  pObj = pRead;
  return TRUE;
}

BOOL CBCGRegistry::Read(LPCTSTR pszKey, CObject& obj) {
  return ReadArchived(pszKey, [&](CArchive& ar) { obj.Serialize(ar); });
}

BOOL CBCGRegistry::Read(LPCTSTR pszKey, CObList& list) {
  // The list owns what it holds.
  while (!list.IsEmpty()) delete list.RemoveHead();
  BOOL ok = Read(pszKey, static_cast<CObject&>(list));
  // A damaged archive can name one object twice, or the list inside
  // itself: keep each object once, so that the owner deletes each once.
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    // Find returns the first position of an object, so a differing position marks a repeat: in A,
    // B, A the third entry finds the first and is unlinked, not deleted. GetNext has already moved
    // pos on, so removing the entry is harmless to the loop. Null entries stay.
    POSITION at = pos;
    CObject* pOb = list.GetNext(pos);
    if (pOb == &list || (pOb && list.Find(pOb) != at)) list.RemoveAt(at);
  }
  // A failed read may have loaded some objects already; they are deleted, so the caller gets an
  // empty list.
  if (!ok) {
    while (!list.IsEmpty()) delete list.RemoveHead();
  }
  return ok;
}

BOOL CBCGRegistry::Read(LPCTSTR pszKey, RECT& rect) {
  BYTE* pData = nullptr;
  UINT nBytes = 0;
  if (!Read(pszKey, &pData, &nBytes)) return FALSE;
  // A longer block is accepted and its tail ignored; a shorter one fails and leaves rect as it
  // was.
  BOOL ok = nBytes >= 16;
  if (ok) {
    LONG sides[4];
    for (int i = 0; i < 4; ++i) {
      DWORD v = 0;
      // Goes from the highest byte down, undoing the write order: 2C 01 00 00 builds up 0, 0, 1
      // and then 0x12C, which is 300.
      for (int b = 3; b >= 0; --b) v = (v << 8) | pData[4 * i + b];
      sides[i] = static_cast<LONG>(v);
    }
    rect = RECT{sides[0], sides[1], sides[2], sides[3]};
  }
  delete[] pData;
  return ok;
}

BOOL CBCGRegistry::Read(LPCTSTR pszKey, POINT& point) {
  BYTE* pData = nullptr;
  UINT nBytes = 0;
  if (!Read(pszKey, &pData, &nBytes)) return FALSE;
  // The file and archive work on pData without owning it. Their scope ends with this block, so
  // they are gone before delete[] frees the memory.
  try {
    CMemFile file(pData, nBytes);
    CArchive ar(&file, CArchive::load);
    CDWordArray a;
    a.Serialize(ar);
    if (a.GetSize() >= 2) point = POINT{static_cast<LONG>(a[0]), static_cast<LONG>(a[1])};
  } catch (CException* e) {
    e->Delete();
  } catch (const std::bad_alloc&) {
  }
  delete[] pData;
  return TRUE;
}

BOOL CBCGRegistry::Read(LPCTSTR pszKey, CByteArray& bcArray) {
  // Cleared first, so a missing key gives an empty array instead of the old contents.
  bcArray.RemoveAll();
  return ReadArchived(pszKey, [&](CArchive& ar) { bcArray.Serialize(ar); });
}

BOOL CBCGRegistry::Read(LPCTSTR pszKey, CWordArray& wcArray) {
  wcArray.RemoveAll();
  BOOL ok = ReadArchived(pszKey, [&](CArchive& ar) {
    int n = 0;
    ar >> n;
    // The count must fit in what the block holds before anything is sized.
    ULONGLONG left = ar.GetFile()->GetLength() - ar.GetFile()->GetPosition();
    // The count is widened before it is doubled: 2147483647 becomes 4294967294 instead of
    // overflowing an int.
    if (n < 0 || static_cast<ULONGLONG>(n) * 2 > left) AfxThrowArchiveException(CArchiveException::endOfFile);
    wcArray.SetSize(n);
    for (int i = 0; i < n; ++i) ar >> wcArray[i];
  });
  // The array may already have its full size when reading fails, so a partly filled one is
  // emptied.
  if (!ok) wcArray.RemoveAll();
  return ok;
}

BOOL CBCGRegistry::Read(LPCTSTR pszKey, CDWordArray& dwcArray) {
  dwcArray.RemoveAll();
  return ReadArchived(pszKey, [&](CArchive& ar) { dwcArray.Serialize(ar); });
}

BOOL CBCGRegistry::Read(LPCTSTR pszKey, CStringArray& scArray) {
  scArray.RemoveAll();
  return ReadArchived(pszKey, [&](CArchive& ar) { scArray.Serialize(ar); });
}

BOOL CBCGRegistry::Read(LPCTSTR pszKey, CStringList& scStringList) {
  scStringList.RemoveAll();
  return ReadArchived(pszKey, [&](CArchive& ar) { scStringList.Serialize(ar); });
}
