#pragma once
// Where the program's files live, and whether files exist. Every folder
// returned ends in a backslash. None of these functions shows anything.
#include <afx.h>

// The folder of the program file.
CString GetAppPath();
// GetAppPath + "user\": the parent of the per-user folders.
CString GetUserRootPath();
// Where every data file lives. Single-user mode: GetAppPath. Multi-user
// mode: GetUserRootPath + the "/u:" name, or else the logon name, + "\"
// (the name is used as it is; an unreadable logon name gives "user\\").
CString GetUserPath();
// GetUserPath + "scripts\".
CString GetScriptPath();
// The current skin folder: GetUserPath + "skins\" + the SkinName setting +
// "\", or GetUserPath + "--unload--\" when no skin is chosen.
CString GetResourcePath();

// The path up to and including its last backslash, the path unchanged when
// it has none. Double-byte aware: the second byte of a double-byte character
// of the ANSI code page is never a separator.
CString GetDirectoryPart(LPCTSTR lpszPath);

// TRUE when the name is one plain folder name: not empty, not "." or "..",
// and without '\\', '/' or ':' (double-byte aware, as GetDirectoryPart), so
// that a path made of a folder, the name and a backslash stays inside that
// folder.
BOOL IsPlainFolderName(LPCTSTR lpszName);

// TRUE when the file can be opened for reading.
BOOL FileExists(LPCTSTR lpszPath);
// TRUE when a file or folder of that name exists (no access asked).
BOOL PathExists(LPCTSTR lpszPath);
