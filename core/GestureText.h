#pragma once
// The gesture as the Mouse Gesture page shows and edits it: one token per
// stroke, each token two bytes (a letter and a blank in English, an arrow of
// the double-byte code page in Japanese), in the string table as
// IDS_GESTURE_LEFT, _UP, _RIGHT and _DOWN. And the cut of a menu item's text
// that names the page's commands.
#include <afx.h>

#include "core/MouseGesture.h"

// The four tokens, indexed by GestureDirection.
struct CGestureTokens {
  CString text[4];
};

// The tokens of the program's string table in the current language.
CGestureTokens LoadGestureTokens();

// The directions of a gesture text: the text is read in pieces of two bytes
// from its start; a piece equal to a token appends that token's direction,
// any other piece (a last single byte included) is skipped.
void ParseGesture(LPCTSTR lpszText, const CGestureTokens& tokens, CGestureStroke& directions);
// The tokens of the directions in order; a code outside the four gives none.
CString FormatGesture(const CGestureStroke& directions, const CGestureTokens& tokens);

// A menu item's text cut before its last '(' that is a character of its own
// (a trail byte of a double-byte character never counts), so "&File(&F)"
// gives "&File" and "Translate (Jpn->&Eng)" gives "Translate ". A text
// without one is returned whole; the '&' marks stay.
CString CutMenuItemName(LPCTSTR lpszText);
