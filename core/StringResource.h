#pragma once
// Texts of the program's string table.
#include <afx.h>

// The text of string id in the thread's language (English where the
// Japanese table has no such entry); empty when the id has no text.
CString LoadStringResource(UINT id);
