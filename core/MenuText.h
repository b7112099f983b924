#pragma once
// Texts of run-time menu entries. A menu shows '&' as the mark of the next
// character's mnemonic, so a title, name or address shown in a menu has each
// of its own '&' doubled to appear as itself.
#include <afx.h>

// The text with every '&' doubled ("A&B" -> "A&&B").
CString EscapeMenuAmpersands(LPCTSTR lpszText);
// A numbered entry "&<mnemonic>: <text>", the text's '&' doubled.
CString FormatNumberedMenuEntry(TCHAR cMnemonic, LPCTSTR lpszText);
