#pragma once
// Free functions on URLs and text: the URL at the start of a text, Internet
// Shortcut files, wildcard matching for the URL and title filters, the
// directory and root of a URL, and menu captions. With LinkCollector.h (the
// addresses of an HTML text) and JapaneseText.h (code conversions) they are
// the program's URL and text helpers. Text is in the ANSI code page unless a
// function says otherwise; double-byte characters are walked from the start
// of the text, never judged by one byte alone. None of them reports
// anything: failure gives FALSE or an empty string.
#include <afx.h>

#include "core/JapaneseText.h"
#include "core/LinkCollector.h"

// The URL at the start of a text (clipboard or selection). After leading
// white space the text must begin with "http://" or "ftp://", or with
// "ttp://" (a selection that lost its first letter), which gets the 'h' back.
// The URL then runs while the characters are ASCII letters, digits or one of
// ~-_@()%#&/?:;+=!,.\ and CR and LF, which are passed over without being
// copied so that a URL broken over lines is joined. At most 4095 characters.
// Empty when the text does not begin so.
CString ExtractURLFromText(LPCTSTR lpszText);

// Writes an Internet Shortcut file holding the URL through the shell's
// Internet Shortcut object (COM must be initialised on the thread). FALSE
// when the object cannot be created or either step fails; a failed save
// leaves a previous file at the path as it was.
BOOL CreateURLShortcut(LPCTSTR lpszPath, LPCTSTR lpszURL);
// A copy of the text fit to be a file name: every backslash, '|', ':', '/',
// '?', '*', '<', '>', ',', ';' and '"' becomes '_'. Characters are walked
// from the start, so the trail byte of a double-byte character is never
// taken for one of them.
CString MakeValidFileName(LPCTSTR lpszText);
// The URL stored in an Internet Shortcut file. Empty when the path does not
// end in ".url" (any case), the object cannot be created, the file cannot be
// loaded or holds no URL.
CString ReadURLShortcut(LPCTSTR lpszPath);

// TRUE when the whole text matches the whole pattern: '*' matches any run of
// bytes (none included), '?' exactly one byte, every other byte itself with
// ASCII letters case-blind. Bytes are compared singly (a double-byte
// character is two bytes); there is no escape character. Time is at worst
// proportional to the pattern's length times the text's.
BOOL WildcardMatch(LPCTSTR lpszPattern, LPCTSTR lpszText);

// TRUE when the text is longer than the tail and ends in it, ASCII letters
// case-blind (".URL" ends a text as ".url" does).
BOOL EndsWithNoCase(LPCTSTR lpszText, LPCTSTR lpszTail);
// TRUE when some pattern of the list matches the whole text (WildcardMatch).
BOOL MatchesAnyPattern(const CStringArray& patterns, LPCTSTR lpszText);

// The URL up to its last separator: the last backslash, or when there is
// none the last '/'; empty when there is neither. With bAddSeparator the
// separator is appended unless the text already ends in it (the trail byte
// of a double-byte character does not count), so "http://h/a//p.html" gives
// "http://h/a/"; a cut inside the scheme's "://" keeps it whole ("http://host"
// gives "http://"), and a URL without a separator gives "/".
CString GetURLDirectory(LPCTSTR lpszURL, BOOL bAddSeparator);
// The scheme and host part: after ":\" (a drive path, separator backslash)
// or else after "://" (separator '/'), the text before the next separator,
// the whole URL when none follows or the URL has neither mark. With
// bAddSeparator the separator is appended unless the root ends in it. So
// "http://host/a/b" gives "http://host/" and "C:\dir\sub\f" gives "C:\dir\".
CString GetURLRoot(LPCTSTR lpszURL, BOOL bAddSeparator);
// The text with every byte that is neither an ASCII letter, an ASCII digit
// nor one of lpszKeep written as '%' and two upper-case hexadecimal digits,
// so that it can stand inside a query value or a command-line argument
// without ending it ("a b&c" with keep "-._~" gives "a%20b%26c").
CString PercentEncode(LPCTSTR lpszText, LPCTSTR lpszKeep);
// The text with every byte that cannot stand in a URI written as '%' and two
// upper-case hexadecimal digits: blanks, control bytes, bytes of 0x80 and
// above and '"', '<', '>', '\\', '^', '`', '{', '|', '}'. The URI's own
// characters ("?", "=", "&", "/", ...) and %XX escapes already in the text
// stay as they are, so an address encoded once is not encoded again; a '%'
// that starts no escape becomes %25.
CString EncodeNonURIBytes(LPCTSTR lpszText);
// The URL without the part from its last '#'.
CString StripURLFragment(LPCTSTR lpszURL);

// A menu item text for a caption: '&' is doubled; with bMnemonic the first
// ASCII letter or digit whose upper-case form is not in *pUsedMnemonics (or
// the first one at all when pUsedMnemonics is NULL) gets a '&' before it and
// its upper-case form is appended to *pUsedMnemonics. Double-byte characters
// are copied whole. One list per menu gives its items different mnemonics.
CString MakeMenuText(LPCTSTR lpszCaption, BOOL bMnemonic, CString* pUsedMnemonics);
