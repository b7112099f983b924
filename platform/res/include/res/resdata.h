#pragma once
// Resources as bytes: FindResourceA by name and type, in the thread's
// language with English for what that language lacks (as LoadStringA).
//
// Layouts as the platform keeps them: RT_BITMAP is a DIB without the file
// header; RT_TOOLBAR is WORDs: version 1, image width, image height, button
// count, then one command id per button (0 for a separator); RT_DLGINIT is
// a dialog's initial control data, entries of WORD control id, WORD message,
// DWORD length and that many bytes, ended by a WORD 0. Icons and
// cursors are kept as their whole .ico/.cur file: RT_ICON and RT_GROUP_ICON
// find the same bytes (RT_CURSOR and RT_GROUP_CURSOR likewise); LoadIconA
// and LoadCursorA (gdi/icon.h) read them. A user-defined type is named by
// its text ("AVI"), compared without case.
//
// The bytes live in the program's read-only data for the whole run:
// LoadResource never fails for a found resource, LockResource returns the
// bytes, FreeResource does nothing. The module handle is ignored: the
// program has one module.
#include <wintypes.h>

#ifndef MAKEINTRESOURCEA
#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#endif

DECLARE_HANDLE(HRSRC);

#define RT_CURSOR MAKEINTRESOURCEA(1)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_MENU MAKEINTRESOURCEA(4)
#define RT_DIALOG MAKEINTRESOURCEA(5)
#define RT_STRING MAKEINTRESOURCEA(6)
#define RT_ACCELERATOR MAKEINTRESOURCEA(9)
#define RT_RCDATA MAKEINTRESOURCEA(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCEA(12)
#define RT_GROUP_ICON MAKEINTRESOURCEA(14)
#define RT_VERSION MAKEINTRESOURCEA(16)
#define RT_DLGINIT MAKEINTRESOURCEA(240)
#define RT_TOOLBAR MAKEINTRESOURCEA(241)

// name and type: MAKEINTRESOURCE numbers, "#123" for a number, or names.
// NULL when absent (last error ERROR_RESOURCE_TYPE_NOT_FOUND when no
// resource has that type, else ERROR_RESOURCE_NAME_NOT_FOUND).
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
#define FindResource FindResourceA
// NULL for a NULL or unknown resource handle.
HGLOBAL LoadResource(HMODULE module, HRSRC res);
LPVOID LockResource(HGLOBAL data);
// 0 for a NULL or unknown resource handle.
DWORD SizeofResource(HMODULE module, HRSRC res);
BOOL FreeResource(HGLOBAL data);
