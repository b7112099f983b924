#pragma once
// The public headers of the windows area and of the areas below it: what the
// windows area's own files may use of the platform's face (the umbrella
// <windows.h> also names areas above this one).
#include <wintypes.h>
#include <winerror.h>
#include <winbase.h>
#include <handleapi.h>
#include <winmem.h>
#include <winnls.h>
#include <fileapi.h>
#include <winprofile.h>
#include <winreg.h>
#include <winres_rt.h>
#include <wingdi.h>
#include <synchapi.h>
#include <memoryapi.h>
#include <winuser.h>
#include <commctrl.h>
