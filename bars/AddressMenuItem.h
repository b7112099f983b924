#pragma once
// The address menu as the user writes it in "AddrMenu.ini": one entry per
// line, read into a flat list in file order (submenus are begin and end
// entries in that list). The reader is pure: bytes in, entries out; the
// file is only ever read, never written.
//
// Line rules, by the first character of each line (lines are cut into
// pieces of at most 1023 characters, one trailing line-feed is dropped, a
// CR before it too, as text mode reads them):
//   end of line, "#"   ignored
//   "-"                separator; the rest is ignored
//   "["                submenu begin; the rest is the submenu's title
//   "]"                submenu end; the rest is ignored
//   anything else      "text|command"; a line without '|' is ignored
// The text part: a leading '>' marks the default entry, then a leading
// '!' (new window) or '$' (current window); the command part's prefix
// "application:", "tarnwick:" or "sendmessage:" (case-sensitive) gives the
// kind and is dropped; any other command is a URL template kept whole.
#include <vector>

#include <afx.h>

enum AddressMenuKind {
  ADDRMENU_SEPARATOR = 0,
  ADDRMENU_INTERNAL = 1,     // "tarnwick:" command names
  ADDRMENU_APPLICATION = 2,  // "application:" command lines
  ADDRMENU_SENDMESSAGE = 3,  // "sendmessage:" command numbers
  ADDRMENU_URL = 4,          // URL templates
  ADDRMENU_SUBMENU_BEGIN = 5,
  ADDRMENU_SUBMENU_END = 6,
};

enum AddressMenuWindowMode {
  ADDRMENU_NEW_WINDOW = 0,      // '!'
  ADDRMENU_CURRENT_WINDOW = 1,  // '$'
  ADDRMENU_WINDOW_BY_SHIFT = 2, // Shift held XOR AddressBarNewWindow
};

struct CAddressMenuItem {
  int m_nKind = ADDRMENU_SEPARATOR;
  int m_nWindowMode = ADDRMENU_WINDOW_BY_SHIFT;
  CString m_strText;     // menu text; the title for a submenu begin
  CString m_strCommand;  // without its scheme prefix for kinds 1-3
  BOOL m_bDefault = FALSE;  // the line's text began with '>'
};

using CAddressMenuList = std::vector<CAddressMenuItem>;

// A file with more entries than this keeps the first ones: a menu that long
// cannot be used, and the command ids of the popup stay small.
constexpr size_t kMaxAddressMenuItems = 4096;
// The longest piece of a line read at once; longer lines go on as lines of
// their own.
constexpr size_t kAddressMenuLineLength = 1023;

// Classifies one line (without its line-feed). FALSE for a line that gives
// no entry (empty, comment, entry without '|'); item is then unspecified.
BOOL ParseAddressMenuLine(LPCTSTR lpszLine, CAddressMenuItem& item);

// Appends the entries of a whole file's bytes, in file order, up to
// kMaxAddressMenuItems entries in all. A NUL byte ends its line's text.
void ParseAddressMenu(const char* pData, size_t nSize, CAddressMenuList& items);

// Reads the file (at most 4 MiB of it) into items, replacing what they held.
// FALSE when the file cannot be opened or read; items are then empty.
BOOL ReadAddressMenuFile(LPCTSTR lpszPath, CAddressMenuList& items);

// The index of the first entry, in file order and inside submenus too, that
// is marked default and runs something (kinds 1-4); -1 when there is none.
int FindDefaultAddressMenuItem(const CAddressMenuList& items);
