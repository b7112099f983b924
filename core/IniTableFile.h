#pragma once
// A list file as a whole: read into a table, or the table's image saved in
// the file's place.
#include <afx.h>

#include "core/IniTable.h"

// The whole file parsed into the table; FALSE (the table empty) when it
// cannot be opened, read whole or parsed, or memory runs out.
BOOL LoadIniTableFile(LPCTSTR lpszPath, CIniTable& table);
// The table's image replaces the file once it is written whole (the save
// helper's rule); FALSE when it could not be.
BOOL SaveIniTableFile(LPCTSTR lpszPath, const CIniTable& table);
