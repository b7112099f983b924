/*
 * Supplies two container templates and thin typed classes built on them. The array template
 * forwards to a std::vector, so growing it may move the elements and end the life of pointers and
 * references into it. The list template allocates one node for each element and hands the node's
 * address out as an opaque position, which callers pass back to walk, read, insert or remove.
 * Head, tail and count are kept in step by the two insert methods and RemoveAt, through which the
 * other list edits go.
 */
#pragma once
// The framework's collections the program uses: arrays by index, the string
// list with positions. Out-of-range indexes are the caller's fault, as on the
// platform; the arrays grow on SetAtGrow and SetSize.
#include <vector>

#include <afxstr.h>

class CArchive;

// Empty base of the list's nodes: a node pointer converts to POSITION implicitly, and the list
// casts it back to its own Node type, so a position must come from a list of the same type.
struct __POSITION {};
typedef __POSITION* POSITION;

template <class T, class ARG = const T&>
class CArray {
 public:
  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_v.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return m_v.empty(); }
  // -1 for an empty array; the signed type lets a loop up to and including this bound run zero
  // times.
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  // A negative n counts as 0. Added elements are value-initialized (0 or null for numbers and
  // pointers). grow_by has no effect; the vector chooses its own capacity.
  void SetSize(INT_PTR n, INT_PTR grow_by = -1) { m_v.resize(n > 0 ? static_cast<size_t>(n) : 0); }
  void RemoveAll() { m_v.clear(); }
  void FreeExtra() { m_v.shrink_to_fit(); }
  const T& GetAt(INT_PTR i) const { return m_v[static_cast<size_t>(i)]; }
  T& ElementAt(INT_PTR i) { return m_v[static_cast<size_t>(i)]; }
  void SetAt(INT_PTR i, ARG v) { m_v[static_cast<size_t>(i)] = v; }
  // With 2 elements, i = 5 resizes to 6: elements 2 to 4 get default values and 5 gets v.
  void SetAtGrow(INT_PTR i, ARG v) {
    if (i >= GetSize()) SetSize(i + 1);
    m_v[static_cast<size_t>(i)] = v;
  }
  const T& operator[](INT_PTR i) const { return m_v[static_cast<size_t>(i)]; }
  T& operator[](INT_PTR i) { return m_v[static_cast<size_t>(i)]; }
  const T* GetData() const { return m_v.data(); }
  T* GetData() { return m_v.data(); }
  INT_PTR Add(ARG v) {
    m_v.push_back(v);
    return GetSize() - 1;
  }
  // Returns the index of the first appended element, which is the old size.
  INT_PTR Append(const CArray& other) {
    INT_PTR at = GetSize();
    m_v.insert(m_v.end(), other.m_v.begin(), other.m_v.end());
    return at;
  }
  void Copy(const CArray& other) { m_v = other.m_v; }
  // An i past the end first pads the array up to i: with 2 elements, inserting one at 5 gives size
  // 6.
  void InsertAt(INT_PTR i, ARG v, INT_PTR count = 1) {
    if (i > GetSize()) SetSize(i);
    m_v.insert(m_v.begin() + i, static_cast<size_t>(count), v);
  }
  void RemoveAt(INT_PTR i, INT_PTR count = 1) { m_v.erase(m_v.begin() + i, m_v.begin() + i + count); }
  auto begin() { return m_v.begin(); }
  auto end() { return m_v.end(); }
  auto begin() const { return m_v.begin(); }
  auto end() const { return m_v.end(); }

 private:
  std::vector<T> m_v;
};

// Serialize (afxarch.h): WriteCount, then each element (strings as the
// archive writes CString); reading replaces the content.
class CStringArray : public CArray<CString, LPCTSTR> {
 public:
  using CArray::Add;
  INT_PTR Add(const CString& s) { return CArray::Add(s); }
  void Serialize(CArchive& ar);
};
class CPtrArray : public CArray<void*, void*> {};
class CDWordArray : public CArray<DWORD, DWORD> {
 public:
  void Serialize(CArchive& ar);
};
class CUIntArray : public CArray<UINT, UINT> {};
class CWordArray : public CArray<WORD, WORD> {
 public:
  void Serialize(CArchive& ar);
};
class CByteArray : public CArray<BYTE, BYTE> {
 public:
  void Serialize(CArchive& ar);
};

// A doubly linked list addressed by POSITION values that stay valid until
// their element is removed.
template <class T, class ARG = const T&>
class CList {
  struct Node : __POSITION {
    T value;
    Node* prev = nullptr;
    Node* next = nullptr;
    explicit Node(ARG v) : value(v) {}
  };

