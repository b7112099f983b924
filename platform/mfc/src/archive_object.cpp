// Objects and classes by pointer: tags, indexes and the maps behind them.
#include <new>

#include <afx.h>

#include "mfc/src/archive_internal.h"

namespace {

// A 16-bit tag starts each entry. 0 is the null object, values below 0x7FFF are object indexes,
// and 0x7FFF announces a 32-bit tag. The high bit marks a class, with 0xFFFF for one not seen
// before.
const WORD kNullTag = 0;
const WORD kNewClassTag = 0xFFFF;
const WORD kClassTag = 0x8000;
const WORD kBigObjectTag = 0x7FFF;
const DWORD kBigClassTag = 0x80000000;
const DWORD kMaxMapCount = 0x3FFFFFFE;

}  // namespace

DWORD CArchive::NextIndex() {
  if (m_nMapCount >= kMaxMapCount) AfxThrowArchiveException(CArchiveException::badIndex);
  // Classes and objects draw from one counter, so loading must assign numbers in exactly the order
  // that storing did.
  return m_nMapCount++;
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
  CheckStoring();
  // A schema of 0xFFFF marks a class that does not support serialization.
  if (pClassRef->m_wSchema == 0xFFFF) AfxThrowNotSupportedException();
  try {
    if (!m_pMaps) m_pMaps = std::make_unique<Maps>();
    auto found = m_pMaps->stored.find(pClassRef);
    if (found != m_pMaps->stored.end()) {
      DWORD index = found->second;
      // Index 5 is written as 0x8005. Index 0x7FFF must take the long form, as the short one would
      // give 0xFFFF, the new-class tag.
      if (index < kBigObjectTag) {
        *this << static_cast<WORD>(kClassTag | index);
      } else {
        *this << kBigObjectTag << static_cast<DWORD>(kBigClassTag | index);
      }
      return;
    }
    *this << kNewClassTag;
    pClassRef->Store(*this);
    m_pMaps->stored.emplace(pClassRef, NextIndex());
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  }
}

void CArchive::WriteObject(const CObject* pOb) {
  CheckStoring();
  if (!pOb) {
    *this << kNullTag;
    return;
  }
  try {
    if (!m_pMaps) m_pMaps = std::make_unique<Maps>();
    auto found = m_pMaps->stored.find(pOb);
    if (found != m_pMaps->stored.end()) {
      DWORD index = found->second;
      if (index < kBigObjectTag) {
        *this << static_cast<WORD>(index);
      } else {
        *this << kBigObjectTag << index;
      }
      return;
    }
    WriteClass(pOb->GetRuntimeClass());
    // The class is numbered before its object, as in ReadObject. Recording the object before
    // Serialize makes a pointer back to it, even in a cycle, come out as an index instead of
    // recursing.
    m_pMaps->stored.emplace(pOb, NextIndex());
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  }
  // The framework's objects write themselves through a non-const archive
  // call; writing does not change them.
  const_cast<CObject*>(pOb)->Serialize(*this);
}

