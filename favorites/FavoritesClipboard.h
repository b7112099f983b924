#pragma once
// One folder or bookmark on the clipboard, under the registered format
// "Tarnwick-Favorite": a movable block of L + 5 bytes,
//   0  4  payload length L
//   4  1  1 for a folder (a tree, version 101), 0 for a bookmark record
//   5  L  the payload
// Any process may fill the clipboard: a block is read only within its size
// less 5, whatever length it states, and its trees only to the depth a
// reader of the file accepts.
#include <memory>
#include <string>

#include <afx.h>

#include "favorites/FavoriteNode.h"

#define FAVORITES_CLIPBOARD_FORMAT "Tarnwick-Favorite"

// The format's number (registered on first use).
UINT GetFavoritesClipboardFormat();

// The block's bytes for one node. FALSE when the folder is too deep to be
// read back.
BOOL EncodeFavoriteBlock(const CFavoriteNode& node, std::string& block);
// The node a block holds (its own, unshared object), or NULL when the block
// is damaged.
std::unique_ptr<CFavoriteNode> DecodeFavoriteBlock(const void* pBlock, size_t nBlockSize);

// Puts the node on the clipboard with hwndOwner as owner. Each failure shows
// its error box ("Cannot allocate memory.", "Cannot lock memory.", "Cannot
// open clipboard.", "Cannot empty clipboard.", "Cannot write data to
// clipboard.") and gives FALSE; the clipboard is closed and the block freed.
// A Cut deletes its node only after TRUE.
BOOL CopyFavoriteToClipboard(HWND hwndOwner, const CFavoriteNode& node);

enum FavoritesPasteResult {
  FAVORITES_PASTE_NONE,    // no such block on the clipboard (nothing shown)
  FAVORITES_PASTE_READ,    // *ppNode holds the node
  FAVORITES_PASTE_FAILED,  // the box was shown (string 175 for a damaged block)
};
FavoritesPasteResult PasteFavoriteFromClipboard(HWND hwndOwner, std::unique_ptr<CFavoriteNode>* ppNode);
