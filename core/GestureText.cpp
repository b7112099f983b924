#include "core/GestureText.h"

#include <cstring>

#include <windows.h>

#include "core/StringResource.h"
#include "res/resource.h"

CGestureTokens LoadGestureTokens() {
  CGestureTokens tokens;
  tokens.text[GESTURE_LEFT] = LoadStringResource(IDS_GESTURE_LEFT);
  tokens.text[GESTURE_UP] = LoadStringResource(IDS_GESTURE_UP);
  tokens.text[GESTURE_RIGHT] = LoadStringResource(IDS_GESTURE_RIGHT);
  tokens.text[GESTURE_DOWN] = LoadStringResource(IDS_GESTURE_DOWN);
  return tokens;
}

void ParseGesture(LPCTSTR lpszText, const CGestureTokens& tokens, CGestureStroke& directions) {
  directions.clear();
  if (!lpszText) return;
  const std::size_t nLength = std::strlen(lpszText);
  // Should two tokens be alike, the first of Up, Down, Left, Right wins.
  static const GestureDirection kOrder[] = {GESTURE_UP, GESTURE_DOWN, GESTURE_LEFT, GESTURE_RIGHT};
  for (std::size_t i = 0; i < nLength; i += 2) {
    const std::size_t nPiece = nLength - i < 2 ? nLength - i : 2;
    for (GestureDirection direction : kOrder) {
      const CString& strToken = tokens.text[direction];
      if (static_cast<std::size_t>(strToken.GetLength()) == nPiece &&
          std::memcmp(LPCTSTR(strToken), lpszText + i, nPiece) == 0) {
        directions.push_back(direction);
        break;
      }
    }
  }
}

CString FormatGesture(const CGestureStroke& directions, const CGestureTokens& tokens) {
  CString strText;
  for (GestureDirection direction : directions)
    if (direction >= GESTURE_LEFT && direction <= GESTURE_DOWN) strText += tokens.text[direction];
  return strText;
}

CString CutMenuItemName(LPCTSTR lpszText) {
  if (!lpszText) return CString();
  const std::size_t nLength = std::strlen(lpszText);
  std::size_t nCut = nLength;
  for (std::size_t i = 0; i < nLength; ++i) {
    const BYTE b = static_cast<BYTE>(lpszText[i]);
    if (b == '(') nCut = i;
    // A lead byte takes the next byte with it; one cut off by the end of
    // the text stands alone.
    if (IsDBCSLeadByte(b) && i + 1 < nLength) ++i;
  }
  return CString(lpszText, static_cast<int>(nCut));
}