 public:
  CList() = default;
  // The list owns its nodes through raw pointers, so a member-wise copy would delete them twice.
  CList(const CList&) = delete;
  CList& operator=(const CList&) = delete;
  ~CList() { RemoveAll(); }

  INT_PTR GetCount() const { return m_count; }
  INT_PTR GetSize() const { return m_count; }
  BOOL IsEmpty() const { return m_count == 0; }
  T& GetHead() { return m_head->value; }
  const T& GetHead() const { return m_head->value; }
  T& GetTail() { return m_tail->value; }
  const T& GetTail() const { return m_tail->value; }
  POSITION GetHeadPosition() const { return m_head; }
  POSITION GetTailPosition() const { return m_tail; }
  // Returns the element at pos and moves pos to the following one, null after the last. pos must
  // not be null on entry. Since pos has already moved on, the element just returned can be removed
  // through a saved copy of the old position.
  T& GetNext(POSITION& pos) {
    Node* n = static_cast<Node*>(pos);
    pos = n->next;
    return n->value;
  }
  const T& GetNext(POSITION& pos) const {
    Node* n = static_cast<Node*>(pos);
    pos = n->next;
    return n->value;
  }
  T& GetPrev(POSITION& pos) {
    Node* n = static_cast<Node*>(pos);
    pos = n->prev;
    return n->value;
  }
  T& GetAt(POSITION pos) { return static_cast<Node*>(pos)->value; }
  const T& GetAt(POSITION pos) const { return static_cast<Node*>(pos)->value; }
  void SetAt(POSITION pos, ARG v) { static_cast<Node*>(pos)->value = v; }

  POSITION AddHead(ARG v) { return InsertBefore(m_head, v); }
  POSITION AddTail(ARG v) { return InsertAfter(m_tail, v); }
  void AddTail(const CList& other) {
    for (Node* n = other.m_head; n; n = n->next) AddTail(n->value);
  }
  // A null pos means the head, which is how AddHead works on an empty list too.
  POSITION InsertBefore(POSITION pos, ARG v) {
    Node* at = static_cast<Node*>(pos);
    Node* n = new Node(v);
    if (!at) at = m_head;
    if (!at) {
      m_head = m_tail = n;
    } else {
      n->next = at;
      n->prev = at->prev;
      if (at->prev) at->prev->next = n; else m_head = n;
      at->prev = n;
    }
    ++m_count;
    return n;
  }
  // A null pos means the tail; in an empty list the new node becomes both head and tail.
  POSITION InsertAfter(POSITION pos, ARG v) {
    Node* at = static_cast<Node*>(pos);
    Node* n = new Node(v);
    if (!at) at = m_tail;
    if (!at) {
      m_head = m_tail = n;
    } else {
      n->prev = at;
      n->next = at->next;
      if (at->next) at->next->prev = n; else m_tail = n;
      at->next = n;
    }
    ++m_count;
    return n;
  }
  T RemoveHead() {
    // Copied out first because RemoveAt deletes the node; the list must not be empty.
    T v = m_head->value;
    RemoveAt(m_head);
    return v;
  }
  T RemoveTail() {
    T v = m_tail->value;
    RemoveAt(m_tail);
    return v;
  }
  void RemoveAt(POSITION pos) {
    Node* n = static_cast<Node*>(pos);
    if (n->prev) n->prev->next = n->next; else m_head = n->next;
    if (n->next) n->next->prev = n->prev; else m_tail = n->prev;
    delete n;
    --m_count;
  }
  void RemoveAll() {
    while (m_head) RemoveAt(m_head);
  }
  // Walks from the head: index 2 takes two steps and gives the third node. An index at or past the
  // count gives null.
  POSITION FindIndex(INT_PTR index) const {
    if (index < 0) return nullptr;
    Node* n = m_head;
    while (n && index--) n = n->next;
    return n;
  }
  // The search starts behind the given position, so passing the last match back finds the next
  // duplicate.
  POSITION Find(ARG v, POSITION after = nullptr) const {
    Node* n = after ? static_cast<Node*>(after)->next : m_head;
    for (; n; n = n->next)
      if (n->value == v) return n;
    return nullptr;
  }

 private:
  Node* m_head = nullptr;
  Node* m_tail = nullptr;
  INT_PTR m_count = 0;
};

class CStringList : public CList<CString, LPCTSTR> {
 public:
  using CList::AddHead;
  using CList::AddTail;
  POSITION AddTail(const CString& s) { return CList::AddTail(static_cast<LPCTSTR>(s)); }
  POSITION AddHead(const CString& s) { return CList::AddHead(static_cast<LPCTSTR>(s)); }
  // WriteCount, then each string; reading appends to the list.
  void Serialize(CArchive& ar);
};
// Removing an element frees only its node, never the object pointed to.
class CPtrList : public CList<void*, void*> {};
