#pragma once
// A growable array of strings: the addresses the link and image collectors
// find. The list owns its copies; whoever constructs a list clears it.
#include <afx.h>

class CURLList {
 public:
  CURLList() = default;
  ~CURLList();
  CURLList(const CURLList&) = delete;
  CURLList& operator=(const CURLList&) = delete;

  // Appends a copy of the text (NULL: an empty string). When the array is
  // full its capacity becomes 1 (from 0) or doubles; when that memory cannot
  // be had nothing is added, the list keeps what it held, and Add returns
  // FALSE.
  BOOL Add(LPCTSTR lpszURL);
  // Empties the list and frees the array.
  void RemoveAll();

  int GetCount() const { return m_nCount; }
  int GetCapacity() const { return m_nCapacity; }
  // 0 <= nIndex < GetCount().
  const CString& GetAt(int nIndex) const { return m_pURLs[nIndex]; }
  const CString& operator[](int nIndex) const { return GetAt(nIndex); }

 private:
  CString* m_pURLs = nullptr;  // m_nCapacity slots, the first m_nCount constructed
  int m_nCount = 0;
  int m_nCapacity = 0;
};
