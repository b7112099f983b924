#pragma once
#include <wintypes.h>

// Closes a kernel object handle of this process (files, find handles,
// mutexes, mappings, processes). FALSE with ERROR_INVALID_HANDLE otherwise.
BOOL CloseHandle(HANDLE h);
