#pragma once
// Making the browser the system's default browser: its own shell verb
// "Tarnwick" on eight file and protocol types below HKEY_CLASSES_ROOT, made
// the types' default action, and the test whether it still is. Nothing is
// reported to the user: without the rights to write there every operation
// fails quietly. UI thread only.
#include <afx.h>

// The types, in the order they are registered and tested.
extern const LPCTSTR g_DefaultBrowserTypes[8];

// bSet: writes T\shell = verb, T\shell\<verb> = verb and
// T\shell\<verb>\command = "\"<path>\" \"%1\""; TRUE when all three were
// written, FALSE at the first failure. !bSet: empties T\shell's default
// when it names the verb and deletes T\shell\<verb> with its subkeys; TRUE
// when that key was deleted.
BOOL RegisterShellVerb(LPCTSTR lpszType, LPCTSTR lpszProgramPath, LPCTSTR lpszVerb, BOOL bSet);
// TRUE when T\shell opens with full access and its default value equals the
// verb exactly (case-sensitive).
BOOL IsShellVerbDefault(LPCTSTR lpszType, LPCTSTR lpszVerb);
// TRUE when the verb is the default of all eight types.
BOOL IsDefaultBrowser();
// The full path of this process's program file (empty when the system
// cannot say).
CString GetProgramFilePath();
// Registers (or clears) the verb for the eight types with the full path of
// this process's program file; ignores the single results and always
// returns TRUE.
BOOL RegisterDefaultBrowser(BOOL bSet);
