#pragma once
// The platform's umbrella header: every public area that exists so far.
#include <wintypes.h>
#include <winerror.h>
#include <winbase.h>
#include <handleapi.h>
#include <winmem.h>
#if __has_include(<winnls.h>)
#include <winnls.h>
#endif
#if __has_include(<fileapi.h>)
#include <fileapi.h>
#endif
#if __has_include(<winprofile.h>)
#include <winprofile.h>
#endif
#if __has_include(<winreg.h>)
#include <winreg.h>
#endif
#if __has_include(<winuser.h>)
#include <winuser.h>
#endif
#if __has_include(<commctrl.h>)
#include <commctrl.h>
#endif
#if __has_include(<shellapi.h>)
#include <shellapi.h>
#endif
#if __has_include(<winver.h>)
#include <winver.h>
#endif
#if __has_include(<winres_rt.h>)
#include <winres_rt.h>
#endif
#if __has_include(<synchapi.h>)
#include <synchapi.h>
#endif
#if __has_include(<processenv.h>)
#include <processenv.h>
#endif
#if __has_include(<libloaderapi.h>)
#include <libloaderapi.h>
#endif
#if __has_include(<memoryapi.h>)
#include <memoryapi.h>
#endif
#if __has_include(<wingdi.h>)
#include <wingdi.h>
#endif
#if __has_include(<ddeml.h>)
#include <ddeml.h>
#endif
#if __has_include(<ole2.h>)
#include <ole2.h>
#endif
