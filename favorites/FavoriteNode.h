#pragma once
// The favorites tree: folders and bookmarks, the byte streams they are
// written to and read from, and the growable buffer of the clipboard.
//
// A folder owns its children (heap nodes, deleted with it). Whatever puts a
// node given by a caller into a folder puts a Clone of it there; the caller
// keeps its own object. The two roots (links, favorites) are plain members
// of their owner; they are told apart from other folders by their identity,
// never by m_nFlags alone, since a file or the clipboard may carry any flags.
//
// Records (all integers little-endian; a string is a 32-bit byte count and
// the bytes in the ANSI code page, no terminator):
//   node     name, comment, reserved 1-3, individual, 9 security values, flags
//   folder   node, then the icon (only in version 101)
//   item     node, then URL and visit count
// The write operations always succeed; the reads return FALSE on the first
// missing byte, and a length larger than the bytes that remain counts as
// missing (nothing is allocated for bytes that are not there).
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <afx.h>

#include "favorites/SecurityRecord.h"

// The file version the program writes and the oldest it knows: version 100
// folders carry no icon.
enum : WORD { FAVORITES_VERSION = 101, FAVORITES_VERSION_NO_ICON = 100 };

// Flags of the two roots (bit 0 marks a root).
enum : int { FAVORITES_ROOT_FLAGS = 3, LINKS_ROOT_FLAGS = 5 };

// Folders nested deeper than this below a root are damage to a reader and
// are never written: every walk of a tree stays within this depth.
enum : int { FAVORITES_MAX_DEPTH = 2048 };

// The growable byte buffer of the clipboard block.
class CGrowBuffer {
 public:
  CGrowBuffer() : CGrowBuffer(4096) {}
  explicit CGrowBuffer(UINT nInitialSize);
  ~CGrowBuffer();
  CGrowBuffer(const CGrowBuffer&) = delete;
  CGrowBuffer& operator=(const CGrowBuffer&) = delete;

  // Copies the bytes at the position, growing the block when position +
  // length reaches the capacity; the size becomes the highest position
  // written. Always succeeds.
  void Write(const void* pSource, UINT nLength);
  // FALSE, nothing copied and the position kept, when fewer than nLength
  // bytes remain below the size.
  BOOL Read(void* pDest, UINT nLength);

  // The next nLength bytes in place (NULL when fewer remain), consumed.
  const BYTE* Take(size_t nLength) {
    if (nLength > GetRemaining()) return nullptr;
    const BYTE* p = m_pData + m_nPosition;
    m_nPosition += static_cast<UINT>(nLength);
    return p;
  }
  UINT GetPosition() const { return m_nPosition; }
  void SetPosition(UINT nPosition) { m_nPosition = nPosition; }
  UINT GetSize() const { return m_nSize; }
  UINT GetCapacity() const { return m_nCapacity; }
  UINT GetRemaining() const { return m_nPosition < m_nSize ? m_nSize - m_nPosition : 0; }
  const BYTE* GetData() const { return m_pData; }

 private:
  UINT m_nGrowth = 4096;
  UINT m_nPosition = 0;
  UINT m_nSize = 0;
  UINT m_nCapacity = 0;
  BYTE* m_pData = nullptr;
};

// The file's bytes: written to memory and put on the disk whole by the
// saver; read from the bytes of the whole file.
class CFavoriteFile {
 public:
  CFavoriteFile() = default;
  CFavoriteFile(const void* pData, size_t nSize) : m_pData(static_cast<const BYTE*>(pData)), m_nSize(nSize) {}

  void Write(const void* pSource, UINT nLength) { m_bytes.append(static_cast<const char*>(pSource), nLength); }
  // FALSE, with nothing consumed, when fewer bytes remain.
  BOOL Read(void* pDest, UINT nLength) {
    if (nLength > GetRemaining()) return FALSE;
    std::memcpy(pDest, m_pData + m_nPosition, nLength);
    m_nPosition += nLength;
    return TRUE;
  }
  // The next nLength bytes in place (NULL when fewer remain), consumed.
  const BYTE* Take(size_t nLength) {
    if (nLength > GetRemaining()) return nullptr;
    const BYTE* p = m_pData + m_nPosition;
    m_nPosition += nLength;
    return p;
  }
  size_t GetRemaining() const { return m_nSize - m_nPosition; }
  size_t GetPosition() const { return m_nPosition; }

  // What was written.
  const std::string& GetBytes() const { return m_bytes; }
  std::string& GetBytes() { return m_bytes; }

 private:
  std::string m_bytes;
  const BYTE* m_pData = nullptr;
  size_t m_nSize = 0;
  size_t m_nPosition = 0;
};

enum FavoriteNodeType { FAVORITE_NODE = 0, FAVORITE_FOLDER = 1, FAVORITE_ITEM = 2 };

class CFavoriteNode {
 public:
  CFavoriteNode() = default;
  virtual ~CFavoriteNode() = default;

