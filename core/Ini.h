#pragma once
// The program's INI engine: one in-memory table per process at a time.
// Callers bracket their use: IniOpen, gets and sets, IniSave (writers), IniClose.
// Section and key names match case-blind; the first match wins; duplicates,
// comments and order are kept, and a loaded file saves back byte for byte.
// The rules of the table itself (parsing, matching, saving) are those of
// CIniTable (IniTable.h). UI thread only; the engine holds nothing between
// one caller's IniOpen and IniClose and the next.
#include <afx.h>

// load FALSE: start with no table (the first set creates one); returns TRUE.
// load TRUE: read the whole file; FALSE when it cannot be opened or read, is
// empty, or memory runs out (then there is no table).
// A table still open from an earlier caller is closed first.
BOOL IniOpen(LPCTSTR path, BOOL load);
// Writes the whole table, replacing the file only once every byte is written;
// FALSE when there is no table or nothing could be written.
// The bytes go through SaveFileContents: on FALSE the old file is untouched,
// except that a table holding no line to write replaces the file with an
// empty one and still returns FALSE.
BOOL IniSave(LPCTSTR path);
void IniClose();

// Values read trimmed of blanks and tabs, then one leading and one trailing
// double quote removed.
// A missing table, section or key gives the default (NULL: ""). IniGetString
// cuts to size - 1 characters and a NUL; nothing is written when size <= 0.
void IniGetString(LPCTSTR section, LPCTSTR key, LPCTSTR def, LPTSTR buffer, int size);
CString IniGetCString(LPCTSTR section, LPCTSTR key, LPCTSTR def);  // at most 4094 characters
int IniGetInt(LPCTSTR section, LPCTSTR key, int def);

// Sets store each CR and LF of a value as a blank, so that no value can split
// into lines of its own at the next load. FALSE when the section or key name
// is missing or empty, the value is NULL (raw only), or memory runs out; when
// memory runs out the table is left as it was.
BOOL IniSetRawString(LPCTSTR section, LPCTSTR key, LPCTSTR value);
BOOL IniSetString(LPCTSTR section, LPCTSTR key, LPCTSTR value);  // stored between double quotes
BOOL IniSetInt(LPCTSTR section, LPCTSTR key, int value);

// List files: "Count" and "Item0", "Item1", ...
// IniSetList writes all of the list or, when memory runs out, nothing.
// IniGetList reads at most as many entries as the section holds keys (at
// least 1024), so a damaged Count cannot exhaust memory.
BOOL IniSetList(LPCTSTR section, const CStringArray& list);
void IniGetList(LPCTSTR section, CStringArray& list);
