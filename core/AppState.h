#pragma once
// Process-wide values of the application object that the folder rules read.
// Both are fixed during start-up (multi-user request and the "/u:" name) and
// never change afterwards. UI thread only.
#include <afx.h>

// TRUE when the data files live in a per-user folder below the program
// folder ("user\<name>\") instead of beside the program.
extern BOOL g_bMultiUser;
// The name given with "/u:"; empty for none (the logon name is used then).
extern CString g_strUserName;