// Reads one tag. For a class it returns the class; for an object reference or null it returns
// nullptr and leaves the index in *pObTag for ReadObject to resolve.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
  CheckLoading();
  if (!m_pMaps) m_pMaps = std::make_unique<Maps>();
  WORD wTag;
  *this >> wTag;
  DWORD obTag;
  if (wTag == kBigObjectTag) {
    *this >> obTag;
  } else {
    // Moves the class bit from bit 15 to bit 31, so short and long tags look alike afterwards:
    // 0x8005 becomes 0x80000005. The new-class tag also ends up with that bit set.
    obTag = (static_cast<DWORD>(wTag & kClassTag) << 16) | (wTag & ~kClassTag);
  }
  if (!(obTag & kBigClassTag)) {
    // A caller that passes no pObTag accepts only a class, so an object tag is an error.
    if (!pObTag) AfxThrowArchiveException(CArchiveException::badIndex);
    *pObTag = obTag;
    return nullptr;
  }

  CRuntimeClass* pClassRef;
  UINT nSchema;
  if (wTag == kNewClassTag) {
    pClassRef = CRuntimeClass::Load(*this, &nSchema);
    if (!pClassRef) AfxThrowArchiveException(CArchiveException::badClass);
    // A differing schema is accepted only for versionable classes, whose Serialize can ask which
    // version was stored.
    if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema && !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
      AfxThrowArchiveException(CArchiveException::badSchema);
    NextIndex();
    try {
      m_pMaps->loaded.push_back(Maps::Slot{pClassRef, true, nSchema});
    } catch (const std::bad_alloc&) {
      AfxThrowMemoryException();
    }
  } else {
    DWORD index = obTag & ~kBigClassTag;
    // The is_class test matters because the slot holds an untyped pointer; an object's index must
    // not be cast to a class.
    if (index == 0 || index >= m_pMaps->loaded.size() || !m_pMaps->loaded[index].is_class)
      AfxThrowArchiveException(CArchiveException::badIndex);
    pClassRef = static_cast<CRuntimeClass*>(m_pMaps->loaded[index].p);
    nSchema = m_pMaps->loaded[index].schema;
  }

  if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested))
    AfxThrowArchiveException(CArchiveException::badClass);
  if (pSchema) {
    *pSchema = nSchema;
  } else {
    // With no pSchema, the number is left for GetObjectSchema to pick up.
    m_nObjectSchema = nSchema;
  }
  return pClassRef;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
  CheckLoading();
  UINT nSchema = 0;
  DWORD obTag = 0;
  CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
  if (!pClassRef) {
    // Tag 0 passes this test and finds the null slot, so a stored null pointer needs no case of
    // its own.
    if (obTag >= m_pMaps->loaded.size() || m_pMaps->loaded[obTag].is_class)
      AfxThrowArchiveException(CArchiveException::badIndex);
    CObject* pOb = static_cast<CObject*>(m_pMaps->loaded[obTag].p);
    if (pOb && pClassRefRequested && !pOb->IsKindOf(pClassRefRequested))
      AfxThrowArchiveException(CArchiveException::badClass);
    return pOb;
  }

  // Each object read inside another one goes one level deeper; a damaged
  // archive must not be able to recurse without bound.
  if (m_nDepth >= AFX_MAX_OBJECT_DEPTH) AfxThrowArchiveException(CArchiveException::genericException);
  CObject* pOb;
  try {
    pOb = pClassRef->CreateObject();
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  }
  if (!pOb) AfxThrowArchiveException(CArchiveException::badClass);
  // Kept as a number because nested reads append to the vector and may move its slots.
  size_t index = m_pMaps->loaded.size();
  try {
    NextIndex();
    // Registered before Serialize, so that references back to this object from its own contents
    // resolve.
    m_pMaps->loaded.push_back(Maps::Slot{pOb, false, 0});
  } catch (const std::bad_alloc&) {
    delete pOb;
    AfxThrowMemoryException();
  } catch (...) {
    delete pOb;
    throw;
  }

  // Nested objects overwrite the current schema, so the outer object's value is put back after a
  // successful read.
  UINT nSchemaSave = m_nObjectSchema;
  m_nObjectSchema = nSchema;
  ++m_nDepth;
  try {
    pOb->Serialize(*this);
  } catch (...) {
    --m_nDepth;
    // The slot stays, keeping later indexes aligned, but it must not lead to the deleted object.
    m_pMaps->loaded[index].p = nullptr;
    delete pOb;
    throw;
  }
  --m_nDepth;
  m_nObjectSchema = nSchemaSave;
  return pOb;
}

CArchive& operator<<(CArchive& ar, const CObject* pOb) {
  ar.WriteObject(pOb);
  return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& pOb) {
  // No class is requested, so any type is accepted and the caller must check what it got.
  pOb = ar.ReadObject(nullptr);
  return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb) {
  pOb = ar.ReadObject(nullptr);
  return ar;
}
