/*
 * Defines the two process-wide values, starting as single-user with no name.
 */
#include "core/AppState.h"

BOOL g_bMultiUser = FALSE;
CString g_strUserName;