  virtual int GetType() const { return FAVORITE_NODE; }
  virtual CFavoriteNode* Clone() const;
  virtual BOOL WriteToFile(CFavoriteFile& file) const;
  virtual BOOL WriteToBuffer(CGrowBuffer& buffer) const;
  virtual BOOL ReadFromFile(CFavoriteFile& file, int nVersion);
  virtual BOOL ReadFromBuffer(CGrowBuffer& buffer, int nVersion);

  CString GetName() const { return m_strName; }
  CString GetComment() const { return m_strComment; }
  BOOL IsFolder() const { return GetType() == FAVORITE_FOLDER; }
  // An item named "-".
  BOOL IsSeparator() const { return GetType() == FAVORITE_ITEM && m_strName == "-"; }

  CString m_strName;
  CString m_strComment;
  int m_nReserved1 = 0;
  int m_nReserved2 = 0;
  int m_nReserved3 = 0;
  int m_bIndividual = 0;
  SecurityRecord m_security;
  int m_nFlags = 0;
  // Bookmarks: times opened. Folders: a key of the start-up sort.
  int m_nVisitCount = 0;

 protected:
  CFavoriteNode(const CFavoriteNode&) = default;
  CFavoriteNode& operator=(const CFavoriteNode&) = default;
};

class CFavoriteFolder : public CFavoriteNode {
 public:
  CFavoriteFolder() = default;
  CFavoriteFolder(LPCTSTR lpszName, LPCTSTR lpszComment, int nFlags);
  // Deletes every child, iteratively: a chain of any length goes without
  // deep recursion.
  ~CFavoriteFolder() override;

  int GetType() const override { return FAVORITE_FOLDER; }
  // A deep copy, children in order.
  CFavoriteNode* Clone() const override;
  // The folder's own record, without its children.
  BOOL WriteToFile(CFavoriteFile& file) const override;
  BOOL WriteToBuffer(CGrowBuffer& buffer) const override;
  BOOL ReadFromFile(CFavoriteFile& file, int nVersion) override;
  BOOL ReadFromBuffer(CGrowBuffer& buffer, int nVersion) override;

  int GetChildCount() const { return static_cast<int>(m_children.size()); }
  // A negative index gives the last child; NULL outside the list.
  CFavoriteNode* GetChild(int nIndex) const;
  // Appends (or inserts before nIndex) a clone of the node; returns the clone.
  CFavoriteNode* AddChild(const CFavoriteNode& node, int nIndex = -1);
  // Takes a node the caller made and hands over (the readers and the
  // importers move what they built instead of cloning it).
  CFavoriteNode* AdoptChild(std::unique_ptr<CFavoriteNode> pNode, int nIndex = -1);
  // Removes the child without deleting it.
  std::unique_ptr<CFavoriteNode> ReleaseChild(int nIndex);
  void DeleteChild(int nIndex) { ReleaseChild(nIndex); }
  void DeleteChildren();
  std::vector<CFavoriteNode*>& GetChildren() { return m_children; }
  const std::vector<CFavoriteNode*>& GetChildren() const { return m_children; }

  int m_nIcon = 0;  // 0..8, the folder's colour

 private:
  CFavoriteFolder(const CFavoriteFolder& other) : CFavoriteNode(other), m_nIcon(other.m_nIcon) {}
  std::vector<CFavoriteNode*> m_children;
};

class CFavoriteItem : public CFavoriteNode {
 public:
  CFavoriteItem() = default;
  CFavoriteItem(LPCTSTR lpszName, LPCTSTR lpszURL) {
    m_strName = lpszName;
    m_strURL = lpszURL;
  }

  int GetType() const override { return FAVORITE_ITEM; }
  CFavoriteNode* Clone() const override { return new CFavoriteItem(*this); }
  BOOL WriteToFile(CFavoriteFile& file) const override;
  BOOL WriteToBuffer(CGrowBuffer& buffer) const override;
  BOOL ReadFromFile(CFavoriteFile& file, int nVersion) override;
  BOOL ReadFromBuffer(CGrowBuffer& buffer, int nVersion) override;

  CString GetURL() const { return m_strURL; }

  CString m_strURL;

 private:
  CFavoriteItem(const CFavoriteItem&) = default;
};

// The depth of the deepest folder below the folder (the folder itself: 0).
int GetFavoriteTreeDepth(const CFavoriteFolder& folder);

// Sets the visit count of every bookmark below the folder to 0.
void ResetVisitCounts(CFavoriteFolder& folder);

// The settings a bookmark opens with: its own when m_bIndividual is 1, else
// the nearest ancestor folder's that has m_bIndividual 1 (pAncestors from
// the root down to the bookmark's folder); NULL: the tab's ordinary ones.
const SecurityRecord* GetEffectiveSecurity(const CFavoriteNode& node,
                                           const std::vector<const CFavoriteFolder*>& ancestors);

// The "Automatic refresh" combo of the dialogs: seconds to index 0..5 and
// back (0, 15, 30, 60, 120, 300).
int RefreshSecondsToIndex(int nSeconds);
int RefreshIndexToSeconds(int nIndex);
