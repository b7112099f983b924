#pragma once
// The stored form of the scripts' cipher values ("Script.ini"): the plain
// bytes sealed with the user's data protection, then written as printable
// text of two characters per byte drawn from five tables of sixteen. The 80
// table characters are letters and punctuation without digits, signs, blanks
// or quotes, so a stored text never reads as a number, is never trimmed and
// never loses quotes in a private-profile file.
#include <afx.h>

// The stored form of a cipher value: 2 x (37 + its length) characters. Two
// encodings of one value differ. Empty only when the user's key can be
// neither read nor made.
CString ScriptCipherEncode(const CString& plain);
// FALSE when the text does not decode (odd length, a character of no table,
// damaged or sealed by another user's key); *plain is then left empty.
BOOL ScriptCipherDecode(const CString& stored, CString* plain);

// The scramble alone, two characters per byte, keyless.
CString CipherEncodeText(const CString& bytes);
// FALSE (and *bytes empty) on an odd length or a character of no table.
BOOL CipherDecodeText(const CString& text, CString* bytes);
