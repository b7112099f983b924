#include "favorites/FavoriteNode.h"

#include <algorithm>
#include <array>
#include <cstring>

// --- CGrowBuffer --------------------------------------------------------------

CGrowBuffer::CGrowBuffer(UINT nInitialSize) : m_nCapacity(nInitialSize), m_pData(new BYTE[nInitialSize ? nInitialSize : 1]) {}

CGrowBuffer::~CGrowBuffer() { delete[] m_pData; }

void CGrowBuffer::Write(const void* pSource, UINT nLength) {
  if (m_nPosition + nLength < m_nCapacity) {
    std::memcpy(m_pData + m_nPosition, pSource, nLength);
  } else {
    const UINT nCapacity = m_nPosition + nLength + m_nGrowth;
    BYTE* pData = new BYTE[nCapacity];
    std::memcpy(pData, m_pData, m_nSize);
    std::memcpy(pData + m_nPosition, pSource, nLength);
    delete[] m_pData;
    m_pData = pData;
    m_nCapacity = nCapacity;
  }
  m_nPosition += nLength;
  m_nSize = std::max(m_nSize, m_nPosition);
}

BOOL CGrowBuffer::Read(void* pDest, UINT nLength) {
  if (nLength > GetRemaining()) return FALSE;
  std::memcpy(pDest, m_pData + m_nPosition, nLength);
  m_nPosition += nLength;
  return TRUE;
}

// --- Records ------------------------------------------------------------------

namespace {

template <class Stream>
void WriteInt(Stream& s, int n) {
  const BYTE b[4] = {static_cast<BYTE>(n), static_cast<BYTE>(n >> 8), static_cast<BYTE>(n >> 16),
                     static_cast<BYTE>(n >> 24)};
  s.Write(b, 4);
}

template <class Stream>
void WriteString(Stream& s, const CString& str) {
  WriteInt(s, str.GetLength());
  s.Write(str.GetString(), static_cast<UINT>(str.GetLength()));
}

template <class Stream>
BOOL ReadInt(Stream& s, int& n) {
  BYTE b[4];
  if (!s.Read(b, 4)) return FALSE;
  n = static_cast<int>(static_cast<DWORD>(b[0]) | static_cast<DWORD>(b[1]) << 8 | static_cast<DWORD>(b[2]) << 16 |
                       static_cast<DWORD>(b[3]) << 24);
  return TRUE;
}

// The length is checked against the bytes that remain before anything is
// allocated.
template <class Stream>
BOOL ReadString(Stream& s, CString& str) {
  int n = 0;
  if (!ReadInt(s, n)) return FALSE;
  const DWORD nLength = static_cast<DWORD>(n);
  const BYTE* p = s.Take(nLength);
  if (!p) return FALSE;
  // Straight from the bytes: one allocation per text.
  str = CString(std::string_view(reinterpret_cast<const char*>(p), nLength));
  return TRUE;
}

void PutInt(BYTE* p, int n) {
  p[0] = static_cast<BYTE>(n);
  p[1] = static_cast<BYTE>(n >> 8);
  p[2] = static_cast<BYTE>(n >> 16);
  p[3] = static_cast<BYTE>(n >> 24);
}

int GetInt(const BYTE* p) {
  return static_cast<int>(static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
                          static_cast<DWORD>(p[3]) << 24);
}

// The fourteen integers after the two texts, in their stored order.
enum { NODE_INTS = 14 };

template <class Node>
auto NodeInts(Node& node) {
  auto& r = node.m_security;
  return std::array<decltype(&node.m_nFlags), NODE_INTS>{
      &node.m_nReserved1, &node.m_nReserved2, &node.m_nReserved3, &node.m_bIndividual, &r.JavaScript, &r.Java,
      &r.RunActiveX,      &r.DownloadActiveX, &r.Picture,         &r.Sound,          &r.Video,      &r.NavigationLock,
      &r.AutoRefresh,     &node.m_nFlags};
}

template <class Stream>
void WriteNode(Stream& s, const CFavoriteNode& node) {
  WriteString(s, node.m_strName);
  WriteString(s, node.m_strComment);
  // One write for the integers: the image grows by whole records.
  BYTE block[4 * NODE_INTS];
  int i = 0;
  for (const int* p : NodeInts(node)) PutInt(block + 4 * i++, *p);
  s.Write(block, sizeof block);
}

template <class Stream>
BOOL ReadNode(Stream& s, CFavoriteNode& node) {
  if (!ReadString(s, node.m_strName) || !ReadString(s, node.m_strComment)) return FALSE;
  BYTE block[4 * NODE_INTS];
  if (!s.Read(block, sizeof block)) return FALSE;
  int i = 0;
  for (int* p : NodeInts(node)) *p = GetInt(block + 4 * i++);
  return TRUE;
}

template <class Stream>
BOOL ReadFolder(Stream& s, CFavoriteFolder& folder, int nVersion) {
  if (!ReadNode(s, folder)) return FALSE;
  folder.m_nIcon = 0;
  return nVersion == FAVORITES_VERSION ? ReadInt(s, folder.m_nIcon) : TRUE;
}

template <class Stream>
BOOL ReadItem(Stream& s, CFavoriteItem& item) {
  return ReadNode(s, item) && ReadString(s, item.m_strURL) && ReadInt(s, item.m_nVisitCount);
}

template <class Stream>
void WriteFolder(Stream& s, const CFavoriteFolder& folder) {
  WriteNode(s, folder);
  WriteInt(s, folder.m_nIcon);
}

template <class Stream>
void WriteItem(Stream& s, const CFavoriteItem& item) {
  WriteNode(s, item);
  WriteString(s, item.m_strURL);
  WriteInt(s, item.m_nVisitCount);
}

}  // namespace

