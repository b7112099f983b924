#pragma once
// "UsrAgent.ini": the user agents General 1 offers, one a line, in the user
// folder. A plain text file read as text: CR LF ends a line as LF does, a
// line's end is removed, an empty line is skipped, and a line longer than
// 4095 characters gives one entry for each 4095 (the last one shorter). A
// NUL byte ends its entry's text; the rest of that piece is dropped. The
// program never writes the file.
#include <cstddef>

#include <afxwin.h>

// The entries of the file's bytes, appended to entries.
void ParseUserAgentLines(const char* data, size_t size, CStringArray& entries);
// The entries of the file at lpszPath; a missing or unreadable file gives
// none.
void ReadUserAgentFile(LPCTSTR lpszPath, CStringArray& entries);
// The process's list: "UsrAgent.ini" of the user folder, read at the first
// call only (also when it found no file) and kept until the program ends.
const CStringArray& GetUserAgentList();
