#pragma once
// A list file as a whole: read into a table, or the table's image saved in
// the file's place.
#include <new>

#include <afx.h>
#include <windows.h>

#include "core/IniTable.h"

// The whole file parsed into the table; FALSE (the table empty) when it
// cannot be opened, read whole or parsed, or memory runs out.
BOOL LoadIniTableFile(LPCTSTR lpszPath, CIniTable& table);
// The table's image replaces the file once it is written whole (the save
// helper's rule); FALSE when it could not be.
BOOL SaveIniTableFile(LPCTSTR lpszPath, const CIniTable& table);

// A list read from its file through read(table): TRUE, the list empty, when
// there is no file (a missing list is an empty one); FALSE, the list empty,
// when the file is there but cannot be read whole or parsed, or memory runs
// out, so that the caller keeps from writing over it.
template <class List, class Read>
BOOL LoadListFile(LPCTSTR lpszPath, List& list, Read read) {
  list.clear();
  if (GetFileAttributesA(lpszPath) == INVALID_FILE_ATTRIBUTES) return TRUE;
  CIniTable table;
  if (!LoadIniTableFile(lpszPath, table)) return FALSE;
  try {
    read(table);
  } catch (const std::bad_alloc&) {
    list.clear();
    return FALSE;
  }
  return TRUE;
}
