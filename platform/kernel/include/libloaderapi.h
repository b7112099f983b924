#pragma once
// Libraries loaded by name. The layer's libraries are its own modules: a
// small table of names, each with the functions it exports. A name that is
// not in the table fails with ERROR_MOD_NOT_FOUND, a function the module
// does not export with ERROR_PROC_NOT_FOUND. Each load counts; the module
// stays until every load is freed.
#include <wintypes.h>

typedef INT_PTR(WINAPI* FARPROC)();

// The module's handle (the name's case and a missing ".dll" do not matter),
// nullptr when it is not one of the layer's.
HMODULE LoadLibraryA(LPCSTR name);
inline HMODULE LoadLibrary(LPCSTR name) { return LoadLibraryA(name); }
// The exported function, nullptr for an unknown name or a handle that is not
// loaded.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// FALSE (ERROR_INVALID_HANDLE) for a handle that is not loaded.
BOOL FreeLibrary(HMODULE module);
