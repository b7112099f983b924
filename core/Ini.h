#pragma once
// The program's INI engine: one in-memory table per process at a time.
// Callers bracket their use: IniOpen, gets and sets, IniSave (writers), IniClose.
// Section and key names match case-blind; the first match wins; duplicates,
// comments and order are kept, and a loaded file saves back byte for byte.
#include <afx.h>

// load FALSE: start with no table (the first set creates one); returns TRUE.
// load TRUE: read the whole file; FALSE when it cannot be opened or read, is
// empty, or memory runs out (then there is no table).
BOOL IniOpen(LPCTSTR path, BOOL load);
// Writes the whole table, replacing the file only once every byte is written;
// FALSE when there is no table or nothing could be written.
BOOL IniSave(LPCTSTR path);
void IniClose();

// Values read trimmed of blanks and tabs, then one leading and one trailing
// double quote removed.
void IniGetString(LPCTSTR section, LPCTSTR key, LPCTSTR def, LPTSTR buffer, int size);
CString IniGetCString(LPCTSTR section, LPCTSTR key, LPCTSTR def);  // at most 4094 characters
int IniGetInt(LPCTSTR section, LPCTSTR key, int def);

BOOL IniSetRawString(LPCTSTR section, LPCTSTR key, LPCTSTR value);
BOOL IniSetString(LPCTSTR section, LPCTSTR key, LPCTSTR value);  // stored between double quotes
BOOL IniSetInt(LPCTSTR section, LPCTSTR key, int value);

// List files: "Count" and "Item0", "Item1", ...
BOOL IniSetList(LPCTSTR section, const CStringArray& list);
void IniGetList(LPCTSTR section, CStringArray& list);
