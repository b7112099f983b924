#include "core/URLList.h"

#include <new>
#include <utility>

namespace {

// The array is a plain memory block of the platform's heap, so that a failed
// growth is an ordinary failed allocation the list can survive.
CString* AllocateSlots(int nCapacity) {
  return static_cast<CString*>(LocalAlloc(LMEM_FIXED, sizeof(CString) * static_cast<SIZE_T>(nCapacity)));
}

}  // namespace

CURLList::~CURLList() { RemoveAll(); }

BOOL CURLList::Add(LPCTSTR lpszURL) {
  CString strURL(lpszURL);
  if (m_nCount == m_nCapacity) {
    if (m_nCapacity > 0x3FFFFFFF) return FALSE;
    int nCapacity = m_nCapacity == 0 ? 1 : m_nCapacity * 2;
    CString* pURLs = AllocateSlots(nCapacity);
    if (!pURLs) return FALSE;
    for (int i = 0; i < m_nCount; ++i) {
      new (&pURLs[i]) CString(std::move(m_pURLs[i]));
      m_pURLs[i].~CString();
    }
    if (m_pURLs) LocalFree(m_pURLs);
    m_pURLs = pURLs;
    m_nCapacity = nCapacity;
  }
  new (&m_pURLs[m_nCount]) CString(std::move(strURL));
  ++m_nCount;
  return TRUE;
}

void CURLList::RemoveAll() {
  for (int i = 0; i < m_nCount; ++i) m_pURLs[i].~CString();
  if (m_pURLs) LocalFree(m_pURLs);
  m_pURLs = nullptr;
  m_nCount = 0;
  m_nCapacity = 0;
}
