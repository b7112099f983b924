// Serialize of the framework's collections, in the framework's layout:
// WriteCount, then the elements (numbers as their little-endian bytes,
// strings and objects as the archive writes them).
#include <afx.h>

#include "mfc/src/archive_internal.h"

using tw::detail::RequireArchiveItems;

// Stores and loads collections as a count followed by the elements, with one Serialize for both
// directions. Loading reads the count, passes it through RequireArchiveItems and only then fills
// the collection. Both directions have to keep the same order and element width, or everything
// after them in the archive is misread.
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_SERIAL(CObArray, CObject, 0)

namespace {

template <class Array>
void SerializeNumbers(CArchive& ar, Array& a, int size) {
  // size is the element's width in the archive, 1, 2 or 4 bytes, and picks the type for both
  // directions. Three WORDs take six bytes after the count.
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(a.GetSize()));
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
      if (size == 1) ar << static_cast<BYTE>(a[i]);
      else if (size == 2) ar << static_cast<WORD>(a[i]);
      else ar << static_cast<DWORD>(a[i]);
    }
    return;
  }
  DWORD_PTR n = ar.ReadCount();
  // The count comes from the archive, so it is checked against the element width before SetSize
  // acts on it.
  RequireArchiveItems(ar, n, static_cast<ULONGLONG>(size));
  a.SetSize(static_cast<INT_PTR>(n));
  for (INT_PTR i = 0; i < a.GetSize(); ++i) {
    if (size == 1) {
      BYTE v;
      ar >> v;
      a[i] = v;
    } else if (size == 2) {
      WORD v;
      ar >> v;
      a[i] = v;
    } else {
      DWORD v;
      ar >> v;
      a[i] = v;
    }
  }
}

}  // namespace

void CByteArray::Serialize(CArchive& ar) { SerializeNumbers(ar, *this, 1); }
void CWordArray::Serialize(CArchive& ar) { SerializeNumbers(ar, *this, 2); }
void CDWordArray::Serialize(CArchive& ar) { SerializeNumbers(ar, *this, 4); }

void CStringArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
    for (INT_PTR i = 0; i < GetSize(); ++i) ar << GetAt(i);
    return;
  }
  DWORD_PTR n = ar.ReadCount();
  RequireArchiveItems(ar, n, 1);  // a string takes one byte at least
  // Arrays are resized to the stored count, so earlier elements are replaced or dropped.
  SetSize(static_cast<INT_PTR>(n));
  for (INT_PTR i = 0; i < GetSize(); ++i) ar >> ElementAt(i);
}

void CStringList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(GetCount()));
    for (POSITION pos = GetHeadPosition(); pos;) ar << GetNext(pos);
    return;
  }
  DWORD_PTR n = ar.ReadCount();
  RequireArchiveItems(ar, n, 1);
  // Loading appends: strings already in the list stay in front of the loaded ones.
  while (n--) {
    CString s;
    ar >> s;
    AddTail(s);
  }
}

void CObList::Serialize(CArchive& ar) {
  // The base part comes first in both directions, ahead of the count.
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(GetCount()));
    for (POSITION pos = GetHeadPosition(); pos;) ar << GetNext(pos);
    return;
  }
  DWORD_PTR n = ar.ReadCount();
  RequireArchiveItems(ar, n, 2);  // an object takes one WORD at least
  while (n--) {
    // The archive creates the objects, and the list receives plain pointers, which may be null if
    // null was stored.
    CObject* pOb = nullptr;
    ar >> pOb;
    AddTail(pOb);
  }
}

void CObArray::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
    for (INT_PTR i = 0; i < GetSize(); ++i) ar << GetAt(i);
    return;
  }
  DWORD_PTR n = ar.ReadCount();
  RequireArchiveItems(ar, n, 2);
  SetSize(static_cast<INT_PTR>(n));
  // ElementAt gives a reference, so each pointer is read straight into its slot.
  for (INT_PTR i = 0; i < GetSize(); ++i) ar >> ElementAt(i);
}
