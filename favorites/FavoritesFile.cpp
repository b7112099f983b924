#include "favorites/FavoritesFile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include <windows.h>

#include "core/Paths.h"
#include "core/SaveFile.h"

namespace {

const char kMagic[11] = {'Q', 'K', 'M', '-', 'F', 'O', 'R', 'M', 'A', 'T', 0x1A};
enum : BYTE { TAG_ITEM = 1, TAG_FOLDER = 2 };

template <class Stream>
void WriteTreeUnchecked(Stream& s, const CFavoriteFolder& root) {
  // Depth first without recursion: each entry is a folder and the next
  // child of it to write.
  std::vector<std::pair<const CFavoriteFolder*, size_t>> stack;
  auto open = [&](const CFavoriteFolder& folder) {
    if constexpr (std::is_same_v<Stream, CGrowBuffer>)
      folder.WriteToBuffer(s);
    else
      folder.WriteToFile(s);
    const DWORD nCount = static_cast<DWORD>(folder.GetChildCount());
    const BYTE b[4] = {static_cast<BYTE>(nCount), static_cast<BYTE>(nCount >> 8), static_cast<BYTE>(nCount >> 16),
                       static_cast<BYTE>(nCount >> 24)};
    s.Write(b, 4);
    stack.emplace_back(&folder, 0);
  };
  open(root);
  while (!stack.empty()) {
    auto& [pFolder, nNext] = stack.back();
    if (nNext == pFolder->GetChildren().size()) {
      stack.pop_back();
      continue;
    }
    const CFavoriteNode* pChild = pFolder->GetChildren()[nNext++];
    const BYTE tag = pChild->IsFolder() ? TAG_FOLDER : TAG_ITEM;
    s.Write(&tag, 1);
    if (pChild->IsFolder()) {
      open(*static_cast<const CFavoriteFolder*>(pChild));
    } else if constexpr (std::is_same_v<Stream, CGrowBuffer>) {
      pChild->WriteToBuffer(s);
    } else {
      pChild->WriteToFile(s);
    }
  }
}

template <class Stream>
BOOL ReadTree(Stream& s, CFavoriteFolder& folder, int nVersion, int nDepth) {
  if (nDepth > FAVORITES_MAX_DEPTH) return FALSE;
  BOOL bOwn;
  if constexpr (std::is_same_v<Stream, CGrowBuffer>)
    bOwn = folder.ReadFromBuffer(s, nVersion);
  else
    bOwn = folder.ReadFromFile(s, nVersion);
  BYTE count[4];
  if (!bOwn || !s.Read(count, 4)) return FALSE;
  const DWORD nCount = static_cast<DWORD>(count[0]) | static_cast<DWORD>(count[1]) << 8 |
                       static_cast<DWORD>(count[2]) << 16 | static_cast<DWORD>(count[3]) << 24;
  // Room for the children ahead, but only as many as the bytes left can
  // hold (a tag and a record of 64 bytes at least) and at most 256: a
  // stated count never makes the reader allocate much before the children's
  // bytes are there, at any depth.
  folder.GetChildren().reserve(std::min<size_t>({nCount, s.GetRemaining() / 65, 256}));
  for (DWORD i = 0; i < nCount; ++i) {
    BYTE tag = 0;
    if (!s.Read(&tag, 1)) return FALSE;
    if (tag == TAG_FOLDER) {
      auto pChild = std::make_unique<CFavoriteFolder>();
      if (!ReadTree(s, *pChild, nVersion, nDepth + 1)) return FALSE;
      folder.AdoptChild(std::move(pChild));
    } else {
      auto pChild = std::make_unique<CFavoriteItem>();
      BOOL bRead;
      if constexpr (std::is_same_v<Stream, CGrowBuffer>)
        bRead = pChild->ReadFromBuffer(s, nVersion);
      else
        bRead = pChild->ReadFromFile(s, nVersion);
      if (!bRead) return FALSE;
      folder.AdoptChild(std::move(pChild));
    }
  }
  return TRUE;
}

bool IsDateBefore(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  if (a.wYear != b.wYear) return a.wYear < b.wYear;
  if (a.wMonth != b.wMonth) return a.wMonth < b.wMonth;
  return a.wDay < b.wDay;
}

// The local date of the file's last change; FALSE when it cannot be read.
BOOL GetLocalChangeDate(LPCTSTR lpszPath, SYSTEMTIME& date) {
  HANDLE h = CreateFileA(lpszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  FILETIME written{}, local{};
  const BOOL bOk = GetFileTime(h, nullptr, nullptr, &written) && FileTimeToLocalFileTime(&written, &local) &&
                   FileTimeToSystemTime(&local, &date);
  CloseHandle(h);
  return bOk;
}

struct TreeMeasure {
  int nDepth = 0;      // of the deepest folder
  size_t nBytes = 0;   // of the tree as written
};

// Depth and size in one walk, so that the image is allocated once.
TreeMeasure MeasureTree(const CFavoriteFolder& root) {
  // Record sizes: the node's texts, 14 integers; a folder's icon and child
  // count; a bookmark's URL, its length and the visit count; a child's tag.
  auto node = [](const CFavoriteNode& n) {
    return 4 + static_cast<size_t>(n.m_strName.GetLength()) + 4 + static_cast<size_t>(n.m_strComment.GetLength()) +
           56;
  };
  TreeMeasure m;
  m.nBytes = node(root) + 8;
  std::vector<std::pair<const CFavoriteFolder*, int>> pending{{&root, 0}};
  while (!pending.empty()) {
    auto [pFolder, nDepth] = pending.back();
    pending.pop_back();
    m.nDepth = std::max(m.nDepth, nDepth);
    for (const CFavoriteNode* pChild : pFolder->GetChildren()) {
      m.nBytes += 1 + node(*pChild);
      if (pChild->IsFolder()) {
        m.nBytes += 8;
        pending.emplace_back(static_cast<const CFavoriteFolder*>(pChild), nDepth + 1);
      } else if (pChild->GetType() == FAVORITE_ITEM) {
        m.nBytes += 8 + static_cast<size_t>(static_cast<const CFavoriteItem*>(pChild)->m_strURL.GetLength());
      }
    }
  }
  return m;
}

}  // namespace

BOOL WriteFavoriteTree(CFavoriteFile& file, const CFavoriteFolder& folder) {
  const TreeMeasure m = MeasureTree(folder);
  if (m.nDepth > FAVORITES_MAX_DEPTH) return FALSE;
  file.GetBytes().reserve(file.GetBytes().size() + m.nBytes);
  WriteTreeUnchecked(file, folder);
  return TRUE;
}

BOOL WriteFavoriteTree(CGrowBuffer& buffer, const CFavoriteFolder& folder) {
  if (GetFavoriteTreeDepth(folder) > FAVORITES_MAX_DEPTH) return FALSE;
  WriteTreeUnchecked(buffer, folder);
  return TRUE;
}

BOOL ReadFavoriteTree(CFavoriteFile& file, CFavoriteFolder& folder, int nVersion, int nDepth) {
  return ReadTree(file, folder, nVersion, nDepth);
}

BOOL ReadFavoriteTree(CGrowBuffer& buffer, CFavoriteFolder& folder, int nVersion, int nDepth) {
  return ReadTree(buffer, folder, nVersion, nDepth);
}

BOOL WriteFavoritesImage(const CFavoriteFolder& links, const CFavoriteFolder& favorites, std::string& image) {
  CFavoriteFile file;
  const TreeMeasure a = MeasureTree(links), b = MeasureTree(favorites);
  if (a.nDepth > FAVORITES_MAX_DEPTH || b.nDepth > FAVORITES_MAX_DEPTH) {
    image.clear();
    return FALSE;
  }
  file.GetBytes().reserve(13 + a.nBytes + b.nBytes);
  file.Write(kMagic, sizeof kMagic);
  const BYTE version[2] = {FAVORITES_VERSION & 0xFF, FAVORITES_VERSION >> 8};
  file.Write(version, 2);
  image.clear();
  WriteTreeUnchecked(file, links);
  WriteTreeUnchecked(file, favorites);
  image.swap(file.GetBytes());
  return TRUE;
}

namespace {

BOOL ParseImage(CFavoriteFile& file, CFavoriteFolder& links, CFavoriteFolder& favorites) {
  char magic[11];
  BYTE version[2];
  if (!file.Read(magic, 11) || std::memcmp(magic, kMagic, 11) != 0 || !file.Read(version, 2)) return FALSE;
  const int nVersion = version[0] | version[1] << 8;
  if (nVersion > FAVORITES_VERSION) return FALSE;
  links.DeleteChildren();
  BOOL bOk = ReadFavoriteTree(file, links, nVersion);
  links.m_nFlags = LINKS_ROOT_FLAGS;
  if (bOk) {
    favorites.DeleteChildren();
    bOk = ReadFavoriteTree(file, favorites, nVersion);
    favorites.m_nFlags = FAVORITES_ROOT_FLAGS;
  }
  return bOk;
}

}  // namespace

BOOL ParseFavoritesImage(const void* pData, size_t nSize, CFavoriteFolder& links, CFavoriteFolder& favorites) {
  CFavoriteFile file(pData, nSize);
  return ParseImage(file, links, favorites);
}

CString GetFavoritesFilePath(LPCTSTR lpszName) {
  const CString strName = lpszName ? lpszName : _T("");
  if (strName.GetLength() > 2 && strName[1] != ':' && !(strName[0] == '\\' && strName[1] == '\\'))
    return GetUserPath() + strName;
  return strName;
}

CString GetFavoritesBackupPath(LPCTSTR lpszPath) {
  const CString strPath = lpszPath ? lpszPath : _T("");
  const int nNameStart = GetDirectoryPart(strPath).GetLength();
  const int nDot = strPath.Mid(nNameStart).ReverseFind('.');
  if (nDot < 0) return strPath + _T(".bak");
  return strPath.Left(nNameStart + nDot) + _T(".bak");
}

FavoritesLoadResult LoadFavoritesFile(LPCTSTR lpszPath, CFavoriteFolder& links, CFavoriteFolder& favorites) {
  HANDLE h = CreateFileA(lpszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return FAVORITES_MISSING;
  DWORD nHigh = 0;
  const DWORD nSize = GetFileSize(h, &nHigh);
  BOOL bRead = nSize != INVALID_FILE_SIZE && nHigh == 0;
  // The bytes are read into a block that is not cleared first.
  std::unique_ptr<BYTE[]> bytes;
  if (bRead) {
    bytes.reset(new BYTE[nSize ? nSize : 1]);
    DWORD nGot = 0;
    bRead = ReadFile(h, bytes.get(), nSize, &nGot, nullptr) && nGot == nSize;
  }
  CloseHandle(h);
  if (!bRead) return FAVORITES_DAMAGED;
  return ParseFavoritesImage(bytes.get(), nSize, links, favorites) ? FAVORITES_LOADED : FAVORITES_DAMAGED;
}

void RefreshFavoritesBackup(LPCTSTR lpszPath) {
  if (!FileExists(lpszPath)) return;
  const CString strBackup = GetFavoritesBackupPath(lpszPath);
  SYSTEMTIME changed{}, today{};
  if (PathExists(strBackup)) {
    GetLocalTime(&today);
    if (!GetLocalChangeDate(strBackup, changed) || !IsDateBefore(changed, today)) return;
  }
  // The old backup is overwritten, not deleted first.
  CopyFileA(lpszPath, strBackup, FALSE);
}

BOOL SaveFavoritesFile(LPCTSTR lpszPath, const CFavoriteFolder& links, const CFavoriteFolder& favorites) {
  if (!lpszPath || !*lpszPath) return FALSE;
  std::string image;
  if (!WriteFavoritesImage(links, favorites, image)) return FALSE;
  RefreshFavoritesBackup(lpszPath);
  return SaveFileContents(lpszPath, image.data(), image.size());
}

BOOL WriteFavoritesFileTo(LPCTSTR lpszPath, const CFavoriteFolder& links, const CFavoriteFolder& favorites) {
  if (!lpszPath || !*lpszPath) return FALSE;
  std::string image;
  return WriteFavoritesImage(links, favorites, image) && SaveFileContents(lpszPath, image.data(), image.size());
}
