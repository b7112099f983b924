#pragma once
// CSearchEngine: one search engine of the search bar, copied by value; the
// frame keeps them in order in m_searchEngines (the position is the
// engine's index). A new record has empty texts and zero numbers.
//
// The list lives in "Search.ini" of the user folder, section
// "SearchEngine": "SearchEngineCount", then for engine i the keys
// "SearchEngine<i>_Name", _First, _Last, _Lock, _Encode, _Shortcut and
// _Icon. The texts of a keyword are bytes of the ANSI code page of the
// moment; the functions below never read past a text's end. UI thread only.
#include <vector>

#include <afx.h>
#include <afxcoll.h>

class CIniTable;

struct CSearchEngine {
  CString Name;   // compared exactly
  CString First;  // text before the encoded keyword, or "group:" + names
  CString Last;   // text after the encoded keyword
  int Lock = 0;   // nonzero: the result's tab is locked once loaded
  int Encode = 0; // 0 nothing, 1 URL encode, 2 UTF-8, 3 EUC
  int Shortcut = 0;
  int Icon = 0;

  // First begins with "group:": the rest names member engines, split at
  // '|'.
  BOOL IsGroup() const;
};

class CSearchEngineList : public std::vector<CSearchEngine> {
 public:
  using std::vector<CSearchEngine>::vector;

  // Replaces the list with the engines of the file. A missing string key
  // reads "<error>", a missing number 0. The count is bounded by the keys
  // the section holds (at least INI_LIST_SLACK), so a damaged count cannot
  // make endless records. FALSE, the list empty, when the file exists but
  // cannot be read; a missing or empty file is an empty list (TRUE).
  BOOL Load(LPCTSTR lpszPath);
  // The same from a table already parsed.
  void Read(const CIniTable& table);
  // Rewrites the whole file with the list, the old file kept until the new
  // one is complete. FALSE when it could not be written.
  BOOL Save(LPCTSTR lpszPath) const;
  void Write(CIniTable& table) const;

  // The first engine whose Shortcut is the letter (a..z for 1..26, compared
  // lower-cased); -1 when none has it.
  int FindByShortcut(TCHAR chLetter) const;
  // The first ordinary (no group) engine named exactly so; -1 when none.
  int FindMember(const CString& strName) const;
};

// The keyword in the ANSI code page, as a URL's query wants it: a
// double-byte character gives two "%XX", a blank "+", ASCII letters, digits
// and "*-._" stay, every other byte "%XX" (upper-case digits). A lead byte
// at the very end, with no byte after it, is encoded alone.
void UrlEncodeKeyword(CString& strText);
// By the engine's Encode: 0 (and any unknown value) replaces each of
// " #&+,;=?" by '%' and two lower-case digits and nothing else; 1 is
// UrlEncodeKeyword; 2 converts to UTF-8 first, 3 from Shift_JIS to EUC-JP
// first, then UrlEncodeKeyword. A long keyword is converted whole.
void EncodeSearchKeyword(CString& strText, const CSearchEngine& engine);

// A keyword that starts with a shortcut: an ASCII letter and a blank, or a
// letter and the full-width blank 0x81 0x40, with more after it. TRUE with
// the letter and the length of the prefix (2 or 3).
BOOL ParseShortcutPrefix(const CString& strKeyword, TCHAR& chLetter, int& nPrefix);

// The words of a text: split at blanks and at the full-width blank (only
// where a character starts), empty pieces dropped. Appended to words.
void SplitSearchWords(LPCTSTR lpszText, CStringArray& words);

// The text conditions under which the address bar hands a typed text to the
// partner keyword service: no "://" and no "javascript:", not an address of
// a local kind ("about:", "file:", "mailto:", "data:", any case) or a drive
// path ("C:\"), and a byte that is white space or not printable, or no '.'.
BOOL IsPartnerKeywordText(LPCTSTR lpszText);
// The service's address for the text.
CString MakePartnerKeywordURL(LPCTSTR lpszText);
