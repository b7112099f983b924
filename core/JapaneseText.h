#pragma once
// Code conversions: EUC-JP and Shift_JIS by the JIS X 0208 arithmetic, UTF-8
// and the ANSI code page through the platform's wide-character conversions.
//
// Each writes into lpszDest at most nDestSize - 1 bytes and a NUL, and
// returns the bytes written without the NUL. Characters are written whole or
// not at all: the conversion stops at the first character that does not fit.
// Nothing is written when lpszDest is NULL or nDestSize < 1; a NULL source
// gives an empty text.
#include <wintypes.h>

// Bytes below 0x80 are copied; an EUC-JP pair (both bytes 0xA1-0xFE) becomes
// its Shift_JIS pair; the half-width katakana 0x8E xx (xx 0xA1-0xDF) become
// the single byte xx. A JIS X 0212 character (0x8F and two bytes), which
// Shift_JIS cannot hold, and any byte that starts no character become '?'. A
// character cut off by the end of the source is dropped.
int EucToSjis(LPCSTR lpszSource, LPSTR lpszDest, int nDestSize);
// The exact inverse: bytes below 0x80 are copied; a Shift_JIS pair (lead
// 0x81-0x9F or 0xE0-0xEF) becomes its EUC-JP pair; a half-width katakana
// byte (0xA1-0xDF) becomes 0x8E and the byte, as EUC-JP writes it. A pair
// with a lead byte of 0xF0-0xFC (outside JIS X 0208) and any byte that starts
// no character become '?'. The Shift_JIS classification is fixed, whatever
// the ANSI code page.
int SjisToEuc(LPCSTR lpszSource, LPSTR lpszDest, int nDestSize);

// UTF-8 to the ANSI code page and back, the whole source whatever its
// length. Characters the target cannot hold become '?' (to ANSI), invalid
// UTF-8 becomes U+FFFD first.
int Utf8ToAnsi(LPCSTR lpszSource, LPSTR lpszDest, int nDestSize);
int AnsiToUtf8(LPCSTR lpszSource, LPSTR lpszDest, int nDestSize);
