#include "favorites/FavoritesClipboard.h"

#include <cstring>

#include <afxwin.h>
#include <windows.h>

#include "core/StringResource.h"
#include "favorites/FavoritesFile.h"
#include "res/resource.h"

namespace {

enum : size_t { HEADER_SIZE = 5 };

void ShowError(LPCTSTR lpszText) { AfxMessageBox(lpszText, MB_ICONERROR); }

}  // namespace

UINT GetFavoritesClipboardFormat() {
  static const UINT s_nFormat = RegisterClipboardFormatA(FAVORITES_CLIPBOARD_FORMAT);
  return s_nFormat;
}

BOOL EncodeFavoriteBlock(const CFavoriteNode& node, std::string& block) {
  CGrowBuffer buffer;
  if (node.IsFolder()) {
    if (!WriteFavoriteTree(buffer, static_cast<const CFavoriteFolder&>(node))) return FALSE;
  } else {
    node.WriteToBuffer(buffer);
  }
  const DWORD nLength = buffer.GetSize();
  block.resize(HEADER_SIZE + nLength);
  for (int i = 0; i < 4; ++i) block[static_cast<size_t>(i)] = static_cast<char>(nLength >> (8 * i));
  block[4] = node.IsFolder() ? 1 : 0;
  if (nLength) std::memcpy(&block[HEADER_SIZE], buffer.GetData(), nLength);
  return TRUE;
}

std::unique_ptr<CFavoriteNode> DecodeFavoriteBlock(const void* pBlock, size_t nBlockSize) {
  if (!pBlock || nBlockSize < HEADER_SIZE) return nullptr;
  const BYTE* p = static_cast<const BYTE*>(pBlock);
  const DWORD nLength = static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
                        static_cast<DWORD>(p[3]) << 24;
  // A stated length beyond the block is damage: nothing past the block's
  // end is read.
  if (nLength > nBlockSize - HEADER_SIZE) return nullptr;
  CGrowBuffer buffer(nLength >= 4096 ? nLength + 4096 : 4096);
  if (nLength) buffer.Write(p + HEADER_SIZE, nLength);
  buffer.SetPosition(0);
  if (p[4] == 1) {
    auto pFolder = std::make_unique<CFavoriteFolder>();
    if (!ReadFavoriteTree(buffer, *pFolder, FAVORITES_VERSION)) return nullptr;
    return pFolder;
  }
  auto pItem = std::make_unique<CFavoriteItem>();
  if (!pItem->ReadFromBuffer(buffer, FAVORITES_VERSION)) return nullptr;
  return pItem;
}

BOOL CopyFavoriteToClipboard(HWND hwndOwner, const CFavoriteNode& node) {
  std::string block;
  if (!EncodeFavoriteBlock(node, block)) {
    ShowError(_T("Cannot write data to clipboard."));
    return FALSE;
  }
  HGLOBAL hBlock = GlobalAlloc(GMEM_MOVEABLE, block.size());
  if (!hBlock) {
    ShowError(_T("Cannot allocate memory."));
    return FALSE;
  }
  void* pBlock = GlobalLock(hBlock);
  if (!pBlock) {
    GlobalFree(hBlock);
    ShowError(_T("Cannot lock memory."));
    return FALSE;
  }
  std::memcpy(pBlock, block.data(), block.size());
  GlobalUnlock(hBlock);
  if (!OpenClipboard(hwndOwner)) {
    GlobalFree(hBlock);
    ShowError(_T("Cannot open clipboard."));
    return FALSE;
  }
  LPCTSTR lpszFailure = nullptr;
  if (!EmptyClipboard())
    lpszFailure = _T("Cannot empty clipboard.");
  else if (!SetClipboardData(GetFavoritesClipboardFormat(), hBlock))
    lpszFailure = _T("Cannot write data to clipboard.");
  CloseClipboard();
  if (lpszFailure) {
    GlobalFree(hBlock);
    ShowError(lpszFailure);
    return FALSE;
  }
  return TRUE;
}

FavoritesPasteResult PasteFavoriteFromClipboard(HWND hwndOwner, std::unique_ptr<CFavoriteNode>* ppNode) {
  ppNode->reset();
  if (!OpenClipboard(hwndOwner)) {
    ShowError(_T("Cannot open clipboard."));
    return FAVORITES_PASTE_FAILED;
  }
  HANDLE hBlock = GetClipboardData(GetFavoritesClipboardFormat());
  if (!hBlock) {
    CloseClipboard();
    return FAVORITES_PASTE_NONE;
  }
  const void* pBlock = GlobalLock(hBlock);
  if (!pBlock) {
    CloseClipboard();
    ShowError(_T("Cannot lock memory."));
    return FAVORITES_PASTE_FAILED;
  }
  *ppNode = DecodeFavoriteBlock(pBlock, GlobalSize(hBlock));
  GlobalUnlock(hBlock);
  CloseClipboard();
  if (!*ppNode) {
    AfxMessageBox(LoadStringResource(IDS_FAVORITES_READ_ERROR), MB_ICONERROR);
    return FAVORITES_PASTE_FAILED;
  }
  return FAVORITES_PASTE_READ;
}
