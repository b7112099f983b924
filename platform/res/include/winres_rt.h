#pragma once
// The program's resources at run time: the tables that the resource compiler
// made from res/*.rc (library tw_resources), served by id and by the thread's
// language. GetThreadLocale with the primary language Japanese (0x11) selects
// the Japanese tables; any other language selects English. An id that the
// Japanese tables lack is served from English. A program linked without
// tw_resources has no resources: every lookup fails.
#include <wintypes.h>

#include <res/resdata.h>

// Copies string id into buffer in the ANSI code page (texts of a table of
// another code page are converted, as the platform converts), cut to size - 1
// bytes without splitting a double-byte character, and NUL-terminated.
// Returns the bytes copied without the NUL; 0 when the id has no string
// (buffer then holds ""; last error ERROR_RESOURCE_NAME_NOT_FOUND) or when
// buffer is null or size < 1 (ERROR_INVALID_PARAMETER). The module handle is
// ignored: the program has one module.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size);
inline int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
  return LoadStringA(instance, id, buffer, size);
}
