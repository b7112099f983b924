#pragma once
// Which script files the program hands to the script host.
#include <afx.h>

// TRUE when the path may be run: at least 3 characters, no "..\" or "../"
// in any case (it may not climb out of the folder it was put under), and
// ending in ".vbs", ".js" or ".wsf" in any case.
BOOL IsRunnableScriptPath(LPCTSTR lpszPath);

// TRUE when a script name that came from a script (the output bar's) may be
// run as lpszFolder + name: the path passes IsRunnableScriptPath and the
// name holds no '"' (which would end the quoted argument and add options of
// the host's), no drive ("c:") and does not begin with '\' or '/'.
BOOL IsRunnableScriptName(LPCTSTR lpszFolder, LPCTSTR lpszName);