// --- CFavoriteNode ------------------------------------------------------------

CFavoriteNode* CFavoriteNode::Clone() const { return new CFavoriteNode(*this); }
BOOL CFavoriteNode::WriteToFile(CFavoriteFile& file) const { return WriteNode(file, *this), TRUE; }
BOOL CFavoriteNode::WriteToBuffer(CGrowBuffer& buffer) const { return WriteNode(buffer, *this), TRUE; }
BOOL CFavoriteNode::ReadFromFile(CFavoriteFile& file, int) { return ReadNode(file, *this); }
BOOL CFavoriteNode::ReadFromBuffer(CGrowBuffer& buffer, int) { return ReadNode(buffer, *this); }

// --- CFavoriteFolder ----------------------------------------------------------

CFavoriteFolder::CFavoriteFolder(LPCTSTR lpszName, LPCTSTR lpszComment, int nFlags) {
  m_strName = lpszName;
  m_strComment = lpszComment;
  m_nFlags = nFlags;
}

CFavoriteFolder::~CFavoriteFolder() { DeleteChildren(); }

void CFavoriteFolder::DeleteChildren() {
  // Children's children are moved up here before their folder goes, so
  // that no destructor nests inside another.
  std::vector<CFavoriteNode*> pending;
  pending.swap(m_children);
  while (!pending.empty()) {
    CFavoriteNode* pNode = pending.back();
    pending.pop_back();
    if (pNode->IsFolder()) {
      auto& children = static_cast<CFavoriteFolder*>(pNode)->m_children;
      pending.insert(pending.end(), children.begin(), children.end());
      children.clear();
    }
    delete pNode;
  }
}

CFavoriteNode* CFavoriteFolder::Clone() const {
  auto* pCopy = new CFavoriteFolder(*this);
  pCopy->m_children.reserve(m_children.size());
  for (const CFavoriteNode* pChild : m_children) pCopy->m_children.push_back(pChild->Clone());
  return pCopy;
}

BOOL CFavoriteFolder::WriteToFile(CFavoriteFile& file) const { return WriteFolder(file, *this), TRUE; }
BOOL CFavoriteFolder::WriteToBuffer(CGrowBuffer& buffer) const { return WriteFolder(buffer, *this), TRUE; }
BOOL CFavoriteFolder::ReadFromFile(CFavoriteFile& file, int nVersion) { return ReadFolder(file, *this, nVersion); }
BOOL CFavoriteFolder::ReadFromBuffer(CGrowBuffer& buffer, int nVersion) {
  return ReadFolder(buffer, *this, nVersion);
}

CFavoriteNode* CFavoriteFolder::GetChild(int nIndex) const {
  if (m_children.empty()) return nullptr;
  if (nIndex < 0) return m_children.back();
  return nIndex < GetChildCount() ? m_children[static_cast<size_t>(nIndex)] : nullptr;
}

CFavoriteNode* CFavoriteFolder::AddChild(const CFavoriteNode& node, int nIndex) {
  return AdoptChild(std::unique_ptr<CFavoriteNode>(node.Clone()), nIndex);
}

CFavoriteNode* CFavoriteFolder::AdoptChild(std::unique_ptr<CFavoriteNode> pNode, int nIndex) {
  CFavoriteNode* p = pNode.get();
  if (nIndex < 0 || nIndex >= GetChildCount())
    m_children.push_back(p);
  else
    m_children.insert(m_children.begin() + nIndex, p);
  pNode.release();
  return p;
}

std::unique_ptr<CFavoriteNode> CFavoriteFolder::ReleaseChild(int nIndex) {
  if (nIndex < 0 || nIndex >= GetChildCount()) return nullptr;
  std::unique_ptr<CFavoriteNode> p(m_children[static_cast<size_t>(nIndex)]);
  m_children.erase(m_children.begin() + nIndex);
  return p;
}

// --- CFavoriteItem ------------------------------------------------------------

BOOL CFavoriteItem::WriteToFile(CFavoriteFile& file) const { return WriteItem(file, *this), TRUE; }
BOOL CFavoriteItem::WriteToBuffer(CGrowBuffer& buffer) const { return WriteItem(buffer, *this), TRUE; }
BOOL CFavoriteItem::ReadFromFile(CFavoriteFile& file, int) { return ReadItem(file, *this); }
BOOL CFavoriteItem::ReadFromBuffer(CGrowBuffer& buffer, int) { return ReadItem(buffer, *this); }

// --- Walks --------------------------------------------------------------------

int GetFavoriteTreeDepth(const CFavoriteFolder& folder) {
  std::vector<std::pair<const CFavoriteFolder*, int>> pending{{&folder, 0}};
  int nDeepest = 0;
  while (!pending.empty()) {
    auto [pFolder, nDepth] = pending.back();
    pending.pop_back();
    nDeepest = std::max(nDeepest, nDepth);
    for (const CFavoriteNode* pChild : pFolder->GetChildren())
      if (pChild->IsFolder()) pending.emplace_back(static_cast<const CFavoriteFolder*>(pChild), nDepth + 1);
  }
  return nDeepest;
}

void ResetVisitCounts(CFavoriteFolder& folder) {
  std::vector<CFavoriteFolder*> pending{&folder};
  while (!pending.empty()) {
    CFavoriteFolder* pFolder = pending.back();
    pending.pop_back();
    for (CFavoriteNode* pChild : pFolder->GetChildren()) {
      if (pChild->IsFolder())
        pending.push_back(static_cast<CFavoriteFolder*>(pChild));
      else
        pChild->m_nVisitCount = 0;
    }
  }
}

const SecurityRecord* GetEffectiveSecurity(const CFavoriteNode& node,
                                           const std::vector<const CFavoriteFolder*>& ancestors) {
  if (node.m_bIndividual == 1) return &node.m_security;
  for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
    if ((*it)->m_bIndividual == 1) return &(*it)->m_security;
  return nullptr;
}

int RefreshSecondsToIndex(int nSeconds) {
  if (nSeconds <= 0) return 0;
  if (nSeconds <= 15) return 1;
  if (nSeconds <= 30) return 2;
  if (nSeconds <= 60) return 3;
  if (nSeconds <= 120) return 4;
  return 5;
}

int RefreshIndexToSeconds(int nIndex) {
  static const int kSeconds[] = {0, 15, 30, 60, 120, 300};
  return nIndex >= 0 && nIndex < 6 ? kSeconds[nIndex] : 0;
}
